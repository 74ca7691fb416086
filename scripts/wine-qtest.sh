#!/usr/bin/env bash
# Runs a Qt Test program of the Windows build under Wine (scripts/wine-run.sh) and prints
# its logs. Under Wine a Qt program's standard output does not reach the terminal or CTest,
# so each test class of the program writes its log to a file (LUMORA_QTEST_LOG.N.txt, see
# tests/support/WindowTests.cpp), printed in order once the program has ended; the
# program's exit status is this script's.
#   scripts/wine-qtest.sh PROGRAM.exe [QT TEST ARGUMENTS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
LUMORA_QTEST_LOG="Z:$logs/log" "$root/scripts/wine-run.sh" "$@"
status=$?
for log in $(ls "$logs" | sort -t. -k2,2n); do
  cat "$logs/$log"
done
exit "$status"
