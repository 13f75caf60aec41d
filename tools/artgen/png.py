"""PNG files and a small canvas to paint them on.

The canvas keeps straight (not premultiplied) RGBA floats in 0..1. Shapes are given by their
signed distance (negative inside), so edges are smoothed over one pixel without supersampling.
"""

import math
import struct
import zlib


def encode(width, height, rows, alpha=True):
    """PNG bytes from rows of 8-bit channel values (RGBA or RGB)."""
    channels = 4 if alpha else 3
    raw = bytearray()
    for row in rows:
        assert len(row) == width * channels
        raw.append(0)
        raw.extend(row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I",
                                                                 zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    r, g, b = (int(text[i:i + 2], 16) / 255 for i in (0, 2, 4))
    if len(text) == 8:
        alpha = int(text[6:8], 16) / 255
    return (r, g, b, alpha)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def shade(colour, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) of the same hue."""
    if factor <= 1:
        return (colour[0] * factor, colour[1] * factor, colour[2] * factor) + tuple(colour[3:])
    t = min(1.0, factor - 1)
    return tuple(c + (1 - c) * t for c in colour[:3]) + tuple(colour[3:])


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(background) for _ in range(width * height)]

    # -- pixels ---------------------------------------------------------------------------------
    def blend(self, x, y, colour, coverage=1.0):
        if not (0 <= x < self.width and 0 <= y < self.height) or coverage <= 0:
            return
        a = colour[3] * min(1.0, coverage) if len(colour) > 3 else min(1.0, coverage)
        dst = self.pixels[y * self.width + x]
        out_a = a + dst[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            dst[i] = (colour[i] * a + dst[i] * dst[3] * (1 - a)) / out_a
        dst[3] = out_a

    def set(self, x, y, colour):
        self.pixels[y * self.width + x] = list(colour) + ([1.0] if len(colour) == 3 else [])

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def fill(self, colour):
        for p in self.pixels:
            p[:] = list(colour) + ([1.0] if len(colour) == 3 else [])

    def gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        for y in range(max(0, y0), min(self.height, y1)):
            c = mix(top, bottom, (y - y0) / max(1, y1 - y0 - 1))
            for x in range(self.width):
                self.blend(x, y, c)

    # -- shapes by distance -----------------------------------------------------------------------
    def shape(self, distance, box, colour, grow=0.0, lipschitz=1.0):
        """Paints where distance(x, y) - grow < 0; box = (x0, y0, x1, y1) bounds the shape.
        The distance may change by at most `lipschitz` per pixel: blocks of 8 x 8 pixels wholly
        inside or outside are then filled or skipped after one look at their centre."""
        x0, y0, x1, y1 = box
        x0 = max(0, int(math.floor(x0 - grow - 1)))
        y0 = max(0, int(math.floor(y0 - grow - 1)))
        x1 = min(self.width, int(math.ceil(x1 + grow + 1)))
        y1 = min(self.height, int(math.ceil(y1 + grow + 1)))
        reach = 4 * math.sqrt(2) * lipschitz + 0.5
        for by in range(y0, y1, 8):
            for bx in range(x0, x1, 8):
                ex, ey = min(bx + 8, x1), min(by + 8, y1)
                d0 = distance((bx + ex) / 2, (by + ey) / 2) - grow
                if d0 > reach:
                    continue
                full = d0 < -reach
                for y in range(by, ey):
                    for x in range(bx, ex):
                        d = -1.0 if full else distance(x + 0.5, y + 0.5) - grow
                        if d < 0.5:
                            self.blend(x, y, colour, 0.5 - d)

    def outlined(self, distance, box, colour, outline=None, width=0.0, lipschitz=1.0):
        if outline is not None and width > 0:
            self.shape(distance, box, outline, width, lipschitz)
        self.shape(distance, box, colour, 0.0, lipschitz)

    def circle(self, cx, cy, r, colour, outline=None, width=0.0):
        self.outlined(lambda x, y: math.hypot(x - cx, y - cy) - r,
                      (cx - r, cy - r, cx + r, cy + r), colour, outline, width)

    def ring(self, cx, cy, r, thickness, colour, outline=None, width=0.0):
        self.outlined(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - thickness / 2,
                      (cx - r - thickness, cy - r - thickness, cx + r + thickness,
                       cy + r + thickness),
                      colour, outline, width)

    def rect(self, x0, y0, x1, y1, colour, radius=0.0, outline=None, width=0.0):
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

        def d(x, y):
            qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
        self.outlined(d, (x0, y0, x1, y1), colour, outline, width)

    def frame(self, x0, y0, x1, y1, colour, radius=0.0, thickness=2.0):
        """The border of a rounded rectangle, `thickness` pixels wide, centred on its edge."""
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

        def d(x, y):
            qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
            inside = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
            return abs(inside) - thickness / 2
        self.shape(d, (x0 - thickness, y0 - thickness, x1 + thickness, y1 + thickness), colour)

    def line(self, ax, ay, bx, by, thickness, colour, outline=None, width=0.0):
        def d(x, y):
            px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
            t = max(0.0, min(1.0, (px * dx + py * dy) / max(1e-9, dx * dx + dy * dy)))
            return math.hypot(px - dx * t, py - dy * t) - thickness / 2
        r = thickness / 2
        self.outlined(d, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r),
                      colour, outline, width)

    def polygon(self, points, colour, outline=None, width=0.0):
        self.outlined(polygon_distance(points), bounds(points), colour, outline, width)

    def ellipse(self, cx, cy, rx, ry, colour, outline=None, width=0.0):
        k = min(rx, ry)
        self.outlined(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k,
                      (cx - rx, cy - ry, cx + rx, cy + ry), colour, outline, width)

    # -- text -------------------------------------------------------------------------------------
    def label(self, text, x, y, cell, colour, outline=None, width=0.0, spacing=1):
        """Block letters of the 5 x 7 font centred on (x, y), each dot `cell` pixels square,
        with an optional outline `width` pixels wide."""
        w = text_width(text, cell, spacing)
        x0, y0 = x - w / 2, y - 7 * cell / 2
        dots = set()
        column = 0
        for ch in text:
            glyph = FONT.get(ch.upper(), FONT[" "])
            for row, bits in enumerate(glyph):
                for col in range(5):
                    if bits[col] == "#":
                        dots.add((column + col, row))
            column += 5 + spacing
        reach = int(math.ceil(width / cell)) + 1

        def d(px, py):
            gx, gy = (px - x0) / cell, (py - y0) / cell
            ix, iy = int(math.floor(gx)), int(math.floor(gy))
            if (ix, iy) in dots:
                fx, fy = gx - ix, gy - iy
                edges = [e for e, n in ((fx, (ix - 1, iy)), (1 - fx, (ix + 1, iy)),
                                        (fy, (ix, iy - 1)), (1 - fy, (ix,
                                                                      iy + 1))) if n not in dots]
                return -cell * min(edges + [1.0])
            # With nothing lit within `reach` cells the nearest dot is at least that far.
            best = float(reach)
            for j in range(iy - reach, iy + reach + 1):
                for i in range(ix - reach, ix + reach + 1):
                    if (i, j) in dots:
                        qx = max(i - gx, gx - i - 1, 0.0)
                        qy = max(j - gy, gy - j - 1, 0.0)
                        best = min(best, math.hypot(qx, qy))
            return best * cell
        box = (x0, y0, x0 + w, y0 + 7 * cell)
        if outline is not None and width > 0:
            self.shape(d, box, outline, width)
        self.shape(d, box, colour)

    # -- output -----------------------------------------------------------------------------------
    def png(self, alpha=True):
        rows = []
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                p = self.pixels[y * self.width + x]
                values = p if alpha else p[:3]
                row.extend(max(0, min(255, int(round(v * 255)))) for v in values)
            rows.append(row)
        return encode(self.width, self.height, rows, alpha)

    def downsample(self, factor):
        """A smaller canvas, each pixel the alpha-weighted mean of factor x factor pixels."""
        out = Canvas(self.width // factor, self.height // factor)
        n = factor * factor
        for y in range(out.height):
            for x in range(out.width):
                acc = [0.0, 0.0, 0.0, 0.0]
                for j in range(factor):
                    for i in range(factor):
                        p = self.pixels[(y * factor + j) * self.width + x * factor + i]
                        for c in range(3):
                            acc[c] += p[c] * p[3]
                        acc[3] += p[3]
                a = acc[3] / n
                out.pixels[y * out.width + x] = ([acc[c] / acc[3] for c in range(3)] + [a]
                                                 if acc[3] > 0 else [0.0, 0.0, 0.0, 0.0])
        return out


def bounds(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))


def polygon_distance(points):
    n = len(points)

    def d(x, y):
        best = 1e18
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / max(1e-12, dx * dx + dy * dy)))
            ex, ey = x - ax - dx * t, y - ay - dy * t
            best = min(best, ex * ex + ey * ey)
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        dist = math.sqrt(best)
        return -dist if inside else dist
    return d


def star_points(cx, cy, outer, inner, count, turn=-math.pi / 2):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / count
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def text_width(text, cell, spacing=1):
    return (len(text) * (5 + spacing) - spacing) * cell


FONT = {
    " ": ["....."] * 7,
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    ".": [".....", ".....", ".....", ".....", ".....", ".....", "..#.."],
}
