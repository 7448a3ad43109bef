#!/usr/bin/env bash
# Builds Syllogrid and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null
exec build/release/src/frontends/terminal/syllogrid "$@"
