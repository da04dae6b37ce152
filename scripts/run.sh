#!/usr/bin/env bash
# Installs what Zanto needs, builds it and starts it on the current X display. With no
# display it runs the demo instead: the real Zanto on a private virtual display, reading
# a changing number, each reading printed here.
# Usage: scripts/run.sh [--demo [--seconds N] | --xvfb]
#   --demo       run the demo (also when there is a display); --seconds N sets its length (default 20)
#   --xvfb       with no display, start Zanto itself on a private, invisible Xvfb (with a
#                PulseAudio null sink) through scripts/session.sh; end it with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=
seconds=20
while (($#)); do
  case "$1" in
    --demo) mode=demo; shift ;;
    --seconds) seconds=${2:?--seconds wants a number}; shift 2 ;;
    --xvfb) mode=xvfb; shift ;;
    -h | --help)
      sed -n '2,9p' "$0"
      exit 0
      ;;
    *)
      echo "run: unknown option $1 (see --help)" >&2
      exit 2
      ;;
  esac
done
if [[ -z $mode && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  mode=nodisplay
fi

# The demo and the private display need Xvfb, PulseAudio and xdotool from the test set.
if [[ -n $mode ]]; then
  bash scripts/install-deps.sh --test
else
  bash scripts/install-deps.sh
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target Zanto ZantoCall number-display zanto-read zanto-output

case $mode in
  "")
    echo "Starting Zanto on display ${WAYLAND_DISPLAY:-$DISPLAY}"
    if [[ ${XDG_SESSION_TYPE:-} == wayland || -n ${WAYLAND_DISPLAY:-} ]]; then
      echo "run: this is a Wayland session: Zanto reads the screen through the desktop's screen sharing;" >&2
      echo "run: the first zone pick or monitor start asks you once which monitor to share." >&2
    fi
    exec build/bin/Zanto
    ;;
  xvfb)
    echo "Starting Zanto on a private Xvfb (nothing is shown; end it with Ctrl+C)."
    exec bash scripts/session.sh -- build/bin/Zanto
    ;;
  demo)
    exec bash scripts/demo.sh --seconds "$seconds"
    ;;
esac

cat <<EOF
run: there is no X display (\$DISPLAY is empty), so Zanto's window cannot be shown here.
Instead, the demo runs for $seconds s: the real Zanto on a private virtual display.

EOF
status=0
bash scripts/demo.sh --seconds "$seconds" || status=$?
cat <<'EOF'

To run Zanto itself on a real display:
  - on a Linux desktop in an X11 (Xorg) session, run bash scripts/run.sh from a terminal of it
    (in a Wayland session it reads the screen through the desktop's screen sharing);
  - over SSH, connect with X forwarding (ssh -X host) and run bash scripts/run.sh there.
Then mark a zone with ファイル → ゾーン始点指定 and start with モニタ → モニタ開始.
Other ways: bash scripts/run.sh --demo --seconds 60 (a longer demo), bash scripts/run.sh --xvfb.
EOF
exit "$status"
