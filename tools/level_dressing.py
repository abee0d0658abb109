"""Road rules and cinematics for the generated levels: signs, speed cameras
with their police stops, checkpoint rings with a countdown, cut-scene zones,
tunnels with rain zones, a railway crossing and animals.

Everything is placed as (segment, metres along it) on a make_levels Road;
each piece keeps a stretch of its segment for itself, so signs, poles,
zones and the stops never sit on top of one another. The game checks the
result again when it reads a level.
"""

import math
import random
import sys

SIGN_LEFT, SIGN_RIGHT, SIGN_ANIMALS, SIGN_CURVE, SIGN_SLIPPERY, SIGN_TUNNEL, SIGN_BRAKES = 0, 1, 2, 3, 4, 5, 6
SIGN_DESTINATION, SIGN_BRIDGE, SIGN_SPEED_CAMERA, SIGN_LOW_FUEL = 9, 10, 11, 12
MAX_SIGNS = 32

POLICE_LEAD = 45.0      # m from a speed camera to its police stop (the game asks at least 30)
HELD_GAP = 36.0         # m of road from a cut scene to a stop or the start (the game asks 30)
CROSSING_LEAD = 25.0    # m from the crossing's stop zone to the rails
RAIL_REACH = 120.0      # m the railway runs each side of the road
RIVER_REACH = 260.0     # m a river runs each side of the road
ANIMAL_ROAD_GAP = 3.0   # m an animal keeps from the road's edge (the game's own rule)
CUT_ZONE_DEPTH = 6.0
CUT_ZONE_HEIGHT = 5.0

ANIMAL_STATES = {
    "Girafe": ["Eating", "Drinking", "fightIdle", "Rest", "Sleeping"],
    "Gazelle": ["RunFast", "Run", "RunWithJump", "Springbok", "RunWithJump0", "Run0", "RunFast0"],
    "Gorilla": ["Fight1", "Fight2", "AttackBoxing", "Idle", "IdleSeating", "Grooming", "Walk", "Run"],
    "Buffalo": ["Run", "RunAttack", "Walk"],
    "Bear": ["Idle_1", "Idle_2", "Idle_3", "Attack_4", "Jump", "Run_righ", "Run_forward", "Run_forward_fast",
             "Walk_right", "Walk_forward", "Hit_agression"],
}


def point_segment_distance(p, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    n = dx * dx + dz * dz
    t = 0.0 if n == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / n))
    return math.hypot(p[0] - ax - t * dx, p[1] - az - t * dz)


class Layout:
    def __init__(self, name, road, spec, stops, start_along, stop_zone_length, fuel_parking):
        self.name = name
        self.start_along = start_along
        self.stop_half = stop_zone_length / 2
        self.road = road
        self.spec = spec
        self.stops = stops
        self.taken = []   # (segment, from, to, what)
        self.lines = []   # (point, direction, reach, half width): railways and rivers across the road
        ps, pa = spec["pickup"]
        self.take(ps, pa + 1.5 - 3 * (spec["passengers"] - 1) - 3, pa + 12, "the pick-up stop")
        if spec["fuel"]:
            fs, fa = spec["fuel"]
            self.take(fs, fa - 12, fa + fuel_parking + 2, "the fuel station")
        ds, da = spec["dropoff"]
        self.take(ds, da - 15, da + 15, "the drop-off stop")
        for seg, along, width in spec.get("rivers", []):
            self.take(seg, along - width / 2 - 5, along + width / 2 + 5, "a river")
            self.lines.append((road.point(seg, along), self.across(seg), RIVER_REACH, width / 2))

    def fail(self, text):
        sys.exit(f"{self.name}: {text}")

    def across(self, seg):
        d = self.road.direction(seg)
        return (d[1], -d[0])

    def distance(self, seg, along):
        # Along the centre line: each turn's arc is shorter than its two legs.
        arcs = seg * self.road.radius * (2 - math.pi / 2)
        return sum(self.road.length(i) for i in range(seg)) + along - arcs

    def free(self, seg, lo, hi):
        return all(s != seg or hi <= a or lo >= b for s, a, b, _ in self.taken)

    def take(self, seg, lo, hi, what):
        begin, end = self.road.straight(seg)
        if lo < begin or hi > end:
            self.fail(f"{what} at {lo}..{hi} m of segment {seg} leaves the straight {begin}..{end}")
        for s, a, b, other in self.taken:
            if s == seg and hi > a and lo < b:
                self.fail(f"{what} at {lo}..{hi} m of segment {seg} runs into {other}")
        self.taken.append((seg, lo, hi, what))

    def clear_of_stops(self, seg, along, half, gap, what):
        at = self.distance(seg, along)
        for s, a in self.stops:
            if abs(self.distance(s, a) - at) - self.stop_half - half < gap:
                self.fail(f"{what} at {along} m of segment {seg} comes within {gap} m of a stop")
        if abs(self.distance(0, self.start_along) - at) - half < gap:
            self.fail(f"{what} at {along} m of segment {seg} comes within {gap} m of the start")

    def box(self, seg, along, length, height, across=None):
        across = self.road.width if across is None else across
        d = self.road.direction(seg)
        size = [length, height, across] if d[0] != 0 else [across, height, length]
        return {"center": self.road.point(seg, along, 0.0, height / 2), "size": [round(v, 2) for v in size]}

    def on_road(self, p, margin):
        return any(point_segment_distance(p, self.road.corners[i], self.road.corners[i + 1]) <
                   self.road.width / 2 + margin for i in range(self.road.segments()))

    def near_line(self, p, gap):
        for (x, _, z), (ux, uz), reach, half in self.lines:
            ends = (x - ux * reach, z - uz * reach), (x + ux * reach, z + uz * reach)
            if point_segment_distance(p, *ends) < half + gap:
                return True
        return False


def place_sign(layout, signs, seg, along, sign):
    # The sign's zone is 4 m deep; it moves back a little if its place is
    # taken, and is left out if no place near it is free.
    begin, end = layout.road.straight(seg)
    for at in (along, along - 8, along - 16, along + 8, along + 16, along - 24):
        if at - 3 < begin or at + 3 > end or not layout.free(seg, at - 3, at + 3):
            continue
        if any(s == seg and abs(a - at) < 12 for s, a, _ in signs):
            continue
        signs.append((seg, at, sign))
        return


def speed_camera(layout, seg, along):
    police = along + POLICE_LEAD
    layout.take(seg, along - 4, along + 8, "the speed camera")
    layout.take(seg, police - 4, police + 16, "the police stop")
    return {"at": layout.road.point(seg, along), "policeStop": layout.road.point(seg, police)}


def ring_group(layout, coins):
    # A ring a third of the way down each straight, moved off whatever stands there.
    rings = []
    for seg in range(layout.road.segments()):
        begin, end = layout.road.straight(seg)
        base = begin + (end - begin) / 3
        for at in (base + k for k in (0, 15, -15, 30, -30, 45)):
            if begin + 5 <= at <= end - 5 and layout.free(seg, at - 5, at + 5) and \
                    all(s != seg or abs(a - at) > 15 for s, a in coins):
                rings.append(layout.road.point(seg, at, 0, 1.5))
                break
    return rings


def road_rules(layout, spec, cameras):
    # After the cinematics have taken their places: the rings, then the signs.
    road = layout.road
    rules = {}
    if cameras:
        rules["speedCameras"] = cameras
    if spec.get("rings"):
        coins = [(seg, (road.straight(seg)[0] + road.straight(seg)[1]) / 2) for seg in spec["coins"]]
        rules["checkpointGroups"] = [{"rings": ring_group(layout, coins)}]
        rules["countdown"] = {"seconds": spec["countdown"]}
    return add_signs(layout, spec, rules)


def add_signs(layout, spec, rules):
    road = layout.road
    signs = []
    # Ahead of what the driver must act on first, then the turns.
    if spec.get("camera"):
        seg, along = spec["camera"]
        place_sign(layout, signs, seg, along - 50, SIGN_SPEED_CAMERA)
    if spec.get("crossing"):
        seg, along = spec["crossing"]
        place_sign(layout, signs, seg, along - CROSSING_LEAD - 35, SIGN_BRAKES)
    if spec.get("tunnel"):
        seg, along, length = spec["tunnel"]
        place_sign(layout, signs, seg, along - length / 2 - 45, SIGN_TUNNEL)
    if spec["fuel"]:
        seg, along = spec["fuel"]
        place_sign(layout, signs, seg, along - 45, SIGN_LOW_FUEL)
    seg, along = spec["dropoff"]
    place_sign(layout, signs, seg, along - 45, SIGN_DESTINATION)
    for seg, along, width in spec.get("rivers", []):
        place_sign(layout, signs, seg, along - width / 2 - 35, SIGN_BRIDGE)
    turns = spec["drive"][1::2]
    for i, turn in enumerate(turns):
        sign = SIGN_LEFT if turn == "L" else SIGN_RIGHT
        if road.radius <= 11 and i % 2 == 1:
            sign = SIGN_CURVE
        place_sign(layout, signs, i, road.straight(i)[1] - 40, sign)
    if spec["mode"] == 1:
        place_sign(layout, signs, 1, road.straight(1)[0] + 25, SIGN_ANIMALS)
    if spec.get("tunnel"):
        seg, along, length = spec["tunnel"]
        place_sign(layout, signs, seg, along - length / 2 - 30, SIGN_SLIPPERY)
    if len(signs) > MAX_SIGNS:
        layout.fail("too many signs")
    signs.sort(key=lambda s: (s[0], s[1]))
    rules["signs"] = [{"at": road.point(seg, at), "sign": sign} for seg, at, sign in signs]
    # Signs first in the file, as in the hand-made levels.
    return {"signs": rules.pop("signs"), **rules}


def short_cut(layout, seg, along, i):
    layout.clear_of_stops(seg, along, CUT_ZONE_DEPTH / 2, HELD_GAP, "a cut scene")
    layout.take(seg, along - 5, along + 5, "a cut scene")
    side = 30 if i % 2 == 0 else -30
    return {"zone": layout.box(seg, along, CUT_ZONE_DEPTH, CUT_ZONE_HEIGHT),
            "shots": [{"position": layout.road.point(seg, along + 20, side, 40),
                       "lookAt": layout.road.point(seg, along + 70), "hold": 1.0, "blend": 1.5}]}


def long_cut(layout, seg, along):
    # The bus is held for the whole scene; the shots fill its 22 s.
    layout.clear_of_stops(seg, along, CUT_ZONE_DEPTH / 2, HELD_GAP, "a long cut scene")
    layout.take(seg, along - 5, along + 5, "a long cut scene")
    p = layout.road.point
    shots = [(40, 25, 20, 80, 3.0, 3.0), (120, -30, 30, 60, 3.0, 4.0), (60, 0, 80, 150, 4.0, 4.0),
             (-20, 8, 6, 0, 1.0, None)]
    return {"zone": layout.box(seg, along, CUT_ZONE_DEPTH, CUT_ZONE_HEIGHT), "long": True, "stopBus": True,
            "shots": [{"position": p(seg, along + ahead, right, up), "lookAt": p(seg, along + look), "hold": hold,
                       **({"blend": blend} if blend else {})} for ahead, right, up, look, hold, blend in shots]}


def crossing(layout, seg, along, mode):
    road = layout.road
    stop = along - CROSSING_LEAD
    layout.clear_of_stops(seg, stop, 4, HELD_GAP, "the crossing's stop zone")
    layout.clear_of_stops(seg, along, 0, HELD_GAP + 10, "the railway")
    layout.take(seg, stop - 5, along + 6, "the railway crossing")
    x, _, z = road.point(seg, along)
    ux, uz = layout.across(seg)
    for r in range(int(road.width), int(RAIL_REACH) + 1, 2):
        for side in (-1, 1):
            if layout.on_road((x + ux * r * side, z + uz * r * side), 2.0):
                layout.fail(f"the railway at {along} m of segment {seg} crosses the road again")
    layout.lines.append(((x, 0, z), (ux, uz), RAIL_REACH, 3.0))
    p = road.point
    if mode == 0:
        # In the city the blocks come close: the shots stay over the road, from
        # above and behind the waiting bus, then from past the rails.
        shots = [{"position": p(seg, along - 36, 3, 7), "lookAt": p(seg, along, 0, 2), "hold": 5.0, "blend": 2.0},
                 {"position": p(seg, along + 22, -3, 4), "lookAt": p(seg, along - 10, 0, 2), "hold": 3.0}]
    else:
        shots = [{"position": p(seg, along - 16, 16, 8), "lookAt": p(seg, along, 0, 2), "hold": 5.0, "blend": 2.0},
                 {"position": p(seg, along + 14, -18, 5), "lookAt": p(seg, along, 0, 2), "hold": 3.0}]
    return {"at": p(seg, along), "trainSpeed": 18.0, "sceneTime": 12.0,
            "stopZone": layout.box(seg, stop, 8, CUT_ZONE_HEIGHT), "shots": shots}


def tunnel(layout, seg, along, length):
    # A tunnel with drops on the screen in the open just before and after it.
    half = length / 2
    layout.take(seg, along - half - 22, along + half + 22, "the tunnel")
    rain = [{"zone": layout.box(seg, along + side * (half + 12), 20, 6.0)} for side in (-1, 1)]
    return [{"zone": layout.box(seg, along, length, 6.0)}], rain


def animals(layout, spec):
    # One animal by each straight, on alternate sides, well off the road and
    # clear of stops, rivers and railways.
    rng = random.Random(spec["seed"])
    road = layout.road
    kinds = list(ANIMAL_STATES)
    out = []
    for seg in range(road.segments()):
        begin, end = road.straight(seg)
        side = 1 if seg % 2 == 0 else -1
        kind = kinds[(seg + spec["index"]) % len(kinds)]
        for attempt in range(20):
            along = rng.uniform(begin + 10, end - 10)
            off = road.width / 2 + rng.uniform(9, 18)
            x, _, z = road.point(seg, along, side * off)
            if not layout.free(seg, along - 10, along + 10) or layout.on_road((x, z), ANIMAL_ROAD_GAP + 4):
                continue
            if layout.near_line((x, z), 6):
                continue
            out.append({"animal": kind, "state": rng.choice(ANIMAL_STATES[kind]), "position": [x, 0.0, z],
                        "heading": float(rng.randrange(-180, 180, 15))})
            break
    return out


def cinematics_section(layout, spec):
    section = {}
    cuts = [short_cut(layout, seg, along, i) for i, (seg, along) in enumerate(spec.get("cuts", []))]
    if spec.get("long_cut"):
        cuts.append(long_cut(layout, *spec["long_cut"]))
    if cuts:
        section["cutScenes"] = cuts
    if spec.get("tunnel"):
        section["tunnels"], section["rainZones"] = tunnel(layout, *spec["tunnel"])
    if spec.get("crossing"):
        section["crossing"] = crossing(layout, *spec["crossing"], spec["mode"])
    if spec["mode"] == 1:
        section["animals"] = animals(layout, spec)
    return section
