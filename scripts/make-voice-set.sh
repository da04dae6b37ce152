#!/usr/bin/env bash
# Writes a complete Japanese voice set into DIR with espeak-ng: 000.WAV to 999.WAV (each the
# number itself), 1000.WAV ("sen") and Miss.wav ("misu"). Files already there are kept, so a
# second run only fills gaps. Every file is kept well under the companion's 5-second guard.
# Without DIR it fills the default WAV directory of an installed Zanto,
# $XDG_DATA_HOME/zanto/voice (installed, this script is zanto-make-voice-set).
# Usage: scripts/make-voice-set.sh [DIR]
set -euo pipefail

usage="usage: $0 [DIR]  (default: \$XDG_DATA_HOME/zanto/voice)"
if [[ ${1:-} == -h || ${1:-} == --help ]]; then
  echo "$usage"
  exit 0
fi
if (($# > 1)) || [[ ${1:-} == -* ]]; then
  echo "$usage" >&2
  exit 2
fi
for tool in espeak-ng soxi; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-voice-set: $tool is missing (apt-get install espeak-ng sox)" >&2
    exit 1
  fi
done

dir=${1:-${XDG_DATA_HOME:-$HOME/.local/share}/zanto/voice}
mkdir -p "$dir"

# The texts: numbers as digits (the voice reads digits, not kanji numerals); 100 to 199 as
# "hyaku" and the rest, which is how they are said; the thousand alone as "sen".
texts() {
  local n rest
  for ((n = 0; n <= 999; n++)); do
    if ((n >= 100 && n <= 199)); then
      rest=$((n - 100))
      if ((rest == 0)); then printf '%03d.WAV\tひゃく\n' "$n"; else printf '%03d.WAV\tひゃく %d\n' "$n" "$rest"; fi
    else
      printf '%03d.WAV\t%d\n' "$n" "$n"
    fi
  done
  printf '1000.WAV\tせん\n'
  printf 'Miss.wav\tミス\n'
}

# Each worker speaks a batch of FILE TEXT pairs (at SPEED words per minute), writing under a
# temporary name first so that an interrupted run never leaves a truncated voice file.
worker='
  dir=$1 speed=$2; shift 2
  while (($#)); do
    espeak-ng -v ja -s "$speed" -w "$dir/.$1.partial" "$2" && mv "$dir/.$1.partial" "$dir/$1"
    shift 2
  done'

# Speaks the listed pairs that have no file yet, two at a time.
speak_missing() {
  local speed=$1 file text
  while IFS=$'\t' read -r file text; do
    if [[ ! -s "$dir/$file" ]]; then printf '%s\0%s\0' "$file" "$text"; fi
  done | xargs -0 -r -n 100 -P 2 bash -c "$worker" _ "$dir" "$speed"
}

texts | speak_missing 175

# A reading longer than 3 s (a wide margin below the companion's 5-second guard) is spoken
# again, faster.
files=("$dir"/[0-9][0-9][0-9].WAV "$dir/1000.WAV" "$dir/Miss.wav")
mapfile -t slow < <(paste <(printf '%s\n' "${files[@]##*/}") <(soxi -D "${files[@]}") | awk '$2 > 3.0 { print $1 }')
if ((${#slow[@]})); then
  for name in "${slow[@]}"; do rm -f "$dir/$name"; done
  texts | grep -F -f <(printf '%s\t\n' "${slow[@]}") | speak_missing 260
fi

longest=$(soxi -D "${files[@]}" | sort -g | tail -1)
count=$(find "$dir" -maxdepth 1 \( -name '[0-9][0-9][0-9].WAV' -o -name 1000.WAV -o -name Miss.wav \) | wc -l)
echo "make-voice-set: $count voice files in $dir (longest ${longest} s)"
