#!/usr/bin/env python3
"""Compares two folders made by scripts/snapshot-table.sh: every text file byte for byte and
every PNG by what it shows (size, palette and each pixel's colour number), not by its bytes,
so that a table written with one PNG encoder compares with one written by another.

usage: scripts/compare-snapshots.py BEFORE AFTER

Prints each file that differs or is only in one folder; exits 0 when there is none, 1 when
there is, 2 when a folder cannot be read.
"""

import os
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def paeth(left, up, up_left):
    estimate = left + up - up_left
    to_left, to_up, to_up_left = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    if to_left <= to_up and to_left <= to_up_left:
        return left
    return up if to_up <= to_up_left else up_left


def png_picture(path):
    """(width, height, bit depth, colour type, palette, rows) of an 8-bit PNG, or a reason."""
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(SIGNATURE):
        return "not a PNG file"
    at, header, palette, compressed = 8, None, b"", []
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if zlib.crc32(data[at + 4:at + 8 + length]) != struct.unpack(
                ">I", data[at + 8 + length:at + 12 + length])[0]:
            return "a chunk's CRC is wrong"
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        return "no IHDR chunk"
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (0, 3) or interlace != 0:
        return "not an 8-bit, one-channel, non-interlaced PNG"
    try:
        raw = zlib.decompress(b"".join(compressed))
    except zlib.error as error:
        return "image data: %s" % error
    if len(raw) != (width + 1) * height:
        return "image data of the wrong size"
    rows, previous = [], bytes(width)
    for y in range(height):
        start = y * (width + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + width])
        if kind > 4:
            return "unknown row filter %d" % kind
        for x in range(width if kind else 0):
            left = line[x - 1] if x else 0
            up = previous[x]
            up_left = previous[x - 1] if x else 0
            guess = (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]
            line[x] = (line[x] + guess) & 0xFF
        rows.append(bytes(line))
        previous = line
    return (width, height, depth, colour_type, palette, rows)


def differs(before, after):
    """What differs between two files of the same name, or None."""
    if before.endswith(".png"):
        old, new = png_picture(before), png_picture(after)
        if isinstance(old, str) or isinstance(new, str):
            return "cannot read: %s" % (old if isinstance(old, str) else new)
        if old[:4] != new[:4]:
            return "picture of %dx%d became %dx%d" % (old[0], old[1], new[0], new[1])
        if old[4] != new[4]:
            return "palette differs"
        for y, (old_row, new_row) in enumerate(zip(old[5], new[5])):
            if old_row != new_row:
                x = next(i for i in range(len(old_row)) if old_row[i] != new_row[i])
                return "pixel %d,%d is %d, was %d" % (x, y, new_row[x], old_row[x])
        return None
    with open(before, "rb") as old, open(after, "rb") as new:
        return None if old.read() == new.read() else "bytes differ"


def main():
    if len(sys.argv) != 3:
        print("usage: compare-snapshots.py BEFORE AFTER", file=sys.stderr)
        return 2
    before, after = sys.argv[1:]
    try:
        old_names, new_names = set(os.listdir(before)), set(os.listdir(after))
    except OSError as error:
        print("compare-snapshots.py: %s" % error, file=sys.stderr)
        return 2
    problems = ["only in %s: %s" % (before, name) for name in sorted(old_names - new_names)]
    problems += ["only in %s: %s" % (after, name) for name in sorted(new_names - old_names)]
    for name in sorted(old_names & new_names):
        reason = differs(os.path.join(before, name), os.path.join(after, name))
        if reason:
            problems.append("%s: %s" % (name, reason))
    for problem in problems:
        print(problem)
    print("%d files compared, %d differ" % (len(old_names & new_names), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
