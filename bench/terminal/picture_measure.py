#!/usr/bin/env python3
"""How closely the diagram in a real terminal looks like the tutor's own pixels.

xterm (FreeType, DejaVu Sans Mono 12 pt, 80x25, cells of 10x20 pixels) under Xvfb runs
`syllogrid --display=terminal` over a key script; its window is captured once it has settled.
Each cell of the diagram's rows 1-11 is cut into 2x4 blocks (5x5 pixels of xterm's); for each
block, the share of its light that is ink (each pixel's place between the paper's colour and
the ink's) is compared with the share of ink pixels in the same block (4x2 pixels) of
`syllogrid-snap --png` for the same keys. Over the blocks that hold ink in either picture it
gives the mean difference, and the largest difference of a whole cell's share.

With --chafa, chafa prints the snapshot's rows 1-11 (`chafa --size 80x11 --stretch`, its own
symbols, in 24-bit colour) in the same xterm instead, as a reference.

usage: picture_measure.py SYLLOGRID SYLLOGRID_SNAP [--chafa] [--vt340] [--graphics MODE]
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "support"))
import terminal_picture  # noqa: E402
import xterm_session  # noqa: E402

SCRIPTS = [
    ("main screen", 0, ""),
    ("EK", 0, "EK"),
    ("AK", 0, "AK"),
    ("HO", 0, "HO"),
    ("ST, seed 7", 7, "ST"),
    ("review 1", 0, "R"),
    ("review 40", 0, "R" + " " * 39),
]


def measure(args, name, seed, keys, folder):
    png = os.path.join(folder, "snap.png")
    subprocess.run([args.snap, "--seed", str(seed), "--keys", keys, "--png", png], check=True)
    snapshot = xterm_session.read_picture(png)
    environment = {"LANG": "C.UTF-8"}
    ink, paper = terminal_picture.XTERM_INK, terminal_picture.XTERM_PAPER
    if args.colours == "24bit":
        environment["COLORTERM"] = "truecolor"
        ink, paper = terminal_picture.INK, terminal_picture.PAPER
    options = ["-ti", "vt340"] if args.vt340 else []
    if args.chafa:
        crop = os.path.join(folder, "diagram.png")
        subprocess.run(["convert", png, "-crop", "640x88+0+0", "+repage", crop], check=True)
        command = ["sh", "-c", 'printf "\\033[?25l"; chafa --size 80x11 --stretch "$0"; '
                               'exec sleep 60', crop]
        keys = ""
    else:
        command = [args.syllogrid, "--display=terminal", "--seed", str(seed)]
        if args.graphics:
            command += ["--graphics", args.graphics]
    with xterm_session.XtermSession(command, environment, options) as session:
        session.settled()
        session.type(keys)
        shown = session.settled()
        if args.keep:
            path = os.path.join(args.keep, name.replace(" ", "-").replace(",", "") + ".ppm")
            with open(path, "wb") as out:
                out.write(b"P6 %d %d 255\n" % (shown.width, shown.height) + shown.data)
    return terminal_picture.compare(terminal_picture.terminal_blocks(shown, ink, paper),
                                    terminal_picture.snapshot_blocks(snapshot))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("syllogrid")
    parser.add_argument("snap")
    parser.add_argument("--chafa", action="store_true", help="chafa instead of syllogrid")
    parser.add_argument("--vt340", action="store_true", help="xterm -ti vt340 (sixel)")
    parser.add_argument("--graphics", help="syllogrid's --graphics")
    parser.add_argument("--colours", choices=("24bit", "16"), default="24bit",
                        help="24-bit colour (COLORTERM=truecolor, as for the tutor's own "
                        "colours) or xterm's 16, which a plain TERM=xterm gets")
    parser.add_argument("--keep", help="a folder to keep the captures in (PPM)")
    args = parser.parse_args()
    missing = xterm_session.missing_tools()
    if missing:
        sys.exit("picture_measure.py: missing " + ", ".join(missing))
    print("%-12s %10s %10s %8s %7s" % ("script", "mean block", "worst cell", "at", "blocks"))
    means = []
    with tempfile.TemporaryDirectory() as folder:
        for name, seed, keys in SCRIPTS:
            mean, worst, cell, count = measure(args, name, seed, keys, folder)
            means.append(mean)
            print("%-12s %10.3f %10.2f %8s %7d" % (name, mean, worst, "%d,%d" % cell, count))
    print("%-12s %10.3f" % ("mean", sum(means) / len(means)))


if __name__ == "__main__":
    main()
