"""Shared drawing kit for the game's pictures: the SVG document with its pixel size, placement in
design coordinates, the palette, soft outlines, gradients, and the holiday motifs (snowflakes,
sparkles, stars, hearts, fairy lights) that every screen uses.

Coordinates. The game's design area is 768 x 1024 points with y up; one design point is one
pixel. A picture that the game centres at design point (cx, cy) is written with `Pic(w, h, cx,
cy)`: its body is drawn in screen coordinates of the whole design area (x right, y down, so a
design point (x, y) is drawn at (x, sy(y))), and the picture is the w x h window of the design
area around (cx, cy). Pictures that are not tied to a place (buttons, tools) use `Pic(w, h)` and
draw in their own 0..w x 0..h space.
"""

import math

H = 1024
FONT = "Comfortaa"


def sy(y):
    """Design y (up) to SVG y (down)."""
    return H - y


def f(v):
    """Number for SVG text: short and stable."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(*xy):
    return " ".join(f"{f(x)},{f(y)}" for x, y in xy)


# ----------------------------------------------------------------------------------------------
# Colour


def rgb(hexcol):
    hexcol = hexcol.lstrip("#")
    return tuple(int(hexcol[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ra, rb)))


def darker(c, t=0.3):
    return mix(c, "#3a1d2e", t)


def lighter(c, t=0.4):
    return mix(c, "#ffffff", t)


# The holiday palette.
P = {
    "night": "#2b3a78", "dusk": "#5b4c9e", "lilac": "#b9a3e8", "ice": "#cfeaf8",
    "snow": "#ffffff", "cream": "#fff5e6", "berry": "#d6336c", "red": "#e84a5f",
    "rose": "#ff8fb1", "blush": "#ffc2d4", "pine": "#2f9e6e", "mint": "#8fe3c0",
    "gold": "#f7c548", "amber": "#f39c32", "cocoa": "#7a4a3a", "sky": "#7cc6f2",
    "teal": "#33b5b5", "violet": "#9b5de5", "outline": "#5a2d4a",
    "skin": "#ffdcc8", "skin_shade": "#f5b9a0", "skin_line": "#d98b78",
    "hair": "#7a4630", "hair_dark": "#4e2a1c",
}


# ----------------------------------------------------------------------------------------------
# The document


class Pic:
    """One picture. Collects gradients and filters under unique ids."""

    def __init__(self, w, h, cx=None, cy=None):
        self.w, self.h = int(w), int(h)
        if cx is None:
            self.view = (0, 0)
        else:
            self.view = (cx - w / 2, sy(cy) - h / 2)
        self.parts = []
        self.defs = []
        self.n = 0

    def add(self, *items):
        self.parts.extend(items)
        return self

    def _id(self, kind):
        self.n += 1
        return f"{kind}{self.n}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" '
                         f'y2="{f(y2)}"{units}>{stop_list(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = f' fx="{f(fx)}" fy="{f(fy)}"'
        self.defs.append(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"'
                         f'{focus}{units}>{stop_list(stops)}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, std):
        fid = self._id("b")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{f(std)}"/></filter>')
        return f"url(#{fid})"

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f"url(#{cid})"

    def svg(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="{f(self.view[0])} {f(self.view[1])} {self.w} {self.h}">'
                f'{defs}{"".join(self.parts)}</svg>\n')


def for_layer(svg, k, fixed_x=None):
    """The picture redrawn for a layer that squeezes its height by k: everything is narrowed by k
    about the vertical line through fixed_x (picture pixels from the left; the middle by
    default), so it shows as designed, k times its size, once squeezed. The canvas, and so the
    hit box the game takes from it, stays the same, and a tool's working point on that line stays
    where the screen expects it."""
    head_end = svg.index(">") + 1
    head = svg[:head_end]
    i = head.index('viewBox="') + 9
    vx, _, w, _ = (float(v) for v in head[i:head.index('"', i)].split())
    x = vx + (w / 2 if fixed_x is None else fixed_x)
    body = svg[head_end:svg.rindex("</svg>")]
    defs = ""
    if body.startswith("<defs>"):
        cut = body.index("</defs>") + 7
        defs, body = body[:cut], body[cut:]
    return (f'{head}{defs}<g transform="translate({f(x)},0) scale({f(k)},1) '
            f'translate({f(-x)},0)">{body}</g></svg>\n')


def stop_list(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = f' stop-opacity="{f(s[2])}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{f(off)}" stop-color="{col}"{op}/>')
    return "".join(out)


# ----------------------------------------------------------------------------------------------
# Shapes


def attrs(fill="none", stroke=None, sw=None, opacity=None, extra=""):
    a = f'fill="{fill}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{f(sw if sw is not None else 3)}"'
        a += ' stroke-linejoin="round" stroke-linecap="round"'
    if opacity is not None:
        a += f' opacity="{f(opacity)}"'
    return a + (" " + extra if extra else "")


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, rot=0, **kw):
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{t} {attrs(**kw)}/>'


def rect(x, y, w, h, r=0, **kw):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
            f'{attrs(**kw)}/>')


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def poly(points, **kw):
    return f'<polygon points="{pts(*points)}" {attrs(**kw)}/>'


def line(x1, y1, x2, y2, stroke, sw=3, opacity=None):
    op = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
            f'stroke-width="{f(sw)}" stroke-linecap="round"{op}/>')


def group(*items, transform=None, opacity=None, clip=None, filt=None):
    a = ""
    if transform:
        a += f' transform="{transform}"'
    if opacity is not None:
        a += f' opacity="{f(opacity)}"'
    if clip:
        a += f' clip-path="{clip}"'
    if filt:
        a += f' filter="{filt}"'
    return f"<g{a}>{''.join(items)}</g>"


def text(x, y, s, size, fill="#ffffff", stroke=None, sw=None, anchor="middle", weight="bold",
         spacing=None):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    st = ""
    if stroke:
        st = (f' stroke="{stroke}" stroke-width="{f(sw or size / 8)}" stroke-linejoin="round" '
              f'paint-order="stroke"')
    sp = f' letter-spacing="{f(spacing)}"' if spacing is not None else ""
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{FONT}" font-weight="{weight}" '
            f'font-size="{f(size)}" text-anchor="{anchor}" fill="{fill}"{st}{sp}>{s}</text>')


def star_points(cx, cy, r1, r2, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(cx, cy, r, fill, stroke=None, sw=2, inner=0.48, n=5, rot=-90, rounded=True):
    d = round_poly(star_points(cx, cy, r, r * inner, n, rot), 0.18 if rounded else 0)
    return path(d, fill=fill, stroke=stroke, sw=sw)


def round_poly(points, k=0.2):
    """A closed path through the points with the corners softened (k of each edge rounded)."""
    if k <= 0:
        return "M" + " L".join(pts(p) for p in points) + "Z"
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        a = (p1[0] + (p0[0] - p1[0]) * k, p1[1] + (p0[1] - p1[1]) * k)
        b = (p1[0] + (p2[0] - p1[0]) * k, p1[1] + (p2[1] - p1[1]) * k)
        d.append(("M" if i == 0 else "L") + pts(a) + " Q" + pts(p1) + " " + pts(b))
    return " ".join(d) + "Z"


def smooth_path(points, closed=True):
    """A path through the points (SVG coordinates) with soft curves between them: each span is
    a cubic whose handles follow the neighbours' direction (Catmull-Rom), so an outline given as
    a handful of points on its contour comes out as one flowing shape."""
    n = len(points)
    d = "M" + pts(points[0])
    spans = n if closed else n - 1
    for i in range(spans):
        p0 = points[i - 1] if (closed or i > 0) else points[i]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{pts(c1)} {pts(c2)} {pts(p2)}"
    return d + ("Z" if closed else "")


def sparkle(cx, cy, r, fill="#ffffff", opacity=1.0):
    """A four-pointed twinkle."""
    k = r * 0.18
    d = (f"M{f(cx)},{f(cy - r)} Q{f(cx + k)},{f(cy - k)} {f(cx + r)},{f(cy)} "
         f"Q{f(cx + k)},{f(cy + k)} {f(cx)},{f(cy + r)} Q{f(cx - k)},{f(cy + k)} "
         f"{f(cx - r)},{f(cy)} Q{f(cx - k)},{f(cy - k)} {f(cx)},{f(cy - r)}Z")
    return path(d, fill=fill, opacity=opacity)


def snowflake(cx, cy, r, color="#ffffff", sw=None, opacity=1.0, rot=0):
    """Six arms with two pairs of little branches each."""
    sw = sw or max(1.2, r / 7)
    parts = []
    for i in range(6):
        a = math.radians(rot + i * 60)
        ca, sa = math.cos(a), math.sin(a)
        parts.append(line(cx, cy, cx + r * ca, cy + r * sa, color, sw))
        for t, L in ((0.5, 0.3), (0.75, 0.22)):
            bx, by = cx + r * t * ca, cy + r * t * sa
            for s in (-1, 1):
                b = a + s * math.radians(45)
                parts.append(line(bx, by, bx + r * L * math.cos(b), by + r * L * math.sin(b),
                                  color, sw * 0.8))
    return group(*parts, opacity=opacity)


def heart(cx, cy, s, fill, stroke=None, sw=2):
    """A heart s wide, centred."""
    k = s / 2
    d = (f"M{f(cx)},{f(cy + k * 0.9)} C{f(cx - k * 1.1)},{f(cy + k * 0.1)} "
         f"{f(cx - k * 1.05)},{f(cy - k * 0.95)} {f(cx - k * 0.5)},{f(cy - k * 0.95)} "
         f"C{f(cx - k * 0.15)},{f(cy - k * 0.95)} {f(cx)},{f(cy - k * 0.6)} {f(cx)},"
         f"{f(cy - k * 0.45)} C{f(cx)},{f(cy - k * 0.6)} {f(cx + k * 0.15)},{f(cy - k * 0.95)} "
         f"{f(cx + k * 0.5)},{f(cy - k * 0.95)} C{f(cx + k * 1.05)},{f(cy - k * 0.95)} "
         f"{f(cx + k * 1.1)},{f(cy + k * 0.1)} {f(cx)},{f(cy + k * 0.9)}Z")
    return path(d, fill=fill, stroke=stroke, sw=sw)


def shine(cx, cy, rx, ry, opacity=0.55, rot=0):
    """The soft white gloss on a round, shiny thing."""
    return ellipse(cx, cy, rx, ry, rot=rot, fill="#ffffff", opacity=opacity)


class Rng:
    """A small deterministic generator (the same picture every run)."""

    def __init__(self, seed):
        self.s = seed * 2654435761 % 2 ** 32 or 1

    def next(self):
        self.s ^= (self.s << 13) & 0xFFFFFFFF
        self.s ^= self.s >> 17
        self.s ^= (self.s << 5) & 0xFFFFFFFF
        return self.s / 2 ** 32

    def uniform(self, a, b):
        return a + (b - a) * self.next()


def snow_sky(pic, w, h, top, bottom, seed, flakes=40, sparkles=25, x0=0, y0=0):
    """A night-to-dusk sky full of snow and twinkles over the rectangle (x0, y0, w, h)."""
    g = pic.lin([(0, top), (1, bottom)], x0, y0, x0, y0 + h, user=True)
    out = [rect(x0, y0, w, h, fill=g)]
    rng = Rng(seed)
    for _ in range(sparkles):
        out.append(sparkle(x0 + rng.uniform(0, w), y0 + rng.uniform(0, h * 0.7),
                           rng.uniform(4, 11), opacity=rng.uniform(0.5, 0.95)))
    for _ in range(flakes):
        r = rng.uniform(5, 16)
        out.append(snowflake(x0 + rng.uniform(0, w), y0 + rng.uniform(0, h), r,
                             opacity=rng.uniform(0.45, 0.9), rot=rng.uniform(0, 60)))
    for _ in range(flakes * 2):
        out.append(circle(x0 + rng.uniform(0, w), y0 + rng.uniform(0, h), rng.uniform(1.5, 4),
                          fill="#ffffff", opacity=rng.uniform(0.4, 0.9)))
    return "".join(out)


GARLAND_COLOURS = [P["red"], P["gold"], P["mint"], P["sky"], P["rose"], P["violet"]]


def garland_curve(x0, y0, x1, y1, sag):
    """The garland's wire between two points: a quadratic curve as (start, control, end)."""
    return (x0, y0), ((x0 + x1) / 2, max(y0, y1) + sag), (x1, y1)


def garland_point(curve, t):
    """The point at t along a garland's curve; t beyond 0..1 carries the same curve on."""
    (ax, ay), (mx, my), (bx, by) = curve
    return ((1 - t) ** 2 * ax + 2 * (1 - t) * t * mx + t * t * bx,
            (1 - t) ** 2 * ay + 2 * (1 - t) * t * my + t * t * by)


def garland_bulb(x, y, c, r=7):
    """One bulb hanging from the wire at (x, y), its glow around it."""
    return (circle(x, y + r, r * 1.9, fill=c, opacity=0.25)
            + ellipse(x, y + r, r * 0.75, r, fill=c, stroke=darker(c, 0.3), sw=1.2)
            + rect(x - 2.5, y - 1, 5, 4, 1, fill="#6b7b5a")
            + circle(x - r * 0.25, y + r * 0.6, r * 0.25, fill="#ffffff", opacity=0.7))


def fairy_lights(x0, y0, x1, y1, sag, n, seed=1, r=7):
    """A garland of coloured bulbs hanging between two points."""
    curve = garland_curve(x0, y0, x1, y1, sag)
    (mx, my) = curve[1]
    out = [path(f"M{f(x0)},{f(y0)} Q{f(mx)},{f(my)} {f(x1)},{f(y1)}", stroke="#3d5c3a", sw=2.5)]
    rng = Rng(seed)
    for i in range(n):
        x, y = garland_point(curve, (i + 0.5) / n)
        c = GARLAND_COLOURS[(i + int(rng.uniform(0, 3))) % len(GARLAND_COLOURS)]
        out.append(garland_bulb(x, y, c, r))
    return "".join(out)


def drift_humps(x0, x1, rng):
    """Rolling drifts' humps from x0 to just past x1, as (start, width, height) each, drawn from
    the generator `rng`."""
    out = []
    x = x0
    while x < x1:
        step = rng.uniform(90, 160)
        out.append((x, step, rng.uniform(10, 35)))
        x += step
    return out


def snow_ground(pic, x0, x1, y, depth, seed=3, humps=None):
    """Rolling snow drifts from y down by depth: the humps drift_humps gives from seed, or
    the given ones (in order, each starting where the last ended), the snow's shading the same."""
    humps = humps or drift_humps(x0, x1, Rng(seed))
    d = f"M{f(humps[0][0])},{f(y + depth)} L{f(humps[0][0])},{f(y)} "
    for x, step, rise in humps:
        d += f"Q{f(x + step / 2)},{f(y - rise)} {f(x + step)},{f(y)} "
    d += f"L{f(x + step)},{f(y + depth)} Z"
    g = pic.lin([(0, "#ffffff"), (1, "#d7e6f7")], 0, y - 30, 0, y + depth, user=True)
    return path(d, fill=g, stroke="#c2d6ee", sw=3)


def snow_cap_bar(cx, top, half_w):
    """A bar of snow lying along the top edge of a tile or sign, centred at cx."""
    d = (f"M{f(cx - half_w)},{f(top + 6)} Q{f(cx - half_w * 0.5)},{f(top + 16)} {f(cx)},"
         f"{f(top + 7)} Q{f(cx + half_w * 0.5)},{f(top + 15)} {f(cx + half_w)},{f(top + 6)} "
         f"Q{f(cx + half_w * 0.6)},{f(top - 6)} {f(cx)},{f(top - 5)} Q{f(cx - half_w * 0.6)},"
         f"{f(top - 6)} {f(cx - half_w)},{f(top + 6)}Z")
    return path(d, fill="#ffffff", stroke="#c9dcf2", sw=2)


def category_tile(w, h, colour, label, draw, icon_y, label_size, radius, margin, cap_half,
                    shift=0, squeeze=0):
    """A category button of the makeup and dress-up screens: a rounded tile in the category's
    colour with a picture and the category's name, capped with snow. draw(pic, x, y) draws the
    picture centred at (x, y). shift moves the tile down (or up, negative) inside the picture
    box, which stays the button's size and so its hit box; squeeze makes the tile that much
    shorter, to leave the room."""
    pic = Pic(w, h)
    g = pic.rad([(0, "#ffffff"), (0.75, lighter(colour, 0.55)), (1, lighter(colour, 0.25))],
                0.5, 0.35, 0.8)
    m = margin
    tw, th = w - 2 * m - 4, h - 2 * m - 8 - squeeze
    x, y = m, m + 2 + squeeze / 2 + shift
    cx = x + tw / 2
    # the names are white on the tile's colour: a deep outline of the same hue keeps them
    # readable on the palest tiles too
    pic.add(rect(x + 4, y + 6, tw, th, radius, fill="#3a2050", opacity=0.22),
            rect(x, y, tw, th, radius, fill=g, stroke=darker(colour, 0.3), sw=5),
            rect(x + 16, y + 8, tw - 44, th * 0.13, th * 0.065, fill="#ffffff", opacity=0.7),
            draw(pic, cx, y + icon_y),
            text(cx, y + th - label_size * 0.55, label, label_size, "#ffffff",
                 stroke=darker(colour, 0.62), sw=label_size * 0.3),
            snow_cap_bar(cx, y, cap_half), sparkle(x + tw - 16, y + 16, m + 2))
    return pic.svg()


def drop_shadow(shape_svg, dx=0, dy=5, opacity=0.22):
    """A flat offset copy under a shape (cheap and crisp; no filters)."""
    return group(shape_svg, transform=f"translate({f(dx)},{f(dy)})", opacity=opacity)
