#!/usr/bin/env python3
"""Draws the module's small bitmaps into resources/bitmaps/ as 24-bit BMP files.

Each picture is a function of the pixel position; the first argument of paint() is the background, which
stays in the top-left pixel (the controls draw that colour transparent). Run it after changing a picture:
    python3 resources/make_bitmaps.py
"""
import math
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "bitmaps")

GREEN = (0, 255, 0)
RED = (220, 0, 0)
WHITE = (255, 255, 255)
FACE = (192, 192, 192)
BLUE = (0, 64, 192)
LIGHT = (224, 236, 255)
START_GREEN = (0, 160, 0)
BLACK = (0, 0, 0)


def write_bmp(path, width, height, pixel):
    row_size = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def write_pictures(pictures):
    """Writes each picture of {file name: (width, height, pixel)} into resources/bitmaps/."""
    os.makedirs(HERE, exist_ok=True)
    for name, (width, height, pixel) in pictures.items():
        write_bmp(os.path.join(HERE, name), width, height, pixel)


def in_glyph(glyph, x, y):
    """Whether x, y falls on a "#" of glyph, a list of equal rows."""
    return 0 <= y < len(glyph) and 0 <= x < len(glyph[0]) and glyph[y][x] == "#"


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius


def marker_error(x, y):
    """12 x 12: a red disc with a white exclamation mark, on green."""
    if not disc(6, 6, 5.8)(x, y):
        return GREEN
    if x in (5, 6) and (2 <= y <= 6 or 8 <= y <= 9):
        return WHITE
    return RED


def marker_information(x, y):
    """12 x 12: a blue disc with a light exclamation mark, on green."""
    if not disc(6, 6, 5.8)(x, y):
        return GREEN
    if x in (5, 6) and (2 <= y <= 6 or 8 <= y <= 9):
        return LIGHT
    return BLUE


QUESTION = [
    "..###..",
    ".#...#.",
    ".....#.",
    "....#..",
    "...#...",
    ".......",
    "...#...",
]


def help_glyph(x, y):
    """15 x 15: a blue disc with a white question mark, on the button face grey."""
    if not disc(7.5, 7.5, 7.2)(x, y):
        return FACE
    if in_glyph(QUESTION, x - 4, y - 4):
        return WHITE
    return BLUE


def start_glyph(x, y):
    """20 x 20: a green triangle pointing right, on the button face grey."""
    left, top, bottom = 5, 3, 16
    middle = (top + bottom) / 2
    if left <= x <= 15 and abs(y + 0.5 - middle) <= (bottom - top) / 2 * (15.5 - x) / (15.5 - left):
        return START_GREEN
    return FACE


def stop_glyph(x, y):
    """20 x 20: a black square, on the button face grey."""
    return BLACK if 5 <= x <= 14 and 5 <= y <= 14 else FACE


PICTURES = {
    "marker_error.bmp": (12, 12, marker_error),
    "help_glyph.bmp": (15, 15, help_glyph),
    "marker_information.bmp": (12, 12, marker_information),
    "start_glyph.bmp": (20, 20, start_glyph),
    "stop_glyph.bmp": (20, 20, stop_glyph),
}

if __name__ == "__main__":
    write_pictures(PICTURES)
