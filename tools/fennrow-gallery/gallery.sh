#!/usr/bin/env bash
# Regenerates the screen gallery under docs/screens/: builds the game, its
# default content and the gallery tool into build/ (or FENNROW_BUILD_DIR),
# plays every visit and writes the contact sheets and index.html. Full-size
# shots stay in build/gallery/shots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=${FENNROW_BUILD_DIR:-$root/build}
[ -f "$dir/CMakeCache.txt" ] || cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j"$(nproc)" --target fennrow-gallery fennrow-replay fennrow_content_root
"$dir/fennrow-gallery" --content "$dir/content" --out "$root/docs/screens" --work "$dir/gallery" "$@"
