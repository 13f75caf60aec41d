"""glTF 2.0 binary files (.glb) from meshes, nodes, skins and animation clips.

Numbers are rounded before they are packed (positions to 0.1 mm, rotations to 1e-6), so the
files come out the same whatever the last bits of the maths library were.
"""

import json
import struct

FLOAT, UBYTE, USHORT, UINT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


def q(v, step=1e-4):
    r = round(v / step) * step
    return 0.0 if r == 0 else r


class Material:
    def __init__(self, name, colour=(1, 1, 1, 1), texture=None, emissive=None,
                 emissive_texture=None, roughness=0.9, metallic=0.0, blend=False,
                 double_sided=False):
        self.name, self.colour, self.texture = name, tuple(colour), texture
        self.emissive, self.emissive_texture = emissive, emissive_texture
        self.roughness, self.metallic = roughness, metallic
        self.blend, self.double_sided = blend, double_sided


class Node:
    def __init__(self, name, translation=(0, 0, 0), rotation=(0, 0, 0, 1), mesh=None, children=(),
                 extras=None):
        self.name = name
        self.translation, self.rotation = tuple(translation), tuple(rotation)
        self.mesh = mesh
        self.children = list(children)
        self.skin = None
        self.extras = extras


class Skin:
    def __init__(self, name, joints, inverse_binds, skeleton):
        self.name, self.joints, self.skeleton = name, joints, skeleton
        self.inverse_binds = inverse_binds


class Clip:
    """channels: list of (node name, "rotation" or "translation", [values per key])."""

    def __init__(self, name, times, channels, extras=None):
        self.name, self.times, self.channels, self.extras = name, times, channels, extras


class Writer:
    def __init__(self):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "Silverback artgen"},
                    "buffers": [], "bufferViews": [], "accessors": []}

    def view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        entry = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            entry["target"] = target
        self.bin.extend(data)
        self.doc["bufferViews"].append(entry)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, component=FLOAT, target=None, bounds=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[kind]
        flat = []
        for v in values:
            if width == 1:
                flat.append(v)
            else:
                assert len(v) == width
                flat.extend(v)
        fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[component]
        data = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        entry = {"bufferView": self.view(data, target), "componentType": component,
                 "count": len(values), "type": kind}
        if bounds:
            cols = [[flat[i + k] for i in range(0, len(flat), width)] for k in range(width)]
            entry["min"] = [min(c) for c in cols]
            entry["max"] = [max(c) for c in cols]
        self.doc["accessors"].append(entry)
        return len(self.doc["accessors"]) - 1

    def image(self, png_bytes, palette=False):
        """A texture of an embedded PNG. A palette (every face on one flat cell) is sampled
        without mipmaps, whose small levels would blend the cells together at the faces' edges;
        everything else repeats with mipmaps."""
        images = self.doc.setdefault("images", [])
        images.append({"bufferView": self.view(png_bytes), "mimeType": "image/png"})
        samplers = self.doc.setdefault("samplers", [])
        sampler = ({"magFilter": 9728, "minFilter": 9728, "wrapS": 33071,
                    "wrapT": 33071} if palette else
                   {"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497})
        if sampler not in samplers:
            samplers.append(sampler)
        textures = self.doc.setdefault("textures", [])
        textures.append({"source": len(images) - 1, "sampler": samplers.index(sampler)})
        return len(textures) - 1


def pos(v):
    return (q(v[0]), q(v[1]), q(v[2]))


def write(scene_name, root, materials, meshes, skin=None, clips=(), textures=None, palettes=()):
    """The .glb bytes. root: the Node tree; materials: list of Material; meshes: dict name ->
    mesh.Mesh; skin: Skin or None (its mesh is the node whose mesh is skinned); textures: dict
    name -> PNG bytes the materials name; palettes: the names of those that are palettes."""
    w = Writer()
    textures = textures or {}
    texture_index = {}
    for name in sorted({m.texture for m in materials if m.texture} |
                       {m.emissive_texture for m in materials if m.emissive_texture}):
        texture_index[name] = w.image(textures[name], palette=name in palettes)

    material_index = {}
    out_materials = []
    for m in materials:
        entry = {"name": m.name,
                 "pbrMetallicRoughness": {"baseColorFactor": [q(c, 1e-4) for c in m.colour],
                                          "metallicFactor": m.metallic,
                                          "roughnessFactor": m.roughness}}
        if m.texture:
            entry["pbrMetallicRoughness"]["baseColorTexture"] = {"index": texture_index[m.texture]}
        if m.emissive:
            entry["emissiveFactor"] = [q(c, 1e-4) for c in m.emissive]
        if m.emissive_texture:
            entry["emissiveTexture"] = {"index": texture_index[m.emissive_texture]}
        if m.blend:
            entry["alphaMode"] = "BLEND"
        if m.double_sided:
            entry["doubleSided"] = True
        material_index[m.name] = len(out_materials)
        out_materials.append(entry)
    w.doc["materials"] = out_materials

    # Nodes in depth-first order.
    order = []

    def walk(node):
        order.append(node)
        for c in node.children:
            walk(c)
    walk(root)
    node_index = {n.name: i for i, n in enumerate(order)}
    assert len(node_index) == len(order), "node names must be unique"

    mesh_index = {}
    out_meshes = []
    skinned_meshes = {n.mesh for n in order if n.skin is not None}
    for name in sorted({n.mesh for n in order if n.mesh}):
        m = meshes[name]
        prims = []
        for mat in m.order:
            p = m.primitives[mat]
            count = len(p.positions)
            attrs = {
                "POSITION": w.accessor([pos(v) for v in p.positions], "VEC3", target=ARRAY_BUFFER,
                                       bounds=True),
                "NORMAL": w.accessor([(q(v[0], 1e-5), q(v[1], 1e-5), q(v[2],
                                                                       1e-5)) for v in p.normals],
                                     "VEC3", target=ARRAY_BUFFER),
                "TEXCOORD_0": w.accessor([(q(v[0], 1e-5), q(v[1], 1e-5)) for v in p.uvs], "VEC2",
                                         target=ARRAY_BUFFER),
            }
            if name in skinned_meshes:
                attrs["JOINTS_0"] = w.accessor([(j, 0, 0, 0) for j in p.joints], "VEC4", UBYTE,
                                               target=ARRAY_BUFFER)
                attrs["WEIGHTS_0"] = w.accessor([(1.0, 0.0, 0.0, 0.0)] * count, "VEC4",
                                                target=ARRAY_BUFFER)
            index_type = USHORT if count < 65536 else UINT
            prims.append({"attributes": attrs, "material": material_index[mat], "mode": 4,
                          "indices": w.accessor(p.indices, "SCALAR", index_type,
                                                target=ELEMENT_ARRAY_BUFFER)})
        mesh_index[name] = len(out_meshes)
        out_meshes.append({"name": name, "primitives": prims})
    w.doc["meshes"] = out_meshes

    out_nodes = []
    for n in order:
        entry = {"name": n.name}
        if any(abs(c) > 1e-9 for c in n.translation):
            entry["translation"] = list(pos(n.translation))
        if tuple(n.rotation) != (0, 0, 0, 1):
            entry["rotation"] = [q(c, 1e-6) for c in n.rotation]
        if n.mesh:
            entry["mesh"] = mesh_index[n.mesh]
        if n.skin is not None:
            entry["skin"] = 0
        if n.children:
            entry["children"] = [node_index[c.name] for c in n.children]
        if n.extras:
            entry["extras"] = n.extras
        out_nodes.append(entry)
    w.doc["nodes"] = out_nodes
    w.doc["scenes"] = [{"name": scene_name, "nodes": [0]}]
    w.doc["scene"] = 0

    if skin:
        w.doc["skins"] = [{"name": skin.name,
                           "joints": [node_index[j] for j in skin.joints],
                           "skeleton": node_index[skin.skeleton],
                           "inverseBindMatrices": w.accessor(
                               [[q(c, 1e-5) for c in m] for m in skin.inverse_binds], "MAT4")}]

    if clips:
        out_anims = []
        for clip in clips:
            times = w.accessor([q(t, 1e-5) for t in clip.times], "SCALAR", bounds=True)
            samplers, channels = [], []
            for node, path, values in clip.channels:
                kind = "VEC4" if path == "rotation" else "VEC3"
                step = 1e-6 if path == "rotation" else 1e-4
                out = w.accessor([[q(c, step) for c in v] for v in values], kind)
                samplers.append({"input": times, "output": out, "interpolation": "LINEAR"})
                channels.append({"sampler": len(samplers) - 1,
                                 "target": {"node": node_index[node], "path": path}})
            anim = {"name": clip.name, "samplers": samplers, "channels": channels}
            if clip.extras:
                anim["extras"] = clip.extras
            out_anims.append(anim)
        w.doc["animations"] = out_anims

    while len(w.bin) % 4:
        w.bin.append(0)
    w.doc["buffers"] = [{"byteLength": len(w.bin)}]
    text = json.dumps(w.doc, sort_keys=True, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(w.bin)
    return (struct.pack("<III", 0x46546C67, 2, total) +
            struct.pack("<II", len(text), 0x4E4F534A) + text +
            struct.pack("<II", len(w.bin), 0x004E4942) + bytes(w.bin))


def read(data):
    """(json document, bin bytes) of a .glb, checking its framing."""
    magic, version, total = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2 or total != len(data):
        raise ValueError("not a glTF 2.0 binary")
    jlen, jtype = struct.unpack_from("<II", data, 12)
    if jtype != 0x4E4F534A:
        raise ValueError("first chunk is not JSON")
    doc = json.loads(data[20:20 + jlen])
    off = 20 + jlen
    blen, btype = struct.unpack_from("<II", data, off)
    if btype != 0x004E4942:
        raise ValueError("second chunk is not BIN")
    return doc, data[off + 8:off + 8 + blen]


def accessor_values(doc, binary, index):
    a = doc["accessors"][index]
    v = doc["bufferViews"][a["bufferView"]]
    width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[a["type"]]
    fmt = {FLOAT: "f", UBYTE: "B", USHORT: "H", UINT: "I"}[a["componentType"]]
    start = v.get("byteOffset", 0) + a.get("byteOffset", 0)
    flat = struct.unpack_from("<%d%s" % (a["count"] * width, fmt), binary, start)
    if width == 1:
        return list(flat)
    return [flat[i:i + width] for i in range(0, len(flat), width)]
