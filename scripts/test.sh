#!/usr/bin/env bash
# Builds Syllogrid with every front end this machine can have and runs all of its tests.
# On a fresh Debian machine, run as root, it first installs the packages the tests need.
set -euo pipefail
cd "$(dirname "$0")/.."

# [SECTION] Packages: each entry is a Debian package the build or the tests need.
packages=(
  cmake g++ make libgtest-dev
  emscripten chromium nodejs
  libsdl2-dev xvfb xdotool
  libvterm-dev pkg-config tmux python3
)
# Some builds of nodejs bring their own npm, and Debian's npm package conflicts with them.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages: ${missing[*]} (install them, or run this as root)" >&2
    exit 1
  fi
fi

jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

# [SECTION] Native build and the CTest suite (unit, snapshot and front-end tests).
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSYLLOGRID_WERROR=ON
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs"

# [SECTION] Browser build and its tests: the static page in headless Chromium, compared with
# the snapshot tool of the native build above.
scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund && npm test)
