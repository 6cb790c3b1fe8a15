"""A small kit for writing track sections as code: a cursor walks down the piste, each call lays
ground pieces (straight runs with a height profile, turns made of short turned pieces, gaps) and
the kit writes the section template JSON the game loads (content/track/sections/NAME.json):
grounds, end marker, avoid-intersection volumes every few metres, collectibles, obstacle zones
and decor placed by distance along a piece (PisteAnchor).

Angles are degrees; a negative slope goes down. Yaw turns the piste: negative to the left (-X).
"""
import json
import math

GROUND = "track/parts/ground"
VOLUME_RADIUS = 11
# Volumes keep clear of both ends so that two chained sections never touch (2 x 11 < 2 x 12.5).
VOLUME_END_CLEARANCE = 12.5
VOLUME_STEP = 13.0


def rot_y(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x * math.cos(a) + z * math.sin(a), y, -x * math.sin(a) + z * math.cos(a))


def rot_z(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a), z)


def r3(v):
    return [round(c, 3) for c in v]


class Section:
    def __init__(self, name, difficulty, can_mirror=True, stars=(0.35, 0.65, 0.9)):
        self.name, self.difficulty, self.can_mirror, self.stars = name, difficulty, can_mirror, list(stars)
        self.grounds = []  # json nodes
        self.collectibles, self.obstacles, self.decor_nodes = [], [], []
        self.path = []  # (x, y, z) samples of the centre line in section space, for the volumes
        # The cursor: where the next piece starts, its heading and slope.
        self.pos, self.yaw, self.slope = (0.0, 0.0, 0.0), 0.0, -10.0
        self.piece_len = {}
        self.n = 0

    # --- Ground ------------------------------------------------------------------------------

    def _piece(self, name, joints, yaw, roll=0.0, back=0.0, add_height=None):
        """A ground whose local profile is `joints` [(z, y, slopeDeg)], placed at the cursor
        (backed `back` metres along its heading so that pieces overlap at a kink)."""
        d = rot_y((0, 0, 1), yaw)
        start = (self.pos[0] - d[0] * back, self.pos[1] - back * math.tan(math.radians(joints[0][2])),
                 self.pos[2] - d[2] * back)
        pts = []
        for i, (z, y, s) in enumerate(joints):
            dirv = (0, math.sin(math.radians(s)), math.cos(math.radians(s)))
            prev = joints[i - 1] if i > 0 else None
            nxt = joints[i + 1] if i + 1 < len(joints) else None
            lin = math.dist((0, y, z), (0, prev[1], prev[0])) / 3 if prev else 3.0
            lout = math.dist((0, y, z), (0, nxt[1], nxt[0])) / 3 if nxt else 3.0
            p = (0, y, z)
            pts.append({
                "point": r3(p),
                "tangeantIn": r3((0, y - dirv[1] * lin, z - dirv[2] * lin)),
                "tangeantOut": r3((0, y + dirv[1] * lout, z + dirv[2] * lout)),
                "addHeight": 0.0 if add_height is None else (add_height[i] if isinstance(add_height, list) else add_height),
            })
        node = {"template": GROUND, "name": name, "components": [{"type": "Trajectory", "points": pts}]}
        if start != (0.0, 0.0, 0.0) or yaw or roll:
            node["transform"] = {"position": r3(start), "rotation": [0, round(yaw, 3), round(roll, 3)]}
        self.grounds.append(node)
        # Centre line in section space, and the new cursor.
        length = 0.0
        last = None
        for i in range(len(joints) - 1):
            for k in range(0, 9):
                t = k / 8
                p = self._bez(pts[i], pts[i + 1], t)
                w = rot_y(rot_z(p, roll), yaw)
                w = (w[0] + start[0], w[1] + start[1], w[2] + start[2])
                if last is not None:
                    length += math.dist(last, w)
                last = w
                self.path.append(w)
        self.piece_len[name] = length
        self.pos, self.yaw, self.slope = last, yaw, joints[-1][2]
        return name

    @staticmethod
    def _bez(a, b, t):
        p0, p1, p2, p3 = a["point"], a["tangeantOut"], b["tangeantIn"], b["point"]
        u = 1 - t
        return tuple(u * u * u * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] + t * t * t * p3[i] for i in range(3))

    def run(self, profile, name=None, add_height=None, roll=0.0):
        """A straight piece: `profile` is [(length, slopeDeg at its end)], starting at the
        cursor's slope; the height follows the mean slope of each stretch."""
        name = name or self._name("Run")
        joints = [(0.0, 0.0, self.slope)]
        z = y = 0.0
        s0 = self.slope
        for length, s1 in profile:
            mean = math.radians((s0 + s1) / 2)
            z += length * math.cos(mean)
            y += length * math.sin(mean)
            joints.append((z, y, s1))
            s0 = s1
        return self._piece(name, joints, self.yaw, roll=roll, add_height=add_height)

    def turn(self, total_yaw, length, slope=None, pieces=None, bank=0.0, name=None):
        """A bend of `total_yaw` over `length` metres, as short straight pieces turned a step at a
        time (at most 9 degrees each), banked by `bank` degrees towards the inside."""
        slope = self.slope if slope is None else slope
        n = pieces or max(2, math.ceil(abs(total_yaw) / 9.0))
        step = total_yaw / n
        each = length / n
        names = []
        base = name or self._name("Bend")
        for k in range(n):
            yaw = self.yaw + step
            roll = bank * (1 if total_yaw < 0 else -1) if bank else 0.0
            mean = math.radians(slope)
            joints = [(0.0, 0.0, slope), (each * math.cos(mean), each * math.sin(mean), slope)]
            names.append(self._piece(f"{base}{k}", joints, yaw, roll=roll, back=0.8))
        self.slope = slope
        return names

    def gap(self, length, drop):
        """No ground for `length` metres; the next piece starts `drop` metres lower."""
        d = rot_y((0, 0, 1), self.yaw)
        self.pos = (self.pos[0] + d[0] * length, self.pos[1] - drop, self.pos[2] + d[2] * length)

    def set_slope(self, s):
        self.slope = s

    def _name(self, base):
        self.n += 1
        return f"{base}{self.n}"

    # --- Things on the piste -----------------------------------------------------------------

    def anchor(self, template, ground, distance, lateral=0.0, height=0.0, align=True, name=None, parent=None,
               extra=None, components=None, transform=None):
        node = {"template": template, "name": name or template.split("/")[-1]}
        comp = {"type": "PisteAnchor", "trajectory": "#" + ground, "distance": round(distance, 2)}
        if lateral:
            comp["lateral"] = round(lateral, 2)
        if height:
            comp["height"] = round(height, 2)
        if not align:
            comp["alignToPiste"] = False
        node["components"] = [comp] + (components or [])
        if transform:
            node["transform"] = transform
        if extra:
            node.update(extra)
        (self.collectibles if parent is None else parent).append(node)
        return node

    def coins(self, ground, d0, d1, step=4.0, lateral=0.0, height=0.0, parent=None):
        d = d0
        while d <= d1 + 1e-6:
            lat = lateral(d) if callable(lateral) else lateral
            hh = height(d) if callable(height) else height
            self.anchor("track/objects/coin", ground, d, lat, hh, parent=parent)
            d += step

    def target(self, kind, ground, distance, lateral=0.0, height=0.0):
        return self.anchor("match/targets/" + kind, ground, distance, lateral, height, name="target_" + kind)

    def decor(self, template, ground, distance, lateral):
        self.anchor("track/decor/" + template, ground, distance, lateral, align=False, parent=self.decor_nodes)

    def flags(self, ground, distance):
        for side in (-5.2, 5.2):
            self.decor("flag", ground, distance, side)

    def optional(self, name, children, weights=None, counts=((1, 1),), none_weight=1):
        """One of `children` (nodes, placed like any collectible) or, with none_weight, nothing."""
        node = {"name": name, "components": [], "children": []}
        pool = []
        for i, ch in enumerate(children):
            ch["name"] = f"{name}_{i}"
            node["children"].append(ch)
            pool.append({"element": f"#Collectibles/{name}/{name}_{i}", "weight": (weights or [1] * len(children))[i]})
        if none_weight:
            pool.append({"element": None, "weight": none_weight})
        node["components"].append({"type": "OptionalElement", "instancePool": pool,
                                   "countToChoosePool": [{"element": c, "weight": w} for c, w in counts]})
        self.collectibles.append(node)
        return node

    def detached(self, template, ground, distance, lateral=0.0, height=0.0, align=True, components=None):
        """A node placed like a collectible but not yet added (for optional groups)."""
        holder = []
        return self.anchor(template, ground, distance, lateral, height, align, parent=holder, components=components)

    def zone(self, ground, distance, radius, lo, hi, pool, lateral=0.0):
        self.obstacles.append({
            "name": f"Zone{len(self.obstacles)}",
            "components": [
                {"type": "PisteAnchor", "trajectory": "#" + ground, "distance": round(distance, 2),
                 **({"lateral": lateral} if lateral else {}), "alignToPiste": False},
                {"type": "ZoneObstacle", "radius": radius, "minObstacles": lo, "maxObstacles": hi,
                 "obstaclePool": [{"element": e, "weight": w} for e, w in pool]},
            ],
        })

    def pond(self, ground_before, ground_after, below=8.0, width=44.0, reach_after=10.0, name="pond"):
        """Water under a gap, between the end of `ground_before` and `reach_after` metres past
        the start of `ground_after`, `below` metres under the lower lip: a rider who falls short
        of the landing lands in it and the race ends there."""
        a = self._ground_end(ground_before)
        b = self._ground_start(ground_after)
        yaw = math.radians(self.yaw_of(ground_after))
        d = (math.sin(yaw), 0, math.cos(yaw))
        z0 = a
        z1 = (b[0] + d[0] * reach_after, b[1], b[2] + d[2] * reach_after)
        centre = ((z0[0] + z1[0]) / 2, min(a[1], b[1]) - below, (z0[2] + z1[2]) / 2)
        length = math.dist((z0[0], z0[2]), (z1[0], z1[2])) + 6.0
        node = {"template": "track/objects/water_trap", "name": name,
                "transform": {"position": r3(centre), "rotation": [0, round(self.yaw_of(ground_after), 3), 0],
                              "scale": [round(width / 40.0, 3), 1, round(length / 40.0, 3)]}}
        self.collectibles.append(node)
        return node

    def _ground_node(self, name):
        return next(g for g in self.grounds if g["name"] == name)

    def yaw_of(self, name):
        g = self._ground_node(name)
        return g.get("transform", {}).get("rotation", [0, 0, 0])[1]

    def _world(self, name, p):
        g = self._ground_node(name)
        t = g.get("transform", {"position": [0, 0, 0], "rotation": [0, 0, 0]})
        w = rot_y(rot_z(p, t["rotation"][2]), t["rotation"][1])
        return (w[0] + t["position"][0], w[1] + t["position"][1], w[2] + t["position"][2])

    def _ground_start(self, name):
        return self._world(name, self._ground_node(name)["components"][0]["points"][0]["point"])

    def _ground_end(self, name):
        return self._world(name, self._ground_node(name)["components"][0]["points"][-1]["point"])

    # --- Output ------------------------------------------------------------------------------

    def volumes(self):
        # Samples by distance along the path.
        acc, out, dist = [], [], 0.0
        for i, p in enumerate(self.path):
            if i:
                dist += math.dist(self.path[i - 1][::2], p[::2])
            acc.append((dist, p))
        total = dist
        d = VOLUME_END_CLEARANCE
        while d <= total - VOLUME_END_CLEARANCE + 1e-6:
            p = min(acc, key=lambda e: abs(e[0] - d))[1]
            out.append(p)
            d += VOLUME_STEP
        # The end marker lies beyond the path's end when the section ends in a gap; keep clear of it too.
        return out

    def build(self):
        names = [g["name"] for g in self.grounds]
        vols = self.volumes()
        end = {"name": "End", "transform": {"position": r3(self.pos), "rotation": [0, round(self.yaw, 3), 0]}}
        volume_nodes = [{"name": f"Volume{i}",
                         "transform": {"position": r3(v), "scale": [VOLUME_RADIUS, 40, VOLUME_RADIUS]},
                         "components": [{"type": "SectionsBuilderAvoidIntersection"}]} for i, v in enumerate(vols)]
        return {
            "name": self.name,
            "components": [
                {"type": "Section", "difficulty": self.difficulty, "grounds": ["#" + n for n in names],
                 "groundsMesh": ["#" + n for n in names], "collectible": "#Collectibles",
                 "haveObstacle": bool(self.obstacles), "parentObstacles": "#Obstacles", "starsRatios": self.stars},
                {"type": "BuildInfo", "endPosition": "#End", "canMirror": self.can_mirror,
                 "avoidIntersections": [f"#Volumes/Volume{i}" for i in range(len(vols))]},
            ],
            "children": self.grounds + [end, {"name": "Volumes", "children": volume_nodes},
                                        {"name": "Collectibles", "children": self.collectibles},
                                        {"name": "Obstacles", "children": self.obstacles},
                                        {"name": "Decor", "children": self.decor_nodes}],
        }

    def write(self, folder):
        path = f"{folder}/{self.name}.json"
        with open(path, "w") as f:
            json.dump(self.build(), f, indent=1)
            f.write("\n")
        return path


def place(section, template, pos, name=None, parent=None, components=None, rotation=None):
    """A node at a position of section space (mirrored with its section), without an anchor."""
    node = {"template": template, "name": name or template.split("/")[-1], "transform": {"position": r3(pos)}}
    if rotation:
        node["transform"]["rotation"] = rotation
    if components:
        node["components"] = components
    (section.collectibles if parent is None else parent).append(node)
    return node


def flight(section, ground, speed=24.0, lift=4.0, gravity=20.0, samples=6, spacing=0.16, rise=0.5):
    """Points of a jump off the end of `ground`: the rider leaving its lip at `speed` with a
    vertical `lift`, for coins or a target along the arc."""
    end = section._ground_end(ground)
    yaw = math.radians(section.yaw_of(ground))
    d = (math.sin(yaw), 0, math.cos(yaw))
    pts = []
    for i in range(1, samples + 1):
        t = i * spacing
        h = lift * t - 0.5 * gravity * t * t + rise
        pts.append((end[0] + d[0] * speed * t, end[1] + h + 0.6, end[2] + d[2] * speed * t))
    return pts
