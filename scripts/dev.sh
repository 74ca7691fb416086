#!/usr/bin/env bash
# Sets up a Debian 12 machine for the Lumora Offline Editor, builds it, and then
#   run   starts the editor (extra arguments go to it), or
#   test  runs every test: the editor's build, an ASan+UBSan build of the core
#         tests, and a short bounded fuzz run of every binary reader.
#   test-windows  runs the Windows part of test alone: the core tests, lumora-cli's tests and
#         the editor's window tests cross-built for Windows and run under Wine (no Linux build).
#   package  builds the Debian package, build/package/lumora-editor_<version>_<arch>.deb.
#   package-windows  builds the editor and lumora-cli for Windows and packs them: the installer
#         build-windows/package/lumora-editor-<version>-windows-x64-setup.exe and a zip of the
#         same files (and lumora-cli alone, lumora-cli-<version>-windows-x64.zip); checks them
#         under Wine.
# For Windows the editor needs Qt built for Windows: scripts/build-qt-windows.sh makes it from
# Debian's source the first time (about a quarter of an hour on 2 cores) and keeps it outside
# the repository for the next runs.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}
shift || true

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev zlib1g-dev fonts-dejavu-core clang-14 libclang-rt-14-dev xvfb xauth
          dpkg-dev file desktop-file-utils libxml2-utils shared-mime-info libglib2.0-bin xdg-utils man-db
          lintian appstream poppler-utils g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64
          qt6-base-dev-tools nsis xdotool)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)

# The core, its tests, lumora-cli, the editor and its window tests cross-built for Windows with
# mingw-w64, in build-windows, against the Qt for Windows in folder $1.
windows_build() {
  cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DLUMORA_TESTS=ON \
    -DLUMORA_QT_WINDOWS="$1" >/dev/null
}

if [ "$mode" = package-windows ]; then
  qt=$(scripts/build-qt-windows.sh | tail -1)
  windows_build "$qt"
  cmake --build build-windows --target package-windows-editor -j "$jobs"
  scripts/check-windows-package.sh build-windows
  zip=$(ls build-windows/package/lumora-cli-*-windows-x64.zip)
  # Unpacked alone, it runs: it says its version and makes a diskette image.
  check=$(mktemp -d)
  trap 'rm -rf "$check"; scripts/wine-run.sh --stop' EXIT
  (cd "$check" && cmake -E tar xf "$OLDPWD/$zip")
  exe=$(ls "$check"/lumora-cli-*/lumora-cli.exe)
  scripts/wine-run.sh "$exe" --version | tr -d '\r' | grep -qx "lumora-cli $(sed -n 's/^project([^ ]* VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)"
  scripts/wine-run.sh "$exe" disk new "$check/blank.img"
  [ "$(stat -c %s "$check/blank.img")" -eq 1474560 ]
  # Its manual is the Windows program's: Windows's folders and drive, not Linux's.
  manual=$(ls "$check"/lumora-cli-*/lumora-cli.txt)
  for text in '%LOCALAPPDATA%' '\\.\A:' 'lumora-cli-pdf.dll'; do
    grep -qF "$text" "$manual" || { echo "The Windows manual does not name $text" >&2; exit 1; }
  done
  if grep -qE '/dev/fd0|/usr/lib|\.local/share' "$manual"; then
    echo "The Windows manual names Linux's places" >&2
    exit 1
  fi
  echo "The Windows packages: $(ls build-windows/package/lumora-editor-*-windows-x64-setup.exe)," \
       "$(ls build-windows/package/lumora-editor-*-windows-x64.zip) and $zip (checked under Wine)"
  exit 0
fi

# The Windows part of the tests: $1 is the log the test counts are read from; 1 when any
# failed.
windows_tests() {
  local status=0 windows_start qt wine_prefix
  # The core tests, lumora-cli's tests and the editor's window tests for Windows, under Wine,
  # in a prefix of the build's own: made while the cross build runs (it waits on the disk
  # more than on a core); then lumora-cli.exe shows that it runs alone.
  windows_start=$(date +%s)
  if [ -n "$qt_build" ]; then
    wait "$qt_build" || { cat "$qt_log"; echo "Qt for Windows could not be built" >&2; return 1; }
    qt_build=
    echo "Qt for Windows built in $(($(date +%s) - qt_start)) s (the Windows build waited" \
         "$(($(date +%s) - windows_start)) s for it)"
  fi
  qt=$(scripts/build-qt-windows.sh | tail -1) || return 1
  windows_build "$qt" || return 1
  scripts/wine-run.sh wineboot >/dev/null 2>&1 &
  wine_prefix=$!
  cmake --build build-windows -j "$jobs" || { wait "$wine_prefix" || true; return 1; }
  wait "$wine_prefix" || status=1
  scripts/wine-run.sh build-windows/bin/lumora-cli.exe --version >/dev/null || status=1
  ctest --test-dir build-windows --output-on-failure -j "$jobs" | tee -a "$1" || status=1
  scripts/wine-run.sh --stop
  # The installer and the zip as a user gets them (scripts/check-windows-package.sh): the
  # silent install, the installed editor on a display opening, saving and picturing a show.
  cmake --build build-windows --target package-windows-editor -j "$jobs" || status=1
  scripts/check-windows-package.sh build-windows | tee -a "$1" || status=1
  echo "Windows build and tests: $(($(date +%s) - windows_start)) s"
  return "$status"
}

# Qt for Windows, when the tests need it and no earlier run left it: built from the start at
# low priority, beside the editor's own build, so that it takes the time the other steps
# leave a core idle (links, the tests' waits); the Windows build waits for it.
# (In a session of its own, so that a run that stops early stops it too.)
qt_build=
qt_log=
stop_qt_build() {
  if [ -n "$qt_build" ] && kill -0 "$qt_build" 2>/dev/null; then kill -- -"$qt_build" 2>/dev/null || true; fi
  rm -f "$qt_log"
}
if { [ "$mode" = test ] || [ "$mode" = test-windows ]; } && ! scripts/build-qt-windows.sh --where >/dev/null; then
  qt_log=$(mktemp)
  qt_start=$(date +%s)
  setsid scripts/build-qt-windows.sh >"$qt_log" 2>&1 &
  qt_build=$!
  trap stop_qt_build EXIT
fi

if [ "$mode" = test-windows ]; then
  log=$(mktemp)
  trap 'rm -f "$log"; stop_qt_build' EXIT
  windows_tests "$log"
  exit
fi

# Optimised, without debug information and without the benchmarks (they have a build of
# their own, see the README): about a third less to compile and link than a debug build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DLUMORA_BENCH=OFF >/dev/null
cmake --build build -j "$jobs"

case "$mode" in
run)
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting the editor under Xvfb."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/lumora-editor "$@"
  fi
  exec build/bin/lumora-editor "$@"
  ;;
test)
  failed=0
  log=$(mktemp)
  trap 'rm -f "$log"; stop_qt_build' EXIT
  ctest --test-dir build --output-on-failure -j "$jobs" | tee -a "$log" || failed=1

  # The Debian package, unpacked into a temporary root and checked there.
  scripts/check-package.sh build | tee -a "$log" || failed=1

  windows_tests "$log" || failed=1

  # Core tests under AddressSanitizer + UndefinedBehaviorSanitizer, and the fuzz targets.
  CXX=clang++-14 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" -DLUMORA_GUI=OFF \
    -DLUMORA_BENCH=OFF -DLUMORA_SANITIZE=ON -DLUMORA_FUZZ=ON >/dev/null
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" | tee -a "$log" || failed=1

  fuzz_failed=0
  scripts/fuzz.sh build-asan "${LUMORA_FUZZ_SECONDS:-30}" || { failed=1; fuzz_failed=1; }
  fuzzers=$(ls build-asan/bin/fuzz_* 2>/dev/null | wc -l)

  # One closing line over all of it: the CTest runs (editor build and sanitizer build),
  # the package checks and the fuzz targets.
  total=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | awk '{s += $1} END {print s + 0}')
  bad=$(sed -n 's/.*, \([0-9]*\) tests failed out of .*/\1/p' "$log" | awk '{s += $1} END {print s + 0}')
  pkg_passed=$(sed -n 's/^\(windows \)\{0,1\}package checks: \([0-9]*\) passed, [0-9]* failed$/\2/p' "$log" |
    awk '{s += $1} END {print s + 0}')
  pkg_failed=$(sed -n 's/^\(windows \)\{0,1\}package checks: [0-9]* passed, \([0-9]*\) failed$/\2/p' "$log" |
    awk '{s += $1} END {print s + 0}')
  if ! grep -q '^package checks: ' "$log"; then pkg_failed=1; fi # the checks broke off
  total=$((total + pkg_passed + pkg_failed))
  bad=$((bad + pkg_failed))
  if [ "$fuzz_failed" -ne 0 ]; then bad=$((bad + 1)); fi
  total=$((total + fuzzers))
  echo "$((total - bad)) passed, $bad failed"
  [ "$failed" -eq 0 ] || exit 1
  ;;
package)
  cmake --build build --target package
  echo "The package: $(ls build/package/lumora-editor_*.deb)"
  ;;
*)
  echo "usage: scripts/dev.sh run|test|test-windows|package|package-windows [editor arguments]" >&2
  exit 2
  ;;
esac
