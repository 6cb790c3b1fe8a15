#!/usr/bin/env python3
"""Makes the ambiance textures: ground tiles, border and rock tiles, panorama skies, thumbnails.

Everything comes from seeded noise and gradients, so a run always writes the same bytes.
Usage: tools/texgen/texgen.py [content-dir]   (default: content/ next to tools/)
"""
import math
import os
import struct
import sys
import zlib

TILE = 64  # ground, border and rock tiles repeat, so they stay small
PANO_W, PANO_H = 512, 256
THUMB = 64


# ---------------------------------------------------------------- PNG


def write_png(path, width, height, rows):
    """rows: list of bytearrays of RGB pixels, top row first."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------- noise


def hash2(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, period_x, period_y, seed):
    """Smooth value noise that tiles with the given integer periods."""
    x0, y0 = math.floor(x), math.floor(y)
    fx, fy = x - x0, y - y0
    fx = fx * fx * (3 - 2 * fx)
    fy = fy * fy * (3 - 2 * fy)

    def v(ix, iy):
        return hash2(ix % period_x, iy % period_y, seed)

    a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx
    b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx
    return a + (b - a) * fy


def fbm(u, v, base, octaves, seed, aspect=1):
    """Fractal noise over the unit square (u, v in [0, 1)), tiling; result in [0, 1]."""
    total, amp, norm = 0.0, 1.0, 0.0
    f = base
    for o in range(octaves):
        total += amp * value_noise(u * f * aspect, v * f, f * aspect, f, seed + o * 31)
        norm += amp
        amp *= 0.5
        f *= 2
    return total / norm


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp01(x):
    return 0.0 if x < 0 else 1.0 if x > 1 else x


def to_bytes(c):
    return bytes(int(round(clamp01(ch) * 255)) for ch in c)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------- tiles


def tile(path, dark, light, seed, base=4, octaves=4, stripes=0.0, stripe_dir=(0, 1), speckle=0.0):
    """A repeating tile: noise between two colours, optional diagonal stripes and speckles."""
    rows = []
    for y in range(TILE):
        row = bytearray()
        for x in range(TILE):
            u, v = x / TILE, y / TILE
            n = fbm(u, v, base, octaves, seed)
            if stripes > 0:
                s = math.sin((u * stripe_dir[0] + v * stripe_dir[1]) * 2 * math.pi * 4 + n * 3)
                n = n * (1 - stripes) + stripes * (0.5 + 0.5 * s)
            if speckle > 0 and hash2(x, y, seed + 7) > 1 - speckle:
                n = 1.0
            row += to_bytes(mix(dark, light, n))
        rows.append(row)
    write_png(path, TILE, TILE, rows)


# ---------------------------------------------------------------- skies


def pano(path, zenith, horizon, below, seed, ridge=None, ridge2=None, sun=None, stars=0.0, clouds=None,
         moon=None):
    """Equirectangular sky: gradient, optional clouds, two mountain ridges, a sun or a moon, stars.

    v = 0 is the top row (zenith), the horizon sits at the middle row. u follows the yaw.
    """
    rows = []
    for y in range(PANO_H):
        row = bytearray()
        elev = 0.5 - (y + 0.5) / PANO_H  # +0.5 zenith .. -0.5 nadir
        for x in range(PANO_W):
            u = (x + 0.5) / PANO_W
            if elev >= 0:
                c = mix(horizon, zenith, math.pow(elev * 2, 0.6))
            else:
                c = mix(horizon, below, math.pow(-elev * 2, 0.5))
            if stars > 0 and elev > 0.02:
                h = hash2(x, y, seed + 99)
                if h > 1 - stars:
                    c = mix(c, (1, 1, 0.95), 0.6 + 0.4 * hash2(x, y, seed + 5))
            if clouds and elev > 0.0:
                colour, amount = clouds
                n = fbm(u, elev * 2, 3, 5, seed + 3, aspect=4)
                k = smoothstep(0.55, 0.8, n) * amount * smoothstep(0.0, 0.08, elev)
                c = mix(c, colour, k)
            if sun:
                su, se, colour, size = sun
                du = min(abs(u - su), 1 - abs(u - su)) * 2 * math.pi
                d = math.hypot(du, (elev - se) * math.pi)
                c = mix(c, colour, clamp01(math.exp(-d / size) * 1.2))
            if moon:
                mu, me, colour = moon
                du = min(abs(u - mu), 1 - abs(u - mu)) * 2 * math.pi
                d = math.hypot(du, (elev - me) * math.pi)
                if d < 0.05:
                    c = mix(colour, (0.7, 0.72, 0.8), 0.3 * fbm(u * 8, elev * 8, 4, 2, seed + 11))
                else:
                    c = mix(c, colour, 0.35 * math.exp(-(d - 0.05) / 0.12))
            for r in (ridge, ridge2):
                if r:
                    colour, height, rough, rseed = r
                    top = height * (0.35 + 0.65 * fbm(u, 0.0, 4, 5, rseed)) + rough * (fbm(u, 0.5, 24, 2, rseed + 1) - 0.5)
                    if -0.02 < elev < top:
                        shade = 0.85 + 0.15 * fbm(u, elev * 4, 16, 3, rseed + 2)
                        c = tuple(ch * shade for ch in colour)
            row += to_bytes(c)
        rows.append(row)
    write_png(path, PANO_W, PANO_H, rows)


def thumb(path, sky, ground, accent, seed):
    rows = []
    for y in range(THUMB):
        row = bytearray()
        for x in range(THUMB):
            u, v = x / THUMB, y / THUMB
            slope = 0.55 + 0.25 * (u - 0.5)
            if v < slope:
                c = mix(sky, (1, 1, 1), 0.25 * (1 - v / slope))
            else:
                c = mix(ground, accent, fbm(u, v, 4, 3, seed))
            if (u - 0.5) ** 2 + (v - 0.5) ** 2 > 0.23:  # round badge: outside fades to white
                c = (1, 1, 1)
            row += to_bytes(c)
        rows.append(row)
    write_png(path, THUMB, THUMB, rows)


# ---------------------------------------------------------------- themes


def rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


THEMES = {
    "alpine_morning": dict(
        sky=dict(zenith=rgb("3f7fe0"), horizon=rgb("d8e8fa"), below=rgb("e9f1f8"),
                 clouds=(rgb("ffffff"), 0.8), sun=(0.62, 0.22, rgb("fff6da"), 0.08),
                 ridge=(rgb("c4d3e6"), 0.16, 0.05, 11), ridge2=(rgb("8ea3bd"), 0.09, 0.03, 12)),
        good=(rgb("dfeaf5"), rgb("ffffff"), dict(base=8, speckle=0.02)),
        normal=(rgb("7f98b8"), rgb("a9bdd6"), dict(base=4)),
        bad=(rgb("4e5561"), rgb("8a8f96"), dict(base=6, stripes=0.5, stripe_dir=(1, 1))),
        border=(rgb("25502f"), rgb("4f8a4b"), dict(base=6)),
        rock=(rgb("5c6066"), rgb("a3a7ad"), dict(base=5, octaves=5)),
        thumb=(rgb("6aa0ea"), rgb("e6eef7"), rgb("b7c8dc")),
    ),
    "golden_sunset": dict(
        sky=dict(zenith=rgb("4a3a7a"), horizon=rgb("ffb25a"), below=rgb("7a4a3a"),
                 clouds=(rgb("ff8a6a"), 0.7), sun=(0.5, 0.13, rgb("fff1b0"), 0.07),
                 ridge=(rgb("6d3f4f"), 0.12, 0.04, 21), ridge2=(rgb("3f2538"), 0.07, 0.02, 22)),
        good=(rgb("e6b45a"), rgb("ffe29a"), dict(base=8, speckle=0.015)),
        normal=(rgb("b8643a"), rgb("e0915a"), dict(base=4)),
        bad=(rgb("3e2420"), rgb("6e3a2c"), dict(base=6, stripes=0.5, stripe_dir=(1, 1))),
        border=(rgb("5a2a2a"), rgb("9a4a3a"), dict(base=6)),
        rock=(rgb("4a3030"), rgb("8a5a4a"), dict(base=5, octaves=5)),
        thumb=(rgb("f39a50"), rgb("f0c070"), rgb("b8643a")),
    ),
    "moonlit_night": dict(
        sky=dict(zenith=rgb("050a1e"), horizon=rgb("1e3160"), below=rgb("0a1020"), stars=0.004,
                 moon=(0.35, 0.28, rgb("f2f4ff")),
                 ridge=(rgb("16213d"), 0.14, 0.05, 31), ridge2=(rgb("0b1226"), 0.08, 0.03, 32)),
        good=(rgb("9ab8e8"), rgb("dce8ff"), dict(base=8, speckle=0.03)),
        normal=(rgb("3d5a8e"), rgb("6a86ba"), dict(base=4)),
        bad=(rgb("141a2a"), rgb("333c52"), dict(base=6, stripes=0.5, stripe_dir=(1, 1))),
        border=(rgb("0e2a30"), rgb("235560"), dict(base=6)),
        rock=(rgb("1a1f2e"), rgb("454d63"), dict(base=5, octaves=5)),
        thumb=(rgb("13204a"), rgb("6a86ba"), rgb("dce8ff")),
    ),
    "desert_canyon": dict(
        sky=dict(zenith=rgb("4f8fd6"), horizon=rgb("f3dcb0"), below=rgb("c98a5a"),
                 sun=(0.7, 0.3, rgb("fffbe8"), 0.05),
                 ridge=(rgb("b85a34"), 0.2, 0.02, 41), ridge2=(rgb("8a3c24"), 0.1, 0.015, 42)),
        good=(rgb("efd29a"), rgb("fff0c8"), dict(base=10, speckle=0.01)),
        normal=(rgb("c88a48"), rgb("e4ab66"), dict(base=4, stripes=0.3, stripe_dir=(0, 1))),
        bad=(rgb("6e2a1a"), rgb("a8462a"), dict(base=6, stripes=0.6, stripe_dir=(1, 1))),
        border=(rgb("9a4426"), rgb("d0763e"), dict(base=3, stripes=0.7, stripe_dir=(0, 1))),
        rock=(rgb("7a3420"), rgb("c0603a"), dict(base=5, octaves=5, stripes=0.4)),
        thumb=(rgb("7fb0e0"), rgb("e4ab66"), rgb("a8462a")),
    ),
    "frozen_lake": dict(
        sky=dict(zenith=rgb("8fb8cc"), horizon=rgb("e2f0f2"), below=rgb("cfe6ea"),
                 clouds=(rgb("f4fafb"), 0.9),
                 ridge=(rgb("b2ccd6"), 0.11, 0.06, 51), ridge2=(rgb("7fa3b3"), 0.06, 0.04, 52)),
        good=(rgb("4fb8d8"), rgb("9ae6f6"), dict(base=3, octaves=5)),
        normal=(rgb("d8e6ec"), rgb("ffffff"), dict(base=8, speckle=0.04)),
        bad=(rgb("1f4a5e"), rgb("4e7f92"), dict(base=5, stripes=0.55, stripe_dir=(1, -1))),
        border=(rgb("6fa8c4"), rgb("c0e4f2"), dict(base=6)),
        rock=(rgb("5a7f8f"), rgb("a8c8d4"), dict(base=4, octaves=5)),
        thumb=(rgb("bfe0ea"), rgb("d4fbff"), rgb("4e7f92")),
    ),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content")
    out = os.path.join(content, "textures", "ambiance")
    for i, (name, t) in enumerate(THEMES.items()):
        seed = 1000 + i * 100
        d = os.path.join(out, name)
        pano(os.path.join(d, "sky.png"), seed=seed, **t["sky"])
        for part in ("good", "normal", "bad", "border", "rock"):
            dark, light, opts = t[part]
            tile(os.path.join(d, part + ".png"), dark, light, seed + len(part) * 7, **opts)
        sky, ground, accent = t["thumb"]
        thumb(os.path.join(d, "thumb.png"), sky, ground, accent, seed)
    print("wrote", out)


if __name__ == "__main__":
    main()
