#!/usr/bin/env bash
# Runs every benchmark of the release build. The paired benchmarks print the
# ratio of our medians to the reference's beside each goal (the board scene:
# a moving tick beside a full repaint); then the board scene's own figures
# (pixels painted per tick, the idle tick, the first paint).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
status=0
for binary in "$build/bench/graphics_bench" "$build/bench/image_control_bench" "$build/bench/bench_toolkit"; do
  echo "== $(basename "$binary")"
  python3 scripts/bench_ratio.py "$binary" || status=1
done
echo "== bench_toolkit, figures"
"$build/bench/bench_toolkit" --benchmark_min_time=0.2
exit $status
