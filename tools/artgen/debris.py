"""Debris: broken chunks of wall (boxes cut by a few random planes), a slab, and the rubble
pile a fallen building leaves."""

import math

import glb
import kit
import mesh
from city import Random
from mesh import bevel_box, place


def cut(faces, normal, offset):
    """The convex piece `faces` with everything beyond the plane n . p = offset removed."""
    out, cap = [], []
    for f in faces:
        kept = []
        for i, a in enumerate(f):
            b = f[(i + 1) % len(f)]
            da, db = mesh.dot(normal, a) - offset, mesh.dot(normal, b) - offset
            if da <= 0:
                kept.append(a)
            if (da < 0) != (db < 0) and abs(da - db) > 1e-12:
                p = mesh.lerp(a, b, da / (da - db))
                kept.append(p)
                cap.append(p)
        if len(kept) >= 3:
            out.append(kept)
    if len(cap) >= 3:
        # Order the cap's points round the plane's normal.
        c = mesh.centre(cap)
        u = mesh.normalize(mesh.sub(cap[0], c))
        v = mesh.cross(normal, u)
        unique = []
        for p in cap:
            if all(mesh.length(mesh.sub(p, q)) > 1e-6 for q in unique):
                unique.append(p)
        unique.sort(key=lambda p: math.atan2(mesh.dot(mesh.sub(p, c), v),
                                             mesh.dot(mesh.sub(p, c), u)))
        if len(unique) >= 3:
            out.append(unique)
    return out


def chunk(rng, hx, hy, hz, cuts):
    faces = bevel_box(hx, hy, hz, min(hx, hy, hz) * 0.15)
    for _ in range(cuts):
        n = mesh.normalize((rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1)))
        reach = abs(n[0]) * hx + abs(n[1]) * hy + abs(n[2]) * hz
        faces = cut(faces, n, reach * rng.uniform(0.25, 0.6))
    return faces


def chunk_file(seed, size):
    rng = Random(seed)
    m = mesh.Mesh("Chunk")
    m.piece(chunk(rng, *size, 5), "Concrete")
    return kit.write("Chunk", glb.Node("Chunk", mesh="Chunk"), {"Chunk": m})


def slab_file():
    rng = Random(77)
    m = mesh.Mesh("Chunk")
    faces = bevel_box(1.5, 0.2, 1.0, 0.04)
    for _ in range(3):
        a = rng.uniform(0, 2 * math.pi)
        n = (math.cos(a), 0.0, math.sin(a))
        faces = cut(faces, n, (abs(n[0]) * 1.5 + abs(n[2])) * rng.uniform(0.6, 0.85))
    m.piece(faces, "Concrete")
    # Bent bars sticking out of the broken edge.
    for k in range(3):
        m.piece(place(bevel_box(0.025, 0.3, 0.025, 0.0), mesh.turned((-0.4 + 0.4 * k, 0.05, 0.9),
                                                                     pitch=70 + 8 * k)),
                "Rebar")
    return kit.write("Chunk", glb.Node("Chunk", mesh="Chunk"), {"Chunk": m})


def pile_file():
    """About 9 x 2.5 x 9 m of rubble: a low mound, slabs tipped against it, chunks on top."""
    rng = Random(2024)
    m = mesh.Mesh("WreckPile")
    base = [(-4.5, -4.0), (-2.5, -4.6), (2.8, -4.4), (4.5, -2.0), (4.3, 3.0), (1.5, 4.6),
            (-3.0, 4.3), (-4.6, 1.0)]
    m.piece(mesh.prism(base, 0.0, 0.5), "Rubble")
    m.piece(place(mesh.prism([(x * 0.65, z * 0.65) for x, z in base], 0.0, 0.4),
                  mesh.at(0, 0.5, 0)), "Rubble")
    for k in range(5):
        a = 2 * math.pi * k / 5 + rng.uniform(-0.3, 0.3)
        r = rng.uniform(1.8, 2.8)
        frame = mesh.turned((r * math.cos(a), 0.6, r * math.sin(a)), yaw=math.degrees(-a) + 90,
                            pitch=rng.uniform(-28, -15), roll=rng.uniform(-10, 10))
        m.piece(place(bevel_box(rng.uniform(1.2, 1.8), 0.18, rng.uniform(0.8, 1.2), 0.04), frame),
                "Concrete")
    for k in range(26):
        a = rng.uniform(0, 2 * math.pi)
        r = math.sqrt(rng.uniform(0, 1)) * 3.8
        height = 0.9 + 1.2 * (1 - r / 3.8) + rng.uniform(-0.2, 0.2)
        s = rng.uniform(0.4, 0.9)
        faces = chunk(rng, s, s * rng.uniform(0.5, 0.9), s * rng.uniform(0.6, 1.0), 3)
        frame = mesh.turned((r * math.cos(a), height - s * 0.5, r * math.sin(a)),
                            yaw=rng.uniform(0, 360),
                            pitch=rng.uniform(-30, 30), roll=rng.uniform(-30, 30))
        m.piece(place(faces, frame), "Concrete" if k % 3 else "Rubble")
    for k in range(4):
        m.piece(place(bevel_box(0.03, 0.7, 0.03, 0.0),
                      mesh.turned((rng.uniform(-2, 2), 1.4, rng.uniform(-2, 2)),
                                  yaw=rng.uniform(0, 360),
                                  pitch=rng.uniform(20, 60))), "Rebar")
    return kit.write("WreckPile", glb.Node("WreckPile", mesh="WreckPile"), {"WreckPile": m})


def files():
    return [
        ("models/debris_chunk_0.glb", chunk_file(101, (0.9, 0.6, 0.5))),
        ("models/debris_chunk_1.glb", chunk_file(202, (0.6, 0.5, 0.6))),
        ("models/debris_chunk_2.glb", chunk_file(303, (1.0, 0.35, 0.7))),
        ("models/debris_slab.glb", slab_file()),
        ("models/wreck_pile.glb", pile_file()),
    ]
