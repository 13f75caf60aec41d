#!/usr/bin/env python3
"""A quick look at a model: draws a .glb (skinned and posed by a clip, if asked) to a PNG with a
small software rasteriser, flat shaded under one sun.

    tools/artgen/preview.py MODEL.glb OUT.png [--clip Walk] [--time 0.25] [--size 256]
                            [--yaw 35] [--pitch 15]

The generator uses the same drawing for the gorillas' pictures.
"""

import argparse
import math
import pathlib
import struct
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import glb  # noqa: E402
from png import Canvas  # noqa: E402


# -- matrices (row-major 4 x 4, column vectors) --------------------------------------------------
def identity():
    return [[1.0 if i == j else 0.0 for j in range(4)] for i in range(4)]


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def trs(t=(0, 0, 0), r=(0, 0, 0, 1), s=(1, 1, 1)):
    x, y, z, w = r
    m = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), t[0]],
         [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), t[1]],
         [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), t[2]],
         [0.0, 0.0, 0.0, 1.0]]
    for i in range(3):
        for j in range(3):
            m[i][j] *= s[j]
    return m


def apply(m, p, w=1.0):
    return tuple(m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3] * w for i in range(3))


def column_major(values):
    return [[values[c * 4 + r] for c in range(4)] for r in range(4)]


# -- PNG reading (for textures) ------------------------------------------------------------------
def decode_png(data):
    """(width, height, channels, rows of bytes) of an 8-bit RGB or RGBA PNG."""
    pos = 8
    width = height = None
    idat = b""
    colour_type = 6
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack_from(">IIBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {2: 3, 6: 4, 0: 1, 4: 2}[colour_type]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    i = 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


class Model:
    def __init__(self, data):
        self.doc, self.bin = glb.read(data)
        self.textures = {}
        for i, t in enumerate(self.doc.get("textures", [])):
            img = self.doc["images"][t["source"]]
            v = self.doc["bufferViews"][img["bufferView"]]
            png = self.bin[v.get("byteOffset", 0):v.get("byteOffset", 0) + v["byteLength"]]
            self.textures[i] = decode_png(png)

    def local(self, index, pose):
        n = self.doc["nodes"][index]
        t = pose.get((index, "translation"), n.get("translation", (0, 0, 0)))
        r = pose.get((index, "rotation"), n.get("rotation", (0, 0, 0, 1)))
        return trs(t, r, n.get("scale", (1, 1, 1)))

    def pose(self, clip, time):
        out = {}
        if clip is None:
            return out
        anims = [a for a in self.doc.get("animations", []) if a["name"] == clip]
        if not anims:
            raise SystemExit("no clip %s" % clip)
        a = anims[0]
        for ch in a["channels"]:
            s = a["samplers"][ch["sampler"]]
            times = glb.accessor_values(self.doc, self.bin, s["input"])
            values = glb.accessor_values(self.doc, self.bin, s["output"])
            t = min(max(time, times[0]), times[-1])
            k = 0
            while k + 1 < len(times) - 1 and times[k + 1] <= t:
                k += 1
            k1 = min(k + 1, len(times) - 1)
            f = 0.0 if times[k1] == times[k] else (t - times[k]) / (times[k1] - times[k])
            v = [a0 + (b0 - a0) * f for a0, b0 in zip(values[k], values[k1])]
            if ch["target"]["path"] == "rotation":
                n = math.sqrt(sum(c * c for c in v))
                v = [c / n for c in v]
            out[(ch["target"]["node"], ch["target"]["path"])] = v
        return out

    def world(self, pose):
        worlds = {}

        def walk(i, parent):
            worlds[i] = matmul(parent, self.local(i, pose))
            for c in self.doc["nodes"][i].get("children", []):
                walk(c, worlds[i])
        for root in self.doc["scenes"][self.doc.get("scene", 0)]["nodes"]:
            walk(root, identity())
        return worlds

    def triangles(self, clip=None, time=0.0):
        """World triangles: (three points, base colour) each."""
        pose = self.pose(clip, time)
        worlds = self.world(pose)
        out = []
        for i, n in enumerate(self.doc["nodes"]):
            if "mesh" not in n or i not in worlds:
                continue
            joints = None
            if "skin" in n:
                skin = self.doc["skins"][n["skin"]]
                ibm = glb.accessor_values(self.doc, self.bin, skin["inverseBindMatrices"])
                joints = [matmul(worlds[j], column_major(ibm[k])) for k,
                          j in enumerate(skin["joints"])]
            for prim in self.doc["meshes"][n["mesh"]]["primitives"]:
                a = prim["attributes"]
                pos = glb.accessor_values(self.doc, self.bin, a["POSITION"])
                uvs = glb.accessor_values(self.doc, self.bin,
                                          a["TEXCOORD_0"]) if "TEXCOORD_0" in a else None
                idx = glb.accessor_values(self.doc, self.bin, prim["indices"])
                if joints is not None:
                    js = glb.accessor_values(self.doc, self.bin, a["JOINTS_0"])
                    pts = [apply(joints[js[v][0]], pos[v]) for v in range(len(pos))]
                else:
                    pts = [apply(worlds[i], p) for p in pos]
                mat = self.doc["materials"][prim.get("material",
                                                     0)] if "materials" in self.doc else {}
                pbr = mat.get("pbrMetallicRoughness", {})
                base = pbr.get("baseColorFactor", [1, 1, 1, 1])
                tex = pbr.get("baseColorTexture")
                emissive = mat.get("emissiveFactor")
                glow = bool(emissive and max(emissive) > 0 and tex is None)
                for k in range(0, len(idx), 3):
                    tri = [pts[idx[k]], pts[idx[k + 1]], pts[idx[k + 2]]]
                    if tex is not None and uvs is not None:
                        texture = (self.textures[tex["index"]], [uvs[idx[k + m]] for m in range(3)])
                        out.append((tri, list(base), glow, texture))
                    else:
                        out.append((tri, list(base), glow, None))
        return out


def draw(triangles, size, yaw=35.0, pitch=15.0, background=(0, 0, 0, 0), fit=1.0, supersample=2,
         height=None):
    """Draws triangles to a canvas, framed to fit; the camera looks at the model's front."""
    width = size
    height = height or size
    pts = [p for tri, _, _, _ in triangles for p in tri]
    lo = [min(p[k] for p in pts) for k in range(3)]
    hi = [max(p[k] for p in pts) for k in range(3)]
    centre = [(lo[k] + hi[k]) / 2 for k in range(3)]
    radius = max(0.01, math.sqrt(sum((hi[k] - lo[k]) ** 2 for k in range(3))) / 2)
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

    def view(p):
        x, y, z = p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]
        # Turn the model so the camera, on +Z looking back at it, sees it from yaw and pitch.
        x, z = x * cy - z * sy, x * sy + z * cy
        y, z = y * cp - z * sp, y * sp + z * cp
        return (x, y, z)

    W, H = width * supersample, height * supersample
    scale = min(W, H) / (2.1 * radius) * fit
    sun = normalize((-0.45, 0.8, 0.55))
    canvas = Canvas(W, H, background)
    depth = [-1e30] * (W * H)
    for tri, colour, emissive, texture in triangles:
        v = [view(p) for p in tri]
        n = normalize(cross(sub(tri[1], tri[0]), sub(tri[2], tri[0])))
        if emissive:
            light = 1.0
        else:
            light = 0.45 + 0.65 * max(0.0, dot(n, sun)) + 0.1 * max(0.0, n[1])
        c = (min(1, colour[0] * light), min(1, colour[1] * light), min(1, colour[2] * light),
             colour[3] if len(colour) > 3 else 1.0)
        # Screen: the model's +X (its left) to the right of the picture, as a glTF viewer shows
        # a model that faces the camera.
        s = [(W / 2 + p[0] * scale, H / 2 - p[1] * scale, p[2]) for p in v]
        area = (s[1][0] - s[0][0]) * (s[2][1] - s[0][1]) - (s[2][0] - s[0][0]) * (s[1][1] - s[0][1])
        if abs(area) < 1e-9:
            continue
        x0, x1 = max(0, int(min(p[0] for p in s))), min(W - 1, int(max(p[0] for p in s)) + 1)
        y0, y1 = max(0, int(min(p[1] for p in s))), min(H - 1, int(max(p[1] for p in s)) + 1)
        for y in range(y0, y1 + 1):
            py = y + 0.5
            for x in range(x0, x1 + 1):
                px = x + 0.5
                w0 = ((s[1][0] - px) * (s[2][1] - py) - (s[2][0] - px) * (s[1][1] - py)) / area
                w1 = ((s[2][0] - px) * (s[0][1] - py) - (s[0][0] - px) * (s[2][1] - py)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * s[0][2] + w1 * s[1][2] + w2 * s[2][2]
                k = y * W + x
                if z > depth[k]:
                    depth[k] = z
                    px_colour = c
                    if texture is not None:
                        (tw, th, ch, rows), uv = texture
                        u = w0 * uv[0][0] + w1 * uv[1][0] + w2 * uv[2][0]
                        vv = w0 * uv[0][1] + w1 * uv[1][1] + w2 * uv[2][1]
                        tx, ty = int((u % 1.0) * tw) % tw, int((vv % 1.0) * th) % th
                        texel = rows[ty][tx * ch:tx * ch + ch]
                        a = texel[3] / 255 if ch == 4 else 1.0
                        px_colour = (c[0] * texel[0] / 255, c[1] * texel[1] / 255,
                                     c[2] * texel[2] / 255, c[3] * a)
                    if px_colour[3] >= 1:
                        canvas.pixels[k] = list(px_colour)
                    else:
                        canvas.blend(x, y, px_colour)
    return canvas.downsample(supersample) if supersample > 1 else canvas


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 0 else (0.0, 1.0, 0.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("model")
    parser.add_argument("out")
    parser.add_argument("--clip")
    parser.add_argument("--time", type=float, default=0.0)
    parser.add_argument("--size", type=int, default=256)
    parser.add_argument("--yaw", type=float, default=35.0)
    parser.add_argument("--pitch", type=float, default=15.0)
    args = parser.parse_args()
    model = Model(pathlib.Path(args.model).read_bytes())
    canvas = draw(model.triangles(args.clip, args.time), args.size, args.yaw, args.pitch,
                  background=(0.82, 0.86, 0.9, 1.0))
    pathlib.Path(args.out).write_bytes(canvas.png())
    return 0


if __name__ == "__main__":
    sys.exit(main())
