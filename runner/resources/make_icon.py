#!/usr/bin/env python3
"""Draws the runner's icon (a white K on a blue rounded square) into app_icon.ico.

Nine 32-bit images of 16 to 256 pixels: bitmaps for the small sizes, PNG for 256, as the
system's icon loader expects. Run again only to change the picture.
"""
import os
import struct
import zlib

SIZES = [16, 24, 32, 48, 64, 72, 96, 128, 256]
SAMPLES = 4  # per axis, for smooth edges


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    cx, cy = ax + t * dx, ay + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def inside_rounded_square(x, y, margin=0.04, radius=0.2):
    lo, hi = margin + radius, 1 - margin - radius
    cx, cy = min(max(x, lo), hi), min(max(y, lo), hi)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius and margin <= x <= 1 - margin and margin <= y <= 1 - margin


STROKES = [(0.34, 0.22, 0.34, 0.78), (0.38, 0.52, 0.70, 0.22), (0.45, 0.46, 0.72, 0.78)]
STROKE_HALF_WIDTH = 0.065


def pixel(size, col, row):
    """RGBA of one pixel, row 0 at the top."""
    shape = letter = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (col + (sx + 0.5) / SAMPLES) / size
            y = (row + (sy + 0.5) / SAMPLES) / size
            if inside_rounded_square(x, y):
                shape += 1
                if any(segment_distance(x, y, *s) <= STROKE_HALF_WIDTH for s in STROKES):
                    letter += 1
    total = SAMPLES * SAMPLES
    if shape == 0:
        return (0, 0, 0, 0)
    t = row / max(size - 1, 1)
    blue = (int(0x25 + (0x1E - 0x25) * t), int(0x63 + (0x3A - 0x63) * t), int(0xEB + (0x8A - 0xEB) * t))
    mix = letter / shape
    rgb = tuple(int(c + (255 - c) * mix) for c in blue)
    return rgb + (int(255 * shape / total),)


def image(size):
    return [[pixel(size, c, r) for c in range(size)] for r in range(size)]


def bitmap_entry(size, pixels):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b"".join(bytes(v for (r, g, b, a) in pixels[row] for v in (b, g, r, a)) for row in reversed(range(size)))
    mask_row = ((size + 31) // 32) * 4
    return header + rows + bytes(mask_row * size)


def png_entry(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in pixels[row] for v in p) for row in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    entries = []
    for size in SIZES:
        pixels = image(size)
        entries.append((size, png_entry(size, pixels) if size == 256 else bitmap_entry(size, pixels)))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    directory, data = b"", b""
    for size, blob in entries:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset + len(data))
        data += blob
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "app_icon.ico")
    with open(path, "wb") as f:
        f.write(out + directory + data)


if __name__ == "__main__":
    main()
