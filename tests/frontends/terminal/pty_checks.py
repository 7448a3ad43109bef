#!/usr/bin/env python3
"""Checks of the syllogrid program on a pseudo-terminal of its own, for the ways out that a
tmux pane cannot show: the command line without a terminal, a hang-up, the end of the
terminal's input, a crash, a terminal too small for the picture, and the libraries the
terminal's program maps.

usage: pty_checks.py CHECK SYLLOGRID
"""

import errno
import fcntl
import os
import pty
import resource
import select
import signal
import struct
import subprocess
import sys
import termios
import time

import check_runner
import process_watch

WAIT_SECONDS = 15.0
ENTER = b"\x1b[?1049h"
LEAVE = b"\x1b[0m\x1b[?25h\x1b[?1049l"


Failure = check_runner.Failure


def set_size(fd, columns, rows):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def read_until(fd, wanted, seen=b""):
    """Reads the program's output until `wanted` has appeared in it."""
    deadline = time.monotonic() + WAIT_SECONDS
    while wanted not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            raise Failure("timed out waiting for %r; output so far ends %r" % (wanted, seen[-300:]))
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError as error:
                if error.errno == errno.EIO:
                    raise Failure("the terminal closed before %r appeared" % wanted)
                raise
            if not chunk:
                raise Failure("end of output before %r appeared" % wanted)
            seen += chunk
    return seen


# The status of each child that ended() found ended, for wait_status.
ended_children = {}


def ended(pid):
    """Whether the child `pid` has ended, without waiting."""
    if pid not in ended_children:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            ended_children[pid] = status
    return pid in ended_children


def wait_status(pid):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if ended(pid):
            return ended_children.pop(pid)
        time.sleep(0.02)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    raise Failure("the program did not end")


def type_and_settle(pid, master, data):
    """Types `data` and waits until the program has read it and waits for the next key with
    no deadline; raises process_watch.Ended if the program ends instead."""
    before = process_watch.bytes_read(pid)
    os.write(master, data)
    process_watch.wait_for_key_wait(pid, before, len(data), lambda: ended(pid))


def exit_status(status):
    if os.WIFEXITED(status):
        return "exit %d" % os.WEXITSTATUS(status)
    return "signal %d" % os.WTERMSIG(status)


def program_env():
    env = dict(os.environ)
    env["TERM"] = "xterm-256color"
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "NO_COLOR", "COLORTERM"):
        env.pop(name, None)
    return env


def no_core_files():
    """The signals that dump core are sent on purpose here: no core file is wanted."""
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def start_controlling(syllogrid, columns=80, rows=25, arguments=("--display=terminal",),
                      env=None):
    """The program on a new pseudo-terminal that is its controlling terminal."""
    pid, master = pty.fork()
    if pid == 0:
        os.execve(syllogrid, [syllogrid, *arguments], env or program_env())
    set_size(master, columns, rows)
    return pid, master


def start_on_slave(syllogrid):
    """The program with a pseudo-terminal as standard input and output but not as its
    controlling terminal, so that closing the other end is an end of input, not a SIGHUP.
    The caller keeps the slave open to read its modes; those from before the program started
    are returned too, since the program may take the terminal before the caller looks."""
    master, slave = os.openpty()
    set_size(master, 80, 25)
    before = termios.tcgetattr(slave)
    process = subprocess.Popen([syllogrid, "--display=terminal"], stdin=slave, stdout=slave,
                               stderr=subprocess.DEVNULL, env=program_env(),
                               start_new_session=True, preexec_fn=no_core_files)
    return process, master, slave, before


def interrupt(pid, master):
    """Types Ctrl-C, which ends the program with status 130."""
    os.write(master, b"\x03")
    status = wait_status(pid)
    if exit_status(status) != "exit 130":
        raise Failure("after Ctrl-C: %s" % exit_status(status))


# [SECTION] Checks

def check_command_line(syllogrid):
    def run(*arguments, env=None):
        return subprocess.run([syllogrid, *arguments], capture_output=True,
                              stdin=subprocess.DEVNULL, env=env or program_env())

    version = run("--version")
    if version.returncode != 0 or version.stdout != b"syllogrid 2.1.0\n":
        raise Failure("--version gave %r, %d" % (version.stdout, version.returncode))
    helped = run("--help")
    if helped.returncode != 0 or not helped.stdout.startswith(b"usage: syllogrid"):
        raise Failure("--help gave %r, %d" % (helped.stdout[:60], helped.returncode))
    for arguments in (["--bogus"], ["--display=tty"], ["--display"], ["extra"]):
        bad = run(*arguments)
        if bad.returncode != 2 or b"usage: syllogrid" not in bad.stderr or bad.stdout:
            raise Failure("%s gave %r on stderr, %d" % (arguments, bad.stderr, bad.returncode))
    alone = run("--display=terminal")
    lines = alone.stderr.decode().splitlines()
    if alone.returncode != 1 or len(lines) != 1 or "terminal" not in lines[0]:
        raise Failure("--display=terminal without one gave %r, %d" % (alone.stderr,
                                                                     alone.returncode))
    automatic = run()
    if automatic.returncode != 1 or not automatic.stderr.decode().strip().endswith(
            "on standard input and output"):
        raise Failure("no display at all gave %r, %d" % (automatic.stderr, automatic.returncode))


def check_hang_up(syllogrid):
    """Closing the terminal (a hang-up) ends the program promptly with status 129."""
    pid, master = start_controlling(syllogrid)
    read_until(master, b"SYLLOGRID 2.1")
    os.close(master)
    status = wait_status(pid)
    if exit_status(status) != "exit 129":
        raise Failure("after a hang-up: %s" % exit_status(status))


def check_end_of_input(syllogrid):
    """A terminal whose input ends, without a hang-up signal, ends the program with 129."""
    process, master, slave, _ = start_on_slave(syllogrid)
    try:
        read_until(master, b"SYLLOGRID 2.1")
        os.close(master)
        deadline = time.monotonic() + WAIT_SECONDS
        while process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.02)
        if process.poll() is None:
            process.kill()
            raise Failure("the program did not end at the end of its input")
        if process.returncode != 129:
            raise Failure("at the end of input: status %d" % process.returncode)
    finally:
        os.close(slave)


def end_of(process):
    """Waits for the program to end; kills it and fails when it does not."""
    try:
        process.wait(timeout=WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise Failure("the program did not end")


def check_crash(syllogrid, number, expect):
    process, master, slave, before = start_on_slave(syllogrid)
    try:
        seen = read_until(master, b"SYLLOGRID 2.1")
        if termios.tcgetattr(slave) == before:
            raise Failure("the program did not change the terminal's modes")
        process.send_signal(number)
        end_of(process)
        seen = read_until(master, LEAVE, seen)
        if termios.tcgetattr(slave) != before:
            raise Failure("the terminal's modes were not restored")
        if process.returncode != expect:
            raise Failure("status %d, expected %d" % (process.returncode, expect))
    finally:
        os.close(master)
        os.close(slave)


def check_abort(syllogrid):
    """An abort restores the terminal's modes and screen, then ends by the signal."""
    check_crash(syllogrid, signal.SIGABRT, -signal.SIGABRT)


def check_hang_up_signal(syllogrid):
    """A SIGHUP sent by kill, the terminal still there, restores it and ends with 129."""
    check_crash(syllogrid, signal.SIGHUP, 129)


def check_quit(syllogrid):
    """Ctrl-\\ (SIGQUIT) restores the terminal and ends with 131."""
    check_crash(syllogrid, signal.SIGQUIT, 131)


def check_signal_pairs(syllogrid):
    """Of two ending signals that arrive together, the first decides. Two sent back to back
    are pending at one moment, and the system hands them over lowest number first; so a pair
    whose first has the higher number is sent in two steps: the second once the terminal has
    been given back, while the program ends. It must neither change the status nor end the
    program by itself."""
    pairs = [(signal.SIGINT, signal.SIGTERM, "together", 130),
             (signal.SIGHUP, signal.SIGINT, "together", 129),
             (signal.SIGQUIT, signal.SIGTERM, "together", 131),
             (signal.SIGTERM, signal.SIGINT, "once given back", 143)]
    failures = []
    for first, second, when, expect in pairs:
        process, master, slave, before = start_on_slave(syllogrid)
        try:
            seen = read_until(master, b"SYLLOGRID 2.1")
            process.send_signal(first)
            if when == "once given back":
                seen = read_until(master, LEAVE, seen)
            process.send_signal(second)
            end_of(process)
            if process.returncode != expect:
                failures.append("%s, then %s (%s): status %d, expected %d" % (
                    first.name, second.name, when, process.returncode, expect))
            if termios.tcgetattr(slave) != before:
                failures.append("%s, then %s: the terminal's modes were not restored"
                                % (first.name, second.name))
        finally:
            os.close(master)
            os.close(slave)
    if failures:
        raise Failure("; ".join(failures))


def ending_signals():
    """Every signal whose default action ends a process, but those the front end acts on
    itself (Ctrl-C, SIGTERM, a hang-up, Ctrl-\\) and the faults, checked apart."""
    names = ["SIGUSR1", "SIGUSR2", "SIGALRM", "SIGVTALRM", "SIGPROF", "SIGXCPU", "SIGXFSZ",
             "SIGPIPE", "SIGTRAP", "SIGSYS", "SIGIO", "SIGPWR", "SIGSTKFLT"]
    numbers = [getattr(signal, name) for name in names if hasattr(signal, name)]
    rtmin, rtmax = signal.SIGRTMIN, signal.SIGRTMAX
    return numbers + [rtmin, rtmin + 1, (rtmin + rtmax) // 2, rtmax]


def check_ending_signals(syllogrid):
    """Each signal that would end the program unhandled gives the terminal back first and
    then ends it as the signal does; the faults too."""
    failures = []
    for number in ending_signals() + [signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE,
                                      signal.SIGILL]:
        try:
            check_crash(syllogrid, number, -number)
        except Failure as failure:
            failures.append("signal %d: %s" % (number, failure))
    if failures:
        raise Failure("; ".join(failures))


def check_small_terminal(syllogrid):
    """A 40x10 terminal shows the sizes and takes no keys; grown to 80x25 it shows the main
    screen; Ctrl-C then ends with 130."""
    pid, master = start_controlling(syllogrid, 40, 10)
    try:
        seen = read_until(master, b"this one is 40x10.")
        if b"SYLLOGRID 2.1" in seen:
            raise Failure("the picture was drawn into a terminal too small for it")
        type_and_settle(pid, master, b"qx")
        set_size(master, 80, 25)
        seen = read_until(master, b"SYLLOGRID 2.1", seen)
        if b"Thanks for using" in seen:
            raise Failure("keys typed while too small reached the tutor")
        os.write(master, b"\x03")
        status = wait_status(pid)
        if exit_status(status) != "exit 130":
            raise Failure("after Ctrl-C: %s" % exit_status(status))
        seen = read_until(master, LEAVE, seen)
    finally:
        os.close(master)


def check_farewell_keys(syllogrid):
    """At the farewell screen any key ends the program, but only a whole key: an unfinished
    escape sequence and a UTF-8 character are dropped, and a lone Esc counts once its wait
    for more bytes is over."""
    for ending, dropped in ((b"\x1b", [b"\x1b[", "\u00e9".encode()]),
                            (b"\x1b[24~", [b"\x1bO"]),
                            (b"z", [b"\x1b[1;5", b"\xe2\x82"])):
        pid, master = start_controlling(syllogrid)
        try:
            seen = read_until(master, b"SYLLOGRID 2.1")
            os.write(master, b"q")
            seen = read_until(master, b"Press any key to continue.", seen)
            for part in dropped:
                try:
                    type_and_settle(pid, master, part)
                except process_watch.Ended:
                    raise Failure("%r ended the farewell wait" % part) from None
            os.write(master, ending)
            status = wait_status(pid)
            if exit_status(status) != "exit 0":
                raise Failure("after %r: %s" % (ending, exit_status(status)))
        finally:
            os.close(master)


def check_escape_deadline(syllogrid):
    """The rest of an escape sequence may take up to 100 ms to arrive: ESC [ A in one piece is
    the Up key, which the main screen ignores, while ESC alone, a pause well past the
    deadline (the program waiting with no deadline again), then "[A" is Esc, "[" and the
    premise letter A."""
    pid, master = start_controlling(syllogrid)
    try:
        seen = read_until(master, b"SYLLOGRID 2.1")
        type_and_settle(pid, master, b"\x1b[A")
        type_and_settle(pid, master, b"\x1b")
        os.write(master, b"[A")
        seen = read_until(master, b"All M are P", seen)
        interrupt(pid, master)
    finally:
        os.close(master)


def check_stalled_terminal(syllogrid):
    """A terminal that stops reading does not keep the program from ending: with its output
    stuck, SIGTERM still ends it with 143, and its modes are put back without the screen
    sequences that could not be written."""
    pid, master = start_controlling(syllogrid)
    try:
        read_until(master, b"SYLLOGRID 2.1")
        before = termios.tcgetattr(master)
        # Each "A" shades two regions and each "S" clears them again: frames of a few hundred
        # cells each, far more than the terminal's buffer holds while nobody reads it.
        os.write(master, b"AS" * 400)
        stuck = lambda: process_watch.output_stuck(pid)
        if stuck() is None:
            time.sleep(0.5)
        else:
            process_watch.wait_until("the program's output to stall", stuck, lambda: ended(pid))
        os.kill(pid, signal.SIGTERM)
        status = wait_status(pid)
        if exit_status(status) != "exit 143":
            raise Failure("after SIGTERM on a stalled terminal: %s" % exit_status(status))
        after = termios.tcgetattr(master)
        if after[3] & termios.ECHO == 0 or after[3] & termios.ICANON == 0:
            raise Failure("the terminal was left without echo or canonical input")
        if before[3] & termios.ECHO != 0:
            raise Failure("the program never took the terminal's modes")
    finally:
        os.close(master)


# Parts of the names of the libraries that a window brings: SDL, X11 and its protocol
# library, Wayland, and the program's own window module.
WINDOW_LIBRARIES = (b"libSDL2", b"libX11", b"libxcb", b"libwayland", b"syllogrid-window")


def check_no_window_libraries(syllogrid):
    """The terminal never loads the window's libraries: not when it is asked for, even with a
    display named, and not when "auto" finds no display."""
    named = dict(program_env(), DISPLAY=":97", WAYLAND_DISPLAY="wayland-97")
    for arguments, env in ((["--display=terminal"], named), (["--display=auto"], None)):
        pid, master = start_controlling(syllogrid, arguments=arguments, env=env)
        try:
            read_until(master, b"SYLLOGRID 2.1")
            with open("/proc/%d/maps" % pid, "rb") as maps:
                mapped = {line.split()[-1] for line in maps if line.count(b"/") > 0}
            loaded = sorted(path.decode() for path in mapped
                            if any(name in path for name in WINDOW_LIBRARIES))
            if loaded:
                raise Failure("%s maps %s" % (" ".join(arguments), ", ".join(loaded)))
            if not any(b"libc.so" in path or b"libc-" in path for path in mapped):
                raise Failure("%s: its maps name no C library, so they were misread"
                              % " ".join(arguments))
            interrupt(pid, master)
        finally:
            os.close(master)


CHECKS = {
    "no_window_libraries": check_no_window_libraries,
    "farewell_keys": check_farewell_keys,
    "command_line": check_command_line,
    "hang_up": check_hang_up,
    "end_of_input": check_end_of_input,
    "abort": check_abort,
    "quit": check_quit,
    "signal_pairs": check_signal_pairs,
    "hang_up_signal": check_hang_up_signal,
    "ending_signals": check_ending_signals,
    "small_terminal": check_small_terminal,
    "escape_deadline": check_escape_deadline,
    "stalled_terminal": check_stalled_terminal,
}


def main():
    return check_runner.run_checks(
        __doc__, CHECKS, lambda check, arguments: check(os.path.abspath(arguments[0])))


if __name__ == "__main__":
    sys.exit(main())
