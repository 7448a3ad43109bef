#!/usr/bin/env python3
"""Measures syllogrid against its floor programs in one run and prints the table.

usage: measure.py [--runs N] [--keys N] [--page-runs N] [--program SYLLOGRID] BUILD WEB_BUILD

BUILD is a native Release build with SYLLOGRID_BENCH=ON (syllogrid and the floors of
bench/floors); WEB_BUILD an emscripten build with SYLLOGRID_BENCH=ON (the page in web-dist
and the canvas floor in bench-floor-canvas). Each program runs on an 80x25 pseudo-terminal of
its own, the program and its floor taking turns, so that both see the same machine:

  start-up   from fork to the last byte of the first frame (syllogrid --display=terminal: the
             main screen; the floors: their 2 KB in one write)
  memory     VmHWM of /proc/PID/status once the first frame is out and the program waits
  key        from writing a key to the last byte written in answer (syllogrid: "A" and "S"
             in turn, each redrawing the diagram; the echo floor: the byte back), the two
             programs running side by side and taking the keys in turn, one key each
  window     from fork to the return of the first SDL_RenderPresent, on a private Xvfb
             (syllogrid --display=window beside the SDL2 floor; when Xvfb and the window's
             floor are there)
  page       the first frame drawn on the canvas, from the start of the navigation, on a
             slow link (bench/floors/page-first-frame.mjs; when playwright-core is installed
             in tests/frontends/web), and gzip -9 of index.html, the script and the wasm

Each figure is the median, with the quartiles of the runs in brackets.
"""

import argparse
import fcntl
import gzip
import json
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import termios
import time

# syllogrid asks its terminal whether it draws images, and waits (at most 100 ms) for the
# answer to the device attributes that ends its questions.
DEVICE_ATTRIBUTES = b"\x1b[c"
XTERM_DEVICE_ATTRIBUTES = b"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"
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
        last read. Answers the device-attributes request at once, as a terminal does (that of
        xterm without sixel)."""
        seen = b""
        answered = False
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
                if not answered and DEVICE_ATTRIBUTES in seen:
                    os.write(self.master, XTERM_DEVICE_ATTRIBUTES)
                    answered = True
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


def settled(argv, ready_marker):
    """The program started and done with its first frame."""
    program = PtyProgram(argv)
    program.read_until(marker=ready_marker)
    time.sleep(0.1)
    while True:
        ready, _, _ = select.select([program.master], [], [], QUIET_SECONDS)
        if not ready:
            break
        os.read(program.master, 65536)
    return program


def interleaved_key_times(tutor_argv, echo_argv, title, count):
    """Key times of the tutor and of the echo floor, one key to each in turn."""
    tutor = settled(tutor_argv, title)
    try:
        echo = settled(echo_argv, b"ready")
        try:
            times = {"syllogrid": [], "echo": []}
            for i in range(count):
                times["syllogrid"].append(tutor.answer_time(b"AS"[i % 2:i % 2 + 1]))
                times["echo"].append(echo.answer_time(b"k"))
            return times
        finally:
            echo.end()
    finally:
        tutor.end()


class PrivateX:
    """A private Xvfb of 1920x1080, for the window figures."""

    def __init__(self):
        read_end, write_end = os.pipe()
        # The display's number is the first free one, from the server itself.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            part = os.read(read_end, 16)
            if not part:
                raise RuntimeError("Xvfb did not start")
            number += part
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def end(self):
        self.server.terminate()
        self.server.wait()


def window_start(argv, display, preload):
    """Seconds from the start of a window program to its first frame shown."""
    read_end, write_end = os.pipe()
    os.set_inheritable(write_end, True)
    env = environment()
    env.update(DISPLAY=display, LD_PRELOAD=preload, FIRST_PRESENT_FD=str(write_end))
    started = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=[
        (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
        (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
        (os.POSIX_SPAWN_OPEN, 2, "/dev/null", os.O_WRONLY, 0),
        (os.POSIX_SPAWN_CLOSE, read_end),
    ])
    os.close(write_end)
    try:
        ready, _, _ = select.select([read_end], [], [], WAIT_SECONDS)
        if not ready or not os.read(read_end, 1):
            raise RuntimeError("no first frame from %s" % argv[0])
        return time.perf_counter() - started
    finally:
        os.close(read_end)
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)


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
    parser.add_argument("--page-runs", type=int, default=10,
                        help="loads of each page on the slow link (0: none)")
    parser.add_argument("--program", help="another syllogrid to measure (an older build)")
    parser.add_argument("build")
    parser.add_argument("web_build", nargs="?",
                        help="the browser build (without it: no page or bundle figures)")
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

    keyed = interleaved_key_times(syllogrid, echo_floor, title, args.keys)

    window_floor = os.path.join(floors, "floor-window")
    preload = os.path.join(floors, "libfloor-first-present.so")
    windowed = {"syllogrid": [], "floor": []}
    if os.path.exists(window_floor) and shutil.which("Xvfb"):
        x = PrivateX()
        try:
            for _ in range(args.runs):
                windowed["syllogrid"].append(
                    window_start([program, "--display=window"], x.display, preload))
                windowed["floor"].append(window_start([window_floor], x.display, preload))
        finally:
            x.end()

    page_times = None
    if args.web_build and args.page_runs > 0:
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "page-first-frame.mjs")
        try:
            page_times = json.loads(subprocess.run(
                ["node", script, args.web_build, str(args.page_runs)], check=True,
                stdout=subprocess.PIPE).stdout)
        except (OSError, subprocess.CalledProcessError) as error:
            print("no page figure: %s" % error)
    if args.web_build:
        page = gzip_size(os.path.join(args.web_build, "web-dist"),
                         ["index.html", "syllogrid.js", "syllogrid.wasm"])
        floor_page = gzip_size(os.path.join(args.web_build, "bench-floor-canvas"),
                               ["index.html", "floor.js", "floor.wasm"])

    median = statistics.median

    def spread(values, scale=1e3, unit="ms", digits=2):
        quartiles = statistics.quantiles(values, n=4)
        form = "%%.%df %s" % (digits, unit)
        return "%s [%s–%s]" % (form % (median(values) * scale), "%.*f" % (
            digits, quartiles[0] * scale), "%.*f" % (digits, quartiles[2] * scale))

    ms = spread
    kb = lambda values: spread(values, 1, "kB", 0)
    rows = [
        ("exec of `syllogrid --display=terminal` to its first frame on an 80x25 pty",
         ms(starts["syllogrid"]),
         "C, 2 KB to the pty: %s; C++ linked as syllogrid, raw mode and a key: %s"
         % (ms(starts["c"]), ms(starts["cxx"])),
         median(starts["syllogrid"]) / median(starts["cxx"]), "≤ 1.3× the C++ floor"),
        ("peak resident memory (VmHWM) at the first frame", kb(memory["syllogrid"]),
         "the C++ floor: %s" % kb(memory["cxx"]),
         median(memory["syllogrid"]) / median(memory["cxx"]), "≤ 1.3×"),
        ("key to the last byte of its frame, terminal, interleaved", ms(keyed["syllogrid"]),
         "1-byte echo on the same kind of pty: %s" % ms(keyed["echo"]),
         median(keyed["syllogrid"]) / median(keyed["echo"]), "≤ 1.3×"),
    ]
    if windowed["syllogrid"]:
        rows.append(("exec of `syllogrid --display=window` to its first frame shown, Xvfb",
                     ms(windowed["syllogrid"]),
                     "SDL2 window, software renderer: %s" % ms(windowed["floor"]),
                     median(windowed["syllogrid"]) / median(windowed["floor"]), "≤ 1.2×"))
    if page_times:
        rows.append(("the page's first frame, slow link (400 ms, 400 kbit/s, processor / 4, "
                     "gzip)", spread(page_times["page"], 1), "the canvas floor page: %s"
                     % spread(page_times["floor"], 1), median(page_times["page"]) /
                     median(page_times["floor"]), "≤ 1.05×"))
    if args.web_build:
        rows.append(("browser bundle, gzip -9", "{:,} B".format(page),
                     "canvas page with a key wait, same options: {:,} B".format(floor_page),
                     page / floor_page, "no growth without reason"))
    print("| figure | syllogrid | floor in the same run | ratio | aim |")
    print("|---|---:|---:|---:|---:|")
    for figure, value, floor, ratio, aim in rows:
        print("| %s | %s | %s | %.2f× | %s |" % (figure, value, floor, ratio, aim))
    print()
    print("medians [quartiles] of %d start-ups, %d keys and %d page loads each"
          % (args.runs, args.keys, args.page_runs if page_times else 0))


if __name__ == "__main__":
    main()
