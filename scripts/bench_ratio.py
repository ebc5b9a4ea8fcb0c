#!/usr/bin/env python3
"""Runs a benchmark binary whose cases come in pairs, "ours/<case>" and
"<reference>/<case>", and prints the ratio of each pair beside its goal.

One round runs the binary once, its repetitions interleaved at random, and
gives each pair the ratio of its two medians. Rounds repeat until the median
of the rounds' ratios settles (it moves by less than 1% with the last round,
after at least three rounds, or after nine), and that median is what is
compared with the goal, so that one noisy round cannot miss a goal.

    scripts/bench_ratio.py build/bench/bench/graphics_bench [repetitions per round]
"""

import json
import re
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
    ("board_tick", 0.05, "a tick moving ten pictures beside a full repaint of the board"),
    # The redraw repaints only where restacking changed what shows, about 5k pixels (a quarter of a percent
    # of the frame): its cost is the board's bookkeeping and a small repaint. Half a frame's copy leaves that
    # room for a busy machine's noise, while repainting the stacked cards whole (about 400k pixels, 1.6 and
    # more) or the whole frame (3 and more) misses it.
    ("redraw_after_action", 0.5, "board redraw after a dice action and its repaint beside one frame memcpy"),
    # The tick steps ten dice and ten life dice, 40 x 40 each, by (20, 10): a die where it was and where it is
    # covers 2 x 1600 - 20 x 30 = 2600 pixels, and each of the nine pool dice that has a neighbour 47 pixels to
    # its right shares 13 x 30 = 390 of them with it, so the tick repaints 20 x 2600 - 9 x 390 = 48490 pixels,
    # 2.4% of the 1920 x 1049 frame the reference repaints (2014080). Forty small rectangles and the tick's
    # bookkeeping cost more per pixel than one frame: three times that share, while a tick that repaints the
    # whole frame costs the reference and more (1 and more).
    ("glide_tick", 0.072, "glide tick of every die and life die beside a full repaint"),
]

MIN_ROUNDS = 3
MAX_ROUNDS = 9
SETTLED = 0.01


def goal_for(case):
    for prefix, goal, what in GOALS:
        if case.startswith(prefix):
            return goal, what
    return None, ""


def one_round(binary, repetitions):
    """Every pair's two medians, in one run."""
    out = subprocess.run(
        [binary, f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
         "--benchmark_min_time=0.05", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    times = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("run_type") == "iteration":
            # A case that sets its own repetitions carries them in its name.
            name = re.sub(r"/repeats:\d+$", "", run["run_name"])
            times.setdefault(name, []).append(run["real_time"])
    medians = {name: statistics.median(values) for name, values in times.items()}
    pairs = {}
    for name in medians:
        if not name.startswith("ours/"):
            continue
        case = name[len("ours/"):]
        reference = next((n for n in medians if n != name and n.partition("/")[2] == case), None)
        if reference is not None:
            pairs[case] = (medians[name], medians[reference])
    return pairs


def settled(rounds):
    if len(rounds) >= MAX_ROUNDS:
        return True
    if len(rounds) < MIN_ROUNDS:
        return False
    for case in rounds[0]:
        now = statistics.median(r[case][0] / r[case][1] for r in rounds)
        before = statistics.median(r[case][0] / r[case][1] for r in rounds[:-1])
        if abs(now - before) > SETTLED * before:
            return False
    return True


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = sys.argv[1]
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    rounds = []
    while not settled(rounds):
        rounds.append(one_round(binary, repetitions))

    missed = 0
    print(f"{len(rounds)} rounds of {repetitions} interleaved repetitions; ratio: the median of the rounds'")
    print(f"{'case':34} {'ours':>10} {'reference':>10} {'ratio':>7} {'rounds':>13} {'goal':>6}")
    for case in sorted(rounds[0]):
        ratios = [r[case][0] / r[case][1] for r in rounds]
        ratio = statistics.median(ratios)
        ours = statistics.median(r[case][0] for r in rounds)
        reference = statistics.median(r[case][1] for r in rounds)
        goal, what = goal_for(case)
        verdict = "" if goal is None else ("ok" if ratio <= goal else "MISSED")
        missed += verdict == "MISSED"
        spread = f"{min(ratios):.2f}..{max(ratios):.2f}"
        print(f"{case:34} {ours:10.1f} {reference:10.1f} {ratio:7.3f} {spread:>13} "
              f"{goal if goal else '':>6} {verdict:6} {what}")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
