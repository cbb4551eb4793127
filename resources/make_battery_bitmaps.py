#!/usr/bin/env python3
"""Draws the five battery glyphs of the battery buttons into resources/bitmaps/ (11 x 19, 24-bit BMP).

The same way as make_bitmaps.py: each picture is a function of the pixel position, and the top-left pixel
keeps the button face grey that the buttons draw transparent. Run it after changing a picture:
    python3 resources/make_battery_bitmaps.py
"""
from make_bitmaps import BLUE, FACE, in_glyph, write_pictures

WIDTH, HEIGHT = 11, 19
OUTLINE = (64, 64, 64)
EMPTY = (232, 232, 232)
GREY = (160, 160, 160)
FULL_GREEN = (0, 176, 0)
YELLOW = (240, 200, 0)
LOW_RED = (220, 0, 0)

# The case spans rows 2 to 18 with its terminal on rows 0 and 1; the inside is rows 3 to 17, x 1 to 9.
INSIDE_TOP, INSIDE_BOTTOM = 3, 17

QUESTION = [
    ".###.",
    "#...#",
    "....#",
    "...#.",
    "..#..",
    "..#..",
    ".....",
    "..#..",
]


def battery(fill_rows, fill, empty=EMPTY, mark=None):
    """A battery case filled from the bottom by fill_rows of its inside rows, with an optional mark."""

    def pixel(x, y):
        if y < 2:
            return OUTLINE if 3 <= x <= 7 and y == 1 or 4 <= x <= 6 and y == 0 else FACE
        if x in (0, WIDTH - 1) or y in (2, HEIGHT - 1):
            return OUTLINE
        if mark and in_glyph(mark, x - 3, y - 6):
            return BLUE
        rows = INSIDE_BOTTOM - INSIDE_TOP + 1
        return fill if y > INSIDE_BOTTOM - min(fill_rows, rows) else empty

    return pixel


PICTURES = {
    # 192: full, green; 189: two-thirds, yellow; 193: a low red fill.
    "battery_full.bmp": (WIDTH, HEIGHT, battery(15, FULL_GREEN)),
    "battery_two_thirds.bmp": (WIDTH, HEIGHT, battery(10, YELLOW)),
    "battery_low.bmp": (WIDTH, HEIGHT, battery(3, LOW_RED)),
    # 191: grey with a blue question mark; 190: empty grey.
    "battery_unknown.bmp": (WIDTH, HEIGHT, battery(0, GREY, empty=GREY, mark=QUESTION)),
    "battery_empty.bmp": (WIDTH, HEIGHT, battery(0, GREY, empty=GREY)),
}

if __name__ == "__main__":
    write_pictures(PICTURES)
