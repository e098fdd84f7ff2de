#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Draws the Marudin background picture fn0001.bmp (398 x 146).

A dark blue-green night sky with a few small stars, a soft moon on the
right and a silhouette of hills along the bottom.  The left strip
(x < 100, where the buttons sit) and the centre-top (where the light
title text sits) are kept calm and dark so they stay readable.

The BMP is written byte by byte: 24-bit, uncompressed, BITMAPINFOHEADER,
bottom-up rows padded to a multiple of 4 bytes.  Standard library only.
Run:  python3 make_picture.py
"""

import math
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 398, 146
OUT = os.path.join(HERE, "fn0001.bmp")

SKY_TOP = (8, 16, 40)        # deep night blue
SKY_LOW = (22, 70, 84)       # blue-green near the horizon
HILL_FAR = (12, 36, 46)
HILL_NEAR = (5, 16, 22)
MOON = (236, 240, 220)
MOON_X, MOON_Y, MOON_R = 338.0, 40.0, 13.0


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    t = max(0.0, min(1.0, t))
    return tuple(lerp(c1[i], c2[i], t) for i in range(3))


def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def far_hill(x):
    """Height (top y) of the far hill line at column x."""
    return (112.0
            - 9.0 * math.sin(x * 0.018 + 0.6)
            - 5.0 * math.sin(x * 0.047 + 2.1)
            - 2.0 * math.sin(x * 0.11 + 0.3))


def near_hill(x):
    return (128.0
            - 7.0 * math.sin(x * 0.026 + 3.4)
            - 3.0 * math.sin(x * 0.071 + 1.2)
            - 1.2 * math.sin(x * 0.19))


def calm(x, y):
    """0 where stars should not appear (left strip, centre-top), else 1."""
    left = smoothstep(95.0, 120.0, x)
    centre = 1.0
    if y < 48:
        dx = abs(x - W / 2.0)
        centre = smoothstep(85.0, 110.0, dx)
    return left * centre


def draw():
    img = [[None] * W for _ in range(H)]

    # sky gradient, a little lighter toward the moon, darker on the left
    for y in range(H):
        t = (y / (H - 1.0)) ** 1.3
        row = mix(SKY_TOP, SKY_LOW, t)
        for x in range(W):
            c = list(row)
            d = math.hypot(x - MOON_X, y - MOON_Y)
            glow = math.exp(-((d / 55.0) ** 2)) * 0.55
            c = [lerp(c[i], (70, 110, 120)[i], glow) for i in range(3)]
            shade = 1.0 - 0.18 * (1.0 - smoothstep(0.0, 110.0, x))
            img[y][x] = [v * shade for v in c]

    # stars: small, varied brightness, only where the picture is free
    rnd = random.Random(1254)
    placed = 0
    while placed < 46:
        x = rnd.uniform(2, W - 3)
        y = rnd.uniform(2, 95)
        if calm(x, y) < 0.99:
            continue
        if math.hypot(x - MOON_X, y - MOON_Y) < MOON_R + 14:
            continue
        if y > far_hill(x) - 8:
            continue
        bright = rnd.uniform(0.35, 1.0)
        tint = rnd.choice([(255, 255, 235), (220, 235, 255), (255, 240, 210)])
        big = bright > 0.85
        radius = 1.6 if big else 0.9
        for yy in range(int(y) - 3, int(y) + 4):
            for xx in range(int(x) - 3, int(x) + 4):
                if not (0 <= xx < W and 0 <= yy < H):
                    continue
                d = math.hypot(xx + 0.5 - x, yy + 0.5 - y)
                a = bright * math.exp(-((d / radius) ** 2))
                if big:  # a faint cross sparkle on the brightest stars
                    ax = abs(xx + 0.5 - x) < 0.7 or abs(yy + 0.5 - y) < 0.7
                    if ax and d < 3.2:
                        a = max(a, bright * 0.35 * (1.0 - d / 3.2))
                img[yy][xx] = [lerp(img[yy][xx][i], tint[i], min(1.0, a))
                               for i in range(3)]
        placed += 1

    # soft moon with a faint crater shading and a halo
    for y in range(H):
        for x in range(W):
            d = math.hypot(x + 0.5 - MOON_X, y + 0.5 - MOON_Y)
            if d < MOON_R + 10:
                halo = math.exp(-(((d - MOON_R) / 5.0) ** 2)) * 0.35
                if d > MOON_R:
                    img[y][x] = [lerp(img[y][x][i], (200, 220, 215)[i], halo)
                                 for i in range(3)]
            edge = smoothstep(MOON_R + 0.8, MOON_R - 0.8, d)
            if edge > 0:
                # gentle shading: darker toward the lower left
                sx = (x - MOON_X) / MOON_R
                sy = (y - MOON_Y) / MOON_R
                lit = 0.86 + 0.14 * (0.6 * sx - 0.6 * sy)
                spots = 0.0
                for cx, cy, cr in ((-4, -3, 3.2), (3, 4, 2.6), (5, -5, 1.8)):
                    dd = math.hypot(x - MOON_X - cx, y - MOON_Y - cy)
                    spots += 0.07 * smoothstep(cr, cr * 0.3, dd)
                col = [v * (lit - spots) for v in MOON]
                img[y][x] = [lerp(img[y][x][i], col[i], edge)
                             for i in range(3)]

    # hills: a far hazy line and a near dark line, anti-aliased tops
    for x in range(W):
        hf = far_hill(x)
        hn = near_hill(x)
        for y in range(H):
            a = smoothstep(hf - 0.7, hf + 0.7, y + 0.5)
            if a > 0:
                depth = smoothstep(hf, H, y)
                col = mix(HILL_FAR, HILL_NEAR, depth * 0.6)
                img[y][x] = [lerp(img[y][x][i], col[i], a) for i in range(3)]
            a = smoothstep(hn - 0.7, hn + 0.7, y + 0.5)
            if a > 0:
                img[y][x] = [lerp(img[y][x][i], HILL_NEAR[i], a)
                             for i in range(3)]

    # a thin mist band where the far hills meet the sky
    for y in range(H):
        for x in range(W):
            m = math.exp(-(((y - far_hill(x) + 2.0) / 5.0) ** 2)) * 0.12
            img[y][x] = [lerp(img[y][x][i], (120, 170, 170)[i], m)
                         for i in range(3)]

    # pale moonlit mist over the low ground on the right, where the dark
    # credit line sits
    for y in range(H):
        for x in range(W):
            m = smoothstep(205.0, 255.0, x) * smoothstep(100.0, 124.0, y) * 0.8
            img[y][x] = [lerp(img[y][x][i], (200, 216, 214)[i], m)
                         for i in range(3)]
    return img


def write_bmp(path, img):
    row_bytes = W * 3
    padded = (row_bytes + 3) // 4 * 4
    pad = b"\x00" * (padded - row_bytes)
    image_size = padded * H
    file_size = 14 + 40 + image_size

    file_header = struct.pack("<2sIHHI", b"BM", file_size, 0, 0, 54)
    info_header = struct.pack(
        "<IiiHHIIiiII",
        40,          # header size
        W, H,        # positive height = bottom-up rows
        1,           # planes
        24,          # bits per pixel
        0,           # BI_RGB, no compression
        image_size,
        2835, 2835,  # 72 dpi
        0, 0)

    out = bytearray(file_header + info_header)
    for y in range(H - 1, -1, -1):          # bottom row first
        for x in range(W):
            r, g, b = (int(round(max(0.0, min(255.0, v)))) for v in img[y][x])
            out += bytes((b, g, r))         # BMP stores blue, green, red
        out += pad
    assert len(out) == file_size
    with open(path, "wb") as f:
        f.write(out)
    print("%s: %d x %d, %d bytes" % (os.path.basename(path), W, H, file_size))


if __name__ == "__main__":
    write_bmp(OUT, draw())
