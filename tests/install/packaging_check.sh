#!/usr/bin/env bash
# Installs the build into a temporary prefix and packs it as a Debian package, then
# checks both as a desktop and Debian would: the menu entry, the AppStream metadata, the
# icons and manual pages where the menu and man look, the package's contents and
# dependencies, and lintian.
# Usage: packaging_check.sh BUILD_DIR CMAKE CPACK VERSION
set -euo pipefail

build=$1 cmake=$2 cpack=$3 version=$4
work=$(mktemp -d /tmp/zanto-packaging.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

for program in Zanto ZantoCall zanto-read zanto-output zanto-make-voice-set; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not installed as a program"
done

# The installed zanto-read finds the installed weights of the built-in reader.
number=$("$prefix/bin/zanto-read" --builtin --digits 4 --enlarge \
  "$(dirname "$0")/../builtin/fixtures/4002_dejavu-sans-mono-18.bmp" 2>&1 || true)
[[ $number == *"number 4002" ]] || fail "the installed zanto-read does not read with the installed weights: $number"

desktop=$prefix/share/applications/zanto.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects zanto.desktop"
grep -q '^Name\[ja\]=' "$desktop" || fail "the menu entry has no Japanese name"
grep -q '^Exec=Zanto$' "$desktop" || fail "the menu entry does not start Zanto"
icon=$(sed -n 's/^Icon=//p' "$desktop")

appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q '<launchable type="desktop-id">zanto.desktop</launchable>' "$prefix"/share/metainfo/*.metainfo.xml ||
  fail "the AppStream metadata does not name the menu entry"

# The icon theme looks for <name>.svg under scalable/ and <name>.png under NxN/.
hicolor=$prefix/share/icons/hicolor
[[ -s $hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon $icon.svg"
for size in 16 22 24 32 48 64 128 256; do
  png=$hicolor/${size}x$size/apps/$icon.png
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a $size x $size PNG"
done

# man finds the pages through the prefix's bin directory on PATH, as it does for /usr.
for tool in Zanto ZantoCall zanto-make-voice-set zanto-read zanto-output; do
  page=$(PATH=$prefix/bin:/usr/bin:/bin MANPATH= man -w "$tool" 2>/dev/null || true)
  [[ $page == "$prefix/share/man/man1/$tool.1.gz" ]] || fail "man finds '$page' for $tool"
  MANWIDTH=80 man -l "$prefix/share/man/man1/$tool.1.gz" 2>"$work/man.log" | grep -q "^NAME" ||
    fail "the manual page of $tool does not render: $(cat "$work/man.log")"
done

# The pages of the command-line tools describe every option their --help names.
for tool in zanto-read zanto-output; do
  page=$(gzip -dc "$prefix/share/man/man1/$tool.1.gz" | sed 's/\\-/-/g')
  for option in $("$prefix/bin/$tool" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || fail "the manual page of $tool does not describe $option"
  done
done

# The Debian package of the same build.
"$cpack" -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cpack did not make the package"
}
deb=$work/package/zanto_${version}_$(dpkg --print-architecture).deb
if [[ -f $deb ]]; then
  dpkg-deb -c "$deb" | awk '{ print $NF }' >"$work/contents"
  for program in Zanto ZantoCall zanto-read zanto-output zanto-make-voice-set; do
    grep -qx "./usr/bin/$program" "$work/contents" || fail "the package has no /usr/bin/$program"
  done
  for file in share/applications/zanto.desktop share/icons/hicolor/scalable/apps/zanto.svg \
    share/man/man1/zanto-read.1.gz share/man/man1/zanto-output.1.gz share/doc/zanto/copyright \
    share/zanto/zanto-reader.weights; do
    grep -qx "./usr/$file" "$work/contents" || fail "the package has no /usr/$file"
  done
  depends=$(dpkg-deb -f "$deb" Depends)
  # Computed from the programs' libraries, plus what no library names.
  for needed in libqt6widgets6 libpulse0 libx11-6 libsndfile1 libc6 fonts-ipafont-gothic; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
  done
  # Sound goes straight to the sound server: no media framework comes with the package.
  [[ $depends != *multimedia* ]] || fail "Depends names a multimedia library: $depends"
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian reports errors: $(cat "$work/lintian.log")"
else
  fail "no $(basename "$deb") in: $(ls "$work/package")"
fi

if ((failures > 0)); then
  echo "packaging check: $failures failure(s)" >&2
  exit 1
fi
echo "packaging check: install tree and $(basename "$deb") pass"
