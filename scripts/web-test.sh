#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh), checks its code page 932
# decoder against this machine's converter (web/cp932_check.py, under node),
# checks that a save's backup is kept without hard links (web/backup_check.cpp),
# and plays it in Debian's headless Chromium (web/browser_test.py): the load
# figures under Chromium's network throttling (20 Mbit/s, 40 ms), prologue,
# title and town against the desktop's frames, Escape and a hidden tab, the
# frame cost in the town and a dungeon, a reload that continues the saved
# game, the saves exported to the desktop game and imported back (a damaged
# file refused), a damaged stored save, the end of the game and a fresh
# start, a phone's touch controls into the first dungeon, an offline reload,
# a next build replacing the cached one, and no uncaught error in the console.
# Screenshots and the frame report go to build-web/test-output/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/web.sh"
host="$root/build"
out="$root/build-web"
cmake --build "$host" -j"$(nproc)" --target fennrow-replay

# Debian's emscripten finds Debian's acorn through NODE_PATH.
acorn=$(dpkg -L node-acorn | awk '/\/acorn$/ && !found { print; found = 1 }')
export NODE_PATH=$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}
mkdir -p "$out/cp932-check"
em++ -O2 -std=c++20 -I"$root/src" -I"$out/generated" -sASYNCIFY=1 \
  "$root/web/cp932_check.cpp" "$root/src/platform/kit_web.cpp" -o "$out/cp932-check/check.js"
/usr/bin/python3 "$root/web/cp932_check.py" "$out/cp932-check/check.js"

# The browser's file system has no hard links: the save's backup is a copy.
em++ -O2 -std=c++20 -I"$root/src" -I"$out/generated" -sASYNCIFY=1 "$root/web/backup_check.cpp" \
  "$root/src/platform/files.cpp" "$root/src/platform/kit_web.cpp" -o "$out/cp932-check/backup.js"
node --no-experimental-fetch "$out/cp932-check/backup.js"

/usr/bin/python3 "$root/web/browser_test.py" "$out" "$host/fennrow-replay" "$host/content" "$out/test-output"
