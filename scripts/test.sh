#!/usr/bin/env bash
# Installs what the tests need, builds everything with AddressSanitizer and UBSan,
# and runs every test (unit, gui, e2e) inside a private Xvfb + PulseAudio session.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test

build=${ZANTO_TEST_BUILD_DIR:-build-test}
# ccache keeps a rebuild on these 2-core machines short; the hash ignores the checkout's
# directory so clones of the same tree share the cache.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_NOHASHDIR=1 CCACHE_BASEDIR=$PWD
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZANTO_SANITIZE=ON -DZANTO_BUILD_TESTS=ON -DZANTO_BUILD_BENCH=ON "${launcher[@]}"
cmake --build "$build"

# The Windows build: the whole tree cross-built in a directory of its own (Release, no
# sanitizers) against Qt for Windows, which scripts/qt-windows.sh finds or, the first time on
# a machine without the shared archive, builds (30 to 45 minutes on 2 cores); then its ZIP.
# ZANTO_SKIP_WINDOWS=1 leaves all of it out when only the Linux programs matter.
windows=true
if [[ ${ZANTO_SKIP_WINDOWS:-0} == 1 ]]; then
  windows=false
  echo "test: the Windows build and its checks under Wine are skipped (ZANTO_SKIP_WINDOWS=1)"
fi
win_build=${ZANTO_WINDOWS_BUILD_DIR:-build-win}
if $windows; then
  qt_windows=$(bash scripts/qt-windows.sh)
  cmake -S . -B "$win_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANTO_BUILD_TESTS=ON -DZANTO_CORE_ONLY=OFF \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH="$qt_windows" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 "${launcher[@]}"
  cmake --build "$win_build"
  (cd "$win_build" && cpack >/dev/null)
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Blocks that a killed Wayland test run left behind belong to its test user, and Zanto never
# touches another user's blocks: the run starts without them.
if [[ $(id -u) -eq 0 ]] && id zanto-wltest >/dev/null 2>&1; then
  find /dev/shm -maxdepth 1 -user zanto-wltest -name '*_shared_memory' -delete
fi
if $windows; then
  # Its tests, zanto-read.exe against the Linux one, then the package end to end, under Wine
  # on the session's X server and sound server.
  scripts/session.sh -- bash scripts/windows-check.sh "$build/bin/zanto-read" "$win_build"
  scripts/session.sh -- bash scripts/windows-e2e.sh "$build/bin" "$win_build"
fi
scripts/session.sh -- ctest --test-dir "$build" --output-on-failure --timeout 600 "$@"
