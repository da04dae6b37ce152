#!/usr/bin/env bash
# Reading rate of the engine on the rendered number pictures: runs zanto-read --enlarge on
# each, compares the number with the one in the file name and counts the right readings
# per font, per polarity and per size.
# Usage: scripts/reading-rate.sh [zanto-read binary] [picture directory]
set -euo pipefail
cd "$(dirname "$0")/.."

reader=${1:-build/bin/zanto-read}
dir=${2:-tests/tools/fixtures/numbers}
[[ -x $reader ]] || { echo "reading-rate: $reader not found; build zanto-read first" >&2; exit 1; }

for file in "$dir"/*.bmp; do
  name=$(basename "$file" .bmp)
  IFS=_ read -r expected font size polarity <<<"$name"
  line=$("$reader" --enlarge --digits "${#expected}" "$file" 2>&1 || true)
  got=$(sed -n 's/.*  number \([0-9-]*\)\( (unreadable)\)\{0,1\}$/\1/p' <<<"$line")
  [[ $line == *"(unreadable)" ]] && got="$got?"
  echo "$expected $font $size $polarity ${got:-none}"
done | awk '
  { ok = ($1 == $5); total++; right += ok
    byFont[$2] += ok; nFont[$2]++; byPol[$4] += ok; nPol[$4]++; bySize[$3] += ok; nSize[$3]++
    if (!ok) misses = misses sprintf("  %s_%s_%s_%s read as %s\n", $1, $2, $3, $4, $5) }
  END {
    printf "read right: %d of %d\n", right, total
    for (f in byFont) printf "  font %-15s %2d of %2d\n", f, byFont[f], nFont[f]
    for (p in byPol) printf "  polarity %-11s %2d of %2d\n", p, byPol[p], nPol[p]
    for (s in bySize) printf "  size %-15s %2d of %2d\n", s "px", bySize[s], nSize[s]
    printf "misread:\n%s", misses
  }'
