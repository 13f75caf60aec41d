#!/usr/bin/env python3
"""Writes a gameplay city several times larger than the shipped one, for the benchmarks.

    tools/citygen/larger_city.py --times 10 --out DIR/City.json

The shipped city (generate_city.py) is a grid of 6 x 6 blocks. This one has about `times` as many
blocks, and so buildings: the same generator on a wider grid, with the shipped city's police
stations, landmarks, traffic loops and spawn points where they are, in its middle, and ground
slabs of its own under the blocks that lie beyond the gameplay scene's ground. The shipped
assets/prefabs/City.json is never written.
"""

import argparse
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import generate_city as base  # noqa: E402

SCENE_GROUND = 600  # the side of the gameplay scene's ground (assets/scenes/GamePlay.json)


def grid(times):
    """Blocks along x and z: even counts (so the lots of the shipped city stay where they are),
    as near to `times` times the shipped 6 x 6 as even counts allow."""
    wanted = base.BLOCKS * base.BLOCKS * times
    best = None
    for nx in range(base.BLOCKS, 4 * base.BLOCKS + 1, 2):
        nz = max(base.BLOCKS, 2 * round(wanted / nx / 2))
        score = (abs(nx * nz - wanted), abs(nx - nz))
        if best is None or score < best[0]:
            best = (score, nx, nz)
    return best[1], best[2]


def larger_city(times):
    nx, nz = grid(times)
    n = max(nx, nz)
    centres = [base.PITCH * (k - (n - 1) / 2) for k in range(n)]
    x_first, z_first = (n - nx) // 2, (n - nz) // 2

    # The shipped city's blocks first, in the shipped order, so that they draw the same numbers
    # and come out as they are in the shipped city; the blocks around them after.
    first = (n - base.BLOCKS) // 2
    shipped = [(i, j) for j in range(first, first + base.BLOCKS)
               for i in range(first, first + base.BLOCKS)]
    around = [(i, j) for j in range(z_first, z_first + nz) for i in range(x_first, x_first + nx)
              if (i, j) not in set(shipped)]

    def lots():
        for i, j in shipped + around:
            cx, cz = centres[i], centres[j]
            yield i, j, [(cx + a, cz + b, a == 0 and b == 0)
                         for b in (-base.LOT, 0, base.LOT) for a in (-base.LOT, 0, base.LOT)]

    base.CENTRES = centres
    base.lots = lots
    city = base.city()
    city["children"].insert(0, {"name": "WideGround", "children": ground(nx * base.PITCH,
                                                                        nz * base.PITCH)})
    return city, nx * nz


def ground(width, depth, inner=SCENE_GROUND):
    """Slabs around the gameplay scene's own ground (a square of side `inner`), out to the edges:
    nothing lies twice under the gorilla's feet."""
    half_w, half_d, half_in = width / 2, depth / 2, inner / 2
    slabs = []
    if half_d > half_in:
        for name, z in (("North", (half_d + half_in) / 2), ("South", -(half_d + half_in) / 2)):
            slabs.append((name, 0, z, width, half_d - half_in))
    if half_w > half_in:
        for name, x in (("East", (half_w + half_in) / 2), ("West", -(half_w + half_in) / 2)):
            slabs.append((name, x, 0, half_w - half_in, min(depth, inner)))
    return [{"name": name, "layer": "Ground", "position": [base.r(x), -0.5, base.r(z)],
             "components": [{"type": "BoxCollider", "size": [base.r(w), 1, base.r(d)]}]}
            for name, x, z, w, d in slabs]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--times", type=float, required=True,
                        help="how many times the shipped city's blocks")
    parser.add_argument("--out", type=pathlib.Path, required=True, help="the prefab to write")
    args = parser.parse_args()
    if args.out.resolve() == base.OUTPUT.resolve():
        print("refusing to overwrite the shipped city %s" % base.OUTPUT, file=sys.stderr)
        return 2
    if not math.isfinite(args.times) or args.times < 1 or args.times > 16:
        print("--times must be between 1 and 16", file=sys.stderr)
        return 2
    city, blocks = larger_city(args.times)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(base.HEADER + base.render(city) + "\n")
    buildings = sum(len(b["children"]) for b in city["children"][1 + len(base.LANDMARKS)]["children"])
    print("wrote %s: %d blocks, %d buildings" % (args.out, blocks, buildings))
    return 0


if __name__ == "__main__":
    sys.exit(main())
