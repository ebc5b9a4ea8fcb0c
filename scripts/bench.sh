#!/usr/bin/env bash
# Runs every benchmark of the release build. The paired benchmarks print the
# ratio of our medians to the reference's beside each goal; the board scene
# prints its own figures (pixels painted per tick and the time of each tick),
# the start-up its time beside decoding its pictures alone and its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
status=0
for binary in "$build/bench/graphics_bench" "$build/bench/image_control_bench" "$build/bench/board_bench"; do
  echo "== $(basename "$binary")"
  python3 scripts/bench_ratio.py "$binary" || status=1
done
echo "== board_bench idle tick (pixels painted)"
"$build/bench/board_bench" --benchmark_filter=idle/
echo "== bench_toolkit"
"$build/bin/bench_toolkit" --benchmark_min_time=0.2
echo "== bench_startup"
"$build/bench/bench_startup" || status=1
exit $status
