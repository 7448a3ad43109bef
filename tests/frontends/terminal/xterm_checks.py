#!/usr/bin/env python3
"""syllogrid end to end in a real xterm on a private Xvfb (DejaVu Sans Mono, cells of 10x20
pixels): the keys typed into xterm's window, the window captured, and the diagram's rows
compared block by block with syllogrid-snap's pixels for the same keys. In a plain xterm the
diagram is drawn in text cells; in xterm -ti vt340, which draws sixel, it is an image, whose
colours are those of the text rows below it, in 24-bit colour and in xterm's 16 alike.

usage: xterm_checks.py CHECK SYLLOGRID SNAP
"""

import collections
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


TRUE_COLOUR = {"LANG": "C.UTF-8", "COLORTERM": "truecolor"}
# xterm sets TERM=xterm and no COLORTERM: the text rows are in its own colours 4 and 7.
SIXTEEN_COLOURS = {"LANG": "C.UTF-8"}
# Sixel gives a colour in whole percentages, a step of 2.55 levels: what it shows lies within
# about half a step of what was asked.
SIXEL_STEP = 2


def run_in_xterm(syllogrid, snap, xterm_options, environment=None):
    """The snapshot's picture and xterm's window after KEYS."""
    with tempfile.TemporaryDirectory(prefix="syllogrid-xterm-") as work:
        png = os.path.join(work, "snap.png")
        subprocess.run([snap, "--keys", KEYS, "--png", png], check=True)
        snapshot = xterm_session.read_picture(png)
        command = [syllogrid, "--display=terminal"]
        with xterm_session.XtermSession(command, environment or TRUE_COLOUR,
                                        xterm_options) as session:
            session.settled()
            session.type(KEYS)
            shown = session.settled()
            if not session.running():
                raise Failure("the program ended")
        return snapshot, shown


def compare_in_xterm(syllogrid, snap, xterm_options, environment=None,
                     ink=terminal_picture.INK, paper=terminal_picture.PAPER):
    snapshot, shown = run_in_xterm(syllogrid, snap, xterm_options, environment)
    return terminal_picture.compare(terminal_picture.terminal_blocks(shown, ink, paper),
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


def colours_of(picture, top, bottom):
    """The colours of a band of rows of the window, most common first."""
    return [rgb for rgb, _ in collections.Counter(
        picture.rgb(x, y) for y in range(top, bottom) for x in range(picture.width)).most_common()]


def near(a, b, step):
    return all(abs(x - y) <= step for x, y in zip(a, b))


def check_sixel_colours(syllogrid, snap):
    """xterm -ti vt340 with its own 16 colours and in 24-bit colour: the image (rows 1-12) is
    painted in exactly two colours, the text rows' background and ink, so that the diagram's
    area and the text below it look alike; and it is still nearly the snapshot's pixels."""
    image_bottom = 12 * terminal_picture.CELL_H
    cases = [("16 colours", SIXTEEN_COLOURS, terminal_picture.XTERM_INK,
              terminal_picture.XTERM_PAPER),
             ("24-bit colour", TRUE_COLOUR, terminal_picture.INK, terminal_picture.PAPER)]
    for name, environment, ink, paper in cases:
        _, shown = run_in_xterm(syllogrid, snap, ["-ti", "vt340"], environment)
        text = colours_of(shown, image_bottom, shown.height)
        if text[0] != paper or ink not in text:
            raise Failure("%s: the text rows are not in %r on %r: %r" % (name, ink, paper,
                                                                          text[:4]))
        image = colours_of(shown, 0, image_bottom)
        if len(image) != 2 or not near(image[0], paper, SIXEL_STEP) or not near(
                image[1], ink, SIXEL_STEP):
            raise Failure("%s: the image is in %r, the text rows in %r on %r"
                          % (name, image[:4], ink, paper))
    mean, worst, cell, _ = compare_in_xterm(syllogrid, snap, ["-ti", "vt340"], SIXTEEN_COLOURS,
                                            terminal_picture.XTERM_INK,
                                            terminal_picture.XTERM_PAPER)
    if mean > 0.03 or worst > 0.1:
        raise Failure("16 colours: mean block difference %.3f, worst cell %.2f at %s"
                      % (mean, worst, cell))


CHECKS = {"cells": check_cells, "sixel": check_sixel, "sixel_colours": check_sixel_colours}


def main():
    def run(check, arguments):
        missing = xterm_session.missing_tools()
        if missing:
            raise Failure("missing " + ", ".join(missing))
        check(*(os.path.abspath(argument) for argument in arguments))

    return check_runner.run_checks(__doc__, CHECKS, run)


if __name__ == "__main__":
    sys.exit(main())
