#!/usr/bin/env python3
"""How xterm with DejaVu Sans Mono draws each symbol the terminal's cell pictures may use: the
share of ink in each of a cell's 2x4 blocks, as src/frontends/terminal/SymbolCoverage.h keeps
it (in 64ths).

Each symbol is printed, ink on paper in 24-bit colour, alone in a cell with blank cells round
it, in xterm on Xvfb (tests/support/xterm_session.py); the ink that a glyph spills into the
cells beside it is counted too, as the spill of that symbol, and reported. Prints one table row
per symbol.

usage: symbol_coverage.py
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "support"))
import xterm_session  # noqa: E402

SYMBOLS = (
    [0x2588, 0x2580, 0x2584, 0x258C, 0x2590, 0x2596, 0x2597, 0x2598, 0x259D, 0x259A, 0x259E,
     0x2599, 0x259B, 0x259C, 0x259F, 0x2591, 0x2592, 0x2593]
    + [0x2581, 0x2582, 0x2583, 0x2585, 0x2586, 0x2587, 0x2589, 0x258A, 0x258B, 0x258D, 0x258E,
       0x258F, 0x2594, 0x2595]
    + [0x2800 + (1 << dot) for dot in range(8)] + [0x28FF]
    + [ord(c) for c in ".,:'`-_=|/\\\"#"]
)
INK = (0, 0, 170)
PAPER = (170, 170, 170)


def share(rgb):
    d = [i - p for i, p in zip(INK, PAPER)]
    v = [c - p for c, p in zip(rgb, PAPER)]
    return min(1.0, max(0.0, sum(a * b for a, b in zip(v, d)) / sum(a * a for a in d)))


def main():
    missing = xterm_session.missing_tools()
    if missing:
        sys.exit("symbol_coverage.py: missing " + ", ".join(missing))
    # Symbols at every third column of every other row, from row 2 and column 2.
    places = []
    text = "\x1b[?25l\x1b[0;38;2;0;0;170;48;2;170;170;170m\x1b[2J"
    for index, symbol in enumerate(SYMBOLS):
        row, column = 2 + 2 * (index // 25), 2 + 3 * (index % 25)
        places.append((row, column))
        text += "\x1b[%d;%dH%s" % (row, column, chr(symbol))
    command = ["sh", "-c", 'printf "%s" "$0"; exec sleep 60', text.replace("%", "%%")]
    with xterm_session.XtermSession(command, {"LANG": "C.UTF-8"}) as session:
        picture = session.settled()
    for symbol, (row, column) in zip(SYMBOLS, places):
        blocks = []
        for by in range(4):
            for bx in range(2):
                total = 0.0
                for y in range(5):
                    for x in range(5):
                        total += share(picture.rgb((column - 1) * 10 + bx * 5 + x,
                                                   (row - 1) * 20 + by * 5 + y))
                blocks.append(round(total / 25 * 64))
        spill = 0.0
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if dx == 0 and dy == 0:
                    continue
                for y in range(20):
                    for x in range(10):
                        spill += share(picture.rgb((column - 1 + dx) * 10 + x,
                                                   (row - 1 + dy) * 20 + y))
        print("U+%04X %s  {%s}  spill %.1f px" % (symbol, chr(symbol),
                                                  ", ".join("%2d" % b for b in blocks), spill))


if __name__ == "__main__":
    main()
