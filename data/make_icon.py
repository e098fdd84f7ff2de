#!/usr/bin/env python3
"""Draws Marudin's application icon: a crescent moon and a star over a night-blue rounded
square. Writes icons/marudin.svg, icons/marudin-N.png for each size the desktop wants and the
Windows icon icons/marudin.ico holding them all, from the one set of shapes below, anti-aliased.
Standard library only, so the generated files are committed and the build needs no drawing tool.

    data/make_icon.py        # rewrites data/icons/
"""
import math
import os
import struct
import zlib

UNITS = 64  # the shapes are laid out on a 64 x 64 grid and scaled to each size
SIZES = (16, 32, 48, 64, 128, 256)
CORNER = 12.0
SKY_TOP = (18, 32, 66)
SKY_BOTTOM = (22, 86, 96)
MOON = (240, 232, 196)
STAR = (255, 250, 225)

# The crescent is the moon's disc less a second disc that bites into it.
MOON_DISC = (28.0, 33.0, 17.0)
BITE_DISC = (36.0, 27.0, 15.0)

STAR_CENTRE = (46.0, 18.0)
STAR_OUTER = 8.0
STAR_INNER = 3.4


def star_points():
    """The ten corners of a five-pointed star with one point straight up."""
    cx, cy = STAR_CENTRE
    points = []
    for k in range(10):
        radius = STAR_OUTER if k % 2 == 0 else STAR_INNER
        angle = -math.pi / 2 + k * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


STAR_POINTS = star_points()


def in_rounded_square(px, py):
    cx = min(max(px, CORNER), UNITS - CORNER)
    cy = min(max(py, CORNER), UNITS - CORNER)
    return (px - cx) ** 2 + (py - cy) ** 2 <= CORNER * CORNER


def in_disc(disc, px, py):
    cx, cy, r = disc
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def in_crescent(px, py):
    return in_disc(MOON_DISC, px, py) and not in_disc(BITE_DISC, px, py)


def in_star(px, py):
    """Even-odd test against the star's outline (it does not cross itself)."""
    inside = False
    n = len(STAR_POINTS)
    for i in range(n):
        x1, y1 = STAR_POINTS[i]
        x2, y2 = STAR_POINTS[(i + 1) % n]
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def coverage(inside, x, y, scale, samples=4):
    """Fraction of output pixel (x, y) covered by a shape, sampled on a samples^2 grid."""
    hits = 0
    for i in range(samples):
        for j in range(samples):
            if inside((x + (i + 0.5) / samples) * scale, (y + (j + 0.5) / samples) * scale):
                hits += 1
    return hits / (samples * samples)


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def render(size):
    """RGBA rows of the icon at size x size pixels, each row led by PNG filter byte 0."""
    scale = UNITS / size
    rows = []
    for y in range(size):
        row = bytearray([0])
        sky = lerp(SKY_TOP, SKY_BOTTOM, (y + 0.5) / size)
        for x in range(size):
            alpha = coverage(in_rounded_square, x, y, scale)
            colour = lerp(sky, MOON, coverage(in_crescent, x, y, scale))
            colour = lerp(colour, STAR, coverage(in_star, x, y, scale))
            row += bytes(round(c) for c in colour) + bytes([round(alpha * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(size):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(render(size), 9)) + chunk(b"IEND", b""))


def crescent_path():
    """SVG path of the crescent: the long way round the moon's rim between the two points where
    the discs cross, then back along the bite's rim inside the moon."""
    (x1, y1, r1), (x2, y2, r2) = MOON_DISC, BITE_DISC
    d = math.hypot(x2 - x1, y2 - y1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    ux, uy = (x2 - x1) / d, (y2 - y1) / d
    mx, my = x1 + a * ux, y1 + a * uy
    p = (mx + h * uy, my - h * ux)
    q = (mx - h * uy, my + h * ux)
    # Rim of the moon from p to q, away from the bite (large arc), then the bite's rim from q
    # back to p through the moon's inside (small arc, turning the other way).
    return (f"M {p[0]:.3f} {p[1]:.3f} A {r1:g} {r1:g} 0 1 0 {q[0]:.3f} {q[1]:.3f} "
            f"A {r2:g} {r2:g} 0 0 1 {p[0]:.3f} {p[1]:.3f} Z")


def svg():
    star = " ".join(f"{x:.3f},{y:.3f}" for x, y in STAR_POINTS)
    hexes = ["#%02x%02x%02x" % c for c in (SKY_TOP, SKY_BOTTOM, MOON, STAR)]
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{UNITS}" height="{UNITS}" viewBox="0 0 {UNITS} {UNITS}">
  <title>Marudin</title>
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="{UNITS}" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="{hexes[0]}"/>
      <stop offset="1" stop-color="{hexes[1]}"/>
    </linearGradient>
  </defs>
  <rect width="{UNITS}" height="{UNITS}" rx="{CORNER:g}" ry="{CORNER:g}" fill="url(#sky)"/>
  <path d="{crescent_path()}" fill="{hexes[2]}"/>
  <polygon points="{star}" fill="{hexes[3]}"/>
</svg>
"""


def ico(pngs):
    """A Windows icon holding each size as its PNG, as Windows Vista and later read it."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    entries = b""
    for size, data in pngs:
        side = 0 if size >= 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(data for _, data in pngs)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "marudin.svg"), "w", encoding="utf-8") as f:
        f.write(svg())
    pngs = [(size, png(size)) for size in SIZES]
    for size, data in pngs:
        with open(os.path.join(folder, f"marudin-{size}.png"), "wb") as f:
            f.write(data)
    with open(os.path.join(folder, "marudin.ico"), "wb") as f:
        f.write(ico(pngs))


if __name__ == "__main__":
    main()
