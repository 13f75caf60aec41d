"""The pictures: icons, the splash title, the menu background, profile pictures, gorilla and
blueprint pictures, stand-in promotion tiles, particle sprites, toon effects and cracks.

Flat colours with a dark outline, painted by distance (png.Canvas). The gorillas' pictures are
drawn from their models with the preview rasteriser, so they always match the models.
"""

import math

import gorilla
import preview
from city import Random
from png import Canvas, hex_colour, mix, shade, star_points

INK = hex_colour("#1B1B24")
WHITE = hex_colour("#FFFFFF")
GOLD = hex_colour("#F6C343")
RED = hex_colour("#E8413C")
CLEAR = (0, 0, 0, 0)
OUT = 5.0  # outline width of the icons, in pixels of the 128 px picture


def icon():
    return Canvas(128, 128)


def fist(c, cx, cy, s, colour, outline=INK):
    """A fist seen from the front: a rounded block with three finger grooves and a thumb."""
    c.rect(cx - 26 * s, cy - 20 * s, cx + 26 * s, cy + 22 * s, colour, 10 * s, outline, OUT)
    c.rect(cx - 30 * s, cy + 2 * s, cx + 8 * s, cy + 18 * s, shade(colour, 0.88), 7 * s, outline,
           OUT * 0.7)
    for k in (-13, 0, 13):
        c.line(cx + k * s, cy - 18 * s, cx + k * s, cy - 4 * s, 3 * s, shade(colour, 0.7))


def icons():
    out = {}
    # Coin.
    c = icon()
    c.circle(64, 64, 52, GOLD, INK, OUT)
    c.ring(64, 64, 40, 5, shade(GOLD, 0.8))
    c.polygon(star_points(64, 66, 26, 11, 5), shade(GOLD, 0.78))
    c.ellipse(46, 40, 10, 6, shade(GOLD, 1.5))
    out["coin"] = c
    # Lock.
    c = icon()
    c.ring(64, 48, 24, 11, hex_colour("#B7BDC6"), INK, OUT)
    c.rect(28, 50, 100, 112, GOLD, 10, INK, OUT)
    c.circle(64, 74, 9, INK)
    c.polygon([(58, 76), (70, 76), (67, 96), (61, 96)], INK)
    out["lock"] = c
    # Star.
    c = icon()
    c.polygon(star_points(64, 68, 56, 24, 5), GOLD, INK, OUT)
    c.polygon(star_points(64, 68, 30, 13, 5), shade(GOLD, 1.25))
    out["star"] = c
    # Heart.
    c = icon()
    heart = [(64 + 54 * (16 * math.sin(t) ** 3) / 16,
              62 - 54 * (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t)
                         - math.cos(4 * t)) / 17)
             for t in [2 * math.pi * i / 48 for i in range(48)]]
    c.polygon(heart, RED, INK, OUT)
    c.ellipse(44, 44, 10, 7, shade(RED, 1.45))
    out["heart"] = c
    # Medkit.
    c = icon()
    for a, b in (((46, 38), (46, 20)), ((46, 20), (82, 20)), ((82, 20), (82, 38))):
        c.line(a[0], a[1], b[0], b[1], 8, hex_colour("#8A9099"), INK, OUT * 0.7)
    c.rect(16, 34, 112, 108, WHITE, 12, INK, OUT)
    c.rect(54, 46, 74, 96, RED, 2)
    c.rect(39, 61, 89, 81, RED, 2)
    out["medkit"] = c
    # Grenade.
    c = icon()
    c.ellipse(62, 76, 38, 42, hex_colour("#4F6B34"), INK, OUT)
    c.rect(46, 22, 78, 40, hex_colour("#8A9099"), 4, INK, OUT)
    c.line(78, 30, 104, 58, 8, hex_colour("#8A9099"), INK, OUT * 0.6)
    c.ring(96, 24, 10, 4, hex_colour("#C9CED6"), INK, 2)
    for y in (62, 86):
        c.line(30, y, 94, y, 3, shade(hex_colour("#4F6B34"), 0.7))
    out["grenade"] = c
    # Attacks.
    skin = hex_colour("#8B6F5A")
    c = icon()
    c.polygon(star_points(64, 62, 58, 34, 10), hex_colour("#FFD23F"), INK, OUT * 0.7)
    fist(c, 42, 64, 0.62, skin)
    fist(c, 86, 64, 0.62, skin)
    out["attack_combo"] = c
    c = icon()
    for y, x0 in ((40, 10), (64, 4), (88, 10)):
        c.line(x0, y, x0 + 30, y, 7, hex_colour("#FFFFFF"), INK, OUT * 0.6)
    fist(c, 76, 64, 1.0, skin)
    out["attack_punch"] = c
    c = icon()
    glove = hex_colour("#D7263D")
    c.rect(30, 86, 86, 114, WHITE, 6, INK, OUT)
    c.ellipse(62, 56, 40, 38, glove, INK, OUT)
    c.ellipse(96, 70, 15, 20, glove, INK, OUT)
    c.ellipse(62, 56, 40, 38, glove)
    c.ellipse(48, 40, 12, 8, shade(glove, 1.45))
    c.line(40, 84, 84, 84, 4, shade(glove, 0.7))
    out["attack_boxing"] = c
    # Powers: a shock ring on the ground, a beam, a slam.
    cyan = hex_colour("#3FD0FF")
    c = icon()
    c.ellipse(64, 84, 58, 22, shade(cyan, 0.45), INK, OUT)
    for r, w in ((52, 7), (34, 6), (17, 5)):
        c.outlined(lambda x, y, r=r, w=w: abs(math.hypot(x - 64, (y - 84) * 2.6) - r) - w / 2,
                   (0, 40, 128, 128), cyan, INK, 3, lipschitz=2.6)
    c.polygon(star_points(64, 48, 24, 10, 8), WHITE, INK, 4)
    out["power_shockwave"] = c
    c = icon()
    orange = hex_colour("#FF8C1A")
    c.rect(34, 46, 124, 82, orange, 18, INK, OUT)
    c.rect(40, 56, 124, 72, hex_colour("#FFE9A8"), 8)
    c.circle(30, 64, 24, hex_colour("#FFB347"), INK, OUT)
    c.circle(30, 64, 12, WHITE)
    out["power_beam"] = c
    c = icon()
    purple = hex_colour("#9D5CFF")
    c.polygon([(8, 100), (120, 100), (120, 118), (8, 118)], shade(purple, 0.5), INK, OUT)
    for a in (-60, -30, 0, 30, 60):
        t = math.radians(a - 90)
        c.line(64 + 34 * math.cos(t), 96 + 34 * math.sin(t), 64 + 56 * math.cos(t),
               96 + 56 * math.sin(t), 6,
               purple, INK, 3)
    c.rect(38, 14, 90, 70, skin, 12, INK, OUT)
    for k in (-14, 0, 14):
        c.line(64 + k, 50, 64 + k, 66, 3, shade(skin, 0.7))
    c.polygon([(52, 70), (76, 70), (64, 92)], WHITE, INK, 3)
    out["power_slam"] = c
    # Controls.
    c = icon()
    c.rect(32, 24, 56, 104, WHITE, 6, INK, OUT)
    c.rect(72, 24, 96, 104, WHITE, 6, INK, OUT)
    out["pause"] = c
    c = icon()
    c.polygon([(38, 20), (106, 64), (38, 108)], WHITE, INK, OUT)
    out["play"] = c
    for name, on in (("sound_on", True), ("sound_off", False)):
        c = icon()
        c.polygon([(16, 48), (38, 48), (66, 22), (66, 106), (38, 80), (16, 80)], WHITE, INK, OUT)
        if on:
            for r in (24, 42):
                c.outlined(lambda x, y, r=r: max(abs(math.hypot(x - 62, y - 64) - r) - 4,
                                                 62 + r * 0.3 - x),
                           (62, 64 - r - 6, 62 + r + 6, 64 + r + 6), WHITE, INK, OUT * 0.8)
        else:
            c.line(80, 44, 112, 84, 9, RED, INK, OUT * 0.8)
            c.line(112, 44, 80, 84, 9, RED, INK, OUT * 0.8)
        out[name] = c
    c = icon()
    c.rect(14, 104, 114, 114, hex_colour("#9AA0A6"), 3, INK, OUT * 0.6)
    c.polygon([(64, 10), (104, 52), (80, 52), (80, 92), (48, 92), (48, 52), (24, 52)],
              hex_colour("#7CE37C"), INK, OUT)
    out["jump"] = c
    c = icon()
    c.polygon([(14, 64), (58, 22), (58, 46), (112, 46), (112, 82), (58, 82), (58, 106)], WHITE,
              INK, OUT)
    out["back"] = c
    for name, sign in (("next", 1), ("prev", -1)):
        c = icon()
        c.polygon([(64 - 22 * sign, 16), (64 + 30 * sign, 64), (64 - 22 * sign, 112),
                   (64 - 40 * sign, 96),
                   (64 + 4 * sign, 64), (64 - 40 * sign, 32)][::sign], WHITE, INK, OUT)
        out[name] = c
    # Menu controls.
    c = icon()
    grey = hex_colour("#C9CED6")
    teeth = []
    for i in range(32):
        a = 2 * math.pi * i / 32
        r = 56 if i % 4 in (1, 2) else 42
        teeth.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    c.polygon(teeth, grey, INK, OUT)
    c.circle(64, 64, 17, INK)
    c.circle(64, 64, 11, hex_colour("#6B7280"))
    out["settings"] = c
    c = icon()
    c.rect(20, 52, 108, 112, RED, 6, INK, OUT)
    c.rect(12, 36, 116, 58, shade(RED, 1.2), 6, INK, OUT)
    c.rect(56, 36, 72, 112, GOLD, 0, INK, 3)
    c.ellipse(46, 26, 18, 12, GOLD, INK, 4)
    c.ellipse(82, 26, 18, 12, GOLD, INK, 4)
    c.circle(64, 34, 8, GOLD, INK, 3)
    out["gift"] = c
    c = icon()
    blue = hex_colour("#4C9BE8")
    c.ellipse(64, 104, 42, 30, blue, INK, OUT)
    c.circle(64, 48, 26, hex_colour("#F1C27D"), INK, OUT)
    out["profile"] = c
    c = icon()
    c.line(30, 30, 98, 98, 20, RED, INK, OUT)
    c.line(98, 30, 30, 98, 20, RED, INK, OUT)
    c.line(30, 30, 98, 98, 20, RED)
    out["close"] = c
    c = icon()
    c.polygon([(64, 12), (118, 60), (104, 60), (104, 112), (24, 112), (24, 60), (10, 60)], WHITE,
              INK, OUT)
    c.rect(52, 76, 76, 112, hex_colour("#8A5A3B"), 3, INK, 3)
    out["home"] = c
    c = icon()
    paper = hex_colour("#2F64A8")
    c.rect(18, 22, 110, 106, paper, 6, INK, OUT)
    for k in range(34, 104, 14):
        c.line(k, 26, k, 102, 1.5, hex_colour("#5C8AD0"))
        c.line(22, k - 4, 106, k - 4, 1.5, hex_colour("#5C8AD0"))
    c.frame(38, 46, 78, 86, WHITE, 2, 4)
    c.line(78, 66, 96, 66, 4, WHITE)
    c.circle(96, 66, 6, WHITE)
    out["blueprint"] = c
    c = icon()
    c.line(54, 26, 54, 92, 9, WHITE, INK, OUT * 0.8)
    c.line(90, 16, 90, 82, 9, WHITE, INK, OUT * 0.8)
    c.polygon([(50, 22), (94, 10), (94, 30), (50, 42)], WHITE, INK, OUT * 0.8)
    c.ellipse(42, 94, 18, 14, WHITE, INK, OUT * 0.8)
    c.ellipse(78, 84, 18, 14, WHITE, INK, OUT * 0.8)
    out["music"] = c
    c = icon()
    c.rect(40, 100, 88, 116, hex_colour("#8A5A3B"), 4, INK, OUT)
    c.rect(56, 74, 72, 102, GOLD, 2, INK, OUT)
    for sx in (-1, 1):
        c.ring(64 + sx * 34, 38, 15, 7, GOLD, INK, OUT * 0.8)
    cup = [(24, 14), (104, 14), (98, 44), (84, 70), (64, 80), (44, 70), (30, 44)]
    c.polygon(cup, GOLD, INK, OUT)
    c.ellipse(46, 34, 6, 12, shade(GOLD, 1.45))
    out["trophy"] = c
    return {"icons/%s.png" % k: v.png() for k, v in out.items()}


# -- the gorillas ---------------------------------------------------------------------------------
def gorilla_canvas(index, size, yaw=28.0, pitch=8.0, clip=None, time=0.0, fit=1.45):
    name, colours, build = gorilla.GORILLAS[index]
    data, _ = gorilla.model(name, colours, build)
    model = preview.Model(data)
    return preview.draw(model.triangles(clip, time), size, yaw, pitch, fit=fit)


def gorilla_pictures():
    out = {}
    for i in range(len(gorilla.GORILLAS)):
        c = gorilla_canvas(i, 128)
        out["gorillas/gorilla_%d.png" % i] = (c, c.png())
    return out


def blueprint(canvas, name):
    """White lines on blueprint blue: the picture's outline and the edges between its faces."""
    bp = Canvas(canvas.width, canvas.height)
    blue, line = hex_colour("#1E4F8F"), hex_colour("#DCEBFF")
    bp.fill(blue)
    for k in range(0, canvas.width, 16):
        for j in range(canvas.height):
            bp.blend(k, j, hex_colour("#2F64A8"))
            bp.blend(j, k, hex_colour("#2F64A8"))
    w, h = canvas.width, canvas.height
    for y in range(1, h - 1):
        for x in range(1, w - 1):
            p = canvas.get(x, y)
            if p[3] < 0.5:
                continue
            edge = 0.0
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                q = canvas.get(x + dx, y + dy)
                if q[3] < 0.5:
                    edge = 1.0
                    break
                diff = abs(p[0] - q[0]) + abs(p[1] - q[1]) + abs(p[2] - q[2])
                if diff > 0.09:
                    edge = max(edge, 0.55)
            if edge:
                bp.blend(x, y, line, edge)
    bp.label(name.upper(), w / 2, h - 9, 1.6, line)
    return bp


# -- larger pictures ------------------------------------------------------------------------------
def skyline(c, y_base, rng, colour, lit, min_h, max_h, width_range=(10, 26)):
    x = -5
    while x < c.width:
        bw = int(rng.uniform(*width_range))
        bh = int(rng.uniform(min_h, max_h))
        c.rect(x, y_base - bh, x + bw, y_base + 1, colour)
        if lit is not None:
            for wy in range(y_base - bh + 4, y_base - 3, 6):
                for wx in range(x + 3, x + bw - 3, 5):
                    if rng.uniform() < 0.35:
                        c.rect(wx, wy, wx + 2, wy + 3, lit)
        x += bw + int(rng.uniform(0, 4))


def menu_background():
    c = Canvas(256, 144)
    c.gradient(hex_colour("#5FA8E8"), hex_colour("#F6C48B"), 0, 110)
    c.circle(200, 70, 16, hex_colour("#FFE9B0"))
    rng = Random(555)
    skyline(c, 112, rng, hex_colour("#9DB4CC"), None, 30, 70)
    skyline(c, 118, rng, hex_colour("#5E7590"), hex_colour("#FFE3A0"), 20, 55)
    c.rect(0, 118, 256, 144, hex_colour("#4A4E57"))
    for x in range(0, 256, 24):
        c.rect(x, 130, x + 12, 132, hex_colour("#E8E8E8"))
    return c.png(alpha=False)


def splash_title():
    c = Canvas(512, 256)
    c.gradient(hex_colour("#2B3D73"), hex_colour("#F39A4C"), 0, 210)
    c.circle(130, 118, 92, hex_colour("#FFD98A"))
    c.circle(130, 118, 104, hex_colour("#FFD98A", 0.35))
    rng = Random(777)
    skyline(c, 214, rng, hex_colour("#3A4E7A"), None, 50, 120, (18, 44))
    skyline(c, 226, rng, hex_colour("#1E2A4A"), hex_colour("#FFD27A"), 30, 90, (16, 40))
    c.rect(0, 226, 512, 256, hex_colour("#14182A"))
    # The silverback, big, over the skyline.
    g = gorilla_canvas(0, 200, yaw=-20, pitch=6, clip="PowerSlam", time=0.45)
    for y in range(g.height):
        for x in range(g.width):
            p = g.get(x, y)
            if p[3] > 0:
                c.blend(30 + x, 36 + y, p)
    c.label("SILVERBACK", 330, 70, 5.2, GOLD, INK, 6)
    c.label("CITY SMASH", 330, 118, 3.0, WHITE, INK, 4)
    return c.png(alpha=False)


def profiles():
    out = {}
    backs = ["#4C9BE8", "#E8744C", "#5FC46A", "#B56CE0", "#F2C14E", "#E85C8A"]
    skins = ["#F1C27D", "#C68642", "#8D5524", "#FFDBAC", "#E0AC69", "#A66A3F"]
    hairs = ["#2B1B10", "#101010", "#6B3E1C", "#C9A227", "#8A3B12", "#3A2A20"]
    for i in range(6):
        c = Canvas(128, 128)
        c.circle(64, 64, 60, hex_colour(backs[i]), INK, 4)
        skin, hair = hex_colour(skins[i]), hex_colour(hairs[i])
        c.ellipse(64, 122, 44, 30, shade(hex_colour(backs[i]), 0.6))
        c.rect(54, 80, 74, 100, skin, 4)
        if i % 3 == 1:
            c.ellipse(64, 66, 36, 44, hair)  # long hair behind
        c.ellipse(64, 62, 30, 34, skin, INK, 3)
        if i % 3 == 0:
            c.ellipse(64, 38, 32, 16, hair)  # short hair on top
        elif i % 3 == 1:
            c.ellipse(64, 36, 31, 14, hair)
        else:
            c.rect(34, 28, 94, 40, hair, 6)  # a cap
            c.rect(60, 36, 104, 44, hair, 4)
        for sx in (-1, 1):
            c.circle(64 + sx * 11, 60, 4, INK)
        c.line(54, 76, 74, 76, 3, shade(skin, 0.55))
        c.circle(52 - 3, 70, 4, shade(skin, 0.9))
        out["profile/profile_%d.png" % i] = c.png()
    return out


def promo():
    out = {}
    for i, (title, sub, top, bottom) in enumerate([("TRUCK RUSH", "PLAY NOW", "#FF8A3D", "#C2410C"),
                                                   ("DINO SMASH", "FREE", "#34D399", "#047857")]):
        c = Canvas(256, 128)
        c.gradient(hex_colour(top), hex_colour(bottom))
        c.frame(6, 6, 250, 122, WHITE, 14, 3)
        c.label(title, 128, 52, 4.0, WHITE, INK, 4)
        c.rect(64, 80, 192, 108, GOLD, 12, INK, 3)
        c.label(sub, 128, 94, 2.2, INK)
        out["promo/promo_%d.png" % i] = c.png(alpha=False)
    return out


# -- particles and effects ----------------------------------------------------------------------
def soft(c, colour, falloff, seed=None, lumps=0):
    """A soft round puff: alpha falls off from the centre; with lumps its edge is uneven."""
    rng = Random(seed or 1)
    bumps = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.1, 0.25)) for _ in range(lumps)]
    n = c.width
    for y in range(n):
        for x in range(n):
            dx, dy = (x + 0.5 - n / 2) / (n / 2), (y + 0.5 - n / 2) / (n / 2)
            r = math.hypot(dx, dy)
            a = math.atan2(dy, dx)
            edge = 0.82 + sum(h * math.cos(3 * (a - p)) for p, h in bumps) / max(1, lumps) * 1.2
            t = max(0.0, 1 - r / edge)
            alpha = min(1.0, t * 2.2) ** falloff
            inner = mix(colour, WHITE, 0.25 * t)
            c.set(x, y, (inner[0], inner[1], inner[2], alpha * colour[3]))


def particles():
    out = {}
    c = Canvas(64, 64)
    soft(c, hex_colour("#D8C7A8"), 1.4, 61, 5)
    out["dust"] = c
    c = Canvas(64, 64)
    soft(c, hex_colour("#8A8A8A"), 1.2, 62, 6)
    out["smoke"] = c
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            dx, dy = (x + 0.5 - 32) / 30, (y + 0.5 - 32) / 9
            r = math.hypot(dx, dy)
            a = min(1.0, max(0.0, 1 - r) * 2.0)
            col = mix(hex_colour("#FFB020"), WHITE, max(0.0, 1 - r * 1.6))
            c.set(x, y, (col[0], col[1], col[2], a))
    out["spark"] = c
    c = Canvas(64, 64)
    # A flame: a round hot base drawn up to a point, yellow inside orange.
    for colour, k in ((hex_colour("#FF5A14", 0.9), 1.0), (hex_colour("#FFB020"), 0.7),
                      (hex_colour("#FFF0A0"), 0.4)):
        r = 20 * k
        c.circle(32, 44 - (1 - k) * 4, r, colour)
        c.polygon([(32 - r * 0.95, 44 - (1 - k) * 4 - r * 0.3), (32, 44 - r * 2.0 - (1 - k) * 4),
                   (32 + r * 0.95, 44 - (1 - k) * 4 - r * 0.3)], colour)
    out["fire"] = c
    c = Canvas(64, 64)
    soft(c, WHITE, 2.2)
    out["glow"] = c
    c = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            r = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
            a = max(0.0, 1 - abs(r - 0.8) / 0.14) ** 1.5
            c.set(x, y, (1.0, 1.0, 1.0, a))
    out["ring"] = c
    return {"particles/%s.png" % k: v.png() for k, v in out.items()}


def toon(word, burst, seed):
    c = Canvas(256, 256)
    rng = Random(seed)
    pts = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        r = (118 if i % 2 == 0 else 78) * rng.uniform(0.85, 1.0)
        pts.append((128 + r * math.cos(a), 128 + r * 0.8 * math.sin(a)))
    c.polygon(pts, hex_colour(burst), INK, 7)
    inner = [(128 + (x - 128) * 0.7, 128 + (y - 128) * 0.7) for x, y in pts]
    c.polygon(inner, shade(hex_colour(burst), 1.35))
    cell = min(9.0, 200 / (len(word) * 6 - 1))
    c.label(word, 128, 128, cell, RED, INK, 6)
    return c.png()


def cracks():
    c = Canvas(256, 256)
    rng = Random(909)
    dark = hex_colour("#1A1A1A", 0.9)

    def branch(x, y, angle, length, width, depth):
        while length > 4 and width > 0.6:
            step = rng.uniform(8, 18)
            angle += rng.uniform(-0.5, 0.5)
            nx, ny = x + step * math.cos(angle), y + step * math.sin(angle)
            c.line(x, y, nx, ny, width, dark)
            x, y = nx, ny
            length -= step
            width *= 0.93
            if depth < 3 and rng.uniform() < 0.28:
                branch(x, y, angle + rng.uniform(0.5, 1.1) * (1 if rng.uniform() < 0.5 else -1),
                       length * 0.6, width * 0.7, depth + 1)
    for k in range(7):
        branch(128 + rng.uniform(-12, 12), 128 + rng.uniform(-12, 12),
               2 * math.pi * k / 7 + rng.uniform(-0.3, 0.3),
               rng.uniform(80, 130), 5.0, 0)
    return c.png()


def files():
    out = []
    for rel, data in sorted(icons().items()):
        out.append(("pictures/" + rel, data))
    pictures = gorilla_pictures()
    for i, (rel, (canvas, data)) in enumerate(sorted(pictures.items())):
        out.append(("pictures/" + rel, data))
        name = gorilla.GORILLAS[i][0]
        out.append(("pictures/blueprints/blueprint_%d.png" % i, blueprint(canvas,
                                                                          name).png(alpha=False)))
    out.append(("pictures/splash_title.png", splash_title()))
    out.append(("pictures/menu_background.png", menu_background()))
    for rel, data in sorted(profiles().items()):
        out.append(("pictures/" + rel, data))
    for rel, data in sorted(promo().items()):
        out.append(("pictures/" + rel, data))
    for rel, data in sorted(particles().items()):
        out.append(("pictures/" + rel, data))
    for word, colour, seed in (("BOOM!", "#FFD23F", 1), ("POW!", "#4FC3F7", 2),
                               ("KAPOW!", "#FF9F1C", 3)):
        out.append(("pictures/effects/toon_%s.png" % word.strip("!").lower(),
                    toon(word, colour, seed)))
    out.append(("pictures/effects/cracks.png", cracks()))
    return out
