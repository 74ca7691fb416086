#!/usr/bin/env bash
# Compares what two builds' reports print, from two folders written by
#   build-bench/bin/report_pages FOLDER
# (one run with the build before a change, one with the build after it): the data files
# byte for byte, the laid-out pages text by text, and the PDFs' text (pdftotext -layout,
# from poppler-utils; skipped with a note when it is not installed).
# Exit status 0 when everything is the same, 1 when anything differs.
set -uo pipefail
if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $0 FOLDER_BEFORE FOLDER_AFTER" >&2
  exit 2
fi
before=$1
after=$2
differ=0
same=0
have_pdftotext=1
command -v pdftotext >/dev/null || { have_pdftotext=0; echo "pdftotext not installed: PDF text not compared"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for a in "$before"/*.csv "$before"/*.pages "$before"/*.pdf; do
  [ -e "$a" ] || continue
  name=$(basename "$a")
  b=$after/$name
  if [ ! -e "$b" ]; then
    echo "missing after: $name"; differ=$((differ + 1)); continue
  fi
  case $name in
  *.pdf)
    [ "$have_pdftotext" -eq 1 ] || continue
    pdftotext -layout "$a" "$work/a.txt" && pdftotext -layout "$b" "$work/b.txt" || { echo "unreadable: $name"; differ=$((differ + 1)); continue; }
    if cmp -s "$work/a.txt" "$work/b.txt"; then same=$((same + 1)); else
      echo "PDF text differs: $name"; diff "$work/a.txt" "$work/b.txt" | head -5; differ=$((differ + 1)); fi
    ;;
  *)
    if cmp -s "$a" "$b"; then same=$((same + 1)); else
      echo "differs: $name"; diff "$a" "$b" | head -5; differ=$((differ + 1)); fi
    ;;
  esac
done
for b in "$after"/*; do
  [ -e "$before/$(basename "$b")" ] || { echo "new after: $(basename "$b")"; differ=$((differ + 1)); }
done
echo "reports compared: $same the same, $differ different"
[ "$differ" -eq 0 ]
