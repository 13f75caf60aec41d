"""Flat-shaded low-poly meshes made of convex pieces: bevelled boxes, prisms and wedges.

A piece is a list of faces, each a list of points around the face. Pieces are built about the
origin, placed by a frame (three axes and an origin) and added to a Mesh, which turns every face
into its own triangles with the face's normal, wound counter-clockwise seen from outside.
"""

import math


# -- vectors ------------------------------------------------------------------------------------
def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


# -- frames -------------------------------------------------------------------------------------
class Frame:
    """Axes x, y, z (unit, right-handed) and an origin."""

    def __init__(self, origin=(0, 0, 0), x=(1, 0, 0), y=(0, 1, 0), z=(0, 0, 1)):
        self.origin, self.x, self.y, self.z = tuple(origin), tuple(x), tuple(y), tuple(z)

    def apply(self, p):
        return (self.origin[0] + self.x[0] * p[0] + self.y[0] * p[1] + self.z[0] * p[2],
                self.origin[1] + self.x[1] * p[0] + self.y[1] * p[1] + self.z[1] * p[2],
                self.origin[2] + self.x[2] * p[0] + self.y[2] * p[1] + self.z[2] * p[2])


def at(x, y, z):
    return Frame((x, y, z))


def along(a, b, side=(1, 0, 0)):
    """A frame at a whose y axis points to b; x is as near `side` as the y axis allows."""
    y = normalize(sub(b, a))
    x = sub(side, scale(y, dot(side, y)))
    if length(x) < 1e-6:
        x = sub((0, 0, 1), scale(y, y[2]))
    x = normalize(x)
    z = cross(x, y)
    return Frame(a, x, y, z)


def turned(origin, yaw=0.0, pitch=0.0, roll=0.0):
    """A frame at origin turned by yaw about Y, then pitch about X, then roll about Z (degrees)."""
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    cr, sr = math.cos(math.radians(roll)), math.sin(math.radians(roll))

    def rot(v):
        x, y, z = v
        x, y = x * cr - y * sr, x * sr + y * cr          # roll about Z
        y, z = y * cp - z * sp, y * sp + z * cp          # pitch about X
        x, z = x * cy + z * sy, -x * sy + z * cy         # yaw about Y
        return (x, y, z)
    return Frame(origin, rot((1, 0, 0)), rot((0, 1, 0)), rot((0, 0, 1)))


# -- pieces -------------------------------------------------------------------------------------
def bevel_box(hx, hy, hz, bevel=0.0, top=(1.0, 1.0), bottom_y=None):
    """A box of half sizes hx, hy, hz about the origin with its edges chamfered by `bevel`;
    `top` scales x and z at the top face (a taper). With bottom_y the box stands on y = bottom_y
    instead of being centred."""
    b = min(bevel, hx * 0.45, hy * 0.45, hz * 0.45)
    faces = []
    if b <= 1e-6:
        corners = {}
        for sx in (-1, 1):
            for sy in (-1, 1):
                for sz in (-1, 1):
                    corners[(sx, sy, sz)] = (sx * hx, sy * hy, sz * hz)
        faces = [
            [corners[(1, -1, -1)], corners[(1, 1, -1)], corners[(1, 1, 1)], corners[(1, -1, 1)]],
            [corners[(-1, -1, -1)], corners[(-1, -1, 1)], corners[(-1, 1, 1)],
             corners[(-1, 1, -1)]],
            [corners[(-1, 1, -1)], corners[(-1, 1, 1)], corners[(1, 1, 1)], corners[(1, 1, -1)]],
            [corners[(-1, -1, -1)], corners[(1, -1, -1)], corners[(1, -1, 1)],
             corners[(-1, -1, 1)]],
            [corners[(-1, -1, 1)], corners[(1, -1, 1)], corners[(1, 1, 1)], corners[(-1, 1, 1)]],
            [corners[(-1, -1, -1)], corners[(-1, 1, -1)], corners[(1, 1, -1)],
             corners[(1, -1, -1)]],
        ]
    else:
        def p(sx, sy, sz, axis):
            # The corner (sx, sy, sz) pulled in by the bevel along the two axes other than `axis`.
            v = [sx * hx, sy * hy, sz * hz]
            for k in range(3):
                if k != axis:
                    v[k] -= [sx, sy, sz][k] * b
            return tuple(v)
        signs = (-1, 1)
        for axis in range(3):
            for s in signs:
                quad = []
                for u, w in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    c = [0, 0, 0]
                    c[axis] = s
                    others = [k for k in range(3) if k != axis]
                    c[others[0]], c[others[1]] = u, w
                    quad.append(p(c[0], c[1], c[2], axis))
                faces.append(quad)
        for a1 in range(3):
            for a2 in range(a1 + 1, 3):
                third = 3 - a1 - a2
                for s1 in signs:
                    for s2 in signs:
                        quad = []
                        for t, ax in ((-1, a1), (-1, a2), (1, a2), (1, a1)):
                            c = [0, 0, 0]
                            c[a1], c[a2], c[third] = s1, s2, t
                            quad.append(p(c[0], c[1], c[2], ax))
                        faces.append(quad)
        for sx in signs:
            for sy in signs:
                for sz in signs:
                    faces.append([p(sx, sy, sz, 0), p(sx, sy, sz, 1), p(sx, sy, sz, 2)])
    if top != (1.0, 1.0):
        def taper(v):
            t = (v[1] + hy) / (2 * hy)
            return (v[0] * (1 + (top[0] - 1) * t), v[1], v[2] * (1 + (top[1] - 1) * t))
        faces = [[taper(v) for v in f] for f in faces]
    if bottom_y is not None:
        faces = [[(v[0], v[1] + hy + bottom_y, v[2]) for v in f] for f in faces]
    return faces


def prism(outline, h0, h1):
    """A straight prism: the convex outline [(x, z), ...] extruded from y = h0 to y = h1."""
    bottom = [(x, h0, z) for x, z in outline]
    top = [(x, h1, z) for x, z in outline]
    faces = [bottom, list(reversed(top))]
    n = len(outline)
    for i in range(n):
        j = (i + 1) % n
        faces.append([bottom[i], bottom[j], top[j], top[i]])
    return faces


def cylinder_x(radius, half_width, sides=12, bevel=0.0):
    """A cylinder along X (a wheel), centred on the origin."""
    faces = []
    ring = [(radius * math.cos(2 * math.pi * (i + 0.5) / sides),
             radius * math.sin(2 * math.pi * (i + 0.5) / sides)) for i in range(sides)]
    inner = [(y * (1 - bevel), z * (1 - bevel)) for y, z in ring]
    hw, hb = half_width, half_width - (radius * bevel if bevel else 0)
    for s in (-1, 1):
        faces.append([(s * hw, y, z) for y, z in inner])
    for i in range(sides):
        j = (i + 1) % sides
        faces.append([(-hb, ring[i][0], ring[i][1]), (-hb, ring[j][0], ring[j][1]),
                      (hb, ring[j][0], ring[j][1]), (hb, ring[i][0], ring[i][1])])
        if bevel:
            for s in (-1, 1):
                faces.append([(s * hb, ring[i][0], ring[i][1]), (s * hb, ring[j][0], ring[j][1]),
                              (s * hw, inner[j][0], inner[j][1]), (s * hw, inner[i][0],
                                                                   inner[i][1])])
    return faces


def cylinder_y(radius, h0, h1, sides=12, top_radius=None):
    """An upright cylinder or cone frustum from y = h0 to y = h1."""
    top_radius = radius if top_radius is None else top_radius
    bottom = [(radius * math.cos(2 * math.pi * i / sides), h0,
               radius * math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    if top_radius <= 1e-6:
        apex = (0.0, h1, 0.0)
        faces = [bottom]
        for i in range(sides):
            faces.append([bottom[i], bottom[(i + 1) % sides], apex])
        return faces
    top = [(top_radius * math.cos(2 * math.pi * i / sides), h1,
            top_radius * math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    faces = [bottom, top]
    for i in range(sides):
        j = (i + 1) % sides
        faces.append([bottom[i], bottom[j], top[j], top[i]])
    return faces


def place(faces, frame):
    return [[frame.apply(v) for v in f] for f in faces]


def centre_of(faces):
    pts = [v for f in faces for v in f]
    return scale((sum(p[0] for p in pts), sum(p[1] for p in pts), sum(p[2] for p in pts)),
                 1.0 / len(pts))


def face_normal(face):
    n = (0.0, 0.0, 0.0)
    for i in range(1, len(face) - 1):
        n = add(n, cross(sub(face[i], face[0]), sub(face[i + 1], face[0])))
    return n


# -- meshes -------------------------------------------------------------------------------------
class Primitive:
    def __init__(self, material):
        self.material = material
        self.positions, self.normals, self.uvs, self.joints = [], [], [], []
        self.indices = []


class Mesh:
    """Triangles grouped by material, in the order the materials first appear."""

    def __init__(self, name):
        self.name = name
        self.primitives = {}
        self.order = []

    def primitive(self, material):
        if material not in self.primitives:
            self.primitives[material] = Primitive(material)
            self.order.append(material)
        return self.primitives[material]

    def face(self, points, material, uv=(0.5, 0.5), joint=0, outward=None):
        """One flat face. uv is a constant (u, v) or a function (point, normal) -> (u, v).
        With `outward`, the face is turned to face away from that point."""
        n = face_normal(points)
        if length(n) < 1e-12:
            return
        if outward is not None and dot(n, sub(centre(points), outward)) < 0:
            points = list(reversed(points))
            n = scale(n, -1)
        n = normalize(n)
        prim = self.primitive(material)
        base = len(prim.positions)
        for p in points:
            prim.positions.append(p)
            prim.normals.append(n)
            prim.uvs.append(uv(p, n) if callable(uv) else uv)
            prim.joints.append(joint)
        for i in range(1, len(points) - 1):
            prim.indices.extend((base, base + i, base + i + 1))

    def piece(self, faces, material, uv=(0.5, 0.5), joint=0):
        """A convex piece: `material` is a name or a function normal -> name, `uv` a constant,
        a function (point, normal) -> (u, v), or a function of the material (see uv_for)."""
        c = centre_of(faces)
        for f in faces:
            n = face_normal(f)
            if length(n) < 1e-12:
                continue
            if dot(n, sub(centre(f), c)) < 0:
                f = list(reversed(f))
                n = scale(n, -1)
            n = normalize(n)
            m = material(n) if callable(material) else material
            u = uv(m) if isinstance(uv, dict) is False and getattr(uv, "by_material", False) else uv
            self.face(f, m, u, joint)

    def triangle_count(self):
        return sum(len(p.indices) // 3 for p in self.primitives.values())

    def bounds(self):
        pts = [p for prim in self.primitives.values() for p in prim.positions]
        return (tuple(min(p[k] for p in pts) for k in range(3)),
                tuple(max(p[k] for p in pts) for k in range(3)))


def centre(points):
    return scale((sum(p[0] for p in points), sum(p[1] for p in points),
                  sum(p[2] for p in points)), 1.0 / len(points))


def by_material(table):
    """A uv choice that depends on the face's material: table maps material -> uv."""
    def pick(material):
        return table[material]
    pick.by_material = True
    return pick


def planar_uv(tile_u, tile_v, origin=(0.0, 0.0, 0.0)):
    """World-projected uv: walls get u along the wall and v up, tops and bottoms u = x, v = z.
    One tile of the texture covers tile_u x tile_v metres; v = 0 at the bottom (glTF's v runs
    down the picture, so the picture's bottom row is at v = 1 of a tile)."""
    def uv(p, n):
        x, y, z = sub(p, origin)
        ax, ay, az = abs(n[0]), abs(n[1]), abs(n[2])
        if ay >= ax and ay >= az:
            return (x / tile_u, z / tile_v)
        if ax >= az:
            u = -z if n[0] > 0 else z
        else:
            u = x if n[2] > 0 else -x
        return (u / tile_u, 1.0 - y / tile_v)
    return uv
