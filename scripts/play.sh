#!/usr/bin/env bash
# Installs what is missing, builds the game and its default content, and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
# Options go to the game (scripts/play.sh --help lists them).
exec "$root/build/fennrow" --data "$root/build/content" "$@"
