# Sourced by scripts that prepare a settings record "SetteiZT.bin" (layout in
# monitor/settings.h) in the file named by $record:
#   put_int OFFSET VALUE  a little-endian 32-bit value at a byte offset
#   put_text OFFSET TEXT  text bytes at a byte offset (the field's zeros stay)
put_int() {
  local v=$(($2 & 0xffffffff))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24)))" |
    dd of="$record" bs=1 seek="$1" conv=notrunc status=none
}
put_text() {
  printf '%s' "$2" | dd of="$record" bs=1 seek="$1" conv=notrunc status=none
}
