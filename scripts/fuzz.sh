#!/usr/bin/env bash
# Builds the fuzz targets (clang, ASan + UBSan, every report fatal) and runs
# them, each on a fresh working corpus seeded from fuzz/corpus/<target>.
#
#   scripts/fuzz.sh [-t SECONDS] [-j] [TARGET...]
#
# -t: time per target (default 600); -j: all targets at once, at the lowest
# priority; no TARGET: every target. Work goes to build-fuzz/work/<target>
# (corpus, crash files, log). Crashes are left there as crash-*, to be turned
# into a test and a stored input before they are fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
secs=600
parallel=0
while getopts "t:j" o; do
  case $o in
    t) secs=$OPTARG ;;
    j) parallel=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DFENNROW_FUZZ=ON -DFENNROW_TESTS=OFF -DFENNROW_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

# Per target: the longest input it may grow to (enough for a whole file of its
# format) and its dictionary, if any.
options() {
  case $1 in
    archive_open) echo "-max_len=16384" ;;
    map_file) echo "-max_len=20000 -dict=$root/fuzz/map_file.dict" ;;
    land_tables) echo "-max_len=8192" ;;
    script_file) echo "-max_len=70000" ;; # past the line cap of 65536 lines
    save_file) echo "-max_len=2048" ;;
    key_file) echo "-max_len=64" ;;
    tmx_map) echo "-max_len=40000" ;; # a whole floor's map with its tileset inside
    # Whole expeditions: a few thousand frames of keys; an input that plays
    # for minutes is a hang.
    dungeon_play) echo "-max_len=1500 -timeout=120 -rss_limit_mb=4096" ;;
  esac
}

run() {
  local t=$1 work="$build/work/$1"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp "$root/fuzz/corpus/$t"/* "$work/corpus/"
  if [ "$t" = script_file ]; then
    # A file just over the line cap, made here rather than stored.
    head -c 65600 /dev/zero | tr '\0' '\n' >"$work/corpus/line_cap.txt"
  fi
  cd "$work"
  # The dungeon target plays the default floors from a copy of the normal
  # build's content (a rebuild regenerates the original under its feet).
  if [ "$t" = dungeon_play ] && [ -z "${FENNROW_CONTENT:-}" ] && [ -d "$root/build/content-plain/map" ]; then
    rm -rf "$work/content"
    cp -r "$root/build/content-plain" "$work/content"
    export FENNROW_CONTENT="$work/content"
  fi
  # shellcheck disable=SC2046
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    nice -n 19 "$build/fuzz_$t" corpus $(options "$t") -max_total_time="$secs" \
    -print_final_stats=1 -artifact_prefix="$work/" >"$work/log" 2>&1 || true
  echo "$t: $(grep -E '^stat::number_of_executed_units|^#[0-9]+ *DONE' "$work/log" | tr '\n' ' ')"
  grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$work/log" | head -5 || true
}

if [ $parallel -eq 1 ]; then
  for t in "${targets[@]}"; do run "$t" & done
  wait
else
  for t in "${targets[@]}"; do run "$t"; done
fi
