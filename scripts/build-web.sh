#!/usr/bin/env bash
# Builds the browser version of Syllogrid into a folder of static files: index.html,
# syllogrid.js and syllogrid.wasm, the analysis behind the page's Why? (syllogrid-why.wasm),
# with the service worker sw.js, the web app manifest and its icon, which any static web
# server can serve as they are.
# Needs Debian's emscripten, and its node-terser and node-clean-css, which minify the page and
# its script. SYLLOGRID_WEB_DIST chooses the folder (build/web-dist by default),
# SYLLOGRID_WEB_BUILD the build tree (build/web).
set -euo pipefail
cd "$(dirname "$0")/.."

dist=$(realpath -m "${SYLLOGRID_WEB_DIST:-build/web-dist}")
build="${SYLLOGRID_WEB_BUILD:-build/web}"
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))

# Debian's emscripten runs JavaScript helpers that need acorn, and the minifying step needs
# terser and clean-css, which Debian installs in a module folder that a Node.js from elsewhere
# does not search on its own.
if [ -z "${NODE_PATH:-}" ]; then
  acorn=$(dpkg -L node-acorn 2>/dev/null | awk '/\/acorn$/ && !found { print; found = 1 }')
  if [ -n "$acorn" ]; then export NODE_PATH="${acorn%/acorn}"; fi
fi

emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DSYLLOGRID_WERROR=ON \
  -DSYLLOGRID_TESTS=OFF -DSYLLOGRID_WINDOW=OFF -DSYLLOGRID_WEB_DIST="$dist"
cmake --build "$build" --target syllogrid-web syllogrid-web-worker -j"$jobs"
total=0
for file in index.html syllogrid.js syllogrid.wasm syllogrid-why.wasm sw.js manifest.webmanifest \
    icon.svg; do
  total=$(( total + $(gzip -9 -c "$dist/$file" | wc -c) ))
done
echo "Static page in $dist: $(cat "$dist"/index.html "$dist"/syllogrid.{js,wasm} | wc -c) bytes," \
  "$total bytes with gzip -9"
