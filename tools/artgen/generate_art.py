#!/usr/bin/env python3
"""Generates the game's art: the models under assets/models/ and the pictures under
assets/pictures/ (docs/art.md lists every file and the names inside it).

    tools/artgen/generate_art.py             writes every file
    tools/artgen/generate_art.py --check     exits 1 when a committed file differs from what this
                                             script makes, or a model does not parse as glTF 2.0
                                             (the test suite runs this)
    tools/artgen/generate_art.py --only gorilla   makes one group (gorilla, vehicles, city,
                                             debris, pictures)
    tools/artgen/generate_art.py --assets DIR     works on another copy of the assets folder

Every model is built from code (bevelled boxes and prisms, flat shaded, poses keyed by curves)
and every picture painted from code, with fixed seeds and no timestamps, so a second run gives
the same bytes.
"""

import argparse
import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import glb  # noqa: E402

ROOT = HERE.parents[1]
ASSETS = ROOT / "assets"
FOLDERS = ("models", "pictures")
MAX_JOINTS = 64


def groups():
    import city
    import debris
    import gorilla
    import pictures
    import vehicles
    return [("gorilla", gorilla.files), ("vehicles", vehicles.files), ("city", city.files),
            ("debris", debris.files), ("pictures", pictures.files)]


def validate(name, data):
    """Problems of one .glb: framing, accessors inside their views and the buffer, indices
    inside their vertices, skins within the joint limit, animation channels on real nodes."""
    problems = []
    try:
        doc, binary = glb.read(data)
    except (ValueError, struct.error, json.JSONDecodeError) as e:
        return ["%s: %s" % (name, e)]
    if doc.get("asset", {}).get("version") != "2.0":
        problems.append("%s: asset version is not 2.0" % name)
    if len(doc.get("buffers", [])) != 1 or doc["buffers"][0]["byteLength"] > len(binary):
        problems.append("%s: the buffer does not fit the BIN chunk" % name)
    sizes = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
    widths = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
    for v in doc.get("bufferViews", []):
        if v.get("byteOffset", 0) + v["byteLength"] > len(binary):
            problems.append("%s: a buffer view runs past the buffer" % name)
    for i, a in enumerate(doc.get("accessors", [])):
        v = doc["bufferViews"][a["bufferView"]]
        need = a.get("byteOffset", 0) + a["count"] * sizes[a["componentType"]] * widths[a["type"]]
        if need > v["byteLength"]:
            problems.append("%s: accessor %d runs past its buffer view" % (name, i))
    nodes = len(doc.get("nodes", []))
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            attrs = prim["attributes"]
            for key in ("POSITION", "NORMAL", "TEXCOORD_0"):
                if key not in attrs:
                    problems.append("%s: mesh %s has no %s" % (name, mesh["name"], key))
            count = doc["accessors"][attrs["POSITION"]]["count"]
            indices = glb.accessor_values(doc, binary, prim["indices"])
            if indices and max(indices) >= count:
                problems.append("%s: mesh %s indexes past its vertices" % (name, mesh["name"]))
            if "POSITION" in attrs and not {"min",
                                            "max"} <= set(doc["accessors"][attrs["POSITION"]]):
                problems.append("%s: POSITION of %s has no bounds" % (name, mesh["name"]))
    for skin in doc.get("skins", []):
        if len(skin["joints"]) > MAX_JOINTS:
            problems.append("%s: skin %s has more than %d joints" % (name, skin["name"],
                                                                     MAX_JOINTS))
        if doc["accessors"][skin["inverseBindMatrices"]]["count"] != len(skin["joints"]):
            problems.append("%s: skin %s needs one inverse bind matrix per joint"
                            % (name, skin["name"]))
        for mesh_node in doc["nodes"]:
            if "skin" in mesh_node:
                m = doc["meshes"][mesh_node["mesh"]]
                for prim in m["primitives"]:
                    joints = glb.accessor_values(doc, binary, prim["attributes"]["JOINTS_0"])
                    if max(max(j) for j in joints) >= len(skin["joints"]):
                        problems.append("%s: a vertex names a joint the skin lacks" % name)
    for a in doc.get("animations", []):
        for ch in a["channels"]:
            if ch["target"]["node"] >= nodes:
                problems.append("%s: clip %s animates no node" % (name, a["name"]))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing them")
    parser.add_argument("--only", help="make only this group")
    parser.add_argument("--assets", type=pathlib.Path, default=ASSETS,
                        help="the assets folder (default: the repository's)")
    args = parser.parse_args()
    assets = args.assets.resolve()

    made = {}
    for group, make in groups():
        if args.only and group != args.only:
            continue
        for rel, data in make():
            assert rel not in made, rel
            made[rel] = data

    problems = []
    for rel, data in sorted(made.items()):
        if rel.endswith(".glb"):
            problems += validate(rel, data)
    if args.check:
        for rel, data in sorted(made.items()):
            path = assets / rel
            if not path.exists():
                problems.append("assets/%s is missing" % rel)
            elif path.read_bytes() != data:
                problems.append("assets/%s is not what the generator makes" % rel)
        if not args.only:
            for folder in FOLDERS:
                for path in sorted((assets / folder).rglob("*")):
                    rel = path.relative_to(assets).as_posix()
                    if path.is_file() and rel not in made:
                        problems.append("assets/%s is not made by the generator" % rel)
        for p in problems:
            print(p)
        if problems:
            print("run %s again" % pathlib.Path(__file__).relative_to(ROOT))
            return 1
        print("%d art files are current" % len(made))
        return 0

    for p in problems:
        print(p)
    if problems:
        return 1
    total = 0
    for rel, data in sorted(made.items()):
        path = assets / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)
        total += len(data)
    if not args.only:
        for folder in FOLDERS:
            for path in sorted((assets / folder).rglob("*"), reverse=True):
                rel = path.relative_to(assets).as_posix()
                if path.is_file() and rel not in made:
                    path.unlink()
    print("wrote %d files, %.1f MB" % (len(made), total / 1e6))
    return 0


if __name__ == "__main__":
    sys.exit(main())
