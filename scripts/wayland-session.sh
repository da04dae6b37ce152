#!/usr/bin/env bash
# Runs a command inside a private headless Wayland desktop for tests:
#   - sway (wlroots, headless backend, pixman renderer) with one output HEADLESS-1 of
#     1280x800, and Xwayland for X11 programs (DISPLAY);
#   - PipeWire and WirePlumber;
#   - xdg-desktop-portal with the xdg-desktop-portal-wlr backend, whose screen-cast chooser
#     shares HEADLESS-1 without a dialog while "$XDG_RUNTIME_DIR/share-screen" exists and
#     declines (as a user pressing Cancel) otherwise;
#   - a private D-Bus session bus (dbus-run-session) that all of them and the command share.
# sway refuses to run as root: as root, everything runs as the test user "zanto-wltest"
# (created when missing). On a machine without /dev/dri, the portal backend gets a test-only
# shim (tests/wayland/xdpw-shm-shim.c, built here) so that it casts from shared memory.
# Everything it starts is stopped when the command ends; the command's exit code is returned.
# Usage: scripts/wayland-session.sh -- command [args...]
set -euo pipefail

if [[ ${1:-} == -- ]]; then shift; fi
if (($# == 0)); then
  echo "usage: $0 -- command [args...]" >&2
  exit 2
fi
project=$(cd "$(dirname "$0")/.." && pwd)

for tool in sway pipewire wireplumber dbus-run-session cc /usr/libexec/xdg-desktop-portal \
  /usr/libexec/xdg-desktop-portal-wlr; do
  if ! command -v "$tool" >/dev/null; then
    echo "wayland-session: $tool is missing; run scripts/install-deps.sh --test first" >&2
    exit 1
  fi
done

user=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
  user=zanto-wltest
  if ! id "$user" >/dev/null 2>&1; then
    useradd --create-home --shell /bin/bash --comment "Zanto Wayland tests" "$user"
  fi
fi
home=$(getent passwd "$user" | cut -d: -f6)

# Zanto never touches a block another user holds, so blocks that a killed run of the test
# user's Zanto left in /dev/shm would fail every later run as root: they go at both ends.
remove_test_blocks() {
  if [[ $user != $(id -un) ]]; then
    find /dev/shm -maxdepth 1 -user "$user" -name '*_shared_memory' -delete 2>/dev/null || true
  fi
}
remove_test_blocks

runtime=$(mktemp -d /tmp/zanto-wayland.XXXXXX)
# The document portal's file system may still be mounted there while the portal winds down.
cleanup() {
  remove_test_blocks
  if mountpoint -q "$runtime/doc" 2>/dev/null; then umount -l "$runtime/doc" 2>/dev/null || fusermount -uz "$runtime/doc" 2>/dev/null || true; fi
  rm -rf "$runtime"
}
trap cleanup EXIT
chmod 700 "$runtime"
if [[ $user != $(id -un) ]]; then chown "$user:" "$runtime"; fi

# The test session's preloads (scripts/session.sh) are for the command, not for the desktop
# it runs in: copied where the test user can read them and handed on under a name of
# their own.
preload=
if [[ -n ${LD_PRELOAD:-} ]]; then
  mkdir "$runtime/preload"
  for library in ${LD_PRELOAD//:/ }; do
    cp "$library" "$runtime/preload/"
    preload+="${preload:+:}$runtime/preload/$(basename "$library")"
  done
  if [[ $user != $(id -un) ]]; then chown -R "$user:" "$runtime/preload"; fi
fi
unset LD_PRELOAD

shim=
if [[ ! -e /dev/dri ]]; then
  shim=$runtime/xdpw-shm-shim.so
  cc -shared -fPIC -O2 -o "$shim" "$project/tests/wayland/xdpw-shm-shim.c" -ldl
fi

# The command runs as the test user: it must be able to reach the programs, the scripts and
# the sanitizer files. A checkout it cannot read (a private clone) is not opened up: the
# command, the programs beside it that the tests start, the desktop script and the
# suppressions are copied into the runtime directory instead, and ZANTO_PROGRAMS_DIR names
# where the programs are.
as_user() {
  if [[ $user == $(id -un) ]]; then "$@"; else runuser -u "$user" -- "$@"; fi
}
command=$(command -v "$1" || echo "$1")
shift
desktop=$project/scripts/wayland-desktop.sh
lsan_options=${LSAN_OPTIONS:-}
programs=
if ! as_user test -r "$desktop" || ! as_user test -x "$command"; then
  programs=$runtime/programs
  mkdir "$programs"
  for program in "$command" "$(dirname "$command")"/{Zanto,ZantoCall,number-display,zanto-reader.weights}; do
    if [[ -f $program ]]; then cp "$program" "$programs/"; fi
  done
  cp "$desktop" "$programs/"
  cp "$project/tests/lsan.supp" "$programs/"
  if [[ $user != $(id -un) ]]; then chown -R "$user:" "$programs"; fi
  command=$programs/$(basename "$command")
  desktop=$programs/wayland-desktop.sh
  lsan_options=${lsan_options//$project\/tests\/lsan.supp/$programs\/lsan.supp}
  cd "$runtime"
fi

as_user env -i HOME="$home" USER="$user" PATH="$PATH" LANG="${LANG:-C.UTF-8}" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="$lsan_options" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  ZANTO_WAYLAND_SHIM="$shim" ZANTO_TEST_PRELOAD="$preload" ZANTO_PROGRAMS_DIR="$programs" XDG_RUNTIME_DIR="$runtime" \
  dbus-run-session -- bash "$desktop" "$command" "$@"
