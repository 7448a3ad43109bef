#!/usr/bin/env python3
"""Start-up and memory of several syllogrid programs beside the C++ floor, in one run.

usage: startup_compare.py [--runs N] [--repeat N] FLOOR_BUILD SYLLOGRID...

Each SYLLOGRID (say, the build before a change and the one after) starts with
--display=terminal on an 80x25 pseudo-terminal of its own, and the C++ floor of FLOOR_BUILD
(bench/floors/floor-pty-raw-key) after them, all taking turns, N times each, with the
functions of measure.py: the time from the start to the last byte of the first frame, and
VmHWM then. With --repeat the whole is done again, each repetition printed on its own, since
a shared machine moves the figures from one run to the next. Medians, with the quartiles of
the start-ups in brackets; the ratio is to the floor's median of the same repetition.
"""

import argparse
import os
import statistics

import measure


def spread(values, scale, digits):
    quartiles = statistics.quantiles(values, n=4)
    return "%.*f [%.*f–%.*f]" % (digits, statistics.median(values) * scale, digits,
                                 quartiles[0] * scale, digits, quartiles[2] * scale)


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--runs", type=int, default=40, help="start-ups of each program")
    parser.add_argument("--repeat", type=int, default=1, help="repetitions of the whole")
    parser.add_argument("floor_build")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()

    floor = os.path.join(args.floor_build, "bench/floors/floor-pty-raw-key")
    title = b"SYLLOGRID 2.1"
    names = args.programs + ["C++ floor"]
    print("| repetition | program | first frame, ms | × floor | VmHWM, kB | × floor |")
    print("|---|---|---:|---:|---:|---:|")
    for repetition in range(1, args.repeat + 1):
        starts = {name: [] for name in names}
        memory = {name: [] for name in names}
        for _ in range(args.runs):
            for program in args.programs:
                seconds, kb = measure.first_frame([program, "--display=terminal"],
                                                  marker=title)
                starts[program].append(seconds)
                memory[program].append(kb)
            seconds, kb = measure.first_frame([floor], count=2048)
            starts["C++ floor"].append(seconds)
            memory["C++ floor"].append(kb)
        floor_start = statistics.median(starts["C++ floor"])
        floor_memory = statistics.median(memory["C++ floor"])
        for name in names:
            print("| %d | %s | %s | %.2f× | %s | %.2f× |" % (
                repetition, name, spread(starts[name], 1e3, 2),
                statistics.median(starts[name]) / floor_start, spread(memory[name], 1, 0),
                statistics.median(memory[name]) / floor_memory))


if __name__ == "__main__":
    main()
