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
import xterm_session  # noqa: E402

INK = (0, 0, 170)
PAPER = (170, 170, 170)
# xterm's own colours 4 and 7, which it shows for the 16 colours that a plain TERM=xterm gets.
XTERM_INK = (0, 0, 238)
XTERM_PAPER = (229, 229, 229)
DIAGRAM_ROWS = 11
CELL_W, CELL_H = 10, 20  # xterm's cells
SCRIPTS = [
    ("main screen", 0, ""),
    ("EK", 0, "EK"),
    ("AK", 0, "AK"),
    ("HO", 0, "HO"),
    ("ST, seed 7", 7, "ST"),
    ("review 1", 0, "R"),
    ("review 40", 0, "R" + " " * 39),
]


def ink_share(rgb, ink, paper):
    """1 for a pixel shown in the ink colour (nearer the ink than the paper), else 0."""
    to_ink = sum((c - i) ** 2 for c, i in zip(rgb, ink))
    to_paper = sum((c - p) ** 2 for c, p in zip(rgb, paper))
    return 1.0 if to_ink < to_paper else 0.0


def terminal_blocks(picture, ink, paper):
    """{(row, column, block): share} for the diagram's cells in the terminal's picture."""
    shares = {}
    cache = {}
    for row in range(DIAGRAM_ROWS):
        for column in range(80):
            for by in range(4):
                for bx in range(2):
                    total = 0.0
                    x0 = column * CELL_W + bx * CELL_W // 2
                    y0 = row * CELL_H + by * CELL_H // 4
                    for y in range(y0, y0 + CELL_H // 4):
                        for x in range(x0, x0 + CELL_W // 2):
                            rgb = picture.rgb(x, y)
                            if rgb not in cache:
                                cache[rgb] = ink_share(rgb, ink, paper)
                            total += cache[rgb]
                    shares[(row, column, by * 2 + bx)] = total / (CELL_W * CELL_H / 8)
    return shares


def snapshot_blocks(picture):
    shares = {}
    for row in range(DIAGRAM_ROWS):
        for column in range(80):
            for by in range(4):
                for bx in range(2):
                    ink = 0
                    for y in range(row * 8 + by * 2, row * 8 + by * 2 + 2):
                        for x in range(column * 8 + bx * 4, column * 8 + bx * 4 + 4):
                            ink += picture.rgb(x, y) == INK
                    shares[(row, column, by * 2 + bx)] = ink / 8
    return shares


def compare(terminal, snapshot):
    """The mean block difference over blocks with ink in either, the largest cell difference,
    and where that cell is (1-based row and column)."""
    differences = []
    worst, worst_cell = 0.0, None
    for row in range(DIAGRAM_ROWS):
        for column in range(80):
            cell_t = cell_s = 0.0
            for block in range(8):
                t = terminal[(row, column, block)]
                s = snapshot[(row, column, block)]
                cell_t += t / 8
                cell_s += s / 8
                if s > 0 or t > 0:
                    differences.append(abs(t - s))
            if abs(cell_t - cell_s) > worst:
                worst, worst_cell = abs(cell_t - cell_s), (row + 1, column + 1)
    return sum(differences) / len(differences), worst, worst_cell, len(differences)


def measure(args, name, seed, keys, folder):
    png = os.path.join(folder, "snap.png")
    subprocess.run([args.snap, "--seed", str(seed), "--keys", keys, "--png", png], check=True)
    snapshot = xterm_session.read_picture(png)
    environment = {"LANG": "C.UTF-8"}
    ink, paper = XTERM_INK, XTERM_PAPER
    if args.colours == "24bit":
        environment["COLORTERM"] = "truecolor"
        ink, paper = INK, PAPER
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
    return compare(terminal_blocks(shown, ink, paper), snapshot_blocks(snapshot))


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
