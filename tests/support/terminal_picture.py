"""How closely a terminal's picture of the diagram (rows 1-11) looks like the tutor's own
pixels, block by block: each cell is cut into 2x4 blocks (5x5 pixels of a terminal whose cells
are 10x20, 4x2 of the tutor's), and the share of each block's pixels shown in the ink colour
is compared with the share of ink pixels in the same block of the snapshot.
"""

INK = (0, 0, 170)
PAPER = (170, 170, 170)
# xterm's own colours 4 and 7, which it shows for the 16 colours that a plain TERM=xterm gets.
XTERM_INK = (0, 0, 238)
XTERM_PAPER = (229, 229, 229)
DIAGRAM_ROWS = 11
CELL_W, CELL_H = 10, 20  # the terminal's cells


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


