"""Meshes for effects: the powers' shock ring and beam, the police guns' shell, and the parts a
wrecked car throws (a door, a bumper)."""

import math

import glb
import kit
import mesh
from mesh import at, bevel_box, cylinder_y, place


def ring_faces(inner, outer, height, sides=32):
    """A flat ring about the Y axis, from radius inner to outer, its top at `height`, as convex
    segments (one per side), so each segment orients by its own centre."""
    pieces = []
    for i in range(sides):
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        pts = [(r * math.cos(a), r * math.sin(a))
               for r, a in ((inner, a0), (outer, a0), (outer, a1), (inner, a1))]
        pieces.append(mesh.prism(pts, 0.0, height))
    return pieces


def shock_ring():
    """A ring 1 m in radius on the ground (scale it as it races out): a bright inner edge and a
    paler outer band."""
    m = mesh.Mesh("Ring")
    for piece in ring_faces(0.86, 1.0, 0.06):
        m.piece(piece, "RingCore")
    for piece in ring_faces(0.6, 0.86, 0.03):
        m.piece(piece, "RingGlow")
    materials = {
        "RingCore": glb.Material("RingCore", kit.colour("#E6FBFF"), emissive=(0.7, 0.95, 1.0)),
        "RingGlow": glb.Material("RingGlow", kit.colour("#7FDBFF", 0.45), emissive=(0.3, 0.7, 0.9),
                                 blend=True, double_sided=True)}
    return kit.write("ShockRing", glb.Node("ShockRing", mesh="Ring"), {"Ring": m}, materials)


def beam():
    """A beam 1 m long from the origin along +Z (scale Z to its length): a white core inside a
    wider see-through sheath."""
    core, sheath = mesh.Mesh("BeamCore"), mesh.Mesh("BeamSheath")
    along_z = mesh.Frame((0, 0, 0), (1, 0, 0), (0, 0, 1), (0, -1, 0))
    core.piece(place(cylinder_y(0.12, 0.0, 1.0, 10), along_z), "BeamCore")
    sheath.piece(place(cylinder_y(0.3, 0.0, 1.0, 10), along_z), "BeamSheath")
    materials = {
        "BeamCore": glb.Material("BeamCore", kit.colour("#FFFFFF"), emissive=(1.0, 0.95, 0.8)),
        "BeamSheath": glb.Material("BeamSheath", kit.colour("#FF9A2E", 0.4),
                                   emissive=(0.9, 0.5, 0.1),
                                   blend=True, double_sided=True)}
    root = glb.Node("Beam", children=[glb.Node("BeamCore", mesh="BeamCore"),
                                      glb.Node("BeamSheath", mesh="BeamSheath")])
    return kit.write("Beam", root, {"BeamCore": core, "BeamSheath": sheath}, materials)


def shell():
    """The police guns' shell, 0.6 m long along +Z (its flight), centred on the origin."""
    m = mesh.Mesh("Shell")
    along_z = mesh.Frame((0, 0, -0.3), (1, 0, 0), (0, 0, 1), (0, -1, 0))
    m.piece(place(cylinder_y(0.12, 0.0, 0.4, 10), along_z), "ShellBody")
    m.piece(place(cylinder_y(0.12, 0.4, 0.6, 10, top_radius=0.0), along_z), "ShellTip")
    m.piece(place(cylinder_y(0.13, 0.02, 0.08, 10), along_z), "Trim")
    materials = {"ShellBody": glb.Material("ShellBody", kit.colour("#3A3F47"), roughness=0.4,
                                           metallic=0.6),
                 "ShellTip": glb.Material("ShellTip", kit.colour("#FF5A1F"),
                                          emissive=(1.0, 0.35, 0.1))}
    return kit.write("Shell", glb.Node("Shell", mesh="Shell"), {"Shell": m}, materials)


def car_door():
    """A car door torn off: 1.1 m long, 0.9 m tall, its window glass, centred on the origin."""
    m = mesh.Mesh("Door")
    m.piece(bevel_box(0.04, 0.3, 0.55, 0.015, bottom_y=-0.45), "Paint")
    m.piece(place(bevel_box(0.03, 0.28, 0.45, 0.0, top=(1.0, 0.8)), at(0, -0.15 + 0.28, -0.02)),
            "Glass")
    m.piece(place(bevel_box(0.05, 0.03, 0.1, 0.01), at(0.03, 0.05, 0.35)), "Trim")
    return kit.write("CarDoor", glb.Node("CarDoor", mesh="Door"), {"Door": m})


def car_bumper():
    """A bumper knocked off: 1.9 m across, centred on the origin."""
    m = mesh.Mesh("Bumper")
    m.piece(bevel_box(0.95, 0.1, 0.09, 0.04, top=(0.97, 1.0)), "Trim")
    for sx in (1, -1):
        m.piece(place(bevel_box(0.16, 0.06, 0.03, 0.01), at(sx * 0.65, 0.16, 0.05)), "HeadLight")
    return kit.write("CarBumper", glb.Node("CarBumper", mesh="Bumper"), {"Bumper": m})


def files():
    return [
        ("models/effect_ring.glb", shock_ring()),
        ("models/effect_beam.glb", beam()),
        ("models/police_shell.glb", shell()),
        ("models/car_door.glb", car_door()),
        ("models/car_bumper.glb", car_bumper()),
    ]
