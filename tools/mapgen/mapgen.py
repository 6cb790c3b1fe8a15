#!/usr/bin/env python3
"""Draws the saga map's zone pieces, their greyed copies and the clouds, and writes the zone
templates whose button slots sit on the path drawn (standard library only, deterministic).

Each zone is one band of the map, REF_W x ZONE_H reference units, drawn at half resolution. The
path enters at the bottom centre and leaves at the top centre with the same slope, so zones of
any theme chain into one road. Rerun after changing a theme or the path:

    python3 tools/mapgen/mapgen.py [--out content/ui/saga_map]
"""
import argparse
import json
import math
import os
import random
import struct
import zlib

REF_W = 1080          # reference units, the map's refWidth
ZONE_H = 1800         # reference units per zone
LEVELS = 10           # button slots per zone
SCALE = 0.5           # pixels per reference unit in the PNGs
PATH_AMP = 300        # sideways swing of the road
PATH_W = 64           # road width

W = int(REF_W * SCALE)
H = int(ZONE_H * SCALE)


def path_x(y):
    """Road centre (reference units, from the zone's left) at height y (from its bottom)."""
    return REF_W / 2 + PATH_AMP * math.sin(2 * math.pi * y / ZONE_H)


def slots():
    return [(path_x((i + 0.5) * ZONE_H / LEVELS) - REF_W / 2, (i + 0.5) * ZONE_H / LEVELS) for i in range(LEVELS)]


# ---- a small RGBA canvas, y down, with anti-aliased signed-distance shapes --------------------


class Canvas:
    def __init__(self, w, h, color):
        self.w, self.h = w, h
        r, g, b = color
        self.px = [[r, g, b, 255] for _ in range(w * h)]

    def blend(self, i, j, color, cov):
        if cov <= 0:
            return
        a = cov * (color[3] if len(color) > 3 else 255) / 255.0
        p = self.px[j * self.w + i]
        for k in range(3):
            p[k] = p[k] + (color[k] - p[k]) * a

    def shape(self, sdf, bbox, color):
        x0, y0, x1, y1 = bbox
        for j in range(max(0, int(y0) - 1), min(self.h, int(y1) + 2)):
            for i in range(max(0, int(x0) - 1), min(self.w, int(x1) + 2)):
                d = sdf(i + 0.5, j + 0.5)
                if d < 0.5:
                    self.blend(i, j, color, min(1.0, 0.5 - d))

    def circle(self, cx, cy, r, color):
        self.shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r), color)

    def ellipse(self, cx, cy, rx, ry, color):
        def d(x, y):
            k = math.hypot((x - cx) / rx, (y - cy) / ry)
            return (k - 1) * min(rx, ry)
        self.shape(d, (cx - rx, cy - ry, cx + rx, cy + ry), color)

    def polygon(self, pts, color):
        def d(x, y):
            best, inside, n = float("inf"), False, len(pts)
            for k in range(n):
                ax, ay = pts[k]
                bx, by = pts[(k + 1) % n]
                vx, vy, qx, qy = bx - ax, by - ay, x - ax, y - ay
                h = max(0.0, min(1.0, (qx * vx + qy * vy) / (vx * vx + vy * vy)))
                best = min(best, math.hypot(qx - vx * h, qy - vy * h))
                if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                    inside = not inside
            return -best if inside else best
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.shape(d, (min(xs), min(ys), max(xs), max(ys)), color)

    def rect(self, x0, y0, x1, y1, color):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], color)

    def png(self, path, grey=False):
        raw = bytearray()
        for j in range(self.h):
            raw.append(0)
            for i in range(self.w):
                r, g, b, a = self.px[j * self.w + i]
                if grey:
                    # Desaturated, darker and a little cold: levels not reached yet.
                    l = 0.3 * r + 0.59 * g + 0.11 * b
                    l = 60 + l * 0.55
                    r, g, b = l * 0.95, l * 0.97, l * 1.06
                raw += bytes((clamp8(r), clamp8(g), clamp8(b), int(a)))
        write_png(path, self.w, self.h, bytes(raw))


def clamp8(v):
    return max(0, min(255, int(round(v))))


def write_png(path, w, h, raw):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def shade(c, k):
    return tuple(clamp8(v * k) for v in c[:3])


# ---- the pieces ------------------------------------------------------------------------------


def ground_noise(cv, base, rng, blotch, n=40):
    """Large soft patches of a second colour."""
    for _ in range(n):
        cx, cy = rng.uniform(0, W), rng.uniform(0, H)
        cv.ellipse(cx, cy, rng.uniform(30, 90), rng.uniform(18, 50), blotch + (90,))


def road(cv, edge, fill):
    """The road: a band around path_x, as spans per pixel row."""
    half_px = PATH_W * SCALE / 2
    for j in range(H):
        y_ref = (H - (j + 0.5)) / SCALE
        dx = 2 * math.pi / ZONE_H * PATH_AMP * math.cos(2 * math.pi * y_ref / ZONE_H)
        widen = math.sqrt(1 + dx * dx)  # constant width across the slope
        cx = path_x(y_ref) * SCALE
        for i in range(max(0, int(cx - half_px * widen - 6)), min(W, int(cx + half_px * widen + 7))):
            d = abs(i + 0.5 - cx) / widen
            cv.blend(i, j, edge, min(1.0, max(0.0, half_px + 3 - d)))
            cv.blend(i, j, fill, min(1.0, max(0.0, half_px - 2 - d)))
    # Dashes down the middle.
    for k in range(0, ZONE_H, 46):
        y = H - k * SCALE
        cv.circle(path_x(k) * SCALE, y, 2.2, shade(fill, 1.12) + (255,))


def free_spot(rng, margin):
    """A place away from the road."""
    for _ in range(50):
        x, y = rng.uniform(10, W - 10), rng.uniform(10, H - 10)
        y_ref = (H - y) / SCALE
        if abs(x / SCALE - path_x(y_ref)) > margin:
            return x, y
    return None


def scatter(cv, rng, count, margin, draw):
    spots = [s for s in (free_spot(rng, margin) for _ in range(count)) if s]
    for x, y in sorted(spots, key=lambda p: p[1]):  # far (top) first
        draw(x, y, rng)


def pine(cv, x, y, rng, dark, light, snow=None):
    s = rng.uniform(0.8, 1.3)
    cv.rect(x - 3 * s, y - 4 * s, x + 3 * s, y + 6 * s, (92, 60, 38, 255))
    for k, (w, h) in enumerate(((22, 20), (17, 17), (12, 14))):
        top = y - 6 * s - k * 11 * s - h * s
        cv.polygon([(x, top), (x + w * s, top + h * s + 8 * s), (x - w * s, top + h * s + 8 * s)], dark + (255,))
        cv.polygon([(x, top), (x + w * s * 0.2, top + h * s + 8 * s), (x - w * s, top + h * s + 8 * s)], light + (255,))
        if snow:
            cv.polygon([(x, top), (x + w * s * 0.45, top + h * s * 0.45), (x - w * s * 0.45, top + h * s * 0.45)],
                       snow + (255,))


def round_tree(cv, x, y, rng, dark, light):
    s = rng.uniform(0.8, 1.25)
    cv.rect(x - 3 * s, y - 10 * s, x + 3 * s, y + 4 * s, (96, 64, 40, 255))
    cv.circle(x, y - 22 * s, 17 * s, dark + (255,))
    cv.circle(x - 5 * s, y - 26 * s, 10 * s, light + (255,))


def rock(cv, x, y, rng, dark, light):
    s = rng.uniform(0.8, 1.6)
    pts = [(x - 18 * s, y), (x - 12 * s, y - 16 * s), (x + 2 * s, y - 22 * s), (x + 16 * s, y - 12 * s), (x + 19 * s, y)]
    cv.polygon(pts, dark + (255,))
    cv.polygon(pts[:3] + [(x, y)], light + (255,))


def mesa(cv, x, y, rng, dark, light):
    s = rng.uniform(1.0, 1.8)
    cv.polygon([(x - 34 * s, y), (x - 24 * s, y - 30 * s), (x + 26 * s, y - 30 * s), (x + 36 * s, y)], dark + (255,))
    cv.rect(x - 24 * s, y - 34 * s, x + 26 * s, y - 28 * s, light + (255,))
    cv.rect(x - 30 * s, y - 14 * s, x + 31 * s, y - 11 * s, shade(dark, 0.85) + (255,))


def cactus(cv, x, y, rng):
    s = rng.uniform(0.8, 1.2)
    g = (62, 132, 70, 255)
    cv.rect(x - 3.5 * s, y - 30 * s, x + 3.5 * s, y, g)
    cv.rect(x - 12 * s, y - 20 * s, x - 8 * s, y - 10 * s, g)
    cv.rect(x - 12 * s, y - 13 * s, x - 3 * s, y - 9 * s, g)
    cv.rect(x + 8 * s, y - 25 * s, x + 12 * s, y - 14 * s, g)
    cv.rect(x + 3 * s, y - 17 * s, x + 12 * s, y - 13 * s, g)


def flower(cv, x, y, rng):
    c = rng.choice([(250, 220, 80), (250, 140, 160), (255, 255, 255), (190, 150, 250)])
    for a in range(5):
        t = a * 2 * math.pi / 5
        cv.circle(x + 3 * math.cos(t), y + 3 * math.sin(t), 2.2, c + (255,))
    cv.circle(x, y, 1.6, (250, 170, 40, 255))


def house(cv, x, y, rng):
    wall = rng.choice([(240, 226, 196), (232, 210, 180), (246, 240, 230)])
    roof = rng.choice([(196, 72, 60), (70, 110, 170), (150, 90, 60)])
    cv.rect(x - 16, y - 22, x + 16, y, wall + (255,))
    cv.polygon([(x - 21, y - 20), (x, y - 38), (x + 21, y - 20)], roof + (255,))
    cv.rect(x - 4, y - 12, x + 4, y, (110, 76, 50, 255))


def pond(cv, x, y, rng, water, rim):
    rx, ry = rng.uniform(26, 46), rng.uniform(12, 20)
    cv.ellipse(x, y, rx + 4, ry + 3, rim + (255,))
    cv.ellipse(x, y, rx, ry, water + (255,))
    cv.ellipse(x - rx * 0.3, y - ry * 0.3, rx * 0.35, ry * 0.25, shade(water, 1.2) + (200,))


def zone_start(seed):
    rng = random.Random(seed)
    cv = Canvas(W, H, (122, 190, 92))
    ground_noise(cv, None, rng, (150, 206, 110))
    road(cv, (150, 120, 82, 255), (226, 200, 150, 255))
    scatter(cv, rng, 10, 110, lambda x, y, r: house(cv, x, y, r) if y > H * 0.55 else round_tree(
        cv, x, y, r, (58, 130, 64), (92, 170, 80)))
    scatter(cv, rng, 40, 70, lambda x, y, r: flower(cv, x, y, r))
    scatter(cv, rng, 14, 90, lambda x, y, r: round_tree(cv, x, y, r, (58, 130, 64), (92, 170, 80)))
    # The start line across the road at the bottom.
    y = H - 18
    x = path_x(18 / SCALE) * SCALE
    for k in range(8):
        cv.rect(x - 32 + k * 8, y - 5, x - 24 + k * 8, y, ((30, 30, 30) if k % 2 else (250, 250, 250)) + (255,))
        cv.rect(x - 32 + k * 8, y - 10, x - 24 + k * 8, y - 5, ((250, 250, 250) if k % 2 else (30, 30, 30)) + (255,))
    return cv


def zone_meadow(seed):
    rng = random.Random(seed)
    cv = Canvas(W, H, (104, 178, 84))
    ground_noise(cv, None, rng, (134, 198, 96))
    scatter(cv, rng, 3, 150, lambda x, y, r: pond(cv, x, y, r, (90, 170, 220), (170, 150, 100)))
    road(cv, (150, 120, 82, 255), (226, 200, 150, 255))
    scatter(cv, rng, 30, 70, lambda x, y, r: flower(cv, x, y, r))
    scatter(cv, rng, 26, 85, lambda x, y, r: round_tree(cv, x, y, r, (50, 118, 58), (86, 160, 74)))
    scatter(cv, rng, 8, 85, lambda x, y, r: rock(cv, x, y, r, (130, 130, 120), (170, 170, 160)))
    return cv


def zone_snow(seed):
    rng = random.Random(seed)
    cv = Canvas(W, H, (228, 238, 248))
    ground_noise(cv, None, rng, (206, 222, 240))
    scatter(cv, rng, 3, 150, lambda x, y, r: pond(cv, x, y, r, (150, 200, 236), (250, 252, 255)))
    road(cv, (120, 150, 190, 255), (176, 204, 232, 255))
    scatter(cv, rng, 30, 80, lambda x, y, r: pine(cv, x, y, r, (38, 96, 84), (58, 124, 104), (250, 252, 255)))
    scatter(cv, rng, 8, 85, lambda x, y, r: rock(cv, x, y, r, (120, 130, 150), (200, 210, 226)))
    return cv


def zone_canyon(seed):
    rng = random.Random(seed)
    cv = Canvas(W, H, (224, 150, 90))
    ground_noise(cv, None, rng, (236, 178, 112))
    road(cv, (150, 82, 50, 255), (244, 214, 160, 255))
    scatter(cv, rng, 9, 130, lambda x, y, r: mesa(cv, x, y, r, (176, 84, 52), (206, 116, 70)))
    scatter(cv, rng, 16, 80, lambda x, y, r: cactus(cv, x, y, r))
    scatter(cv, rng, 12, 80, lambda x, y, r: rock(cv, x, y, r, (150, 86, 60), (196, 128, 88)))
    return cv


def clouds(seed):
    rng = random.Random(seed)
    w, h = W, int(420 * SCALE)
    cv = Canvas(w, h, (255, 255, 255))
    for p in cv.px:
        p[3] = 0
    # Puffs along a wavy band, solid in the middle so the map's ends disappear into them.
    def puff(x, y, r, c):
        def d(px, py):
            return math.hypot(px - x, py - y) - r
        x0, y0, x1, y1 = x - r, y - r, x + r, y + r
        for j in range(max(0, int(y0) - 1), min(h, int(y1) + 2)):
            for i in range(max(0, int(x0) - 1), min(w, int(x1) + 2)):
                cov = min(1.0, max(0.0, 0.5 - d(i + 0.5, j + 0.5)))
                if cov > 0:
                    q = cv.px[j * w + i]
                    a = cov * c[3] / 255.0
                    for k in range(3):
                        q[k] = q[k] + (c[k] - q[k]) * a if q[3] else c[k]
                    q[3] = min(255, q[3] + (255 - q[3]) * a)
    for k in range(22):
        x = (k + 0.5) * w / 22 + rng.uniform(-8, 8)
        puff(x, h * 0.55 + rng.uniform(-18, 18), rng.uniform(40, 66), (214, 226, 242, 255))
    for k in range(18):
        x = (k + 0.5) * w / 18 + rng.uniform(-8, 8)
        puff(x, h * 0.45 + rng.uniform(-14, 14), rng.uniform(34, 58), (255, 255, 255, 255))
    return cv


def node():
    """A level's disc: white, a darker rim and a light top, tinted by the button's states."""
    n = 128
    cv = Canvas(n, n, (255, 255, 255))
    for p in cv.px:
        p[3] = 0
    def disc(cx, cy, r, c):
        for j in range(n):
            for i in range(n):
                cov = min(1.0, max(0.0, 0.5 - (math.hypot(i + 0.5 - cx, j + 0.5 - cy) - r)))
                if cov > 0:
                    q = cv.px[j * n + i]
                    a = cov * c[3] / 255.0
                    for k in range(3):
                        q[k] = q[k] + (c[k] - q[k]) * a if q[3] else c[k]
                    q[3] = min(255, q[3] + (255 - q[3]) * a)
    disc(64, 68, 60, (150, 150, 150, 255))   # shadowed rim, lower
    disc(64, 62, 58, (205, 205, 205, 255))
    disc(64, 60, 50, (255, 255, 255, 255))
    return cv


def glyph(draw):
    """A white glyph on transparency, like the interface icons."""
    n = 128
    cv = Canvas(n, n, (255, 255, 255))
    for p in cv.px:
        p[3] = 0
    cover = [0.0] * (n * n)

    class Mask:
        def shape(self, sdf, bbox, sign=1):
            x0, y0, x1, y1 = bbox
            for j in range(max(0, int(y0) - 1), min(n, int(y1) + 2)):
                for i in range(max(0, int(x0) - 1), min(n, int(x1) + 2)):
                    c = min(1.0, max(0.0, 0.5 - sdf(i + 0.5, j + 0.5)))
                    k = j * n + i
                    cover[k] = max(cover[k], c) if sign > 0 else min(cover[k], 1.0 - c)

        def polygon(self, pts, sign=1):
            tmp = Canvas(1, 1, (0, 0, 0))
            captured = {}
            tmp.shape = lambda sdf, bbox, color: captured.update(sdf=sdf, bbox=bbox)
            Canvas.polygon(tmp, pts, None)
            self.shape(captured["sdf"], captured["bbox"], sign)

        def circle(self, cx, cy, r, sign=1):
            self.shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r), sign)

        def ring(self, cx, cy, r, w, sign=1):
            self.shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w / 2, (cx - r - w, cy - r - w, cx + r + w, cy + r + w), sign)
    draw(Mask())
    for k, c in enumerate(cover):
        cv.px[k][3] = c * 255
    return cv


def icon_map(m):
    # A folded map of three panels with a dotted road and a pin.
    m.polygon([(14, 30), (46, 20), (46, 106), (14, 116)])
    m.polygon([(50, 20), (80, 30), (80, 116), (50, 106)])
    m.polygon([(84, 30), (114, 20), (114, 106), (84, 116)])
    m.circle(66, 52, 15, -1)
    m.circle(66, 52, 11)
    m.circle(66, 52, 5, -1)
    m.polygon([(56, 60), (76, 60), (66, 80)])


def icon_upgrades(m):
    # An arrow up over three rising bars.
    m.polygon([(64, 10), (100, 50), (78, 50), (78, 70), (50, 70), (50, 50), (28, 50)])
    for k, h in enumerate((18, 28, 38)):
        x = 22 + k * 30
        m.polygon([(x, 118 - h), (x + 24, 118 - h), (x + 24, 118), (x, 118)])


def icon_garage(m):
    # A wheel: tyre, rim and spokes.
    m.ring(64, 64, 46, 18)
    m.ring(64, 64, 26, 6)
    m.circle(64, 64, 9)
    for a in range(5):
        t = a * 2 * math.pi / 5 - math.pi / 2
        ax, ay = 64 + 9 * math.cos(t), 64 + 9 * math.sin(t)
        bx, by = 64 + 30 * math.cos(t), 64 + 30 * math.sin(t)
        nx, ny = -math.sin(t) * 3.5, math.cos(t) * 3.5
        m.polygon([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)])


ZONES = {
    "map_start": zone_start,
    "map_meadow": zone_meadow,
    "map_snow": zone_snow,
    "map_canyon": zone_canyon,
}


def zone_template(name):
    slot_children = []
    for i, (x, y) in enumerate(slots()):
        slot_children.append({"name": "Slot%d" % i, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
             "anchoredPosition": [round(x, 1), round(y, 1)], "sizeDelta": [10, 10]}]})
    return {
        "name": name,
        "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
             "sizeDelta": [REF_W, ZONE_H]},
            {"type": "Image", "sprite": "ui/saga_map/" + name, "raycastTarget": False},
            {"type": "PooledObject"},
            {"type": "UISagaMapZone", "buttonsPositions": ["#Slot%d" % i for i in range(LEVELS)]},
        ],
        "children": [
            {"name": "Grey", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "sprite": "ui/saga_map/" + name + "_grey", "raycastTarget": False,
                 "imageType": "Filled", "fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 0},
                {"type": "UIGreyAbove"}]}] + slot_children,
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "saga_map"))
    args = ap.parse_args()
    os.makedirs(os.path.join(args.out, "zones"), exist_ok=True)
    manifest = []
    for k, (name, make) in enumerate(ZONES.items()):
        cv = make(1000 + k)
        cv.png(os.path.join(args.out, name + ".png"))
        cv.png(os.path.join(args.out, name + "_grey.png"), grey=True)
        manifest += [{"name": name}, {"name": name + "_grey"}]
        with open(os.path.join(args.out, "zones", name[4:] + ".json"), "w") as f:
            json.dump(zone_template(name), f, indent=1)
            f.write("\n")
        print(name)
    clouds(7).png(os.path.join(args.out, "map_clouds.png"))
    node().png(os.path.join(args.out, "map_node.png"))
    manifest += [{"name": "map_clouds"}, {"name": "map_node"}]
    for name, draw in (("icon_map", icon_map), ("icon_upgrades", icon_upgrades), ("icon_garage", icon_garage)):
        glyph(draw).png(os.path.join(args.out, name + ".png"))
        manifest.append({"name": name})
    with open(os.path.join(args.out, "sprites.json"), "w") as f:
        json.dump({"sprites": manifest}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
