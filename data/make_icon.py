#!/usr/bin/env python3
"""Draws Marudin's application icon, marudin.png: a crescent moon and a star over a
night-blue rounded square, 64 x 64, anti-aliased. Standard library only."""
import math
import struct
import zlib

SIZE = 64
SKY_TOP = (18, 32, 66)
SKY_BOTTOM = (22, 86, 96)
MOON = (240, 232, 196)
STAR = (255, 250, 225)


def coverage(inside, x, y, samples=4):
    """Fraction of the pixel at (x, y) for which inside(px, py) holds."""
    hits = 0
    for i in range(samples):
        for j in range(samples):
            if inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def rounded_square(px, py, r=12.0):
    cx = min(max(px, r), SIZE - r)
    cy = min(max(py, r), SIZE - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def crescent(px, py):
    outer = (px - 28) ** 2 + (py - 33) ** 2 <= 17 ** 2
    inner = (px - 36) ** 2 + (py - 27) ** 2 <= 15 ** 2
    return outer and not inner


def star(px, py, cx=46.0, cy=18.0, r_out=8.0, r_in=3.2):
    angle = math.atan2(py - cy, px - cx) + math.pi / 2
    dist = math.hypot(px - cx, py - cy)
    sector = (angle % (2 * math.pi / 5)) / (2 * math.pi / 5)
    t = abs(sector - 0.5) * 2  # 1 at a point, 0 between points
    return dist <= r_in + (r_out - r_in) * t ** 2


def lerp(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def draw():
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # PNG filter: none
        for x in range(SIZE):
            alpha = coverage(rounded_square, x, y)
            colour = lerp(SKY_TOP, SKY_BOTTOM, y / (SIZE - 1))
            colour = lerp(colour, MOON, coverage(crescent, x, y))
            colour = lerp(colour, STAR, coverage(star, x, y))
            row += bytes(colour) + bytes([round(alpha * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def main():
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
           chunk(b"IDAT", zlib.compress(draw(), 9)) + chunk(b"IEND", b""))
    with open("marudin.png", "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
