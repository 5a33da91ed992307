#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh) and plays it in Debian's headless
# Chromium (web/browser_test.py): prologue, title and town against the
# desktop's frames, the frame cost in the town and a dungeon, and a reload that
# continues the saved game. Screenshots and the frame report go to
# build-web/test-output/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/web.sh"
host="$root/build"
cmake --build "$host" -j"$(nproc)" --target fennrow-replay
/usr/bin/python3 "$root/web/browser_test.py" "$root/build-web" "$host/fennrow-replay" "$host/content" \
  "$root/build-web/test-output"
