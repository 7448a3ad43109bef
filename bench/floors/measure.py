#!/usr/bin/env python3
"""Measures syllogrid against its floor programs in one run and prints the table.

usage: measure.py [--runs N] [--keys N] [--program SYLLOGRID] BUILD WEB_BUILD

BUILD is a native Release build with SYLLOGRID_BENCH=ON (syllogrid and the floors of
bench/floors); WEB_BUILD an emscripten build with SYLLOGRID_BENCH=ON (the page in web-dist
and the canvas floor in bench-floor-canvas). Each program runs on an 80x25 pseudo-terminal of
its own, the program and its floor taking turns, so that both see the same machine:

  start-up   from fork to the last byte of the first frame (syllogrid --display=terminal: the
             main screen; the floors: their 2 KB in one write)
  memory     VmHWM of /proc/PID/status once the first frame is out and the program waits
  key        from writing a key to the last byte written in answer (syllogrid: "A" and "S"
             in turn, each redrawing the diagram; the echo floor: the byte back)
  page       gzip -9 of index.html, the script and the wasm together
"""

import argparse
import gzip
import os
import pty
import select
import signal
import statistics
import struct
import fcntl
import termios
import time

QUIET_SECONDS = 0.03  # no byte for this long after the last one: the answer is complete
WAIT_SECONDS = 10.0


def set_size(fd, columns=80, rows=25):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def environment():
    env = dict(os.environ)
    env["TERM"] = "xterm-256color"
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "NO_COLOR", "COLORTERM"):
        env.pop(name, None)
    return env


class PtyProgram:
    """A program on a new 80x25 pseudo-terminal, with the time it was started."""

    def __init__(self, argv):
        master, slave = pty.openpty()
        set_size(master)
        # posix_spawn starts the program the cheapest way there is (vfork), so the time is the
        # program's own; in its new session the terminal it opens first becomes its own.
        terminal = os.ttyname(slave)
        os.close(slave)
        self.started = time.perf_counter()
        self.pid = os.posix_spawn(argv[0], argv, environment(), setsid=True, file_actions=[
            (os.POSIX_SPAWN_CLOSE, 0),
            (os.POSIX_SPAWN_OPEN, 0, terminal, os.O_RDWR, 0),
            (os.POSIX_SPAWN_DUP2, 0, 1),
            (os.POSIX_SPAWN_DUP2, 0, 2),
            (os.POSIX_SPAWN_CLOSE, master),
        ])
        self.master = master

    def read_until(self, count=None, marker=None):
        """Reads until `count` bytes arrived or `marker` was seen; returns the time of the
        last read."""
        seen = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while (count is not None and len(seen) < count) or (marker is not None and
                                                            marker not in seen):
            if time.monotonic() > deadline:
                raise RuntimeError("no %r from %d; got %r" % (marker or count, self.pid,
                                                               seen[-200:]))
            ready, _, _ = select.select([self.master], [], [], 1.0)
            if ready:
                seen += os.read(self.master, 65536)
                last = time.perf_counter()
        return last

    def answer_time(self, key):
        """Writes `key`; returns the seconds to the last byte of the answer."""
        os.write(self.master, key)
        sent = time.perf_counter()
        last = None
        while True:
            ready, _, _ = select.select([self.master], [], [], QUIET_SECONDS if last else 2.0)
            if not ready:
                break
            if not os.read(self.master, 65536):
                break
            last = time.perf_counter()
        if last is None:
            raise RuntimeError("no answer to %r" % key)
        return last - sent

    def high_water_kb(self):
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmHWM")

    def end(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.master)


def first_frame(argv, count=None, marker=None):
    """Start-up time in seconds and VmHWM in kB at the first frame."""
    program = PtyProgram(argv)
    try:
        shown = program.read_until(count=count, marker=marker)
        # The frame is one write; what follows it at once is still part of it.
        ready, _, _ = select.select([program.master], [], [], QUIET_SECONDS)
        while ready:
            os.read(program.master, 65536)
            shown = time.perf_counter()
            ready, _, _ = select.select([program.master], [], [], QUIET_SECONDS)
        return shown - program.started, program.high_water_kb()
    finally:
        program.end()


def key_times(argv, keys, ready_marker, count):
    program = PtyProgram(argv)
    try:
        program.read_until(marker=ready_marker)
        time.sleep(0.1)
        while True:
            ready, _, _ = select.select([program.master], [], [], QUIET_SECONDS)
            if not ready:
                break
            os.read(program.master, 65536)
        return [program.answer_time(keys[i % len(keys)]) for i in range(count)]
    finally:
        program.end()


def gzip_size(folder, names):
    total = 0
    for name in names:
        with open(os.path.join(folder, name), "rb") as data:
            total += len(gzip.compress(data.read(), 9))
    return total


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--runs", type=int, default=40, help="start-ups of each program")
    parser.add_argument("--keys", type=int, default=200, help="keys to each program")
    parser.add_argument("--program", help="another syllogrid to measure (an older build)")
    parser.add_argument("build")
    parser.add_argument("web_build")
    args = parser.parse_args()

    program = args.program or os.path.join(args.build, "src/frontends/terminal/syllogrid")
    syllogrid = [program, "--display=terminal"]
    floors = os.path.join(args.build, "bench/floors")
    c_floor = [os.path.join(floors, "floor-pty-write")]
    cxx_floor = [os.path.join(floors, "floor-pty-raw-key")]
    echo_floor = [os.path.join(floors, "floor-pty-echo")]
    title = b"SYLLOGRID 2.1"

    starts = {"syllogrid": [], "c": [], "cxx": []}
    memory = {"syllogrid": [], "cxx": []}
    for _ in range(args.runs):
        seconds, kb = first_frame(syllogrid, marker=title)
        starts["syllogrid"].append(seconds)
        memory["syllogrid"].append(kb)
        starts["c"].append(first_frame(c_floor, count=2048)[0])
        seconds, kb = first_frame(cxx_floor, count=2048)
        starts["cxx"].append(seconds)
        memory["cxx"].append(kb)

    keyed = {"syllogrid": [], "echo": []}
    for _ in range(2):
        keyed["syllogrid"] += key_times(syllogrid, [b"A", b"S"], title, args.keys // 2)
        keyed["echo"] += key_times(echo_floor, [b"k"], b"ready", args.keys // 2)

    page = gzip_size(os.path.join(args.web_build, "web-dist"),
                     ["index.html", "syllogrid.js", "syllogrid.wasm"])
    floor_page = gzip_size(os.path.join(args.web_build, "bench-floor-canvas"),
                           ["index.html", "floor.js", "floor.wasm"])

    median = statistics.median
    ms = lambda values: "%.2f ms" % (median(values) * 1e3)
    rows = [
        ("exec of `syllogrid --display=terminal` to its first frame on an 80x25 pty",
         ms(starts["syllogrid"]),
         "C, 2 KB to the pty: %s; C++ (libstdc++), raw mode and a key: %s"
         % (ms(starts["c"]), ms(starts["cxx"])),
         median(starts["syllogrid"]) / median(starts["cxx"]), "≤ 1.5× the C++ floor"),
        ("peak resident memory (VmHWM) at the first frame",
         "{:,} kB".format(int(median(memory["syllogrid"]))),
         "the C++ floor: {:,} kB".format(int(median(memory["cxx"]))),
         median(memory["syllogrid"]) / median(memory["cxx"]), "≤ 1.3×"),
        ("key to the last byte of its frame, terminal", ms(keyed["syllogrid"]),
         "1-byte echo on the same kind of pty: %s" % ms(keyed["echo"]),
         median(keyed["syllogrid"]) / median(keyed["echo"]), "≤ 1.5×"),
        ("browser bundle, gzip -9", "{:,} B".format(page),
         "canvas page with a key wait, same options: {:,} B".format(floor_page),
         page / floor_page, "≤ 2×"),
    ]
    print("| figure | syllogrid | floor in the same run | ratio | aim |")
    print("|---|---:|---:|---:|---:|")
    for figure, value, floor, ratio, aim in rows:
        print("| %s | %s | %s | %.2f× | %s |" % (figure, value, floor, ratio, aim))
    print()
    print("medians of %d start-ups and %d keys each" % (args.runs, 2 * (args.keys // 2)))


if __name__ == "__main__":
    main()
