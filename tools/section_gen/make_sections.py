#!/usr/bin/env python3
"""Writes the sections made with the section kit into content/track/sections/.

Each function is one section with one idea a player can name; run this after changing one and
look at it with `./play --section NAME` and `./play --preview --levels A-B --seed S`.
Usage: tools/section_gen/make_sections.py [content-dir]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from sectionkit import Section, flight, place  # noqa: E402

CONE, CRATE = "track/objects/obstacle_cone", "track/objects/obstacle_crate"
SLUSH, SPIKES, WALL = "track/objects/slush", "track/objects/spike_barrier", "track/objects/board_wall"
FUEL, BOOST, ARROW = "track/objects/fuel_can", "track/objects/boost_pad", "track/objects/arrow"


def trees(s, ground, length, every=28, side=6.4, start=10):
    d, k = start, 0
    while d < length - 5:
        s.decor("tree_pine" if k % 2 else "tree_round", ground, d, side if k % 2 else -side)
        d += every
        k += 1


def long_glide():
    """A long, easy glide that weaves its coins from side to side, with a fuel can half-way for
    a tank that runs low; the gates stand where the coin line swings."""
    s = Section("long_glide", 1)
    g = s.run([(45, -13), (45, -8), (45, -14), (45, -10)], name="Ground")
    s.coins(g, 12, 170, 4, lateral=lambda d: 2.6 * math.sin((d - 12) / 60 * 2 * math.pi))
    s.target("gate", g, 27, lateral=2.6)
    s.target("gate", g, 57, lateral=-2.6)
    s.target("banner", g, 150, height=3.6)
    s.optional("FuelOpt", [s.detached(FUEL, g, 95, lateral=-1.5)], none_weight=1)
    # Cones at the swings of the coin line, one, both or none between seeds.
    s.optional("ConesOpt", [s.detached(CONE, g, 72, lateral=2.9), s.detached(CONE, g, 132, lateral=-2.9)],
               counts=((1, 1), (2, 1)), none_weight=1)
    trees(s, g, s.piece_len[g])
    return s


def boost_lane():
    """A straight lane of boost pads down the middle, then a hump to jump at full speed; arrows
    line one side or the other, changing between seeds."""
    s = Section("boost_lane", 1)
    a = s.run([(30, -9), (30, -9)], name="Lane")
    b = s.run([(10, 8), (6, -6), (10, -26), (20, -14), (30, -10)], name="Hump")
    for d in (15, 30, 45):
        s.anchor(BOOST, a, d)
    s.coins(a, 8, 56, 4)
    left = [s.detached(ARROW, a, d, lateral=-2.5) for d in (20, 40)]
    right = [s.detached(ARROW, a, d, lateral=2.5) for d in (20, 40)]
    s.optional("ArrowsLeft", left[:1], none_weight=1)
    s.optional("ArrowsRight", right[:1], none_weight=1)
    s.optional("CrateOpt", [s.detached(CRATE, b, 40, lateral=-2.4), s.detached(CRATE, b, 40, lateral=2.4)],
               none_weight=1)
    s.target("banner", b, 22, height=3.8)  # over the landing, reached from the hump's lip
    s.target("balloon", b, 50, lateral=6.0, height=1.8)
    s.coins(b, 30, 70, 4)
    s.flags(a, 58)
    trees(s, b, s.piece_len[b], start=12)
    return s


def steep_dive():
    """A kicker over a short gap onto a steep landing: hold to dive and come down on the blue
    slope for a Perfect. The banner hangs in the flight."""
    s = Section("steep_dive", 2)
    up = s.run([(30, -12), (8, 4), (5, 14)], name="RunUp")
    s.gap(12, 2.0)
    s.set_slope(-30)
    land = s.run([(25, -34), (25, -18), (25, -10)], name="Landing")
    s.coins(up, 6, 30, 4)
    for p in flight(s, up, speed=22, lift=5, samples=5):
        place(s, "track/objects/coin", p)
    s.target("banner", up, s.piece_len[up], height=5.5)
    s.target("gate", land, 38, lateral=-3.0)
    s.coins(land, 20, 70, 4, lateral=lambda d: -3.0 if 30 <= d <= 46 else 0.0)
    s.decor("rock", land, 12, 6.2)
    s.decor("tree_pine", land, 40, -6.3)
    s.flags(up, 38)
    return s


def banked_bend():
    """A long left bend banked towards its inside: carve the apex, where the coins and the gate
    sit on the inner edge."""
    s = Section("banked_bend", 2)
    e = s.run([(22, -10)], name="Entry")
    bend = s.turn(-45, 80, slope=-11, bank=7, name="Bend")
    x = s.run([(30, -10)], name="Exit")
    s.coins(e, 6, 20, 4)
    for k, g in enumerate(bend):
        s.anchor("track/objects/coin", g, 8, lateral=-2.4 if 1 <= k <= 3 else -1.2)
    s.target("gate", bend[2], 6, lateral=-3.0)
    s.target("balloon", bend[4], 6, lateral=6.2, height=1.8)  # out on the high side
    s.target("banner", x, 18, height=3.6)
    s.coins(x, 6, 28, 4)
    s.decor("tree_round", bend[1], 4, -6.5)
    s.decor("tree_pine", bend[3], 4, 6.5)
    s.flags(x, 26)
    return s


def slush_field():
    """Patches of slush lie on both halves of the piste: each one brakes the rider, the clean
    line threads between them, and the gates stand in its gaps."""
    s = Section("slush_field", 2)
    g = s.run([(40, -12), (50, -12), (50, -10)], name="Ground")
    for i, d in enumerate((30, 55, 80, 105, 130)):
        s.zone(g, d, 1.6, 0, 1, [(SLUSH, 1)], lateral=2.6 if i % 2 else -2.6)
    s.coins(g, 10, 140, 5, lateral=lambda d: -1.8 if int((d - 17.5) // 25) % 2 else 1.8)
    s.target("gate", g, 42, lateral=2.2)
    s.target("gate", g, 92, lateral=-2.2)
    s.target("banner", g, 135, height=3.6)
    for d in (20, 70, 120):
        s.decor("fence", g, d, -5.4)
        s.decor("fence", g, d, 5.4)
    return s


def kicker_chain():
    """Three kickers in a row, each onto its own short landing: a rhythm of jump, dive, land.
    A banner hangs over every gap."""
    s = Section("kicker_chain", 3)
    lips = []
    for k in range(3):
        up = s.run([(18 if k else 24, -12), (6, 6), (4, 14)], name=f"Kick{k}")
        lips.append(up)
        s.gap(6, 3.5)
        s.set_slope(-26)
        land = s.run([(12, -28), (10, -12)], name=f"Land{k}")
        s.pond(up, land, below=7.0, width=30.0, reach_after=4.0, name=f"pond{k}")
        s.coins(land, 4, 20, 4)
        s.target("banner", up, s.piece_len[up], height=5.0)
    s.run([(14, -10)], name="Out")
    s.coins(lips[0], 6, 24, 4)
    s.optional("FuelOpt", [s.detached(FUEL, "Land1", 14, lateral=2.0)], none_weight=2)
    s.flags("Out", 10)
    return s


def wall_breaker():
    """Board walls across the piste: jump them from the hump before each, or break through and
    lose speed. Banners ride over the walls."""
    s = Section("wall_breaker", 3)
    a = s.run([(30, -12), (8, 6), (6, -12), (30, -12)], name="First")
    b = s.run([(20, -10), (8, 6), (6, -12), (40, -11)], name="Second")
    s.anchor(WALL, a, 50)
    s.anchor(WALL, b, 40)
    s.target("banner", a, 50, height=4.2)
    s.target("banner", b, 40, height=4.2)
    s.coins(a, 6, 30, 4)
    s.coins(b, 50, 70, 4)
    s.optional("CrateOpt", [s.detached(CRATE, a, 65, lateral=-2.5), s.detached(CRATE, b, 58, lateral=2.5)],
               counts=((1, 1), (2, 1)), none_weight=1)
    s.target("gate", b, 62, lateral=-2.8)
    s.decor("fence", a, 50, -5.6)
    s.decor("fence", a, 50, 5.6)
    s.decor("fence", b, 40, -5.6)
    s.decor("fence", b, 40, 5.6)
    return s


def lake_gap():
    """A gap over a lake in the middle of the level: a boost pad before the lip, a long flight,
    and water under it that ends the race at once for a rider who falls short."""
    s = Section("lake_gap", 3)
    up = s.run([(35, -13), (10, 0), (6, 12)], name="TakeOff")
    s.gap(11, 5.5)
    s.set_slope(-24)
    land = s.run([(30, -26), (30, -14), (25, -10)], name="Landing")
    s.anchor(BOOST, up, 30)
    s.pond(up, land, below=9.0, reach_after=8.0)
    s.coins(up, 6, 28, 4)
    for p in flight(s, up, speed=24, lift=5, samples=5):
        place(s, "track/objects/coin", p)
    s.target("banner", up, s.piece_len[up], height=6.0)
    s.target("balloon", land, 30, lateral=6.0, height=1.8)
    s.coins(land, 12, 80, 4)
    s.optional("FuelOpt", [s.detached(FUEL, land, 60)], none_weight=1)
    s.decor("rock", land, 8, 6.0)
    s.decor("tree_pine", land, 45, -6.3)
    s.flags(up, 46)
    return s


def turntable_gap():
    """A gap with a turntable at its lip, set turning by a sign on the run-up: it swings the rider
    left and right as it crosses, so the jump off its far end has to be aimed. Water below."""
    s = Section("turntable_gap", 4)
    up = s.run([(35, -12), (8, 0), (5, 10)], name="Before")
    lip = s.pos
    s.gap(18, 6.0)
    s.set_slope(-20)
    after = s.run([(30, -22), (30, -12), (20, -10)], name="After")
    s.anchor("track/objects/trigger_zone", up, 18, name="turntable_trigger")
    # The deck starts just past the lip and a little below it: the rider comes down on it and
    # leaves its far end turned the way the deck swung.
    mid = (lip[0], lip[1] - 1.4, lip[2] + 5.5)
    place(s, "track/objects/platform", mid, name="turntable", components=[
        {"type": "MovingPlatforme", "moveDuration": 0, "moveRotationDuration": 2.4, "rotationDelta": [0, 24, 0],
         "pingpong": True, "local": True, "triggerMoving": "#Collectibles/turntable_trigger", "oneLoop": False}])
    s.pond(up, after, below=10.0, reach_after=8.0)
    s.coins(up, 6, 30, 4)
    s.coins(after, 10, 60, 4)
    s.target("gate", after, 20, lateral=3.0)
    s.target("banner", up, s.piece_len[up], height=6.0)
    s.target("balloon", after, 45, lateral=-6.0, height=1.8)
    s.flags(up, 44)
    s.decor("tree_round", after, 30, 6.3)
    return s


def ridge_run():
    """A narrow ridge: the borders fall away on both sides, with water below them. Stay on the
    crest; the balloon out over the edge is for the bold."""
    s = Section("ridge_run", 4)
    n = s.run([(15, -10)], name="Onto")
    r = s.run([(40, -12), (40, -10), (40, -12)], name="Ridge", add_height=[-0.6, -1.9, -1.9, 0.0])
    s.run([(15, -10)], name="Off")
    s.coins(r, 8, 110, 4)
    s.target("balloon", r, 45, lateral=5.4, height=2.0)
    s.target("balloon", r, 85, lateral=-5.4, height=2.0)
    s.target("banner", r, 115, height=3.6)
    # Water along both flanks, far enough below the crest to read as a drop.
    a, b = s._ground_start(r), s._ground_end(r)
    for side in (-1, 1):
        centre = ((a[0] + b[0]) / 2 + side * 21.0, min(a[1], b[1]) - 6.0, (a[2] + b[2]) / 2)
        place(s, "track/objects/water_trap", centre, name=f"flank{'LR'[side > 0]}",
              rotation=[0, 0, 0]).setdefault("transform", {})["scale"] = [0.8, 1, round((b[2] - a[2] + 10) / 40, 3)]
    s.flags(n, 12)
    s.decor("rock", "Off", 8, 6.0)
    return s


def spike_slalom():
    """Spiked barriers on alternate halves of the piste, their poles and lamps seen from far up
    the slope: a hit ends the race. The coins and gates draw the line close to them."""
    s = Section("spike_slalom", 4)
    g = s.run([(40, -11), (40, -11), (40, -11), (30, -10)], name="Ground")
    for i, d in enumerate(range(35, 140, 22)):
        side = 2.9 if i % 2 == 0 else -2.9
        s.anchor(SPIKES, g, d, lateral=side)
        s.anchor("track/objects/coin", g, d, lateral=-side * 0.35)
        if i in (1, 3):
            s.target("gate", g, d + 8, lateral=side * 0.3)
    s.coins(g, 8, 28, 4)
    s.target("banner", g, 150, height=3.6)
    s.optional("SpikeOpt", [s.detached(SPIKES, g, 146, lateral=-2.9)], none_weight=1)
    for d in (25, 75, 125):
        s.decor("rock", g, d, -6.2)
        s.decor("rock", g, d + 10, 6.2)
    return s


def shuttle_gap():
    """A platform shuttles across a gap from side to side once the rider passes the sign: time
    the jump to land on it, or fly the whole gap."""
    s = Section("shuttle_gap", 4)
    up = s.run([(35, -12), (8, -2), (5, 8)], name="Before")
    lip = s.pos
    s.gap(15, 6.0)
    s.set_slope(-20)
    after = s.run([(30, -22), (30, -12), (20, -10)], name="After")
    s.anchor("track/objects/trigger_zone", up, 14, name="shuttle_trigger")
    b = s._ground_start(after)
    mid = ((lip[0] + b[0]) / 2 - 2.5, lip[1] - 3.5, (lip[2] + b[2]) / 2)
    place(s, "track/objects/platform", mid, name="shuttle", components=[
        {"type": "MovingPlatforme", "moveDuration": 1.8, "moveDelta": [5, 0, 0], "pingpong": True, "local": True,
         "triggerMoving": "#Collectibles/shuttle_trigger", "oneLoop": False}])
    s.pond(up, after, below=10.0, reach_after=8.0)
    s.coins(up, 6, 30, 4)
    s.coins(after, 8, 64, 4)
    s.target("banner", up, s.piece_len[up], height=6.0)
    s.target("gate", after, 26, lateral=-3.0)
    s.flags(up, 44)
    s.decor("tree_pine", after, 36, 6.3)
    return s


def canyon_leap():
    """The longest leap: a steep run-up with boost pads, a high lip, a canyon of water and a
    steep landing far below. Dive to make it; fuel waits beyond."""
    s = Section("canyon_leap", 5)
    up = s.run([(25, -16), (25, -18), (8, -4), (6, 12)], name="RunUp")
    s.gap(20, 12.0)
    s.set_slope(-30)
    land = s.run([(30, -32), (30, -16), (25, -10)], name="Landing")
    for d in (26, 40, 52):
        s.anchor(BOOST, up, d)
    s.pond(up, land, below=10.0, reach_after=8.0)
    s.coins(up, 6, 50, 4)
    for p in flight(s, up, speed=28, lift=6, samples=6, spacing=0.18):
        place(s, "track/objects/coin", p)
    s.target("banner", up, s.piece_len[up], height=7.0)
    s.target("balloon", land, 22, lateral=-6.0, height=1.8)
    s.anchor(FUEL, land, 55)
    s.coins(land, 10, 80, 5)
    s.decor("rock", land, 10, 6.2)
    s.decor("rock", land, 40, -6.2)
    s.flags(up, 60)
    return s


def gauntlet_bend():
    """An S-bend run as a gauntlet: spiked barriers guard the outside of each bend, slush waits
    at the exits, and a board wall closes the way out."""
    s = Section("gauntlet_bend", 5)
    s.run([(16, -10)], name="Entry")
    b1 = s.turn(-30, 45, slope=-11, name="Left")
    b2 = s.turn(30, 45, slope=-11, name="Right")
    x = s.run([(20, -10), (6, 6), (6, -12), (26, -10)], name="Exit")
    s.anchor(SPIKES, b1[1], 6, lateral=3.0)
    s.anchor(SPIKES, b2[1], 6, lateral=-3.0)
    s.zone(b1[3], 4, 2.0, 0, 2, [(SLUSH, 1)], lateral=-2.0)
    s.zone(b2[3], 4, 2.0, 0, 2, [(SLUSH, 1)], lateral=2.0)
    s.anchor(WALL, x, 42)
    for k, g in enumerate(b1 + b2):
        s.anchor("track/objects/coin", g, 6, lateral=(-1.5 if k < len(b1) else 1.5))
    s.target("gate", b1[2], 4, lateral=-2.8)
    s.target("gate", b2[2], 4, lateral=2.8)
    s.target("banner", x, 42, height=4.2)
    s.coins(x, 4, 24, 4)
    s.decor("tree_pine", b1[2], 4, 6.6)
    s.decor("tree_round", b2[2], 4, -6.6)
    return s


def ridge_drop():
    """A ridge that ends in the air: ride the crest, then leap a gap over water onto a steep
    landing. The turntable below catches the short."""
    s = Section("ridge_drop", 5)
    s.run([(12, -10)], name="Onto")
    r = s.run([(30, -13), (30, -10), (8, 2), (5, 10)], name="Ridge", add_height=[-1.0, -3.6, -3.6, -2.0, 0.0])
    s.gap(17, 7.0)
    s.set_slope(-28)
    land = s.run([(25, -30), (25, -15), (20, -10)], name="Landing")
    s.pond(r, land, below=9.0, reach_after=8.0)
    s.coins(r, 6, 60, 4)
    s.target("balloon", r, 35, lateral=5.4, height=2.0)
    s.target("banner", r, s.piece_len[r], height=6.0)
    s.coins(land, 10, 60, 5)
    s.optional("FuelOpt", [s.detached(FUEL, land, 40)], none_weight=1)
    s.decor("rock", land, 10, -6.2)
    s.flags("Onto", 8)
    return s


SECTIONS = [long_glide, boost_lane, steep_dive, banked_bend, slush_field, kicker_chain, wall_breaker, lake_gap,
            turntable_gap, ridge_run, spike_slalom, shuttle_gap, canyon_leap, gauntlet_bend, ridge_drop]


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(content, "track", "sections")
    for make in SECTIONS:
        s = make()
        print(s.write(folder), f"difficulty {s.difficulty}")


if __name__ == "__main__":
    main()
