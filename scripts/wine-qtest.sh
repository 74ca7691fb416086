#!/usr/bin/env bash
# Runs a Qt Test program of the Windows build under Wine (scripts/wine-run.sh) and prints
# its log. Under Wine a Qt program's standard output does not reach the terminal or CTest,
# so the log goes to a file (Qt Test's -o) that is printed once the program has ended; the
# program's exit status is this script's.
#   scripts/wine-qtest.sh PROGRAM.exe [QT TEST ARGUMENTS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
"$root/scripts/wine-run.sh" "$1" "${@:2}" -o "Z:$log,txt"
status=$?
cat "$log"
exit "$status"
