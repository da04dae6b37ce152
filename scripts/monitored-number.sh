# Sourced by the demo and the soak: the programs they need, the number window on the
# session's display, the settings record of a user who has put the zone on its digits, and
# the Zanto that monitors it. The caller sets $tag (for messages), $bin, $dir and $record,
# and sources scripts/settings-record.sh first.

# Exits when Zanto, ZantoCall or number-display is missing from $bin; then makes $bin absolute.
require_programs() {
  local program
  for program in Zanto ZantoCall number-display; do
    if [[ ! -x $bin/$program ]]; then
      echo "$tag: $bin/$program is missing; build first (bash scripts/run.sh builds it)" >&2
      exit 1
    fi
  done
  bin=$(cd "$bin" && pwd)
}

# start_number_display SECONDS NUMBER...: a window at 40,40 showing the numbers in turn, a
# new one every SECONDS. Sets display_pid and the digits' rectangle x, y, w, h.
start_number_display() {
  local cycle=$1
  shift
  "$bin/number-display" --at 40,40 --size 32 --digits 4 --cycle "$cycle" "$@" >"$dir/display.log" 2>&1 &
  display_pid=$!
  for _ in $(seq 100); do grep -q '^shown ' "$dir/display.log" && break; sleep 0.1; done
  read -r _ _ _ x y w h < <(grep -m1 '^shown ' "$dir/display.log") || {
    echo "$tag: the number window did not come up" >&2
    exit 1
  }
}

# write_settings OUTPUT WAVDIR: "SetteiZT.bin" (1132 bytes, laid out as monitor/settings.h
# says) with the zone on the digits, the data files in $dir and the given output kind.
write_settings() {
  head -c 1132 /dev/zero >"$record"
  put_int 0 600; put_int 16 80; put_int 32 560; put_int 48 420     # main window
  put_int 72 "$x"; put_int 76 "$y"                                  # zone
  put_int 80 $((x + w - 1)); put_int 84 $((y + h - 1))
  put_int 88 10; put_int 92 10; put_int 96 4; put_int 100 1; put_int 236 2; put_int 248 255
  put_int 112 0                                                     # normal Z-order
  put_int 260 0                                                     # not iconised while monitoring
  put_text 520 "$dir"; put_text 776 "$2"                            # data-file and WAV directories
  put_int 1032 200; put_int 1040 3; put_int 1048 4; put_int 1052 100  # interval, samples, digits, sample ms
  put_int 1056 "$1"                                                 # output: 0 voice, 1 CSV file
}

# Waits up to 30 s for Zanto's main window to show; sets window, false when it did not.
find_zanto_window() {
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --name '^Zanto\? V11\.80 Ostrel$' 2>/dev/null | head -1 || true)
    [[ -n $window ]] && return 0
    sleep 0.1
  done
  return 1
}

# Copies the programs into $dir and starts Zanto there. Sets zanto_pid and its main window.
start_zanto() {
  cp "$bin/Zanto" "$bin/ZantoCall" "$dir/"
  # The built-in reader's weights lie beside the programs, as installed.
  if [[ -f $bin/zanto-reader.weights ]]; then cp "$bin/zanto-reader.weights" "$dir/"; fi
  (cd "$dir" && exec ./Zanto) >"$dir/zanto.log" 2>&1 &
  zanto_pid=$!
  if ! find_zanto_window; then
    echo "$tag: Zanto's window did not come up:" >&2
    cat "$dir/zanto.log" >&2
    exit 1
  fi
  sleep 1
}

# menu_keys MENU ITEM: opens a menu of Zanto's window by its key and picks an item.
menu_keys() {
  xdotool windowfocus --sync "$window" key "$1" 2>/dev/null || return 0
  sleep 0.3
  xdotool key "$2" 2>/dev/null || true
}
