#!/usr/bin/env python3
"""Checks of syllogrid's start-up question to its terminal about images, on a pseudo-terminal
whose other end is this script, playing a terminal that answers in time, late, never, or with
garbage: the program waits at most its bound, never takes an answer (or garbage) as keys, keeps
what is typed, and draws sixel or kitty images where they are answered for, in the colours the
terminal says its text rows are shown in.

usage: graphics_checks.py CHECK SYLLOGRID
"""

import base64
import os
import re
import select
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_runner  # noqa: E402
import pty_checks  # noqa: E402

Failure = check_runner.Failure
QUERY_END = b"\x1b[c"
KITTY_QUERY = b"\x1b_Gi=31,"
# The first frame has drawn the title block's first line.
FIRST_FRAME = b"SYLLOGRID 2.1"
# The colours of palette entries, asked as OSC 4 ; INDEX ; ? ST.
PALETTE_QUERY = b"\x1b]4;"
# xterm's answers for its colours 4 and 7 (16 colours: TERM=xterm) and 19 and 248 (256
# colours: TERM=xterm-256color).
XTERM_16 = b"\x1b]4;4;rgb:0000/0000/eeee\x1b\\\x1b]4;7;rgb:e5e5/e5e5/e5e5\x1b\\"
XTERM_256 = b"\x1b]4;19;rgb:0000/0000/afaf\x1b\\\x1b]4;248;rgb:a8a8/a8a8/a8a8\x1b\\"
SIXEL_ATTRIBUTES = b"\x1b[6;20;10t\x1b[?63;1;2;4;22c"
# The program's bound on the wait, and what a loaded machine may add to it.
BOUND = 0.1
SLACK = 0.6


def start(syllogrid, arguments=(), **environment):
    env = pty_checks.program_env()
    env["LANG"] = "C.UTF-8"
    env.pop("TMUX", None)
    env.pop("STY", None)
    env.update(environment)
    return pty_checks.start_controlling(syllogrid, arguments=("--display=terminal", *arguments),
                                        env=env)


def quiet_for(fd, seconds):
    """What the program writes within `seconds`."""
    data = b""
    deadline = time.monotonic() + seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            return data
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            data += os.read(fd, 65536)


def expect_no_keys_then_a_key(master, seconds, what):
    """Nothing is drawn within `seconds` (so nothing of `what` was taken as keys), and a key
    typed then is taken as it should be."""
    after = quiet_for(master, seconds)
    if after:
        raise Failure("%s was taken as keys: %r" % (what, after[:200]))
    os.write(master, b"A")
    pty_checks.read_until(master, b"All M are P")


def finish(pid, master):
    try:
        pty_checks.interrupt(pid, master)
    finally:
        os.close(master)


def first_frame_after(master):
    """Reads the question and leaves it unanswered; returns the output, and the seconds from
    the question's end to the first frame."""
    seen = pty_checks.read_until(master, QUERY_END)
    asked = time.monotonic()
    seen = pty_checks.read_until(master, FIRST_FRAME, seen)
    return seen, time.monotonic() - asked


def check_never(syllogrid):
    """A terminal that never answers: the first frame comes after the bound, not much later,
    in text cells."""
    pid, master = start(syllogrid)
    try:
        seen, waited = first_frame_after(master)
        if not BOUND - 0.01 <= waited <= BOUND + SLACK:
            raise Failure("the first frame came %.3f s after the question" % waited)
        if b"\x1bP" in seen or b"\x1b_Ga=T" in seen:
            raise Failure("an image without an answer")
    finally:
        finish(pid, master)


# Answers that come after the bound: what came in time (before the first frame), and what
# came after it.
LATE_ANSWERS = [
    ("the late answer", b"",
     b"\x1b_Gi=31;OK\x1b\\" + XTERM_256 + b"\x1b[6;20;10t\x1b[?63;1;4c"),
    ("the rest of an answer cut by the bound", b"\x1b[?63;1", b";4c"),
    ("the rest of a colour cut by the bound",
     b"\x1b]4;19;rgb:0000/0000/afaf\x1b\\\x1b]4;248;rgb:a8", b"a8/a8a8/a8a8\x1b\\\x1b[?63;1;4c"),
]


def check_late(syllogrid):
    """An answer, or the rest of one, that comes after the bound: the picture stays in cells,
    and what came late (whose last letter is the premise key c) is no key: nothing is drawn
    for it, and the next key is taken as it should be."""
    for what, in_time, late in LATE_ANSWERS:
        pid, master = start(syllogrid)
        try:
            pty_checks.read_until(master, QUERY_END)
            if in_time:
                os.write(master, in_time)
            pty_checks.read_until(master, FIRST_FRAME)
            quiet_for(master, 0.2)
            os.write(master, late)
            expect_no_keys_then_a_key(master, 0.5, what)
        finally:
            finish(pid, master)


def check_garbage(syllogrid):
    """Garbage instead of an answer: no key is typed, the wait ends at the bound, and keys
    typed afterwards work."""
    pid, master = start(syllogrid)
    try:
        pty_checks.read_until(master, QUERY_END)
        asked = time.monotonic()
        os.write(master, b"\x1b[?x\x1b[6;::;<t\x1b]junk\x07\x1bZ\x1b_Gjunk\x1b\\\x1b[\x01")
        pty_checks.read_until(master, FIRST_FRAME)
        waited = time.monotonic() - asked
        if waited > BOUND + SLACK:
            raise Failure("the first frame came %.3f s after the question" % waited)
        expect_no_keys_then_a_key(master, 0.4, "garbage")
    finally:
        finish(pid, master)


def check_sixel(syllogrid):
    """Sixel answered in time, with the cell size, and a key typed with the answer: the
    diagram's rows are one sixel image of 800x240 and the key is taken."""
    pid, master = start(syllogrid)
    try:
        seen = pty_checks.read_until(master, QUERY_END)
        if KITTY_QUERY not in seen:
            raise Failure("no kitty query outside a multiplexer")
        os.write(master, b"\x1b[6;20;10t\x1b[?63;1;2;4;22cK")
        seen = pty_checks.read_until(master, b"Some M are S")
        if b'\x1bP0;1;0q"1;1;800;240' not in seen:
            raise Failure("no sixel image of 800x240: %r" % seen[:300])
        # A change of the diagram draws it again.
        os.write(master, b"S")
        pty_checks.read_until(master, b"\x1bP0;1;0q")
    finally:
        finish(pid, master)


def check_kitty(syllogrid):
    """The kitty protocol answered: the diagram is a kitty image, deleted at the end."""
    pid, master = start(syllogrid)
    try:
        pty_checks.read_until(master, QUERY_END)
        os.write(master, b"\x1b_Gi=31;OK\x1b\\\x1b[?62;22c")
        seen = pty_checks.read_until(master, b"\x1b_Ga=T,f=24,s=640,v=96")
        os.write(master, b"\x03")
        seen = pty_checks.read_until(master, pty_checks.LEAVE, seen)
        if b"\x1b_Ga=d,d=I,i=1" not in seen[seen.rfind(b"\x1b_Ga=T"):]:
            raise Failure("the image was not deleted at the end")
        status = pty_checks.exit_status(pty_checks.wait_status(pid))
        if status != "exit 130":
            raise Failure("after Ctrl-C: %s" % status)
    finally:
        os.close(master)


def check_not_asked(syllogrid):
    """Where images are not wanted (the Linux console, NO_COLOR, --graphics=cells) nothing is
    asked and the first frame comes at once; in 24-bit colour no colours are asked, and inside
    tmux neither the kitty query nor the colours."""
    cases = [((), {"TERM": "linux"}), ((), {"NO_COLOR": "1"}), (("--graphics=cells",), {})]
    for arguments, environment in cases:
        pid, master = start(syllogrid, arguments, **environment)
        try:
            seen = pty_checks.read_until(master, FIRST_FRAME)
            if QUERY_END in seen or KITTY_QUERY in seen:
                raise Failure("%s %s: the terminal was asked" % (arguments, environment))
        finally:
            finish(pid, master)
    pid, master = start(syllogrid, COLORTERM="truecolor")
    try:
        seen = pty_checks.read_until(master, QUERY_END)
        if PALETTE_QUERY in seen:
            raise Failure("colours were asked in 24-bit colour")
        os.write(master, b"\x1b[?1;2c")
        pty_checks.read_until(master, FIRST_FRAME, seen)
    finally:
        finish(pid, master)
    pid, master = start(syllogrid, TMUX="/tmp/tmux-0/default,1,0", TERM="tmux-256color")
    try:
        seen = pty_checks.read_until(master, QUERY_END)
        if KITTY_QUERY in seen:
            raise Failure("the kitty query was sent inside tmux")
        if PALETTE_QUERY in seen:
            raise Failure("colours were asked inside tmux")
        os.write(master, b"\x1b[?1;2c")
        pty_checks.read_until(master, FIRST_FRAME, seen)
    finally:
        finish(pid, master)


def sixel_registers(master, seen=b""):
    """The colour registers of the first sixel image the program draws, as percentages."""
    seen = pty_checks.read_until(master, b"\x1bP0;1;0q", seen)
    start = seen.index(b"\x1bP0;1;0q")
    seen = pty_checks.read_until(master, b"\x1b\\", seen[start:])
    image = seen[:seen.index(b"\x1b\\")]
    return {int(number): (int(r), int(g), int(b))
            for number, r, g, b in re.findall(rb"#(\d+);2;(\d+);(\d+);(\d+)", image)}


def percent(rgb):
    """A colour as sixel's RGB percentages."""
    return tuple(round(level * 100 / 255) for level in rgb)


def check_colours(syllogrid):
    """The colours of the text rows' palette entries are asked before the device attributes,
    and the sixel image paints its paper and ink in the colours answered; where the terminal
    does not answer, or answers garbage or cut short, in the tutor's own (170,170,170) and
    (0,0,170). No answer is taken as keys (the letters of "rgb:e5e5" are premise keys)."""
    own = {0: percent((170, 170, 170)), 1: percent((0, 0, 170))}
    cases = [
        ("16 colours answered", "xterm", b"\x1b]4;4;?\x1b\\\x1b]4;7;?\x1b\\", XTERM_16,
         {0: percent((229, 229, 229)), 1: percent((0, 0, 238))}),
        ("256 colours answered, two digits, BEL", "xterm-256color",
         b"\x1b]4;19;?\x1b\\\x1b]4;248;?\x1b\\",
         b"\x1b]4;19;rgb:00/00/af\x07\x1b]4;248;rgb:a8/a8/a8\x07",
         {0: percent((168, 168, 168)), 1: percent((0, 0, 175))}),
        ("no answer", "xterm", b"\x1b]4;4;?\x1b\\\x1b]4;7;?\x1b\\", b"", own),
        ("garbage", "xterm", b"\x1b]4;4;?\x1b\\", b"\x1b]4;4;rgb:zz/zz/zz\x1b\\\x1b]4;7;?\x07"
         b"\x1b]4;7;rgb:e5e5/e5e5\x1b\\\x1b]4;e;ae\x1b\\", own),
        ("cut short by the device attributes", "xterm", b"\x1b]4;7;?\x1b\\",
         b"\x1b]4;4;rgb:0000/0000/eeee\x1b\\\x1b]4;7;rgb:e5e5/e5", {0: own[0], 1: percent((0, 0, 238))}),
    ]
    for name, term, asked, answer, registers in cases:
        pid, master = start(syllogrid, TERM=term)
        try:
            seen = pty_checks.read_until(master, QUERY_END)
            query = seen[seen.index(b"\x1b"):]
            if asked not in query or query.index(PALETTE_QUERY) > query.index(QUERY_END):
                raise Failure("%s: the colours were not asked before the device attributes: %r"
                              % (name, query[:200]))
            os.write(master, answer + SIXEL_ATTRIBUTES)
            shown = sixel_registers(master)
            if shown != registers:
                raise Failure("%s: the image's registers are %r, not %r" % (name, shown, registers))
            expect_no_keys_then_a_key(master, 0.4, "%s: an answer" % name)
        finally:
            finish(pid, master)


def check_kitty_colours(syllogrid):
    """The kitty protocol answered with the colours: the kitty image's pixels are the text
    rows' grey and blue, where the tutor's background and ink are."""
    pid, master = start(syllogrid, TERM="xterm")
    try:
        pty_checks.read_until(master, QUERY_END)
        os.write(master, b"\x1b_Gi=31;OK\x1b\\" + XTERM_16 + b"\x1b[?62;22c")
        seen = pty_checks.read_until(master, b"\x1b_Ga=T,f=24,s=640,v=96")
        seen = seen[seen.index(b"\x1b_Ga=T"):]
        payload = b""
        while True:
            seen = pty_checks.read_until(master, b"\x1b\\", seen)
            piece, seen = seen.split(b"\x1b\\", 1)
            payload += piece.split(b";", 1)[1]
            if b"m=0" in piece.split(b";", 1)[0]:
                break
            seen = pty_checks.read_until(master, b"\x1b_G", seen)
            seen = seen[seen.index(b"\x1b_G"):]
        pixels = zlib.decompress(base64.b64decode(payload))
        colours = {pixels[at:at + 3] for at in range(0, len(pixels), 3)}
        if colours != {bytes((229, 229, 229)), bytes((0, 0, 238))}:
            raise Failure("the kitty image's colours are %r" % sorted(colours))
    finally:
        finish(pid, master)


CHECKS = {
    "never": check_never,
    "late": check_late,
    "garbage": check_garbage,
    "sixel": check_sixel,
    "kitty": check_kitty,
    "not_asked": check_not_asked,
    "colours": check_colours,
    "kitty_colours": check_kitty_colours,
}


def main():
    return check_runner.run_checks_on_programs(__doc__, CHECKS)


if __name__ == "__main__":
    sys.exit(main())
