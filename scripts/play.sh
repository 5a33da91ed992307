#!/usr/bin/env bash
# Installs what playing needs (scripts/packages.d/play/), builds the game, its
# default content and the tools that make the content, without the tests,
# the benchmarks or the authors' other tools, and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --play
dir=${FENNROW_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFENNROW_TESTS=OFF -DFENNROW_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fennrow_dist
# Options go to the game (scripts/play.sh --help lists them).
exec "$dir/fennrow" --data "$dir/content" "$@"
