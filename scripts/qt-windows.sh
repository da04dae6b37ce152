#!/usr/bin/env bash
# Finds or makes Qt 6.4.2 for Windows x86_64 (mingw-w64, shared libraries: Core, Gui, Widgets,
# Network with Schannel, Test) and prints its install prefix on standard output.
#
# In this order it takes:
#   1. the prebuilt archive in ZANTO_QT_WINDOWS_DIR (default: ../shared/qt-windows beside the
#      checkout) when its BUILD-INFO names the same source package and configure flags as this
#      script builds with and the archive's checksum matches; it is unpacked into the cache;
#   2. this script's own earlier build in the cache;
#   3. a new build from Debian's qt6-base source package into the cache (30 to 45 minutes on
#      2 cores: 3,700 to 5,100 CPU seconds measured; needs the network and a few GB of scratch).
# The cache is ${XDG_CACHE_HOME:-~/.cache}/zanto/qt-windows. JOBS=N sets the build's parallelism.
# The machine's apt configuration is not changed: the deb-src entries live in a private apt state.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
src_pkg=qt6-base
src_ver=6.4.2+dfsg-10
qt_ver=6.4.2
name=qt-${qt_ver}-mingw64
triplet=x86_64-w64-mingw32
shared=${ZANTO_QT_WINDOWS_DIR:-$root/../shared/qt-windows}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zanto/qt-windows

say() { echo "qt-windows: $*" >&2; }
die() {
  say "ERROR: $*"
  exit 1
}

# What the build is configured with, path-free arguments only; a BUILD-INFO must list the same
# in the same order. dynamicgl must be off beside opengl, or the platform plugin still compiles
# dynamic-GL code; Debian's tarball lacks wintab.h, so tablet events cannot be built.
config_args=(
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_testlib=ON
  -DFEATURE_schannel=ON -DFEATURE_openssl=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_pkg_config=OFF -DFEATURE_androiddeployqt=OFF
  -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF -DFEATURE_libproxy=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
)

# The source version line and the path-free configure arguments of a BUILD-INFO.
build_identity() {
  sed -n 's/^source-package: \([^ ]* [^ ]*\).*/\1/p' "$1"
  sed -n '/^--- cmake configure arguments/,/^---/p' "$1" |
    grep '^-D' | grep -v '^-DCMAKE_TOOLCHAIN_FILE=\|^-DCMAKE_INSTALL_PREFIX='
}
wanted_identity() {
  echo "$src_pkg $src_ver"
  printf '%s\n' "${config_args[@]}"
}
same_build() {
  [[ -f $1 ]] && cmp -s <(build_identity "$1") <(wanted_identity)
}
usable_prefix() {
  [[ -f $1/lib/cmake/Qt6/Qt6Config.cmake && -f $1/bin/Qt6Widgets.dll && -f $1/plugins/platforms/qwindows.dll ]]
}

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9 # test runs of several checkouts share the cache

# 1. The prebuilt archive.
if same_build "$shared/BUILD-INFO" && [[ -f $shared/$name.tar.xz ]]; then
  sum=$(sed -n 's/^archive-sha256: //p' "$shared/BUILD-INFO")
  unpacked=$cache/prebuilt-${sum:0:16}
  if ! usable_prefix "$unpacked/$name"; then
    say "checking and unpacking $shared/$name.tar.xz"
    echo "$sum  $shared/$name.tar.xz" | sha256sum -c --quiet >&2 || die "$shared/$name.tar.xz does not match its BUILD-INFO"
    rm -rf "$unpacked" "$unpacked.new"
    mkdir -p "$unpacked.new"
    tar -C "$unpacked.new" -xJf "$shared/$name.tar.xz"
    cp "$shared/BUILD-INFO" "$unpacked.new/BUILD-INFO"
    mv "$unpacked.new" "$unpacked"
  fi
  echo "$unpacked/$name"
  exit 0
fi
if [[ -f $shared/BUILD-INFO ]]; then
  say "$shared/BUILD-INFO names another source or other flags than this script: not used"
fi

# 2. An earlier build of this script.
built=$cache/built
if same_build "$built/BUILD-INFO" && usable_prefix "$built/$name"; then
  echo "$built/$name"
  exit 0
fi

# 3. A build from Debian's source.
say "no Qt for Windows found: building it from Debian's $src_pkg $src_ver into $built"
say "this takes 30 to 45 minutes on 2 cores (3,700 to 5,100 CPU seconds)"
start=$SECONDS
for tool in $triplet-gcc-posix $triplet-g++-posix cmake ninja apt-get dpkg-source xz; do
  command -v "$tool" >/dev/null || die "missing host tool $tool (bash scripts/install-deps.sh --test)"
done
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
[[ $host_qt == "$qt_ver"* ]] || die "the host's moc and rcc must be qt6-base-dev-tools $qt_ver (found '${host_qt:-none}')"

work=$cache/work
apt_dir=$work/apt
src_dir=$work/src
src=$src_dir/$src_pkg-${src_ver%-*}
build=$work/build
mkdir -p "$work"

if [[ ! -f $src/.unpacked ]]; then
  system_sources=/etc/apt/sources.list.d/debian.sources
  [[ -f $system_sources ]] || die "$system_sources not found: its entries are needed for deb-src"
  rm -rf "$apt_dir" "$src_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src_dir"
  sed 's/^Types: deb$/Types: deb deb-src/' "$system_sources" >"$apt_dir/sources.list.d/debian-src.sources"
  apt_opts=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
  apt-get "${apt_opts[@]}" update >&2
  (cd "$src_dir" && apt-get "${apt_opts[@]}" source --download-only "$src_pkg=$src_ver") >&2
  # dpkg-source applies Debian's patches, its security fixes among them.
  (cd "$src_dir" && dpkg-source -x "${src_pkg}_$src_ver.dsc" "$(basename "$src")") >&2
  touch "$src/.unpacked"
fi

toolchain=$work/$triplet.toolchain.cmake
cat >"$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/$triplet)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
prefix=$built/$name
rm -rf "$built"
cmake -G Ninja -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${config_args[@]}" >&2
for feature in testlib:ON schannel:ON widgets:ON network:ON opengl:OFF dynamicgl:OFF; do
  value=$(sed -n "s/^QT_FEATURE_${feature%%:*}:INTERNAL=//p" "$build/CMakeCache.txt")
  [[ $value == "${feature##*:}" ]] || die "Qt feature ${feature%%:*} came out '$value', not ${feature##*:}"
done
nice -n 10 ninja -C "$build" -j"${JOBS:-$(nproc)}" >&2
cmake --install "$build" >"$work/install.log"
usable_prefix "$prefix" || die "the installed Qt in $prefix lacks its Widgets library or Windows platform plugin"
{
  echo "name: $name"
  echo "qt-version: $qt_ver"
  echo "source-package: $src_pkg $src_ver (Debian, fetched with apt-get source, Debian patches applied by dpkg-source)"
  for file in "$src_dir/${src_pkg}_"*; do
    echo "source-file-sha256: $(sha256sum "$file" | cut -d' ' -f1)  $(basename "$file")"
  done
  echo "host-qt-tools: qt6-base-dev-tools $host_qt (QT_HOST_PATH=/usr)"
  echo "target: $triplet (Windows x86_64), shared libraries, release"
  echo "toolchain-package: g++-mingw-w64-x86-64-posix $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
  echo "--- cmake configure arguments (paths are the build machine's)"
  echo "-DCMAKE_TOOLCHAIN_FILE=$toolchain"
  echo "-DCMAKE_INSTALL_PREFIX=$prefix"
  printf '%s\n' "${config_args[@]}"
  echo "--- end"
} >"$built/BUILD-INFO"
# The build tree and the source take some GB; the prefix is all that is used.
rm -rf "$build" "$src_dir"
say "built in $(((SECONDS - start) / 60)) minutes"
echo "$prefix"
