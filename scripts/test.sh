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
# The Debian package: built, installed with apt-get, started, removed.
"$root/scripts/deb-check.sh"

FENNROW_BUILD_DIR="$root/build-sanitize" "$root/scripts/build.sh" -DFENNROW_SANITIZE=ON -DFENNROW_BENCH=OFF "$@"
cd "$root/build-sanitize"
# Leak checks are on: the test fixtures shut the kit down after their last
# test, so what a test reports at exit is memory the game itself lost.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)"

# The browser version, played in headless Chromium.
"$root/scripts/web-test.sh"
