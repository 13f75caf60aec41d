"""The gorillas: one skinned, segmented body on a 19-joint skeleton, four builds and palettes,
and the clips the game plays on them.

Model space is glTF's: +Y up, the gorilla faces +Z, its left side is +X. The rest pose is the
knuckle-walking stance: every joint's rest rotation is identity, so joint frames line up with
the model's axes and a pose is a set of turns about them (see anim.py).
"""

import math

import anim
import glb
import mesh
from mesh import along, at, bevel_box, place
from png import Canvas, hex_colour

JOINTS = ["Hips", "Spine", "Chest", "Neck", "Head",
          "Shoulder_L", "UpperArm_L", "ForeArm_L", "Hand_L",
          "Shoulder_R", "UpperArm_R", "ForeArm_R", "Hand_R",
          "Thigh_L", "Shin_L", "Foot_L", "Thigh_R", "Shin_R", "Foot_R"]
PARENT = {"Spine": "Hips", "Chest": "Spine", "Neck": "Chest", "Head": "Neck",
          "Shoulder_L": "Chest", "UpperArm_L": "Shoulder_L", "ForeArm_L": "UpperArm_L",
          "Hand_L": "ForeArm_L",
          "Shoulder_R": "Chest", "UpperArm_R": "Shoulder_R", "ForeArm_R": "UpperArm_R",
          "Hand_R": "ForeArm_R",
          "Thigh_L": "Hips", "Shin_L": "Thigh_L", "Foot_L": "Shin_L",
          "Thigh_R": "Hips", "Shin_R": "Thigh_R", "Foot_R": "Shin_R"}

# Rest positions of the standard build (metres); the right side mirrors the left.
REST = {
    "Hips": (0, 1.62, -0.5), "Spine": (0, 2.0, -0.1), "Chest": (0, 2.35, 0.3),
    "Neck": (0, 2.82, 0.92), "Head": (0, 2.94, 1.16),
    "Shoulder_L": (0.3, 2.7, 0.62), "UpperArm_L": (1.02, 2.58, 0.68),
    "ForeArm_L": (1.22, 1.45, 0.92), "Hand_L": (1.28, 0.44, 1.12),
    "Thigh_L": (0.48, 1.5, -0.55), "Shin_L": (0.66, 0.84, -0.22), "Foot_L": (0.6, 0.24, -0.55),
}

# Palette cells (column, row) of the 64 x 64 skin picture.
FUR, BACK, SKIN, EYE = (0, 0), (1, 0), (2, 0), (3, 0)
DARK, NOSE, NAIL, GLOW = (0, 1), (1, 1), (2, 1), (3, 1)

GORILLAS = [
    # name, palette {cell: colour}, build
    ("silverback", {FUR: "#303036", BACK: "#A9AAB3", SKIN: "#7A6556", EYE: "#E6D7A0",
                    DARK: "#1A1A1D", NOSE: "#3B302A", NAIL: "#CFC6B4", GLOW: "#000000"},
     {"shoulders": 1.0, "arms": 1.0, "bulk": 1.0, "height": 1.0}),
    ("blackback", {FUR: "#141416", BACK: "#3A3A42", SKIN: "#6A5748", EYE: "#E0CF98",
                   DARK: "#0A0A0B", NOSE: "#2E2520", NAIL: "#C2B8A6", GLOW: "#000000"},
     {"shoulders": 1.1, "arms": 1.12, "bulk": 1.05, "height": 1.0}),
    ("goldback", {FUR: "#5C3F1A", BACK: "#E2AE3C", SKIN: "#8A6E56", EYE: "#F2E6B8",
                  DARK: "#3E2A10", NOSE: "#3F3024", NAIL: "#D8CDB6", GLOW: "#000000"},
     {"shoulders": 0.95, "arms": 0.92, "bulk": 0.92, "height": 1.06}),
    ("lavaback", {FUR: "#2A1210", BACK: "#E8501C", SKIN: "#6E5246", EYE: "#FFD27A",
                  DARK: "#170807", NOSE: "#30201C", NAIL: "#C9B9A8", GLOW: "#FF7A1A"},
     {"shoulders": 1.14, "arms": 1.16, "bulk": 1.14, "height": 1.04}),
]


def cell_uv(cell):
    return ((cell[0] + 0.5) / 4, (cell[1] + 0.5) / 4)


def palette_png(colours, glow_only=False):
    c = Canvas(64, 64)
    for row in range(4):
        for col in range(4):
            colour = colours.get((col, row), "#000000")
            if glow_only:
                colour = colours[GLOW] if (col, row) == BACK or (col, row) == GLOW else "#000000"
            rgba = hex_colour(colour)
            for y in range(row * 16, row * 16 + 16):
                for x in range(col * 16, col * 16 + 16):
                    c.set(x, y, rgba)
    return c.png(alpha=False)


def rest_positions(build):
    """Rest positions of a build: shoulders and arms wider, the whole a little taller."""
    h, s = build["height"], build["shoulders"]
    out = {}
    for name, p in REST.items():
        x, y, z = p
        if name.startswith(("UpperArm", "ForeArm", "Hand")):
            x *= s
        elif name.startswith("Shoulder"):
            x *= 1 + (s - 1) * 0.5
        out[name] = (x * h, y * h, z * h)
        if name.endswith("_L"):
            out[name[:-2] + "_R"] = (-x * h, y * h, z * h)
    return out


def directional(default, up=None, down=None, front=None, back=None, threshold=0.55):
    """Palette cell by the face's direction in model space."""
    def pick(n):
        if up is not None and n[1] > threshold:
            return up
        if down is not None and n[1] < -threshold:
            return down
        if front is not None and n[2] > threshold:
            return front
        if back is not None and n[2] < -threshold:
            return back
        return default
    return pick


def body_mesh(build):
    p = rest_positions(build)
    h, arms, bulk, sh = build["height"], build["arms"], build["bulk"], build["shoulders"]
    j = {name: i for i, name in enumerate(JOINTS)}
    m = mesh.Mesh("GorillaBody")

    def part(faces, cells, joint):
        pick = cells if callable(cells) else (lambda n, c=cells: c)
        c = mesh.centre_of(faces)
        for f in faces:
            n = mesh.face_normal(f)
            if mesh.length(n) < 1e-12:
                continue
            if mesh.dot(n, mesh.sub(mesh.centre(f), c)) < 0:
                f = list(reversed(f))
                n = mesh.scale(n, -1)
            m.face(f, "GorillaSkin", cell_uv(pick(mesh.normalize(n))), j[joint])

    def off(name, dx, dy, dz):
        x, y, z = p[name]
        return (x + dx * h, y + dy * h, z + dz * h)

    def limb(a, b, w0, w1, d0, d1, joint, cells, extend=(0.0, 0.0), side=(1, 0, 0), round_=0.3):
        # A tapered box from a to b (extended past both ends), w = half width, d = half depth.
        axis = mesh.normalize(mesh.sub(b, a))
        a2 = mesh.sub(a, mesh.scale(axis, extend[0]))
        b2 = mesh.add(b, mesh.scale(axis, extend[1]))
        half = mesh.length(mesh.sub(b2, a2)) / 2
        frame = along(mesh.lerp(a2, b2, 0.5), b2, side)
        frame.origin = mesh.lerp(a2, b2, 0.5)
        faces = bevel_box(w0, half, d0, min(w0, d0) * round_, top=(w1 / w0, d1 / d0))
        part(place(faces, frame), cells, joint)

    fur_back = directional(FUR, up=BACK)
    # Hips and belly.
    part(place(bevel_box(0.55 * bulk * h, 0.38 * h, 0.45 * bulk * h, 0.12),
               at(*off("Hips", 0, 0.05, 0))),
         directional(FUR, up=BACK, down=DARK), "Hips")
    limb(off("Hips", 0, 0.05, 0), off("Chest", 0, 0.05, 0), 0.7 * bulk * h, 0.95 * bulk * h,
         0.55 * bulk * h, 0.7 * bulk * h, "Spine", fur_back, extend=(0.0, 0.1), round_=0.42)
    # Chest: broad, a lighter plate in front, the back's saddle on top.
    chest_frame = along(p["Spine"], p["Neck"])
    chest_frame.origin = off("Chest", 0, 0.22, 0.18)
    part(place(bevel_box(1.0 * sh * bulk * h, 0.48 * h, 0.66 * bulk * h, 0.3), chest_frame),
         directional(FUR, up=BACK, threshold=0.9), "Chest")
    plate = along(p["Spine"], p["Neck"])
    plate.origin = mesh.add(chest_frame.origin, mesh.scale(plate.z, 0.62 * bulk * h))
    plate.origin = mesh.add(plate.origin, mesh.scale(plate.y, 0.05 * h))
    for s in (-1, 1):
        pec = along(p["Spine"], p["Neck"])
        pec.origin = mesh.add(plate.origin, mesh.scale(pec.x, s * 0.3 * sh * h))
        part(place(bevel_box(0.3 * sh * h, 0.3 * h, 0.1 * h, 0.06), pec), SKIN, "Chest")
    # Neck and head.
    part(place(bevel_box(0.32 * h, 0.22 * h, 0.3 * h, 0.08), at(*off("Neck", 0, 0.02, -0.05))),
         FUR, "Neck")
    part(place(bevel_box(0.36 * h, 0.33 * h, 0.36 * h, 0.11), at(*off("Head", 0, 0.2, 0.04))),
         directional(FUR, front=SKIN, threshold=0.8), "Head")
    part(place(bevel_box(0.16 * h, 0.2 * h, 0.32 * h, 0.05, top=(0.45, 0.75)),
               at(*off("Head", 0, 0.52, -0.08))),
         DARK, "Head")
    part(place(bevel_box(0.4 * h, 0.085 * h, 0.12 * h, 0.04), at(*off("Head", 0, 0.33, 0.38))),
         DARK, "Head")
    for s in (-1, 1):
        part(place(bevel_box(0.06 * h, 0.045 * h, 0.03 * h, 0.0),
                   at(*off("Head", s * 0.15, 0.22, 0.42))),
             EYE, "Head")
        part(place(bevel_box(0.07 * h, 0.09 * h, 0.06 * h, 0.02),
                   at(*off("Head", s * 0.36, 0.2, 0.0))),
             SKIN, "Head")
    part(place(bevel_box(0.3 * h, 0.22 * h, 0.08 * h, 0.04), at(*off("Head", 0, 0.12, 0.38))),
         SKIN, "Head")
    part(place(bevel_box(0.27 * h, 0.17 * h, 0.17 * h, 0.06), at(*off("Head", 0, -0.02, 0.45))),
         directional(SKIN, down=SKIN), "Head")
    part(place(bevel_box(0.14 * h, 0.06 * h, 0.05 * h, 0.02), at(*off("Head", 0, 0.09, 0.62))),
         NOSE, "Head")
    part(place(bevel_box(0.18 * h, 0.03 * h, 0.03 * h, 0.0), at(*off("Head", 0, -0.08, 0.62))),
         NOSE, "Head")
    # Arms: a shoulder mass, thick upper arm and forearm, a knuckle hand with a pale palm.
    for side in ("_L", "_R"):
        sx = 1 if side == "_L" else -1
        part(place(bevel_box(0.48 * sh * h, 0.34 * h, 0.44 * bulk * h, 0.2),
                   at(*off("Shoulder" + side, sx * 0.36 * sh, 0.02, 0.0))),
             FUR, "Shoulder" + side)
        limb(p["UpperArm" + side], p["ForeArm" + side], 0.36 * arms * h, 0.25 * arms * h,
             0.36 * arms * h, 0.27 * arms * h, "UpperArm" + side, FUR, extend=(0.15, 0.05))
        limb(p["ForeArm" + side], p["Hand" + side], 0.31 * arms * h, 0.22 * arms * h,
             0.31 * arms * h, 0.23 * arms * h, "ForeArm" + side, FUR, extend=(0.06, 0.02))
        part(place(bevel_box(0.24 * arms * h, 0.2 * h, 0.22 * arms * h, 0.07),
                   at(*off("Hand" + side, 0, -0.2, 0.08))),
             directional(FUR, down=SKIN, front=SKIN, back=SKIN), "Hand" + side)
        part(place(bevel_box(0.22 * arms * h, 0.08 * h, 0.1 * h, 0.04),
                   at(*off("Hand" + side, 0, -0.34, 0.3))), NOSE, "Hand" + side)
        # Legs: short and bowed.
        limb(p["Thigh" + side], p["Shin" + side], 0.33 * bulk * h, 0.26 * bulk * h,
             0.33 * bulk * h, 0.27 * bulk * h, "Thigh" + side, FUR, extend=(0.12, 0.05))
        limb(p["Shin" + side], p["Foot" + side], 0.26 * bulk * h, 0.2 * bulk * h,
             0.26 * bulk * h, 0.2 * bulk * h, "Shin" + side, FUR, extend=(0.05, 0.0))
        part(place(bevel_box(0.22 * h, 0.12 * h, 0.36 * h, 0.06),
                   at(*off("Foot" + side, 0, -0.12, 0.22))),
             directional(FUR, down=SKIN, front=SKIN), "Foot" + side)
    return m


# -- clips --------------------------------------------------------------------------------------
def P(**joints):
    """A pose from keyword arguments; a name ending in 2 sets both sides (left as given)."""
    pose = {}
    for name, v in joints.items():
        if name.endswith("2"):
            anim.both(pose, name[:-1], v)
        else:
            pose[name] = v
    return pose


REST_POSE = {}


def idle(t):
    w = 2 * math.pi * t / 2.0
    b = math.sin(w)
    return P(root=(0, 0.03 * b, 0), Spine=(-1.5 * b, 0, 0), Chest=(-2.5 * b, 0, 0),
             Neck=(1.5 * b, 0, 0), Head=(-2 * b, 14 * math.sin(w) * abs(math.sin(w / 2)), 0),
             Shoulder2=(0, 0, 1.5 * b), UpperArm2=(2 * b, 0, 0))


def gait(t, length, swing, lift, bob, sway, pair):
    """Knuckle gait. pair False: diagonal (left arm with right leg), True: gallop (arms together,
    then legs)."""
    w = 2 * math.pi * t / length
    pose = {}
    for side, phase in (("_L", 0.0), ("_R", math.pi)):
        arm_phase = phase if not pair else 0.0
        leg_phase = (phase + math.pi) if not pair else math.pi * 0.9
        a, l = w + arm_phase, w + leg_phase
        # Negative x swings a limb forward; the forearm and shin bend while the limb swings on.
        pose["UpperArm" + side] = (-swing * math.sin(a), 0, 0)
        pose["ForeArm" + side] = (lift * max(0.0, math.cos(a)) * 0.8, 0, 0)
        pose["Hand" + side] = (-lift * max(0.0, math.cos(a)) * 0.5, 0, 0)
        pose["Thigh" + side] = (-swing * 0.8 * math.sin(l), 0, 0)
        pose["Shin" + side] = (lift * max(0.0, math.cos(l)), 0, 0)
        pose["Foot" + side] = (-lift * 0.5 * max(0.0, math.cos(l)), 0, 0)
    s = math.sin(w)
    pose["root"] = (0, bob * math.cos(2 * w) if not pair else bob * math.cos(w), 0)
    pose["Spine"] = (sway * 0.5 * math.cos(w) if pair else 0, sway * s if not pair else 0, 0)
    pose["Chest"] = (sway * 0.6 * math.cos(w + 0.6) if pair else 0, 0,
                     sway * 0.6 * s if not pair else 0)
    pose["Head"] = (-sway * 0.4 * math.cos(w) if pair else 0, -sway * s * 0.7 if not pair else 0, 0)
    return pose


def walk(t):
    return gait(t, 1.0, 30, 35, 0.05, 5, False)


def sprint(t):
    return gait(t, 0.6, 40, 50, 0.14, 9, True)


TUCK = P(root=(0, -0.45, 0.2), Spine=(35, 0, 0), Chest=(20, 0, 0), Neck=(25, 0, 0), Head=(15, 0, 0),
         UpperArm2=(-50, 0, -10), ForeArm2=(-70, 0, 0), Thigh2=(-80, 0, 0), Shin2=(100, 0, 0))


def roll():
    def at(t):
        k = anim.keyed([(0.0, {}), (0.12, TUCK), (0.68, TUCK), (0.8, {})])(t)
        spin = 360 * anim.smooth((t - 0.08) / 0.64)
        k["Hips"] = (spin, 0, 0)
        return k
    return at


def jump():
    crouch = P(root=(0, -0.4, 0), Spine=(12, 0, 0), Thigh2=(-35, 0, 0), Shin2=(45, 0, 0),
               Foot2=(-10, 0, 0),
               UpperArm2=(15, 0, 0), ForeArm2=(-20, 0, 0))
    push = P(root=(0, 0.25, 0), Spine=(-25, 0, 0), Chest=(-10, 0, 0), Thigh2=(15, 0, 0),
             Shin2=(-5, 0, 0),
             UpperArm2=(-110, 0, -15), ForeArm2=(-15, 0, 0), Head=(-15, 0, 0))
    air = P(root=(0, 0.1, 0), Spine=(-10, 0, 0), Thigh2=(-50, 0, 10), Shin2=(70, 0, 0),
            UpperArm2=(-70, 0, -35), ForeArm2=(-30, 0, 0))
    land = P(root=(0, -0.35, 0), Spine=(15, 0, 0), Thigh2=(-30, 0, 0), Shin2=(40, 0, 0),
             UpperArm2=(-10, 0, -10), ForeArm2=(-10, 0, 0))
    return anim.keyed([(0, {}), (0.25, crouch), (0.35, push), (0.55, air), (0.78, air),
                       (0.86, land), (1.0, {})])


def combo():
    # Both fists overhead, then down in a smash that holds while the trigger is open.
    up = P(root=(0, 0.15, 0), Spine=(-40, 0, 0), Chest=(-15, 0, 0), Head=(-10, 0, 0),
           UpperArm2=(-130, 0, 10), ForeArm2=(-30, 0, 0))
    smash = P(root=(0, -0.3, 0.1), Spine=(25, 0, 0), Chest=(15, 0, 0), Head=(-20, 0, 0),
              UpperArm2=(-55, 0, 5), ForeArm2=(-5, 0, 0), Hand2=(-20, 0, 0),
              Thigh2=(-20, 0, 0), Shin2=(25, 0, 0))
    return anim.keyed([(0, {}), (0.07, up), (0.14, smash), (0.45, smash), (0.9, {})])


def punch():
    # A long punch with the right arm, the chest turned into it.
    back = P(Chest=(-10, -15, 0), Spine=(-10, -10, 0), UpperArm_R=(25, 0, 0), ForeArm_R=(-60, 0, 0),
             UpperArm_L=(-20, 0, 0))
    hit = P(root=(0, 0.1, 0.25), Spine=(-25, 25, 0), Chest=(-10, 20, 0), Head=(15, -25, 0),
            UpperArm_R=(-60, -10, 10), ForeArm_R=(-5, 0, 0), Hand_R=(-20, 0, 0),
            UpperArm_L=(10, 0, 0), Thigh_L=(-20, 0, 0), Shin_L=(20, 0, 0))
    return anim.keyed([(0, {}), (0.06, back), (0.12, hit), (0.33, hit), (0.6, {})])


def boxing():
    guard = P(root=(0, 0.2, 0), Spine=(-35, 0, 0), Chest=(-5, 0, 0), Head=(25, 0, 0),
              UpperArm2=(-45, 0, -5), ForeArm2=(-80, 0, 0))
    left = dict(guard, Chest=(-5, -25, 0), Spine=(-35, -10, 0),
                UpperArm_L=(-60, -35, -5), ForeArm_L=(-40, 0, 0))
    right = dict(guard, Chest=(-5, 25, 0), Spine=(-35, 10, 0),
                 UpperArm_R=(-60, 35, 5), ForeArm_R=(-40, 0, 0))
    return anim.keyed([(0, {}), (0.08, guard), (0.14, left), (0.22, guard), (0.3, right),
                       (0.38, right),
                       (0.8, {})])


def power_shockwave():
    # Rears up and beats its chest, then both fists hit the ground at the end.
    rear = P(root=(0, 0.35, -0.1), Spine=(-50, 0, 0), Chest=(-10, 0, 0), Head=(30, 0, 0),
             UpperArm2=(-35, 0, -10), ForeArm2=(-110, 0, 0), Thigh2=(20, 0, 0), Shin2=(-10, 0, 0))
    beat_l = dict(rear, UpperArm_L=(-50, -20, 0), ForeArm_L=(-125, 0, 0))
    beat_r = dict(rear, UpperArm_R=(-50, 20, 0), ForeArm_R=(-125, 0, 0))
    high = P(root=(0, 0.4, -0.1), Spine=(-55, 0, 0), Head=(20, 0, 0), UpperArm2=(-115, 0, 10),
             ForeArm2=(-20, 0, 0), Thigh2=(20, 0, 0))
    slam = P(root=(0, -0.3, 0.1), Spine=(20, 0, 0), Chest=(15, 0, 0), Head=(-20, 0, 0),
             UpperArm2=(-40, 0, 10), ForeArm2=(0, 0, 0), Thigh2=(-20, 0, 0), Shin2=(25, 0, 0))
    keys = [(0, {}), (0.15, rear)]
    t = 0.15
    for k in range(4):
        keys.append((t + 0.08, beat_l if k % 2 == 0 else beat_r))
        t += 0.12
    keys += [(0.78, high), (0.95, slam), (1.0, slam)]
    return anim.keyed(keys)


def power_beam():
    # Draws both hands back beside the hips, then thrusts them forward together.
    draw = P(root=(0, 0.2, -0.1), Spine=(-35, 0, 0), Chest=(-10, 0, 0), Head=(20, 0, 0),
             UpperArm2=(35, 0, -15), ForeArm2=(-80, 0, 0), Hand2=(30, 0, 0))
    thrust = P(root=(0, 0.2, 0.2), Spine=(-35, 0, 0), Chest=(5, 0, 0), Head=(25, 0, 0),
               UpperArm2=(-55, -15, 0), ForeArm2=(0, 0, 0), Hand2=(-50, 0, 0),
               Thigh_L=(-20, 0, 0), Shin_L=(20, 0, 0))
    return anim.keyed([(0, {}), (0.25, draw), (0.65, draw), (0.85, thrust), (0.9, thrust)])


def power_slam():
    # Rears high with both fists over its head and brings them down at the end.
    high = P(root=(0, 0.5, -0.15), Spine=(-60, 0, 0), Chest=(-10, 0, 0), Head=(25, 0, 0),
             UpperArm2=(-112, 0, 15), ForeArm2=(-25, 0, 0), Thigh2=(25, 0, 0), Shin2=(-5, 0, 0))
    down = P(root=(0, -0.35, 0.15), Spine=(25, 0, 0), Chest=(15, 0, 0), Head=(-25, 0, 0),
             UpperArm2=(-35, 0, 5), Thigh2=(-25, 0, 0), Shin2=(30, 0, 0))
    return anim.keyed([(0, {}), (0.35, high), (0.5, high), (0.66, down), (0.7, down)])


def hit():
    flinch = P(root=(0, 0.1, -0.2), Spine=(-25, 8, 0), Chest=(-10, 0, 5), Neck=(-15, 0, 0),
               Head=(-20, -10, 0),
               UpperArm2=(15, 0, -10), ForeArm2=(-20, 0, 0))
    return anim.keyed([(0, {}), (0.08, flinch), (0.4, {})])


def death():
    stagger = P(root=(0, 0.15, -0.2), Spine=(-30, 15, 0), Chest=(-10, 0, 0), Head=(-25, 20, 0),
                UpperArm_L=(-60, 0, -30), ForeArm_L=(-40, 0, 0), UpperArm_R=(20, 0, 10))
    down = P(root=(0, -0.6, -0.2), Hips=(0, 0, -88), Spine=(10, 0, 0), Neck=(-10, 0, 0),
             Head=(0, 0, 10),
             UpperArm_L=(-70, 0, -40), ForeArm_L=(-20, 0, 0), UpperArm_R=(-30, 0, 0),
             Thigh_L=(-30, 0, 0), Shin_L=(40, 0, 0), Thigh_R=(-10, 0, 0))
    return anim.keyed([(0, {}), (0.4, stagger), (1.15, down), (1.6, down)])


CLIPS = [
    # name, length, loop, pose function, extras
    ("Idle", 2.0, True, idle, {}),
    ("Walk", 1.0, True, walk, {}),
    ("Sprint", 0.6, True, sprint, {}),
    ("Roll", 0.8, False, roll(), {}),
    ("Jump", 1.0, False, jump(), {}),
    ("Combo", 0.9, False, combo(), {"strike": [0.1, 0.45]}),
    ("Punch", 0.6, False, punch(), {"strike": [0.08, 0.33]}),
    ("Boxing", 0.8, False, boxing(), {"strike": [0.08, 0.38]}),
    ("PowerShockwave", 1.0, False, power_shockwave(), {}),
    ("PowerBeam", 0.9, False, power_beam(), {}),
    ("PowerSlam", 0.7, False, power_slam(), {}),
    ("Hit", 0.4, False, hit(), {}),
    ("Death", 1.6, False, death(), {}),
]


def grounded(pose_at, positions, body, planted):
    """pose_at with the hips lifted wherever a pose would push the body into the ground; when
    planted, also lowered wherever it would leave the ground (always something touches it)."""
    index = {name: i for i, name in enumerate(JOINTS)}
    points = {name: set() for name in JOINTS}
    for prim in body.primitives.values():
        for p, j in zip(prim.positions, prim.joints):
            points[JOINTS[j]].add((round(p[0], 4), round(p[1], 4), round(p[2], 4)))
    points = {name: sorted(ps) for name, ps in points.items()}
    local = translations(positions)

    def lowest(pose):
        rotation, origin, low = {}, {}, 1e9
        for name in JOINTS:  # parents come before their children
            q = anim.quat_euler(*pose.get(name, (0.0, 0.0, 0.0)))
            if name in PARENT:
                parent = PARENT[name]
                rotation[name] = anim.quat_mul(rotation[parent], q)
                origin[name] = mesh.add(origin[parent], anim.quat_rotate(rotation[parent],
                                                                         local[name]))
            else:
                rotation[name] = q
                origin[name] = mesh.add(local[name], pose.get("root", (0.0, 0.0, 0.0)))
            rest = positions[name]
            for p in points[name]:
                y = origin[name][1] + anim.quat_rotate(rotation[name], mesh.sub(p, rest))[1]
                low = min(low, y)
        return low

    def at(t):
        pose = dict(pose_at(t))
        low = lowest(pose)
        if low < 0 or planted:
            x, y, z = pose.get("root", (0.0, 0.0, 0.0))
            pose["root"] = (x, y - low, z)
        return pose
    assert len(index) == len(JOINTS)
    return at


def translations(positions):
    return {j: (positions[j] if j not in PARENT else mesh.sub(positions[j], positions[PARENT[j]]))
            for j in JOINTS}


def model(name, colours, build):
    """The .glb bytes of one gorilla."""
    positions = rest_positions(build)
    local = translations(positions)
    nodes = {j: glb.Node(j, local[j]) for j in JOINTS}
    for j in JOINTS:
        if j in PARENT:
            nodes[PARENT[j]].children.append(nodes[j])
    body = glb.Node("GorillaBody", mesh="GorillaBody")
    body.skin = 0
    root = glb.Node("Gorilla", children=[body, nodes["Hips"]])
    inverse = []
    for j in JOINTS:
        x, y, z = positions[j]
        inverse.append([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1])
    skin = glb.Skin("GorillaSkeleton", JOINTS, inverse, "Hips")
    body_mesh_ = body_mesh(build)
    clips = []
    for clip_name, length, loop, pose_at, extras in CLIPS:
        planted = clip_name not in ("Jump", "Sprint")
        times, rotations, hips = anim.sample(length, grounded(pose_at, positions, body_mesh_,
                                                              planted),
                                             JOINTS, local)
        channels = [("Hips", "translation", hips)]
        for j in JOINTS:
            channels.append((j, "rotation", rotations[j]))
        clips.append(glb.Clip(clip_name, times, channels, dict(extras, loop=loop)))
    glow = colours[GLOW] != "#000000"
    textures = {"skin": palette_png(colours)}
    if glow:
        textures["glow"] = palette_png(colours, glow_only=True)
    material = glb.Material("GorillaSkin", texture="skin", roughness=0.95,
                            emissive=(1, 1, 1) if glow else None,
                            emissive_texture="glow" if glow else None)
    meshes = {"GorillaBody": body_mesh_}
    return (glb.write("Gorilla", root, [material], meshes, skin, clips, textures,
                      palettes=("skin", "glow")),
            meshes["GorillaBody"])


def files():
    """(relative path, bytes) of every gorilla file."""
    out = []
    for name, colours, build in GORILLAS:
        data, _ = model(name, colours, build)
        out.append(("models/gorilla_%s.glb" % name, data))
        out.append(("models/textures/gorilla_%s.png" % name, palette_png(colours)))
    return out
