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
tag=demo
source scripts/monitored-number.sh
require_programs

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

record="$dir/SetteiZT.bin"
source scripts/settings-record.sh

# The number window: a new number every 3 seconds; the user has set the zone on its digits
# and chosen the CSV output.
start_number_display 3 1089 2760 345 4821 72 9035 618 7443
write_settings 1 "$dir"
start_zanto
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
