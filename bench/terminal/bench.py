#!/usr/bin/env python3
"""Measures syllogrid in a terminal: the bytes it writes per key against a full redraw per key,
the time from a key to its frame, and the processor time and wake-ups while it sits idle in
each of the tutor's waits (main loop, answer wait, review wait, farewell).

The program runs on a pseudo-terminal of 80x25 that this script reads. A full redraw of the
same screen is had by sending SIGWINCH after each key's frame, which makes the program draw
everything again. Idle figures come from /proc/PID/schedstat (time on a processor, in
nanoseconds) and /proc/PID/status (voluntary context switches: each is one wake-up from a
blocking wait).

usage: bench.py SYLLOGRID [--idle-seconds N] [--colours truecolor|256|16]
"""

import argparse
import os
import pty
import select
import signal
import statistics
import struct
import sys
import termios
import fcntl
import time

QUIET_SECONDS = 0.05


def read_frame(fd, timeout=1.0):
    """Reads until the output has been quiet for a moment. Returns the bytes and the times
    (monotonic) of the first and last chunk, or None for those when nothing came."""
    data = b""
    first = last = None
    deadline = time.monotonic() + timeout
    while True:
        wait = QUIET_SECONDS if data else max(0.0, deadline - time.monotonic())
        ready, _, _ = select.select([fd], [], [], wait)
        if not ready:
            if data or time.monotonic() >= deadline:
                return data, first, last
            continue
        chunk = os.read(fd, 65536)
        now = time.monotonic()
        if not chunk:
            return data, first, last
        if first is None:
            first = now
        last = now
        data += chunk


def proc_figures(pid):
    with open("/proc/%d/schedstat" % pid) as f:
        on_cpu_ns = int(f.read().split()[0])
    voluntary = involuntary = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches"):
                voluntary = int(line.split()[1])
            elif line.startswith("nonvoluntary_ctxt_switches"):
                involuntary = int(line.split()[1])
    return on_cpu_ns, voluntary, involuntary


def measure_idle(pid, fd, seconds):
    read_frame(fd, 0.3)
    cpu0, vol0, invol0 = proc_figures(pid)
    time.sleep(seconds)
    cpu1, vol1, invol1 = proc_figures(pid)
    read_frame(fd, 0.05)
    return {
        "cpu_ns": cpu1 - cpu0,
        "cpu_percent": (cpu1 - cpu0) / (seconds * 1e9) * 100.0,
        "wakeups_per_second": (vol1 - vol0) / seconds,
        "involuntary": invol1 - invol0,
    }


# The scripted session: premises, start over, a test question and its answer, the review.
SESSION = list("AK") + ["S"] + list("CM") + ["S", "e", "i", "S", "T", "v", "T", "i", "S", "R"] + \
    [" "] * 12 + ["s", "S", "\x1b[A", "\x1bOP", "B", "P"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("syllogrid")
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--colours", choices=["truecolor", "256", "16"], default="truecolor")
    options = parser.parse_args()

    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "NO_COLOR", "COLORTERM"):
        env.pop(name, None)
    env["TERM"] = "xterm-256color" if options.colours != "16" else "xterm"
    if options.colours == "truecolor":
        env["COLORTERM"] = "truecolor"

    pid, fd = pty.fork()
    if pid == 0:
        os.execve(options.syllogrid, [options.syllogrid, "--display=terminal"], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    try:
        first, _, _ = read_frame(fd, 5.0)
        print("first frame (alternate screen and full redraw): %d bytes" % len(first))

        idle = {"main loop": measure_idle(pid, fd, options.idle_seconds)}

        rows = []
        for key in SESSION:
            sent = time.monotonic()
            os.write(fd, key.encode())
            data, first_at, last_at = read_frame(fd, 0.5)
            os.kill(pid, signal.SIGWINCH)
            full, _, _ = read_frame(fd, 1.0)
            rows.append((key, len(data), len(full),
                         None if first_at is None else (first_at - sent) * 1000,
                         None if last_at is None else (last_at - sent) * 1000))

        print("\n%-6s %8s %8s %10s %10s" % ("key", "bytes", "full", "first ms", "frame ms"))
        for key, written, full, first_ms, last_ms in rows:
            print("%-6r %8d %8d %10s %10s" % (key, written, full,
                                              "-" if first_ms is None else "%.2f" % first_ms,
                                              "-" if last_ms is None else "%.2f" % last_ms))
        written_total = sum(r[1] for r in rows)
        full_total = sum(r[2] for r in rows)
        print("\nkeys: %d" % len(rows))
        print("bytes per key: %.0f (full redraw per key: %.0f; %.1f%%)" %
              (written_total / len(rows), full_total / len(rows),
               100.0 * written_total / full_total))
        latencies = [r[4] for r in rows if r[4] is not None]
        print("key to frame written: median %.2f ms, max %.2f ms (%d keys that drew)" %
              (statistics.median(latencies), max(latencies), len(latencies)))

        os.write(fd, b"T")
        idle["answer wait"] = measure_idle(pid, fd, options.idle_seconds)
        os.write(fd, b"vSR")
        idle["review wait"] = measure_idle(pid, fd, options.idle_seconds)
        os.write(fd, b"sq")
        idle["farewell"] = measure_idle(pid, fd, options.idle_seconds)

        print("\nidle over %.0f s:" % options.idle_seconds)
        for name, figures in idle.items():
            print("  %-12s cpu %d ns (%.4f%% of one core), %.2f wake-ups/s, "
                  "%d involuntary switches" %
                  (name, figures["cpu_ns"], figures["cpu_percent"],
                   figures["wakeups_per_second"], figures["involuntary"]))

        os.write(fd, b"x")
        _, status = os.waitpid(pid, 0)
        print("\nexit status %d" % os.WEXITSTATUS(status))
    finally:
        try:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(fd)
    return 0


if __name__ == "__main__":
    sys.exit(main())
