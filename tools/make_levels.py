#!/usr/bin/env python3
"""Lays out City and OffRoad levels 3 to 9 and writes them to
assets/data/levels/<mode>_<index>.json.

Levels 0 to 2 are written by hand; of those this sets only the traffic.
Each level is written down below as a drive: the road's lengths and turns
from the start (heading north, +z), where on which segment each stop, coin
and river crossing goes, and the numbers that grow with the level. The
stops, shelters, waiting places, ways home, cameras and intro shots follow
the same layout rules as levels 0 to 2, so every file passes the game's own
checks; the road rules and cinematics come from level_dressing.py. Run it
after changing a layout; the game checks the files again when it reads them.

Usage: tools/make_levels.py [--check]   (--check: compare, write nothing)
"""

import json
import math
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the tools folder
from level_dressing import Layout, cinematics_section, road_rules, speed_camera  # noqa: E402

LEVELS_DIR = Path(__file__).resolve().parent.parent / "assets" / "data" / "levels"

ZONE_LENGTH = 20.0      # m along the road; the bus is 12 m
ZONE_HEIGHT = 5.0
BUS_HALF_LENGTH = 6.0
START_ALONG = 12.0
MIN_ROAD_GAP = 40.0     # m between two roads that are not neighbours

# mode, index, reward, passengers, review, road width, turn radius,
# the drive (lengths with "L"/"R" turns between), stops as (segment, along),
# coins as segments (one each, mid-straight), river crossings as (segment, along, width);
# then what the level asks of the driver (level_dressing.py): a speed camera
# (segment, along; its police stop 45 m on), cut scenes (segment, along) and a
# long one, a tunnel (segment, along, length) with rain zones either side, a
# railway crossing (segment, along of the rails), checkpoint rings with a
# countdown in seconds. Every level gets signs, every OffRoad level animals.
LEVELS = [
    # City
    dict(mode=0, index=3, reward=250, passengers=5, review=False, width=10, radius=13,
         drive=[240, "R", 180, "L", 240, "R", 200], pickup=(0, 80), fuel=(2, 120), dropoff=(3, 120),
         coins=[0, 1, 2, 3], seed=1303,
         cuts=[(1, 90)]),
    dict(mode=0, index=4, reward=300, passengers=6, review=True, width=10, radius=13,
         drive=[200, "L", 160, "R", 300, "R", 180, "L", 200], pickup=(0, 80), fuel=None, dropoff=(4, 120),
         coins=[0, 1, 2, 3, 4], seed=1304,
         camera=(2, 160), cuts=[(1, 80)]),
    dict(mode=0, index=5, reward=350, passengers=6, review=False, width=10, radius=12,
         drive=[220, "R", 200, "L", 180, "L", 260, "R", 200], pickup=(0, 80), fuel=(2, 80), dropoff=(4, 130),
         coins=[0, 1, 3, 4], seed=1305,
         crossing=(3, 180), cuts=[(3, 60)], long_cut=(1, 100)),
    dict(mode=0, index=6, reward=400, passengers=7, review=False, width=10, radius=12,
         drive=[200, "R", 160, "L", 200, "L", 260, "R", 180, "R", 200], pickup=(0, 80), fuel=None, dropoff=(5, 130),
         coins=[0, 1, 2, 3, 4, 5], seed=1306,
         camera=(3, 170), cuts=[(1, 80)]),
    dict(mode=0, index=7, reward=450, passengers=8, review=True, width=10, radius=11,
         drive=[180, "L", 200, "R", 220, "R", 240, "L", 200, "L", 160, "R", 200], pickup=(0, 80), fuel=(3, 110),
         dropoff=(6, 130), coins=[0, 1, 2, 4, 5, 6], seed=1307,
         cuts=[(2, 110), (4, 90)]),
    dict(mode=0, index=8, reward=520, passengers=8, review=False, width=10, radius=11,
         drive=[220, "R", 180, "L", 200, "L", 300, "R", 180, "R", 220, "L", 200], pickup=(0, 80), fuel=None,
         dropoff=(6, 130), coins=[0, 1, 2, 3, 4, 5, 6], seed=1308,
         camera=(3, 160), cuts=[(1, 80), (5, 100)]),
    dict(mode=0, index=9, reward=600, passengers=9, review=True, width=10, radius=10,
         drive=[200, "L", 160, "R", 180, "R", 280, "L", 200, "L", 260, "R", 180, "R", 240], pickup=(0, 80),
         fuel=(3, 130), dropoff=(7, 150), coins=[0, 1, 2, 4, 5, 6, 7], seed=1309,
         camera=(5, 170), cuts=[(2, 80)]),
    # OffRoad
    dict(mode=1, index=3, reward=300, passengers=5, review=False, width=9, radius=14,
         drive=[200, "L", 150, "R", 200, "L", 180], pickup=(0, 80), fuel=None, dropoff=(3, 110),
         coins=[0, 1, 2], rivers=[(2, 100, 10)], seed=2303,
         rings=True, countdown=300, cuts=[(1, 70)]),
    dict(mode=1, index=4, reward=360, passengers=6, review=True, width=9, radius=13,
         drive=[220, "R", 180, "L", 200, "R", 160, "L", 200], pickup=(0, 80), fuel=(3, 60), dropoff=(4, 120),
         coins=[0, 1, 2, 4], rivers=[(1, 90, 9)], seed=2304,
         tunnel=(2, 100, 40)),
    dict(mode=1, index=5, reward=420, passengers=7, review=False, width=9, radius=12,
         drive=[200, "R", 160, "L", 240, "L", 280, "R", 220], pickup=(0, 80), fuel=None, dropoff=(4, 130),
         coins=[0, 1, 2, 3, 4], rivers=[(2, 120, 12)], seed=2305,
         camera=(3, 160), cuts=[(1, 70)]),
    dict(mode=1, index=6, reward=480, passengers=7, review=False, width=8.5, radius=12,
         drive=[240, "L", 200, "R", 200, "R", 260, "L", 220, "L", 160], pickup=(0, 80), fuel=(3, 120),
         dropoff=(5, 100), coins=[0, 1, 2, 4], rivers=[(4, 110, 10)], seed=2306,
         crossing=(2, 120), rings=True, countdown=600),
    dict(mode=1, index=7, reward=550, passengers=8, review=True, width=8.5, radius=11,
         drive=[200, "R", 220, "L", 180, "L", 300, "R", 200, "R", 240], pickup=(0, 80), fuel=None, dropoff=(5, 140),
         coins=[0, 1, 2, 3, 5], rivers=[(4, 100, 11)], seed=2307,
         camera=(3, 160), tunnel=(1, 110, 40), cuts=[(2, 90)]),
    dict(mode=1, index=8, reward=620, passengers=9, review=False, width=8.5, radius=11,
         drive=[220, "L", 180, "R", 240, "R", 280, "L", 200, "L", 240, "R", 200], pickup=(0, 80), fuel=(3, 140),
         dropoff=(6, 120), coins=[0, 1, 2, 4, 5, 6], rivers=[(2, 120, 12)], seed=2308,
         long_cut=(4, 100), rings=True, countdown=750),
    dict(mode=1, index=9, reward=700, passengers=9, review=True, width=8.5, radius=10,
         drive=[200, "R", 200, "L", 220, "L", 300, "R", 200, "R", 280, "L", 180, "L", 200], pickup=(0, 80),
         fuel=(3, 150), dropoff=(7, 120), coins=[0, 1, 2, 4, 5, 7], rivers=[(2, 110, 10), (6, 90, 12)], seed=2309,
         camera=(5, 150), tunnel=(4, 100, 40), cuts=[(1, 100)]),
]


def r1(v):
    v = round(v, 2)
    return 0.0 if v == 0 else v


def heading(d):
    return r1(math.degrees(math.atan2(d[0], d[1])))


class Road:
    def __init__(self, drive, width, radius):
        self.width = width
        self.radius = radius
        self.corners = [(0.0, 0.0)]
        d = (0.0, 1.0)
        lengths = drive[0::2]
        turns = drive[1::2] + [None]
        for length, turn in zip(lengths, turns):
            x, z = self.corners[-1]
            self.corners.append((x + d[0] * length, z + d[1] * length))
            if turn == "R":
                d = (d[1], -d[0])
            elif turn == "L":
                d = (-d[1], d[0])

    def segments(self):
        return len(self.corners) - 1

    def direction(self, i):
        (ax, az), (bx, bz) = self.corners[i], self.corners[i + 1]
        n = math.hypot(bx - ax, bz - az)
        return ((bx - ax) / n, (bz - az) / n)

    def length(self, i):
        (ax, az), (bx, bz) = self.corners[i], self.corners[i + 1]
        return math.hypot(bx - ax, bz - az)

    def straight(self, i):
        begin = self.radius if i > 0 else 0.0
        end = self.length(i) - (self.radius if i + 1 < self.segments() else 0.0)
        return begin, end

    def point(self, i, along, right=0.0, y=0.0):
        d = self.direction(i)
        side = (d[1], -d[0])
        x, z = self.corners[i]
        return [r1(x + d[0] * along + side[0] * right), r1(y), r1(z + d[1] * along + side[1] * right)]

    def check_gaps(self, name):
        # Roads that are not neighbours keep apart, so kerbs never cross a lane.
        def box(i):
            (ax, az), (bx, bz) = self.corners[i], self.corners[i + 1]
            h = self.width / 2
            return min(ax, bx) - h, min(az, bz) - h, max(ax, bx) + h, max(az, bz) + h

        for i in range(self.segments()):
            for j in range(i + 2, self.segments()):
                a, b = box(i), box(j)
                gx = max(b[0] - a[2], a[0] - b[2], 0)
                gz = max(b[1] - a[3], a[1] - b[3], 0)
                if math.hypot(gx, gz) < MIN_ROAD_GAP:
                    sys.exit(f"{name}: segments {i} and {j} come within {MIN_ROAD_GAP} m")


def zone(road, seg, along, name):
    begin, end = road.straight(seg)
    if along - ZONE_LENGTH / 2 < begin or along + ZONE_LENGTH / 2 > end:
        sys.exit(f"{name}: zone at {along} m of segment {seg} leaves the straight {begin}..{end}")
    across = road.width - 2.0
    d = road.direction(seg)
    size = [ZONE_LENGTH, ZONE_HEIGHT, across] if d[0] != 0 else [across, ZONE_HEIGHT, ZONE_LENGTH]
    centre = road.point(seg, along, 0.0, ZONE_HEIGHT / 2)
    return {"center": centre, "size": [r1(s) for s in size]}


def top_camera(road, seg, along):
    return {"position": road.point(seg, along - 10, 12, 16), "lookAt": road.point(seg, along)}


# Traffic: every City level has cars, vans and pedestrians, busier level by
# level; an OffRoad road has room for a few cars only where it is 9 m wide or
# more (a car passes the bus there), and no pavements for anyone to walk on.
HAND_MADE = [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2)]  # mode, index


def traffic(mode, index, width):
    if mode == 0:
        return {"vehicles": 6 + index // 2, "pedestrians": 8 + index}
    if width >= 9:
        return {"vehicles": 2 + index // 4, "pedestrians": 0}
    return None


def with_traffic(text, section):
    """The hand-made file's text with its "traffic" member set (or taken out)."""
    text = re.sub(r',\n  "traffic": \{[^}]*\}', "", text)
    if section is None:
        return text
    body = ",\n".join(f'    "{k}": {v}' for k, v in section.items())
    end = text.rstrip().rindex("}")
    return text[:end].rstrip() + ',\n  "traffic": {\n' + body + "\n  }\n}\n"


def level_json(spec):
    name = f"{'city' if spec['mode'] == 0 else 'offroad'}_{spec['index']}"
    road = Road(spec["drive"], spec["width"], spec["radius"])
    road.check_gaps(name)
    half = road.width / 2
    left = lambda d: -d  # noqa: E731  waiting side: across the road from the door

    ps, pa = spec["pickup"]
    d0 = road.direction(ps)
    pickup = {
        "zone": zone(road, ps, pa, name),
        "shelter": {"position": road.point(ps, pa - 3, left(half + 3.5)), "heading": heading((d0[1], -d0[0]))},
        "topCamera": top_camera(road, ps, pa),
        "waiting": [road.point(ps, pa + 1.5 - 3 * i, left(half + 2)) for i in range(spec["passengers"])],
    }
    if pa + 1.5 - 3 * (spec["passengers"] - 1) < START_ALONG + BUS_HALF_LENGTH and ps == 0:
        sys.exit(f"{name}: the queue reaches back to the start")

    ds, da = spec["dropoff"]
    dd = road.direction(ds)
    dropoff = {
        "zone": zone(road, ds, da, name),
        "shelter": {"position": road.point(ds, da, half + 3.5), "heading": heading((-dd[1], dd[0]))},
        "topCamera": top_camera(road, ds, da),
        "homePaths": [[road.point(ds, da + 4, half + 2), road.point(ds, da + 12, half + 12)],
                      [road.point(ds, da - 4, half + 2), road.point(ds, da - 12, half + 12)]],
    }

    out = {
        "reward": spec["reward"],
        "passengers": spec["passengers"],
        "askReview": spec["review"],
        "road": {"width": road.width, "turnRadius": road.radius},
        "route": [[r1(x), r1(z)] for x, z in road.corners],
        "start": {"position": road.point(0, START_ALONG), "heading": 0.0},
        "pickup": pickup,
    }
    if spec["fuel"]:
        fs, fa = spec["fuel"]
        fd = road.direction(fs)
        if fa + 10 + BUS_HALF_LENGTH > road.straight(fs)[1]:
            sys.exit(f"{name}: the pump's parking place leaves the straight")
        out["fuel"] = {
            "zone": zone(road, fs, fa, name),
            "pump": {"position": road.point(fs, fa + 10), "heading": heading(fd)},
            "topCamera": {"position": road.point(fs, fa, 14, 18), "lookAt": road.point(fs, fa)},
        }
    out["dropoff"] = dropoff

    # One coin per listed segment, mid-straight, moved off any stop.
    stops = [(ps, pa), (ds, da)] + ([spec["fuel"]] if spec["fuel"] else [])
    coins = []
    for seg in spec["coins"]:
        begin, end = road.straight(seg)
        at = (begin + end) / 2
        for s, a in stops:
            if s == seg and abs(at - a) < 25:
                at = a - 30 if a - 30 > begin + 5 else a + 30
        coins.append(road.point(seg, at, 0, 1.5))
    out["checkpoints"] = coins

    # The intro: the bus at the start, the pick-up stop, the fuel station or
    # the drop-off, then from behind the bus as the player takes over.
    second_seg, second_along = spec["fuel"] or spec["dropoff"]
    shots = [
        {"position": road.point(0, START_ALONG - 18, 10, 7), "lookAt": road.point(0, START_ALONG, 0, 1.5),
         "hold": 1.5, "blend": 2.0},
        {"position": road.point(ps, pa - 14, 18, 12), "lookAt": road.point(ps, pa), "hold": 1.0, "blend": 2.0},
        {"position": road.point(second_seg, second_along - 16, 20, 20), "lookAt": road.point(second_seg, second_along),
         "hold": 1.0, "blend": 2.0},
        {"position": road.point(0, START_ALONG - 11, 0, 4.5), "lookAt": road.point(0, START_ALONG + 10, 0, 1.5),
         "hold": 1.0},
    ]
    out["intro"] = {"time": 8.0, "shots": shots}

    scenery = {"seed": spec["seed"]}
    rivers = []
    for seg, along, width in spec.get("rivers", []):
        begin, end = road.straight(seg)
        for s, a in stops:
            if s == seg and abs(along - a) < ZONE_LENGTH / 2 + width / 2 + 10:
                sys.exit(f"{name}: river at {along} m of segment {seg} runs by a stop")
        if along - width / 2 - 10 < begin or along + width / 2 + 10 > end:
            sys.exit(f"{name}: river at {along} m of segment {seg} leaves the straight")
        p = road.point(seg, along)
        rivers.append({"crossing": [p[0], p[2]], "width": width})
    if rivers:
        scenery["rivers"] = rivers
    out["scenery"] = scenery

    layout = Layout(name, road, spec, stops, START_ALONG, ZONE_LENGTH, 10 + BUS_HALF_LENGTH)
    cameras = [speed_camera(layout, *spec["camera"])] if spec.get("camera") else []
    cinematics = cinematics_section(layout, spec)
    out["roadRules"] = road_rules(layout, spec, cameras)
    if cinematics:
        out["cinematics"] = cinematics
    section = traffic(spec["mode"], spec["index"], spec["width"])
    if section:
        out["traffic"] = section
    return name, out


def compact(text):
    # Points on one line each: [x, y, z] rather than a number a line.
    return re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    files = []
    for spec in LEVELS:
        name, data = level_json(spec)
        files.append((name, compact(json.dumps(data, indent=2)) + "\n"))
    for mode, index in HAND_MADE:
        name = f"{'city' if mode == 0 else 'offroad'}_{index}"
        text = (LEVELS_DIR / f"{name}.json").read_text()
        width = json.loads(text)["road"]["width"]
        files.append((name, with_traffic(text, traffic(mode, index, width))))
    for name, text in files:
        path = LEVELS_DIR / f"{name}.json"
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(name)
        else:
            path.write_text(text)
    if stale:
        sys.exit("out of date: " + ", ".join(stale))


if __name__ == "__main__":
    main()
