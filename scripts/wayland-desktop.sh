#!/usr/bin/env bash
# The inside of scripts/wayland-session.sh, run as the test user within its private D-Bus
# session bus: starts sway, PipeWire, WirePlumber and the portal, runs the command, stops
# them. Environment in: XDG_RUNTIME_DIR (private, 0700), ZANTO_WAYLAND_SHIM and
# ZANTO_TEST_PRELOAD (the command's preloads; either may be empty).
set -uo pipefail

runtime=$XDG_RUNTIME_DIR
logs=$runtime/logs
mkdir -p "$logs" "$runtime/config/xdg-desktop-portal-wlr"
export XDG_CONFIG_HOME=$runtime/config
export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1

# Windows float where they ask to be (no tiling), without borders.
cat >"$runtime/sway.conf" <<CONF
output HEADLESS-1 resolution 1280x800 position 0 0
default_border none
default_floating_border none
for_window [title=".*"] floating enable
for_window [title="^number-display\$"] move position 40 40
exec sh -c 'echo \$DISPLAY > $runtime/xdisplay'
CONF

# The chooser: HEADLESS-1 while the share file exists, else declined.
cat >"$runtime/choose-output.sh" <<CHOOSER
#!/bin/sh
[ -e "$runtime/share-screen" ] && echo HEADLESS-1
exit 0
CHOOSER
chmod +x "$runtime/choose-output.sh"
printf '[screencast]\nchooser_type=simple\nchooser_cmd=%s\n' "$runtime/choose-output.sh" \
  >"$XDG_CONFIG_HOME/xdg-desktop-portal-wlr/config"
touch "$runtime/share-screen"

pids=()
stop_all() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null; done
  wait 2>/dev/null
  # Where FUSE is installed the portal starts its document store, which mounts itself on
  # "$runtime/doc" and would keep the runtime directory from being removed.
  if mountpoint -q "$runtime/doc" 2>/dev/null; then fusermount3 -u -z "$runtime/doc" 2>/dev/null; fi
}
trap stop_all EXIT

wait_for() { # seconds, test...
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

sway -c "$runtime/sway.conf" >"$logs/sway.log" 2>&1 &
pids+=($!)
if ! wait_for 10 test -S "$runtime/wayland-1"; then
  echo "wayland-session: sway did not start:" >&2
  cat "$logs/sway.log" >&2
  exit 1
fi
export WAYLAND_DISPLAY=wayland-1
SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1)
export SWAYSOCK
wait_for 10 test -s "$runtime/xdisplay"
DISPLAY=$(cat "$runtime/xdisplay" 2>/dev/null)
export DISPLAY

pipewire >"$logs/pipewire.log" 2>&1 &
pids+=($!)
wait_for 10 test -S "$runtime/pipewire-0"
wireplumber >"$logs/wireplumber.log" 2>&1 &
pids+=($!)
# The backend keeps restore tokens for good, as a desktop's permission store does.
env ${ZANTO_WAYLAND_SHIM:+LD_PRELOAD=$ZANTO_WAYLAND_SHIM} XDPW_PERSIST_MODE=permanent \
  /usr/libexec/xdg-desktop-portal-wlr -l INFO >"$logs/xdpw.log" 2>&1 &
pids+=($!)
# A test ends the sharing as a desktop would by stopping the backend.
echo $! >"$runtime/portal-backend.pid"
/usr/libexec/xdg-desktop-portal >"$logs/xdp.log" 2>&1 &
pids+=($!)
portal_ready() {
  dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.ScreenCast string:version >/dev/null 2>&1
}
if ! wait_for 20 portal_ready; then
  echo "wayland-session: the portal did not start:" >&2
  tail -n 20 "$logs"/*.log >&2
  exit 1
fi

export ZANTO_WAYLAND_LOGS=$logs
LD_PRELOAD=${ZANTO_TEST_PRELOAD:-} "$@"
rc=$?
if ((rc != 0)); then
  echo "wayland-session: the command failed ($rc); the desktop's logs:" >&2
  tail -n 15 "$logs"/*.log >&2
fi
exit $rc
