"""The dress-up screen's pictures: the standing girl and her small face, the ten items of each
category as worn and as panel buttons, and the category buttons.

The girl stands with her middle line at x = 378, head 808..924 (the makeup face at 0.3, so the
makeup eyelash picture that the screen borrows lands on her eyes), shoulders at y 782, waist 625,
hips 540, feet at y 244. Every worn picture of a category has one size and is drawn in screen
coordinates around the position the screen gives that layer, so whichever item is worn lands on
her body.
"""

import math

from art import code, face
from art.common import (P, Pic, Rng, category_tile, circle, darker, ellipse, f, group, heart,
                        lighter, line, path, rect, smooth_path, snowflake, sparkle, star, sy)

AXIS = 378.0
HEAD = (377.9, 859.4)  # centre of the small face
EARS = ((327.1, 853.0), (425.5, 853.0))

# Layer centres and the one size for all pictures of a category.
DRESS_AT, DRESS_SIZE = (333.083221, 469.070557), (400, 700)
HAIR_AT, HAIR_SIZE = (367.027466, 839.462158), (300, 460)
EARRING_AT, EARRING_SIZE = (377.011047, 846.450684), (160, 110)
NECKLACE_AT, NECKLACE_SIZE = (376.012695, 772.572021), (160, 120)
PURSE_AT, PURSE_SIZE = (366.029114, 801.524475), (300, 620)
SHOES_AT, SHOES_SIZE = (315.112732, 244.436203), (260, 100)


def D(x, y):
    """A design point as SVG 'x,y'."""
    return f"{f(x)},{f(sy(y))}"


# ----------------------------------------------------------------------------------------------
# The girl


def body(pic, tall=face.DRESS_TALL, head=True):
    """The girl without clothes or hair; tall is how much taller her face is drawn (her own
    screen squeezes her layer). Without head, everything from the neck down."""
    skin = pic.lin([(0, P["skin"]), (1, P["skin_shade"])], 0, 0, 1, 0)
    line_c = P["skin_line"]
    out = []
    # legs: a full thigh, a soft knee, the curve of the calf and a slim ankle, each foot wholly
    # inside where the shoes are drawn, its toes pointing out as the shoes' do
    for (fx, fy), s in zip(FEET, (-1, 1)):
        out.append(path(smooth_path(leg_points(fx, s)), fill=skin, stroke=line_c, sw=2.5))
        kx = fx + s * 7
        out.append(path(f"M{D(kx - 6, 410)} Q{D(kx, 403)} {D(kx + 6, 410)}", stroke=line_c,
                        sw=1.5, opacity=0.55))
        out.append(foot(fx, fy, s, line_c))
    # arms: a rounded shoulder, the upper arm narrowing to a soft elbow that bends a little,
    # the forearm tapering to a slim wrist, and a hand with a thumb and fingers
    for sx, hx in ((-1, HANDS[0]), (1, HANDS[1])):
        out.append(path(smooth_path(arm_points(sx, hx)), fill=skin, stroke=line_c, sw=2.5))
        ex = AXIS + sx * 87
        out.append(path(f"M{D(ex - sx * 7, 680)} q{f(sx * 4)},3 {f(sx * 8)},1", stroke=line_c,
                        sw=1.5, opacity=0.6))
        out.append(hand(hx, WRIST_Y, sx, line_c))
    # a short neck
    neck = pic.lin([(0, P["skin_shade"]), (0.4, P["skin"])])
    out.append(path(f"M{D(AXIS - 15, 812)} C{D(AXIS - 15, 796)} {D(AXIS - 17, 784)} "
                    f"{D(AXIS - 22, SHOULDER - 4)} L{D(AXIS + 22, SHOULDER - 4)} "
                    f"C{D(AXIS + 17, 784)} {D(AXIS + 15, 796)} {D(AXIS + 15, 812)}Z", fill=neck,
                    stroke=line_c, sw=2.2))
    # a simple leotard under the clothes
    suit = pic.lin([(0, "#fff4fb"), (1, "#f3d9ee")])
    top = SHOULDER
    d = (f"M{D(AXIS - 52, top)} Q{D(AXIS, top + 10)} {D(AXIS + 52, top)} C{D(AXIS + 58, 700)} "
         f"{D(AXIS + 40, 650)} {D(AXIS + 38, 625)} C{D(AXIS + 52, 580)} {D(AXIS + 60, 545)} "
         f"{D(AXIS + 56, 500)} L{D(AXIS + 8, 496)} L{D(AXIS, 520)} L{D(AXIS - 8, 496)} "
         f"L{D(AXIS - 56, 500)} C{D(AXIS - 60, 545)} {D(AXIS - 52, 580)} {D(AXIS - 38, 625)} "
         f"C{D(AXIS - 40, 650)} {D(AXIS - 58, 700)} {D(AXIS - 52, top)}Z")
    out.append(path(d, fill=suit, stroke="#d3a6c8", sw=2.5))
    if head:
        out.append(head_skin(pic, tall))
    return "".join(out)


def head_skin(pic, tall=face.DRESS_TALL):
    """Her head: the makeup face at 0.3 (ears, face, nose, cheeks)."""
    return group(face.skin(pic, with_neck=False, tall=tall),
                 transform=face.dress_transform(face.MAKEUP_FACE))


SHOULDER = 782  # the top of her shoulders (design y)
HANDS = (AXIS - 91, AXIS + 91)  # her wrists' x
WRIST_Y = 584


def leg_points(fx, s):
    """Contour of one leg (SVG points) from the hip down to the ankle, which stands in the middle
    of the shoes' shafts over the foot at fx; s is -1 for her right leg (screen left)."""
    hip, knee = fx + s * 6, fx + s * 4
    # (height, centre, half width on her inner side, on her outer side)
    rows = ((550, hip, 25, 25), (470, hip, 22, 22), (405, knee, 13, 13), (350, knee - s * 1, 13, 15),
            (288, fx, 7, 8), (256, fx, 6.5, 6.5))
    outer = [(c + s * wo, y) for y, c, wi, wo in rows]
    inner = [(c - s * wi, y) for y, c, wi, wo in reversed(rows)]
    return [(x, sy(y)) for x, y in outer + inner]


def foot(x, y, s, line_c):
    """A bare foot seen from the front and side, its toes pointing out (s), sized to stay
    inside every shoe."""
    d = "M-11,-6 Q-13,2 -8,5 L14,5 Q22,5 21,0 Q19,-5 10,-6 Q2,-9 -4,-11 Q-10,-11 -11,-6Z"
    flip = " scale(-1,1)" if s < 0 else ""
    return group(path(d, fill=P["skin"], stroke=line_c, sw=2),
                 transform=f"translate({f(x)},{f(sy(y))}){flip}")


def arm_points(sx, hx):
    """Contour of one arm (SVG points) from the shoulder to the wrist at hx; sx is -1 for her
    right arm (screen left), 1 for her left. The upper arm falls nearly straight, the elbow
    bends it a little out, and the forearm tapers to the wrist."""
    sh = AXIS + sx * 50  # the shoulder joint
    ex = AXIS + sx * 87  # the elbow
    return [(x, sy(y)) for x, y in (
        (sh - sx * 8, SHOULDER + 3), (sh + sx * 6, SHOULDER - 1), (sh + sx * 13, SHOULDER - 16),
        (ex + sx * 11, 716), (ex + sx * 9, 676), (hx + sx * 9, 630), (hx + sx * 6.5, WRIST_Y),
        (hx - sx * 6.5, WRIST_Y), (hx - sx * 8.5, 628), (ex - sx * 8, 672), (ex - sx * 10, 712),
        (sh - sx * 4, 744))]


def hand(x, y, sx, line_c):
    """A relaxed hand hanging from the wrist at (x, y) (design): the palm turned to the front, four
    fingers a little apart, the thumb out towards her body."""
    skin = P["skin"]
    fingers = [((-5.5, 16), (-7, 31)), ((-1.8, 17), (-2.2, 34)), ((1.8, 17), (2.2, 33)),
               ((5.2, 15), (6.4, 28))]
    thumb = ((-6, 6), (-13, 17))
    bones = fingers + [thumb]
    ink = "".join(line(a[0], a[1], b[0], b[1], line_c, 6.4) for a, b in bones)
    ink += line(0, 3, 0, 13, line_c, 17.4)
    fill = line(0, 3, 0, 13, skin, 14.6)
    fill += "".join(line(a[0], a[1], b[0], b[1], skin, 4.2) for a, b in bones)
    crease = path("M-4,12 Q-1,15 3,13", stroke=line_c, sw=1.1, opacity=0.55)
    flip = " scale(-1,1)" if sx < 0 else ""
    return group(ink + fill + crease, transform=f"translate({f(x)},{f(sy(y))}) scale(1.3){flip}")


def character():
    pic = Pic(320, 820, 360.03894, 526.975403)
    pic.add(body(pic))
    return pic.svg()


def dress_face_part(cx, cy, w, h, draw, frame):
    pic = Pic(w, h, cx, cy)
    pic.add(group(draw(pic), transform=face.dress_transform(frame)))
    return pic.svg()


def dress_lip():
    cx, cy = 377.011047, 834.470337
    pic = Pic(40, 24, cx, cy)
    x, y = face.makeup_to_dress(*face.MOUTH_MAKEUP)
    pic.add(group(face.lips(pic, face.MODEL["lips"], smile=face.MODEL["smile"],
                            tall=face.DRESS_TALL),
                  transform=f"translate({f(x)},{f(sy(y))}) scale(0.32)"))
    return pic.svg()


# ----------------------------------------------------------------------------------------------
# Dresses

# (main colour, accent, hem y, hem half-width, pattern, sleeves)
DRESSES = [
    ("#d62839", "#ffffff", 430, 110, "fur", "puff"),
    ("#8fd3f5", "#ffffff", 265, 150, "snowflakes", "none"),
    ("#ff8fbf", "#ffd1e4", 480, 125, "tutu", "none"),
    ("#2f9e6e", "#f7c548", 380, 105, "belt", "long"),
    ("#b58cf0", "#fff3a0", 400, 115, "stars", "puff"),
    ("#f5c242", "#fff6c8", 265, 130, "sequins", "none"),
    ("#ffffff", "#a8dcff", 265, 155, "frost", "long"),
    ("#c2337a", "#ffffff", 430, 110, "dots", "puff"),
    ("#1fa3a3", "#bff5f0", 265, 115, "scales", "none"),
    ("#ffffff", "#e0283c", 430, 110, "stripes", "puff"),
]


def dress_shape(hem_y, hem_w):
    waist = 625
    top = SHOULDER
    return (f"M{D(AXIS - 46, top)} Q{D(AXIS, top - 16)} {D(AXIS + 46, top)} "
            f"C{D(AXIS + 52, 700)} {D(AXIS + 38, 660)} {D(AXIS + 37, waist)} "
            f"C{D(AXIS + hem_w * 0.55, waist - 60)} {D(AXIS + hem_w, hem_y + 80)} "
            f"{D(AXIS + hem_w, hem_y)} Q{D(AXIS, hem_y - 22)} {D(AXIS - hem_w, hem_y)} "
            f"C{D(AXIS - hem_w, hem_y + 80)} {D(AXIS - hem_w * 0.55, waist - 60)} "
            f"{D(AXIS - 37, waist)} C{D(AXIS - 38, 660)} {D(AXIS - 52, 700)} {D(AXIS - 46, top)}Z")


def dress_art(pic, n):
    colour, accent, hem_y, hem_w, pattern, sleeves = DRESSES[n - 1]
    g = pic.lin([(0, lighter(colour, 0.25)), (0.5, colour), (1, darker(colour, 0.15))], 0, 0, 1,
                0)
    outline = darker(colour, 0.4) if colour != "#ffffff" else "#9ab5d3"
    shape = dress_shape(hem_y, hem_w)
    clip = pic.clip(f'<path d="{shape}"/>')
    out = []
    if sleeves == "puff":
        for s in (-1, 1):
            out.append(ellipse(AXIS + s * 56, sy(SHOULDER - 14), 22, 18, fill=g, stroke=outline,
                               sw=2.5))
    elif sleeves == "long":
        for s, hx in zip((-1, 1), HANDS):
            d = (f"M{D(AXIS + s * 48, SHOULDER)} C{D(AXIS + s * 74, SHOULDER - 12)} "
                 f"{D(hx + s * 14, 650)} {D(hx + s * 12, 580)} L{D(hx - s * 12, 580)} C{D(hx - s * 6, 640)} "
                 f"{D(AXIS + s * 44, 700)} {D(AXIS + s * 36, 745)}Z")
            out.append(path(d, fill=g, stroke=outline, sw=2.5))
            out.append(rect(hx - 14, sy(588), 28, 12, 6, fill=accent, stroke=outline, sw=2))
    out.append(path(shape, fill=g, stroke=outline, sw=3))
    inner = []
    rng = Rng(n * 7)
    if pattern == "fur":
        inner.append(path(f"M{D(AXIS - hem_w - 10, hem_y + 14)} Q{D(AXIS, hem_y - 8)} "
                          f"{D(AXIS + hem_w + 10, hem_y + 14)} L{D(AXIS + hem_w + 10, hem_y - 30)} "
                          f"L{D(AXIS - hem_w - 10, hem_y - 30)}Z", fill=accent))
        inner.append(rect(AXIS - 60, sy(SHOULDER), 120, 16, 8, fill=accent))
        for i in range(3):
            inner.append(circle(AXIS, sy(720 - i * 30), 5, fill=accent))
    elif pattern == "snowflakes":
        for _ in range(14):
            inner.append(snowflake(AXIS + rng.uniform(-hem_w, hem_w), sy(rng.uniform(hem_y, 700)),
                                   rng.uniform(7, 12), color=accent, opacity=0.9))
    elif pattern == "tutu":
        for k in range(4):
            y = 610 - k * 36
            inner.append(path(f"M{D(AXIS - 140, y - 20)} Q{D(AXIS, y + 10)} {D(AXIS + 140, y - 20)}",
                              stroke=accent, sw=10, opacity=0.8))
        inner.append(heart(AXIS, sy(700), 26, "#ffffff", stroke=None))
    elif pattern == "belt":
        inner.append(rect(AXIS - 60, sy(640), 120, 20, 4, fill=accent))
        inner.append(rect(AXIS - 12, sy(643), 24, 26, 5, fill="none", stroke="#9c6a10", sw=3))
    elif pattern == "stars":
        for _ in range(10):
            inner.append(star(AXIS + rng.uniform(-hem_w, hem_w), sy(rng.uniform(hem_y, 720)),
                              rng.uniform(7, 11), accent))
    elif pattern == "sequins":
        for _ in range(90):
            inner.append(circle(AXIS + rng.uniform(-hem_w, hem_w), sy(rng.uniform(hem_y, 770)),
                                rng.uniform(2, 3.5), fill=accent, opacity=rng.uniform(0.5, 1)))
    elif pattern == "frost":
        for _ in range(12):
            inner.append(snowflake(AXIS + rng.uniform(-hem_w, hem_w), sy(rng.uniform(hem_y, 620)),
                                   rng.uniform(8, 14), color=accent, opacity=0.9))
        inner.append(path(f"M{D(AXIS - 37, 625)} L{D(AXIS + 37, 625)}", stroke=accent, sw=8))
    elif pattern == "dots":
        for i in range(-5, 6):
            for j in range(12):
                inner.append(circle(AXIS + i * 26 + (j % 2) * 13, sy(760 - j * 30), 6,
                                    fill=accent, opacity=0.9))
    elif pattern == "scales":
        for j in range(18):
            for i in range(-5, 6):
                x = AXIS + i * 22 + (j % 2) * 11
                y = 600 - j * 20
                inner.append(path(f"M{D(x - 10, y)} Q{D(x, y - 14)} {D(x + 10, y)}",
                                  stroke=accent, sw=2, opacity=0.8))
    elif pattern == "stripes":
        for i in range(-12, 12):
            x = AXIS + i * 28
            inner.append(path(f"M{D(x, 800)} L{D(x + 160, 380)}", stroke=accent, sw=10))
    inner.append(path(f"M{D(AXIS - 40, 740)} Q{D(AXIS - 46, 640)} {D(AXIS - 20, 600)}",
                      stroke="#ffffff", sw=6, opacity=0.35))
    out.append(group("".join(inner), clip=clip))
    out.append(path(shape, stroke=outline, sw=3))
    out.append(sparkle(AXIS + 30, sy(735), 7, "#ffffff", 0.9))
    return "".join(out)


def dress_use(n):
    pic = Pic(*DRESS_SIZE, *DRESS_AT)
    pic.add(dress_art(pic, n))
    return pic.svg()


# ----------------------------------------------------------------------------------------------
# Hair

# (colour, style, accessory colour)
HAIRS = [
    ("#6b3b2a", "long", None), ("#f2c86a", "pigtails", "#e0283c"), ("#b5532e", "wavy", None),
    ("#2a1a22", "bob", "#ff8fb1"), ("#ff8fc0", "ponytail", "#9b5de5"),
    ("#dff2ff", "braid", "#8fd3f5"), ("#8a4a2a", "puffs", "#2f9e6e"),
    ("#4a2a1c", "bun", "#d62839"), ("#b58cf0", "side", "#fff3a0"), ("#e8b04a", "santa", "#d62839"),
]


def face_hole():
    """The face oval the hair must leave free (design), as an SVG sub-path."""
    cx, cy = HEAD
    return (f"M{f(cx - 52)},{f(sy(cy))} a52,60 0 1,0 104,0 a52,60 0 1,0 -104,0Z")


def hair_art(pic, n):
    colour, style, acc = HAIRS[n - 1]
    g = pic.lin([(0, lighter(colour, 0.25)), (1, darker(colour, 0.2))])
    edge = darker(colour, 0.45)
    cx, cy = HEAD
    top = 930
    out = []
    # the crown: a cap over the top of the head with bangs, leaving the face open
    crown = (f"M{D(cx - 62, 850)} C{D(cx - 72, 920)} {D(cx - 40, top + 12)} {D(cx, top + 14)} "
             f"C{D(cx + 40, top + 12)} {D(cx + 72, 920)} {D(cx + 62, 850)} "
             f"L{D(cx + 50, 862)} C{D(cx + 46, 890)} {D(cx + 30, 902)} {D(cx + 10, 898)} "
             f"Q{D(cx - 10, 906)} {D(cx - 24, 896)} Q{D(cx - 44, 900)} {D(cx - 50, 862)}Z")
    long_sides = (f"M{D(cx - 60, 880)} C{D(cx - 86, 800)} {D(cx - 84, 700)} {D(cx - 70, 650)} "
                  f"Q{D(cx - 50, 640)} {D(cx - 40, 660)} C{D(cx - 52, 720)} {D(cx - 50, 800)} "
                  f"{D(cx - 46, 850)}Z "
                  f"M{D(cx + 60, 880)} C{D(cx + 86, 800)} {D(cx + 84, 700)} {D(cx + 70, 650)} "
                  f"Q{D(cx + 50, 640)} {D(cx + 40, 660)} C{D(cx + 52, 720)} {D(cx + 50, 800)} "
                  f"{D(cx + 46, 850)}Z")
    if style in ("long", "side", "santa"):
        out.append(path(long_sides, fill=g, stroke=edge, sw=2.5))
    elif style == "wavy":
        for s in (-1, 1):
            d = f"M{D(cx + s * 60, 880)} "
            for k in range(5):
                y0 = 860 - k * 45
                d += f"Q{D(cx + s * (92 if k % 2 else 74), y0 - 22)} {D(cx + s * 70, y0 - 45)} "
            d += f"L{D(cx + s * 44, 650)} "
            for k in range(5):
                y0 = 650 + k * 45
                d += f"Q{D(cx + s * (56 if k % 2 else 44), y0 + 22)} {D(cx + s * 46, y0 + 45)} "
            d += "Z"
            out.append(path(d, fill=g, stroke=edge, sw=2.5))
    elif style == "pigtails":
        for s in (-1, 1):
            out.append(path(f"M{D(cx + s * 58, 880)} C{D(cx + s * 110, 860)} {D(cx + s * 120, 760)}"
                            f" {D(cx + s * 92, 700)} Q{D(cx + s * 80, 690)} {D(cx + s * 78, 720)} "
                            f"C{D(cx + s * 92, 780)} {D(cx + s * 80, 840)} {D(cx + s * 52, 850)}Z",
                            fill=g, stroke=edge, sw=2.5))
            out.append(bow(cx + s * 64, 878, acc, 0.8))
    elif style == "bob":
        out.append(path(f"M{D(cx - 60, 880)} C{D(cx - 80, 840)} {D(cx - 76, 812)} {D(cx - 56, 800)}"
                        f" L{D(cx - 44, 830)}Z M{D(cx + 60, 880)} C{D(cx + 80, 840)} "
                        f"{D(cx + 76, 812)} {D(cx + 56, 800)} L{D(cx + 44, 830)}Z",
                        fill=g, stroke=edge, sw=2.5))
    elif style == "ponytail":
        out.append(path(f"M{D(cx + 40, 920)} C{D(cx + 120, 940)} {D(cx + 130, 820)} "
                        f"{D(cx + 96, 700)} Q{D(cx + 84, 690)} {D(cx + 82, 720)} "
                        f"C{D(cx + 100, 800)} {D(cx + 90, 880)} {D(cx + 40, 895)}Z",
                        fill=g, stroke=edge, sw=2.5))
        out.append(bow(cx + 52, 918, acc, 0.8))
    elif style == "braid":
        out.append(path(long_sides.split("Z")[0] + "Z", fill=g, stroke=edge, sw=2.5))
        for k in range(7):
            y = 850 - k * 30
            out.append(ellipse(cx + 66 + (k % 2) * 4, sy(y), 15, 17, fill=g, stroke=edge, sw=2))
        out.append(bow(cx + 68, 640, acc, 0.6))
    if style in ("puffs", "bun", "bob", "ponytail", "pigtails"):
        # face-framing locks in front of the ears
        for sx in (-1, 1):
            out.append(path(f"M{D(cx + sx * 44, 900)} C{D(cx + sx * 70, 880)} {D(cx + sx * 72, 840)}"
                            f" {D(cx + sx * 60, 810)} Q{D(cx + sx * 52, 830)} {D(cx + sx * 48, 860)}"
                            f"Z", fill=g, stroke=edge, sw=2.5))
    if style == "puffs":
        for s in (-1, 1):
            out.append(circle(cx + s * 62, sy(922), 30, fill=g, stroke=edge, sw=2.5))
            out.append(rect(cx + s * 62 - 12, sy(900), 24, 8, 4, fill=acc))
    if style == "bun":
        out.append(circle(cx, sy(944), 26, fill=g, stroke=edge, sw=2.5))
        out.append(holly(cx + 20, 952))
    out.append(path(crown, fill=g, stroke=edge, sw=2.5))
    out.append(path(f"M{D(cx - 36, 912)} Q{D(cx - 6, 928)} {D(cx + 30, 914)}", stroke="#ffffff",
                    sw=4, opacity=0.35))
    if style == "side":
        out.append(path(f"M{D(cx - 50, 905)} Q{D(cx + 10, 930)} {D(cx + 58, 880)} "
                        f"Q{D(cx + 20, 900)} {D(cx - 50, 905)}Z", fill=darker(colour, 0.1),
                        stroke=edge, sw=2))
        out.append(star(cx + 46, sy(900), 9, acc, stroke=darker(acc, 0.4), sw=1.5))
    if style == "santa":
        out.append(santa_hat(pic, acc))
    if style == "long":
        out.append(heart(cx - 46, sy(912), 14, "#ff8fb1", stroke="#c9487f", sw=1.5))
    return "".join(out)


def santa_hat(pic, colour="#d62839"):
    """A Santa hat on the small head, its bobble falling to her left, over a thick fur brim that
    wraps round her head: it dips at the front, its edges are tufted, and it is shaded
    underneath."""
    cx = HEAD[0]
    edge = darker(colour, 0.4)
    out = [path(f"M{D(cx - 60, 924)} C{D(cx - 50, 1000)} {D(cx + 60, 1016)} "
                f"{D(cx + 108, 944)} Q{D(cx + 92, 936)} {D(cx + 86, 950)} "
                f"C{D(cx + 70, 968)} {D(cx + 50, 950)} {D(cx + 60, 924)}Z", fill=colour,
                stroke=edge, sw=2.5),
           path(f"M{D(cx - 36, 958)} C{D(cx - 10, 984)} {D(cx + 50, 986)} {D(cx + 88, 956)}",
                stroke=lighter(colour, 0.35), sw=4, opacity=0.7)]
    # the brim: a band between two curves that sag at the front, tufted along both edges
    top = [(cx + x, sy(944 - 14 * (1 - (x / 70) ** 2))) for x in range(-70, 71, 14)]
    bottom = [(cx + x, sy(922 - 16 * (1 - (x / 72) ** 2))) for x in range(72, -73, -12)]
    tufts = []
    for (x0, y0), (x1, y1), k in [(a, b, -1) for a, b in zip(top, top[1:])] + \
            [(a, b, 1) for a, b in zip(bottom, bottom[1:])]:
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        tufts.append(f"Q{f(mx)},{f(my + k * 7)} {f(x1)},{f(y1)}")
    band = (f"M{f(top[0][0])},{f(top[0][1])} " + " ".join(tufts[:len(top) - 1])
            + f" Q{f(cx + 78)},{f(sy(934))} {f(bottom[0][0])},{f(bottom[0][1])} "
            + " ".join(tufts[len(top) - 1:])
            + f" Q{f(cx - 78)},{f(sy(934))} {f(top[0][0])},{f(top[0][1])}Z")
    fur = pic.lin([(0, "#ffffff"), (0.6, "#f4f8ff"), (1, "#c9d8ee")])
    out.append(path(band, fill=fur, stroke="#b8cbe6", sw=2))
    rng = Rng(11)
    for _ in range(14):
        x = rng.uniform(-60, 60)
        y = 932 - 14 * (1 - (x / 70) ** 2) + rng.uniform(-4, 5)
        out.append(circle(cx + x, sy(y), rng.uniform(2, 3.4), fill="#ffffff", opacity=0.9))
    # the bobble, fluffy too
    bx, by = cx + 108, 940
    for a_ in range(0, 360, 40):
        r = math.radians(a_)
        out.append(circle(bx + 10 * math.cos(r), sy(by) + 10 * math.sin(r), 6, fill="#ffffff",
                          stroke="#c9d8ee", sw=1.5))
    out.append(circle(bx, sy(by), 11, fill="#ffffff"))
    out.append(circle(bx - 4, sy(by) - 4, 4, fill="#ffffff"))
    out.append(path(f"M{D(bx - 6, by - 8)} q6,-5 12,0", stroke="#c9d8ee", sw=1.5))
    return "".join(out)


def bow(x, y, colour, s=1.0):
    d = darker(colour, 0.35)
    body = (path("M0,0 L-22,-12 Q-28,0 -22,12Z", fill=colour, stroke=d, sw=2)
            + path("M0,0 L22,-12 Q28,0 22,12Z", fill=colour, stroke=d, sw=2)
            + circle(0, 0, 6, fill=lighter(colour, 0.2), stroke=d, sw=2))
    return group(body, transform=f"translate({f(x)},{f(sy(y))}) scale({f(s)})")


def holly(x, y):
    body = (ellipse(-9, 0, 10, 5, rot=-20, fill="#2f9e6e", stroke="#1d6b47", sw=1.5)
            + ellipse(9, 0, 10, 5, rot=20, fill="#2f9e6e", stroke="#1d6b47", sw=1.5)
            + circle(-2, -3, 4, fill="#e0283c") + circle(3, 2, 4, fill="#e0283c"))
    return group(body, transform=f"translate({f(x)},{f(sy(y))})")


def hair_use(n):
    pic = Pic(*HAIR_SIZE, *HAIR_AT)
    pic.add(hair_art(pic, n))
    return pic.svg()


# ----------------------------------------------------------------------------------------------
# Earrings, necklaces, purses, shoes

EARRINGS = [
    ("stud", "#f7c548"), ("hoop", "#f7c548"), ("star", "#ffe680"), ("snowflake", "#bfe3ff"),
    ("heart", "#ff6f9f"), ("drop", "#7cc6f2"), ("bell", "#f7c548"), ("candy", "#e0283c"),
    ("pearl", "#fff8f0"), ("gift", "#2f9e6e"),
]


def earring_shape(kind, colour, x, y, s=1.0):
    d = darker(colour, 0.4)
    if kind == "stud":
        b = circle(0, 0, 5, fill=colour, stroke=d, sw=1.5) + circle(-1.5, -1.5, 1.5, fill="#ffffff")
    elif kind == "hoop":
        b = circle(0, 10, 10, fill="none", stroke=d, sw=4) + circle(0, 10, 10, fill="none",
                                                                    stroke=colour, sw=2.2)
    elif kind == "star":
        b = line(0, 0, 0, 6, "#c9a030", 1.5) + star(0, 14, 9, colour, stroke=d, sw=1.5)
    elif kind == "snowflake":
        b = line(0, 0, 0, 6, "#9ab5d3", 1.5) + snowflake(0, 14, 9, color="#ffffff", sw=2) + \
            snowflake(0, 14, 9, color=colour, sw=1.2)
    elif kind == "heart":
        b = line(0, 0, 0, 5, "#c9a030", 1.5) + heart(0, 12, 14, colour, stroke=d, sw=1.5)
    elif kind == "drop":
        b = (line(0, 0, 0, 6, "#c9a030", 1.5)
             + path("M0,6 C4,12 7,16 7,19 C7,23 4,25 0,25 C-4,25 -7,23 -7,19 C-7,16 -4,12 0,6Z",
                    fill=colour, stroke=d, sw=1.5) + circle(-2, 18, 1.5, fill="#ffffff"))
    elif kind == "bell":
        b = (line(0, 0, 0, 5, "#c9a030", 1.5)
             + path("M-8,20 Q-8,6 0,6 Q8,6 8,20Z", fill=colour, stroke=d, sw=1.5)
             + circle(0, 21, 2.5, fill=d) + rect(-3, 3, 6, 4, 2, fill="#e0283c"))
    elif kind == "candy":
        b = (path("M0,24 L0,8 Q0,2 5,2 Q10,2 10,8", stroke="#ffffff", sw=5)
             + path("M0,24 L0,8 Q0,2 5,2 Q10,2 10,8", stroke=colour, sw=5,
                    extra='stroke-dasharray="4 4"'))
    elif kind == "pearl":
        b = (circle(0, 0, 3.5, fill=colour, stroke="#c9b8a8", sw=1)
             + circle(0, 9, 4.5, fill=colour, stroke="#c9b8a8", sw=1)
             + circle(0, 19, 6, fill=colour, stroke="#c9b8a8", sw=1) + circle(-2, 17, 1.8,
                                                                               fill="#ffffff"))
    else:  # gift
        b = (line(0, 0, 0, 6, "#c9a030", 1.5) + rect(-7, 6, 14, 14, 2, fill=colour, stroke=d, sw=1.5)
             + rect(-1.5, 6, 3, 14, 0, fill="#e0283c") + rect(-7, 11.5, 14, 3, 0, fill="#e0283c"))
    return group(b, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def earring_use(n):
    kind, colour = EARRINGS[n - 1]
    pic = Pic(*EARRING_SIZE, *EARRING_AT)
    for ex, ey in EARS:
        pic.add(earring_shape(kind, colour, ex, sy(ey)))
    return pic.svg()


NECKLACES = [
    ("pearls", "#fff8f0"), ("heart", "#ff6f9f"), ("star", "#f7c548"), ("snowflake", "#8fd3f5"),
    ("beads", None), ("choker", "#9b5de5"), ("crystal", "#bfe3ff"), ("bell", "#f7c548"),
    ("candy", "#e0283c"), ("locket", "#f7c548"),
]


def necklace_art(pic, n, cx, cy, s=1.0):
    kind, colour = NECKLACES[n - 1]
    out = []
    # the chain: a U under the neck, in design coordinates relative to (cx, cy)
    chain = "M-24,-22 Q0,22 24,-22"
    if kind == "choker":
        out.append(path("M-18,-28 Q0,-16 18,-28", stroke=darker(colour, 0.3), sw=8))
        out.append(path("M-18,-28 Q0,-16 18,-28", stroke=colour, sw=5))
        out.append(heart(0, -14, 12, "#ff8fb1", stroke="#c9487f", sw=1.5))
    elif kind in ("pearls", "beads"):
        rainbow = ["#e84a5f", "#f39c32", "#f7c548", "#2f9e6e", "#7cc6f2", "#9b5de5"]
        for i in range(13):
            t = i / 12
            x = -24 + 48 * t
            y = (1 - t) ** 2 * -22 + 2 * (1 - t) * t * 22 + t * t * -22
            c = colour if kind == "pearls" else rainbow[i % 6]
            out.append(circle(x, y, 3.6, fill=c, stroke=darker(c, 0.3), sw=0.8))
    else:
        out.append(path(chain, stroke="#c9a030", sw=2))
        pend = {"heart": lambda: heart(0, 8, 16, colour, stroke=darker(colour, 0.4), sw=1.5),
                "star": lambda: star(0, 9, 10, colour, stroke=darker(colour, 0.4), sw=1.5),
                "snowflake": lambda: snowflake(0, 9, 10, color="#ffffff", sw=2.4)
                + snowflake(0, 9, 10, color=colour, sw=1.4),
                "crystal": lambda: path("M0,0 L8,8 L0,20 L-8,8Z", fill=colour,
                                        stroke=darker(colour, 0.4), sw=1.5),
                "bell": lambda: path("M-8,16 Q-8,2 0,2 Q8,2 8,16Z", fill=colour,
                                     stroke=darker(colour, 0.4), sw=1.5)
                + circle(0, 17, 2.5, fill="#9c6a10"),
                "candy": lambda: path("M0,22 L0,6 Q0,0 5,0 Q10,0 10,6", stroke="#ffffff", sw=5)
                + path("M0,22 L0,6 Q0,0 5,0 Q10,0 10,6", stroke=colour, sw=5,
                       extra='stroke-dasharray="4 4"'),
                "locket": lambda: circle(0, 10, 9, fill=colour, stroke="#9c6a10", sw=1.5)
                + heart(0, 10, 9, "#ff8fb1")}[kind]
        out.append(pend())
    return group("".join(out), transform=f"translate({f(cx)},{f(cy)}) scale({f(s)})")


NECK_BASE = (AXIS, 790)  # where the chain hangs from (design)


def necklace_use(n):
    pic = Pic(*NECKLACE_SIZE, *NECKLACE_AT)
    pic.add(necklace_art(pic, n, NECK_BASE[0], sy(NECK_BASE[1]) + 6, 1.0))
    return pic.svg()


PURSES = [
    ("#d62839", "heart"), ("#8fd3f5", "snowflake"), ("#ff8fbf", "bow"), ("#2f9e6e", "gold"),
    ("#b58cf0", "star"), ("#f7c548", "round"), ("#ffffff", "fluffy"), ("#7a4a3a", "buckle"),
    ("#1fa3a3", "shell"), ("#e0283c", "gift"),
]

BAG_AT = (476.0, 590.0)  # the bag hangs at her hip, from a strap over her shoulder


def purse_art(pic, n, x, y, s=1.0):
    colour, kind = PURSES[n - 1]
    dk = darker(colour, 0.4) if colour != "#ffffff" else "#9ab5d3"
    g = pic.lin([(0, lighter(colour, 0.3)), (1, colour)])
    out = [path("M-18,-18 Q0,-44 18,-18", stroke=dk, sw=4)]
    if kind == "round":
        out.append(circle(0, 6, 26, fill=g, stroke=dk, sw=2.5))
    elif kind == "shell":
        out.append(path("M-28,14 Q-30,-20 0,-24 Q30,-20 28,14Z", fill=g, stroke=dk, sw=2.5))
        for k in (-16, -6, 6, 16):
            out.append(line(0, 12, k, -20, dk, 1.5))
    else:
        out.append(rect(-30, -18, 60, 44, 12, fill=g, stroke=dk, sw=2.5))
        out.append(path("M-30,-6 Q0,8 30,-6", stroke=dk, sw=2))
    deco = {"heart": lambda: heart(0, 8, 16, "#ffffff"),
            "snowflake": lambda: snowflake(0, 8, 10, color="#ffffff"),
            "bow": lambda: bow_local("#ffffff"),
            "gold": lambda: rect(-8, -2, 16, 10, 3, fill="#f7c548", stroke="#9c6a10", sw=1.5),
            "star": lambda: star(0, 8, 10, "#fff3a0", stroke="#c9a030", sw=1.5),
            "round": lambda: heart(0, 6, 14, "#ff6f9f"),
            "fluffy": lambda: "".join(circle(-24 + i * 8, 24, 5, fill="#ffffff", stroke="#c9dcf2",
                                             sw=1) for i in range(7)),
            "buckle": lambda: rect(-7, -4, 14, 12, 2, fill="none", stroke="#f7c548", sw=3),
            "shell": lambda: circle(0, 14, 4, fill="#fff8f0"),
            "gift": lambda: rect(-3, -18, 6, 44, 0, fill="#f7c548")
            + rect(-30, 2, 60, 6, 0, fill="#f7c548")}[kind]
    out.append(deco())
    out.append(sparkle(18, -8, 5, "#ffffff"))
    return group("".join(out), transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def bow_local(colour):
    d = "#c9487f"
    return (path("M0,6 L-12,0 Q-15,6 -12,12Z", fill=colour, stroke=d, sw=1.5)
            + path("M0,6 L12,0 Q15,6 12,12Z", fill=colour, stroke=d, sw=1.5)
            + circle(0, 6, 3.5, fill=colour, stroke=d, sw=1.5))


def purse_use(n):
    colour, kind = PURSES[n - 1]
    pic = Pic(*PURSE_SIZE, *PURSE_AT)
    bx, by = BAG_AT
    strap = darker(colour, 0.4) if colour != "#ffffff" else "#9ab5d3"
    # strap from her shoulder down to the bag's handle
    pic.add(path(f"M{D(AXIS + 40, SHOULDER)} Q{D(bx + 10, 720)} {D(bx, by + 30)}", stroke=strap, sw=4),
            purse_art(pic, n, bx, sy(by), 1.0))
    return pic.svg()


SHOES = [
    ("#d62839", "boot", "#ffffff"), ("#8fd3f5", "flat", "#ffffff"), ("#ff8fbf", "heel", None),
    ("#2a1a22", "mary", "#f7c548"), ("#b58cf0", "heel", "#fff3a0"), ("#f7c548", "flat", None),
    ("#ffffff", "boot", "#a8dcff"), ("#7a4a3a", "boot", "#fff5e6"), ("#1fa3a3", "flat", "#bff5f0"),
    ("#e0283c", "mary", "#ffffff"),
]

FEET = ((346.0, 248.0), (410.0, 248.0))


def shoe_art(pic, n, x, y, mirror=False, s=1.0):
    colour, kind, accent = SHOES[n - 1]
    dk = darker(colour, 0.45) if colour != "#ffffff" else "#9ab5d3"
    g = pic.lin([(0, lighter(colour, 0.3)), (1, colour)])
    out = []
    if kind == "boot":
        out.append(path("M-14,-40 L12,-40 L14,-6 Q30,-4 30,8 L-18,8 Q-22,-6 -14,-40Z", fill=g,
                        stroke=dk, sw=2.5))
        out.append(rect(-17, -44, 32, 10, 5, fill=accent or "#ffffff", stroke=dk, sw=1.5))
    elif kind == "heel":
        out.append(path("M-18,-4 Q-4,-14 10,-6 Q26,-2 28,6 L-14,6 L-16,14 L-20,14Z", fill=g,
                        stroke=dk, sw=2.5))
        if accent:
            out.append(bow_local(accent).replace("#c9487f", dk))
    elif kind == "mary":
        out.append(path("M-18,-4 Q0,-16 20,-6 Q30,-2 30,6 Q0,10 -20,6Z", fill=g, stroke=dk,
                        sw=2.5))
        out.append(path("M-8,-10 L4,-12", stroke=accent or dk, sw=3))
        out.append(circle(4, -12, 2.5, fill=accent or dk))
    else:  # flat
        out.append(path("M-18,-2 Q0,-12 20,-4 Q30,0 30,6 Q0,10 -20,6Z", fill=g, stroke=dk,
                        sw=2.5))
        if accent:
            out.append(star(6, -4, 5, accent))
    out.append(ellipse(-4, -2, 8, 2.5, fill="#ffffff", opacity=0.5))
    flip = " scale(-1,1)" if mirror else ""
    return group("".join(out), transform=f"translate({f(x)},{f(y)}) scale({f(s)}){flip}")


def shoes_use(n):
    pic = Pic(*SHOES_SIZE, *SHOES_AT)
    for (x, y), mirror in zip(FEET, (True, False)):
        pic.add(shoe_art(pic, n, x, sy(y), mirror, 1.0))
    return pic.svg()


# ----------------------------------------------------------------------------------------------
# Panel buttons and category buttons


def tile(pic, w, h, edge):
    g = pic.rad([(0, "#ffffff"), (1, lighter(edge, 0.6))], 0.5, 0.35, 0.8)
    return (rect(6, 7, w - 10, h - 10, 24, fill="#3a2050", opacity=0.2)
            + rect(4, 3, w - 10, h - 10, 24, fill=g, stroke=edge, sw=4)
            + rect(14, 9, w - 34, 12, 6, fill="#ffffff", opacity=0.7))


def panel_button(w, h, edge, draw):
    pic = Pic(w, h)
    pic.add(tile(pic, w, h, edge), draw(pic))
    return pic.svg()


def framed(pic, w, h, art, box, pad=8):
    """Draws design-space art (box = x0, y0, x1, y1 in design) fitted into the tile."""
    x0, y0, x1, y1 = box
    s = min((w - 10 - 2 * pad) / (x1 - x0), (h - 10 - 2 * pad) / (y1 - y0))
    cx, cy = (x0 + x1) / 2, sy((y0 + y1) / 2)
    return group(art, transform=f"translate({f((w - 6) / 2)},{f((h - 6) / 2)}) scale({f(s)}) "
                                f"translate({f(-cx)},{f(-cy)})")


def category_button(draw, label, colour):
    return category_tile(120, 115, colour, label, draw, icon_y=44, label_size=19, radius=30,
                         margin=4, cap_half=34)


# The category rows' buttons and item patterns (dressup/categories.h).
CATEGORY_BUTTONS = code.column(code.DRESS_UP, "kCategories", "button.file")
ITEM_BUTTONS = code.column(code.DRESS_UP, "kCategories", "item_pattern")


def pictures():
    out = {
        "dress_Character.png": character(),
        "dress_White_Part.png": dress_face_part(377.011047, 870.411316, 110, 36,
                                                lambda p: face.eye_whites(p, face.DRESS_TALL),
                                                face.MAKEUP_EYES),
        "dress_Eye_Ball.png": dress_face_part(377.011047, 872.408081, 110, 36,
                                              lambda p: face.irises(p, face.MODEL["eyes"],
                                                                    face.MODEL["eye_ring"],
                                                                    tall=face.DRESS_TALL),
                                              face.MAKEUP_EYES),
        "dress_Eye_Bro.png": dress_face_part(377.011047, 885.38678, 110, 30,
                                             lambda p: face.brows(face.MODEL["brows"], 10, 11,
                                                                  tall=face.DRESS_TALL),
                                             face.MAKEUP_EYES),
        "dress_Lip.png": dress_lip(),
    }
    for n in range(1, 11):
        k = f"0{n}"
        out[f"Dress_Use_({k}).png"] = dress_use(n)
        out[f"Hair_Use_({k}).png"] = hair_use(n)
        out[f"Earing_Use_({k}).png"] = earring_use(n)
        out[f"Nacklace_Use_({k}).png"] = necklace_use(n)
        out[f"Purse_Use_{n}.png"] = purse_use(n)
        out[f"Shoes_Use_{n}.png"] = shoes_use(n)
        out[f"Panel_Dress_Button_({k}).png"] = panel_button(
            100, 110, "#ff9fc0", lambda p, n=n: framed(p, 100, 110, dress_art(p, n),
                                                       (240, 260, 520, 790), 6))
        out[f"Panel_hair_Button_({k}).png"] = panel_button(
            100, 88, "#f7c548", lambda p, n=n: framed(
                p, 100, 88, group(face.skin(p, with_neck=False),
                                  transform=face.dress_transform(face.MAKEUP_FACE))
                + hair_art(p, n), (290, 640, 470, 960), 4))
        out[f"Panel_Earing_Button_({k}).png"] = panel_button(
            100, 96, "#7cc6f2", lambda p, n=n: earring_shape(*EARRINGS[n - 1], 47, 26, 2.4))
        out[f"Panel_Nacklace_Button_({n}).png"] = panel_button(
            100, 96, "#b58cf0", lambda p, n=n: necklace_art(p, n, 47, 50, 1.3))
        out[f"Panel_Purse_Button_({k}).png"] = panel_button(
            100, 88, "#2f9e6e", lambda p, n=n: purse_art(p, n, 47, 46, 1.05))
        out[f"Panel_Shoes_Button_({k}).png"] = panel_button(
            100, 110, "#e84a5f", lambda p, n=n: shoe_art(p, n, 36, 58, True, 0.92)
            + shoe_art(p, n, 56, 74, False, 0.92))
    out["Dress_Button.png"] = category_button(lambda p, x, y: framed_at(p, x, y, dress_art(p, 1),
                                                                      (240, 260, 520, 790), 70),
                                            "Dress", P["red"])
    out["Hair_Button.png"] = category_button(lambda p, x, y: framed_at(
        p, x, y, group(face.skin(p, with_neck=False),
                       transform=face.dress_transform(face.MAKEUP_FACE)) + hair_art(p, 3),
        (290, 640, 470, 960), 70), "Hair", P["amber"])
    out["Earing_Button.png"] = category_button(
        lambda p, x, y: earring_shape("star", "#ffe680", x - 14, y - 22, 2.0)
        + earring_shape("hoop", "#f7c548", x + 16, y - 20, 2.0), "Earrings", P["sky"])
    out["Nacklace_Button.png"] = category_button(lambda p, x, y: necklace_art(p, 2, x, y - 6, 1.4),
                                               "Necklace", P["violet"])
    out["Purse_Button.png"] = category_button(lambda p, x, y: purse_art(p, 1, x, y + 2, 1.0),
                                            "Purse", P["pine"])
    out["Shoes_Button.png"] = category_button(lambda p, x, y: shoe_art(p, 1, x - 14, y + 8, True, 1.0)
                                            + shoe_art(p, 1, x + 14, y + 14, False, 1.0),
                                            "Shoes", P["berry"])
    return out


def framed_at(pic, x, y, art, box, size):
    x0, y0, x1, y1 = box
    s = size / max(x1 - x0, y1 - y0)
    cx, cy = (x0 + x1) / 2, sy((y0 + y1) / 2)
    return group(art, transform=f"translate({f(x)},{f(y)}) scale({f(s)}) "
                                f"translate({f(-cx)},{f(-cy)})")
