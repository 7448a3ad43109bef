#!/usr/bin/env bash
# Builds the Debian package of Syllogrid, build/package/syllogrid_<version>_<arch>.deb: the
# programs built in Release with Debian's hardening flags, their manual pages, the desktop
# entry, the icons, the metainfo and the copyright file, with dependencies found by
# dpkg-shlibdeps. Needs dpkg-dev besides the build's own packages.
#
#   scripts/package.sh          the programs (and the window, when SDL2 is there)
#   scripts/package.sh --web    the browser build too, under /usr/share/syllogrid/web
#                               (builds it first with scripts/build-web.sh: needs emscripten)
#
# SYLLOGRID_PACKAGE_BUILD chooses the build folder (build/package by default).
set -euo pipefail
cd "$(dirname "$0")/.."

withWeb=0
for argument in "$@"; do
  case "$argument" in
    --web) withWeb=1 ;;
    *) echo "package.sh: unknown argument '$argument' (usage: scripts/package.sh [--web])" >&2; exit 2 ;;
  esac
done
command -v dpkg-buildflags >/dev/null || { echo "package.sh: needs dpkg-dev (apt-get install dpkg-dev)" >&2; exit 1; }

build=${SYLLOGRID_PACKAGE_BUILD:-build/package}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
webFiles=""
if [ "$withWeb" -eq 1 ]; then
  scripts/build-web.sh
  webFiles=$(realpath -m "${SYLLOGRID_WEB_DIST:-build/web-dist}")
fi

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSYLLOGRID_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DSYLLOGRID_WEB_FILES="$webFiles" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j"$jobs"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
echo "Package: $(ls "$build"/*.deb)"
