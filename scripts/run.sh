#!/usr/bin/env bash
# Installs what Zanto needs, builds it and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build

echo "Reading the bundled sample picture:"
exec build/bin/zanto-read --enlarge samples/sample.bmp
