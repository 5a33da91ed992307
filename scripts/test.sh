#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite;
# then builds the game and its tests again with ASan and UBSan (every report
# fatal) into build-sanitize/ and runs the suite there too. Both runs include
# the replay of every fuzz target's stored inputs (fuzz_*_corpus).
# Arguments go to cmake for both builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$@"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
# The Debian package: built, installed with apt-get, started, removed.
"$root/scripts/deb-check.sh"

FENNROW_BUILD_DIR="$root/build-sanitize" "$root/scripts/build.sh" -DFENNROW_SANITIZE=ON -DFENNROW_BENCH=OFF "$@"
cd "$root/build-sanitize"
# Leak checks are off: the kit keeps loaded sounds and images in global tables
# until shutdown, which most tests never reach, so every such test would report
# them at exit.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)"
