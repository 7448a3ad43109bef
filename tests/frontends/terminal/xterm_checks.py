#!/usr/bin/env python3
"""syllogrid end to end in a real xterm on a private Xvfb (DejaVu Sans Mono, cells of 10x20
pixels): the keys typed into xterm's window, the window captured, and the diagram's rows
compared block by block with syllogrid-snap's pixels for the same keys. In a plain xterm the
diagram is drawn in text cells; in xterm -ti vt340, which draws sixel, it is an image.

usage: xterm_checks.py CHECK SYLLOGRID SNAP
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "support"))
import check_runner  # noqa: E402
import terminal_picture  # noqa: E402
import xterm_session  # noqa: E402

Failure = check_runner.Failure
KEYS = "AK"


def compare_in_xterm(syllogrid, snap, xterm_options):
    with tempfile.TemporaryDirectory(prefix="syllogrid-xterm-") as work:
        png = os.path.join(work, "snap.png")
        subprocess.run([snap, "--keys", KEYS, "--png", png], check=True)
        snapshot = xterm_session.read_picture(png)
        command = [syllogrid, "--display=terminal"]
        environment = {"LANG": "C.UTF-8", "COLORTERM": "truecolor"}
        with xterm_session.XtermSession(command, environment, xterm_options) as session:
            session.settled()
            session.type(KEYS)
            shown = session.settled()
            if not session.running():
                raise Failure("the program ended")
        return terminal_picture.compare(
            terminal_picture.terminal_blocks(shown, terminal_picture.INK, terminal_picture.PAPER),
            terminal_picture.snapshot_blocks(snapshot))


def check_cells(syllogrid, snap):
    """Plain xterm: text cells, each within half a cell of the snapshot's ink, and the blocks
    much nearer than one picture symbol per cell would be."""
    mean, worst, cell, _ = compare_in_xterm(syllogrid, snap, [])
    if mean > 0.15 or worst > 0.5:
        raise Failure("mean block difference %.3f, worst cell %.2f at %s" % (mean, worst, cell))


def check_sixel(syllogrid, snap):
    """xterm -ti vt340: the diagram as a sixel image, nearly the snapshot's own pixels."""
    mean, worst, cell, _ = compare_in_xterm(syllogrid, snap, ["-ti", "vt340"])
    if mean > 0.03 or worst > 0.1:
        raise Failure("mean block difference %.3f, worst cell %.2f at %s" % (mean, worst, cell))


CHECKS = {"cells": check_cells, "sixel": check_sixel}


def main():
    def run(check, arguments):
        missing = xterm_session.missing_tools()
        if missing:
            raise Failure("missing " + ", ".join(missing))
        check(*(os.path.abspath(argument) for argument in arguments))

    return check_runner.run_checks(__doc__, CHECKS, run)


if __name__ == "__main__":
    sys.exit(main())
