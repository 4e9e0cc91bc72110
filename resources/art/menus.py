"""Backgrounds, the title, the main menu's girl and the three hanging mode signs.

Backgrounds fill the 768 x 1024 design area. The activity screens squeeze their layer and
stretch the background back, so their backgrounds keep the busy parts near the edges and
leave the middle calm for the girl.
"""

from art import dressup, face
from art.common import (GARLAND_COLOURS, P, Pic, Rng, circle, darker, drift_humps, ellipse, f,
                        fairy_lights, garland_bulb, garland_curve, garland_point, group, heart,
                        lighter, line, path, pts, rect, snow_cap_bar, snow_ground, snow_sky,
                        snowflake, sparkle, star, sy, text)

W, HGT = 768, 1024


def pine_tree(x, base, h, colour="#2f9e6e", snow=True, lights=False, seed=1):
    """A soft pine tree of three tiers, snow on its branches."""
    out = [rect(x - h * 0.05, base - h * 0.12, h * 0.1, h * 0.14, 3, fill="#7a4a3a")]
    rng = Rng(seed)
    for k in range(3):
        top = base - h * (0.42 + 0.27 * k)
        bottom = base - h * (0.08 + 0.26 * k)
        half = h * (0.36 - 0.08 * k)
        d = (f"M{f(x)},{f(top - h * 0.12)} Q{f(x + half * 0.4)},{f(top + h * 0.1)} "
             f"{f(x + half)},{f(bottom)} Q{f(x)},{f(bottom + h * 0.05)} {f(x - half)},"
             f"{f(bottom)} Q{f(x - half * 0.4)},{f(top + h * 0.1)} {f(x)},{f(top - h * 0.12)}Z")
        out.append(path(d, fill=colour, stroke=darker(colour, 0.35), sw=2.5))
        if snow:
            out.append(path(f"M{f(x - half * 0.85)},{f(bottom - 2)} Q{f(x)},{f(bottom + h * 0.02)}"
                            f" {f(x + half * 0.85)},{f(bottom - 2)} Q{f(x)},{f(bottom - h * 0.06)} "
                            f"{f(x - half * 0.85)},{f(bottom - 2)}Z", fill="#ffffff", opacity=0.9))
        if lights:
            for i in range(4):
                t = rng.uniform(-0.8, 0.8)
                c = [P["red"], P["gold"], P["sky"], P["rose"]][i]
                out.append(circle(x + t * half * 0.8, bottom - h * 0.05, h * 0.025, fill=c))
    out.append(star(x, base - h * 1.02, h * 0.09, P["gold"], stroke="#c98f1a", sw=2))
    return "".join(out)


def moon(x, y, r):
    return (circle(x, y, r * 1.8, fill="#fff8d6", opacity=0.12)
            + circle(x, y, r, fill="#fff8d6") + circle(x + r * 0.35, y - r * 0.2, r * 0.85,
                                                       fill="#3b4a8a", opacity=0.0))


def house(x, base, w, h, roof, seed):
    out = [rect(x, base - h, w, h, 6, fill="#f3d9c0", stroke="#b98a6a", sw=2.5),
           path(f"M{f(x - 10)},{f(base - h + 4)} L{f(x + w / 2)},{f(base - h - h * 0.55)} "
                f"L{f(x + w + 10)},{f(base - h + 4)}Z", fill=roof, stroke=darker(roof, 0.3), sw=2.5),
           path(f"M{f(x - 8)},{f(base - h + 2)} L{f(x + w / 2)},{f(base - h - h * 0.5)} "
                f"L{f(x + w + 8)},{f(base - h + 2)} L{f(x + w / 2)},{f(base - h - h * 0.3)}Z",
                fill="#ffffff", opacity=0.9)]
    out.append(rect(x + w * 0.2, base - h * 0.7, w * 0.25, h * 0.3, 4, fill="#ffd76a",
                    stroke="#b98a6a", sw=2))
    out.append(rect(x + w * 0.58, base - h * 0.55, w * 0.24, h * 0.55, 6, fill="#a8553a"))
    return "".join(out)


# What the backdrops draw and their bleeds carry on past the play area's edges: the sky (colours,
# seed, flakes, twinkles), the far hills (two curves, from x 0 to the width), the pine trees
# standing on the hills (x, height), the drifts (from x, to x, height, depth, seed) and the
# garlands (fairy_lights' ends, sag, bulbs and seed).
MAIN_SKY = dict(top="#243a7a", bottom="#8f7fd6", seed=1, flakes=26, sparkles=40)
MAIN_HILLS = ((0, 720), (160, 640), (330, 700), (520, 610), (768, 690))
MAIN_PINES = ((60, 210), (350, 150), (740, 170))
MAIN_SNOW = (-20, 800, 780, 260, 5)
MAIN_LIGHTS = (-10, 30, 778, 40, 60, 16, 3)
LEVEL_SKY = dict(top="#a9d8ff", bottom="#ffe3f1", seed=2, flakes=30, sparkles=30)
LEVEL_HILLS = ((0, 820), (200, 760), (420, 810), (600, 760), (768, 800))
LEVEL_PINES = ((70, 230), (200, 160), (600, 170))  # the lower right corner is the More button's
LEVEL_SNOW = (-20, 800, 880, 160, 8)
LEVEL_LIGHTS = (112, 18, 656, 22, 44, 10, 4)  # between the Home and Video buttons
SPA_LIGHTS = (-10, 20, 778, 30, 70, 18, 6)
DRESS_LIGHTS = (-10, 30, 778, 40, 60, 16, 7)
DRESS_TREE = (720, 900, 320, 31)  # x, base, height, seed


def main_tree():
    """The main menu's big lit tree in the snow, its lowest branches reaching the right edge."""
    return pine_tree(700, 930, 190, "#2f8f64", lights=True, seed=9)


def hills(points, fill):
    """The far hills: two curves through `points` (start, control, middle, control, end), the
    ground below them down to the bottom."""
    (ax, ay), (bx, by), (cx, cy), (dx, dy), (ex, ey) = points
    return path(f"M{ax},{ay} Q{bx},{by} {cx},{cy} Q{dx},{dy} {ex},{ey} L{ex},{HGT} L{ax},{HGT}Z",
                fill=fill)


def pines(trees, base, colour=None):
    return "".join(pine_tree(x, base, h, *([colour] if colour else []), seed=int(x))
                   for x, h in trees)


def main_bg():
    pic = Pic(W, HGT)
    pic.add(snow_sky(pic, W, HGT, **MAIN_SKY))
    pic.add(moon(640, 130, 46))
    # far hills and a little village
    pic.add(hills(MAIN_HILLS, "#cfd9f5"))
    for i, (x, w, h, roof) in enumerate(((420, 70, 60, P["red"]), (510, 80, 70, P["pine"]),
                                         (610, 70, 56, P["berry"]), (690, 60, 52, P["violet"]))):
        pic.add(house(x, 712 - (i % 2) * 10, w, h, roof, i))
    pic.add(pines(MAIN_PINES, 760))
    pic.add(snow_ground(pic, *MAIN_SNOW[:4], seed=MAIN_SNOW[4]))
    pic.add(main_tree())
    # gifts under the big tree
    for x, c in ((640, P["red"]), (680, P["sky"]), (735, P["gold"])):
        pic.add(rect(x - 18, 890, 36, 34, 5, fill=c, stroke=darker(c, 0.35), sw=2.5),
                rect(x - 3, 890, 6, 34, 0, fill="#ffffff"), rect(x - 18, 902, 36, 6, 0,
                                                                 fill="#ffffff"))
    pic.add(fairy_lights(*MAIN_LIGHTS[:6], seed=MAIN_LIGHTS[6]))
    return pic.svg()


LEVEL_PANEL = (12, 226, 744, 660)  # x, y, width, height
LEVEL_MORE = (710, HGT - 160, 60)  # the More button's centre and radius


def more_notch(pic):
    """A clip leaving out the mode select's More button's circle."""
    x, y, r = LEVEL_MORE
    return pic.clip(f'<path clip-rule="evenodd" d="M-100,-100 H900 V1200 H-100Z '
                    f'M{x - r},{y} a{r},{r} 0 1,0 {2 * r},0 a{r},{r} 0 1,0 {-2 * r},0Z"/>')


def panel_shadow(pic):
    """The soft shadow around the mode select's frosted panel."""
    x0, y0, w, h = LEVEL_PANEL
    return rect(x0 - 6, y0 - 2, w + 12, h + 12, 56, fill="#9f7fcf", opacity=0.18,
                extra=f'filter="{pic.blur(8)}"')


def level_bg():
    """A bright pastel winter morning: light in the middle so the help text reads well."""
    pic = Pic(W, HGT)
    pic.add(snow_sky(pic, W, HGT, **LEVEL_SKY))
    pic.add(hills(LEVEL_HILLS, "#ffffff"))
    pic.add(pines(LEVEL_PINES, 880, "#49b58a"))
    pic.add(snow_ground(pic, *LEVEL_SNOW[:4], seed=LEVEL_SNOW[4]))
    # A soft frosted panel over the middle, behind the help screen's nine lines of text (design
    # y 190 to 750) and the mode signs: it keeps the trees and snow out from under the words.
    # The mode select's More button stands over the panel's lower right corner: the panel
    # curves away round it, so the button stands on the snow.
    x0, y0, w, h = LEVEL_PANEL
    more = LEVEL_MORE
    notch = more_notch(pic)
    inside = pic.clip(rect(x0, y0, w, h, 50))
    pic.add(group(panel_shadow(pic),
                  rect(x0, y0, w, h, 50, fill=pic.lin([(0, "#ffffff", 0.86), (1, "#fff4fa", 0.8)]),
                       stroke="#ffffff", sw=6),
                  rect(x0 + 14, y0 + 14, w - 28, h - 28, 40, fill="none", stroke="#f3c6dc", sw=3,
                       extra='stroke-dasharray="2 12"'), clip=notch),
            group(circle(*more, fill="none", stroke="#ffffff", sw=6), clip=inside))
    for x, y in ((x0 + 34, y0 + 34), (x0 + w - 34, y0 + 34), (x0 + 34, y0 + h - 34)):
        pic.add(snowflake(x, y, 13, color="#c7b3ee", opacity=0.9))
    pic.add(fairy_lights(*LEVEL_LIGHTS[:6], seed=LEVEL_LIGHTS[6]))
    return pic.svg()


def spa_bg():
    """The spa room: a soft pink wall, a frosty window with snow, shelves with candles and
    towels at the sides, fairy lights; the middle is kept calm for the face."""
    pic = Pic(W, HGT)
    wall = pic.lin([(0, "#ffe9f2"), (1, "#f8cfe2")])
    pic.add(rect(0, 0, W, HGT, 0, fill=wall))
    # wallpaper: faint snowflakes and hearts
    rng = Rng(12)
    for i in range(16):
        for j in range(12):
            x, y = 30 + i * 50 + (j % 2) * 25, 20 + j * 80
            if j % 2:
                pic.add(snowflake(x, y, 7, color="#ffffff", opacity=0.6))
            else:
                pic.add(heart(x, y, 10, "#ffffff", stroke=None))
    # a window with a snowy night on the right; the left wall stays clear from the top down
    # to below the middle, where the spa and makeup screens stand their round Back, More and
    # Video buttons
    for wx in (598,):
        pic.add(rect(wx, 90, 150, 230, 70, fill="#7a5aa8", stroke="#b98ad6", sw=8))
        pic.add(snow_sky(pic, 134, 214, "#3b4a8a", "#9f8fe0", seed=wx, flakes=6, sparkles=6,
                         x0=wx + 8, y0=98))
        pic.add(rect(wx + 8, 98, 134, 214, 64, fill="none", stroke="#ffffff", sw=6))
        pic.add(line(wx + 75, 98, wx + 75, 312, "#ffffff", 5))
        pic.add(path(f"M{wx + 10},300 Q{wx + 75},280 {wx + 140},300 L{wx + 140},312 L{wx + 10},"
                     f"312Z", fill="#ffffff"))
    # shelves with candles and rolled towels; the left ones lower, under the buttons
    for sx, top in ((10, 470), (608, 420)):
        pic.add(rect(sx, top, 150, 14, 6, fill="#c98a6a", stroke="#8a5a3a", sw=2))
        for k, c in enumerate(("#ff9fc0", "#9fd8f5", "#fff3a0")):
            pic.add(circle(sx + 30 + k * 40, top - 16, 16, fill=c, stroke=darker(c, 0.3), sw=2.5),
                    circle(sx + 30 + k * 40, top - 16, 6, fill="none", stroke=darker(c, 0.2),
                           sw=2))
        for k in range(2):
            cx = sx + 45 + k * 60
            pic.add(rect(cx - 12, top + 50, 24, 40, 5, fill="#fff6ea", stroke="#d9b38a", sw=2),
                    ellipse(cx, top + 42, 5, 9, fill="#ffb347"),
                    ellipse(cx, top + 44, 2.5, 5, fill="#fff3a0"),
                    circle(cx, top + 42, 16, fill="#ffd76a", opacity=0.25))
        pic.add(rect(sx, top + 110, 150, 14, 6, fill="#c98a6a", stroke="#8a5a3a", sw=2))
    pic.add(fairy_lights(*SPA_LIGHTS[:6], seed=SPA_LIGHTS[6]))
    # floor: soft tiles near the bottom (behind the tray)
    pic.add(rect(0, 820, W, 204, 0, fill="#e8c1dc"))
    return pic.svg()


def dress_bg():
    """The dressing room: a wardrobe and a decorated tree at the sides, a window with snow."""
    pic = Pic(W, HGT)
    wall = pic.lin([(0, "#e9e0ff"), (1, "#ffd9ec")])
    pic.add(rect(0, 0, W, HGT, 0, fill=wall))
    for i in range(9):
        x = i * 96 + 48
        pic.add(rect(x - 2, 0, 4, 860, 0, fill="#ffffff", opacity=0.35))
    # arched window behind the girl
    pic.add(path("M200,520 L200,250 Q384,60 568,250 L568,520Z", fill="#7a5aa8", stroke="#ffffff",
                 sw=10))
    pic.add(group(snow_sky(pic, 360, 460, "#2b3a78", "#a08fe6", seed=21, flakes=14, sparkles=14,
                           x0=204, y0=70),
                  clip=pic.clip('<path d="M208,516 L208,254 Q384,72 560,254 L560,516Z"/>')))
    pic.add(path("M200,520 L568,520 L568,545 L200,545Z", fill="#ffffff", stroke="#d6c6ee", sw=3))
    # curtains, gathered narrow at the top so that the Video, More and Done buttons stand on
    # the wall beside them, and flaring out below
    for s_ in (-1, 1):
        x = 384 + s_ * 240
        pic.add(path(f"M{x - s_ * 26},40 Q{x - s_ * 10},300 {x - s_ * 60},560 L{x + s_ * 40},560 "
                     f"Q{x + s_ * 30},300 {x + s_ * 26},40Z", fill="#ff9fc0", stroke="#d9608a",
                     sw=3))
        pic.add(path(f"M{x - s_ * 8},80 Q{x},300 {x - s_ * 20},540", stroke="#ffc2d9", sw=6,
                     opacity=0.8))
    pic.add(fairy_lights(*DRESS_LIGHTS[:6], seed=DRESS_LIGHTS[6]))
    # a wooden floor, a rug, and presents waiting by the wall
    pic.add(rect(0, 820, W, 204, 0, fill=pic.lin([(0, "#e7c9ef"), (1, "#cfa9df")])))
    for i in range(PLANK_ROWS):
        y = PLANK_TOP + i * PLANK
        pic.add(plank_line(0, W, y))
        for x in plank_joints(i):
            pic.add(plank_joint(x, y))
    for x, y, w, h, c, ribbon in ((40, 930, 70, 56, P["red"], P["gold"]),
                                  (100, 950, 54, 40, P["sky"], "#ffffff"),
                                  (150, 960, 44, 34, P["mint"], P["berry"])):
        pic.add(rect(x, y, w, h, 6, fill=c, stroke=darker(c, 0.35), sw=2.5),
                rect(x + w / 2 - 4, y, 8, h, 0, fill=ribbon),
                rect(x, y + h / 2 - 4, w, 8, 0, fill=ribbon),
                path(f"M{f(x + w / 2)},{f(y)} q-12,-14 -16,0 q8,4 16,0 q12,-14 16,0 q-8,4 -16,0",
                     fill=ribbon, stroke=darker(ribbon, 0.3), sw=1.5))
    pic.add(ellipse(384, 800, 300, 60, fill="#ffffff", opacity=0.6))
    pic.add(ellipse(384, 800, 260, 44, fill="#ffd1e4", opacity=0.8))
    pic.add(dress_tree())
    return pic.svg()


# The dressing room's floorboards: lines every PLANK points from PLANK_TOP, PLANK_ROWS of them in
# the play area, each row's joints PLANK_JOINT apart and shifted along from the row above.
PLANK, PLANK_TOP, PLANK_ROWS, PLANK_JOINT, PLANK_SHIFT = 30, 850, 6, 170, 67


def plank_joints(i):
    """The joints of the play area's floorboard row i, as x."""
    return [(j * PLANK_JOINT + i * PLANK_SHIFT) % W for j in range(5)]


def plank_line(x0, x1, y):
    return line(x0, y, x1, y, "#b98fcb", 2, opacity=0.6)


def plank_joint(x, y):
    return line(x, y, x, y + PLANK, "#b98fcb", 2, opacity=0.45)


def dress_tree():
    x, base, h, seed = DRESS_TREE
    return pine_tree(x, base, h, lights=True, seed=seed)


def title():
    w, h = 560, 200
    pic = Pic(w, h)
    g = pic.lin([(0, "#fff3a0"), (0.5, "#ffb0cf"), (1, "#ff6f9f")])
    pic.add(rect(20, 36, 520, 130, 60, fill="#2a1830", opacity=0.25),
            rect(14, 26, 520, 130, 60, fill="#ffffff", stroke="#d9608a", sw=6),
            rect(24, 36, 500, 110, 52, fill=pic.lin([(0, "#fff6fb"), (1, "#ffd1e4")])),
            text(274, 122, "Glamberly", 88, g, stroke="#8c1744", sw=10, spacing=1),
            snow_cap_bar(274, 26, 230))
    for x, y, r in ((40, 30, 14), (520, 40, 12), (500, 170, 10), (70, 168, 9), (274, 182, 8)):
        pic.add(sparkle(x, y, r, "#fff3a0"))
    pic.add(snowflake(30, 100, 14, color="#9fd8f5"), snowflake(532, 104, 14, color="#9fd8f5"))
    return pic.svg()


def main_character():
    """The girl on the main menu: the dress-up girl in her own auburn waves under a Santa hat and
    a red party dress, with a gift in her hand. The menu is not squeezed and her picture is not
    tied to the dress-up screen's places, so she is drawn as a young girl: her head, with the
    close-up face's big eyes, is drawn bigger (a quarter of her height with her hair) and her
    body a little shorter."""
    w, h = 300, 720
    pic = Pic(w, h)
    head_k, body_k = 1.3, 0.86
    chin = (dressup.AXIS, 806)
    shoulder = dressup.SHOULDER
    m = face.MODEL
    eyes = group(face.eye_whites(pic) + face.irises(pic, m["eyes"], m["eye_ring"])
                 + face.lid_line("#2a1a22", 5.5) + face.lashes(5, 16, 0.7, "#2a1a22", 4)
                 + face.brows(m["brows"], 10, 11),
                 transform=face.dress_transform(face.MAKEUP_EYES))
    mx, my = face.makeup_to_dress(*face.MOUTH_MAKEUP)
    mouth = group(face.lips(pic, m["lips"], smile=m["smile"] + 1),
                  transform=f"translate({f(mx)},{f(sy(my))}) scale(0.32)")
    # her waves fall behind her shoulders and arms; above the chin they frame her face
    hair = dressup.hair_art(pic, 3)
    above_chin = pic.clip(rect(-1000, -1000, 3000, 1000 + sy(812)))
    head = (dressup.head_skin(pic, tall=1) + eyes + mouth + group(hair, clip=above_chin)
            + dressup.santa_hat(pic)
            + "".join(dressup.earring_shape("star", "#ffe680", x, sy(y))
                      for x, y in dressup.EARS))
    head_at = about(chin[0], sy(chin[1]), head_k, head_k)
    gx, gy = dressup.HANDS[1], sy(553)
    gift = (rect(gx - 22, gy - 20, 44, 40, 6, fill=P["sky"], stroke=darker(P["sky"], 0.4), sw=2.5)
            + rect(gx - 4, gy - 20, 8, 40, 0, fill=P["gold"])
            + rect(gx - 22, gy - 4, 44, 8, 0, fill=P["gold"])
            + path(f"M{f(gx)},{f(gy - 20)} q-14,-16 -16,0 q8,4 16,0 q14,-16 16,0 q-8,4 -16,0",
                   fill=P["gold"], stroke="#c98f1a", sw=2))
    below = (dressup.body(pic, tall=1, head=False) + dressup.dress_art(pic, 1)
             + "".join(dressup.shoe_art(pic, 1, x, sy(y), mirror, 1.0)
                       for (x, y), mirror in zip(dressup.FEET, (True, False)))
             + gift)
    top, bottom = chin[1] + (1030 - chin[1]) * head_k, shoulder - (shoulder - 236) * body_k
    s = h / (top - bottom + 6)
    fit = (f"translate({f(w / 2 - 4)},{f(h / 2)}) scale({f(s)}) "
           f"translate({f(-dressup.AXIS)},{f(-sy((top + bottom) / 2))})")
    pic.add(group(group(hair, transform=head_at)
                  + group(below, transform=about(dressup.AXIS, sy(shoulder), 1, body_k))
                  + group(head, transform=head_at), transform=fit))
    return pic.svg()


def about(x, y, kx, ky):
    """SVG transform that scales by (kx, ky) about the point (x, y)."""
    return f"translate({f(x)},{f(y)}) scale({f(kx)},{f(ky)}) translate({f(-x)},{f(-y)})"


def sign(kind, label, colour):
    """A mode sign hanging from its top middle on a ribbon."""
    w, h = 320, 380
    pic = Pic(w, h)
    c = w / 2
    board = pic.lin([(0, lighter(colour, 0.55)), (1, lighter(colour, 0.15))])
    pic.add(path(f"M{c},6 L40,110 M{c},6 L{w - 40},110", stroke="#c98f1a", sw=6),
            circle(c, 10, 9, fill=P["gold"], stroke="#9c6a10", sw=3),
            rect(14, 108, w - 24, h - 118, 44, fill="#2a1830", opacity=0.25),
            rect(8, 100, w - 24, h - 118, 44, fill=board, stroke=darker(colour, 0.35), sw=6),
            rect(24, 116, w - 56, h - 150, 34, fill="#ffffff", opacity=0.55),
            snow_cap_bar(c - 4, 100, 130))
    icon_y = 100 + (h - 118) / 2 - 24
    pic.add(sign_icon(pic, kind, c - 4, icon_y))
    pic.add(text(c - 4, h - 40, label, 40, "#ffffff", stroke=darker(colour, 0.45), sw=7))
    for x, y in ((30, 130), (w - 46, 140), (40, h - 60)):
        pic.add(sparkle(x, y, 10))
    return pic.svg()


def sign_icon(pic, kind, x, y):
    from art import spa
    if kind == "spa":
        body = (spa.jar_art(pic, -40, 20, 1.1, "#9ed67a", "#8fe3c0")
                + spa.cucumber_art(pic, 40, 30, 0.9) + spa.soap_art(pic, 10, -40, 0.8)
                + spa.bubble_local(55, -60, 14) + spa.bubble_local(-60, -50, 10))
    elif kind == "makeup":
        from art import makeup
        body = (makeup.lipstick_icon(pic, -45, 0, "#e85a7a", 2.0)
                + makeup.palette_icon(pic, 35, 20, "#b58cf0", True, 1.6)
                + makeup.eye_icon(pic, 30, -45, "#4fa8e8", None, 1.1))
    else:
        body = group(dressup.dress_art(pic, 2), transform="scale(0.28) translate(-378,-534)")
        body += path("M-20,-88 Q0,-110 20,-88", stroke="#9c6a10", sw=4)
    return group(body, transform=f"translate({f(x)},{f(y)})")


def pictures():
    return {
        "Main_Screen_Bg.png": main_bg(),
        "Level_Screen_Bg.png": level_bg(),
        "spa_bg.png": spa_bg(),
        "Dress_Up_Bg.png": dress_bg(),
        "Glamberly_Title.png": title(),
        "Character.png": main_character(),
        "Spa_View.png": sign("spa", "Spa", P["teal"]),
        "Make_Up_View.png": sign("makeup", "Makeup", P["berry"]),
        "Dress_Up_View.png": sign("dress", "Dress Up", P["violet"]),
    }


# ----------------------------------------------------------------------------------------------
# Bleeds: each backdrop continued beyond the play area, for the bands that a browser shows
# beside or above and below the 3:4 play area on tall or wide screens. The play area's own
# backdrop is drawn unchanged in the middle (stretched as the screen stretches it), and the
# sky, snow, walls, wallpaper and floors go on around it; nothing in a bleed can be touched.

# The two shapes drawn: the 768-point width at 9:19.5 (bands above and below) and the
# 1024-point height at 16:10 (bands at the sides), as (extra points each side across, down).
BLEEDS = {"portrait": (0, 320), "landscape": (436, 0)}
# The points along a bleed's outer edges left without flakes: a page wider or taller than the
# bleed carries the colours of its edge on, and a flake there would streak across.
OUTER = 10


def bleed_sky(pic, area, sky, seed):
    """The play area's snowy sky over the whole area: its gradient running over the play area's
    height and holding its end colours beyond, its own flakes and twinkles again (so that those
    on its edges go on whole past them), and more at the play area's density around it, none
    across the play area's edges, where the play area would cut them."""
    x0, y0, x1, y1 = area
    g = pic.lin([(0, sky["top"]), (1, sky["bottom"])], 0, 0, 0, HGT, user=True)
    out = [rect(x0, y0, x1 - x0, y1 - y0, fill=g), snow_sky(pic, W, HGT, **sky)]
    rng = Rng(seed)
    # the play area's own count: twinkles, flakes and twice as many dots
    n = int((x1 - x0) * (y1 - y0) * (sky["sparkles"] + 3 * sky["flakes"]) / (W * HGT))
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        kind, r = rng.next(), rng.uniform(0, 1)
        if kind < 0.22:
            item, r = "flake", 5 + 11 * r
        elif kind < 0.55 and y < 0.7 * HGT:
            item, r = "sparkle", 4 + 7 * r
        else:
            item, r = "dot", 1.5 + 2.5 * r
        reach = r + 3  # with its strokes
        if -reach < x < W + reach and -reach < y < HGT + reach:
            continue
        if not (x0 + OUTER + reach < x < x1 - OUTER - reach
                and y0 + OUTER + reach < y < y1 - OUTER - reach):
            continue
        opacity = rng.uniform(0.45, 0.9)
        if item == "flake":
            out.append(snowflake(x, y, r, opacity=opacity, rot=rng.uniform(0, 60)))
        elif item == "sparkle":
            out.append(sparkle(x, y, r, opacity=opacity))
        else:
            out.append(circle(x, y, r, fill="#ffffff", opacity=opacity))
    return "".join(out)


def bleed_snowfield(pic, area, snow, seed):
    """The play area's drifts with more of the same beside them out to the area's edges, the
    snow going on down to its bottom, shaded as in the play area."""
    x0, _, x1, y1 = area
    left, right, y, depth, own = snow
    humps = drift_humps(left, right, Rng(own))
    rng = Rng(seed)
    # leftward from the play area's first hump: the same humps mirrored
    start = humps[0][0]
    before = [(start - x - step, step, rise)
              for x, step, rise in drift_humps(0, start - x0 + 20, rng)]
    end = humps[-1][0] + humps[-1][1]
    humps = before[::-1] + humps + drift_humps(end, x1 + 20, rng)
    out = snow_ground(pic, left, right, y, depth, humps=humps)
    if y1 > y + depth:
        # below the play area's drifts (over their outline's bottom edge) the snow holds their
        # lowest shade to the bottom
        out += rect(x0, y + depth - 3, x1 - x0, y1 - (y + depth) + 3, fill="#d7e6f7")
    return out


def bleed_hills(area, points, outer, fill):
    """The far hills carried on past both sides: from the play area's end points with the same
    slope, rising to a crest in the band and ending at the area's edge. outer: the left and
    right bands' hills, as (height at the edge, crest's height)."""
    x0, _, x1, y1 = area
    out = ""
    for end, near, edge in ((points[0], points[1], x0), (points[4], points[3], x1)):
        (ex, ey), (nx, ny) = end, near
        if (edge - ex) * (nx - ex) >= 0:  # no band on this side
            continue
        edge_y, crest = outer[0 if edge < ex else 1]
        k = 0.35 * abs(edge - ex) / abs(nx - ex)
        out += path(f"M{f(ex)},{f(ey)} C{f(ex - (nx - ex) * k)},{f(ey - (ny - ey) * k)} "
                    f"{f(edge + (ex - edge) * 0.3)},{f(crest)} {f(edge)},{f(edge_y)} "
                    f"L{f(edge)},{f(y1)} L{f(ex)},{f(y1)}Z", fill=fill)
    return out


def bleed_lights(area, top, lights, dip, seed):
    """The garland carried on into the side bands. The play area's garland (`lights`, its
    fairy_lights arguments, when it reaches the sides) goes on along its own curve, bulbs at its
    own spacing, up to a hook just above the top; from there swags hang from hooks above the top
    out to the area's edges, dipping to `dip` (None: as low as the play area's garland). Without
    `lights` the swags start at the play area's edges."""
    x0, _, x1, _ = area
    hook_y = top - 8
    rng = Rng(seed)
    out = ""
    for side, edge in ((-1, x0), (1, x1)):
        if (edge - W / 2) * side <= W / 2:  # no band on this side
            continue
        if lights:
            ax, ay, bx, by, sag, n, _ = lights
            curve = garland_curve(ax, ay, bx, by, sag)
            if dip is None:
                dip = garland_point(curve, 0.5)[1]
            # the curve carried on outward, in steps of a twentieth of a bulb, to the hook
            far = 0 if side < 0 else 1
            while garland_point(curve, far)[1] > hook_y:
                far += side / (20 * n)
            # from the middle, under the play area's own wire, so that none is missing between
            # its end and the play area's edge
            a, b = sorted((0.5, far))
            out += path(f"M{pts(garland_point(curve, a))} Q{pts(blossom(curve, a, b))} "
                        f"{pts(garland_point(curve, b))}", stroke="#3d5c3a", sw=2.5)
            i = -1 if side < 0 else n
            while (i + 0.5) / n * side < far * side:
                c = GARLAND_COLOURS[(i + int(rng.uniform(0, 3))) % len(GARLAND_COLOURS)]
                out += garland_bulb(*garland_point(curve, (i + 0.5) / n), c)
                i += side
            hook = garland_point(curve, far)[0]
        else:
            hook = 0 if side < 0 else W
        swags = max(1, round(abs(edge - hook) / 340))
        span = (edge - hook) / swags
        for k in range(swags):
            start = hook + k * span
            out += fairy_lights(start, hook_y, start + span, hook_y, 2 * (dip - hook_y),
                                max(2, round(abs(span) / 46)), seed=seed + 2 * k + (side > 0))
    return out


def blossom(curve, a, b):
    """The control point of the part of a quadratic curve from t = a to t = b."""
    (ax, ay), (mx, my), (bx, by) = curve
    wa, wm, wb = (1 - a) * (1 - b), (1 - a) * b + a * (1 - b), a * b
    return wa * ax + wm * mx + wb * bx, wa * ay + wm * my + wb * by


def bleed_pines(area, trees, base, colour, tree_seed, own_trees):
    """Pine trees beside the play area (x, height), and again those of the play area's own
    (`own_trees`: their base, colour and rows, as pines() draws them) that reach past its sides,
    so that they stand whole."""
    x0, _, x1, _ = area
    modulus, offset = tree_seed
    out = "".join(pine_tree(x, base, h, colour, seed=int(x) % modulus + offset)
                  for x, h in trees if x0 < x < x1)
    own_base, own_colour, own = own_trees
    past = [(x, h) for x, h in own
            if (x0 < 0 and x - 0.4 * h < 0) or (x1 > W and x + 0.4 * h > W)]
    return out + pines(past, own_base, own_colour)


# The outdoor screens' bleeds, one row each: the play area's sky and the bleed's own seed for
# more of it, the play area's hills and the bands' (height at the edge, crest) left and right,
# their colour, the pine trees beside the play area (x, height) with their base, colour and seed
# rule, the play area's own trees (base, colour, rows), the play area's drifts and a seed for
# more, the play area's garland (None if it does not reach the sides) and the band's swags'
# lowest point and seed.
OUTDOOR_BLEEDS = {
    "main": dict(sky=(MAIN_SKY, 41), hills=(MAIN_HILLS, ((700, 650), (700, 640))),
                 hill_fill="#cfd9f5", trees=((-330, 180), (-150, 220), (930, 200), (1110, 170)),
                 tree_base=770, tree_colour="#2f9e6e", tree_seed=(97, 3),
                 own_trees=(760, None, MAIN_PINES), snow=(MAIN_SNOW, 15),
                 lights=(MAIN_LIGHTS, None, 43)),
    "level": dict(sky=(LEVEL_SKY, 42), hills=(LEVEL_HILLS, ((800, 770), (800, 770))),
                  hill_fill="#ffffff", trees=((-300, 200), (-120, 170), (900, 180), (1080, 220)),
                  tree_base=880, tree_colour="#49b58a", tree_seed=(89, 5),
                  own_trees=(880, "#49b58a", LEVEL_PINES), snow=(LEVEL_SNOW, 18),
                  lights=(None, 44, 44)),
}


def outdoor_bleed(pic, area, top, sky, hills, hill_fill, trees, tree_base, tree_colour, tree_seed,
                  own_trees, snow, lights):
    """An outdoor backdrop carried on: its sky, the far hills at the sides, pine trees, the
    snowfield and the garland."""
    return (bleed_sky(pic, area, *sky) + bleed_hills(area, *hills, hill_fill)
            + bleed_pines(area, trees, tree_base, tree_colour, tree_seed, own_trees)
            + bleed_snowfield(pic, area, *snow) + bleed_lights(area, top, *lights))


def main_bleed(pic, area, top):
    # the big tree again, over the snow, for the tips of its branches past the right edge
    return outdoor_bleed(pic, area, top, **OUTDOOR_BLEEDS["main"]) + (
        main_tree() if area[2] > W else "")


def level_bleed(pic, area, top):
    # the panel's shadow again, fading out past the play area's sides as it does inside
    return outdoor_bleed(pic, area, top, **OUTDOOR_BLEEDS["level"]) + group(
        panel_shadow(pic), clip=more_notch(pic))


def wall_bleed(pic, area, top, bottom, pattern, floor):
    """A wall with its pattern carried out to the area's edges over a floor from y 820 down."""
    x0, y0, x1, y1 = area
    out = [rect(x0, y0, x1 - x0, y1 - y0, fill=pic.lin([(0, top), (1, bottom)], 0, 0, 0, HGT,
                                                          user=True))]
    out.append(pattern(x0, y0, x1, min(y1, 820)))
    out.append(rect(x0, 820, x1 - x0, y1 - 820, fill=floor))
    return "".join(out)


def spa_wallpaper(x0, y0, x1, y1):
    """The spa wall's faint snowflakes and hearts, on the same grid as in the play area. Those
    the play area does not draw stay clear of its edges, where it would cut them."""
    out = []
    for j in range(int((y0 - 20) // 80) - 1, int((y1 - 20) // 80) + 2):
        for i in range(int((x0 - 30) // 50) - 1, int((x1 - 30) // 50) + 2):
            x, y = 30 + i * 50 + (j % 2) * 25, 20 + j * 80
            own = 0 <= i < 16 and 0 <= j < 12
            if not own and -10 < x < W + 10 and -10 < y < HGT + 10:
                continue
            if j % 2:
                out.append(snowflake(x, y, 7, color="#ffffff", opacity=0.6))
            else:
                out.append(heart(x, y, 10, "#ffffff", stroke=None))
    return "".join(out)


def dress_stripes(x0, y0, x1, y1):
    """The dressing room's pale stripes, every 96 points as in the play area."""
    return "".join(rect(i * 96 + 46, y0, 4, y1 - y0, 0, fill="#ffffff", opacity=0.35)
                   for i in range(int(x0 // 96) - 1, int(x1 // 96) + 1))


def dress_floorboards(area):
    """The floorboards carried on: each of the play area's rows goes on past its sides, its
    joints PLANK_JOINT apart on from its outermost ones, and below it more rows follow. Drawn
    whole under the play area, which covers its own."""
    x0, _, x1, y1 = area
    out = []
    for i in range(int((y1 - PLANK_TOP) // PLANK) + 1):
        y = PLANK_TOP + i * PLANK
        own = plank_joints(i) if i < PLANK_ROWS else [i * PLANK_SHIFT % PLANK_JOINT]
        joints = list(own)
        x = min(own) - PLANK_JOINT
        while x > x0:
            joints.append(x)
            x -= PLANK_JOINT
        x = max(own) + PLANK_JOINT
        while x < x1:
            joints.append(x)
            x += PLANK_JOINT
        out.append(plank_line(x0, x1, y))
        out += [plank_joint(x, y) for x in sorted(joints)]
    return "".join(out)


def spa_bleed(pic, area, top):
    return wall_bleed(pic, area, "#ffe9f2", "#f8cfe2", spa_wallpaper, "#e8c1dc") + bleed_lights(
        area, top, SPA_LIGHTS, None, 45)


def dress_bleed(pic, area, top):
    floor = pic.lin([(0, "#e7c9ef"), (1, "#cfa9df")], 0, 820, 0, HGT, user=True)
    x0, _, x1, _ = area
    return (wall_bleed(pic, area, "#e9e0ff", "#ffd9ec", dress_stripes, floor)
            + dress_floorboards(area) + (dress_tree() if x1 > W else "")
            + bleed_lights(area, top, DRESS_LIGHTS, None, 46))


# name -> (its play-area drawing, what goes on around it, how much taller the screen shows it)
BACKDROPS = {
    "Main_Screen_Bg.png": (main_bg, main_bleed, 1.0),
    "Level_Screen_Bg.png": (level_bg, level_bleed, 1.0),
    # the spa and makeup screens stretch their backdrop 1.3 times on a layer squeezed to 0.8,
    # the dress-up screen 1.15 times on one squeezed to 0.9
    "spa_bg.png": (spa_bg, spa_bleed, 1.3 * 0.8),
    "Dress_Up_Bg.png": (dress_bg, dress_bleed, 1.15 * 0.9),
}


def bleed_picture(name, shape):
    """The backdrop `name` drawn to one of the BLEEDS shapes, the play area in its middle. What
    goes on around it is drawn stretched as the play area is, so that its rows and lines go on
    at the play area's own heights."""
    draw, around, stretch = BACKDROPS[name]
    bx, by = BLEEDS[shape]
    pic = Pic(W + 2 * bx, HGT + 2 * by, W / 2, HGT / 2)
    # the whole picture and the play area's top edge, in the stretched drawing's points
    reach = (HGT / 2 + by) / stretch
    area = (-bx, HGT / 2 - reach, W + bx, HGT / 2 + reach)
    top = HGT / 2 - HGT / 2 / stretch
    inner = draw()
    inner = inner[inner.index(">") + 1:inner.rindex("</svg>")]
    # the play area's own ids are kept apart from the bleed's
    inner = inner.replace('id="', 'id="a').replace("url(#", "url(#a")
    # cut to the play area, as the screen shows it: what the drawing lets stray past its edges
    # (the ends of drifts and outlines) is not seen in the game either
    inside = pic.clip(rect(0, 0, W, HGT))
    pic.add(group(around(pic, area, top) + group(inner, clip=inside),
                  transform=f"translate(0,{f(HGT / 2)}) scale(1,{stretch:.6g}) "
                            f"translate(0,{f(-HGT / 2)})"))
    return pic.svg()
