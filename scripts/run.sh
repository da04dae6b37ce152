#!/usr/bin/env bash
# Installs what Zanto needs, builds it and starts it on the current X display.
# Usage: scripts/run.sh [--xvfb]
#   --xvfb  with no display, start Zanto on a private, invisible Xvfb (with a PulseAudio
#           null sink) through scripts/session.sh instead of only reading the sample picture.
set -euo pipefail
cd "$(dirname "$0")/.."

use_xvfb=0
for arg in "$@"; do
  case "$arg" in
    --xvfb) use_xvfb=1 ;;
    -h | --help)
      sed -n '2,5p' "$0"
      exit 0
      ;;
    *)
      echo "run: unknown option $arg (see --help)" >&2
      exit 2
      ;;
  esac
done

if ((use_xvfb)); then
  bash scripts/install-deps.sh --test
else
  bash scripts/install-deps.sh
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build

if [[ -n "${DISPLAY:-}" ]]; then
  echo "Starting Zanto on display $DISPLAY"
  exec build/bin/Zanto
fi

if ((use_xvfb)); then
  echo "No X display: starting Zanto on a private Xvfb (nothing is shown; end it with Ctrl+C)."
  exec bash scripts/session.sh -- build/bin/Zanto
fi

cat >&2 <<'EOF'
run: there is no X display ($DISPLAY is empty), so Zanto's window cannot open.
  - On a desktop, run this from a terminal of the graphical session (X11, or Wayland with XWayland).
  - Over SSH, connect with X forwarding: ssh -X host, then run scripts/run.sh again.
  - Or start it on a private virtual display: scripts/run.sh --xvfb
Instead, reading the bundled sample picture with the same engine:
EOF
echo "Reading the bundled sample picture:"
exec build/bin/zanto-read --enlarge samples/sample.bmp
