#!/usr/bin/env python3
"""Writes the campaign's levels into content/track/progression.json: the levels in play order,
the loop list after them and the list of middle sections. The other keys of the file stay.

The curve: levels grow from 3 middle sections to 15, their difficulty pools move from the
gentle sections (1) to the hardest (5), and the alternate pool (odd positions) keeps an easier
section between two hard ones. Two levels in a row never share both their count and their pools,
so that the same seed does not draw the same set twice in a row. The themes change every five or
six levels.
Usage: tools/section_gen/make_levels.py [content-dir]
"""
import json
import os
import sys

SECTIONS = [
    # difficulty 1: gentle
    "gentle_dive", "rollers", "turn_left", "turn_right_wide", "long_glide", "boost_lane",
    # 2: first jumps and bends
    "kicker_dive", "long_dive", "climb_hump", "s_bend", "steep_dive", "banked_bend", "slush_field",
    # 3: gaps, obstacles, chains
    "gap_water", "double_kicker", "obstacle_field", "platform_gap", "kicker_chain", "wall_breaker", "lake_gap",
    # 4: big air, ridges, deadly obstacles, moving platforms
    "big_air", "climb_wall", "hairpin", "turntable_gap", "ridge_run", "spike_slalom", "shuttle_gap",
    # 5: the hardest
    "canyon_leap", "gauntlet_bend", "ridge_drop",
]

THEMES = ["alpine_morning"] * 6 + ["golden_sunset"] * 5 + ["moonlit_night"] * 5 + ["desert_canyon"] * 5 + \
         ["desert_canyon_fire"] * 5 + ["frozen_lake"] * 7

# (sections counted with the start and the finish, pool {difficulty: weight}, alternate pool)
LEVELS = [
    (5, {1: 1}, {}),
    (6, {1: 3, 2: 1}, {}),
    (7, {1: 2, 2: 1}, {1: 1}),
    (7, {1: 1, 2: 1}, {2: 1}),
    (8, {1: 1, 2: 2}, {2: 1}),
    (8, {2: 2, 3: 1}, {1: 1}),
    (9, {2: 1, 3: 1}, {}),
    (9, {2: 2, 3: 1}, {1: 1}),
    (9, {3: 1}, {2: 1}),
    (10, {2: 1, 3: 2}, {1: 1, 2: 1}),
    (10, {2: 1, 3: 1, 4: 1}, {2: 1}),
    (10, {3: 2, 4: 1}, {1: 1, 2: 1}),
    (10, {3: 1, 4: 1}, {2: 1}),
    (11, {2: 1, 3: 2, 4: 1}, {2: 1, 3: 1}),
    (11, {4: 1}, {2: 1, 3: 1}),
    (11, {3: 2, 4: 2, 5: 1}, {2: 1}),
    (12, {3: 1, 4: 1}, {2: 1, 3: 1}),
    (12, {4: 2, 5: 1}, {2: 1}),
    (12, {3: 1, 4: 2, 5: 1}, {3: 1}),
    (13, {4: 1, 5: 1}, {2: 1, 3: 1}),
    (13, {3: 1, 4: 2}, {2: 1, 3: 1}),
    (13, {4: 2, 5: 1}, {3: 1}),
    (14, {3: 1, 4: 1, 5: 1}, {2: 1, 3: 1}),
    (14, {4: 1, 5: 1}, {3: 1, 4: 1}),
    (14, {4: 2, 5: 1}, {2: 1, 3: 1}),
    (15, {3: 1, 4: 2, 5: 2}, {3: 1}),
    (15, {4: 1, 5: 1}, {2: 1, 3: 1}),
    (15, {4: 1, 5: 2}, {3: 1, 4: 1}),
    (16, {4: 1, 5: 1}, {3: 1}),
    (16, {3: 1, 4: 1, 5: 2}, {3: 1, 4: 1}),
    (16, {5: 1}, {3: 1, 4: 1}),
    (17, {4: 1, 5: 2}, {3: 1, 4: 1}),
    (17, {5: 1}, {4: 1}),
]
LOOP = [
    (15, {4: 1, 5: 1}, {3: 1}),
    (16, {3: 1, 4: 1, 5: 1}, {4: 1}),
    (17, {5: 1}, {3: 1, 4: 1}),
]


def pool(p):
    return [{"element": d, "weight": w} for d, w in sorted(p.items())]


def level(entry, theme=None):
    count, main, alt = entry
    out = {}
    if theme:
        out["ambiance"] = "ambiance/themes/" + theme
    out.update({"levelCount": 1, "sectionCount": count, "randomDiffPool": pool(main), "randomDiffPoolAlt": pool(alt)})
    return out


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    path = os.path.join(content, "track", "progression.json")
    with open(path) as f:
        prog = json.load(f)
    assert len(THEMES) == len(LEVELS)
    for a, b in zip(LEVELS, LEVELS[1:]):
        assert a != b, f"two levels in a row alike: {a}"
    prog["levels"] = [level(e, t) for e, t in zip(LEVELS, THEMES)]
    prog["levelsLoopEnd"] = [level(e) for e in LOOP]
    prog["sections"] = ["track/sections/" + s for s in SECTIONS]
    with open(path, "w") as f:
        json.dump(prog, f, indent=1)
        f.write("\n")
    print(f"{path}: {len(LEVELS)} levels, {len(LOOP)} in the loop, {len(SECTIONS)} sections")


if __name__ == "__main__":
    main()
