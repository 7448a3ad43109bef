#!/usr/bin/env python3
"""Checks of syllogrid on terminals of every kind: a locale that is not UTF-8 gets plain ASCII,
the Linux console gets its half blocks and no braille, no quarter blocks, a terminal that cannot move its cursor
(TERM=dumb, or no TERM) is refused with one line and nothing written to it, and --seed asks the
same first question as syllogrid-snap --seed.

usage: display_checks.py CHECK SYLLOGRID SNAP TMUX
"""

import errno
import os
import pty
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_runner  # noqa: E402
import process_watch  # noqa: E402
import pty_checks  # noqa: E402
import tmux_checks  # noqa: E402

Failure = check_runner.Failure
# Keys that draw every kind of picture: shading, straddle figures, the review and a test.
SESSION = [b"AK", b"S", b"CM", b"S", b"R", b" ", b" ", b" ", b"S", b"T"]


def session_output(syllogrid, env):
    """Everything the program writes to an 80x25 terminal over SESSION and a Ctrl-C."""
    pid, master = pty.fork()
    if pid == 0:
        os.execve(syllogrid, [syllogrid, "--display=terminal"], env)
    pty_checks.set_size(master, 80, 25)
    try:
        seen = pty_checks.read_until(master, b"SYLLOGRID 2.1")
        for keys in SESSION:
            seen += type_and_read(pid, master, keys)
        os.write(master, b"\x03")
        seen = pty_checks.read_until(master, pty_checks.LEAVE, seen)
        status = pty_checks.exit_status(pty_checks.wait_status(pid))
        if status != "exit 130":
            raise Failure("after Ctrl-C: %s" % status)
        return seen
    finally:
        os.close(master)


def type_and_read(pid, master, keys):
    """Types `keys` and returns what the program writes until it has read them and waits for
    the next key, so that each picture is drawn before the next keys come. The output is read
    while it waits, so that the program never waits on a full terminal."""
    written = bytearray()

    def read_meanwhile():
        written.extend(drain(master))

    before = process_watch.bytes_read(pid)
    os.write(master, keys)
    try:
        process_watch.wait_for_key_wait(pid, before, len(keys), lambda: pty_checks.ended(pid),
                                        meanwhile=read_meanwhile)
    except process_watch.Ended:
        raise Failure("the program ended after the keys %r" % keys)
    read_meanwhile()
    return bytes(written)


def drain(fd):
    """What the program has written to the terminal so far and nobody has read, without
    waiting for more."""
    data = b""
    while True:
        ready, _, _ = pty_checks.select.select([fd], [], [], 0)
        if not ready:
            return data
        try:
            data += os.read(fd, 65536)
        except OSError as error:
            # The program's side of the terminal has closed: it has ended.
            if error.errno == errno.EIO:
                return data
            raise


def environment(**values):
    env = pty_checks.program_env()
    for name in ("LC_ALL", "LC_CTYPE", "LANG"):
        env.pop(name, None)
    env.update(values)
    return env


def check_ascii(syllogrid, snap, tmux):
    """Under LANG=C every byte written is ASCII, and the marks still show as x."""
    seen = session_output(syllogrid, environment(LANG="C", TERM="xterm"))
    high = [b for b in seen if b > 127]
    if high:
        raise Failure("%d bytes above 127, the first 0x%02x" % (len(high), high[0]))
    if b"x" not in seen or b"(c)" not in seen or b"\x1b[7m" not in seen:
        raise Failure("no ASCII picture: %r" % seen[-200:])


def check_linux_console(syllogrid, snap, tmux):
    """TERM=linux with a UTF-8 locale draws the half blocks its font has, never braille or a
    quarter block."""
    seen = session_output(syllogrid, environment(LANG="C.UTF-8", TERM="linux"))
    text = seen.decode("utf-8")
    foreign = [c for c in text if "\u2800" <= c <= "\u28ff" or "\u2596" <= c <= "\u259f"]
    if foreign:
        raise Failure("%d characters the console lacks, the first %r" % (len(foreign), foreign[0]))
    if "\u2580" not in text or "\u2584" not in text or "\u00a9" not in text:
        raise Failure("no half blocks, or no copyright sign")


def check_braille(syllogrid, snap, tmux):
    """A UTF-8 locale on another terminal draws braille; LC_ALL wins over LANG."""
    seen = session_output(syllogrid, environment(LC_ALL="C.UTF-8", LANG="C", TERM="xterm"))
    if not any("\u2800" <= c <= "\u28ff" for c in seen.decode("utf-8")):
        raise Failure("no braille under LC_ALL=C.UTF-8")


def check_refused(syllogrid, snap, tmux):
    """TERM=dumb and no TERM at all: one line on standard error, status 1, nothing written."""
    for term in ("dumb", None):
        env = environment(LANG="C.UTF-8")
        env.pop("TERM", None)
        if term is not None:
            env["TERM"] = term
        master, slave = os.openpty()
        pty_checks.set_size(master, 80, 25)
        try:
            try:
                process = subprocess.run([syllogrid, "--display=terminal"], stdin=slave,
                                         stdout=slave, stderr=subprocess.PIPE, env=env,
                                         timeout=30)
            except subprocess.TimeoutExpired:
                raise Failure("TERM=%s: the program started instead of refusing" % term)
            written = drain(master)
        finally:
            os.close(master)
            os.close(slave)
        lines = process.stderr.decode().splitlines()
        if process.returncode != 1 or len(lines) != 1 or "cursor" not in lines[0]:
            raise Failure("TERM=%s: status %d, stderr %r" % (term, process.returncode,
                                                             process.stderr))
        if term is not None and term not in lines[0]:
            raise Failure("the message does not name the terminal: %r" % lines[0])
        if written:
            raise Failure("TERM=%s: %r written to the terminal" % (term, written[:80]))


def check_seed(syllogrid, snap, tmux):
    """syllogrid --seed N asks the same first question as syllogrid-snap --seed N."""
    for seed in ("0", "42", "4294967295"):
        with tempfile.TemporaryDirectory(prefix="syllogrid-seed-") as work:
            command = tmux_checks.wrapped_command(syllogrid, work).replace(
                "--display=terminal", "--display=terminal --seed " + seed)
            pane = tmux_checks.Pane(tmux, command)
            try:
                expected = subprocess.run([snap, "--seed", seed, "--keys", "T", "--text"],
                                          capture_output=True, check=True,
                                          stdin=subprocess.DEVNULL).stdout.decode().split("\n")
                tmux_checks.wait_for_screen(pane, snap, "")
                pane.send_literal("T")

                def asked():
                    problems = tmux_checks.grid_mismatches(pane.lines(), expected[:25])
                    return True if not problems else problems[0]

                tmux_checks.wait_for("the question of seed " + seed, asked, pane)
            finally:
                pane.close()


def check_reading(syllogrid, snap, tmux):
    """syllogrid --reading boolean shows what syllogrid-snap --reading boolean shows: the note
    of the reading on the main screen, a diagram without the marks of existential import, and
    seed 77's first question, AAI-1, judged invalid for the existential fallacy."""
    with tempfile.TemporaryDirectory(prefix="syllogrid-reading-") as work:
        command = tmux_checks.wrapped_command(syllogrid, work).replace(
            "--display=terminal", "--display=terminal --seed 77 --reading boolean")
        pane = tmux_checks.Pane(tmux, command)
        try:
            typed = ""
            for keys in ("", "AI", "S", "T", "I"):
                if keys:
                    pane.send_literal(keys)
                typed += keys
                expected = subprocess.run(
                    [snap, "--seed", "77", "--reading", "boolean", "--keys", typed, "--text"],
                    capture_output=True, check=True, stdin=subprocess.DEVNULL).stdout.decode()
                lines = expected.split("\n")[:25]
                if typed == "":
                    expect_in(lines[24], "Boolean reading")
                if typed.endswith("I") and typed.startswith("AIST"):
                    expect_in(expected, "Correct!  This AAI-1 argument form is INVALID.")
                    expect_in(expected, "It contains the following fallacies: EXISTENTIAL FALLACY")

                def shown():
                    problems = tmux_checks.grid_mismatches(pane.lines(), lines)
                    return True if not problems else problems[0]

                tmux_checks.wait_for("the Boolean screen after %r" % typed, shown, pane)
        finally:
            pane.close()


def expect_in(text, words):
    if words not in text:
        raise check_runner.Failure("%r not in %r" % (words, text))


CHECKS = {
    "ascii": check_ascii,
    "linux_console": check_linux_console,
    "braille": check_braille,
    "refused": check_refused,
    "seed": check_seed,
    "reading": check_reading,
}


def main():
    def run(check, arguments):
        syllogrid, snap, tmux = arguments
        check(os.path.abspath(syllogrid), os.path.abspath(snap), tmux)

    return check_runner.run_checks(__doc__, CHECKS, run)


if __name__ == "__main__":
    sys.exit(main())
