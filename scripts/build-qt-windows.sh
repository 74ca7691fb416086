#!/usr/bin/env bash
# Builds the Qt the editor needs for Windows (x86_64, mingw-w64 with POSIX threads, shared
# libraries, release) from Debian's own source package of the Qt the Linux editor is built
# against, into a cache folder outside the repository, and prints that Qt's folder last.
#   scripts/build-qt-windows.sh           builds it, or reuses the one built before
#   scripts/build-qt-windows.sh --where   prints the folder it would use, and exits 0 when
#                                         that Qt is complete there (1 when not), building nothing
# The folder's name holds the source package's version and a key of the configure options and
# the compilers' versions: a second run with the same ones reuses it; a change builds anew.
# LUMORA_QT_CACHE moves the cache (default ${XDG_CACHE_HOME:-$HOME/.cache}/lumora/qt-windows).
#
# Only what the editor, its window tests and lumora-cli's PDF module use is built: Core, Gui,
# Widgets, PrintSupport, Test (and OpenGL, which the Windows platform plugin needs in this
# version), the windows, offscreen and minimal platform plugins, the native style and the
# Windows print support, with Qt's own harfbuzz, libpng, pcre2 and FreeType (the offscreen
# plugin's fonts, for the window tests and lumora-cli's PDFs) and Debian's mingw-w64 zlib.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

source_package=qt6-base
host_tools=qt6-base-dev-tools
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
host_version=$(dpkg-query -W -f='${Version}' "$host_tools")
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# Debian's copy leaves out src/3rdparty/wintab, which only tablet input uses on Windows.
# Optimised for size (-Os) throughout, Core and Gui too (Qt gives them -O3 otherwise): a
# third less to compile, and smaller DLLs to ship.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_direct2d=OFF
  # Without Direct2D, Qt 6.4's Gui leaves out its DirectWrite font engine while its Windows
  # print support still calls it (Qt6PrintSupport.dll does not link): GDI fonts throughout.
  -DFEATURE_directwrite=OFF
  -DFEATURE_directwrite3=OFF
  -DFEATURE_system_zlib=ON
  -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_optimize_size=ON
)

# The compilers as their packages name them (the mingw-w64 headers and runtime included), and
# the toolchain file's settings (its comments aside).
compilers=$(dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
  mingw-w64-x86-64-dev libz-mingw-w64-dev 2>/dev/null; x86_64-w64-mingw32-g++-posix -dumpfullversion)
key=$(printf '%s\n' "$source_version" "$host_version" "${options[@]}" "$compilers" "$(grep -v '^ *#' "$toolchain")" |
  sha256sum | cut -c1-12)
cache=${LUMORA_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumora/qt-windows}
prefix=$cache/$source_package-${source_version//[:~]/_}-$key
note=$prefix/lumora-qt-source.txt

if [ "${1:-}" = "--where" ]; then
  echo "$prefix"
  [ -f "$note" ]
  exit
fi
if [ -f "$note" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build at a time: a second run waits for the first and then reuses its Qt.
exec 9>"$cache/.lock"
flock 9
if [ -f "$note" ]; then
  echo "$prefix"
  exit 0
fi

started=$(date +%s)
sources=$cache/source/$source_package-${source_version//[:~]/_}
if [ ! -f "$sources/.complete" ]; then
  # apt-get source through a deb-src entry for the archive that gave the installed Qt (the
  # machine's own, signed by the same keys), given to apt for this call alone: the machine's
  # source lists, package lists and caches stay as they are.
  read -r archive suite < <(apt-cache madison qt6-base-dev |
    awk -F' [|] ' -v v="$(dpkg-query -W -f='${Version}' qt6-base-dev)" \
      '$2 == v { split($3, a, " "); split(a[2], b, "/"); print a[1], b[1]; exit }')
  if [ -z "${archive:-}" ]; then
    echo "build-qt-windows: no archive of this machine offers qt6-base-dev $source_version" >&2
    exit 1
  fi
  apt=$(mktemp -d)
  trap 'rm -rf "$apt"' EXIT
  mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $suite main" >"$apt/sources.list"
  apt_options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
               -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  echo "build-qt-windows: fetching Debian's $source_package $source_version source from $archive $suite"
  apt-get "${apt_options[@]}" update -qq
  rm -rf "$sources"
  mkdir -p "$sources"
  (cd "$sources" && apt-get "${apt_options[@]}" source --download-only -qq "$source_package=$source_version" >/dev/null)
  printf '%s %s main\n' "$archive" "$suite" >"$sources/.archive"
  touch "$sources/.complete"
  rm -rf "$apt"
  trap - EXIT
fi

# The source with Debian's patches, unpacked for this build only.
work=$cache/build-$key
build=$work/build
tree=$work/$source_package
rm -rf "$work" "$prefix"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
dpkg-source -x "$sources"/*.dsc "$tree" >"$work/unpack.log" 2>&1 || {
  tail -20 "$work/unpack.log" >&2
  exit 1
}
echo "build-qt-windows: configuring Qt for Windows in $build"
cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${options[@]}" >"$work/configure.log" 2>&1 || {
  tail -40 "$work/configure.log" >&2
  exit 1
}
# At low priority (the machine's other work comes first), saying how far it got every
# hundred steps; the whole of ninja's output goes to the log.
echo "build-qt-windows: building Qt for Windows (the first time only: about a quarter of an hour on 2 cores)"
nice -n 10 cmake --build "$build" -j "$(nproc)" 2>&1 | tee "$work/build.log" |
  awk '/^\[[0-9]+\/[0-9]+\]/ { s = $1; gsub(/[][]/, "", s); split(s, n, "/")
         if (n[1] % 100 == 0) { print "build-qt-windows: " n[1] " of " n[2] " steps"; fflush() } }' || {
  grep -B2 -A20 -m1 'FAILED:' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2
  echo "build-qt-windows: the build failed; its log: $work/build.log" >&2
  trap - EXIT
  exit 1
}
cmake --install "$build" >/dev/null

# Where this Qt's source comes from and how it was built: shipped beside the Qt DLLs.
{
  echo "Qt $(sed -n 's/^\([0-9.]*\).*/\1/p' <<<"$source_version") for Windows, as the Lumora Offline Editor ships it"
  echo
  echo "Built from Debian's source package $source_package, version $source_version, as apt-get source"
  echo "fetches it from $(cat "$sources/.archive") (the .orig tarball with Debian's patches applied):"
  for f in "$sources"/*.dsc "$sources"/*.tar.*; do
    echo "  $(basename "$f")  sha256 $(sha256sum "$f" | cut -d' ' -f1)"
  done
  echo "The same files are kept at https://snapshot.debian.org/package/$source_package/$source_version/"
  echo
  echo "Compiled on Debian with $(x86_64-w64-mingw32-g++-posix -dumpfullversion)" \
       "(g++-mingw-w64-x86-64-posix $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)), host tools from" \
       "$host_tools $host_version, configured with CMake:"
  echo "  cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=mingw-w64-x86_64.cmake ${options[*]}"
  echo "where mingw-w64-x86_64.cmake holds:"
  grep -v '^ *#' "$toolchain" | grep -v '^ *$' | sed 's/^/  /'
} >"$prefix/lumora-qt-source.txt.new"
rm -rf "$work"
trap - EXIT
mv "$prefix/lumora-qt-source.txt.new" "$note"
echo "build-qt-windows: Qt for Windows built in $(($(date +%s) - started)) s"
echo "$prefix"
