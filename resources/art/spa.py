"""The spa screen's pictures: the girl's face with its towel and overlays (dirt, puffy eyes,
pimples, stray hairs, bubbles, drops, the three masks, closed eyes), the tools in hand and the
tray buttons.

Face pictures are centred where the screen puts them and drawn in the face's own frames
(art/face.py), so their features land where the tools work. Each tool in hand is centred on the
finger with its working end at the offset the screen tests: the shower head up-left (-65, +70),
the eye cleaner's pad up-left (-45, +80), the pimple remover's loop up-right (+100, +50), the
tweezers' tips to the left (-80, +10), and the hand, brushes, puff and steamer nozzle at the
centre. Each comes in from the side or from below its working end, so what it works on stays in
view.
"""

import math
from typing import Callable, NamedTuple

from art import code, face
from art.common import (P, Pic, Rng, circle, darker, ellipse, f, group, heart, lighter, line,
                        path, rect, shine, snowflake, sparkle, star, sy)

SPA_FACE = face.SPA_FACE
SPA_EYES = face.SPA_EYES


def cover(cx, cy, x0, y0, x1, y1, pad=4):
    """Width and height of a picture centred at (cx, cy) that holds the design box."""
    hw = max(cx - x0, x1 - cx) + pad
    hh = max(cy - y0, y1 - cy) + pad
    return 2 * math.ceil(hw), 2 * math.ceil(hh)


def eye_abs(eye, eyes_centre):
    """Design position of an eye-local point on a screen."""
    return eyes_centre[0] + eye[0], eyes_centre[1] - eye[1]


# ----------------------------------------------------------------------------------------------
# Face and the parts shared with the makeup screen


def character_face():
    pic = Pic(480, 600, *SPA_FACE)
    body = (face.hair_back(pic, face.MODEL["hair"]) + face.robe(pic)
            + face.skin(pic, tall=face.SPA_TALL))
    pic.add(group(body, transform=face.at_face(SPA_FACE)))
    return pic.svg()


def head_towel():
    """Towel.png: a fluffy striped towel wrapped round the head, knotted on top."""
    cx, cy = 416.95, 627.81
    pic = Pic(460, 680, cx, cy)
    # drawn face-local; the makeup screen puts the towel within a few points of the same place
    # on the face
    x0 = face.AXIS
    g = pic.lin([(0, "#ffffff"), (1, "#ffd9e6")])
    band = (f"M{x0 - 200},-70 C{x0 - 215},-190 {x0 - 120},-275 {x0},-278 "
            f"C{x0 + 120},-275 {x0 + 215},-190 {x0 + 200},-70 "
            f"C{x0 + 170},-100 {x0 + 110},-158 {x0},-160 C{x0 - 110},-158 {x0 - 170},-100 "
            f"{x0 - 200},-70Z")
    knot = (f"M{x0 - 70},-250 C{x0 - 90},-330 {x0 + 10},-355 {x0 + 40},-315 "
            f"C{x0 + 80},-345 {x0 + 130},-300 {x0 + 95},-250 C{x0 + 40},-270 {x0 - 20},-270 "
            f"{x0 - 70},-250Z")
    out = [path(knot, fill=g, stroke="#e3a3bb", sw=3.5),
           path(band, fill=g, stroke="#e3a3bb", sw=3.5)]
    # a turned-up hem along the forehead, stripes, terry loops and soft folds
    hem = (f"M{x0 - 200},-70 C{x0 - 170},-100 {x0 - 110},-158 {x0},-160 "
           f"C{x0 + 110},-158 {x0 + 170},-100 {x0 + 200},-70 "
           f"C{x0 + 185},-112 {x0 + 120},-182 {x0},-186 C{x0 - 120},-182 {x0 - 185},-112 "
           f"{x0 - 200},-70Z")
    out.append(path(hem, fill="#ffe6ef", stroke="#e3a3bb", sw=3))
    for k, (dy, col) in enumerate(((-218, "#ff9fc0"), (-240, "#9fd8f5"))):
        out.append(path(f"M{x0 - 172},{dy + 72} Q{x0},{dy - 36} {x0 + 172},{dy + 72}",
                        stroke=col, sw=8, opacity=0.85))
    rng = Rng(5)
    for _ in range(90):
        tx = x0 + rng.uniform(-175, 175)
        ty = rng.uniform(-265, -120)
        # keep the loops inside the band: below its top curve and above the hem
        top = -278 + 190 * ((tx - x0) / 200) ** 2
        bottom = -160 + 90 * ((tx - x0) / 200) ** 2
        if top + 12 < ty < bottom - 6:
            out.append(circle(tx, ty, 2.2, fill="#f3bfd2", opacity=0.8))
    for s_ in (-1, 1):
        out.append(path(f"M{x0 + s_ * 60},-190 Q{x0 + s_ * 100},-232 {x0 + s_ * 160},-214",
                        stroke="#eab3c6", sw=3))
    out.append(path(f"M{x0 - 40},-300 Q{x0 + 10},-285 {x0 + 40},-315", stroke="#eab3c6", sw=3))
    out.append(path(f"M{x0 + 10},-330 Q{x0 + 40},-320 {x0 + 70},-290", stroke="#eab3c6", sw=3))
    out.append(snowflake(x0 + 132, -166, 10, color="#9fd8f5"))
    out.append(snowflake(x0 - 137, -166, 10, color="#ff9fc0"))
    pic.add(group("".join(out), transform=face.at_face(SPA_FACE)))
    return pic.svg()


def white_eye():
    # the eyes sit 35 points above the picture's centre: it is tall enough for the grown eyes
    pic = Pic(290, 170, *SPA_EYES)
    pic.add(group(face.eye_whites(pic, face.SPA_TALL), transform=face.at_eyes(SPA_EYES)))
    return pic.svg()


def eye_ball():
    """The spa's eyes: her own irises with the lids and lashes (this screen has no lash
    layer)."""
    pic = Pic(300, 190, 416.94, 591.87)
    t = face.SPA_TALL
    body = (face.irises(pic, face.MODEL["eyes"], face.MODEL["eye_ring"], tall=t)
            + face.lid_line(tall=t) + face.lashes(3, 13, 0.5, tall=t))
    pic.add(group(body, transform=face.at_eyes(SPA_EYES)))
    return pic.svg()


def spa_brows():
    cx, cy = 414.95, 602.85
    # the brows sit at about y 688; the picture is centred lower, so it is tall
    w, h = cover(cx, cy, 270, 655, 540, 720)
    pic = Pic(w, h, cx, cy)
    pic.add(group(face.brows(face.MODEL["brows"], 9, 11, tall=face.SPA_TALL),
                  transform=face.at_eyes(SPA_EYES)))
    return pic.svg()


def spa_lips():
    cx, cy = 420.94, 595.86
    w, h = cover(cx, cy, 345, 485, 440, 540)
    pic = Pic(w, h, cx, cy)
    mx, my = face.MOUTH_SPA
    pic.add(group(face.lips(pic, face.MODEL["lips"], smile=face.MODEL["smile"],
                            tall=face.SPA_TALL),
                  transform=f"translate({f(mx)},{f(sy(my))})"))
    return pic.svg()


def closed_eyes():
    cx, cy = 394.98, 631.80
    w, h = cover(cx, cy, 270, 580, 535, 675)
    pic = Pic(w, h, cx, cy)
    pic.add(group(face.closed_lids(pic, face.SPA_TALL), transform=face.at_eyes(SPA_EYES)))
    return pic.svg()


def puffy(side):
    """Under-eye puffiness: a soft violet bag under the eye."""
    ex, ey = eye_abs(face.EYE_L if side == "left" else face.EYE_R, SPA_EYES)
    cx, cy = (314.11, 610.84) if side == "left" else (466.86, 611.84)
    w, h = cover(cx, cy, ex - 46, ey - 40, ex + 46, ey - 4, pad=6)
    pic = Pic(w, h, cx, cy)
    g = pic.rad([(0, "#b884c9", 0.75), (0.7, "#c99ad6", 0.5), (1, "#d9b3e3", 0)])
    bx, by = ex, sy(ey - 29)  # under the grown eye
    pic.add(ellipse(bx, by, 42, 15, fill=g),
            path(f"M{f(bx - 32)},{f(by - 4)} Q{f(bx)},{f(by + 12)} {f(bx + 32)},{f(by - 4)}",
                 stroke="#9b6aae", sw=2.5, opacity=0.7),
            path(f"M{f(bx - 22)},{f(by + 4)} Q{f(bx)},{f(by + 14)} {f(bx + 22)},{f(by + 4)}",
                 stroke="#9b6aae", sw=2, opacity=0.45))
    return pic.svg()


def dirty_mask():
    """Smudges of dirt over the face; the soap fades them out."""
    cx, cy = 393.98, 594.86
    pic = Pic(400, 400, cx, cy)
    rng = Rng(7)
    x0 = SPA_FACE[0] + face.AXIS
    out = []
    spots = [(-120, 40), (-80, -60), (-20, -110), (60, -70), (110, 30), (60, 100), (-60, 110),
             (-130, -20), (20, 40), (120, -40), (-10, 150), (90, -120), (-100, -120)]
    for dx, dy in spots:
        x, y = x0 + dx, sy(SPA_FACE[1]) + dy
        r = rng.uniform(18, 30)
        g = pic.rad([(0, "#8a6a4a", 0.55), (0.7, "#9c7b58", 0.35), (1, "#a8876a", 0)])
        out.append(ellipse(x, y, r * 1.3, r, rot=rng.uniform(0, 180), fill=g))
        for _ in range(3):
            out.append(circle(x + rng.uniform(-r, r), y + rng.uniform(-r, r), rng.uniform(2, 4),
                              fill="#6e5238", opacity=0.5))
    pic.add(*out)
    return pic.svg()


def stray_hair():
    pic = Pic(16, 30)
    pic.add(path("M8,27 Q4,18 7,10 Q9,5 11,2", stroke="#4a2a1c", sw=2.6))
    return pic.svg()


def pimple():
    pic = Pic(30, 30)
    g = pic.rad([(0, "#ffb0a8"), (0.45, "#f06a6a"), (1, "#f5a38e", 0)])
    pic.add(circle(15, 15, 14, fill=g), circle(15, 14, 7, fill="#e85b5b"),
            circle(13, 12, 2.5, fill="#ffffff", opacity=0.8))
    return pic.svg()


def bubble():
    pic = Pic(56, 56)
    g = pic.rad([(0, "#ffffff", 0.1), (0.75, "#d8f0ff", 0.35), (0.95, "#b7e1ff", 0.8),
                 (1, "#b7e1ff", 0)], 0.45, 0.45, 0.5)
    pic.add(circle(28, 28, 26, fill=g, stroke="#ffffff", sw=1.5),
            path("M14,22 Q17,12 27,9", stroke="#ffffff", sw=4),
            circle(39, 38, 3, fill="#ffd6f0", opacity=0.8),
            circle(20, 36, 2, fill="#d6fff0", opacity=0.8))
    return pic.svg()


def bubble_local(x, y, r):
    """A small soap bubble for icons."""
    return (circle(x, y, r, fill="#e6f6ff", stroke="#9fd0f0", sw=2, opacity=0.9)
            + path(f"M{f(x - r * 0.5)},{f(y - r * 0.2)} Q{f(x - r * 0.4)},{f(y - r * 0.6)} "
                   f"{f(x)},{f(y - r * 0.7)}", stroke="#ffffff", sw=2.5))


def water_drop():
    pic = Pic(28, 38)
    g = pic.lin([(0, "#e6f7ff", 0.9), (1, "#6cc4f5", 0.95)])
    pic.add(path("M14,2 C20,12 26,19 26,25 C26,32 20,36 14,36 C8,36 2,32 2,25 C2,19 8,12 14,2Z",
                 fill=g, stroke="#4aa8dd", sw=1.8),
            ellipse(10, 24, 3, 6, rot=20, fill="#ffffff", opacity=0.8))
    return pic.svg()


def face_mask(cx, cy, colour, texture, dots=None):
    """A cream mask over the whole face, leaving the eyes and mouth free; dots, if given, is the
    colour of a sprinkle of dots over it."""
    pic = Pic(400, 440, cx, cy)
    fx, fy = SPA_FACE[0], sy(SPA_FACE[1])
    outline = face.face_outline()
    g = pic.rad([(0, lighter(colour, 0.35)), (0.7, colour), (1, darker(colour, 0.1))],
                0.45, 0.45, 0.6)
    holes = ""
    for ex, ey in (face.EYE_L, face.EYE_R):
        ax, ay = eye_abs((ex, ey), SPA_EYES)
        holes += f" M{f(ax - 46)},{f(sy(ay) + 2)} a46,42 0 1,0 92,0 a46,42 0 1,0 -92,0Z"
    mx, my = face.MOUTH_SPA
    holes += f" M{f(mx - 44)},{f(sy(my) + 4)} a44,32 0 1,0 88,0 a44,32 0 1,0 -88,0Z"
    grown = face.tall_about(0, face.EYE_LINE, face.SPA_TALL)
    mask = group(path(outline, fill=g),
                 transform=f"translate({f(fx)},{f(fy)}) {grown} scale(0.93)")
    # the mask is clipped to the face and has the eyes and mouth cut out
    clip_d = f"M0,0 H768 V1024 H0Z" + holes
    clip = pic.clip(f'<path d="{clip_d}" clip-rule="evenodd"/>')
    body = [mask]
    rng = Rng(len(colour) + int(cx))
    if texture == "dots" or dots:
        for _ in range(60):
            x = fx + face.AXIS + rng.uniform(-140, 140)
            y = fy + rng.uniform(-170, 150)
            body.append(circle(x, y, rng.uniform(2, 5), fill=dots or lighter(colour, 0.6),
                               opacity=0.7))
    if texture == "swirl":
        for k in range(7):
            x = fx + face.AXIS + rng.uniform(-110, 110)
            y = fy + rng.uniform(-150, 130)
            body.append(path(f"M{f(x - 18)},{f(y)} q18,-16 36,0 q-18,14 -30,2",
                             stroke="#ffffff", sw=4, opacity=0.7))
    elif texture == "sheen":
        for k in range(5):
            x = fx + face.AXIS + rng.uniform(-100, 100)
            y = fy + rng.uniform(-150, 120)
            body.append(sparkle(x, y, 9, opacity=0.8))
    # and it stops at the towel's hem
    x0 = face.AXIS
    below_hem = (f'<path transform="{face.at_face(SPA_FACE)}" d="M{x0 - 230},-64 '
                 f'C{x0 - 170},-94 {x0 - 110},-152 {x0},-154 C{x0 + 110},-152 {x0 + 170},-94 '
                 f'{x0 + 230},-64 L{x0 + 230},400 L{x0 - 230},400Z"/>')
    pic.add(group(group("".join(body), clip=clip, opacity=0.92), clip=pic.clip(below_hem)))
    return pic.svg()


# ----------------------------------------------------------------------------------------------
# Tools (each drawn in its own box; (cx, cy) of the box is the finger)


def soap_art(pic, x, y, s=1.0):
    g = pic.lin([(0, "#ffd1e8"), (1, "#ff8fc0")])
    body = (rect(-52, -32, 104, 64, 26, fill="#b0527f", opacity=0.3)
            + rect(-54, -38, 108, 66, 26, fill=g, stroke="#c9487f", sw=3.5)
            + rect(-40, -30, 80, 14, 7, fill="#ffffff", opacity=0.5)
            + heart(0, -2, 28, "#ffffff", stroke="#f7a1c7", sw=2)
            + circle(-44, -40, 12, fill="#ffffff", stroke="#bfe3ff", sw=2)
            + circle(-28, -52, 8, fill="#ffffff", stroke="#bfe3ff", sw=2)
            + circle(40, -44, 10, fill="#ffffff", stroke="#bfe3ff", sw=2))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def shower_art(pic, x, y, s=1.0):
    """A hand shower: the head up-left at (-65, -70) from the centre, spraying down."""
    metal = pic.lin([(0, "#f4f8ff"), (1, "#9fb6d1")])
    head = pic.rad([(0, "#ffffff"), (1, "#b9cde4")])
    body = (path("M85,95 L-30,-25", stroke="#6f86a6", sw=26)
            + path("M85,95 L-30,-25", stroke=metal, sw=20)
            + ellipse(-65, -70, 44, 32, rot=-40, fill=head, stroke="#6f86a6", sw=3.5)
            + ellipse(-62, -66, 34, 23, rot=-40, fill="#dbe8f6", stroke="#8aa2c0", sw=2))
    for i in range(7):
        a = math.radians(-40 + i * 52)
        body += circle(-62 + 16 * math.cos(a) * 1.2, -66 + 10 * math.sin(a), 2.6, fill="#5e7ea6")
    body += circle(-62, -66, 2.6, fill="#5e7ea6")
    body += shine(-78, -86, 14, 6, 0.7, rot=-40)
    body += rect(70, 80, 34, 34, 10, fill="#ff8fb1", stroke="#c9487f", sw=3)
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def towel_art(pic, x, y, s=1.0, colour="#ff9fc0"):
    g = pic.lin([(0, lighter(colour, 0.55)), (1, colour)])
    body = (path("M-70,-40 Q-72,-58 -52,-58 L62,-52 Q78,-50 76,-32 L70,44 Q68,60 50,58 "
                 "L-58,52 Q-76,50 -74,32Z", fill=g, stroke=darker(colour, 0.35), sw=3.5)
            + path("M-72,-10 Q0,-2 74,-6", stroke="#ffffff", sw=8, opacity=0.8)
            + path("M-71,6 Q0,14 73,10", stroke=lighter(colour, 0.2), sw=5)
            + path("M-40,-56 Q-30,-30 -44,-6", stroke=darker(colour, 0.15), sw=2.5)
            + path("M40,-52 Q52,-20 40,10", stroke=darker(colour, 0.15), sw=2.5))
    for i in range(6):
        body += line(-56 + i * 22, 52, -58 + i * 22, 64, darker(colour, 0.2), 3)
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def eye_cleaner_art(pic, x, y, s=1.0):
    """A cotton pad on a little wand; the pad at (-45, -80) from the centre."""
    g = pic.rad([(0, "#ffffff"), (1, "#dde9f7")])
    body = (path("M40,70 L-38,-66", stroke="#5aa6c9", sw=14)
            + path("M40,70 L-38,-66", stroke="#9fe0f5", sw=8)
            + rect(26, 50, 36, 50, 12, fill="#7cc6f2", stroke="#3f86b0", sw=3, extra='transform="rotate(-30 44 75)"')
            + circle(-45, -80, 28, fill=g, stroke="#9ab5d3", sw=3)
            + circle(-45, -80, 18, fill="none", stroke="#c9dcf0", sw=2)
            + path("M-55,-82 q10,-6 20,0", stroke="#bcd3ec", sw=2)
            + sparkle(-20, -104, 8, "#bfe3ff"))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def pimple_remover_art(pic, x, y, s=1.0):
    """A slim extractor with a loop at (+100, -50) from the centre."""
    metal = pic.lin([(0, "#ffffff"), (1, "#a7b7cc")])
    body = (path("M-100,52 L88,-42", stroke="#7287a3", sw=16)
            + path("M-100,52 L88,-42", stroke=metal, sw=10)
            + rect(-110, 30, 70, 30, 14, fill="#ff8fb1", stroke="#c9487f", sw=3,
                   extra='transform="rotate(-27 -75 45)"')
            + circle(100, -50, 14, fill="none", stroke="#7287a3", sw=8)
            + circle(100, -50, 14, fill="none", stroke="#e3ebf5", sw=4)
            + sparkle(118, -72, 7, "#ffffff"))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


TWEEZER_PIC = (220, 240)
TWEEZER_TIP = (30, 110)  # picture pixels: the finger at the centre, the tips (-80, +10) from it


def tweezers_art(pic, x, y, s=1.0, closed=False):
    """Tweezers whose tips reach a stray hair at (-80, -10) from the centre (y down) from the
    up-right: the arms lie over the forehead, angled up and away from the eye under the brow,
    and pass just above the finger at the centre."""
    metal = pic.lin([(0, "#ffffff"), (1, "#a7b7cc")])
    gap = 2 if closed else 12
    tx, ty = -80, -10
    hx, hy = 92, -62
    body = ""
    # the two arms bow apart from the hinge and meet (or nearly) at the tips
    for sgn in (-1, 1):
        d = (f"M{hx},{hy + sgn * 5} Q{f((tx + hx) / 2 + sgn * gap * 0.35)},"
             f"{f((ty + hy) / 2 + sgn * gap)} {tx},{f(ty + sgn * gap * 0.3)}")
        body += path(d, stroke="#6f86a6", sw=12) + path(d, stroke=metal, sw=7)
    body += rect(hx - 18, hy - 14, 36, 28, 10, fill="#9b5de5", stroke="#6a35b0", sw=3,
                 extra=f'transform="rotate(-17 {hx} {hy})"')
    body += heart(hx, hy, 14, "#ffffff")
    body += circle(tx, ty, 4, fill="#6f86a6")
    body += sparkle(tx + 20, ty - 22, 7, "#ffffff")
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def steamer_art(pic, x, y, s=1.0):
    """A facial steamer: a little boiler with a window of water and a dial stands up-right of the
    centre, over the towel, and its bendy arm reaches down to the hood at the centre, which
    opens towards the forehead; nothing of it lies over her eyes, nose or mouth."""
    g = pic.lin([(0, "#ffffff"), (1, "#bfe0f2")], 0, 0, 1, 0)
    edge = "#5e97bd"
    water = pic.lin([(0, "#bfe9ff"), (1, "#5fb6e8")])
    arm = "M8,-8 C14,-40 40,-58 58,-56"
    body = (path(arm, stroke=edge, sw=17) + path(arm, stroke=g, sw=11)
            + "".join(path(f"M{f(x0)},{f(y0)} l4,-7", stroke="#9fc4dd", sw=2)
                      for x0, y0 in ((11, -22), (18, -36), (30, -48), (44, -55)))
            # the boiler
            + rect(50, -104, 58, 74, 22, fill=g, stroke=edge, sw=3.5)
            + rect(58, -92, 18, 46, 9, fill=water, stroke="#4a8fbd", sw=2)
            + rect(61, -70, 7, 20, 3.5, fill="#ffffff", opacity=0.55)
            + circle(92, -82, 9, fill="#ff8fb1", stroke="#c9487f", sw=2)
            + line(92, -82, 96, -87, "#ffffff", 2.4)
            + circle(92, -56, 5, fill="#8fe3c0", stroke="#3f9a7a", sw=1.5)
            + rect(56, -110, 46, 10, 5, fill="#e9f6ff", stroke=edge, sw=2.5)
            + snowflake(92, -42, 6, color="#9fc4dd")
            # the hood, opening up-left towards the forehead
            + path("M-26,-12 Q-28,-34 -6,-36 L16,-6 Q10,14 -12,8Z", fill="#e9f6ff",
                   stroke=edge, sw=3)
            + ellipse(-15, -20, 15, 9, rot=-50, fill="#8fb8d6", stroke=edge, sw=2.5))
    for k, (dx, dy) in enumerate(((-30, -30), (-18, -40), (-6, -46))):
        body += path(f"M{dx},{dy} q-8,-10 0,-20 q8,-10 0,-20", stroke="#ffffff", sw=4,
                     opacity=0.85)
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def cucumber_art(pic, x, y, s=1.0, rot=0):
    rim = pic.rad([(0.85, "#bff0a0"), (1, "#3f9a3a")])
    body = (circle(0, 0, 40, fill="#2f7d2c")
            + circle(0, 0, 36, fill=rim)
            + circle(0, 0, 29, fill="#e6fbc8", stroke="#a9e08a", sw=2))
    for i in range(8):
        a = math.radians(i * 45 + 20)
        body += ellipse(16 * math.cos(a), 16 * math.sin(a), 3.5, 6, rot=i * 45 + 110,
                        fill="#fffbe0", stroke="#c8e6a8", sw=1)
    body += shine(-12, -16, 10, 5, 0.6, rot=-30)
    return group(body, transform=f"translate({f(x)},{f(y)}) rotate({f(rot)}) scale({f(s)})")


def hand_art(pic, x, y, s=1.0, cream="#ffffff"):
    """A cotton pad at the centre, pressed to the skin by two fingertips of a hand seen from the
    side, which comes in from the lower right and so leaves the rest of the face in view."""
    line_c = P["skin_line"]
    pad = pic.rad([(0, "#ffffff"), (0.8, "#f7f9ff"), (1, "#dfe7f5")])
    body = (circle(0, 0, 40, fill=pad, stroke="#b9c8e0", sw=3)
            + circle(0, 0, 30, fill="none", stroke="#dfe7f5", sw=2,
                     extra='stroke-dasharray="3 5"')
            + ellipse(-4, 2, 20, 14, fill=cream, opacity=0.9))
    for i in range(7):
        a = math.radians(i * 51 + 10)
        body += circle(16 * math.cos(a), 16 * math.sin(a), 2, fill="#e3eaf6")
    # the hand: two fingers laid on the pad, the back of the hand and the wrist running off to
    # the lower right, drawn as round strokes (an outline pass, then the skin over it)
    bones = [((-4, -8), (40, 6), 15), ((0, 6), (42, 20), 15), ((44, 16), (72, 56), 34),
             ((72, 56), (92, 92), 26)]
    body += "".join(line(a[0], a[1], b[0], b[1], line_c, w + 6) for a, b, w in bones)
    body += "".join(line(a[0], a[1], b[0], b[1], P["skin"], w) for a, b, w in bones)
    body += path("M36,-2 Q42,6 40,14 M38,12 Q44,20 42,28", stroke=line_c, sw=2, opacity=0.6)
    body += ellipse(-5, -8, 5, 4, rot=20, fill="#ffe8ef", stroke=line_c, sw=1.2)
    body += ellipse(-1, 6, 5, 4, rot=20, fill="#ffe8ef", stroke=line_c, sw=1.2)
    body += path("M58,40 Q70,44 76,56", stroke=line_c, sw=1.6, opacity=0.5)
    body += rect(74, 86, 44, 30, 12, fill="#ff8fb1", stroke="#c9487f", sw=3,
                 extra='transform="rotate(-30 96 101)"')
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def brush_art(pic, x, y, s=1.0, bristle="#8fd17a", handle="#9b5de5", fluffy=False):
    """A brush with its bristles at the centre and the handle running down-right."""
    h = pic.lin([(0, lighter(handle, 0.3)), (1, darker(handle, 0.2))])
    body = (path("M18,18 L92,92", stroke=darker(handle, 0.4), sw=22)
            + path("M18,18 L92,92", stroke=h, sw=16)
            + path("M6,6 L26,26", stroke="#c9d3df", sw=26)
            + path("M6,6 L26,26", stroke="#eef3f8", sw=18))
    if fluffy:
        b = pic.rad([(0, lighter(bristle, 0.5)), (1, bristle)])
        body += ellipse(-8, -8, 40, 32, rot=45, fill=b, stroke=darker(bristle, 0.3), sw=3)
        body += ellipse(-16, -16, 14, 8, rot=45, fill="#ffffff", opacity=0.5)
    else:
        body += path("M-2,18 Q-34,12 -30,-30 Q12,-34 18,-2Z", fill=bristle,
                     stroke=darker(bristle, 0.35), sw=3)
        body += path("M-20,-4 Q-10,-14 -4,-20", stroke="#ffffff", sw=3, opacity=0.6)
    body += sparkle(54, 34, 6, "#ffffff")
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def puff_art(pic, x, y, s=1.0):
    g = pic.rad([(0, "#ffffff"), (0.6, "#ffd6e6"), (1, "#f5a3c3")], 0.4, 0.4, 0.6)
    body = (circle(0, 0, 44, fill=g, stroke="#e087a8", sw=3)
            + path("M-30,-20 Q0,-50 30,-20", stroke="#ff8fb1", sw=8)
            + heart(0, -34, 20, "#ff6f9f", stroke="#c9487f", sw=2))
    for a in range(0, 360, 30):
        r = math.radians(a)
        body += circle(36 * math.cos(r), 36 * math.sin(r), 6, fill="#ffffff", opacity=0.6)
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def bottle_art(pic, x, y, s=1.0, colour="#7cc6f2", label="#ffffff"):
    g = pic.lin([(0, lighter(colour, 0.4)), (1, colour)], 0, 0, 1, 0)
    body = (rect(-26, -30, 52, 80, 16, fill=g, stroke=darker(colour, 0.4), sw=3.5)
            + rect(-12, -52, 24, 24, 5, fill="#ff8fb1", stroke="#c9487f", sw=3)
            + rect(-18, -6, 36, 30, 8, fill=label, opacity=0.9)
            + heart(0, 9, 16, colour)
            + rect(-18, -24, 8, 60, 4, fill="#ffffff", opacity=0.4))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def jar_art(pic, x, y, s=1.0, colour="#ffffff", lid="#9fd8f5"):
    g = pic.lin([(0, "#ffffff"), (1, "#dcecf7")], 0, 0, 1, 0)
    body = (rect(-40, -10, 80, 56, 16, fill=g, stroke="#7f9fbf", sw=3.5)
            + path("M-36,-10 Q0,-30 36,-10", fill=colour, stroke=darker(colour, 0.25), sw=2.5)
            + rect(-44, -30, 88, 20, 8, fill=lid, stroke=darker(lid, 0.4), sw=3)
            + rect(-24, 8, 48, 24, 8, fill=P["rose"], opacity=0.8)
            + star(0, 20, 8, "#ffffff"))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def compact_art(pic, x, y, s=1.0, colour="#ffd6b8"):
    body = (ellipse(0, 10, 52, 34, fill="#e7b3c9", stroke="#b0527f", sw=3.5)
            + ellipse(0, 6, 42, 26, fill=colour, stroke=darker(colour, 0.25), sw=2)
            + ellipse(0, -28, 50, 22, fill="#ffd1e4", stroke="#b0527f", sw=3.5)
            + ellipse(0, -30, 38, 14, fill="#fff4fa")
            + sparkle(-14, -32, 7, "#f7a1c7"))
    return group(body, transform=f"translate({f(x)},{f(y)}) scale({f(s)})")


def tool_pic(w, h, art_fn, **kw):
    pic = Pic(w, h)
    pic.add(art_fn(pic, w / 2, h / 2, **kw))
    return pic.svg()


def tray_button(draw, colour="#bfe3ff", size=170, shift=0):
    """A tray button: a frosty glass bubble holding a small picture of the tool. The tray lays
    the buttons of a page out at different heights: shift moves the bubble down (or up,
    negative) inside its picture, whose size, the button's hit box, stays, so that each page's
    row reads more nearly level (TRAY_SHIFT)."""
    pic = Pic(size, size)
    c = size / 2
    cy = c + shift
    r = c - 17
    k = r / (c - 8)  # the tool pictures were drawn for a bubble that filled the picture
    g = pic.rad([(0, "#ffffff"), (0.7, lighter(colour, 0.3)), (1, colour)], 0.45, 0.4, 0.6)
    pic.add(circle(c, cy + 5, r, fill="#2a1830", opacity=0.22),
            circle(c, cy, r, fill=g, stroke=darker(colour, 0.45), sw=4),
            circle(c, cy, r - 8, fill="none", stroke="#ffffff", sw=3, opacity=0.7),
            group(draw(pic, c, c + 4), transform=f"translate({f(c)},{f(cy)}) scale({f(k)}) "
                                                  f"translate({f(-c)},{f(-c)})"),
            shine(c - 27, cy - 42, 27, 9, 0.5, rot=-20),
            sparkle(c + 46, cy - 44, 8), sparkle(c - 50, cy + 36, 6, opacity=0.8))
    return pic.svg()


class TrayButton(NamedTuple):
    """A tray button to draw: its tool picture and its bubble's colour."""
    draw: Callable
    colour: str = "#bfe3ff"


# Picture pixels each tray button's bubble is moved down (negative: up) towards the middle of
# its page's row; the shower and towel buttons serve four pages each, so theirs suit them all.
TRAY_SHIFT = {"Soap_Button.png": 12, "Shower_Button.png": -5, "Towel_Button.png": -12,
              "Steamer_Button.png": 12, "cucumber_panal.png": -15,
              "Facial_Toner_Button.png": -5, "Lotion_Mask_Button.png": 12,
              "Brush_Button1.png": 9, "powder_panal.png": 12, "Brush_Button_01.png": -15}


# The tray's buttons and the tools in hand: the pictures the stage rows name (spa/stages.h), and
# the ones the layout places for the rows' tool members.
TRAY_BUTTONS = code.column(code.SPA, "kStages", "button_image")
TOOLS = list(dict.fromkeys(code.pictures_of_members(code.SPA, "kStages", "tool")))


def pictures():
    out = {
        "Character_Face.png": character_face(),
        "Towel.png": head_towel(),
        "White_eye.png": white_eye(),
        "Eye_Ball.png": eye_ball(),
        "Eye_Bro.png": spa_brows(),
        "Lips.png": spa_lips(),
        "Close_Eyes.png": closed_eyes(),
        "eye_sujan_left.png": puffy("left"),
        "eye_sujan_right.png": puffy("right"),
        "Dirty_Mask.png": dirty_mask(),
        "Hair.png": stray_hair(),
        "Pimpal.png": pimple(),
        "Bubble_Use.png": bubble(),
        "Water_Drop.png": water_drop(),
        "Facial_Toner_Mask.png": face_mask(388.99, 640.79, "#ffc7dc", "sheen"),
        # a pale lilac-white lotion, so that it shows on the skin as it goes on
        "Lotion_Face_Mask.png": face_mask(388.99, 640.79, "#f4efff", "swirl", dots="#c8b4f0"),
        "Green_Mask.png": face_mask(394.98, 621.82, "#9ed67a", "dots"),
        # tools in hand
        "Soap.png": tool_pic(150, 140, soap_art),
        "Shower_Use.png": tool_pic(240, 240, shower_art),
        "Towel_Use.png": tool_pic(170, 150, towel_art),
        "eye_dirt_tool_use.png": tool_pic(200, 230, eye_cleaner_art),
        "Pimple_Remover_Use.png": tool_pic(270, 150, pimple_remover_art),
        "Hair_Remover_Use_01.png": tool_pic(*TWEEZER_PIC, tweezers_art),
        "Hair_Remover_Use_02.png": tool_pic(*TWEEZER_PIC, tweezers_art, closed=True),
        "Steamer_Use.png": tool_pic(230, 230, steamer_art),
        "Lemon_Use_Left.png": tool_pic(90, 90, cucumber_art, rot=10),
        "Lemon_Use_Right.png": tool_pic(90, 90, cucumber_art, rot=-25),
        "Hand.png": tool_pic(170, 210, hand_art, cream="#ffe0ec"),
        "green_Brush_use.png": tool_pic(220, 220, brush_art, bristle="#8fd17a"),
        "powder_tool_use.png": tool_pic(110, 110, puff_art),
        "finelBrush_Use.png": tool_pic(220, 220, brush_art, bristle="#ffc2d9", handle="#e84a8f",
                                       fluffy=True),
        # tray buttons
        "Soap_Button.png": TrayButton(lambda p, x, y: soap_art(p, x, y, 0.85)),
        "Shower_Button.png": TrayButton(lambda p, x, y: shower_art(p, x, y, 0.52)),
        "Towel_Button.png": TrayButton(lambda p, x, y: towel_art(p, x, y, 0.8)),
        "eye_dirt_tool_panal.png": TrayButton(lambda p, x, y: eye_cleaner_art(p, x + 6, y + 6,
                                                                              0.58)),
        "Pimple_Remover_Button.png": TrayButton(lambda p, x, y: pimple_remover_art(p, x, y,
                                                                                   0.5)),
        "Plucker_Button.png": TrayButton(lambda p, x, y: tweezers_art(p, x - 8, y + 22, 0.62)),
        "Steamer_Button.png": TrayButton(lambda p, x, y: steamer_art(p, x - 30, y + 34, 0.78)),
        "cucumber_panal.png": TrayButton(lambda p, x, y: cucumber_art(p, x - 16, y - 8, 0.9)
                                          + cucumber_art(p, x + 22, y + 16, 0.8, 40),
                                          "#c6f0b0"),
        "Facial_Toner_Button.png": TrayButton(lambda p, x, y: bottle_art(p, x, y - 2, 0.95,
                                                                         "#ffb3cf"),
                                               "#ffd1e4"),
        "Lotion_Mask_Button.png": TrayButton(lambda p, x, y: jar_art(p, x, y - 6, 0.95,
                                                                     "#f4efff"), "#fff0d9"),
        "Brush_Button1.png": TrayButton(lambda p, x, y: jar_art(p, x + 14, y + 14, 0.6,
                                                                "#9ed67a", "#8fe3c0")
                                         + brush_art(p, x - 20, y - 22, 0.5), "#d4f5c4"),
        "powder_panal.png": TrayButton(lambda p, x, y: compact_art(p, x, y, 0.9), "#ffe0ec"),
        "Brush_Button_01.png": TrayButton(lambda p, x, y: brush_art(p, x - 14, y - 14, 0.6,
                                                                    bristle="#ffc2d9",
                                                                    handle="#e84a8f",
                                                                    fluffy=True), "#ffe0ec"),
    }
    for name, button in out.items():
        if isinstance(button, TrayButton):
            out[name] = tray_button(*button, shift=TRAY_SHIFT.get(name, 0))
    return out
