#!/usr/bin/env bash
# Configures and builds into build/ (release with debug info), or into
# FENNROW_BUILD_DIR when that is set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${FENNROW_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
