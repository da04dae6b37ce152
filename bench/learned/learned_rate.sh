#!/usr/bin/env bash
# Reading rate of the learned reader on rendered zones, beside the rule engine's on the same
# pictures. Per zone (font, height, colours, rendering): render 10 teaching pictures and
# TEST unseen ones, teach a fresh sample set with `zanto-read --teach --enlarge`, read the
# unseen ones with `--learned --enlarge --json`, and count exact readings, readings holding
# a -1 (said as "Miss") and wrong readings, then wrong glyphs among all glyphs.
# Prints one line per zone and totals per font, colours, rendering and height.
# Usage: bench/learned/learned_rate.sh [zanto-read binary] [unseen pictures per zone]
#   FONTS="dejavubold dseg7" limits the fonts; RULES=0 leaves out the rule engine's readings;
#   HEIGHTS="12 16" limits the heights (each zone keeps its seed, so its pictures stay the same);
#   KEEP=dir keeps the rendered pictures and the readings there and renders only missing zones.
# The font lcd is drawn, not a font file: slanted seven-segment digits with gaps between segments.
# Needs ImageMagick, python3 and the fonts of scripts/install-deps.sh --test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
reader=$(realpath "${1:-$here/../../build/bin/zanto-read}")
tests=${2:-30}
[[ -x $reader ]] || { echo "learned_rate: $reader not found; build zanto-read first" >&2; exit 1; }

tt=/usr/share/fonts/truetype
declare -A fonts=(
  [dejavusans]=$tt/dejavu/DejaVuSans.ttf
  [dejavubold]=$tt/dejavu/DejaVuSans-Bold.ttf
  [dejavumono]=$tt/dejavu/DejaVuSansMono.ttf
  [liberationsans]=$tt/liberation2/LiberationSans-Regular.ttf
  [freemono]=$tt/freefont/FreeMono.ttf
  [inconsolata]=$tt/inconsolata/Inconsolata.otf
  [terminus]=bitmap
  [dseg7]=$tt/dseg/DSEG7Classic-Regular.ttf
  [dseg7italic]=$tt/dseg/DSEG7Classic-Italic.ttf
  [lcd]=segments
)
heights=(12 16 24 36 48 60)
if [[ -n ${KEEP:-} ]]; then
  work=$KEEP
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

terminus_file() { # pixel height of the zone -> the Terminus bitmap strike that fits it
  local size=12
  for s in 12 14 16 18 20 22 24 28 32; do ((s * 10 <= $1 * 8 || s == 12)) && size=$s; done
  echo /usr/share/fonts/X11/misc/ter-u${size}n_iso-8859-1.pcf.gz
}

measure() { # name font-file height colours rendering seed
  local dir=$work/$1_$3_$4_$5 set file number font=$2 render=$5
  if [[ $font == bitmap ]]; then font=$(terminus_file "$3"); render=bitmap; fi
  [[ -d $dir/test ]] || python3 "$here/render_zones.py" --font "$font" --height "$3" --colours "$4" \
    --render "$render" --seed "$6" --teach 10 --test "$tests" --out "$dir"
  set=$dir/zone.zls
  rm -f "$set" "$dir/teach.err"
  for file in "$dir"/teach/*.bmp; do
    number=$(basename "$file" .bmp); number=${number%%_*}
    "$reader" --teach "$set" --truth "$number" --enlarge "$file" >/dev/null 2>>"$dir/teach.err" || true
  done
  local files=("$dir"/test/*.bmp)
  local learned engine rules
  learned=$("$reader" --learned "$set" --enlarge --json "${files[@]}" 2>/dev/null || true)
  printf '%s\n' "$learned" >"$dir/learned.json"
  local rules=$dir/rules.txt
  [[ ${RULES:-1} == 0 ]] && rules=$dir/no-rules.txt
  if [[ ! -s $rules ]]; then
    for file in "${files[@]}"; do
      number=$(basename "$file" .bmp); number=${number%%_*}
      [[ ${RULES:-1} == 0 ]] && { echo "$number none"; continue; }
      engine=$("$reader" --enlarge --digits "${#number}" "$file" 2>/dev/null | sed -n 's/.*  number \([0-9-]*\)$/\1/p')
      echo "$number ${engine:-none}"
    done >"$rules"
  fi
  paste -d' ' "$rules" <(sed -n 's/.*"digits":\[\([-0-9,]*\)\].*/\1/p' <<<"$learned" | tr -d , | sed 's/-1/?/g') |
    awk -v zone="$1 $3 $4 $5" -v teachErrors="$(wc -l <"$dir/teach.err")" '
      { n++; if ($3 == "") $3 = "?"
        if ($3 == $1) exact++; else if (index($3, "?")) miss++; else wrong++
        if ($2 == $1) rules++
        glyphs += length($1)
        if (length($3) == length($1)) { for (i = 1; i <= length($1); i++) { c = substr($3, i, 1); if (c != "?" && c != substr($1, i, 1)) badGlyphs++ } }
        else if (!index($3, "?")) badGlyphs += length($1) }
      END { printf "%s %d %d %d %d %d %d %d %d\n", zone, n, exact, miss, wrong, glyphs, badGlyphs, rules, teachErrors }'
}

seed=1
for name in ${FONTS:-${!fonts[@]}}; do
  for height in "${heights[@]}"; do
    for colours in dark bright red; do
      renders=(aa)
      [[ ${fonts[$name]} != bitmap ]] && ((height == 16 || height == 36)) && renders=(aa mono subpixel)
      for render in "${renders[@]}"; do
        [[ " ${HEIGHTS:-${heights[*]}} " == *" $height "* ]] &&
          measure "$name" "${fonts[$name]}" "$height" "$colours" "$render" "$seed"
        seed=$((seed + 1))
      done
    done
  done
done | tee "$work/zones" | awk '
  { key[1] = "font " $1; key[2] = "height " $2; key[3] = "colours " $3; key[4] = "rendering " $4
    for (k = 1; k <= 4; k++) { n[key[k]] += $5; ex[key[k]] += $6; mi[key[k]] += $7; wr[key[k]] += $8
                              gl[key[k]] += $9; bg[key[k]] += $10; ru[key[k]] += $11 }
    N += $5; EX += $6; MI += $7; WR += $8; GL += $9; BG += $10; RU += $11; TE += $12
    printf "zone %-15s %2spx %-6s %-8s  exact %3d/%3d  miss %2d  wrong %2d  wrong glyphs %2d/%3d  rules exact %3d  teach refused %d\n", $1, $2, $3, $4, $6, $5, $7, $8, $10, $9, $11, $12 }
  END {
    print ""
    printf "%-26s %8s %8s %6s %6s %14s %12s\n", "case", "readings", "exact %", "miss", "wrong", "wrong glyphs", "rules exact %"
    for (k in n) printf "%-26s %8d %8.2f %6d %6d %7d/%-6d %12.2f\n", k, n[k], 100 * ex[k] / n[k], mi[k], wr[k], bg[k], gl[k], 100 * ru[k] / n[k] | "sort"
    close("sort")
    printf "%-26s %8d %8.2f %6d %6d %7d/%-6d %12.2f\n", "all", N, 100 * EX / N, MI, WR, BG, GL, 100 * RU / N
    printf "wrong glyphs: %.3f %% of glyphs; teaching pictures refused: %d\n", 100 * BG / GL, TE
  }'
