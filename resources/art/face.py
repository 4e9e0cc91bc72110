"""The girl's face, drawn once and used by the spa, makeup and dress-up pictures.

The game stacks the face from separate pictures (face, eye whites, irises, lashes, shadow, brows,
lips, blush), each centred at its own position, and the tools and appliers move over fixed
paths. So every part is drawn here in one of two local frames and placed per screen:

- face-local: origin at the centre of "Character_Face.png", x right, y down;
- eye-local: origin at the centre of "White_eye.png", x right, y down. The eye whites are one
  picture shared by the spa and makeup screens, which centre it at slightly different points,
  so everything that must sit on the eyes (irises, lids, lashes, shadow, brows) is drawn relative
  to the whites of the screen it belongs to.

Where the features land (design points, y up):
- spa: eyes at (321, 628) and (484, 628) under the cucumber slices (318, 619) and (487, 612);
  puffy under-eyes at about (314, 611) and (467, 612); brows along y 688 with the stray hairs;
  mouth at (391, 518) between the lower pimples; forehead (steamer target) near (380, 700).
- makeup: eyes at (311, 629) and (474, 629) (the eyelash path runs x 234..540 over y 670..700);
  brows along y 689 (the eyebrow path at y 700); mouth at (384, 510) (the lipstick path
  x 350..415, y 500..520); cheeks at (284, 548) and (502, 548) (the blush path).
- dress-up: the small head is the makeup face at 0.3 (the scale at which the dress-up screen
  shows the makeup eyelash picture), eyes at (353, 871) and (402, 871).
"""

import math

from art.common import (P, circle, darker, ellipse, f, group, lighter, path, sy)

# Centres the screens give the shared face pictures (design points).
SPA_FACE = (419.94, 594.86)
MAKEUP_FACE = (412.952057, 589.872131)
SPA_EYES = (416.95, 592.87)
MAKEUP_EYES = (406.961884, 593.86554)

# Eye-local positions (y down) of the two eyes and the brows.
EYE_L = (-96, -35)
EYE_R = (67, -35)
BROW_DY = -60  # brows above the eye centres
BOTH_EYES = ((EYE_L, -1), (EYE_R, 1))  # each eye with the direction of its outer corner
RIGHT_EYE = ((EYE_R, 1),)

# Face-local positions (y down).
AXIS = -20  # the face's middle line
MOUTH_SPA = (391.0, 518.0)
MOUTH_MAKEUP = (384.0, 510.0)
CHEEKS_MAKEUP = ((284.0, 548.0), (502.0, 548.0))
BLUSH_SPOT = (50, 40)  # the half width and half height of a cheek's blush spot

# The dress-up head: makeup design coordinates mapped into the dress-up screen.
DRESS_LASH_AT = (377.011047, 874.404724)
MAKEUP_LASH_AT = (389.989746, 639.7901)
DRESS_SCALE = 0.3

# The model sheet: the one girl every screen shows. Items the player picks change her hair,
# clothes and makeup; these are how she looks before any pick.
MODEL = {
    "eyes": "#2f5fd0", "eye_ring": "#8fb8ff", "brows": "#6e4030", "lips": "#e85a7a",
    "hair": "#b5532e", "smile": 3,
}

# How much taller than wide each screen draws her round features (irises, eyes, lips, the face
# itself), so they look round on the screen's squeezed layer. The features stay centred on the
# points the screens' tools and paths use; only their shapes grow about those points.
SPA_TALL = MAKEUP_TALL = 1.25
DRESS_TALL = 1 / 0.9
EYE_LINE = -33  # face-local y of the eyes: the face grows about it


def tall_about(x, y, k):
    """SVG transform that stretches a drawing k times in height about (x, y)."""
    if k == 1:
        return None
    return f"translate(0,{f(y)}) scale(1,{f(k)}) translate(0,{f(-y)})"


def grown(items, x, y, k):
    return group(items, transform=tall_about(x, y, k)) if k != 1 else items


def at_face(face_centre):
    """SVG transform placing face-local drawing on a screen whose face is centred there."""
    return f"translate({f(face_centre[0])},{f(sy(face_centre[1]))})"


def at_eyes(eyes_centre):
    return f"translate({f(eyes_centre[0])},{f(sy(eyes_centre[1]))})"


def makeup_to_dress(x, y):
    """A makeup design point to the dress-up screen (design points)."""
    return (DRESS_LASH_AT[0] + DRESS_SCALE * (x - MAKEUP_LASH_AT[0]),
            DRESS_LASH_AT[1] + DRESS_SCALE * (y - MAKEUP_LASH_AT[1]))


def dress_transform(frame_centre):
    """SVG transform that draws a makeup-screen frame (face-local or eye-local at the makeup
    centre given) at the dress-up screen's small head."""
    x, y = makeup_to_dress(*frame_centre)
    return f"translate({f(x)},{f(sy(y))}) scale({DRESS_SCALE})"


# ----------------------------------------------------------------------------------------------
# Face-local parts


def face_outline():
    x0 = AXIS
    return (f"M{x0},-215 C{x0 + 98},-215 {x0 + 166},-150 {x0 + 167},-40 "
            f"C{x0 + 168},52 {x0 + 118},150 {x0},173 C{x0 - 118},150 {x0 - 168},52 "
            f"{x0 - 167},-40 C{x0 - 166},-150 {x0 - 98},-215 {x0},-215Z")


def skin(pic, with_ears=True, with_neck=True, tall=1.0):
    """Face, ears, neck and nose in face-local coordinates; the face, ears and nose drawn tall
    times taller about the eye line."""
    x0 = AXIS
    g = pic.rad([(0, "#fff0e6"), (0.65, P["skin"]), (1, P["skin_shade"])], 0.45, 0.4, 0.62)
    out = []
    if with_neck:
        neck = pic.lin([(0, P["skin_shade"]), (0.35, P["skin"])])
        out.append(path(f"M{x0 - 50},120 L{x0 - 54},262 Q{x0},282 {x0 + 54},262 L{x0 + 50},120Z",
                        fill=neck, stroke=P["skin_line"], sw=3))
    head = []
    if with_ears:
        for s in (-1, 1):
            ex = x0 + s * 164
            head.append(ellipse(ex, -8, 24, 36, fill=P["skin"], stroke=P["skin_line"], sw=3))
            head.append(ellipse(ex + s * 2, -6, 11, 21, fill=P["skin_shade"], opacity=0.7))
    head.append(path(face_outline(), fill=g, stroke=P["skin_line"], sw=3.5))
    # a little nose: the shade of its tip and a highlight on the bridge
    head.append(path(f"M{x0 - 10},16 Q{x0 - 2},30 {x0 + 10},18", stroke=P["skin_line"], sw=3.5))
    head.append(path(f"M{x0 - 2},-12 Q{x0 - 6},2 {x0 - 7},10", stroke="#ffffff", sw=3,
                     opacity=0.55))
    # natural rosy cheeks
    for s in (-1, 1):
        head.append(ellipse(x0 + s * 105, 28, 40, 22, fill=cheek_glow(pic), opacity=0.5))
    out.append(grown("".join(head), 0, EYE_LINE, tall))
    return "".join(out)


def cheek_glow(pic, colour="#ff9aa8"):
    return pic.rad([(0, colour, 0.7), (1, colour, 0)])


def hair_back(pic, colour=None):
    """Long hair behind the head, seen under the towel and on the shoulders."""
    c = colour or P["hair"]
    x0 = AXIS
    g = pic.lin([(0, lighter(c, 0.15)), (1, darker(c, 0.2))])
    d = (f"M{x0 - 150},-170 C{x0 - 215},-90 {x0 - 225},80 {x0 - 205},250 "
         f"C{x0 - 160},285 {x0 - 110},280 {x0 - 80},250 L{x0 + 80},250 "
         f"C{x0 + 110},280 {x0 + 160},285 {x0 + 205},250 C{x0 + 225},80 {x0 + 215},-90 "
         f"{x0 + 150},-170Z")
    return path(d, fill=g, stroke=darker(c, 0.4), sw=3)


def robe(pic):
    """A fluffy spa robe on the shoulders."""
    x0 = AXIS
    g = pic.lin([(0, "#ffe3ee"), (1, "#f7bcd2")])
    body = (f"M{x0 - 60},232 C{x0 - 150},238 {x0 - 230},262 {x0 - 246},330 L{x0 + 246},330 "
            f"C{x0 + 230},262 {x0 + 150},238 {x0 + 60},232 L{x0},300Z")
    lapel_l = f"M{x0 - 62},230 C{x0 - 40},262 {x0 - 18},290 {x0},302 L{x0 - 28},330 L{x0 - 95},330Z"
    lapel_r = f"M{x0 + 62},230 C{x0 + 40},262 {x0 + 18},290 {x0},302 L{x0 + 28},330 L{x0 + 95},330Z"
    out = [path(body, fill=g, stroke="#d98aa8", sw=3),
           path(lapel_l, fill="#ffffff", stroke="#e3a3bb", sw=3),
           path(lapel_r, fill="#ffffff", stroke="#e3a3bb", sw=3)]
    for i in range(6):
        out.append(circle(x0 - 200 + i * 80, 318, 3, fill="#ffffff", opacity=0.7))
    return "".join(out)


# ----------------------------------------------------------------------------------------------
# Eye-local parts: each function draws both eyes around the eye-local origin.


def eye_white_shape(ex, ey, grow=0):
    a, b = 40 + grow, 29 + grow
    return (f"M{f(ex - a)},{f(ey + 2)} C{f(ex - a + 6)},{f(ey - b - 1)} {f(ex + a - 6)},"
            f"{f(ey - b - 1)} {f(ex + a)},{f(ey + 2)} C{f(ex + a - 10)},{f(ey + b - 3)} "
            f"{f(ex - a + 10)},{f(ey + b - 3)} {f(ex - a)},{f(ey + 2)}Z")


def eye_whites(pic, tall=1.0):
    g = pic.lin([(0, "#e6ecf8"), (0.35, "#ffffff")])
    out = []
    for ex, ey in (EYE_L, EYE_R):
        out.append(grown(path(eye_white_shape(ex, ey), fill=g, stroke="#c79a9e", sw=2.5), ex, ey,
                         tall))
    return "".join(out)


def irises(pic, colour, ring=None, sparkle=True, tall=1.0):
    """The coloured irises with pupils and catch-lights."""
    eyes = []
    for ex, ey in (EYE_L, EYE_R):
        out = []
        cx, cy = ex + 1, ey - 2
        g = pic.rad([(0, lighter(colour, 0.5)), (0.55, colour), (1, darker(colour, 0.45))],
                    0.5, 0.6, 0.55)
        out.append(circle(cx, cy, 20.5, fill=g, stroke=darker(colour, 0.55), sw=2))
        if ring:
            out.append(circle(cx, cy, 15, fill="none", stroke=ring, sw=2.5, opacity=0.8))
        out.append(circle(cx, cy, 9.5, fill="#22141f"))
        out.append(circle(cx - 7, cy - 8, 6, fill="#ffffff"))
        if sparkle:
            out.append(circle(cx + 7, cy + 7, 3, fill="#ffffff", opacity=0.85))
        eyes.append(grown("".join(out), ex, ey, tall))
    return "".join(eyes)


def lid_line(colour="#3b2233", width=5, eyes=BOTH_EYES, tall=1.0):
    out = []
    for (ex, ey), _ in eyes:
        out.append(grown(path(f"M{f(ex - 43)},{f(ey + 3)} C{f(ex - 34)},{f(ey - 33)} {f(ex + 34)},"
                              f"{f(ey - 33)} {f(ex + 43)},{f(ey + 1)}", stroke=colour, sw=width),
                         ex, ey, tall))
    return "".join(out)


def lashes(count=3, length=14, curl=0.5, colour="#3b2233", width=4, lower=False, span=0.55,
           eyes=BOTH_EYES, tall=1.0):
    """Lashes flicking out from the outer part of each upper lid (and optionally the lower)."""
    each = []
    for (ex, ey), outward in eyes:
        out = []
        for i in range(count):
            t = 1 - span + span * (i + 0.5) / count  # 0 inner corner .. 1 outer corner
            # point on the lid curve (approximate quarter ellipse over the eye)
            ang = t * 1.35
            px = ex + outward * 41 * math.sin(ang)
            py = ey + 2 - 31 * math.cos(ang)
            dx = outward * length * (0.45 + 0.5 * t)
            dy = -length * (1.0 - 0.55 * t)
            cx = px + dx * 0.2 + outward * curl * 6
            cy = py + dy * 0.9
            out.append(path(f"M{f(px)},{f(py)} Q{f(cx)},{f(cy)} {f(px + dx)},{f(py + dy)}",
                            stroke=colour, sw=width))
        if lower:
            for i in range(3):
                t = 0.55 + 0.15 * i
                px = ex + outward * 38 * t
                py = ey + 20 - 10 * t
                out.append(path(f"M{f(px)},{f(py)} L{f(px + outward * 4)},{f(py + 7)}",
                                stroke=colour, sw=width * 0.6))
        each.append(grown("".join(out), ex, ey, tall))
    return "".join(each)


def shadow(pic, colour, shimmer=False, tall=1.0):
    """Eye shadow on the lids: under the whites, so only the lid above each eye shows."""
    each = []
    for (ex, ey), outward in ((EYE_L, -1), (EYE_R, 1)):
        out = []
        g = pic.rad([(0, colour, 1), (0.7, colour, 0.92), (1, colour, 0.1)], 0.5, 0.8, 0.66)
        d = (f"M{f(ex - 52)},{f(ey + 8)} C{f(ex - 48)},{f(ey - 58)} {f(ex + 48)},{f(ey - 60)} "
             f"{f(ex + 54)},{f(ey + 6)} Q{f(ex)},{f(ey + 24)} {f(ex - 52)},{f(ey + 8)}Z")
        out.append(path(d, fill=g))
        # a deeper wing at the outer corner
        out.append(path(f"M{f(ex + outward * 30)},{f(ey - 22)} Q{f(ex + outward * 52)},"
                        f"{f(ey - 18)} {f(ex + outward * 56)},{f(ey - 2)} Q{f(ex + outward * 44)},"
                        f"{f(ey - 4)} {f(ex + outward * 30)},{f(ey - 22)}Z",
                        fill=darker(colour, 0.25), opacity=0.7))
        if shimmer:
            for k, (sx, sy_) in enumerate(((-20, -36), (8, -40), (26, -30), (-6, -30))):
                out.append(circle(ex + sx, ey + sy_, 2.2, fill="#ffffff", opacity=0.9))
        each.append(grown("".join(out), ex, ey, tall))
    return "".join(each)


def brows(colour, thick=9, arch=12, tilt=0, taper=True, eyes=BOTH_EYES, tall=1.0):
    """Both eyebrows; the inner ends are thicker when tapered."""
    out = []
    for (ex, ey), outward in eyes:
        bx, by = ex + outward * 4, ey + BROW_DY
        inner = (bx - outward * 40, by + 6 + tilt)
        outer = (bx + outward * 42, by + 8 - tilt)
        top = (bx + outward * 6, by - arch)
        t_in = thick * (1.15 if taper else 1.0)
        t_out = thick * (0.45 if taper else 0.9)
        d = (f"M{f(inner[0])},{f(inner[1] - t_in / 2)} Q{f(top[0])},{f(top[1] - thick / 2)} "
             f"{f(outer[0])},{f(outer[1] - t_out / 2)} Q{f(outer[0] + outward * 3)},{f(outer[1])} "
             f"{f(outer[0])},{f(outer[1] + t_out / 2)} Q{f(top[0])},{f(top[1] + thick / 2)} "
             f"{f(inner[0])},{f(inner[1] + t_in / 2)} Q{f(inner[0] - outward * 4)},{f(inner[1])} "
             f"{f(inner[0])},{f(inner[1] - t_in / 2)}Z")
        out.append(grown(path(d, fill=colour, stroke=darker(colour, 0.3), sw=1.5), bx, by, tall))
    return "".join(out)


def closed_lids(pic, tall=1.0):
    """Closed eyes: skin-coloured lids over the eyes with a sleepy lash curve."""
    each = []
    g = pic.lin([(0, P["skin_shade"]), (1, P["skin"])])
    for (ex, ey), outward in ((EYE_L, -1), (EYE_R, 1)):
        out = []
        out.append(path(eye_white_shape(ex, ey, 5), fill=g))
        out.append(path(f"M{f(ex - 40)},{f(ey + 2)} Q{f(ex)},{f(ey + 20)} {f(ex + 40)},{f(ey + 2)}",
                        stroke="#3b2233", sw=5))
        for k in range(3):
            px = ex + outward * (18 + k * 9)
            py = ey + 12 - k * 3
            out.append(path(f"M{f(px)},{f(py)} l{f(outward * 5)},{f(8)}", stroke="#3b2233", sw=3))
        each.append(grown("".join(out), ex, ey, tall))
    return "".join(each)


# ----------------------------------------------------------------------------------------------
# Mouths, drawn around their own centre (0, 0)


def lips(pic, colour, gloss=True, smile=0.0, width=36, tall=1.0):
    w = width
    up = (f"M{-w},2 Q{-w * 0.55},{-10 - smile} {-w * 0.22},-12 Q-2,-13 0,-8 Q2,-13 {w * 0.22},-12 "
          f"Q{w * 0.55},{-10 - smile} {w},2 Q0,4 {-w},2Z")
    low = f"M{-w},2 Q{-w * 0.5},21 0,22 Q{w * 0.5},21 {w},2 Q0,7 {-w},2Z"
    g = pic.lin([(0, lighter(colour, 0.15)), (1, darker(colour, 0.15))])
    out = [path(low, fill=g, stroke=darker(colour, 0.4), sw=2.5),
           path(up, fill=colour, stroke=darker(colour, 0.4), sw=2.5),
           path(f"M{-w + 2},{f(2 - smile)} Q0,{f(6 + smile)} {w - 2},{f(2 - smile)}",
                stroke=darker(colour, 0.5), sw=2.5)]
    if smile:
        # a gentle smile: the corners lift a little
        for s_ in (-1, 1):
            out.append(path(f"M{f(s_ * (w - 4))},{f(2 - smile)} q{f(s_ * 3)},-1 {f(s_ * 4)},"
                            f"{f(-2 - smile * 0.5)}", stroke=darker(colour, 0.45), sw=2,
                            opacity=0.8))
    if gloss:
        out.append(ellipse(-w * 0.25, 12, w * 0.22, 3.5, fill="#ffffff", opacity=0.6))
        out.append(ellipse(w * 0.3, 11, w * 0.1, 2.5, fill="#ffffff", opacity=0.5))
    return grown("".join(out), 0, 0, tall)


def blush_spots(pic, colour, strength=0.65, points=CHEEKS_MAKEUP):
    rx, ry = BLUSH_SPOT
    out = []
    for x, y in points:
        g = pic.rad([(0, colour, strength), (0.6, colour, strength * 0.55), (1, colour, 0)])
        out.append(ellipse(x, sy(y), rx, ry, fill=g))
    return "".join(out)


def place(items, transform):
    return group(items, transform=transform)
