#!/usr/bin/env python3
"""Runs a benchmark binary whose cases come in pairs, "ours/<case>" and
"<reference>/<case>", with interleaved repetitions, and prints the ratio of
the medians of each pair beside its goal.

    scripts/bench_ratio.py build/release/bench/graphics_bench [repetitions]
"""

import json
import statistics
import subprocess
import sys

# The largest ratio each case may have, by the start of its name.
GOALS = [
    ("draw/zoom100/rot0/", 1.5, "exact copy beside a pixman 1:1 copy"),
    ("draw/zoom75/rot0/", 0.5, "separable resampler beside pixman's convolution"),
    ("draw/zoom50/rot0/", 0.5, "separable resampler beside pixman's convolution"),
    ("draw/", 1.0, "filtered transform beside pixman's convolution"),
    ("opacity", 1.1, "opacity matrix beside one OVER with a solid mask"),
    ("paint", 1.1, "ImageView paint of its composed card beside one pixman OVER"),
    ("compose", 1.2, "ImageView composition beside pixman's transform and filter"),
    ("redraw_after_action", 5.0, "board redraw after a dice action and its repaint beside one frame memcpy"),
    ("glide_tick", 0.05, "glide tick of every die and life die beside a full repaint"),
]


def goal_for(case):
    for prefix, goal, what in GOALS:
        if case.startswith(prefix):
            return goal, what
    return None, ""


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = sys.argv[1]
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    out = subprocess.run(
        [binary, f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_min_time=0.05", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("run_type") == "iteration":
            times.setdefault(run["run_name"], []).append(run["real_time"])
    medians = {name: statistics.median(values) for name, values in times.items()}

    missed = 0
    print(f"{'case':34} {'ours':>10} {'reference':>10} {'ratio':>7} {'goal':>6}")
    for name in sorted(medians):
        if not name.startswith("ours/"):
            continue
        case = name[len("ours/"):]
        reference = next((n for n in medians if n != name and n.split("/", 1)[1] == case), None)
        if reference is None:
            continue
        ratio = medians[name] / medians[reference]
        goal, what = goal_for(case)
        verdict = "" if goal is None else ("ok" if ratio <= goal else "MISSED")
        missed += verdict == "MISSED"
        print(f"{case:34} {medians[name]:10.1f} {medians[reference]:10.1f} {ratio:7.2f} "
              f"{goal if goal else '':>6} {verdict:6} {what}")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
