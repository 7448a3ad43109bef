#!/usr/bin/env bash
# Builds the Syllogrid programs and starts the tutor with the arguments given:
#
#   scripts/run.sh                         the tutor on the best display there is
#   scripts/run.sh --display=terminal      any option of syllogrid (see syllogrid --help)
#
# On Debian it first looks for the packages the programs need: the compiler, cmake, ninja,
# pkg-config, zlib1g-dev for the snapshot tool's PNGs and libsdl2-dev for the window. As root it installs those that are missing; as
# another user it names them and stops. SYLLOGRID_WINDOW=OFF builds without the window and
# so without libsdl2-dev. The programs are built in build/release, without the tests: all that
# `cmake --install build/release` then installs. A run with nothing changed starts the tutor
# at once. Progress goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
window=${SYLLOGRID_WINDOW:-ON}
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
say() { echo "run.sh: $*" >&2; }

# [SECTION] Packages
packages=(g++ cmake ninja-build pkg-config zlib1g-dev)
case "$window" in
  ON) packages+=(libsdl2-dev) ;;
  OFF) ;;
  *) say "SYLLOGRID_WINDOW must be ON or OFF, not '$window'"; exit 2 ;;
esac

# The installed packages among those above, with their versions, one a line.
installedPackages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Version}\n' "${packages[@]}" 2>/dev/null |
    awk '$1 == "ii" { print $2, $3 }' || true
}

packageState=""
if command -v dpkg-query >/dev/null; then
  packageState=$(installedPackages)
  missing=()
  for package in "${packages[@]}"; do
    grep -q "^$package " <<<"$packageState" || missing+=("$package")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
      say "missing packages: ${missing[*]}"
      say "install them with:  sudo apt-get install ${missing[*]}"
      say "(or run this script as root, which installs them)"
      exit 1
    fi
    say "installing the packages the build needs: ${missing[*]} (apt-get, once)"
    mkdir -p "$build"
    if ! { apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
             apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
           >"$build/apt.log" 2>&1; then
      tail -n 20 "$build/apt.log" >&2
      say "apt-get failed (its whole output is in $build/apt.log)"
      exit 1
    fi
    packageState=$(installedPackages)
  fi
else
  say "no dpkg here: not checking for packages (needs a C++20 compiler, cmake, ninja, SDL2)"
fi

# [SECTION] Configure: only for a new build folder, after a change of the packages, or for
# a folder configured otherwise; any other change is seen by the build itself. Ninja finds
# that nothing changed in a few milliseconds, where make takes most of a second.
stamp="$build/run-packages.txt"
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=Ninja" "$build/CMakeCache.txt"; then
  say "$build was built with another generator: building it afresh with ninja"
  rm -rf "$build"
fi
if [ ! -f "$build/CMakeCache.txt" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$packageState" ] ||
   ! grep -qx "SYLLOGRID_TESTS:BOOL=OFF" "$build/CMakeCache.txt" ||
   ! grep -qx "SYLLOGRID_WINDOW:BOOL=$window" "$build/CMakeCache.txt"; then
  say "configuring the build in $build"
  mkdir -p "$build"
  rm -f "$stamp"
  if ! cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSYLLOGRID_TESTS=OFF \
         -DSYLLOGRID_WINDOW="$window" >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    say "configuring failed"
    exit 1
  fi
  # The summary's lines about the front ends, and every warning whole.
  awk '/^-- Window front end/ { print "run.sh: " substr($0, 4); next }
       /^CMake (Deprecation )?Warning/ { warning = 1 }
       /^-- / { warning = 0 }
       warning' "$build/configure.log" >&2
  printf '%s' "$packageState" >"$stamp"
fi

# [SECTION] Build and start
# All that the build folder makes, which is what `cmake --install "$build"` installs: the
# programs (syllogrid-handout too where cairo is there) and the window's module.
say "building the programs in $build"
if ! cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log" >&2
  say "the build failed (its whole output is in $build/build.log)"
  exit 1
fi
say "starting $build/src/frontends/terminal/syllogrid $*"
exec "$build/src/frontends/terminal/syllogrid" "$@"
