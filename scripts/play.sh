#!/usr/bin/env bash
# Installs what is missing, builds the game and its default content, and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
mkdir -p "$root/build/content"
cd "$root/build/content"
exec "$root/build/fennrow"
