#!/usr/bin/env python3
"""End-to-end checks of syllogrid in a real terminal: an 80x25 tmux pane on a tmux server of
its own, driven with send-keys and read with capture-pane.

Every text cell of the pane must show what syllogrid-snap --text gives for the same keys;
the cells that the snapshot shows as '#' are drawn from their pixels in the terminal (a block
element or braille) and are only checked to be such a character; the title block's circled c
reads as the copyright sign. Each way out must leave the
pane on its main screen with the cursor shown, the terminal's modes (stty -g) as they were,
and the exit status the program promises.

usage: tmux_checks.py CHECK SYLLOGRID SNAP TMUX
"""

import os
import shlex
import signal
import subprocess
import sys
import tempfile
import time

import check_runner
import process_watch

WAIT_SECONDS = 15.0


Failure = check_runner.Failure


class Pane:
    """One detached tmux session on a private socket, removed again by close()."""

    def __init__(self, tmux, command, columns=80, rows=25):
        self.tmux = tmux
        self.socket = "syllogrid-test-%d-%d" % (os.getpid(), int(time.time() * 1000) % 100000)
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
        self.env["LANG"] = "C.UTF-8"
        self.env["LC_ALL"] = "C.UTF-8"
        self.run("-f", "/dev/null", "new-session", "-d", "-s", "t", "-x", str(columns),
                 "-y", str(rows), command)

    def run(self, *arguments):
        result = subprocess.run([self.tmux, "-L", self.socket, *arguments], env=self.env,
                                stdin=subprocess.DEVNULL, capture_output=True)
        if result.returncode != 0:
            raise Failure("tmux %s failed: %s" % (" ".join(arguments),
                                                  result.stderr.decode(errors="replace")))
        return result.stdout.decode("utf-8", errors="replace")

    def close(self):
        subprocess.run([self.tmux, "-L", self.socket, "kill-server"], env=self.env,
                       stdin=subprocess.DEVNULL, capture_output=True)

    def lines(self):
        text = self.run("capture-pane", "-p", "-N", "-t", "t")
        return text.split("\n")

    def flags(self):
        return self.run("display-message", "-p", "-t", "t",
                        "#{alternate_on} #{cursor_flag}").strip()

    def shell_pid(self):
        """The process the pane started: the shell of its command."""
        return int(self.run("display-message", "-p", "-t", "t", "#{pane_pid}").strip())

    def send_literal(self, text):
        self.run("send-keys", "-t", "t", "-l", text)

    def send_key(self, name):
        self.run("send-keys", "-t", "t", name)


def snap_text(snap, keys):
    result = subprocess.run([snap, "--keys", keys, "--text"], capture_output=True, check=True,
                            stdin=subprocess.DEVNULL)
    rows = result.stdout.decode("ascii").split("\n")[:25]
    if len(rows) != 25 or any(len(row) != 80 for row in rows):
        raise Failure("syllogrid-snap gave no 80x25 text for %r" % keys)
    return rows


# The cell of the title block's circled c (row, column, 1-based).
NOTICE_MARK = (5, 76)


def is_picture(character):
    return character == " " or "\u2580" <= character <= "\u259f" or \
        "\u2801" <= character <= "\u28ff"


def grid_mismatches(lines, expected, top=0, left=0):
    """The cells where the pane differs from the snapshot's text, as readable lines."""
    problems = []
    for row in range(25):
        line = lines[top + row] if top + row < len(lines) else ""
        line = line.ljust(left + 80)
        for column in range(80):
            want = expected[row][column]
            got = line[left + column]
            if want == "#":
                ok = is_picture(got) or (got == "\u00a9" and (row + 1, column + 1) == NOTICE_MARK)
            else:
                ok = got == want
            if not ok:
                problems.append("row %d column %d: %r where %r belongs" %
                                (row + 1, column + 1, got, want))
    return problems


def wait_for(description, condition, pane):
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        outcome = condition()
        if outcome is True:
            return
        if time.monotonic() > deadline:
            try:
                shown = "\n".join(pane.lines())
            except Failure:
                shown = "(gone)"
            raise Failure("timed out waiting for %s: %s\npane:\n%s" % (description, outcome, shown))
        time.sleep(0.05)


def wait_for_screen(pane, snap, keys, top=0, left=0):
    expected = snap_text(snap, keys)

    def matches():
        problems = grid_mismatches(pane.lines(), expected, top, left)
        return True if not problems else "%d cells differ, first %s" % (len(problems), problems[0])

    wait_for("the screen after keys %r" % keys, matches, pane)


def wait_for_file(path, pane):
    wait_for("file " + os.path.basename(path),
             lambda: True if os.path.exists(path) and open(path).read().strip() else "missing",
             pane)
    return open(path).read().strip()


def expect_given_back(pane, work, status):
    """The program has ended with `status` and left the terminal as it found it."""
    got = wait_for_file(os.path.join(work, "status"), pane)
    if got != str(status):
        raise Failure("exit status %s, expected %d" % (got, status))
    after = wait_for_file(os.path.join(work, "after"), pane)
    before = open(os.path.join(work, "before")).read().strip()
    if before != after:
        raise Failure("terminal modes changed:\n before %s\n after  %s" % (before, after))
    flags = pane.flags()
    if flags != "0 1":
        raise Failure("alternate screen and cursor flags are %r, expected '0 1'" % flags)


def wrapped_command(syllogrid, work):
    """A shell line that records the modes, runs the program (its pid in a file), records its
    status and the modes after it, and then keeps the pane open."""
    inner = "echo $$ > pid; exec %s --display=terminal" % shlex.quote(syllogrid)
    return ("cd %s && stty -g > before; sh -c %s; echo $? > status; stty -g > after; "
            "sleep 600" % (shlex.quote(work), shlex.quote(inner)))


# [SECTION] Checks

def check_screens(syllogrid, snap, tmux, work):
    """Text cells match the snapshot key for key, through the main screen, premise entry,
    an extended key, the review and the farewell screen; q and a key end with status 0."""
    pane = Pane(tmux, wrapped_command(syllogrid, work))
    try:
        steps = [("", None), ("A", "A"), ("K", "K"), ("<Up>", "Up"), ("<F5>", "F5"),
                 ("S", "S"), ("e", "e"), ("R", "R"), (" ", "Space"), (" ", "Space"),
                 ("s", "s"), ("q", "q")]
        keys = ""
        for script, key in steps:
            if key is not None:
                if len(key) == 1:
                    pane.send_literal(key)
                else:
                    pane.send_key(key)
            keys += script
            wait_for_screen(pane, snap, keys)
        if pane.flags() != "1 0":
            raise Failure("while running: alternate screen and cursor flags %r" % pane.flags())
        pane.send_literal("x")
        expect_given_back(pane, work, 0)
    finally:
        pane.close()


def check_interrupt(syllogrid, snap, tmux, work):
    """Ctrl-C gives the terminal back and ends with status 130."""
    pane = Pane(tmux, wrapped_command(syllogrid, work))
    try:
        wait_for_screen(pane, snap, "")
        pane.send_key("C-c")
        expect_given_back(pane, work, 130)
    finally:
        pane.close()


def check_terminate(syllogrid, snap, tmux, work):
    """SIGTERM gives the terminal back and ends with status 143, also in the middle of an
    escape sequence."""
    pane = Pane(tmux, wrapped_command(syllogrid, work))
    try:
        wait_for_screen(pane, snap, "")
        pane.send_literal("\x1b[")
        pid = int(wait_for_file(os.path.join(work, "pid"), pane))
        os.kill(pid, signal.SIGTERM)
        expect_given_back(pane, work, 143)
    finally:
        pane.close()


def job_shell(tmux, work):
    """A pane running an interactive bash with job control, waiting at its prompt."""
    pane = Pane(tmux, "cd %s && PS1='$ ' exec bash --norc --noprofile -i" % shlex.quote(work))
    wait_for("the shell's prompt", lambda: True if "$" in "".join(pane.lines()) else "none",
             pane)
    return pane


def run_in_shell(pane, line):
    pane.send_literal(line)
    pane.send_key("Enter")


def job_command(syllogrid):
    """The program as a shell job that records the program's status in the file "status"
    however the job ends; the wrapping shell ignores the signals sent to the whole job, which
    the program handles itself."""
    inner = 'trap "" HUP TERM; "$0" --display=terminal; echo $? > status'
    return "stty -g > before; sh -c %s %s" % (shlex.quote(inner), shlex.quote(syllogrid))


def stop_job(pane, work):
    """Ctrl-Z, then the shell's own word that the job is stopped. The shell may report it on
    the tutor's alternate screen, before the tutor has given the terminal back (the wrapping
    shell stops at once), and the report then vanishes with that screen; so the shell is
    asked again, into a file."""
    pane.send_key("C-z")
    wait_for("the terminal given back", lambda: True if pane.flags() == "0 1" else pane.flags(),
             pane)
    run_in_shell(pane, "jobs > jobs")
    jobs = wait_for_file(os.path.join(work, "jobs"), pane)
    os.remove(os.path.join(work, "jobs"))
    if "Stopped" not in jobs:
        raise Failure("the shell does not report the job as stopped: %r" % jobs)


def expect_resumed(pane, snap, keys):
    wait_for_screen(pane, snap, keys)
    if pane.flags() != "1 0":
        raise Failure("resumed: alternate screen and cursor flags %r" % pane.flags())


def finish_in_shell(pane, work, keys, status=0):
    """Quits the tutor and checks the status and the terminal it left behind."""
    pane.send_literal(keys)
    wait_for("the shell after the program",
             lambda: True if pane.flags() == "0 1" else pane.flags(), pane)
    wait_for_file(os.path.join(work, "status"), pane)
    run_in_shell(pane, "stty -g > after")
    expect_given_back(pane, work, status)


def stopped_job(syllogrid, snap, tmux, work, keys=""):
    """A pane whose shell has the tutor as a job stopped by Ctrl-Z after `keys`."""
    pane = job_shell(tmux, work)
    try:
        run_in_shell(pane, job_command(syllogrid))
        wait_for_screen(pane, snap, "")
        if keys:
            pane.send_literal(keys)
            wait_for_screen(pane, snap, keys)
        stop_job(pane, work)
    except Failure:
        pane.close()
        raise
    return pane


def check_suspend_resume(syllogrid, snap, tmux, work):
    """Ctrl-Z under a job-control shell gives the terminal back; fg redraws it whole."""
    pane = stopped_job(syllogrid, snap, tmux, work, "A")
    try:
        run_in_shell(pane, "stty -g > during; clear; fg")
        expect_resumed(pane, snap, "A")
        before = open(os.path.join(work, "before")).read().strip()
        during = open(os.path.join(work, "during")).read().strip()
        if before != during:
            raise Failure("modes while suspended differ:\n %s\n %s" % (before, during))
        pane.send_literal("K")
        wait_for_screen(pane, snap, "AK")
        finish_in_shell(pane, work, "qx")
    finally:
        pane.close()


def check_background_resume(syllogrid, snap, tmux, work):
    """Ctrl-Z, bg and fg bring the tutor back as Ctrl-Z and fg do, its entries kept; so does
    fg after a start in the background."""
    pane = stopped_job(syllogrid, snap, tmux, work, "A")
    try:
        program = process_watch.program_below(pane.shell_pid(), syllogrid)
        if program is None:
            raise Failure("no process of the program below the pane's shell")
        switches = process_watch.context_switches(program)
        run_in_shell(pane, "bg")
        # Continued in the background, it runs until it takes the terminal back, which stops
        # it again (SIGTTOU).
        process_watch.wait_until(
            "the program to run in the background and stop again",
            lambda: (process_watch.context_switches(program) != switches
                     and process_watch.state(program) == "T"))
        run_in_shell(pane, "clear; fg")
        expect_resumed(pane, snap, "A")
        pane.send_literal("K")
        wait_for_screen(pane, snap, "AK")
        finish_in_shell(pane, work, "qx")
        for name in ("status", "after"):
            os.remove(os.path.join(work, name))
        run_in_shell(pane, "clear; %s &" % job_command(syllogrid))

        def stopped_in_background():
            program = process_watch.program_below(pane.shell_pid(), syllogrid)
            return program is not None and process_watch.state(program) == "T"

        process_watch.wait_until("the program started in the background to stop as it takes "
                                 "the terminal", stopped_in_background)
        run_in_shell(pane, "clear; fg")
        expect_resumed(pane, snap, "")
        pane.send_literal("B")
        wait_for_screen(pane, snap, "B")
        finish_in_shell(pane, work, "qx")
    finally:
        pane.close()


def check_signal_while_suspended(syllogrid, snap, tmux, work):
    """kill of the stopped job ends it at once with 143 and the terminal as it was."""
    pane = stopped_job(syllogrid, snap, tmux, work)
    try:
        run_in_shell(pane, "kill %1")
        wait_for_file(os.path.join(work, "status"), pane)
        run_in_shell(pane, "stty -g > after")
        expect_given_back(pane, work, 143)
    finally:
        pane.close()


def check_hang_up_while_suspended(syllogrid, snap, tmux, work):
    """Closing the pane of a stopped job ends it with the hang-up status, 129."""
    pane = stopped_job(syllogrid, snap, tmux, work)
    try:
        pane.run("kill-pane", "-t", "t")
        got = wait_for_file(os.path.join(work, "status"), pane)
        if got != "129":
            raise Failure("exit status %s after the pane closed, expected 129" % got)
    finally:
        pane.close()


def check_resize(syllogrid, snap, tmux, work):
    """Too small a pane shows the sizes and takes no keys; large enough again, the picture
    comes back whole, and centred in a larger pane."""
    pane = Pane(tmux, wrapped_command(syllogrid, work))
    try:
        wait_for_screen(pane, snap, "")
        pane.run("resize-window", "-t", "t", "-x", "60", "-y", "20")
        notice = "Syllogrid needs an 80x25 terminal; this one is 60x20. Ctrl+C quits."

        def notice_shown():
            # The notice is wider than the pane and wraps onto its second row.
            shown = "".join(line.ljust(60)[:60] for line in pane.lines()[:2]).rstrip()
            return True if shown == notice else shown

        wait_for("the size notice", notice_shown, pane)
        pid = int(wait_for_file(os.path.join(work, "pid"), pane))
        before = process_watch.bytes_read(pid)
        pane.send_literal("A")
        process_watch.wait_for_key_wait(pid, before, 1)
        pane.run("resize-window", "-t", "t", "-x", "80", "-y", "25")
        wait_for_screen(pane, snap, "")
        pane.run("resize-window", "-t", "t", "-x", "100", "-y", "31")
        wait_for_screen(pane, snap, "", top=3, left=10)
        pane.send_literal("B")
        wait_for_screen(pane, snap, "B", top=3, left=10)
        pane.run("resize-window", "-t", "t", "-x", "80", "-y", "25")
        wait_for_screen(pane, snap, "B")
        pane.send_literal("qx")
        expect_given_back(pane, work, 0)
    finally:
        pane.close()


CHECKS = {
    "screens": check_screens,
    "interrupt": check_interrupt,
    "terminate": check_terminate,
    "suspend_resume": check_suspend_resume,
    "background_resume": check_background_resume,
    "signal_while_suspended": check_signal_while_suspended,
    "hang_up_while_suspended": check_hang_up_while_suspended,
    "resize": check_resize,
}


def main():
    def run(check, arguments):
        syllogrid, snap, tmux = arguments
        with tempfile.TemporaryDirectory(prefix="syllogrid-tmux-") as work:
            check(os.path.abspath(syllogrid), os.path.abspath(snap), tmux, work)

    return check_runner.run_checks(__doc__, CHECKS, run)


if __name__ == "__main__":
    sys.exit(main())
