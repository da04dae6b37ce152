#!/usr/bin/env bash
# Checks the Windows build under Wine: its unit tests pass, and zanto-read.exe matches the
# Linux zanto-read:
#   - the rendered number pictures read the same, plain and enlarged (JSON, line ends normalised);
#   - the picture written with --out and a sample set taught are byte-identical, and the
#     learned reader reads the same with it;
#   - the built-in reader reads the same digits with the same boxes and confidences;
#   - bad files and bad arguments give the same message and exit code;
#   - file names outside the ANSI code page work, and Japanese messages show correctly in a
#     (Wine) console.
# Usage: scripts/windows-check.sh LINUX_ZANTO_READ WINDOWS_BUILD_DIR
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 LINUX_ZANTO_READ WINDOWS_BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "$1")
build=$(realpath "$2")
exe=$build/bin/zanto-read.exe
work=$build/wine-check
rm -rf "$work"
mkdir -p "$work"

# Debian's wine64 package puts its loader here; /usr/bin/wine belongs to another package.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX=$build/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko: console programs need neither
# zanto-read.exe needs no display; the tests of the screen, window and sound backends use the
# session's (scripts/session.sh), and so does Wine's desktop process, which wineboot starts.
session_display=${DISPLAY:-}
unset DISPLAY WAYLAND_DISPLAY
with_display() {
  if [[ -n $session_display ]]; then DISPLAY=$session_display "$@"; else "$@"; fi
}

start=$SECONDS
# One server for all runs keeps each start short; it ends with the check.
mkdir -p "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# Wine's own background processes start with the first program and inherit its output: start
# them here, writing to a file, so no later pipe (CTest's) stays open after its program ended.
with_display "$wine" wineboot --init >"$work/wineboot.log" 2>&1

failures=0
checks=0
fail() {
  echo "windows-check: FAILED: $*" >&2
  failures=$((failures + 1))
}

checks=$((checks + 1))
if ! with_display ctest --test-dir "$build" --output-on-failure --timeout 120 >"$work/ctest.log" 2>&1; then
  fail "unit tests under Wine:"
  cat "$work/ctest.log" >&2
fi
grep -E '^[0-9]+% tests passed' "$work/ctest.log" | sed 's/^/windows-check: under Wine: /'

# Runs both programs with the same arguments in the current directory; output goes to files
# (Wine writing to /dev/null is slow). Sets linux_rc and wine_rc.
run_both() {
  local name=$1
  shift
  set +e
  "$linux" "$@" >"$work/$name.linux.out" 2>"$work/$name.linux.err"
  linux_rc=$?
  "$wine" "$exe" "$@" >"$work/$name.wine.out" 2>"$work/$name.wine.err"
  wine_rc=$?
  set -e
  tr -d '\r' <"$work/$name.wine.out" >"$work/$name.wine.out.lf"
  tr -d '\r' <"$work/$name.wine.err" >"$work/$name.wine.err.lf"
}

expect_same() {
  local name=$1
  shift
  checks=$((checks + 1))
  run_both "$name" "$@"
  if ((linux_rc != wine_rc)); then
    fail "$name: exit code $wine_rc under Wine, $linux_rc on Linux"
  fi
  if ! cmp -s "$work/$name.linux.out" "$work/$name.wine.out.lf"; then
    fail "$name: standard output differs:"
    diff "$work/$name.linux.out" "$work/$name.wine.out.lf" | head -n 10 >&2 || true
  fi
  if ! cmp -s "$work/$name.linux.err" "$work/$name.wine.err.lf"; then
    fail "$name: standard error differs:"
    diff "$work/$name.linux.err" "$work/$name.wine.err.lf" | head -n 10 >&2 || true
  fi
}

cd "$root/tests/tools/fixtures/numbers"
pictures=(*.bmp)
expect_same json --json "${pictures[@]}"
expect_same enlarged-json --enlarge --json "${pictures[@]}"
expect_same text --digits 4 "${pictures[@]}"
# The built-in reader, its weights found beside each program: the same digits, boxes and
# confidences, and the same words for a weights file it refuses.
expect_same builtin-json --builtin --enlarge --json "${pictures[@]}" ../../../builtin/fixtures/*.bmp
expect_same builtin-text --builtin --digits 4 --enlarge ../../../builtin/fixtures/*.bmp
expect_same builtin-refused --builtin --weights ../../../builtin/fixtures/none_blank.bmp "${pictures[0]}"

checks=$((checks + 1))
"$linux" --enlarge --out "$work/out.linux.bmp" --mode 0 --frames "${pictures[0]}" >"$work/out.linux.txt"
"$wine" "$exe" --enlarge --out "$work/out.wine.bmp" --mode 0 --frames "${pictures[0]}" >"$work/out.wine.txt"
if ! cmp -s "$work/out.linux.bmp" "$work/out.wine.bmp"; then
  fail "out: the pictures written with --out differ"
fi

# The learned reader: the same sample set (under a Japanese name) taught from two pictures, the
# same readings with it.
checks=$((checks + 1))
for picture in 1089_dejavumono_24_dark.bmp 2760_freemono_24_bright.bmp; do
  "$linux" --teach "$work/学習.linux.set" --truth "${picture%%_*}" "$picture" >>"$work/teach.linux.out"
  "$wine" "$exe" --teach "$work/学習.wine.set" --truth "${picture%%_*}" "$picture" >>"$work/teach.wine.out"
done
if ! cmp -s "$work/学習.linux.set" "$work/学習.wine.set" ||
  ! tr -d '\r' <"$work/teach.wine.out" | cmp -s "$work/teach.linux.out" -; then
  fail "teach: the sample sets taught or the reports differ"
fi
expect_same learned --learned "$work/学習.linux.set" --json "${pictures[@]}"

cd "$work"
printf 'BM\0\0\0\0' >short.bmp
head -c 200 /dev/zero >zeros.bmp
expect_same short short.bmp
expect_same zeros zeros.bmp
expect_same missing missing.bmp
expect_same bad-digits --digits 9 short.bmp
# Names outside the ANSI code page: the file is found, and names and messages keep their characters.
cp "$root/tests/tools/fixtures/numbers/${pictures[0]}" 数字.bmp
expect_same japanese-names 数字.bmp 無い.bmp
if [[ ! -s short.linux.err ]] || ! grep -q 'BMP' short.linux.err; then
  fail "short: the Linux reader gave no message to compare with"
fi

# In a terminal Wine gives the program a real console; its text must arrive intact. The
# console's own code page would garble it.
checks=$((checks + 1))
set +e
export wine exe
LANG=C.UTF-8 script -qec 'stty cols 250; "$wine" "$exe" short.bmp 無い.bmp' /dev/null </dev/null >console.raw 2>&1
console_rc=$?
set -e
# Wine's console moves the cursor over blanks instead of writing them: make those blanks again,
# then drop the other control sequences and the carriage returns.
perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' console.raw |
  grep '^zanto-read:' >console.txt || true
"$linux" short.bmp 無い.bmp 2>console.linux.txt >/dev/null || true
if ((console_rc != 1)) || ! cmp -s console.txt console.linux.txt; then
  fail "console: the messages in a console are not the Linux ones (exit code $console_rc):"
  cat console.raw >&2
fi

seconds=$((SECONDS - start))
if ((failures > 0)); then
  echo "windows-check: $failures of $checks checks failed" >&2
  exit 1
fi
echo "windows-check: the Windows build under Wine passes all $checks checks (${seconds} s)"
