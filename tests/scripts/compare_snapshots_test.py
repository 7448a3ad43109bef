#!/usr/bin/env python3
"""scripts/compare-snapshots.py on small tables: a PNG of the snapshot tool beside the same
pixels in stored (uncompressed) deflate blocks compares equal; a changed pixel, a changed
text file and a file missing on one side are each reported, with exit status 1.

usage: compare_snapshots_test.py SYLLOGRID_SNAP
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

COMPARE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                       "compare-snapshots.py")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def stored_png(width, height, palette, pixels):
    """The PNG of the same pixels, its rows in stored deflate blocks and one row filtered
    ("sub"), as the writer of an older build or another tool might have made it."""
    rows = bytearray()
    for y in range(height):
        line = pixels[y * width:(y + 1) * width]
        if y == 1:
            rows += bytes([1]) + bytes((line[x] - (line[x - 1] if x else 0)) & 0xFF
                                       for x in range(width))
        else:
            rows += bytes([0]) + line
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(bytes(rows), 0)) +
            chunk(b"IEND", b""))


def read_png(path):
    with open(path, "rb") as file:
        data = file.read()
    at, compressed = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    raw = zlib.decompress(compressed)
    pixels = b"".join(raw[y * (width + 1) + 1:(y + 1) * (width + 1)] for y in range(height))
    return width, height, palette, pixels


def compare(before, after):
    result = subprocess.run([sys.executable, COMPARE, before, after], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    return result.returncode, result.stdout


def main():
    snap = sys.argv[1]
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        before, after = os.path.join(folder, "before"), os.path.join(folder, "after")
        os.mkdir(before)
        os.mkdir(after)
        for table in (before, after):
            with open(os.path.join(table, "screen.txt"), "w") as text:
                text.write("SYLLOGRID\n")
        new_png = os.path.join(after, "screen.png")
        subprocess.run([snap, "--keys", "AK", "--png", new_png], check=True)
        width, height, palette, pixels = read_png(new_png)
        with open(os.path.join(before, "screen.png"), "wb") as old:
            old.write(stored_png(width, height, palette, pixels))
        status, out = compare(before, after)
        check(status == 0 and out.endswith("2 files compared, 0 differ\n"),
              "same pixels, other bytes: %d %r" % (status, out))

        changed = bytearray(pixels)
        changed[3 * width + 5] ^= 1
        with open(os.path.join(before, "screen.png"), "wb") as old:
            old.write(stored_png(width, height, palette, bytes(changed)))
        with open(os.path.join(before, "screen.txt"), "w") as text:
            text.write("SYLLOGRIM\n")
        with open(os.path.join(before, "gone.txt"), "w") as text:
            text.write("\n")
        status, out = compare(before, after)
        check(status == 1, "differences give status 1, not %d" % status)
        for line in ("only in %s: gone.txt" % before, "screen.png: pixel 5,3 is %d, was %d"
                     % (pixels[3 * width + 5], changed[3 * width + 5]),
                     "screen.txt: bytes differ", "2 files compared, 3 differ"):
            check(line in out.splitlines(), "%r not in %r" % (line, out))

        status, _ = compare(before, os.path.join(folder, "none"))
        check(status == 2, "a missing folder gives status 2, not %d" % status)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
