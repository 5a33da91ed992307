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
# gallery.sh --language ja plays it in Japanese into docs/screens/ja/ (the
# language pack build/content/lang/ja is made from lang/ja.po).
if [ "${1:-}" = "--language" ] && [ -n "${2:-}" ]; then
  lang=$2
  shift 2
  cmake --build "$dir" -j3 --target fennrow_languages
  exec "$dir/fennrow-gallery" --content "$dir/content" --out "$root/docs/screens/$lang" --work "$dir/gallery-$lang" \
    --language "$lang" "$@"
fi
"$dir/fennrow-gallery" --content "$dir/content" --out "$root/docs/screens" --work "$dir/gallery" "$@"
