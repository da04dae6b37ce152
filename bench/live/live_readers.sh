#!/usr/bin/env bash
# Black-box reading rate: real programs (xterm with Xft and core fonts, GTK 3 and Qt 6 labels,
# Chromium pages) monitored by the real Zanto with a fresh configuration, every CSV line held
# against the number shown. Not part of the test command; see bench/live/README.md.
# Usage: bench/live/live_readers.sh [--bin DIR] [live_readers.py options...]
set -euo pipefail
cd "$(dirname "$0")/../.."

bin=build-rel/bin
if [[ ${1:-} == --bin ]]; then
  bin=$2
  shift 2
fi
for program in Zanto ZantoCall zanto-read zanto-reader.weights; do
  if [[ ! -e $bin/$program ]]; then
    echo "live_readers: $bin/$program is missing; build a Release tree first:" >&2
    echo "  cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel -t Zanto ZantoCall zanto-read" >&2
    exit 1
  fi
done
bin=$(cd "$bin" && pwd)

# What the measurement needs beyond the test set-up: the programs and their fonts.
needed=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'; }
for package in xterm xfonts-base fonts-dejavu-core chromium python3-gi gir1.2-gtk-3.0 python3-pyqt6 python3-pil \
  imagemagick xdotool xvfb; do
  have "$package" || needed+=("$package")
done
if ((${#needed[@]})); then
  echo "live_readers: installing ${needed[*]}" >&2
  apt-get install -y --no-install-recommends "${needed[@]}" >&2
fi

exec scripts/session.sh -- /usr/bin/python3 bench/live/live_readers.py --bin "$bin" --reader "$bin/zanto-read" "$@"
