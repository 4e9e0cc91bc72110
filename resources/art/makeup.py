"""The makeup screen's pictures: the ten shades of each face part (irises, lashes, eye shadow,
lips, blush, brows), the appliers that carry them, the item buttons of the side panel and the
six category buttons.

Face parts are centred where the screen puts them and drawn in the makeup face's frames
(art/face.py). Appliers carry their working end at their anchor: the top middle of the lipstick,
mascara wand and brow pencil, the left middle of the blush brush (the left edge of its head),
and, for the eye shadow wand (centre anchor), its sponge 65 points above the centre so that the
wand's path (y 543..586) sweeps the sponge over the lids.
"""

import math

from art import code, face
from art.common import (P, Pic, category_tile, circle, darker, ellipse, f, group, heart,
                        lighter, path, rect, sparkle, star, sy)

EYES = face.MAKEUP_EYES
TALL = face.MAKEUP_TALL

# (colour, ring) for eye colours 1..10
EYE_COLOURS = [
    ("#7b4a2e", None), ("#a8742f", "#e6c067"), ("#4fa34a", None), ("#1f9e8f", "#8fe3d0"),
    ("#4fa8e8", None), ("#2f5fd0", "#8fb8ff"), ("#8a4fd8", "#d2b0ff"), ("#7b8fa8", None),
    ("#e0a020", "#fff0a0"), ("#e85a9a", "#ffc2dc"),
]

# (count, length, curl, colour, width, lower lashes, liner width)
LASH_STYLES = [
    (3, 10, 0.3, "#3b2233", 3.5, False, 4.5), (4, 14, 0.6, "#2a1a22", 3.5, False, 5),
    (5, 18, 0.8, "#1d1018", 3.5, False, 5), (6, 20, 1.0, "#1d1018", 4.5, True, 6.5),
    (5, 16, 0.7, "#2a1a22", 4, True, 5.5), (4, 13, 0.5, "#6b3b2a", 3.5, False, 4.5),
    (5, 17, 0.8, "#2b3a78", 4, False, 5.5), (5, 16, 0.9, "#6a35b0", 4, True, 5.5),
    (3, 24, 1.2, "#1d1018", 5, False, 7), (6, 15, 0.7, "#c9206a", 3.5, True, 5),
]

# (colour, shimmer)
SHADOWS = [
    ("#ffb38a", False), ("#ff7fa8", False), ("#b58cf0", False), ("#7fc8f5", False),
    ("#7fdcb0", False), ("#f5c242", True), ("#c2337a", False), ("#2fb5b5", True),
    ("#8a7a9a", False), ("#8a3fd0", True),
]

LIP_COLOURS = ["#e89a9a", "#e85a7a", "#d62839", "#ff6f59", "#a8235a", "#ff69b4", "#7a2a5a",
               "#ff9e7a", "#e0218a", "#b86fd0"]

# (colour, strength). Shade 1 is a soft natural peach: the dress-up screen always shows it on the
# small face's cheeks, so it stays subtle.
BLUSHES = [
    ("#ffab96", 0.34), ("#ff8fb1", 0.6), ("#ff7a6a", 0.6), ("#f06292", 0.6), ("#ffa26b", 0.6),
    ("#d94c8a", 0.6), ("#c48ce8", 0.6), ("#ff5fa2", 0.65), ("#f0504a", 0.55),
    ("#f5a86a", 0.65),
]

# (colour, thickness, arch, tilt, tapered)
BROWS = [
    ("#6e4030", 9, 11, 0, True), ("#4a2a1c", 10, 9, 0, True), ("#22141a", 9, 12, 0, True),
    ("#a0502a", 9, 10, 0, True), ("#c8a060", 9, 10, 0, True), ("#4a2a1c", 6, 16, 0, True),
    ("#3a2218", 13, 4, 0, False), ("#5a3424", 9, 14, -4, True), ("#7a6a60", 8, 10, 2, True),
    ("#d9608a", 9, 12, 0, True),
]


def cover(cx, cy, x0, y0, x1, y1, pad=4):
    from art.spa import cover as c
    return c(cx, cy, x0, y0, x1, y1, pad)


# ----------------------------------------------------------------------------------------------
# Face parts (all pictures of one part have the same size)


def eye_pic(cx, cy, body_fn, box):
    w, h = cover(cx, cy, *box)
    pic = Pic(w, h, cx, cy)
    pic.add(group(body_fn(pic), transform=face.at_eyes(EYES)))
    return pic.svg()


EYE_BOX = (250, 570, 555, 705)  # both eyes with lashes, design points


def eye_balls(n):
    colour, ring = EYE_COLOURS[n - 1]
    return eye_pic(386.99469, 630.804871, lambda p: face.irises(p, colour, ring, tall=TALL),
                   EYE_BOX)


def lash_body(n):
    count, length, curl, colour, width, lower, liner = LASH_STYLES[n - 1]
    return (face.lid_line(colour, liner, tall=TALL)
            + face.lashes(count, length, curl, colour, width, lower, tall=TALL))


def eye_lashes(n):
    return eye_pic(389.989746, 639.7901, lambda p: lash_body(n), EYE_BOX)


def eye_shadow(n):
    colour, shimmer = SHADOWS[n - 1]
    return eye_pic(385.996307, 639.7901, lambda p: face.shadow(p, colour, shimmer, TALL), EYE_BOX)


def eye_brows(n):
    colour, thick, arch, tilt, taper = BROWS[n - 1]
    return eye_pic(393.983185, 647.777039, lambda p: face.brows(colour, thick, arch, tilt, taper,
                                                     tall=TALL),
                   (250, 635, 555, 740))


def lips_use(n):
    cx, cy = 392.984833, 502.016418
    w, h = cover(cx, cy, 340, 480, 430, 530)
    pic = Pic(w, h, cx, cy)
    mx, my = face.MOUTH_MAKEUP
    pic.add(group(face.lips(pic, LIP_COLOURS[n - 1], smile=face.MODEL["smile"], tall=TALL),
                  transform=f"translate({f(mx)},{f(sy(my))})"))
    return pic.svg()


def blush_use(n):
    cx, cy = 392.984833, 560.919678
    w, h = cover(cx, cy, 226, 510, 560, 590)
    pic = Pic(w, h, cx, cy)
    colour, strength = BLUSHES[n - 1]
    pic.add(face.blush_spots(pic, colour, strength))
    if n == 10:
        for x, y in face.CHEEKS_MAKEUP:
            for dx, dy in ((-14, -6), (10, 4), (20, -10)):
                pic.add(sparkle(x + dx, sy(y) + dy, 4, "#fff3c4", 0.9))
    return pic.svg()


# ----------------------------------------------------------------------------------------------
# Appliers


def lipstick(colour, w=56, h=170):
    """A lipstick coming up from below, the point of its bullet at the top middle."""
    pic = Pic(w, h)
    c = w / 2
    case = pic.lin([(0, "#ffe9a8"), (0.5, "#f7c548"), (1, "#c98f1a")], 0, 0, 1, 0)
    body = pic.lin([(0, lighter(colour, 0.3)), (0.5, colour), (1, darker(colour, 0.3))], 0, 0, 1, 0)
    # the bullet rises to a soft point at the top middle, the point that colours the lips; it is
    # as wide as the lips are tall and long enough that, with its point on the upper lip, it
    # lies across both
    pic.add(path(f"M{c - 16},52 L{c - 16},30 Q{c - 15},12 {c},2 Q{c + 12},6 {c + 16},18 "
                 f"L{c + 16},52Z", fill=body, stroke=darker(colour, 0.45), sw=2.5),
            path(f"M{c - 16},30 Q{c - 15},12 {c},2 Q{c + 12},6 {c + 16},18 Q{c},20 {c - 16},30Z",
                 fill=lighter(colour, 0.2), opacity=0.6),
            rect(c - 10, 14, 5, 32, 2.5, fill="#ffffff", opacity=0.5),
            rect(c - 19, 48, 38, 24, 5, fill=case, stroke="#9c6a10", sw=2.5),
            rect(c - 24, 70, 48, h - 76, 12, fill=pic.lin([(0, "#ffd1e4"), (1, "#e86fa5")], 0, 0,
                                                           1, 0),
                 stroke="#b0527f", sw=3),
            heart(c, 70 + (h - 76) / 2, 20, colour, stroke="#ffffff", sw=2),
            rect(c - 16, 78, 6, h - 94, 3, fill="#ffffff", opacity=0.45))
    return pic.svg()


def mascara(colour, w=44, h=190):
    """A mascara wand standing up, the brush at the top middle."""
    pic = Pic(w, h)
    c = w / 2
    out = [rect(c - 3, 4, 6, 64, 3, fill="#9aa6b8")]
    for i in range(12):
        y = 6 + i * 4.6
        out.append(rect(c - 9, y, 18, 3.2, 1.6, fill=colour))
    out.append(rect(c - 9, 66, 18, 14, 4, fill="#c9d3df", stroke="#7f8da3", sw=2))
    out.append(rect(c - 16, 78, 32, h - 84, 12,
                    fill=pic.lin([(0, lighter(colour, 0.5)), (1, colour)], 0, 0, 1, 0),
                    stroke=darker(colour, 0.4), sw=3))
    out.append(star(c, 78 + (h - 84) / 2, 10, "#ffffff"))
    out.append(rect(c - 10, 86, 5, h - 104, 2.5, fill="#ffffff", opacity=0.45))
    pic.add(*out)
    return pic.svg()


def shadow_wand(colour, w=56, h=220):
    """A sponge wand; the sponge is 65 points above the picture's centre."""
    pic = Pic(w, h)
    c = w / 2
    sponge_y = h / 2 - 65
    pic.add(rect(c - 4, sponge_y, 8, h - sponge_y - 8, 4,
                 fill=pic.lin([(0, "#ffd1e4"), (1, "#e86fa5")], 0, 0, 1, 0),
                 stroke="#b0527f", sw=2),
            ellipse(c, sponge_y, 17, 24, fill=colour, stroke=darker(colour, 0.35), sw=2.5),
            ellipse(c - 5, sponge_y - 8, 5, 8, fill="#ffffff", opacity=0.45),
            rect(c - 10, h - 70, 20, 60, 8, fill=pic.lin([(0, "#ffe9a8"), (1, "#e0a92a")], 0, 0,
                                                        1, 0),
                 stroke="#9c6a10", sw=2))
    return pic.svg()


BRUSH_SIZE = (200, 140)
# The head's half length along the handle and half width across it, picture pixels as drawn: a
# dome of bristles flaring from the ferrule.
BRUSH_HEAD = (14, 23)
BRUSH_RISE = 30  # degrees the handle rises from the head
SPOT_REACH = 0.9  # how far out on a blush spot (1: its edge) the brush's head may rest


def brush_anchor():
    """The blush brush's anchor in picture pixels from the top left, as the screen's table sets
    it."""
    ax, ay = code.anchor(code.MAKEUP, "blush_brush")
    return ax * BRUSH_SIZE[0], (1 - ay) * BRUSH_SIZE[1]


def brush_head():
    """The middle of the brush's head, picture pixels. The head leans with the handle, so its
    leftmost point, which is put on the anchor, lies up and left of its middle."""
    x, y = brush_anchor()
    a, b = BRUSH_HEAD
    t = math.radians(BRUSH_RISE)
    reach = math.hypot(a * math.cos(t), b * math.sin(t))
    return x + reach + 1, y + (b * b - a * a) * math.sin(t) * math.cos(t) / reach


def check_brush_on_cheeks():
    """Where the blush sweep turns on the cheeks (the steps of its path nearest each spot), the
    brush's head must rest on the spot. The picture is narrowed by 1 / TALL about the anchor for
    the squeezed layer, so its x offsets shrink by that much on the layer."""
    sweep = code.waypoints(code.MAKEUP, "kBlushPath")
    (ax, ay), (hx, hy) = brush_anchor(), brush_head()
    rx, ry = face.BLUSH_SPOT
    for spot in face.CHEEKS_MAKEUP:
        turn = min(sweep, key=lambda p, s=spot: math.dist(p, s))
        head = turn[0] + (hx - ax) / TALL, turn[1] + ay - hy
        if math.hypot((head[0] - spot[0]) / rx, (head[1] - spot[1]) / ry) > SPOT_REACH:
            raise ValueError(f"the blush brush's head misses the cheek spot at {spot} when the "
                             f"sweep turns at {turn}")


def blush_brush(colour, w=BRUSH_SIZE[0], h=BRUSH_SIZE[1]):
    """A blush brush lying on its head: the head's left edge is the anchor, the point the screen
    sweeps over the cheeks, so the head rests on each cheek's spot where the sweep turns there.
    The slim handle rises to the right, under the eye and above the corner of the mouth."""
    check_brush_on_cheeks()
    pic = Pic(w, h)
    a, b = BRUSH_HEAD
    bristle = pic.rad([(0, lighter(colour, 0.5)), (0.65, colour), (1, darker(colour, 0.2))],
                      0.38, 0.35, 0.7)
    metal = pic.lin([(0, "#ffffff"), (0.45, "#c9d3df"), (1, "#8797ad")])
    wood = pic.lin([(0, "#ffd1e4"), (0.6, "#f49ac2"), (1, "#d9578f")])
    # drawn along the x axis from the head's middle, then turned to rise
    handle = (path("M30,-6.5 C60,-8.5 98,-7.5 114,-6 Q126,-5 126,0 Q126,5 114,6 "
                   "C98,7.5 60,8.5 30,6.5Z", fill=wood, stroke="#b0527f", sw=2.5)
              + path("M38,-3.5 C64,-5.2 94,-4.6 110,-3.4", stroke="#ffffff", sw=2, opacity=0.6)
              + heart(108, 0.5, 8, "#ffffff"))
    head = (ellipse(0, 0, a, b, fill=bristle, stroke=darker(colour, 0.35), sw=2)
            + path(f"M{f(-a * 0.75)},{f(-b * 0.3)} Q{f(-a * 0.55)},{f(-b * 0.75)} "
                   f"{f(a * 0.05)},{f(-b * 0.82)}", stroke="#ffffff", sw=2.2, opacity=0.65)
            + path("".join(f"M{f(a - 4)},{f(b * k * 0.3)} L{f(-a * 0.6)},{f(b * k * 0.6)}"
                           for k in (-1, 0, 1)),
                   stroke=darker(colour, 0.3), sw=1.5, opacity=0.35))
    ferrule = (path(f"M{a - 4},-10.5 L{a + 18},-7.5 L{a + 18},7.5 L{a - 4},10.5Z", fill=metal,
                    stroke="#8797ad", sw=2)
               + path(f"M{a + 10},-8.5 L{a + 10},8.5", stroke="#8797ad", sw=1.5))
    hx, hy = brush_head()
    pic.add(group(handle + head + ferrule,
                  transform=f"translate({f(hx)},{f(hy)}) rotate({-BRUSH_RISE})"))
    return pic.svg()


def brow_pencil(w=34, h=180):
    pic = Pic(w, h)
    c = w / 2
    pic.add(path(f"M{c},2 L{c + 11},30 L{c - 11},30Z", fill="#f3d3a8", stroke="#b08050", sw=2),
            path(f"M{c},2 L{c + 4},12 L{c - 4},12Z", fill="#4a2a1c"),
            rect(c - 11, 30, 22, h - 48, 6,
                 fill=pic.lin([(0, "#a8734e"), (0.5, "#7a4630"), (1, "#5a301c")], 0, 0, 1, 0),
                 stroke="#3e2014", sw=2),
            rect(c - 11, h - 24, 22, 20, 6, fill="#ff8fb1", stroke="#c9487f", sw=2),
            rect(c - 7, 36, 4, h - 66, 2, fill="#ffffff", opacity=0.35))
    return pic.svg()


# ----------------------------------------------------------------------------------------------
# Side panel item buttons and category buttons

ITEM_W, ITEM_H = 96, 86


def item_tile(pic, colour="#ffffff", edge="#d7b8f2"):
    g = pic.rad([(0, "#ffffff"), (1, lighter(edge, 0.55))], 0.5, 0.35, 0.75)
    return (rect(6, 7, ITEM_W - 10, ITEM_H - 10, 22, fill="#3a2050", opacity=0.2)
            + rect(4, 3, ITEM_W - 10, ITEM_H - 10, 22, fill=g, stroke=edge, sw=4)
            + rect(12, 9, ITEM_W - 30, 12, 6, fill="#ffffff", opacity=0.7))


def item_button(draw, edge="#d7b8f2"):
    pic = Pic(ITEM_W, ITEM_H)
    pic.add(item_tile(pic, edge=edge), draw(pic, (ITEM_W - 6) / 2, (ITEM_H - 4) / 2))
    return pic.svg()


def eye_icon(pic, x, y, colour, ring, s=1.0):
    g = pic.rad([(0, lighter(colour, 0.5)), (0.55, colour), (1, darker(colour, 0.45))])
    body = (path("M-34,0 C-24,-24 24,-24 34,0 C24,22 -24,22 -34,0Z", fill="#ffffff",
                 stroke="#8a6a7a", sw=3)
            + circle(0, 0, 17, fill=g, stroke=darker(colour, 0.5), sw=2)
            + (circle(0, 0, 12, fill="none", stroke=ring, sw=2) if ring else "")
            + circle(0, 0, 7, fill="#22141f") + circle(-6, -6, 4.5, fill="#ffffff"))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def lash_icon(pic, x, y, n, s=1.0):
    """One eye with lash style n, seen big."""
    count, length, curl, colour, width, lower, liner = LASH_STYLES[n - 1]
    ex, ey = face.EYE_R
    body = (path(face.eye_white_shape(ex, ey), fill="#ffffff", stroke="#c79a9e", sw=2.5)
            + circle(ex + 1, ey - 2, 15, fill="#8a5a3c") + circle(ex + 1, ey - 2, 7, fill="#22141f")
            + circle(ex - 4, ey - 7, 4, fill="#ffffff")
            + face.lid_line(colour, liner, face.RIGHT_EYE)
            + face.lashes(count, length, curl, colour, width, lower, eyes=face.RIGHT_EYE))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)}) "
                                  f"translate({f(-ex)},{f(-ey + 4)})")


def palette_icon(pic, x, y, colour, shimmer, s=1.0):
    g = pic.rad([(0, lighter(colour, 0.4)), (1, colour)], 0.4, 0.4, 0.6)
    body = (ellipse(0, 4, 36, 28, fill="#f2e3f7", stroke="#9a7ab0", sw=3)
            + ellipse(0, 2, 27, 20, fill=g, stroke=darker(colour, 0.3), sw=2)
            + ellipse(-9, -5, 9, 4, fill="#ffffff", opacity=0.55))
    if shimmer:
        body += sparkle(8, 6, 5, "#ffffff") + sparkle(-10, 10, 3.5, "#ffffff")
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def lipstick_icon(pic, x, y, colour, s=1.0):
    body = pic.lin([(0, lighter(colour, 0.3)), (1, darker(colour, 0.2))], 0, 0, 1, 0)
    g = (path("M-10,-6 L-10,-24 Q-8,-34 10,-34 L10,-6Z", fill=body, stroke=darker(colour, 0.45),
              sw=2)
         + rect(-13, -8, 26, 14, 3, fill="#f7c548", stroke="#9c6a10", sw=2)
         + rect(-16, 5, 32, 30, 8, fill="#ffd1e4", stroke="#b0527f", sw=2.5)
         + heart(0, 20, 14, colour))
    return group(g, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def lips_icon(pic, x, y, colour, s=1.0):
    return group(face.lips(pic, colour, smile=2, width=30),
                 transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def blush_icon(pic, x, y, colour, strength, s=1.0):
    g = pic.rad([(0, lighter(colour, 0.2)), (0.8, colour), (1, darker(colour, 0.1))],
                0.4, 0.4, 0.6)
    body = (circle(0, 2, 30, fill="#f2e3f7", stroke="#9a7ab0", sw=3)
            + circle(0, 2, 23, fill=g, stroke=darker(colour, 0.25), sw=1.5)
            + heart(0, 2, 18, "#ffffff", stroke=None)
            + heart(0, 2, 12, colour))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def brow_icon(pic, x, y, n, s=1.0):
    colour, thick, arch, tilt, taper = BROWS[n - 1]
    ex, ey = face.EYE_R
    right = face.brows(colour, thick, arch, tilt, taper, face.RIGHT_EYE)
    return group(right, transform=f"translate({f(x)},{f(y)}) scale({f(s)}) "
                                  f"translate({f(-ex - 4)},{f(-ey - face.BROW_DY + 2)})")


# The category bar's buttons stand at different heights on the screen (Eyes, Shadow 230 and
# Lashes 260; Lips 270, Blush 250, Brows 200): each tile is drawn a little shorter and moved
# inside its picture towards the row's middle, so the rows read level.
ROW_SHIFT = {"Eyes": -12, "Lashes": 12, "Shadow": -12, "Lips": 12, "Blush": 12, "Brows": -12}


def category_button(icon, label, colour):
    def small_icon(pic, x, y):  # a little smaller, to fit the shorter tile above the name
        return group(icon(pic, 0, 0), transform=f"translate({f(x)},{f(y)}) scale(0.82)")
    return category_tile(160, 140, colour, label, small_icon, icon_y=40, label_size=22,
                         radius=32, margin=6, cap_half=46, shift=ROW_SHIFT[label], squeeze=24)


# The category rows' buttons and item patterns (makeup/categories.cpp).
CATEGORY_BUTTONS = code.pictures_of_members(code.MAKEUP, "kCategories", "button")
ITEM_BUTTONS = code.column(code.MAKEUP, "kCategories", "item_image")


def pictures():
    out = {}
    for n in range(1, 11):
        colour, ring = EYE_COLOURS[n - 1]
        lash_colour = LASH_STYLES[n - 1][3]
        shadow_colour, shimmer = SHADOWS[n - 1]
        blush_colour, strength = BLUSHES[n - 1]
        lip = LIP_COLOURS[n - 1]
        out[f"Eye_Ball_Use_{n}.png"] = eye_balls(n)
        out[f"Eye_Lash_Use_{n}.png"] = eye_lashes(n)
        out[f"Eye_Shadow_Use_{n}.png"] = eye_shadow(n)
        out[f"Eye_Brow_Use_{n}.png"] = eye_brows(n)
        out[f"Lips_Use_{n}.png"] = lips_use(n)
        out[f"Blush_Use_{n}.png"] = blush_use(n)
        out[f"Lips_Button_Use_(0{n}).png"] = lipstick(lip)
        out[f"Eye_Lash_Applier_(0{n}).png"] = mascara(lash_colour)
        out[f"Eye_Shadow_Applier_(0{n}).png"] = shadow_wand(shadow_colour)
        out[f"Blush_Brush_Use_{n}.png"] = blush_brush(blush_colour)
        out[f"Panel_Eye_Ball_Button_{n}.png"] = item_button(
            lambda p, x, y, c=colour, r=ring: eye_icon(p, x, y, c, r, 1.15))
        out[f"Panel_Eye_Lash_Button_{n}.png"] = item_button(
            lambda p, x, y, k=n: lash_icon(p, x - 4, y + 2, k, 0.74))
        out[f"Panel_Eye_Shadow_Button_{n}.png"] = item_button(
            lambda p, x, y, c=shadow_colour, sh=shimmer: palette_icon(p, x, y, c, sh, 1.05))
        out[f"Panel_Lips_Button_{n}.png"] = item_button(
            lambda p, x, y, c=lip: lips_icon(p, x, y - 4, c, 1.1))
        out[f"Panel_Blush_Button_{n}.png"] = item_button(
            lambda p, x, y, c=blush_colour, st=strength: blush_icon(p, x, y, c, st, 1.1))
        out[f"Panel_Eye_Brow_Button_{n}.png"] = item_button(
            lambda p, x, y, k=n: brow_icon(p, x, y + 4, k, 1.0))
    out["Eye_Brow_Use.png"] = brow_pencil()
    out["Eye_Ball_Button.png"] = category_button(
        lambda p, x, y: eye_icon(p, x, y, "#4fa8e8", None, 1.3), "Eyes", P["sky"])
    out["Eye_Lash_Button.png"] = category_button(
        lambda p, x, y: lash_icon(p, x, y + 4, 4, 0.95), "Lashes", P["violet"])
    out["Eye_Shadow_Button.png"] = category_button(
        lambda p, x, y: palette_icon(p, x, y, "#b58cf0", True, 1.2), "Shadow", P["lilac"])
    out["Lipstick_Button.png"] = category_button(
        lambda p, x, y: lipstick_icon(p, x, y + 2, "#e85a7a", 1.1), "Lips", P["red"])
    out["Blush_Button.png"] = category_button(
        lambda p, x, y: blush_icon(p, x, y, "#ff8fb1", 0.6, 1.2), "Blush", P["rose"])
    out["Eye_Brow_Button.png"] = category_button(
        lambda p, x, y: brow_icon(p, x, y, 1, 1.0), "Brows", P["amber"])
    return out
