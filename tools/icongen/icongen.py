#!/usr/bin/env python3
"""Draws the interface icons and panel sprites as PNG files (standard library only).

Every shape is a signed distance field in a unit square (0..1, y down); a pixel's coverage is
its distance to the edge in pixels, clamped to 0..1, which gives one-pixel anti-aliasing at any
size. The output is deterministic: same code, same bytes.

    python3 tools/icongen/icongen.py [--out content/ui/icons] [--size 128]
"""
import argparse
import json
import math
import os
import struct
import zlib

# ---- distance primitives (negative inside) ----------------------------------------------------


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2


def box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, w):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - w / 2
    return d


def polygon(pts):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            px, py = x - ax, y - ay
            h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * h, py - vy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def grow(f, w):
    return lambda x, y: f(x, y) - w


def arc(cx, cy, r, w, a0, a1):
    """A stroke along a circle between two angles (degrees, 0 = right, counter-clockwise)."""
    def d(x, y):
        ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        within = lo <= ang <= hi if lo <= hi else (ang >= lo or ang <= hi)
        if within:
            return abs(math.hypot(x - cx, y - cy) - r) - w / 2
        ends = []
        for a in (a0, a1):
            ex = cx + r * math.cos(math.radians(a))
            ey = cy - r * math.sin(math.radians(a))
            ends.append(math.hypot(x - ex, y - ey) - w / 2)
        return min(ends)
    return d


def star_points(cx, cy, ro, ri, n=5):
    pts = []
    for i in range(n * 2):
        a = math.radians(-90 + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- colours ---------------------------------------------------------------------------------

WHITE = (255, 255, 255, 255)
OUTLINE = (40, 44, 66, 255)
GOLD = (255, 196, 40, 255)
GOLD_DARK = (214, 138, 16, 255)
GOLD_LIGHT = (255, 232, 130, 255)
RED = (232, 64, 72, 255)
RED_DARK = (170, 36, 48, 255)
GREY = (150, 156, 176, 255)
GREY_DARK = (96, 102, 124, 255)
STEEL = (120, 128, 150, 255)

# ---- icons: lists of (shape, colour) painted in order ------------------------------------------


def coin():
    return [(circle(.5, .5, .44), GOLD_DARK), (circle(.5, .5, .37), GOLD),
            (ring(.5, .5, .30, .035), GOLD_DARK),
            (box(.5, .5, .07, .17, .04), GOLD_DARK),
            (segment(.40, .30, .33, .42, .05), GOLD_LIGHT)]


def fuel():
    can = polygon([(.24, .22), (.62, .22), (.78, .38), (.78, .88), (.24, .88)])
    body = [(grow(can, .035), RED_DARK), (can, RED)]
    spout = [(segment(.62, .22, .80, .10, .08), RED_DARK), (box(.40, .16, .10, .04, .02), RED_DARK)]
    drop = union(circle(.51, .63, .10), polygon([(.42, .60), (.60, .60), (.51, .42)]))
    return spout + body + [(drop, WHITE)]


def star(full):
    shape = polygon(star_points(.5, .54, .44, .19))
    soft = grow(shape, .02)
    if full:
        return [(grow(soft, .03), GOLD_DARK), (soft, GOLD),
                (polygon(star_points(.5, .54, .24, .10)), GOLD_LIGHT)]
    return [(grow(soft, .03), GREY_DARK), (soft, GREY), (grow(polygon(star_points(.5, .54, .30, .13)), .01), GREY_DARK)]


def gear():
    body = circle(.5, .5, .32)
    parts = [body]
    for i in range(8):
        a = math.radians(i * 45)
        c, s = math.cos(a), math.sin(a)
        # A tooth: a rotated box, written as a quad.
        hw, h0, h1 = .075, .25, .45
        pts = []
        for (u, v) in ((-hw, h0), (hw, h0), (hw * .8, h1), (-hw * .8, h1)):
            pts.append((.5 + u * c - v * s, .5 + u * s + v * c))
        parts.append(polygon(pts))
    shape = subtract(union(*parts), circle(.5, .5, .13))
    return [(shape, WHITE)]


def speaker():
    return polygon([(.12, .38), (.28, .38), (.48, .18), (.48, .82), (.28, .62), (.12, .62)])


def sound(on):
    layers = [(speaker(), WHITE)]
    if on:
        layers += [(arc(.44, .5, .18, .07, -45, 45), WHITE), (arc(.44, .5, .32, .07, -48, 48), WHITE)]
    else:
        layers += [(segment(.62, .36, .86, .64, .08), WHITE), (segment(.62, .64, .86, .36, .08), WHITE)]
    return layers


def music(on):
    note = union(
        circle(.30, .74, .12), circle(.70, .66, .12),
        segment(.40, .76, .40, .22, .07), segment(.80, .68, .80, .14, .07),
        polygon([(.365, .18), (.835, .10), (.835, .26), (.365, .34)]))
    if on:
        return [(note, WHITE)]
    slash = segment(.12, .12, .88, .88, .08)
    return [(subtract(note, grow(slash, .05)), WHITE), (slash, WHITE)]


def vibration(on):
    phone = subtract(box(.5, .5, .17, .32, .06), box(.5, .47, .11, .22, .02))
    layers = [(phone, WHITE), (circle(.5, .75, .025), WHITE)]
    if on:
        for sx in (-1, 1):
            layers.append((segment(.5 + sx * .27, .36, .5 + sx * .27, .64, .055), WHITE))
            layers.append((segment(.5 + sx * .37, .42, .5 + sx * .37, .58, .055), WHITE))
    else:
        slash = segment(.16, .16, .84, .84, .07)
        layers = [(subtract(phone, grow(slash, .05)), WHITE), (slash, WHITE)]
    return layers


def arrow():
    return [(union(segment(.18, .5, .74, .5, .13), segment(.52, .24, .80, .5, .13),
                   segment(.52, .76, .80, .5, .13)), WHITE)]


def play():
    tri = polygon([(.30, .18), (.30, .82), (.82, .5)])
    return [(grow(intersect(tri, grow(tri, -.06)), .06), WHITE)]


def close():
    return [(union(segment(.22, .22, .78, .78, .14), segment(.22, .78, .78, .22, .14)), WHITE)]


def lock():
    shackle = arc(.5, .42, .19, .09, -5, 185)
    legs = union(segment(.31, .42, .31, .52, .09), segment(.69, .42, .69, .52, .09))
    body = box(.5, .68, .28, .22, .06)
    hole = union(circle(.5, .64, .06), box(.5, .74, .025, .08, .01))
    return [(union(shackle, legs), STEEL), (grow(body, .025), GOLD_DARK), (body, GOLD), (hole, GOLD_DARK)]


def panel():
    return [(box(.5, .5, .5, .5, .375), WHITE)]


def panel_outline():
    return [(subtract(box(.5, .5, .5, .5, .375), box(.5, .5, .44, .44, .32)), WHITE)]


def dot():
    return [(circle(.5, .5, .5), WHITE)]


def hand():
    # A pointing hand, finger up, the tip at the top centre (where it taps).
    finger = segment(.42, .14, .42, .56, .15)
    knuckles = union(segment(.55, .44, .55, .58, .13), segment(.66, .48, .66, .60, .12),
                     segment(.76, .53, .76, .63, .11))
    thumb = segment(.24, .58, .34, .70, .12)
    palm = box(.55, .73, .22, .17, .09)
    shape = union(finger, knuckles, thumb, palm)
    return [(grow(shape, .035), OUTLINE), (shape, WHITE)]


# name: (layers, size in px or None for the icon size, nine-slice border in px)
SPRITES = {
    "coin": (coin, None, None), "fuel": (fuel, None, None),
    "star_full": (lambda: star(True), None, None), "star_empty": (lambda: star(False), None, None),
    "gear": (gear, None, None),
    "sound_on": (lambda: sound(True), None, None), "sound_off": (lambda: sound(False), None, None),
    "music_on": (lambda: music(True), None, None), "music_off": (lambda: music(False), None, None),
    "vibration_on": (lambda: vibration(True), None, None), "vibration_off": (lambda: vibration(False), None, None),
    "arrow": (arrow, None, None), "play": (play, None, None), "close": (close, None, None),
    "lock": (lock, None, None),
    # Rounded rectangles for nine-sliced panels and buttons: 64 px, corners of 24 px.
    "panel": (panel, 64, 28), "panel_outline": (panel_outline, 64, 28), "dot": (dot, 64, None),
    "hand": (hand, None, None),
}

# ---- rasterising and PNG ---------------------------------------------------------------------


def render(layers, size):
    px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # premultiplied
    for shape, (r, g, b, a) in layers:
        for j in range(size):
            y = (j + 0.5) / size
            row = j * size
            for i in range(size):
                d = shape((i + 0.5) / size, y) * size  # distance in pixels
                cov = 0.5 - d
                if cov <= 0.0:
                    continue
                if cov > 1.0:
                    cov = 1.0
                sa = cov * a / 255.0
                p = px[row + i]
                k = 1.0 - sa
                p[0] = r / 255.0 * sa + p[0] * k
                p[1] = g / 255.0 * sa + p[1] * k
                p[2] = b / 255.0 * sa + p[2] * k
                p[3] = sa + p[3] * k
    out = bytearray()
    for j in range(size):
        out.append(0)  # filter: none
        for i in range(size):
            r, g, b, a = px[j * size + i]
            if a > 0:
                out += bytes((round(min(r / a, 1) * 255), round(min(g / a, 1) * 255), round(min(b / a, 1) * 255),
                              round(a * 255)))
            else:
                out += b"\0\0\0\0"
    return bytes(out)


def png(path, size, raw):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "icons"))
    ap.add_argument("--size", type=int, default=128, help="icon size in pixels")
    ap.add_argument("--only", nargs="*", help="names to draw (default: all)")
    args = ap.parse_args()
    if args.size < 16 or args.size > 1024:
        ap.error("--size must be between 16 and 1024")
    os.makedirs(args.out, exist_ok=True)
    manifest = []
    for name, (make, size, border) in SPRITES.items():
        entry = {"name": name}
        if border:
            entry["border"] = [border] * 4
        manifest.append(entry)
        if args.only and name not in args.only:
            continue
        n = size or args.size
        png(os.path.join(args.out, name + ".png"), n, render(make(), n))
        print(name)
    with open(os.path.join(args.out, "sprites.json"), "w") as f:
        json.dump({"sprites": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
