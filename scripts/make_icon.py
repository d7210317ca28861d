#!/usr/bin/env python3
"""Draws the program's icon, a console window with a prompt, and writes it as
an ICO file with an image at each icon size Windows asks for from 100 % to
200 % (16 to 64 pixels, 32-bit, with alpha) and, for Linux desktops, as a
64 x 64 PNG file and the same pixels raw (RGBA bytes, rows from the top),
which the Linux program shows without decoding.

Usage: make_icon.py OUTPUT.ico OUTPUT.png OUTPUT.rgba
"""

import math
import struct
import sys
import zlib

SIZES = (64, 48, 40, 32, 28, 24, 20, 16)
PNG_SIZE = 64
SUBSAMPLES = 8  # per axis, for smooth edges

BODY = (0x2E, 0x26, 0x20)
TITLE_BAR = (0xC8, 0x86, 0x2E)
PROMPT = (0xF2, 0xE6, 0xD0)
CURSOR = (0xC8, 0x86, 0x2E)


def inside_rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return left <= x <= right and top <= y <= bottom and math.hypot(x - cx, y - cy) <= radius


def near_segment(x, y, a, b, half_width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half_width


def colour_at(x, y):
    """The mark at a point of the unit square (y downwards), or None."""
    if not inside_rounded_rect(x, y, 0.03, 0.06, 0.97, 0.94, 0.16):
        return None
    if y < 0.24:
        return TITLE_BAR
    chevron = ((0.24, 0.40), (0.44, 0.57), (0.24, 0.74))
    if near_segment(x, y, chevron[0], chevron[1], 0.055) or near_segment(
        x, y, chevron[1], chevron[2], 0.055
    ):
        return PROMPT
    if 0.52 <= x <= 0.78 and 0.68 <= y <= 0.76:
        return CURSOR
    return BODY


def render(size):
    """Rows from the top of (blue, green, red, alpha) pixels."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            totals = [0, 0, 0]
            covered = 0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    x = (px + (sx + 0.5) / SUBSAMPLES) / size
                    y = (py + (sy + 0.5) / SUBSAMPLES) / size
                    colour = colour_at(x, y)
                    if colour is not None:
                        covered += 1
                        for i in range(3):
                            totals[i] += colour[i]
            if covered == 0:
                row.append((0, 0, 0, 0))
                continue
            red, green, blue = (round(t / covered) for t in totals)
            alpha = round(255 * covered / SUBSAMPLES**2)
            row.append((blue, green, red, alpha))
        rows.append(row)
    return rows


def icon_image(size):
    """One image of an ICO file: a DIB header of double height, the colour
    pixels bottom-up, then an all-clear AND mask (alpha does the masking)."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = reversed(render(size))
    pixels = b"".join(bytes(channel for pixel in row for channel in pixel) for row in rows)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def rgba_rows(size):
    return [
        bytes(c for (blue, green, red, alpha) in row for c in (red, green, blue, alpha))
        for row in render(size)
    ]


def png_image(size):
    """A PNG file of one RGBA image, each row after filter byte 0."""
    raw = b"".join(b"\0" + row for row in rgba_rows(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + png_chunk(b"IHDR", header)
        + png_chunk(b"IDAT", zlib.compress(raw, 9))
        + png_chunk(b"IEND", b"")
    )


def write_ico(path):
    images = [icon_image(size) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(SIZES, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as out:
        out.write(directory + entries + b"".join(images))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    write_ico(sys.argv[1])
    with open(sys.argv[2], "wb") as out:
        out.write(png_image(PNG_SIZE))
    with open(sys.argv[3], "wb") as out:
        out.write(b"".join(rgba_rows(PNG_SIZE)))


if __name__ == "__main__":
    main()
