#!/usr/bin/env python3
"""Draws the Kelvora wordmark of the sign-in pages: the brand mark, a white K on the brand red with
an accent-orange underline, beside the name in round strokes.

Two variants, as the pages pick them by look: the name in near-black on the light look
(logo-light.png) and in near-white on the dark look (logo-dark.png); transparent around the
drawing, twice the 48-pixel height the pages show it at. Written to app/assets/images/ (the output
is committed, run this after changing the drawing). It uses the plain-Python canvas of the
service's pictures.

    python3 tools/brand/make_logos.py
"""

import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "fake_service"))
from make_pictures import Canvas  # noqa: E402

OUT = HERE.parent.parent / "app" / "assets" / "images"
BRAND = "#B70C01"
ACCENT = "#FF640D"
HEIGHT = 96
STROKE = 10
BASE = 74        # the baseline
X_TOP = 40       # the top of the small letters
CAP_TOP = 18     # the top of the K and the l
ROUND = (BASE - X_TOP - STROKE) / 2 + STROKE / 2  # the radius of the round letters' centre line


def arc(cx, cy, r, start, end, steps=40):
    """Points along a circle from `start` to `end` degrees (counter-clockwise, y down)."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy - r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def letters(c, x, ink):
    """Draws "Kelvora" from `x`; returns the right edge."""
    half = STROKE / 2
    mid = (X_TOP + BASE) / 2
    r = (BASE - X_TOP) / 2 - half
    # K
    c.line(ink, [(x + half, CAP_TOP + half), (x + half, BASE - half)], STROKE)
    c.line(ink, [(x + 36, CAP_TOP + half), (x + 8, mid - 6), (x + 36, BASE - half)], STROKE)
    x += 36 + half + 8
    # e: the bar, then the bowl from the bar round to its open lower right
    c.line(ink, [(x + half, mid), (x + 2 * r + half, mid)], STROKE)
    c.line(ink, arc(x + r + half, mid, r, 0, 320), STROKE)
    x += 2 * r + STROKE + 8
    # l
    c.line(ink, [(x + half, CAP_TOP + half - 4), (x + half, BASE - half)], STROKE)
    x += STROKE + 8
    # v
    c.line(ink, [(x + half, X_TOP + half), (x + 16, BASE - half), (x + 32 - half, X_TOP + half)], STROKE)
    x += 32 + 8
    # o
    c.line(ink, arc(x + r + half, mid, r, 0, 360, 60), STROKE)
    x += 2 * r + STROKE + 8
    # r: the stem and its shoulder
    c.line(ink, [(x + half, X_TOP + half), (x + half, BASE - half)], STROKE)
    c.line(ink, arc(x + half + 18, X_TOP + half + 18, 18, 180, 75), STROKE)
    x += 26 + 8
    # a: a bowl on the stem
    c.line(ink, arc(x + r + half, mid, r, 0, 360, 60), STROKE)
    c.line(ink, [(x + 2 * r + half, X_TOP + half), (x + 2 * r + half, BASE - half)], STROKE)
    x += 2 * r + STROKE
    return x


def mark(c):
    c.rounded_rect(BRAND, 4, 8, 80, 80, 20)
    c.line("#FFFFFF", [(31, 28), (31, 68)], 10)
    c.line("#FFFFFF", [(58, 28), (35, 49), (58, 68)], 10)
    c.line(ACCENT, [(22, 78), (66, 78)], 4)


def wordmark(ink, name):
    # Measure on a scratch canvas, then draw at the width the name takes.
    width = math.ceil(letters(Canvas(1, 1), 100, ink)) + 6
    c = Canvas(width, HEIGHT)
    mark(c)
    letters(c, 100, ink)
    OUT.mkdir(parents=True, exist_ok=True)
    c.save(OUT / name)


if __name__ == "__main__":
    wordmark("#141419", "logo-light.png")  # the light look's ink
    wordmark("#FAFAFA", "logo-dark.png")   # the dark look's off-white
