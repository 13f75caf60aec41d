#!/usr/bin/env python3
"""Generates the gameplay city: assets/prefabs/City.json.

    tools/citygen/generate_city.py           writes the city prefab
    tools/citygen/generate_city.py --check   exits 1 when the committed file differs from what
                                             this script makes (the test suite runs this)

The city is a square grid of blocks with streets between them; every block holds buildings on a
3 x 3 grid of lots. Police stations take some lots: the career levels name their targets among
them by path ("/City/PoliceStations/Station0"). Traffic loops drive on three street rings, and
the spawn points of the police spawners stand on the crossings.

Everything is decided by the tables below and a small random generator of our own with a fixed
seed, so the output is the same on every machine and Python version. After changing the city,
bake its navigation mesh again: build/app/silverback bake-nav GamePlay.
"""

import argparse
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUTPUT = ROOT / "assets" / "prefabs" / "City.json"

BLOCKS = 6          # blocks along each side
PITCH = 80          # metres from one block centre to the next
LOT = 20            # metres between lot centres inside a block
STREETS = [PITCH * (k - BLOCKS / 2) for k in range(BLOCKS + 1)]   # street centre lines
CENTRES = [PITCH * (k - (BLOCKS - 1) / 2) for k in range(BLOCKS)]  # block centres

# Police stations by world position, each on a lot at the edge of its block, so that a side of it
# faces a street and the gorilla can walk up to it. The career levels
# (tools/citygen/generate_levels.py) name their targets among them; their names go by their
# index here (Station0, Station1, ...), so keep the order and add new ones at the end. The first
# three stand in one row along z = 40 east of the avenue x = 0, so that level 1 can be played by
# walking north, turning right and smashing eastwards. Station9 stands in the middle of its block,
# walled in by its neighbours: no level names it.
STATIONS = [
    (20, 40), (60, 40), (100, 40),                     # east of the avenue
    (180, -60), (220, -20), (100, -140), (140, -100),  # the harbour district
    (-140, 100), (-20, 220),                           # downtown
    (-200, -200), (-60, -180), (180, 180), (-220, 60), (60, -220), (-100, -20),
    (-100, 140), (-60, 180), (-20, 100), (-20, 60),    # downtown
    (-140, -60), (-180, -100), (-100, -140),           # the south-west
    (60, 100), (100, 140), (140, 100), (20, 180), (140, 220), (180, 60), (220, 140),  # north-east
    (20, -140), (-20, -100), (60, -100), (100, -180), (220, -180),                   # south
    (-180, 20), (-220, 140), (-180, 180), (-220, -20),                               # west
]

# Named buildings that record their fall, by lot: (name, x, z, count).
LANDMARKS = [
    ("Bank", 20, 20, 1), ("Hotel", -20, 20, 1), ("Market", 20, 120, 1),
    ("Offices", -60, -60, 2), ("Tower", 60, 60, 3),
]

# Lots left open: the gameplay scene's street hazards and the harbour's watchtower stand there.
OPEN_LOTS = [(-20, -20), (20, -20), (120, -40), (120, -60)]

# The traffic's cars: shapes and colours, one picked for each car the spawner sends.
TRAFFIC_CARS = ["TrafficCar", "TrafficSaloon", "TrafficVan", "TrafficCarYellow", "TrafficSaloonGreen"]

# Traffic loops: the corners of each ring, driven anticlockwise.
TRAFFIC_RINGS = [
    [(-160, -160), (160, -160), (160, 160), (-160, 160)],
    [(-240, -240), (-80, -240), (-80, -80), (-240, -80)],
    [(80, 80), (240, 80), (240, 240), (80, 240)],
]

# Crossings where police cars come; the helicopter of the same slot comes 12 m along the street.
POLICE_SPAWNS = [(x, z) for x in STREETS for z in STREETS
                 if (round(x / PITCH) + round(z / PITCH)) % 2 == 0 and (x, z) != (0, 0)]
HELIPADS = [(-240, 240), (240, -240), (240, 240)]


class Random:
    """xorshift32: the same numbers everywhere."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self, low=0.0, high=1.0):
        return low + (high - low) * (self.next() / 0xFFFFFFFF)

    def chance(self, p):
        return self.next() / 0xFFFFFFFF < p


def r(v):
    """Rounds to centimetres; whole numbers are written without a decimal point."""
    v = round(v, 2)
    return int(v) if v == int(v) else v


def right(dx, dz):
    """4 m to the right of a direction of travel on the ground."""
    length = (dx * dx + dz * dz) ** 0.5
    return 4 * dz / length, -4 * dx / length


# How buildings look: a wall colour and a facade of repeating bays, picked by where the building
# stands (not by the random numbers, so that the look can change without moving anything).
WALL_COLOURS = ["Sand", "Terracotta", "PaleBlue", "Mint", "Cream", "Grey"]
FACADES = ["Brick", "Office", "Apartment", "Concrete"]


def look(x, z):
    k = int(abs(x * 7 + z * 13)) // 20
    return WALL_COLOURS[k % len(WALL_COLOURS)], FACADES[(k // len(WALL_COLOURS)) % len(FACADES)]


def renderer(name, position, scale, material, shape=None):
    component = {"type": "MeshRenderer", "material": {"asset": material}}
    if shape:
        component["shape"] = shape
    return {"name": name, "position": [r(v) for v in position], "scale": [r(v) for v in scale],
            "components": [component]}


def building(name, x, z, width, height, depth, count=None, world=None):
    # The building prefab is 8 x 10 x 8 (its collider); its scale gives the size. What shows is
    # added here, in the prefab's units: the walls, a shop-front band 3.5 m tall standing 0.1 m
    # proud of them, and a roof slab with a parapet's height.
    sx, sy, sz = width / 8, height / 10, depth / 8
    colour, facade = look(*(world or (x, z)))
    entry = {"prefab": "prefabs/Building.json", "name": name, "position": [r(x), 0, r(z)],
             "scale": [r(sx), r(sy), r(sz)]}
    if count is not None:
        entry["components"] = [{"type": "OnDestroyBuilding", "count": count}]
    entry["children"] = [
        renderer("Walls", (0, 5, 0), (8, 10, 8), "Facade%s%s" % (facade, colour)),
        renderer("ShopFront", (0, 1.75 / sy, 0), ((width + 0.2) / sx, 3.5 / sy, (depth + 0.2) / sz),
                 "ShopFront"),
        renderer("Roof", (0, (height + 0.25) / sy, 0), ((width + 0.3) / sx, 0.5 / sy,
                                                       (depth + 0.3) / sz), "Roof"),
    ]
    return entry


ROAD = 12            # metres across a street's asphalt
KERB = 0.15          # the pavements' height


def streets():
    """What shows of the streets: asphalt with lane lines between the crossings, the junctions,
    zebra crossings on every arm of a junction (flat planes on the ground), and a raised pavement
    under each block. Nothing here collides: the ground's collider is the scene's."""
    roads, junctions, crossings, pavements = [], [], [], []
    half = ROAD / 2
    for a in STREETS:
        for k in range(len(STREETS) - 1):
            start, end = STREETS[k] + half, STREETS[k + 1] - half
            middle, length = (start + end) / 2, end - start
            # Along z on x = a, then along x on z = a (turned a quarter round).
            for place, turn in (((a, 0.02, middle), 0), ((middle, 0.02, a), 90)):
                roads.append({"name": "Road%d" % len(roads), "position": [r(v) for v in place],
                              "rotation": [0, turn, 0], "scale": [ROAD / 10, 1, r(length / 10)],
                              "components": [{"type": "MeshRenderer", "shape": "Plane",
                                              "material": {"asset": "StreetRoad"}}]})
    for x in STREETS:
        for z in STREETS:
            junctions.append(renderer("Junction%d" % len(junctions), (x, 0.02, z),
                                      (ROAD / 10, 1, ROAD / 10), "StreetJunction", "Plane"))
            for dx, dz in ((0, 1), (0, -1), (1, 0), (-1, 0)):
                cx, cz = x + dx * (half + 2.5), z + dz * (half + 2.5)
                if abs(cx) > STREETS[-1] or abs(cz) > STREETS[-1]:
                    continue
                crossings.append({"name": "Crossing%d" % len(crossings),
                                  "position": [r(cx), 0.05, r(cz)],
                                  "rotation": [0, 90 if dx else 0, 0],
                                  "scale": [ROAD / 10, 1, 0.4],
                                  "components": [{"type": "MeshRenderer", "shape": "Plane",
                                                  "material": {"asset": "StreetCrossing"}}]})
    for cz in CENTRES:
        for cx in CENTRES:
            size = PITCH - ROAD
            pavements.append(renderer("Pavement%d" % len(pavements), (cx, KERB / 2, cz),
                                      (size, KERB, size), "StreetPavement"))
    return {"name": "Streets", "children": [
        {"name": "Roads", "children": roads}, {"name": "Junctions", "children": junctions},
        {"name": "Crossings", "children": crossings}, {"name": "Pavements", "children": pavements}]}


def lots():
    for j, cz in enumerate(CENTRES):
        for i, cx in enumerate(CENTRES):
            yield i, j, [(cx + a, cz + b, a == 0 and b == 0)
                         for b in (-LOT, 0, LOT) for a in (-LOT, 0, LOT)]


def city():
    rng = Random(20240611)
    taken = ({(x, z) for x, z in STATIONS} | {(x, z) for _, x, z, _ in LANDMARKS} |
             set(OPEN_LOTS))
    blocks = []
    marked = 0
    for i, j, block_lots in lots():
        cx, cz = CENTRES[i], CENTRES[j]
        children = []
        for x, z, centre in block_lots:
            # Draw for every lot, used or not, so that one change leaves the rest of the city.
            width, depth = rng.uniform(10, 16), rng.uniform(10, 16)
            height = rng.uniform(12, 42) if abs(x) + abs(z) < 200 else rng.uniform(8, 24)
            courtyard = centre and rng.chance(0.25)
            record = rng.chance(0.12)
            if (x, z) == (40, 40):
                courtyard = False  # level 1's route crosses this lot: a building to smash
            if (x, z) in taken or courtyard:
                continue
            count = None
            if record:
                marked += 1
                count = 1 + marked % 3
            children.append(building("Building%d" % len(children), x - cx, z - cz,
                                     width, height, depth, count, world=(x, z)))
        blocks.append({"name": "Block_%d_%d" % (i, j), "position": [r(cx), 0, r(cz)],
                       "children": children})

    landmarks = [building(name, x, z, 14, 30 if name != "Tower" else 60, 14, count)
                 for name, x, z, count in LANDMARKS]
    stations = [{"prefab": "prefabs/PoliceStation.json", "name": "Station%d" % k,
                 "position": [r(x), 0, r(z)]} for k, (x, z) in enumerate(STATIONS)]

    lanes = []
    for k, ring in enumerate(TRAFFIC_RINGS):
        # A waypoint at each corner, kept 4 m to the right of the centre lines: cars drive
        # straight from one to the next, and every car reads its lane's points each frame.
        waypoints = []
        for n, (x, z) in enumerate(ring):
            px, pz = ring[n - 1]
            nx, nz = ring[(n + 1) % len(ring)]
            ox, oz = right(x - px, z - pz)
            qx, qz = right(nx - x, nz - z)
            waypoints.append({"name": "Waypoint%d" % n,
                              "position": [r(x + ox + qx), 0, r(z + oz + qz)],
                              "components": [{"type": "Waypoint"}]})
        lanes.append({"name": "Lane%d" % k, "id": "lane%d" % k,
                      "components": [{"type": "TrafficLane", "loop": True}],
                      "children": waypoints})

    traffic = {
        "name": "Traffic", "tag": "TrafficSpwaner",
        "components": [{"type": "TrafficSpawner",
                        "carTemplates": [{"prefab": "prefabs/vehicles/%s.json" % car}
                                         for car in TRAFFIC_CARS],
                        "lanes": ["#lane%d" % k for k in range(len(lanes))],
                        "maxCars": 9, "spawnInterval": 2.5, "clearance": 8}],
        "children": lanes,
    }

    def points(name, places, offset=(0, 0)):
        return {"name": name, "children": [
            {"name": "Point%d" % k, "position": [r(x + offset[0]), 0, r(z + offset[1])],
             "components": [{"type": "pointState"}]} for k, (x, z) in enumerate(places)]}

    return {
        "name": "City",
        "children": landmarks + [
            {"name": "Blocks", "children": blocks},
            streets(),
            {"name": "PoliceStations", "children": stations},
            traffic,
            {"name": "ToonParticles", "tag": "ToonParticle"},
            points("PoliceSpawns", POLICE_SPAWNS),
            points("HeliSpawns", POLICE_SPAWNS, (12, 0)),
            points("Helipads", HELIPADS),
        ],
    }


HEADER = """\
// The gameplay city, made by tools/citygen/generate_city.py: do not edit by hand, change the
// script and run it again (then bake the navigation mesh: silverback bake-nav GamePlay).
//
//   Bank, Hotel, Market, Offices, Tower   named buildings that record their fall
//   Blocks/Block_I_J                      ordinary buildings, on a grid of lots
//   Streets                               what shows of the streets (nothing collides)
//   PoliceStations/StationN               police buildings; the career levels' targets
//   Traffic                               the traffic spawner and its loops
//   ToonParticles                         parent of the toon effects of Combo kills
//   PoliceSpawns, HeliSpawns, Helipads    spawn points of the police spawners
"""


def render(node, indent=0):
    """JSON with one line per leaf object, so that the file diffs well."""
    pad = "  " * indent
    if "children" not in node:
        return pad + json.dumps(node, separators=(", ", ": "))
    head = {k: v for k, v in node.items() if k != "children"}
    text = json.dumps(head, separators=(", ", ": "))[:-1]
    if not node["children"]:
        return pad + text + ', "children": []}'
    inner = ",\n".join(render(child, indent + 1) for child in node["children"])
    return pad + text + ', "children": [\n' + inner + "\n" + pad + "]}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed file instead of writing it")
    args = parser.parse_args()
    text = HEADER + render(city()) + "\n"
    if args.check:
        current = OUTPUT.read_text() if OUTPUT.exists() else ""
        if current != text:
            print("%s is not what %s makes; run the script again"
                  % (OUTPUT.relative_to(ROOT), pathlib.Path(__file__).relative_to(ROOT)))
            return 1
        print("%s is current" % OUTPUT.relative_to(ROOT))
        return 0
    OUTPUT.write_text(text)
    buildings = sum(len(b["children"]) for b in city()["children"][len(LANDMARKS)]["children"])
    print("wrote %s: %d buildings, %d police stations"
          % (OUTPUT.relative_to(ROOT), buildings + len(LANDMARKS), len(STATIONS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
