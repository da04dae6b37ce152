#!/usr/bin/env bash
# The demo: on a private virtual display, a number-display window shows a number that
# changes every few seconds, Zanto monitors it (a ready zone on the digits, CSV output)
# and every reading is printed here as it reaches the CSV file. Ends by itself after the
# set time, or on Ctrl+C, and cleans up after itself.
# Usage: scripts/demo.sh [--seconds N] [--bin DIR]
#   --seconds N  how long to run (default 20)
#   --bin DIR    where Zanto, ZantoCall and number-display were built (default build/bin)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=20
bin=build/bin
while (($#)); do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    --inside) pidfile=$2; shift 2 ;;
    -h | --help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "demo: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 5)); then
  echo "demo: --seconds wants a whole number of at least 5" >&2
  exit 2
fi
for program in Zanto ZantoCall number-display; do
  if [[ ! -x $bin/$program ]]; then
    echo "demo: $bin/$program is missing; build first (bash scripts/run.sh builds it)" >&2
    exit 1
  fi
done
bin=$(cd "$bin" && pwd)

# The demo itself runs inside scripts/session.sh, which gives it a fresh Xvfb. The session
# gets a process group of its own so that Ctrl+C does not kill the X server under Zanto:
# the interrupt is passed to the demo, which then closes Zanto properly.
if [[ -z ${pidfile:-} ]]; then
  pidfile=$(mktemp /tmp/zanto-demo-pid.XXXXXX)
  setsid bash scripts/session.sh -- bash "$0" --inside "$pidfile" --seconds "$seconds" --bin "$bin" &
  session=$!
  trap 'kill -TERM "$(cat "$pidfile")" 2>/dev/null || true' INT TERM
  status=0
  while kill -0 "$session" 2>/dev/null; do
    wait "$session" && status=0 || status=$?
  done
  rm -f "$pidfile"
  exit "$status"
fi
echo $$ >"$pidfile"

dir=$(mktemp -d /tmp/zanto-demo.XXXXXX)
display_pid=
zanto_pid=
window=
cleanup() {
  trap - INT TERM EXIT
  if [[ -n $window ]] && kill -0 "$zanto_pid" 2>/dev/null; then
    # Stop monitoring, then quit from the menu, as a user would.
    menu_keys alt+m p
    sleep 1
    menu_keys alt+f x
    for _ in $(seq 50); do kill -0 "$zanto_pid" 2>/dev/null || break; sleep 0.1; done
  fi
  for pid in $zanto_pid $display_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'echo; echo "demo: interrupted"; exit 130' INT TERM

menu_keys() {
  xdotool windowfocus --sync "$window" key "$1" 2>/dev/null || return 0
  sleep 0.3
  xdotool key "$2" 2>/dev/null || true
}

record="$dir/SetteiZT.bin"
source scripts/settings-record.sh

cp "$bin/Zanto" "$bin/ZantoCall" "$dir/"

# The number window: a new number every 3 seconds.
"$bin/number-display" --at 40,40 --size 32 --digits 4 --cycle 3 \
  1089 2760 345 4821 72 9035 618 7443 >"$dir/display.log" 2>&1 &
display_pid=$!
for _ in $(seq 100); do grep -q '^shown ' "$dir/display.log" && break; sleep 0.1; done
read -r _ _ _ x y w h < <(grep -m1 '^shown ' "$dir/display.log") || {
  echo "demo: the number window did not come up" >&2
  exit 1
}

# Settings of a user who has set the zone on the digits and chosen the CSV output: the
# record is "SetteiZT.bin", 1132 bytes, laid out as monitor/settings.h says.
head -c 1132 /dev/zero >"$dir/SetteiZT.bin"
put_int 0 600; put_int 16 80; put_int 32 560; put_int 48 420     # main window
put_int 72 "$x"; put_int 76 "$y"                                  # zone
put_int 80 $((x + w - 1)); put_int 84 $((y + h - 1))
put_int 88 10; put_int 92 10; put_int 96 4; put_int 100 1; put_int 236 2; put_int 248 255
put_int 112 0                                                     # normal Z-order
put_int 260 0                                                     # not iconised while monitoring
put_text 520 "$dir"; put_text 776 "$dir"                          # data-file and WAV directories
put_int 1032 200; put_int 1040 3; put_int 1048 4; put_int 1052 100  # interval, samples, digits, sample ms
put_int 1056 1                                                    # output: CSV file

(cd "$dir" && exec ./Zanto) >"$dir/zanto.log" 2>&1 &
zanto_pid=$!
for _ in $(seq 300); do
  window=$(xdotool search --name '^Zanto\? V11\.80 Ostrel$' 2>/dev/null | head -1 || true)
  [[ -n $window ]] && break
  sleep 0.1
done
if [[ -z $window ]]; then
  echo "demo: Zanto's window did not come up:" >&2
  cat "$dir/zanto.log" >&2
  exit 1
fi
sleep 1
menu_keys alt+m s # "モニタ" → "モニタ開始"

echo "Zanto monitors the zone ($x,$y)-($((x + w - 1)),$((y + h - 1))) of a virtual display where a window"
echo "shows a new number every 3 seconds. Readings as they reach RsltZanto.csv (Ctrl+C ends):"
echo "  time of reading       number read   on screen now"
end=$((SECONDS + seconds))
last=
while ((SECONDS < end)); do
  if ! kill -0 "$zanto_pid" 2>/dev/null; then
    echo "demo: Zanto ended unexpectedly:" >&2
    cat "$dir/zanto.log" >&2
    exit 1
  fi
  line=$(head -n1 "$dir/RsltZanto.csv" 2>/dev/null | tr -d '\r' || true)
  if [[ -n $line && $line != "$last" ]]; then
    last=$line
    IFS=, read -r day time value _ <<<"$line"
    shown=$(grep '^shown ' "$dir/display.log" | tail -n1 | cut -d' ' -f2)
    printf '  %s %s   %11s   %13s\n' "$day" "$time" "$value" "$shown"
  fi
  sleep 0.2
done
/usr/bin/import -window root "$PWD/build/demo-screen.png" 2>/dev/null &&
  echo "A picture of the virtual screen at the end: build/demo-screen.png"
echo "demo: done after $seconds s"
