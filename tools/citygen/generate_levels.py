#!/usr/bin/env python3
"""Generates the career levels of the gameplay scene inside assets/scenes/GamePlay.json.

    tools/citygen/generate_levels.py           rewrites the generated parts of the scene file
    tools/citygen/generate_levels.py --check   exits 1 when the scene file differs from what this
                                               script makes (the test suite runs this)

The eleven career levels (level indices 0 to 10) are one table, LEVELS below: each level's
police stations among the city's (tools/citygen/generate_city.py places them), the gorilla's
spawn point, the coins paid on completion, the police budget, the introduction's camera shots and
the mission text. From it the script writes the CareerModeLevels object of the scene file,
between a BEGIN and an END comment line, and leaves the rest of the file as it is: one inactive
child per level, by level index, each with its LevelStats, its introduction (child 0), its spawn
point, its targets and its armed police (the templates the police spawner copies).

A level counts police vehicles destroyed as well as stations (hit resolution reports both), so
its total is the police it brings and some of its stations: more than its police alone, and
never all of its stations and all of its police, so that one pursuer lost in the streets does not
hold a level up. The mission says what counts. The police guns fire faster, and reach further,
level by level. Helicopter levels are those from the middle of the career on: a helicopter comes
with each police car, so their budgets are even. The levels were tuned with the autoplay run
(docs/difficulty.md) so that each takes longer and costs more health than the one before.
Changing the table does not change the city or its navigation mesh: the levels hold no static
collider.
"""

import argparse
import dataclasses
import json
import math
import pathlib
import sys

sys.dont_write_bytecode = True  # no cache of the city script left in the source tree
import generate_city as city  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCENE = ROOT / "assets" / "scenes" / "GamePlay.json"

POLICE_CAR = {"prefab": "prefabs/vehicles/PoliceCar.json"}
POLICE_HELI = {"prefab": "prefabs/vehicles/PoliceHeli.json"}
RED = "<color=#ff3030>%s</color>"

# The police guns of the first and of the last level (seconds between shots, reach); the levels
# between go evenly from one to the other. Each shot takes the damage of prefabs/vehicles/PoliceBullet.json.
FIRST_GUN = (2.4, 30.0)
LAST_GUN = (0.5, 45.0)


@dataclasses.dataclass
class Shot:
    """One camera shot of a level's introduction."""
    name: str
    position: tuple
    rotation: tuple
    seconds: float


@dataclasses.dataclass
class Level:
    mission: str       # "{n}" stands for the number of targets (stations and police)
    targets: list      # police stations by position, in the order the player meets them
    spawn: tuple       # (x, z, heading in degrees; 0 looks north, 90 east)
    coins: int         # pointsToWin
    police: int        # totalCar: the pursuers the level brings
    stations: int      # how many of its stations the level counts on top of all its police
    time: float        # the level's time (the career mode runs no count-down)
    intro: list = dataclasses.field(default_factory=list)  # Shots; empty: none
    watchtowers: list = dataclasses.field(default_factory=list)  # (x, z)


def flyover(targets, seconds=4):
    """A shot from high in the south over the middle of the targets."""
    x = sum(t[0] for t in targets) / len(targets)
    z = sum(t[1] for t in targets) / len(targets)
    return Shot("Flyover", (x, 70, z - 90), (35, 0, 0), seconds)


def closeup(target, towards, seconds=3):
    """A low shot of one target, taken from the side of `towards` (the way the player comes)."""
    dx, dz = towards[0] - target[0], towards[1] - target[1]
    length = math.hypot(dx, dz) or 1
    x, z = target[0] + 30 * dx / length, target[1] + 30 * dz / length
    heading = math.degrees(math.atan2(target[0] - x, target[1] - z))
    return Shot("Closeup", (x, 18, z), (25, heading, 0), seconds)


def level(mission, targets, spawn, coins, police, stations, time, intro=None, watchtowers=()):
    """A level; without shots given, its introduction flies over the targets and then shows the
    first one."""
    if intro is None:
        intro = [flyover(targets), closeup(targets[0], spawn)]
    return Level(mission, targets, spawn, coins, police, stations, time, intro, list(watchtowers))


# The career, by level index. Every level is harder than the one before it: more targets, more
# police, helicopters from the middle on; each stays a few minutes of play. The targets stand on
# the edge of their blocks. The columns after the spawn point: coins, police budget, stations
# counted, the level's time.
LEVELS = [
    # 0: along one street, east of the avenue.
    level("Smash " + RED % "{n} targets" + " before the city calls in backup: the police stations "
          "marked in red, and the police cars sent after you.",
          [(20, 40), (60, 40), (100, 40)], (0, 0, 0), 500, 3, 2, 180,
          intro=[Shot("Flyover", (0, 60, -80), (30, 0, 0), 4),
                 Shot("Closeup", (35, 20, 10), (15, -60, 0), 3)]),
    # 1: the harbour, under the watchtower's guns.
    level("The police are on to you. Bring down " + RED % "{n} targets" + " in the harbour "
          "district: its stations, and the cars they send.",
          [(180, -60), (220, -20), (140, -100), (100, -140)], (80, -40, 90), 750, 5, 2, 240,
          intro=[Shot("Harbour", (120, 40, -120), (20, -45, 0), 5)],
          watchtowers=[(115, -55)]),
    # 2: downtown, straight into the mission.
    level("Downtown next: flatten " + RED % "{n} targets" + " west of the avenue, stations and "
          "police cars.",
          [(-140, 100), (-100, 140), (-60, 180), (-20, 220), (-20, 100)], (-80, 80, 0), 1000,
          6, 4, 300, intro=[]),
    # 3: the south-west.
    level("They have fallen back to the south-west. Take out " + RED % "{n} targets" + " there: "
          "stations and the police guarding them.",
          [(-100, -20), (-140, -60), (-180, -100), (-100, -140), (-60, -180)], (-160, -40, 90),
          1250, 7, 4, 330),
    # 4: the north-east, round the tower.
    level("The north-east is their stronghold: destroy " + RED % "{n} targets" + " around the "
          "tower, stations and police.",
          [(60, 100), (140, 100), (100, 140), (20, 180), (140, 220), (180, 180)], (40, 80, 90),
          1500, 8, 4, 360),
    # 5: the south; helicopters from here on.
    level("Helicopters are up. Knock down " + RED % "{n} targets" + " in the south, stations, "
          "cars and helicopters, before they corner you.",
          [(-20, -100), (20, -140), (60, -100), (100, -140), (100, -180), (60, -220)],
          (80, -40, 270), 1750, 16, 5, 390),
    # 6: the west side.
    level("Sweep the west side: " + RED % "{n} targets" + " out to the city's edge, stations and "
          "the police that come for you.",
          [(-100, -20), (-180, 20), (-220, -20), (-220, 60), (-220, 140), (-180, 180),
           (-140, 100)],
          (-80, 0, 270), 2000, 18, 5, 420),
    # 7: the north.
    level("The north is on alert. Crush " + RED % "{n} targets" + " along the top of the city: "
          "stations, cars, helicopters.",
          [(-100, 140), (-60, 180), (-20, 220), (20, 180), (100, 140), (140, 220), (180, 180)],
          (0, 160, 270), 2250, 20, 5, 450),
    # 8: round the middle of the city.
    level("They are guarding the centre now. Bring down " + RED % "{n} targets" + " around the "
          "main crossing, stations and police.",
          [(20, 40), (-20, 60), (-20, 100), (60, 100), (100, 40), (60, -100), (-20, -100),
           (-100, -20)],
          (0, 0, 0), 2500, 22, 6, 480, watchtowers=[(85, 85)]),
    # 9: the east.
    level("The east is the last district standing: " + RED % "{n} targets" + " from the tower "
          "to the docks, stations and police.",
          [(180, 60), (140, 100), (220, 140), (220, -20), (180, -60), (140, -100), (220, -180),
           (100, -180)],
          (160, 0, 0), 2750, 24, 7, 510),
    # 10: across the whole city.
    level("This is it: the whole force against you. Flatten " + RED % "{n} targets" + " across "
          "the city, stations and police alike.",
          [(100, 40), (180, 60), (220, -20), (140, -100), (60, -220), (-20, -100), (-100, -140),
           (-140, -60), (-220, 60), (-140, 100)],
          (80, -80, 0), 3500, 26, 8, 600, watchtowers=[(200, 20), (-160, -80)]),
]

HELI_FROM = len(LEVELS) // 2  # helicopter levels from the middle of the career on


r = city.r


def station_path(position):
    try:
        return "/City/PoliceStations/Station%d" % city.STATIONS.index(tuple(position))
    except ValueError:
        raise SystemExit("no police station at %s: add it to generate_city.py" % (position,))


def total(lv):
    """Targets a level counts: all the police it brings and some of its stations. Police alone
    never end a level, and a level never needs every one of its stations and its pursuers."""
    if not 0 < lv.stations < len(lv.targets):
        raise SystemExit("a level counts some of its stations, not %d of %d"
                         % (lv.stations, len(lv.targets)))
    return lv.police + lv.stations


def gun(index):
    """The police gun of level `index`: seconds between shots and reach."""
    t = index / (len(LEVELS) - 1)
    return tuple(r(a + (b - a) * t) for a, b in zip(FIRST_GUN, LAST_GUN))


def armed(prefab, name, ident, gun_at, index):
    """A pursuer template of the level: the prefab with the level's gun."""
    fire_rate, reach = gun(index)
    return {"prefab": prefab["prefab"], "name": name, "id": ident,
            "children": [{"name": "Gun", "position": list(gun_at), "components": [
                {"type": "EnemyAim", "projectile": {"prefab": "prefabs/vehicles/PoliceBullet.json"},
                 "fireRate": fire_rate, "range": reach, "aimOffset": [0, 2, 0]}]}]}


def level_object(index, lv):
    number = index + 1
    key = "l%d" % number
    targets = [station_path(t) for t in lv.targets]
    heli = index >= HELI_FROM
    shots = [dict(name=s.name, id="%s%s" % (key, s.name), active=False,
                  position=[r(v) for v in s.position], rotation=[r(v) for v in s.rotation],
                  components=[{"type": "Camera"}]) for s in lv.intro]
    # Written a group of fields a line.
    stats = [
        {"type": "LevelStats", "missionText": lv.mission.format(n=total(lv))},
        {"Buildings": targets},
        {"totalCount": total(lv), "pointsToWin": lv.coins, "time": lv.time},
        {"animScene": ["#" + s["id"] for s in shots], "scenesTime": [s.seconds for s in lv.intro]},
        {"spawnPoints": ["#%sSpawn" % key], "totalCar": lv.police, "heliLevel": heli},
        {"PoliceCarSpwan": ["#%sPoliceCar" % key], "heliSpwan": ["#%sPoliceHeli" % key]},
    ]
    intro = {"name": "Intro", "active": False,
             "components": [{"type": "ShownEvent", "onShown": [
                 {"target": "#playButton", "method": "SetActive", "argument": False}]}]}
    if shots:
        intro["children"] = shots
    x, z, heading = lv.spawn
    children = [
        intro,
        {"name": "SpawnPoint", "id": "%sSpawn" % key, "position": [r(x), 0.05, r(z)],
         "rotation": [0, r(heading), 0]},
        {"name": "Targets",
         "components": [{"type": "EnableTargetedBuildings", "buildings": targets}]},
        {"//": "The level's police as the spawner copies them, armed; kept out of play.",
         "name": "Police", "active": False, "children": [
             armed(POLICE_CAR, "PoliceCar", "%sPoliceCar" % key, (0, 2.3, 0), index),
             armed(POLICE_HELI, "PoliceHeli", "%sPoliceHeli" % key, (0, 11, 0), index)]},
    ]
    for k, (tx, tz) in enumerate(lv.watchtowers):
        children.append({
            "//": "Fires at the gorilla within 35 units; its shells burst where they land.",
            "name": "Watchtower" if k == 0 else "Watchtower%d" % k, "position": [r(tx), 0, r(tz)],
            "children": [
                {"name": "Mast", "position": [0, 7, 0], "scale": [1, 14, 1],
                 "components": [{"type": "MeshRenderer", "shape": "Cylinder",
                                 "material": {"asset": "PoliceBlue"}}]},
                {"name": "Gun", "position": [0, 15, 0],
                 "components": [{"type": "EnemyAim",
                                 "projectile": {"prefab": "prefabs/PoliceShell.json"},
                                 "fireRate": 2, "range": 35}]},
            ]})
    return {"name": "Level%d" % number, "active": False, "components": [stats],
            "children": children}


def flat(value):
    return json.dumps(value, separators=(", ", ": "))


def component(value, pad):
    """A component on one line, or, given as a list of groups of fields, a group a line."""
    if isinstance(value, dict):
        return pad + flat(value)
    groups = [flat(group)[1:-1] for group in value]
    return pad + "{" + (",\n" + pad + " ").join(groups) + "}"


def render(node, indent):
    """An object with children over several lines, its components one a line; leaves on one."""
    pad = " " * indent
    lines = []
    if "//" in node:
        lines.append(pad + "// " + node["//"])
        node = {k: v for k, v in node.items() if k != "//"}
    if "children" not in node:
        return lines + [pad + flat(node)]
    head = {k: v for k, v in node.items() if k not in ("components", "children")}
    lines += [pad + "{", pad + "  " + flat(head)[1:-1] + ","]
    if "components" in node:
        lines.append(pad + '  "components": [')
        lines.append(",\n".join(component(c, pad + "    ") for c in node["components"]))
        lines.append(pad + "  ],")
    lines.append(pad + '  "children": [')
    lines.append(",\n".join("\n".join(render(child, indent + 4)) for child in node["children"]))
    lines += [pad + "  ]", pad + "}"]
    return lines


LEVELS_BEGIN = "// BEGIN career levels: made by tools/citygen/generate_levels.py, do not edit here"
LEVELS_END = "// END career levels"


def levels_region(indent):
    node = {"name": "CareerModeLevels", "id": "levels",
            "children": [level_object(i, lv) for i, lv in enumerate(LEVELS)]}
    pad = " " * indent
    lines = [pad + "// The career levels, by level index; all inactive until one is chosen."]
    lines += render(node, indent)
    lines[-1] += ","
    return lines


def replace_region(lines, begin, end, make):
    starts = [i for i, line in enumerate(lines) if line.strip() == begin]
    ends = [i for i, line in enumerate(lines) if line.strip() == end]
    if len(starts) != 1 or len(ends) != 1 or ends[0] < starts[0]:
        raise SystemExit("%s: expected one pair of lines\n  %s\n  %s"
                         % (SCENE.relative_to(ROOT), begin, end))
    indent = len(lines[starts[0]]) - len(lines[starts[0]].lstrip())
    return lines[:starts[0] + 1] + make(indent) + lines[ends[0]:]


def scene_text(current):
    lines = current.split("\n")
    lines = replace_region(lines, LEVELS_BEGIN, LEVELS_END, levels_region)
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed scene file instead of writing it")
    args = parser.parse_args()
    current = SCENE.read_text()
    text = scene_text(current)
    if args.check:
        if current != text:
            print("%s: the career levels are not what %s makes; run the script again"
                  % (SCENE.relative_to(ROOT), pathlib.Path(__file__).relative_to(ROOT)))
            return 1
        print("%s: the career levels are current" % SCENE.relative_to(ROOT))
        return 0
    SCENE.write_text(text)
    print("wrote the %d career levels of %s" % (len(LEVELS), SCENE.relative_to(ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
