#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, headless, in the build's own Wine
# prefix (LUMORA_WINEPREFIX, else build-windows/wine): made on first use without the
# Mono and Gecko installers' prompts, and without Wine's debug output.
#   scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${LUMORA_WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
exec "$wine" "$@"
