#!/usr/bin/env bash
# Makes a seed corpus for each fuzz target under OUT: sample sets taught from the rendered
# zones, version pages, settings records, speech channel blocks and screen-cast buffer
# descriptions that the code accepts, so that fuzzing starts past the first checks.
# Usage: fuzz/make-seeds.sh OUT ZANTO_READ
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 OUT ZANTO_READ" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
zanto_read=$2
mkdir -p "$out"/{sample_set,version_page,settings,speech_channel,stream_frame,builtin_reader}

# A set after each taught picture, so that sets of every size are seeds.
for zone in bold16 dseg16subpixel liberation12; do
  set=$out/sample_set/$zone.zls
  n=0
  for picture in "$root"/tests/learned/fixtures/$zone/teach/*.bmp; do
    truth=$(basename "$picture" | cut -d_ -f1)
    "$zanto_read" --teach "$set" --truth "$truth" --enlarge "$picture" >/dev/null || true
    cp "$set" "$out/sample_set/${zone}_$((n++)).zls"
  done
done

# The weights as shipped, and zone pixels (the first two bytes choose the picture's size).
cp "$root/builtin/zanto-reader.weights" "$out/builtin_reader/"
for picture in "$root"/tests/builtin/fixtures/*.bmp; do
  tail -c +55 "$picture" | head -c 8000 >"$out/builtin_reader/$(basename "$picture" .bmp).raw"
done

printf 'Zanto Ver11.80 2026/12/01\r\n' >"$out/version_page/one_line"
printf '<html>\n<p>Ver 9.5 old</p>\n<p>Zanto Ver12.01 new</p>\n</html>\n' >"$out/version_page/page"

python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1]
record = bytearray(1132)
def word(offset, value):
    struct.pack_into('<i', record, offset, value)
for offset, value in [(72, 200), (76, 200), (80, 500), (84, 400), (112, 1), (260, 1),
                      (1032, 200), (1040, 3), (1048, 3), (1052, 100), (1056, 1)]:
    word(offset, value)
record[776:776 + 10] = b'/tmp/voice'
open(f'{out}/settings/defaults.bin', 'wb').write(record)

ops = bytes([2, 1, 1, 0, 4, 5, 6, 3, 0, 1, 0, 7, 2, 1, 0, 3])
block = bytearray(21192)
struct.pack_into('<iiii', block, 4268, 1, 2, 2, 1)   # OnMonitF, WrCnt, PntWr, PntRd
struct.pack_into('<ii', block, 4808 + 16, 1234, 0)   # the newest entry
open(f'{out}/speech_channel/monitoring.bin', 'wb').write(ops + block)

# width, height, stride, offset, size, maxsize, mapped; layout; zone left, top, width, height
offer = struct.pack('<IIiIIII', 3, 2, 16, 8, 32, 48, 48) + struct.pack('<BhhBB', 0, 1, 0, 4, 3)
open(f'{out}/stream_frame/small.bin', 'wb').write(offer)
PY
echo "seeds in $out"
