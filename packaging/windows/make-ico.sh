#!/usr/bin/env bash
# Writes a Windows icon file from square PNG pictures of the icon, each stored whole as the
# picture of its size (the form Windows Vista and later read):
#   make-ico.sh OUT.ico 16.png 32.png 48.png 256.png
set -euo pipefail
out=$1
shift
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
{
  le16 0
  le16 1 # an icon
  le16 $#
  offset=$((6 + 16 * $#))
  for png in "$@"; do
    # The picture's width, as its PNG header holds it (bytes 16..19, big-endian).
    width=$(od -An -tu1 -j16 -N4 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    size=$(stat -c %s "$png")
    [ "$width" -ge 256 ] && side=0 || side=$width # 0 means 256
    printf "\\x$(printf %02x "$side")\\x$(printf %02x "$side")\\x00\\x00"
    le16 1  # colour planes
    le16 32 # bits a pixel
    le32 "$size"
    le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.new"
mv "$out.new" "$out"
