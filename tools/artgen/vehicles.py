"""Traffic cars, the police car and helicopter, the wreck, and the driving mode's cars and cone.

Cars are a hull, a glass cabin under a painted roof, bumpers and lights, and four wheel nodes
at their axles' centres (the axle along X). glTF's +X is the car's left: the wheel nodes ending
in L stand at +X.
"""

import glb
import kit
import mesh
from mesh import at, bevel_box, cylinder_x, cylinder_y, place, prism

# Shapes: width, length, hull bottom and top, cabin (z from, z to, top, taper), roof, wheel
# radius, wheel track (x), wheelbase (front z, rear z).
SHAPES = {
    "hatchback": dict(w=1.8, l=3.8, hull=(0.28, 0.88), cabin=(-1.75, 0.55, 1.5, 0.8), r=0.34,
                      track=0.78, axles=(1.2, -1.2), paint="#D62828"),
    "saloon": dict(w=1.9, l=4.4, hull=(0.28, 0.85), cabin=(-1.15, 0.75, 1.45, 0.8), r=0.36,
                   track=0.82, axles=(1.45, -1.4), paint="#2A6FDB"),
    "van": dict(w=2.0, l=4.8, hull=(0.32, 1.1), cabin=(0.9, 1.85, 1.95, 0.85), r=0.38,
                track=0.86, axles=(1.6, -1.6), paint="#F2F2EE", box=(-2.4, 0.9, 2.2)),
    "bus": dict(w=2.5, l=10.0, hull=(0.45, 3.1), r=0.5, track=1.05, axles=(3.4, -3.0),
                paint="#F2B705", bus=True),
    "police": dict(w=2.1, l=4.6, hull=(0.3, 0.9), cabin=(-1.2, 0.8, 1.58, 0.82), r=0.38,
                   track=0.9, axles=(1.5, -1.45), police=True),
    "drive": dict(w=1.9, l=4.1, hull=(-0.32, 0.32), cabin=(-1.3, 0.5, 0.82, 0.78), r=0.3,
                  track=0.9, axles=(1.4, -1.4), wheel_y=-0.2, paint="#C8102E"),
}


def wheel_mesh(radius, width=None):
    m = mesh.Mesh("Wheel")
    width = width or radius * 0.75
    m.piece(cylinder_x(radius, width / 2, 14, bevel=0.12), "Tyre")
    m.piece(place(cylinder_x(radius * 0.55, 0.02, 10), at(width / 2 + 0.005, 0, 0)), "Hub")
    m.piece(place(cylinder_x(radius * 0.55, 0.02, 10), at(-width / 2 - 0.005, 0, 0)), "Hub")
    return m


def body_mesh(s, paint="Paint"):
    m = mesh.Mesh("Body")
    w, l = s["w"], s["l"]
    y0, y1 = s["hull"]
    hw, hl = w / 2, l / 2
    if s.get("bus"):
        m.piece(bevel_box(hw, (y1 - y0) / 2, hl, 0.12, bottom_y=y0), paint)
        # A window band down both sides and across the front.
        m.piece(bevel_box(hw + 0.02, 0.5, hl - 1.0, 0.04, bottom_y=y0 + 1.35), "Glass")
        m.piece(place(bevel_box(hw - 0.15, 0.7, 0.05, 0.02, bottom_y=0), at(0, y0 + 1.15,
                                                                            hl + 0.01)), "Glass")
        m.piece(bevel_box(hw - 0.1, 0.1, hl - 0.1, 0.05, bottom_y=y1 - 0.02), "Trim")
        front = hl
    else:
        m.piece(bevel_box(hw, (y1 - y0) / 2, hl, 0.12, bottom_y=y0), paint)
        front = hl
        z0, z1, top, taper = s["cabin"]
        if s.get("box"):
            bz0, bz1, btop = s["box"]
            m.piece(place(bevel_box(hw, (btop - y1) / 2, (bz1 - bz0) / 2, 0.1, bottom_y=0),
                          at(0, y1 - 0.02, (bz0 + bz1) / 2)), paint)
        cabin = bevel_box(hw * 0.94, (top - y1) / 2, (z1 - z0) / 2, 0.08, top=(taper, taper * 0.92),
                          bottom_y=0)
        m.piece(place(cabin, at(0, y1 - 0.02, (z0 + z1) / 2)), "Glass")
        roof_w = hw * 0.94 * taper - 0.02
        roof_l = (z1 - z0) / 2 * taper * 0.92 - 0.02
        roof_paint = "PoliceWhite" if s.get("police") else paint
        m.piece(place(bevel_box(roof_w, 0.04, roof_l, 0.02, bottom_y=0),
                      at(0, top - 0.03, (z0 + z1) / 2)), roof_paint)
        if s.get("police"):
            # White doors on the black car.
            m.piece(place(bevel_box(hw + 0.015, (y1 - y0) * 0.3, 0.95, 0.03, bottom_y=0),
                          at(0, y0 + (y1 - y0) * 0.25, (z0 + z1) / 2 - 0.05)), "PoliceWhite")
    # Bumpers, lights.
    for sz in (1, -1):
        m.piece(place(bevel_box(hw + 0.02, 0.09, 0.08, 0.03), at(0, y0 + 0.12,
                                                                 sz * (front + 0.02))), "Trim")
        for sx in (1, -1):
            name = "HeadLight" if sz > 0 else "TailLight"
            m.piece(place(bevel_box(0.16, 0.07, 0.03, 0.01),
                          at(sx * (hw - 0.28), y0 + 0.38 if not s.get("bus") else y0 + 0.5,
                             sz * (front + 0.01))),
                    name)
    return m


def car(shape_name, root_name, paint_hex=None, wheel_names=None, police=False, wheels_parent=None):
    """(bytes, size) of a car file."""
    s = dict(SHAPES[shape_name])
    if police:
        s["police"] = True
    meshes = {"Body": body_mesh(s, "PoliceBlack" if s.get("police") else "Paint"),
              "Wheel": wheel_mesh(s["r"], 0.3 if shape_name != "bus" else 0.4)}
    wy = s.get("wheel_y", s["r"])
    names = wheel_names or {"FL": "WheelFL", "FR": "WheelFR", "RL": "WheelRL", "RR": "WheelRR"}
    wheels = []
    for key, sx, z in (("FL", 1, s["axles"][0]), ("FR", -1, s["axles"][0]),
                       ("RL", 1, s["axles"][1]), ("RR", -1, s["axles"][1])):
        wheels.append(glb.Node(names[key], (sx * s["track"], wy, z), mesh="Wheel"))
    children = [glb.Node("Body", mesh="Body")]
    if s.get("police"):
        meshes["LightBarBase"] = mesh.Mesh("LightBarBase")
        meshes["LightBarBase"].piece(bevel_box(0.55, 0.05, 0.16, 0.02, bottom_y=0), "Trim")
        red, blue = mesh.Mesh("LightRed"), mesh.Mesh("LightBlue")
        red.piece(bevel_box(0.25, 0.07, 0.14, 0.03, bottom_y=0), "LightRed")
        blue.piece(bevel_box(0.25, 0.07, 0.14, 0.03, bottom_y=0), "LightBlue")
        meshes["LightRed"], meshes["LightBlue"] = red, blue
        z0, z1, top, _ = s["cabin"]
        bar = glb.Node("LightBar", (0, top, (z0 + z1) / 2), mesh="LightBarBase", children=[
            glb.Node("LightRed", (0.28, 0.05, 0), mesh="LightRed"),
            glb.Node("LightBlue", (-0.28, 0.05, 0), mesh="LightBlue")])
        children.append(bar)
    if wheels_parent:
        children.append(glb.Node(wheels_parent, children=wheels))
    else:
        children += wheels
    root = glb.Node(root_name, children=children)
    materials = {}
    if paint_hex or s.get("paint"):
        materials["Paint"] = kit.material("Paint", colour=kit.colour(paint_hex or s["paint"]))
    return kit.write(root_name, root, meshes, materials)


def heli():
    meshes = {}
    body = mesh.Mesh("Body")
    # Cabin: a rounded box, white band round it, glass nose; the origin is its centre.
    body.piece(bevel_box(1.15, 1.0, 2.1, 0.45, bottom_y=-0.85), "PoliceBlack")
    body.piece(place(bevel_box(1.17, 0.22, 1.6, 0.1), at(0, 0.05, -0.2)), "PoliceWhite")
    body.piece(place(bevel_box(0.95, 0.55, 0.5, 0.3), at(0, 0.25, 1.75)), "Glass")
    body.piece(place(bevel_box(1.17, 0.35, 0.9, 0.1), at(0, 0.55, 0.7)), "Glass")
    # Tail boom, fin and stabiliser.
    body.piece(place(bevel_box(0.28, 2.4, 0.25, 0.08, top=(0.55, 0.6)),
                     mesh.along((0, 0.35, -1.8), (0, 0.6, -4.6))),
               "PoliceBlack")
    body.piece(place(prism([(-0.05, -4.2), (0.05, -4.2), (0.05, -4.7), (-0.05, -4.7)], 0.3, 1.7),
                     at(0, 0, 0)),
               "PoliceBlack")
    body.piece(place(bevel_box(0.9, 0.04, 0.22, 0.02), at(0, 0.55, -4.0)), "PoliceWhite")
    # Mast and skids.
    body.piece(cylinder_y(0.22, 0.9, 1.35, 8), "Trim")
    for sx in (1, -1):
        body.piece(place(bevel_box(0.06, 0.06, 1.9, 0.02), at(sx * 1.05, -1.2, 0.1)), "Trim")
        for z in (-0.8, 0.9):
            body.piece(place(bevel_box(0.05, 0.2, 0.05, 0.0), at(sx * 0.95, -1.0, z)), "Trim")
    meshes["Body"] = body
    rotor = mesh.Mesh("MainRotor")
    rotor.piece(cylinder_y(0.3, 0.0, 0.2, 8), "Rotor")
    for yaw in (0, 90):
        rotor.piece(place(bevel_box(4.5, 0.03, 0.16, 0.01), mesh.turned((0, 0.12, 0), yaw=yaw)),
                    "Rotor")
    meshes["MainRotor"] = rotor
    tail = mesh.Mesh("TailRotor")
    tail.piece(cylinder_x(0.1, 0.05, 8), "Rotor")
    for roll in (0, 90):
        blade = mesh.turned((0.04, 0, 0), pitch=roll)
        tail.piece(place(bevel_box(0.02, 0.7, 0.07, 0.0), blade), "Rotor")
    meshes["TailRotor"] = tail
    for name in ("LightRed", "LightBlue"):
        m = mesh.Mesh(name)
        m.piece(bevel_box(0.12, 0.08, 0.12, 0.03), name)
        meshes[name] = m
    root = glb.Node("PoliceHeli", children=[
        glb.Node("Body", mesh="Body"),
        glb.Node("MainRotor", (0, 1.35, 0), mesh="MainRotor"),
        glb.Node("TailRotor", (0.14, 1.2, -4.5), mesh="TailRotor"),
        glb.Node("LightRed", (0.6, -0.9, 0.6), mesh="LightRed"),
        glb.Node("LightBlue", (-0.6, -0.9, 0.6), mesh="LightBlue"),
    ])
    return kit.write("PoliceHeli", root, meshes)


def wreck():
    m = mesh.Mesh("Wreck")
    m.piece(bevel_box(1.0, 0.28, 2.1, 0.1, top=(0.95, 0.9), bottom_y=0.05), "Burnt")
    m.piece(place(bevel_box(0.85, 0.2, 0.9, 0.08, top=(0.7, 0.8), bottom_y=0),
                  mesh.turned((0.05, 0.58, -0.2), roll=6)),
            "Burnt")
    bonnet = mesh.turned((0.3, 0.62, 1.4), pitch=-15, roll=10)
    m.piece(place(bevel_box(0.5, 0.08, 0.6, 0.03), bonnet), "Rust")
    for sx, z, r in ((1, 1.4, 0.0), (-1, 1.35, 0.0), (1, -1.4, 0.0)):
        m.piece(place(cylinder_x(0.34, 0.14, 10), mesh.turned((sx * 0.85, 0.3, z), roll=r)), "Tyre")
    m.piece(place(bevel_box(1.02, 0.08, 0.06, 0.02), mesh.turned((0, 0.15, 2.1), roll=8)), "Trim")
    return kit.write("Wreck", glb.Node("Wreck", mesh="Wreck"), {"Wreck": m})


def heli_wreck():
    """A crashed helicopter, 3 x 1.2 x 7 as the debris prefab's: the body on its belly, the boom
    broken, the rotor blades bent."""
    m = mesh.Mesh("HeliWreck")
    m.piece(place(bevel_box(1.1, 0.55, 1.9, 0.35, bottom_y=0), mesh.turned((0, 0, 0.6), roll=8)),
            "Burnt")
    m.piece(place(bevel_box(0.9, 0.3, 0.45, 0.2), mesh.turned((0.05, 0.6, 2.35), roll=8)), "Glass")
    m.piece(place(bevel_box(0.25, 1.4, 0.22, 0.06, top=(0.6, 0.6)),
                  mesh.turned((0.3, 0.35, -2.2), pitch=-84, yaw=12)),
            "Burnt")
    m.piece(place(bevel_box(0.2, 0.8, 0.2, 0.06, top=(0.7, 0.7)), mesh.turned((1.0, 0.2, -3.3),
                                                                              pitch=-95, yaw=35)),
            "Rust")
    for yaw, pitch in ((20, 8), (110, -6)):
        blade = mesh.turned((0.1, 1.2, 0.5), yaw=yaw, roll=pitch)
        m.piece(place(bevel_box(2.6, 0.03, 0.15, 0.01), blade), "Rotor")
    for sx in (1, -1):
        skid = mesh.turned((sx * 1.0, 0.06, 0.5), yaw=sx * 6)
        m.piece(place(bevel_box(0.06, 0.06, 1.6, 0.02), skid), "Trim")
    return kit.write("HeliWreck", glb.Node("HeliWreck", mesh="HeliWreck"), {"HeliWreck": m})


def cone():
    m = mesh.Mesh("Cone")
    m.piece(bevel_box(0.3, 0.03, 0.3, 0.02, bottom_y=0), "ConeOrange")
    m.piece(cylinder_y(0.24, 0.06, 0.3, 12, top_radius=0.17), "ConeOrange")
    m.piece(cylinder_y(0.17, 0.3, 0.46, 12, top_radius=0.11), "ConeWhite")
    m.piece(cylinder_y(0.11, 0.46, 0.8, 12, top_radius=0.02), "ConeOrange")
    return kit.write("Cone", glb.Node("Cone", mesh="Cone"), {"Cone": m})


def files():
    drive_wheels = {"FL": "FrontLeft", "FR": "FrontRight", "RL": "RearLeft", "RR": "RearRight"}
    police = car("police", "PoliceCar", police=True)
    return [
        ("models/traffic_hatchback.glb", car("hatchback", "Car")),
        ("models/traffic_saloon.glb", car("saloon", "Car")),
        ("models/traffic_van.glb", car("van", "Car")),
        ("models/traffic_bus.glb", car("bus", "Car")),
        ("models/police_car.glb", police),
        ("models/police_heli.glb", heli()),
        ("models/car_wreck.glb", wreck()),
        ("models/heli_wreck.glb", heli_wreck()),
        ("models/drive_car_red.glb", car("drive", "DriveCar", "#C8102E", drive_wheels,
                                         wheels_parent="Wheels")),
        ("models/drive_car_yellow.glb", car("drive", "DriveCar", "#F2C14E", drive_wheels,
                                            wheels_parent="Wheels")),
        ("models/drive_police_car.glb", police),
        ("models/drive_parked_car.glb", car("saloon", "ParkedCar", "#B8BCC2")),
        ("models/drive_cone.glb", cone()),
    ]
