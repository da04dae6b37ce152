#!/usr/bin/env bash
# The Windows programs end to end under Wine, run from the unpacked Windows package on the
# session's X server and sound server (inside scripts/session.sh):
#   - the ZIP holds the programs, Qt's DLLs and plugins, the MinGW runtime, the weights, the
#     README and the licences;
#   - Zanto.exe, beside its settings file, monitors an X11 window that shows a number and
#     writes the reading to RsltZanto.csv;
#   - with the shared-memory output, zanto-output.exe reads the reading from the block;
#   - with voice output, Zanto.exe starts ZantoCall.exe hidden, whose voice file is recorded
#     from the null sink, and closes it (found by its title) when monitoring stops.
# Usage: scripts/windows-e2e.sh LINUX_BIN_DIR WINDOWS_BUILD_DIR
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 LINUX_BIN_DIR WINDOWS_BUILD_DIR" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "$1") # number-display, the X11 window with the number
build=$(realpath "$2")
tag=windows-e2e
for need in DISPLAY PULSE_SERVER; do
  if [[ -z ${!need:-} ]]; then
    echo "$tag: $need is not set: run inside scripts/session.sh" >&2
    exit 2
  fi
done
zips=("$build"/Zanto-*-windows-x64.zip)
if [[ ! -f ${zips[0]} ]]; then
  echo "$tag: no Windows package in $build (cpack there makes it)" >&2
  exit 1
fi

work=$build/wine-e2e
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cmake -E tar xf "${zips[0]}")
pkg=$(echo "$work"/Zanto-*-windows-x64)

failures=0
checks=0
fail() {
  echo "$tag: FAILED: $*" >&2
  failures=$((failures + 1))
}

checks=$((checks + 1))
for file in Zanto.exe ZantoCall.exe zanto-read.exe zanto-output.exe zanto-reader.weights README.txt \
  Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
  tls/qschannelbackend.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
  licenses/LGPL-3.txt licenses/GPL-3.txt licenses/Qt-SOURCE.txt licenses/Qt-copyright.txt licenses/Zanto.txt; do
  [[ -s $pkg/$file ]] || fail "the package lacks $file"
done
for program in Zanto ZantoCall; do
  # The PE header's subsystem field: 2 is a GUI program, 3 a console one.
  pe=$(od -An -tu4 -j60 -N4 "$pkg/$program.exe" | tr -d ' ')
  subsystem=$(od -An -tu2 -j$((pe + 92)) -N2 "$pkg/$program.exe" | tr -d ' ')
  ((subsystem == 2)) || fail "$program.exe is not a GUI program (subsystem $subsystem)"
done

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX=$build/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -p
"$wine" wineboot --init >"$work/wineboot.log" 2>&1
windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

dir=$pkg
record=$pkg/SetteiZT.bin
source "$root/scripts/settings-record.sh"
source "$root/scripts/monitored-number.sh"
display_pid=
zanto_pid=
recorder_pid=
window=
cleanup() {
  for pid in $zanto_pid $display_pid $recorder_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
}
trap cleanup EXIT

# The unix processes of this Wine prefix whose command line names `program`.
wine_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qF "$1"; then
      echo "$pid"
    fi
  done
}

# Starts Zanto.exe in the package folder with output kind $1 (WAV directory $2, else the
# package folder) and starts monitoring.
start_monitoring() {
  local windows_dir
  windows_dir=$(windows_path "$pkg")
  dir=$windows_dir write_settings "$1" "${2:-$windows_dir}"
  (cd "$pkg" && exec "$wine" ./Zanto.exe) >"$work/zanto-$1.log" 2>&1 &
  zanto_pid=$!
  if ! find_zanto_window; then
    fail "Zanto.exe's window did not come up (output $1):"
    cat "$work/zanto-$1.log" >&2
    return 1
  fi
  sleep 2
  menu_keys alt+m s # "モニタ" → "モニタ開始"
}

# Stops monitoring and quits from the menu; true once Zanto.exe has ended.
stop_and_quit() {
  menu_keys alt+m p
  sleep 1
  menu_keys alt+f x
  for _ in $(seq 100); do
    kill -0 "$zanto_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds for `command` ($1) to print the shown number.
wait_for_reading() {
  local deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    if eval "$1" 2>/dev/null | tr -d '\r' | grep -Eq "(^|[^0-9])$shown([^0-9]|\$)"; then
      return 0
    fi
    sleep 0.5
  done
  return 1
}

shown=345
start_number_display 3600 "$shown"

# The CSV output: beside the program, whose folder is the user's own.
checks=$((checks + 1))
if start_monitoring 1; then
  wait_for_reading "cat '$pkg/RsltZanto.csv'" 40 ||
    fail "no reading $shown in RsltZanto.csv: $(find "$pkg" "$WINEPREFIX/drive_c/users" -name RsltZanto.csv 2>/dev/null)"
  stop_and_quit || fail "Zanto.exe did not end from its menu (CSV output)"
fi

# The shared-memory output, read by another program.
checks=$((checks + 1))
if start_monitoring 2; then
  wait_for_reading "'$wine' '$pkg/zanto-output.exe'" 40 ||
    fail "zanto-output.exe did not show the reading $shown: $("$wine" "$pkg/zanto-output.exe" 2>&1 | head -5)"
  stop_and_quit || fail "Zanto.exe did not end from its menu (shared-memory output)"
fi

# Voice output: a voice set whose only sound is the number shown, a tone of its own.
checks=$((checks + 1))
voice=$work/voice
mkdir -p "$voice"
sox -n -r 22050 -c 1 -b 16 "$voice/silence.wav" trim 0 0.2
for n in $(seq 0 999); do cp "$voice/silence.wav" "$voice/$(printf '%03d' "$n").WAV"; done
cp "$voice/silence.wav" "$voice/1000.WAV"
cp "$voice/silence.wav" "$voice/Miss.wav"
rm "$voice/silence.wav"
sox -n -r 22050 -c 1 -b 16 "$voice/$shown.WAV" synth 1.5 sine 660 vol 0.5
# The idle null sink is slow to wake: recording from the start keeps it awake.
parec -d nullsink.monitor --file-format=wav "$work/voice.wav" &
recorder_pid=$!
sleep 2
companion_title="Zanto－数字読上げソフト"
if start_monitoring 0 "$(windows_path "$voice")"; then
  for _ in $(seq 200); do
    [[ -n $(wine_processes ZantoCall.exe) ]] && break
    sleep 0.1
  done
  if [[ -z $(wine_processes ZantoCall.exe) ]]; then
    fail "Zanto.exe did not start ZantoCall.exe"
  elif [[ -n $(xdotool search --onlyvisible --name "^$companion_title\$" 2>/dev/null) ]]; then
    fail "ZantoCall.exe shows its window: it must start hidden"
  fi
  sleep 8
  menu_keys alt+m p # "モニタ停止": the companion is found by its title and asked to close
  for _ in $(seq 100); do
    [[ -z $(wine_processes ZantoCall.exe) ]] && break
    sleep 0.1
  done
  [[ -z $(wine_processes ZantoCall.exe) ]] || fail "ZantoCall.exe was still running 10 s after monitoring stopped"
  stop_and_quit || fail "Zanto.exe did not end from its menu (voice output)"
fi
kill "$recorder_pid" 2>/dev/null || true
wait "$recorder_pid" 2>/dev/null || true
recorder_pid=
# The recording holds the number's tone, at its pitch (mixed to one channel for sox's estimate).
stats=$(sox "$work/voice.wav" -n remix 1 silence 1 0.01 0.5% -1 0.05 0.5% stat 2>&1 || true)
heard=$(awk '/^Length/ {print $3}' <<<"$stats")
frequency=$(awk '/^Rough +frequency/ {print $3}' <<<"$stats")
echo "$tag: the null sink got ${heard:-no} seconds of sound at ${frequency:-no} Hz (the voice file: 1.5 s at 660 Hz)"
if ! awk -v l="${heard:-0}" -v f="${frequency:-0}" 'BEGIN { exit !(l > 0.5 && f > 640 && f < 680) }'; then
  fail "the null sink did not get the voice file of $shown"
fi

if ((failures > 0)); then
  echo "$tag: $failures of $checks checks failed; logs in $work" >&2
  exit 1
fi
echo "$tag: the Windows package under Wine passes all $checks checks"
