#!/usr/bin/env python3
"""Key to frame of several builds' syllogrid beside the echo floor, key by key in turn.

    python3 bench/floors/keys-beside.py --keys 200 ECHO NAME SYLLOGRID [NAME SYLLOGRID ...]

ECHO is a build's bench/floors/floor-pty-echo; each NAME SYLLOGRID pair names a build's
terminal program. Every program runs on its own 80x25 pty, as in measure.py; each round sends
one key to each tutor ("A" and "S" in turn, as measure.py does), in an order that turns round
every other round, then one to the echo. Prints the median and quartiles of each and its
ratio to the echo's median, then the same for each key alone. With --cpu each program runs
under `perf stat`, and its processor time per key (start-up left out) is printed too.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure  # noqa: E402

TITLE = b"SYLLOGRID 2.1"


def spread(values):
    quartiles = statistics.quantiles(values, n=4)
    return "%.3f ms [%.3f–%.3f]" % (statistics.median(values) * 1e3, quartiles[0] * 1e3,
                                   quartiles[2] * 1e3)


def task_clock_ms(path):
    with open(path) as counts:
        for line in counts:
            fields = line.strip().split(",")
            if len(fields) > 2 and fields[2] == "task-clock":
                return float(fields[0])
    raise RuntimeError("no task-clock in " + path)


def start(argv, marker, counts):
    if counts:
        argv = [shutil.which("perf") or "perf", "stat", "-x,", "-e", "task-clock", "-o", counts, "--"] + argv
    return measure.settled(argv, marker)


def stop(program, counted):
    if counted:
        # perf writes its counts once the program it runs has ended.
        with open("/proc/%d/task/%d/children" % (program.pid, program.pid)) as children:
            for child in children.read().split():
                os.kill(int(child), 9)
        os.waitpid(program.pid, 0)
        os.close(program.master)
    else:
        program.end()


def run(args, folder, keys):
    """The key times of each program over `keys` rounds, and its processor time in ms."""
    names = args.programs[0::2] + ["echo"]
    argvs = [[path, "--display=terminal"] for path in args.programs[1::2]] + [[args.echo]]
    markers = [TITLE] * (len(names) - 1) + [b"ready"]
    counts = [os.path.join(folder, "%d-%d.txt" % (keys, i)) if args.cpu else None
              for i in range(len(names))]
    programs = []
    try:
        for argv, marker, path in zip(argvs, markers, counts):
            programs.append(start(argv, marker, path))
        times = {name: [] for name in names}
        tutors = list(range(len(names) - 1))
        for i in range(keys):
            key = b"AS"[i % 2:i % 2 + 1]
            for j in (tutors if i // 2 % 2 == 0 else reversed(tutors)):
                times[names[j]].append(programs[j].answer_time(key))
            times["echo"].append(programs[-1].answer_time(b"k"))
    finally:
        for program in programs:
            stop(program, args.cpu)
    cpu = {name: task_clock_ms(path) for name, path in zip(names, counts)} if args.cpu else {}
    return times, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--keys", type=int, default=200, help="keys to each program")
    parser.add_argument("--cpu", action="store_true", help="processor time per key too")
    parser.add_argument("echo")
    parser.add_argument("programs", nargs="+", help="NAME SYLLOGRID pairs")
    args = parser.parse_args()
    if len(args.programs) % 2 != 0:
        parser.error("each program needs a name")

    with tempfile.TemporaryDirectory() as folder:
        times, cpu = run(args, folder, args.keys)
        # The processor time of start-up alone, taken off the figure per key.
        started = run(args, folder, 0)[1] if args.cpu else {}
    echo = statistics.median(times["echo"])
    for name, values in times.items():
        line = "%-10s %s %.2f×" % (name, spread(values), statistics.median(values) / echo)
        if name != "echo":
            line += "  A: %.3f ms  S: %.3f ms" % (statistics.median(values[0::2]) * 1e3,
                                                 statistics.median(values[1::2]) * 1e3)
        if cpu:
            line += "  processor %.1f µs a key" % ((cpu[name] - started[name]) / args.keys * 1e3)
        print(line)


if __name__ == "__main__":
    main()
