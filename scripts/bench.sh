#!/usr/bin/env bash
# Runs every benchmark of the bench build (Release, without the tests). The paired benchmarks print the
# ratio of our medians to the reference's beside each goal (the board scene:
# a moving tick beside a full repaint; the game window's redraw and glide
# tick); then the figures of their own: the board scene's pixels painted per
# tick, the window's idle tick, the text files' reader (its peak memory and
# time per MiB beside one read()), and the start-up (its time beside decoding
# its pictures alone, and its peak memory).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/bench
status=0
for binary in "$build/bench/graphics_bench" "$build/bench/image_control_bench" "$build/bench/bench_toolkit" \
  "$build/bench/board_bench"; do
  echo "== $(basename "$binary")"
  python3 scripts/bench_ratio.py "$binary" || status=1
done
echo "== bench_toolkit, figures"
"$build/bench/bench_toolkit" --benchmark_min_time=0.2
echo "== board_bench idle tick (pixels painted)"
"$build/bench/board_bench" --benchmark_filter=idle/
echo "== csv_bench"
"$build/bench/csv_bench" --benchmark_min_time=0.2 || status=1
echo "== bench_startup"
"$build/bench/bench_startup" || status=1
exit $status
