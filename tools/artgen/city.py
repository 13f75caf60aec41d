"""The city's art: facade, roof and street textures, the building pieces, the police station
and its target variant, the target marker, street pieces and the driving mode's road."""

import pathlib
import sys

import glb
import kit
import mesh
from mesh import at, bevel_box, cylinder_y, place, planar_uv, prism
from png import Canvas, hex_colour, mix, shade

# The city generator's random numbers (xorshift32), so both tools draw the same sequences.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "citygen"))
from generate_city import Random  # noqa: E402  pylint: disable=wrong-import-position


def speckle(c, colour, amount, seed):
    """Fills with a colour varied a little per pixel (plaster, asphalt, gravel)."""
    rng = Random(seed)
    for y in range(c.height):
        for x in range(c.width):
            c.set(x, y, shade(colour, 1 + (rng.uniform() - 0.5) * amount)[:3])


def box(c, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(c.height, y1)):
        for x in range(max(0, x0), min(c.width, x1)):
            c.set(x, y, colour[:3])


WALL = hex_colour("#F2EFEA")
GLASS = hex_colour("#5C7FA3")
GLASS_DARK = hex_colour("#3D5673")
FRAME = hex_colour("#E6E2DA")
LIT = hex_colour("#FFD98A")
BLACK = (0.0, 0.0, 0.0, 1.0)


def window(c, night, x0, y0, x1, y1, frame, lit, seed):
    """A window with its frame, a pane split and a sky reflection; on the night picture, lit or
    dark."""
    box(c, x0 - 2, y0 - 2, x1 + 2, y1 + 2, frame)
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0)
        for x in range(x0, x1):
            g = mix(GLASS, GLASS_DARK, t)
            if (x - x0) + (y1 - y) < (x1 - x0) * 0.5 and (x - x0) + (y1 - y) > (x1 - x0) * 0.3:
                g = shade(g, 1.25)
            c.set(x, y, g[:3])
    box(c, (x0 + x1) // 2 - 1, y0, (x0 + x1) // 2 + 1, y1, frame)
    if night is not None:
        colour = LIT if lit else hex_colour("#101820")
        box(night, x0, y0, x1, y1, shade(colour, 0.9 + 0.2 * Random(seed).uniform()))


def facade(kind):
    """(day, night) PNG bytes of one 64 x 64 facade tile (4 m x 3.5 m)."""
    day, night = Canvas(64, 64), Canvas(64, 64)
    night.fill(BLACK)
    if kind == "brick":
        speckle(day, hex_colour("#F0E6DC"), 0.06, 11)
        for row in range(0, 64, 4):
            box(day, 0, row, 64, row + 1, hex_colour("#D8CCC0"))
            off = 0 if (row // 4) % 2 == 0 else 4
            for x in range(off, 64, 8):
                box(day, x, row, x + 1, row + 4, hex_colour("#D8CCC0"))
        window(day, night, 20, 12, 44, 50, FRAME, True, 1)
        box(day, 18, 50, 46, 53, hex_colour("#C8C0B6"))
    elif kind == "office":
        speckle(day, hex_colour("#E8E8E6"), 0.03, 12)
        for x0 in (2, 34):
            window(day, night, x0 + 2, 8, x0 + 28, 56, hex_colour("#9AA4AE"), x0 == 2, 2 + x0)
        box(day, 0, 58, 64, 64, hex_colour("#D0D0CE"))
        box(day, 0, 0, 64, 4, hex_colour("#D0D0CE"))
    elif kind == "apartment":
        speckle(day, WALL, 0.04, 13)
        window(day, night, 14, 10, 50, 44, FRAME, True, 3)
        # Balcony rail.
        box(day, 10, 44, 54, 47, hex_colour("#7A7F86"))
        for x in range(10, 55, 4):
            box(day, x, 47, x + 1, 56, hex_colour("#7A7F86"))
        box(day, 10, 56, 54, 59, hex_colour("#C9C4BB"))
    else:  # concrete
        speckle(day, hex_colour("#E4E2DD"), 0.05, 14)
        box(day, 0, 0, 64, 1, hex_colour("#C8C5BE"))
        box(day, 0, 0, 1, 64, hex_colour("#C8C5BE"))
        box(day, 32, 0, 33, 64, hex_colour("#CFCCC5"))
        window(day, night, 18, 16, 46, 44, hex_colour("#D6D2CA"), False, 4)
    return day.png(alpha=False), night.png(alpha=False)


def shopfront():
    day, night = Canvas(64, 64), Canvas(64, 64)
    night.fill(BLACK)
    speckle(day, hex_colour("#EDE8E0"), 0.04, 21)
    # Awning stripes, shop window, door.
    for x in range(0, 64, 8):
        box(day, x, 6, x + 4, 16, hex_colour("#2F8F5B"))
        box(day, x + 4, 6, x + 8, 16, hex_colour("#F4F4F4"))
    window(day, night, 4, 20, 40, 58, hex_colour("#4A4A4A"), True, 5)
    box(day, 46, 22, 60, 64, hex_colour("#6B4B32"))
    box(day, 48, 24, 58, 40, GLASS)
    box(night, 48, 24, 58, 40, shade(LIT, 0.7))
    return day.png(alpha=False), night.png(alpha=False)


def roof():
    c = Canvas(64, 64)
    speckle(c, hex_colour("#9A968E"), 0.18, 31)
    box(c, 40, 40, 54, 54, hex_colour("#B8B4AC"))
    box(c, 42, 42, 52, 52, hex_colour("#6E6A64"))
    box(c, 8, 12, 14, 18, hex_colour("#7E7A74"))
    return c.png(alpha=False)


ASPHALT = hex_colour("#54565A")
MARK = hex_colour("#F2F2EE")


def asphalt(size=64, seed=41):
    c = Canvas(size, size)
    speckle(c, ASPHALT, 0.12, seed)
    return c


def road_lanes():
    """12 m across (u) by 6 m along (v): gutters at the sides, a dashed centre line."""
    c = asphalt(128, 42)
    box(c, 0, 0, 3, 128, shade(ASPHALT, 0.8))
    box(c, 125, 0, 128, 128, shade(ASPHALT, 0.8))
    box(c, 62, 0, 66, 64, MARK)
    return c.png(alpha=False)


def zebra():
    c = asphalt(128, 43)
    for x in range(6, 122, 12):
        box(c, x, 14, x + 6, 114, MARK)
    return c.png(alpha=False)


def pavement():
    c = Canvas(64, 64)
    speckle(c, hex_colour("#C9C4BA"), 0.06, 44)
    for k in range(0, 64, 32):
        box(c, 0, k, 64, k + 1, hex_colour("#A9A49A"))
        box(c, k, 0, k + 1, 64, hex_colour("#A9A49A"))
    return c.png(alpha=False)


def drive_road():
    """The driving mode's road: 16 m across (u), 8 m along (v); lane dashes at +-2.67 m."""
    c = asphalt(128, 45)
    for u in (-2.67, 2.67):
        x = int(round((u + 8) / 16 * 128))
        box(c, x - 1, 0, x + 1, 64, MARK)
    box(c, 1, 0, 3, 128, MARK)
    box(c, 125, 0, 127, 128, MARK)
    return c.png(alpha=False)


def grass():
    c = Canvas(64, 64)
    speckle(c, hex_colour("#5E8C3E"), 0.16, 46)
    return c.png(alpha=False)


def sign_png(text, background, foreground, width=128, height=32):
    c = Canvas(width, height)
    c.fill(background)
    c.rect(2, 2, width - 2, height - 2, background, outline=foreground, width=0)
    cell = min((height - 8) / 7, (width - 8) / (len(text) * 6 - 1))
    c.label(text, width / 2, height / 2, cell, foreground)
    return c.png(alpha=False)


# -- models ---------------------------------------------------------------------------------------
def building():
    """The prefab's 8 x 10 x 8 building with its facade, base band, parapet and roof."""
    hw, h = 4.0, 10.0
    walls, band, edge, top = (mesh.Mesh(n) for n in ("Walls", "BaseBand", "RoofEdge", "Roof"))
    walls.piece(prism([(-hw, -hw), (hw, -hw), (hw, hw), (-hw, hw)], 3.5, h), "Wall",
                uv=planar_uv(4, 3.5))
    band.piece(prism([(-hw - 0.1, -hw - 0.1), (hw + 0.1, -hw - 0.1), (hw + 0.1, hw + 0.1),
                      (-hw - 0.1, hw + 0.1)],
                     0.0, 3.5), "BaseBand", uv=planar_uv(4, 3.5))
    band.piece(prism([(-hw - 0.25, -hw - 0.25), (hw + 0.25, -hw - 0.25), (hw + 0.25, hw + 0.25),
                      (-hw - 0.25, hw + 0.25)], 3.5, 3.75), "RoofEdge")
    for sx, sz, lx, lz in ((0, 1, hw, 0.15), (0, -1, hw, 0.15), (1, 0, 0.15, hw - 0.3),
                           (-1, 0, 0.15, hw - 0.3)):
        edge.piece(place(bevel_box(lx, 0.25, lz, 0.05, bottom_y=0),
                         at(sx * (hw - 0.15), h, sz * (hw - 0.15))), "RoofEdge")
    top.piece(prism([(-hw, -hw), (hw, -hw), (hw, hw), (-hw, hw)], h - 0.05, h + 0.02), "Roof",
              uv=planar_uv(4, 4))
    root = glb.Node("Building", children=[glb.Node("Walls", mesh="Walls"),
                                          glb.Node("BaseBand", mesh="BaseBand"),
                                          glb.Node("RoofEdge", mesh="RoofEdge"),
                                          glb.Node("Roof", mesh="Roof")])
    day, _ = facade("concrete")
    shop, _ = shopfront()
    materials = {"Wall": glb.Material("Wall", texture="facade_concrete"),
                 "BaseBand": glb.Material("BaseBand", texture="shopfront"),
                 "Roof": glb.Material("Roof", texture="roof")}
    return kit.write("Building", root, {"Walls": walls, "BaseBand": band, "RoofEdge": edge,
                                        "Roof": top},
                     materials, {"facade_concrete": day, "shopfront": shop, "roof": roof()})


def roof_edge():
    m = mesh.Mesh("RoofEdge")
    m.piece(bevel_box(0.5, 0.25, 0.15, 0.04, bottom_y=0), "RoofEdge")
    return kit.write("RoofEdge", glb.Node("RoofEdge", mesh="RoofEdge"), {"RoofEdge": m})


def police_station(target):
    hw, h = 5.0, 12.0
    meshes = {}
    block = mesh.Mesh("Block")
    block.piece(bevel_box(hw, h / 2 - 0.3, hw, 0.15, bottom_y=0), "PoliceWhite")
    # Windows in rows on every side, a roof cap.
    for y in (4.6, 7.6, 10.3):
        for k in (-3.0, -1.0, 1.0, 3.0):
            for side in range(4):
                if side == 0 and y < 5 and abs(k) < 2:
                    continue  # the entrance
                x, z = [(k, hw + 0.02), (k, -hw - 0.02), (hw + 0.02, k), (-hw - 0.02, k)][side]
                sx, sz = (0.55, 0.02) if side < 2 else (0.02, 0.55)
                block.piece(place(bevel_box(sx, 0.7, sz, 0.0), at(x, y, z)), "Glass")
    block.piece(place(bevel_box(hw + 0.15, 0.3, hw + 0.15, 0.08, bottom_y=0), at(0, h - 0.6, 0)),
                "PoliceWhite")
    meshes["Block"] = block
    stripe = mesh.Mesh("Stripe")
    stripe.piece(place(bevel_box(hw + 0.05, 0.45, hw + 0.05, 0.05, bottom_y=0), at(0, 2.9, 0)),
                 "PoliceBlue")
    stripe.piece(place(bevel_box(hw + 0.18, 0.12, hw + 0.18, 0.04, bottom_y=0),
                       at(0, h - 0.72, 0)), "PoliceBlue")
    meshes["Stripe"] = stripe
    entrance = mesh.Mesh("Entrance")
    entrance.piece(place(bevel_box(1.6, 1.3, 0.05, 0.0, bottom_y=0), at(0, 0.0, hw + 0.02)),
                   "Glass")
    entrance.piece(place(bevel_box(2.2, 0.12, 0.9, 0.04, bottom_y=0), at(0, 2.75, hw + 0.4)),
                   "PoliceBlue")
    entrance.piece(place(bevel_box(2.4, 0.08, 1.2, 0.02, bottom_y=0), at(0, 0.0, hw + 0.6)), "Kerb")
    meshes["Entrance"] = entrance
    children = [glb.Node("Block", mesh="Block"), glb.Node("Stripe", mesh="Stripe"),
                glb.Node("Entrance", mesh="Entrance")]
    # A sign on each side, high up, facing out; its texture reads the right way from outside.
    sign = mesh.Mesh("Sign")
    sign.piece(bevel_box(2.4, 0.6, 0.08, 0.03, bottom_y=-0.6), "PoliceBlue")
    sign.face([(-2.3, -0.5, 0.09), (2.3, -0.5, 0.09), (2.3, 0.5, 0.09), (-2.3, 0.5, 0.09)],
              "PoliceSign",
              uv=lambda p, n: ((p[0] + 2.3) / 4.6, 1 - (p[1] + 0.5) / 1.0))
    meshes["Sign"] = sign
    quarter = [(0.0, 0.0, 1.0, 0.0), (0.0, 1.0, 0.0, 0.0), (0.0, 0.70710678, 0.0, 0.70710678),
               (0.0, -0.70710678, 0.0, 0.70710678)]
    for name, t, r in (("Sign_N", (0, 8.9, hw + 0.1), (0, 0, 0, 1)),
                       ("Sign_S", (0, 8.9, -hw - 0.1), quarter[1]),
                       ("Sign_E", (hw + 0.1, 8.9, 0), quarter[2]), ("Sign_W", (-hw - 0.1, 8.9, 0),
                                                                    quarter[3])):
        children.append(glb.Node(name, t, r, mesh="Sign"))
    # The siren on the roof and the flag, where the prefab has them.
    siren_base = mesh.Mesh("SirenBase")
    siren_base.piece(cylinder_y(0.5, 0.0, 0.3, 10), "Metal")
    red, blue = mesh.Mesh("SirenRed"), mesh.Mesh("SirenBlue")
    red.piece(place(bevel_box(0.3, 0.25, 0.3, 0.06, bottom_y=0), at(0, 0, 0)), "LightRed")
    blue.piece(place(bevel_box(0.3, 0.25, 0.3, 0.06, bottom_y=0), at(0, 0, 0)), "LightBlue")
    meshes.update({"SirenBase": siren_base, "SirenRed": red, "SirenBlue": blue})
    children.append(glb.Node("Siren", (0, h - 0.3, 0), mesh="SirenBase", children=[
        glb.Node("SirenRed", (0.35, 0.3, 0), mesh="SirenRed"),
        glb.Node("SirenBlue", (-0.35, 0.3, 0), mesh="SirenBlue")]))
    flag = mesh.Mesh("Flag")
    flag.piece(cylinder_y(0.06, -2.7, 1.2, 6), "Metal")
    flag.piece(place(bevel_box(0.7, 0.45, 0.02, 0.0), at(0.75, 0.65, 0)), "FlagCloth")
    meshes["Flag"] = flag
    children.append(glb.Node("Flag", (4, 14, 4), mesh="Flag"))
    textures = {"police_sign": sign_png("POLICE", hex_colour("#1F4FB4"), hex_colour("#FFFFFF"))}
    materials = {"PoliceSign": glb.Material("PoliceSign", texture="police_sign", roughness=0.6)}
    if target:
        trim = mesh.Mesh("TargetTrim")
        trim.piece(place(bevel_box(hw + 0.3, 0.35, hw + 0.3, 0.08, bottom_y=0),
                         at(0, h - 0.35, 0)), "TargetRed")
        trim.piece(place(bevel_box(hw + 0.12, 0.3, hw + 0.12, 0.06, bottom_y=0), at(0, 0.0, 0)),
                   "TargetRed")
        for sx in (1, -1):
            for sz in (1, -1):
                trim.piece(place(bevel_box(0.22, h / 2 - 0.3, 0.22, 0.05, bottom_y=0),
                                 at(sx * (hw + 0.05), 0.3, sz * (hw + 0.05))), "TargetRed")
        meshes["TargetTrim"] = trim
        children.append(glb.Node("TargetTrim", mesh="TargetTrim"))
        tsign = mesh.Mesh("TargetSign")
        tsign.piece(bevel_box(2.0, 0.5, 0.08, 0.03, bottom_y=-0.5), "TargetRed")
        tsign.face([(-1.9, -0.42, 0.09), (1.9, -0.42, 0.09), (1.9, 0.42, 0.09),
                    (-1.9, 0.42, 0.09)], "TargetSign",
                   uv=lambda p, n: ((p[0] + 1.9) / 3.8, 1 - (p[1] + 0.42) / 0.84))
        meshes["TargetSign"] = tsign
        children.append(glb.Node("TargetSign_N", (0, 6.3, hw + 0.1), mesh="TargetSign"))
        children.append(glb.Node("TargetSign_S", (0, 6.3, -hw - 0.1), quarter[1],
                                 mesh="TargetSign"))
        textures["target_sign"] = sign_png("TARGET", hex_colour("#E02020"), hex_colour("#FFFFFF"))
        materials["TargetSign"] = glb.Material("TargetSign", texture="target_sign", roughness=0.6,
                                               emissive=(0.35, 0.35,
                                                         0.35), emissive_texture="target_sign")
    return kit.write("PoliceStation", glb.Node("PoliceStation", children=children), meshes,
                     materials, textures)


def target_marker():
    arrow = mesh.Mesh("Arrow")
    # A down-pointing arrow: a square shaft over a four-sided head, tip at the origin.
    base = [(1.3, 1.4, 0), (0, 1.4, 1.3), (-1.3, 1.4, 0), (0, 1.4, -1.3)]
    arrow.piece([base] + [[base[i], (0, 0, 0), base[(i + 1) % 4]] for i in range(4)], "TargetRed")
    arrow.piece(place(bevel_box(0.5, 0.8, 0.5, 0.08, bottom_y=0), at(0, 1.35, 0)), "TargetRed")
    beam = mesh.Mesh("Beam")
    beam.piece(cylinder_y(0.6, 3.0, 60.0, 8, top_radius=1.2), "TargetBeam")
    root = glb.Node("TargetMarker", children=[glb.Node("Arrow", mesh="Arrow"),
                                              glb.Node("Beam", mesh="Beam")])
    materials = {"TargetRed": glb.Material("TargetRed", kit.colour("#FF2A2A"),
                                           emissive=(0.9, 0.1, 0.1)),
                 "TargetBeam": glb.Material("TargetBeam", kit.colour("#FF5050", 0.25),
                                            emissive=(0.5, 0.1, 0.1),
                                            blend=True, double_sided=True)}
    return kit.write("TargetMarker", root, {"Arrow": arrow, "Beam": beam}, materials)


def pedestal():
    """The menu's turntable: a round stone plinth 3 m across with a gold ring, its top at 0.4 m."""
    m = mesh.Mesh("Pedestal")
    m.piece(cylinder_y(1.6, 0.0, 0.12, 24, top_radius=1.55), "PedestalStone")
    m.piece(cylinder_y(1.5, 0.12, 0.3, 24), "PedestalStone")
    m.piece(cylinder_y(1.53, 0.3, 0.34, 24), "PedestalGold")
    m.piece(cylinder_y(1.5, 0.34, 0.4, 24, top_radius=1.45), "PedestalStone")
    materials = {"PedestalStone": glb.Material("PedestalStone", kit.colour("#4A4F5C"),
                                               roughness=0.7),
                 "PedestalGold": glb.Material("PedestalGold", kit.colour("#E2AE3C"), roughness=0.35,
                                              metallic=0.8)}
    return kit.write("Pedestal", glb.Node("Pedestal", mesh="Pedestal"), {"Pedestal": m}, materials)


def ground_piece(name, material, texture, width, length, tile_u, tile_v):
    m = mesh.Mesh(name)
    hx, hz = width / 2, length / 2
    m.face([(-hx, 0, -hz), (-hx, 0, hz), (hx, 0, hz), (hx, 0, -hz)], material,
           uv=lambda p, n: ((p[0] + hx) / tile_u, (p[2] + hz) / tile_v))
    return m


def streets(textures):
    out = []
    for file, name, material, tex, w, l, tu, tv in (
            ("street_road.glb", "Road", "Road", "road_lanes", 12, 6, 12, 6),
            ("street_crossing.glb", "Crossing", "Zebra", "zebra", 12, 4, 12, 4),
            ("street_junction.glb", "Junction", "Asphalt", "asphalt", 12, 12, 4, 4)):
        m = ground_piece(name, material, tex, w, l, tu, tv)
        out.append(("models/" + file, kit.write(name, glb.Node(name, mesh=name), {name: m},
                                                {material: glb.Material(material, texture=tex)},
                                                {tex: textures[tex]})))
    slabs, kerb = mesh.Mesh("Slabs"), mesh.Mesh("Kerb")
    slabs.piece(prism([(0.25, -3), (4, -3), (4, 3), (0.25, 3)], 0.0, 0.15), "Pavement",
                uv=planar_uv(2, 2))
    kerb.piece(bevel_box(0.125, 0.08, 3.0, 0.03, bottom_y=0), "Kerb")
    kerb_node = glb.Node("Kerb", (0.125, 0, 0), mesh="Kerb")
    root = glb.Node("Pavement", children=[glb.Node("Slabs", mesh="Slabs"), kerb_node])
    out.append(("models/street_pavement.glb",
                kit.write("Pavement", root, {"Slabs": slabs, "Kerb": kerb},
                          {"Pavement": glb.Material("Pavement", texture="pavement")},
                          {"pavement": textures["pavement"]})))
    return out


def drive_road_model(textures):
    meshes = {"Asphalt": ground_piece("Asphalt", "DriveRoad", "drive_road", 16, 40, 16, 8)}
    for side, sx in (("_L", 1), ("_R", -1)):
        v = mesh.Mesh("Verge" + side)
        x0, x1 = sorted((sx * 8, sx * 30))
        v.face([(x0, -0.01, -20), (x0, -0.01, 20), (x1, -0.01, 20), (x1, -0.01, -20)], "Grass",
               uv=lambda p, n: (p[0] / 4, p[2] / 4))
        meshes["Verge" + side] = v
        wall = mesh.Mesh("Wall" + side)
        wall.piece(place(bevel_box(0.5, 1.0, 20, 0.08, bottom_y=0), at(sx * 12.5, 0, 0)),
                   "Concrete")
        meshes["Wall" + side] = wall
    root = glb.Node("Road", children=[glb.Node(n, mesh=n) for n in
                                      ("Asphalt", "Verge_L", "Verge_R", "Wall_L", "Wall_R")])
    return kit.write("Road", root, meshes,
                     {"DriveRoad": glb.Material("DriveRoad", texture="drive_road"),
                      "Grass": glb.Material("Grass", texture="grass")},
                     {"drive_road": textures["drive_road"], "grass": textures["grass"]})


def files():
    out = []
    textures = {}
    for kind in ("brick", "office", "apartment", "concrete"):
        day, night = facade(kind)
        textures["facade_%s" % kind], textures["facade_%s_night" % kind] = day, night
    textures["shopfront"], textures["shopfront_night"] = shopfront()
    textures["roof"] = roof()
    textures["asphalt"] = asphalt().png(alpha=False)
    textures["road_lanes"] = road_lanes()
    textures["zebra"] = zebra()
    textures["pavement"] = pavement()
    textures["drive_road"] = drive_road()
    textures["grass"] = grass()
    for name, data in sorted(textures.items()):
        out.append(("models/textures/%s.png" % name, data))
    out.append(("models/building.glb", building()))
    out.append(("models/roof_edge.glb", roof_edge()))
    out.append(("models/police_station.glb", police_station(False)))
    out.append(("models/police_station_target.glb", police_station(True)))
    out.append(("models/target_marker.glb", target_marker()))
    out.append(("models/pedestal.glb", pedestal()))
    out += streets(textures)
    out.append(("models/drive_road.glb", drive_road_model(textures)))
    return out
