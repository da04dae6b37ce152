#!/usr/bin/env bash
# Instructions per zone reading, the rule engine and the built-in reader side by side: callgrind
# counts the instructions inside the reading function (not the bitmap decoding and enlargement
# before it) of a zanto-read run over the pictures once and over them three times; the
# difference per extra reading is the marginal cost.
# Usage: bench/builtin/reading_cost.sh ZANTO_READ [PICTURE...]   (a Release build's zanto-read)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
zanto_read=$(realpath "$1")
shift
pictures=("$@")
if ((${#pictures[@]} == 0)); then
  pictures=("$root"/tests/tools/fixtures/numbers/*.bmp "$root"/tests/builtin/fixtures/[0-9]*.bmp)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

instructions() { # instructions inside function $1 during one zanto-read run with the other arguments
  local inside=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/out" ${inside:+--toggle-collect="$inside"} \
    "$zanto_read" "$@" >/dev/null 2>"$work/log"
  sed -n 's/^summary: //p' "$work/out"
}

for reader in rules builtin; do
  options=(--enlarge)
  inside='zanto::engine::RecognizeBmp*'
  if [[ $reader == builtin ]]; then
    options+=(--builtin)
    inside='zanto::builtin::ReadBuiltin*'
  fi
  once=$(instructions "$inside" "${options[@]}" "${pictures[@]}")
  thrice=$(instructions "$inside" "${options[@]}" "${pictures[@]}" "${pictures[@]}" "${pictures[@]}")
  echo "$reader: $(((thrice - once) / (2 * ${#pictures[@]}))) instructions per reading (${#pictures[@]} pictures)"
done
echo "start-up: $(instructions 'zanto::builtin::LoadBuiltinModel*' --builtin "${pictures[0]}") instructions to load the weights"
