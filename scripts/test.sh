#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite;
# then builds the game and its tests again with ASan and UBSan (every report
# fatal) into build-sanitize/ and runs the suite there too. Both runs include
# the replay of every fuzz target's stored inputs (fuzz_*_corpus). Last, the
# browser build is made and played in headless Chromium (scripts/web-test.sh).
# Arguments go to cmake for both builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$@"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"

FENNROW_BUILD_DIR="$root/build-sanitize" "$root/scripts/build.sh" -DFENNROW_SANITIZE=ON -DFENNROW_BENCH=OFF "$@"
cd "$root/build-sanitize"
# Leak checks are off: the kit keeps loaded sounds and images in global tables
# until shutdown, which most tests never reach, so every such test would report
# them at exit.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)"

# The browser version, played in headless Chromium.
"$root/scripts/web-test.sh"
