#!/usr/bin/env bash
# Checks the Windows editor package of a finished Windows build under Wine, as a user gets it:
#   scripts/check-windows-package.sh [BUILD_DIR]
# The zip unpacked alone runs (both programs say their version; lumora-cli makes a PDF in the
# reports' face with the module beside it); every DLL a shipped program or plugin needs is
# shipped or is Windows's own; the installer installs silently for the current user (Start
# menu entry, .lmr and .qvt opened by the editor with its icon, an uninstall entry), the
# installed programs run, and the uninstaller takes back exactly what was installed and
# leaves the user's shows alone; and the installed editor as a user starts it, on an X display
# (Xvfb when there is none): it opens the show named on its command line with the show's name
# in its title, saves a change with Ctrl+S to the same bytes as the Linux editor (build/bin,
# or LUMORA_LINUX_EDITOR; skipped, and said, when there is none), and pictures its main
# window, Track and the Show Overview (kept in LUMORA_TRIAL_SHOTS, when set, to look at).
# One line per check, then "windows package checks: N passed, N failed"; the exit status is
# 1 when any check failed.
set -uo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=${1:-build-windows}
version=$(sed -n 's/^project([^ ]* VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)
package=$build/package/lumora-editor-$version-windows-x64
objdump=x86_64-w64-mingw32-objdump

checks_name="windows package"
source scripts/checks.sh

work=$(mktemp -d)
# A Wine prefix of the check's own: nothing of the build's prefix (or of an earlier check)
# can stand in for what the installer writes.
export LUMORA_WINEPREFIX=$work/wine
trap 'scripts/wine-run.sh --stop; rm -rf "$work"' EXIT
wine() { scripts/wine-run.sh "$@" 2>/dev/null | tr -d '\r'; }
winpath() { echo "Z:$1" | tr / '\\'; }

# ---- The zip, unpacked alone
(cd "$work" && cmake -E tar xf "$OLDPWD/$package.zip")
unpacked=$work/lumora-editor-$version-windows-x64
check "the zip holds the editor, lumora-cli, its report module and the Qt DLLs" \
  test -f "$unpacked/lumora-editor.exe" -a -f "$unpacked/lumora-cli.exe" -a -f "$unpacked/lumora-cli-pdf.dll" \
       -a -f "$unpacked/Qt6Widgets.dll" -a -f "$unpacked/platforms/qwindows.dll" -a -f "$unpacked/licenses/LGPL-3.txt" \
       -a -f "$unpacked/licenses/Qt-source.txt"
check "lumora-editor.exe --version" sh -c "[ \"\$(scripts/wine-run.sh '$unpacked/lumora-editor.exe' --version 2>/dev/null | tr -d '\r')\" = 'lumora-editor $version' ]"
check "lumora-cli.exe --version" sh -c "[ \"\$(scripts/wine-run.sh '$unpacked/lumora-cli.exe' --version 2>/dev/null | tr -d '\r')\" = 'lumora-cli $version' ]"

# Every DLL each shipped program, module and plugin imports: shipped beside it, or Windows's.
missing_dlls() {
  local file dll
  find "$unpacked" -name '*.exe' -o -name '*.dll' | while read -r file; do
    "$objdump" -p "$file" | sed -n 's/^\tDLL Name: //p' | while read -r dll; do
      [ -f "$unpacked/$dll" ] && continue
      case "${dll,,}" in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
        comdlg32.dll | winspool.drv | ws2_32.dll | msvcrt.dll | imm32.dll | winmm.dll | version.dll | \
        netapi32.dll | userenv.dll | dwmapi.dll | uxtheme.dll | shlwapi.dll | shcore.dll | setupapi.dll | d3d9.dll | \
        d3d11.dll | dxgi.dll | dwrite.dll | d2d1.dll | mpr.dll | authz.dll | comctl32.dll | wtsapi32.dll | \
        opengl32.dll | api-ms-win-*) ;;
      *) echo "$(basename "$file") needs $dll, which is not shipped" ;;
      esac
    done
  done
}
check "every DLL the programs and plugins need is shipped or Windows's own" sh -c "[ -z \"\$(cat)\" ] || { cat; false; }" \
  < <(missing_dlls)
check "the programs run on Qt's DLLs and the runtime's, not linked in twice" \
  sh -c "$objdump -p '$unpacked/lumora-editor.exe' | grep -q 'DLL Name: libstdc++-6.dll'"

# lumora-cli --pdf with the module beside it: the report in DejaVu Sans, as on Linux.
printf 'IDENT 3:0\r\nCUE 1\r\nTEXT Opening\r\nCHAN 1@100 2@50\r\nUP 3\r\nENDDATA\r\n' >"$work/show.asc"
wine "$unpacked/lumora-cli.exe" ascii import --new "$(winpath "$work/show.asc")" -o "$(winpath "$work/show.lmr")" \
  >/dev/null
check "lumora-cli.exe report --pdf makes the cue list" sh -c "
  scripts/wine-run.sh '$unpacked/lumora-cli.exe' report cue-list '$(winpath "$work/show.lmr")' \
    --pdf '$(winpath "$work/cues.pdf")' >/dev/null 2>&1 &&
  pdftotext '$work/cues.pdf' - | grep -q Opening"
check "the PDF is set in DejaVu Sans, embedded" sh -c "pdffonts '$work/cues.pdf' | grep -q 'DejaVuSans.*yes'"

# ---- The installer, silently, for the current user
setup=$(ls "$build"/package/lumora-editor-"$version"-windows-x64-setup.exe)
wine wineboot >/dev/null
profile=$(wine cmd /c 'echo %USERPROFILE%')
local_data=$(wine cmd /c 'echo %LOCALAPPDATA%')
unix() { scripts/wine-run.sh winepath -u "$1" 2>/dev/null | tr -d '\r'; }
installed=$(unix "$local_data\\Programs\\Lumora Offline Editor")
shows=$(unix "$profile\\Documents\\My Shows")
mkdir -p "$shows"
cp "$work/show.lmr" "$shows/tour.lmr"
check "the installer installs silently for the current user" \
  scripts/wine-run.sh "$setup" /S /CurrentUser
check "the installed programs, DLLs, plugins, fonts and licences are in place" \
  sh -c "cd '$unpacked' && find . -type f | while read -r f; do cmp -s \"\$f\" '$installed'/\"\$f\" || { echo \"\$f\"; exit 1; }; done"
check "the installed editor says its version" \
  sh -c "[ \"\$(scripts/wine-run.sh '$installed/lumora-editor.exe' --version 2>/dev/null | tr -d '\r')\" = 'lumora-editor $version' ]"
check "the Start menu entry" \
  sh -c "find '$(unix "$(wine cmd /c 'echo %APPDATA%')")/Microsoft/Windows/Start Menu/Programs' -name 'Lumora Offline Editor.lnk' | grep -q ."
reg() { wine reg query "$@"; }
check ".lmr is opened by the editor, with its icon" sh -c "
  $(declare -f reg wine); reg 'HKCU\\Software\\Classes\\.lmr' /ve | grep -q LumoraOfflineEditor.Show &&
  reg 'HKCU\\Software\\Classes\\LumoraOfflineEditor.Show\\shell\\open\\command' /ve | grep -qi 'lumora-editor.exe\" \"%1\"' &&
  reg 'HKCU\\Software\\Classes\\LumoraOfflineEditor.Show\\DefaultIcon' /ve | grep -qi 'lumora-editor.exe\",0'"
check ".qvt is opened by the editor, with its icon" sh -c "
  $(declare -f reg wine); reg 'HKCU\\Software\\Classes\\.qvt' /ve | grep -q LumoraOfflineEditor.QvType &&
  reg 'HKCU\\Software\\Classes\\LumoraOfflineEditor.QvType\\shell\\open\\command' /ve | grep -qi 'lumora-editor.exe\" \"%1\"'"
check "the uninstall entry" sh -c "
  $(declare -f reg wine); reg 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LumoraOfflineEditor' /v UninstallString | grep -q uninstall.exe"

# ---- The installed editor on the display, as a user starts it
# opened_and_saved SHOW PROGRAM [ARGUMENTS...]: the program started on SHOW with a change to
# the notes not yet saved; true when its window's title names the show as changed, and after
# Ctrl+S as saved. The program is ended after.
opened_and_saved() {
  local show=$1 file name window title i
  shift
  file=${show##*[\\/]} # the file's name, of a Windows path too
  name=$(sed 's/[.]/[.]/g' <<<"$file")
  "$@" --append-notes "Checked as a user" "$show" >/dev/null 2>&1 &
  local program=$!
  window=$(timeout 90 xdotool search --sync --name "^Lumora Offline Editor - $name[*]\$" 2>/dev/null | head -1)
  if [ -z "$window" ]; then
    echo "no window titled \"Lumora Offline Editor - $file*\""
    kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
    return 1
  fi
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key ctrl+s 2>/dev/null
  for i in $(seq 60); do
    title=$(xdotool getwindowname "$window" 2>/dev/null)
    [ "$title" = "Lumora Offline Editor - $file" ] && break
    sleep 0.5
  done
  kill "$program" 2>/dev/null; wait "$program" 2>/dev/null
  [ "$title" = "Lumora Offline Editor - $file" ] || { echo "the title after Ctrl+S: $title"; return 1; }
}
# Wine's session (its wineserver and desktop process) was started headless by the steps above;
# a program of that session would draw nowhere. A new one, on the display:
scripts/wine-run.sh --stop
export LUMORA_WINE_DISPLAY=1
trial=$work/trial
mkdir -p "$trial/linux" "$trial/shots"
cp "$shows/tour.lmr" "$trial/linux/tour.lmr"
cp "$shows/tour.lmr" "$shows/tour.lmr.before"
check "the installed editor opens the show named on its command line, titled with it, and saves a change" \
  opened_and_saved "$(wine winepath -w "$shows/tour.lmr")" scripts/wine-run.sh "$installed/lumora-editor.exe"
linux_editor=${LUMORA_LINUX_EDITOR:-build/bin/lumora-editor}
if [ -x "$linux_editor" ]; then
  same_as_linux() {
    HOME=$trial/linux XDG_CONFIG_HOME=$trial/linux/.config XDG_DATA_HOME=$trial/linux/.local/share \
      opened_and_saved "$trial/linux/tour.lmr" "$linux_editor" || return 1
    ! cmp -s "$shows/tour.lmr" "$shows/tour.lmr.before" || { echo "the show was not saved"; return 1; }
    cmp "$shows/tour.lmr" "$trial/linux/tour.lmr"
  }
  check "the saved show has the same bytes as the Linux editor's" same_as_linux
else
  echo "windows package check skipped: the saved show against the Linux editor's (no $linux_editor)"
fi
rm -f "$shows/tour.lmr.before"
check "the installed editor pictures its main window, Track and the Show Overview" sh -c "
  scripts/wine-run.sh '$installed/lumora-editor.exe' --screenshots '$(winpath "$trial/shots")' \
    '$(wine winepath -w "$shows/tour.lmr")' >/dev/null 2>&1
  for f in main track overview; do [ \$(stat -c %s '$trial/shots/'\$f.png 2>/dev/null || echo 0) -gt 5000 ] || { echo \$f.png; exit 1; }; done"
if [ -n "${LUMORA_TRIAL_SHOTS:-}" ]; then
  mkdir -p "$LUMORA_TRIAL_SHOTS" && cp "$trial/shots"/*.png "$LUMORA_TRIAL_SHOTS"/ 2>/dev/null
fi
unset LUMORA_WINE_DISPLAY
scripts/wine-run.sh --stop

# ---- The uninstaller, silently (waiting for it: _?= keeps it from running a copy of itself)
echo "a show kept in the program's folder" >"$installed/mine.lmr"
cp "$shows/tour.lmr" "$work/kept.lmr"
check "the uninstaller runs silently" \
  scripts/wine-run.sh "$installed/uninstall.exe" /S /CurrentUser "_?=$(wine winepath -w "$installed")"
# Under Wine the uninstaller's work may go on after its start returns: wait for it to end.
scripts/wine-run.sh --wait
# (Started with _?= the uninstaller runs in place: Windows keeps it, Wine lets it go too.)
check "it removes the installed files, and nothing else of the folder" sh -c "
  left=\"\$(cd '$installed' && find . -type f | sort | tr '\n' ' ')\"
  [ \"\$left\" = './mine.lmr ./uninstall.exe ' ] || [ \"\$left\" = './mine.lmr ' ] || { echo \"left: \$left\"; false; }"
check "the user's shows stay" cmp "$work/kept.lmr" "$shows/tour.lmr"
# (A key that is there is printed with its name; wine() gives tr's status, not reg's.)
check "the file types and the uninstall entry are gone" sh -c "
  $(declare -f reg wine); gone() { ! reg \"\$1\" | grep -qi '^HKEY_CURRENT_USER'; }
  gone 'HKCU\\Software\\Classes\\.lmr' || { echo '.lmr is left'; false; } &&
  gone 'HKCU\\Software\\Classes\\LumoraOfflineEditor.Show' || { echo 'the show type is left'; false; } &&
  gone 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\LumoraOfflineEditor' || { echo 'the uninstall entry is left'; false; }"

finish
