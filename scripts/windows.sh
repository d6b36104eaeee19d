#!/usr/bin/env bash
# Pastrel for Windows, built on Debian and tested under Wine.
#
#   scripts/windows.sh [deps|qt|build|test|package|all|ci]     (default: all)
#
#   deps     installs what is missing: MinGW-w64 (posix threads), Wine, NSIS, Xvfb,
#            and Qt's source package (through a deb-src entry for the Debian archive)
#   qt       builds Qt's qtbase for Windows once into $PASTREL_QT_WIN_CACHE/<version>
#            (default /var/cache/pastrel-qt-win/6.4.2); reused when it is there
#   build    builds Pastrel for Windows into build-win/ (cmake/mingw-w64.cmake)
#   test     runs every unit test program under Wine, then the Wine-only tests: the launcher
#            against Wine's registry and the end-to-end scripts on Xvfb
#   package  makes the NSIS installer and the ZIP, and tests the installer under Wine
#   ci       the same as all: what .ci/run calls
#
# Environment: PASTREL_JOBS (build jobs, default at most 8), PASTREL_QT_WIN_CACHE.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

QT_VERSION=6.4.2
CACHE="${PASTREL_QT_WIN_CACHE:-/var/cache/pastrel-qt-win}"
QT_WIN="$CACHE/$QT_VERSION"
QT_SRC="$CACHE/src/qtbase-$QT_VERSION"
QT_BUILD="$CACHE/build-$QT_VERSION"
BUILD="$ROOT/build-win"
TOOLCHAIN="$ROOT/cmake/mingw-w64.cmake"
JOBS="${PASTREL_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}"
export WINEPREFIX="${WINEPREFIX:-$BUILD/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

WIN_PACKAGES=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  wine64 wine nsis dpkg-dev xz-utils unzip
)

need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "windows.sh: installing needs root: $*" >&2
    exit 1
  fi
}

deps() {
  PACKAGES+=("${WIN_PACKAGES[@]}")
  install_missing
  if ! qt_cached && [ ! -f "$QT_SRC/CMakeLists.txt" ]; then
    need_root "Qt's source package"
    local list=/etc/apt/sources.list.d/pastrel-debian-src.sources
    if ! grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src" /etc/apt/sources.list; then
      printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
        "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" > "$list"
      apt-get update
    fi
    mkdir -p "$CACHE/src"
    (cd "$CACHE/src" && apt-get source --download-only qt6-base \
      && rm -rf "$QT_SRC.tmp" && dpkg-source -x qt6-base_"$QT_VERSION"*.dsc "$QT_SRC.tmp" >/dev/null \
      && mv "$QT_SRC.tmp" "$QT_SRC")
  fi
}

qt_cached() { [ -f "$QT_WIN/.complete" ]; }

qt() {
  if qt_cached; then
    echo "== Windows Qt $QT_VERSION: cached in $QT_WIN"
    return 0
  fi
  echo "== Windows Qt $QT_VERSION: building into $QT_WIN (about 20 minutes with 8 jobs)"
  rm -rf "$QT_WIN"
  mkdir -p "$QT_BUILD"
  # The Windows platform plugin needs OpenGL on; Debian's source has no wintab.h (tablets)
  # nor the MIME database, and links zstd only shared: all three off.
  cmake -S "$QT_SRC" -B "$QT_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$QT_WIN" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DBUILD_WITH_PCH=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_mimetype_database=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_opengl=ON -DFEATURE_opengl_desktop=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_icu=OFF -DFEATURE_openssl=OFF
  cmake --build "$QT_BUILD" --parallel "$JOBS"
  cmake --install "$QT_BUILD"
  touch "$QT_WIN/.complete"
  rm -rf "$QT_BUILD"
}

build() {
  qt_cached || { echo "windows.sh: no Windows Qt in $QT_WIN: run '$0 qt' first" >&2; exit 1; }
  echo "== Pastrel for Windows (build-win, warnings are errors)"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_PREFIX_PATH="$QT_WIN" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASTREL_WERROR=ON -DPASTREL_BENCH=OFF >/dev/null
  cmake --build "$BUILD" --parallel "$JOBS"
}

run_tests() {
  echo "== Windows unit tests under Wine"
  local status=0
  python3 "$ROOT/tests/windows/unit_tests.py" "$BUILD" "$JOBS" || status=1
  echo "== Windows tests: the resources in pastrel.exe; under Wine, the launcher against Wine's registry"
  ctest --test-dir "$BUILD" --output-on-failure -R "windows_resources|wine_launcher" || status=1
  # Run by hand rather than by CTest, so that the scripts left out and their reasons show;
  # each check that passed is one "ok" line, left out here.
  echo "== Windows tests under Wine: end to end"
  /usr/bin/python3 "$ROOT/tests/windows/test_e2e.py" "$BUILD" | { grep -v "^ok - " || true; } || status=1
  return $status
}

package() {
  echo "== Windows packages (NSIS installer, ZIP)"
  (cd "$BUILD" && cpack -G "NSIS;ZIP" >/dev/null)
  ls -l "$BUILD"/pastrel-*-win64.*
  ctest --test-dir "$BUILD" --output-on-failure -R installer
}

case "${1:-all}" in
  deps) deps ;;
  qt) deps; qt ;;
  build) deps; qt; build ;;
  test) run_tests ;;
  package) package ;;
  all|ci) deps; qt; build; status=0; run_tests || status=1; package || status=1; exit $status ;;
  *) echo "usage: $0 [deps|qt|build|test|package|all|ci]" >&2; exit 2 ;;
esac
