#!/usr/bin/env bash
# Makes the Windows package: cross-builds Zanto for 64-bit Windows (Release) against Qt for
# Windows (scripts/qt-windows.sh finds or builds it) and writes
# BUILD_DIR/Zanto-<version>-windows-x64.zip with the programs, the DLLs and plugins they
# load, the built-in reader's weights, the README and the licences.
# Usage: scripts/windows-package.sh [BUILD_DIR]   (default build-win-release)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-win-release}
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_NOHASHDIR=1 CCACHE_BASEDIR=$PWD
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
qt_windows=$(bash scripts/qt-windows.sh)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANTO_BUILD_TESTS=OFF -DZANTO_CORE_ONLY=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_PREFIX_PATH="$qt_windows" "${launcher[@]}"
cmake --build "$build"
(cd "$build" && cpack)
