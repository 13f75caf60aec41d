"""Shared pieces of the static models: the material library and a helper that writes a file
from a node tree, keeping only the materials its meshes use."""

import glb
from png import hex_colour


def colour(text, alpha=1.0):
    return hex_colour(text, alpha)


def lit(text, strength=1.0):
    r, g, b, _ = hex_colour(text)
    return (r * strength, g * strength, b * strength)


LIBRARY = {m.name: m for m in [
    # Vehicles.
    glb.Material("Paint", colour("#D8D8D8"), roughness=0.45),
    glb.Material("Glass", colour("#2E3B4E"), roughness=0.15),
    glb.Material("Trim", colour("#1E1E22")),
    glb.Material("HeadLight", colour("#FFF4C8"), emissive=lit("#FFF0B0", 0.8)),
    glb.Material("TailLight", colour("#E0201C"), emissive=lit("#FF2010", 0.7)),
    glb.Material("Tyre", colour("#1A1A1A")),
    glb.Material("Hub", colour("#B8BCC2"), roughness=0.4, metallic=0.6),
    glb.Material("PoliceBlack", colour("#17181C"), roughness=0.45),
    glb.Material("PoliceWhite", colour("#F4F4F4"), roughness=0.5),
    glb.Material("LightRed", colour("#FF2020"), emissive=lit("#FF2020", 1.0)),
    glb.Material("LightBlue", colour("#2050FF"), emissive=lit("#2060FF", 1.0)),
    glb.Material("Rotor", colour("#26272B")),
    glb.Material("Burnt", colour("#2B2623")),
    glb.Material("Rust", colour("#5A3A26")),
    glb.Material("ConeOrange", colour("#FF7F00")),
    glb.Material("ConeWhite", colour("#F4F4F4")),
    # City.
    glb.Material("PoliceBlue", colour("#1F4FB4")),
    glb.Material("TargetRed", colour("#E02020"), emissive=lit("#E02020", 0.35)),
    glb.Material("FlagCloth", colour("#1F4FB4"), double_sided=True),
    glb.Material("Metal", colour("#9AA0A6"), roughness=0.5, metallic=0.5),
    glb.Material("Kerb", colour("#B9B6AE")),
    glb.Material("Concrete", colour("#C9C5BC")),
    glb.Material("Rubble", colour("#8C857A")),
    glb.Material("Rebar", colour("#5C4434"), roughness=0.6, metallic=0.4),
    glb.Material("RoofEdge", colour("#D8D4CB")),
    glb.Material("Grass", colour("#FFFFFF")),
]}


def material(name, **changes):
    """A library material with some fields changed (a repainted car)."""
    base = LIBRARY[name]
    m = glb.Material(base.name, base.colour, base.texture, base.emissive, base.emissive_texture,
                     base.roughness, base.metallic, base.blend, base.double_sided)
    for k, v in changes.items():
        setattr(m, k, v)
    return m


def write(scene, root, meshes, materials=None, textures=None):
    """The .glb bytes of a static model. materials: name -> Material for those that differ
    from the library (or are not in it)."""
    materials = materials or {}
    used = []

    def walk(node):
        if node.mesh:
            for name in meshes[node.mesh].order:
                if name not in used:
                    used.append(name)
        for c in node.children:
            walk(c)
    walk(root)
    chosen = [materials.get(name) or LIBRARY[name] for name in used]
    return glb.write(scene, root, chosen, meshes, textures=textures or {})
