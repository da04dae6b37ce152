#!/usr/bin/env bash
# Runs a command inside a private desktop session for tests:
#   - Xvfb at depth 24 as DISPLAY, and a second Xvfb at depth 16 as ZANTO_DISPLAY_DEPTH16;
#   - a third Xvfb at depth 24 with the openbox window manager as ZANTO_DISPLAY_WM, for
#     what only a window manager does (iconising and restoring windows);
#   - a PulseAudio server whose default sink is the null sink "nullsink"
#     (record what was played from "nullsink.monitor").
# Everything it starts is stopped when the command ends; the command's exit code is returned.
# Usage: scripts/session.sh [--size WxH] -- command [args...]
set -euo pipefail

size=1280x1024
while (($#)); do
  case "$1" in
    --size) size=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if (($# == 0)); then
  echo "usage: $0 [--size WxH] -- command [args...]" >&2
  exit 2
fi

for tool in Xvfb xdpyinfo xprop pulseaudio pactl; do
  if ! command -v "$tool" >/dev/null; then
    echo "session: $tool is missing; run scripts/install-deps.sh --test first" >&2
    exit 1
  fi
done

runtime=$(mktemp -d /tmp/zanto-session.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [[ -n "${PULSE_SERVER:-}" ]]; then pulseaudio --kill 2>/dev/null || true; fi
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT

free_display() {
  local n=$1
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  echo "$n"
}

start_xvfb() {
  local n=$1 depth=$2
  Xvfb ":$n" -screen 0 "${size}x$depth" -nolisten tcp -noreset >"$runtime/xvfb$n.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "session: Xvfb :$n did not start:" >&2
  cat "$runtime/xvfb$n.log" >&2
  return 1
}

d24=$(free_display 90)
start_xvfb "$d24" 24
d16=$(free_display $((d24 + 1)))
start_xvfb "$d16" 16
dwm=$(free_display $((d16 + 1)))
start_xvfb "$dwm" 24
if command -v openbox >/dev/null; then
  DISPLAY=":$dwm" openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
  pids+=($!)
  # Ready once it has announced itself on the root window.
  for _ in $(seq 100); do
    if DISPLAY=":$dwm" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      export ZANTO_DISPLAY_WM=":$dwm"
      break
    fi
    sleep 0.1
  done
fi
if [[ -z ${ZANTO_DISPLAY_WM:-} ]]; then
  echo "session: openbox did not start; tests that need a window manager are skipped" >&2
fi
export DISPLAY=":$d24"
export ZANTO_DISPLAY_DEPTH16=":$d16"
export QT_QPA_PLATFORM=xcb

export XDG_RUNTIME_DIR="$runtime"
export PULSE_RUNTIME_PATH="$runtime/pulse"
export HOME="${HOME:-$runtime}"
mkdir -p "$PULSE_RUNTIME_PATH"
pulseaudio -n -D --exit-idle-time=-1 --disallow-exit \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=nullsink" >"$runtime/pulse.log" 2>&1 || {
  echo "session: PulseAudio did not start:" >&2
  cat "$runtime/pulse.log" >&2
  exit 1
}
export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
for _ in $(seq 100); do
  if pactl info >/dev/null 2>&1; then break; fi
  sleep 0.1
done
pactl set-default-sink nullsink

# Libraries stay loaded until exit, so LeakSanitizer sees all that they still hold
# (tests/support/keep_modules.c). Sanitized programs accept a preload that comes before
# their runtime: it replaces no allocator.
cc -shared -fPIC -O2 -o "$runtime/keep_modules.so" "$(dirname "$0")/../tests/support/keep_modules.c"
export LD_PRELOAD="$runtime/keep_modules.so${LD_PRELOAD:+:$LD_PRELOAD}"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

set +e
"$@"
rc=$?
set -e
exit $rc
