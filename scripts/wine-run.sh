#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine, headless, in the build's own Wine
# prefix (LUMORA_WINEPREFIX, else build-windows/wine): made on first use without the
# Mono and Gecko installers' prompts, and without Wine's debug output. LUMORA_WINE_DISPLAY=1
# keeps the X display (DISPLAY) for a program whose windows are to be seen, as under Xvfb.
#   scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   scripts/wine-run.sh --stop      ends the prefix's Wine processes (its wineserver)
#   scripts/wine-run.sh --wait      waits until the prefix's Wine processes have ended
#   scripts/wine-run.sh --share SERVER SHARE FOLDER
#                                   makes \\SERVER\SHARE a network share that is FOLDER (a link
#                                   in the prefix's dosdevices/unc), the prefix first if need be
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${LUMORA_WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
[ -n "${LUMORA_WINE_DISPLAY:-}" ] || unset DISPLAY
# Wine keeps the Linux side's QT_* variables from Windows programs (so that a Linux Qt's
# settings do not reach them) and passes WINEQT_* on as QT_*: the Qt settings given here
# (QT_QPA_PLATFORM=offscreen, QT_QPA_FONTDIR for the window tests) are meant for them.
for name in $(compgen -e | grep '^QT_' || true); do
  export "WINE$name=${!name}"
done
unset WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
if [ "${1:-}" = "--share" ]; then
  [ $# -eq 4 ] || { echo "usage: $0 --share SERVER SHARE FOLDER" >&2; exit 2; }
  [ -d "$WINEPREFIX/dosdevices" ] || "$wine" wineboot >/dev/null 2>&1
  mkdir -p "$WINEPREFIX/dosdevices/unc/$2" "$4"
  ln -sfn "$(cd "$4" && pwd)" "$WINEPREFIX/dosdevices/unc/$2/$3"
  exit 0
fi
if [ "${1:-}" = "--wait" ]; then
  server=/usr/lib/wine/wineserver
  [ -x "$server" ] || server=$(command -v wineserver)
  [ -d "$WINEPREFIX" ] && "$server" -w 2>/dev/null || true
  exit 0
fi
if [ "${1:-}" = "--stop" ]; then
  server=/usr/lib/wine/wineserver
  [ -x "$server" ] || server=$(command -v wineserver)
  [ -d "$WINEPREFIX" ] && "$server" -k 2>/dev/null || true
  exit 0
fi
exec "$wine" "$@"
