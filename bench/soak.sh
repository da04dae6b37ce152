#!/usr/bin/env bash
# Soak: the real Zanto with voice output monitors a number that changes every second on a
# private Xvfb with the null sink, for a set time (30 minutes by default). Every minute it
# records the resident memory and the open descriptors of Zanto and of ZantoCall, and the
# channel's write count, read pointer and error count. Ends by itself; not part of the tests.
# Usage: bench/soak.sh [--minutes N] [--bin DIR] [--out FILE]
#   --minutes N  how long to run (default 30)
#   --bin DIR    where Zanto, ZantoCall and number-display were built (default build/bin)
#   --out FILE   where the table goes as well (default soak-figures.txt)
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=30
bin=build/bin
out=soak-figures.txt
inside=
while (($#)); do
  case "$1" in
    --minutes) minutes=$2; shift 2 ;;
    --bin) bin=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --inside) inside=1; shift ;;
    -h | --help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ $minutes =~ ^[0-9]+$ ]] || ((minutes < 1)); then
  echo "soak: --minutes wants a whole number of at least 1" >&2
  exit 2
fi
tag=soak
source scripts/monitored-number.sh
require_programs
out=$(realpath -m "$out")

# A private desktop session (Xvfb and PulseAudio with its null sink) around the soak itself.
if [[ -z $inside ]]; then
  exec bash scripts/session.sh -- bash "$0" --inside --minutes "$minutes" --bin "$bin" --out "$out"
fi

dir=$(mktemp -d /tmp/zanto-soak.XXXXXX)
display_pid=
zanto_pid=
call_pid=
cleanup() {
  for pid in $zanto_pid $call_pid $display_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT

record="$dir/SetteiZT.bin"
source scripts/settings-record.sh
# A little-endian 32-bit word of the speech channel at a byte offset.
channel_int() {
  od -An -t d4 -j "$1" -N 4 /dev/shm/ZantoComm_shared_memory 2>/dev/null | tr -d ' ' || echo -
}
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo -; }
fds() { ls "/proc/$1/fd" 2>/dev/null | wc -l; }

# A complete voice set: one short tone under every name the composition may ask for.
mkdir -p "$dir/voice"
sox -n -r 22050 -c 1 -b 16 "$dir/voice/tone.wav" synth 0.15 sine 660
for n in $(seq -w 0 999) 1000; do cp "$dir/voice/tone.wav" "$dir/voice/$(printf '%03d' "$((10#$n))").WAV"; done
cp "$dir/voice/tone.wav" "$dir/voice/Miss.wav"
rm "$dir/voice/tone.wav"

# A number that changes every second, the zone on its digits, voice output.
start_number_display 1 1089 2760 345 4821 72 9035 618 7443 5150 26 3904 811
write_settings 0 "$dir/voice"
start_zanto
menu_keys alt+m s # "モニタ" → "モニタ開始"

for _ in $(seq 100); do
  call_pid=$(pgrep -P "$zanto_pid" -x ZantoCall | head -1 || true)
  [[ -n $call_pid ]] && break
  sleep 0.1
done

{
  echo "soak of $minutes minutes, $(date -u +%FT%TZ), bin $bin"
  printf '%6s %12s %10s %12s %10s %8s %8s %6s\n' minute zanto_rss_kb zanto_fds call_rss_kb call_fds WrCnt PntRd ErrCnt
} | tee "$out"
for ((minute = 0; minute <= minutes; minute++)); do
  if ((minute > 0)); then sleep 60; fi
  if ! kill -0 "$zanto_pid" 2>/dev/null; then
    echo "soak: Zanto ended after $minute minutes:" | tee -a "$out" >&2
    cat "$dir/zanto.log" >&2
    exit 1
  fi
  now_call=$(pgrep -P "$zanto_pid" -x ZantoCall | head -1 || true)
  if [[ -n $call_pid && $now_call != "$call_pid" ]]; then
    echo "soak: the companion changed from ${call_pid:-none} to ${now_call:-none}" | tee -a "$out"
    call_pid=$now_call
  fi
  printf '%6d %12s %10s %12s %10s %8s %8s %6s\n' "$minute" "$(rss_kb "$zanto_pid")" "$(fds "$zanto_pid")" \
    "$(rss_kb "${call_pid:-0}")" "$(fds "${call_pid:-0}")" "$(channel_int 4272)" "$(channel_int 4280)" \
    "$(channel_int 4288)" | tee -a "$out"
done
echo "soak: done" | tee -a "$out"
