#!/usr/bin/env bash
# Configures and builds everything (the game, its tools, the tests and the
# benchmarks) into build/ (release with debug info), or into
# FENNROW_BUILD_DIR when that is set. The tests and benchmarks are switched on
# again after scripts/play.sh left them off; arguments come after and win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${FENNROW_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENNROW_TESTS=ON -DFENNROW_BENCH=ON "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
