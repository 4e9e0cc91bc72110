"""Buttons, arrows and panels shared by the screens: round glossy buttons with a cap of snow,
paging arrows, the tool tray panels, the side panel of the item lists and the red star that
marks a spa tool's working point."""

import math

from art.common import (P, Pic, circle, darker, ellipse, f, group, heart, lighter, line, path,
                        poly, rect, shine, snow_cap_bar, snowflake, sparkle, star, text)


def snow_cap(cx, top, half_w, depth=14):
    """A soft lump of snow lying on top of a round shape."""
    x0, x1 = cx - half_w, cx + half_w
    bumps = 4
    d = f"M{f(x0)},{f(top + depth * 0.6)} "
    for i in range(bumps):
        xa = x0 + (x1 - x0) * (i + 0.5) / bumps
        xb = x0 + (x1 - x0) * (i + 1) / bumps
        d += f"Q{f(xa)},{f(top + depth * (1.5 if i % 2 else 1.2))} {f(xb)},{f(top + depth * 0.6)} "
    d += f"Q{f(x1 + 2)},{f(top - 2)} {f(cx)},{f(top - depth * 0.35)} Q{f(x0 - 2)},{f(top - 2)} "
    d += f"{f(x0)},{f(top + depth * 0.6)}Z"
    return path(d, fill="#ffffff", stroke="#c9dcf2", sw=2)


def round_button(pic, cx, cy, r, color, icon, label=None, cap=True, label_size=None):
    """A glossy round button: shadow, rim, gradient face, gloss, icon, optional label, snow."""
    face = pic.rad([(0, lighter(color, 0.45)), (0.6, color), (1, darker(color, 0.25))],
                   0.4, 0.3, 0.75)
    out = [
        circle(cx, cy + 4, r, fill="#2a1830", opacity=0.25),
        circle(cx, cy, r, fill=darker(color, 0.35)),
        circle(cx, cy, r - 4, fill=face),
        circle(cx, cy, r - 9, fill="none", stroke="#ffffff", sw=2.5, opacity=0.55),
        shine(cx - r * 0.18, cy - r * 0.5, r * 0.55, r * 0.25, 0.45),
        icon,
    ]
    if label:
        out.append(text(cx, cy + r * 0.62, label, label_size or r * 0.3, "#ffffff",
                        stroke=darker(color, 0.5), sw=4))
    if cap:
        out.append(snow_cap(cx, cy - r + 2, r * 0.62, r * 0.22))
    out.append(sparkle(cx + r * 0.72, cy - r * 0.62, r * 0.16))
    return "".join(out)


def icon_outline(color):
    return {"stroke": darker(color, 0.55), "sw": 4}


# ----------------------------------------------------------------------------------------------
# Icons, drawn around (0, 0) for a button of radius about 54


def icon_more(c):
    s = []
    for dx in (-15, 15):
        for dy in (-20, 10):
            s.append(rect(dx - 12, dy - 12, 24, 24, 7, fill="#ffffff", **icon_outline(c)))
    return "".join(s)


def icon_video(c):
    o = icon_outline(c)
    return (rect(-30, -24, 42, 34, 8, fill="#ffffff", **o)
            + poly([(14, -14), (30, -24), (30, 10), (14, 0)], fill="#ffffff", **o)
            + poly([(-16, -16), (-16, 2), (-1, -7)], fill=c))


def icon_home(c):
    o = icon_outline(c)
    return (path("M-28,-2 L0,-28 L28,-2 L20,-2 L20,22 L-20,22 L-20,-2Z", fill="#ffffff", **o)
            + rect(-7, 4, 14, 18, 4, fill=c))


def icon_levels(c):
    """Back to the choice of activities: a fat arrow turning back."""
    o = darker(c, 0.55)
    d = "M22,20 L22,-2 Q22,-22 2,-22 L-12,-22"
    head = "M-30,-22 L-10,-40 L-10,-4Z"
    return (path(d, stroke=o, sw=20) + path(head, fill=o, stroke=o, sw=8)
            + path(d, stroke="#ffffff", sw=11) + path(head, fill="#ffffff", stroke="#ffffff", sw=1))


def icon_star(c):
    return star(0, -2, 30, "#ffe680", stroke=darker(c, 0.55), sw=4)


def icon_share(c):
    o = icon_outline(c)
    return (line(-16, 0, 14, -18, darker(c, 0.55), 10) + line(-16, 0, 14, 18, darker(c, 0.55), 10)
            + line(-16, 0, 14, -18, "#ffffff", 5) + line(-16, 0, 14, 18, "#ffffff", 5)
            + circle(-16, 0, 10, fill="#ffffff", **o) + circle(14, -18, 10, fill="#ffffff", **o)
            + circle(14, 18, 10, fill="#ffffff", **o))


def icon_help(c):
    return text(0, 17, "?", 56, "#ffffff", stroke=darker(c, 0.55), sw=6)


def icon_play(c):
    """A gold star: the Play button spins, and a star reads the same at every angle."""
    return (star(0, 0, 44, "#fff0a0", stroke=darker(c, 0.55), sw=5, inner=0.5)
            + star(0, 0, 26, "#ffd24a", inner=0.5)
            + circle(0, 0, 7, fill="#ffffff", opacity=0.85))


def icon_check(c):
    o = darker(c, 0.55)
    return (path("M-24,0 L-8,16 L24,-18", stroke=o, sw=16)
            + path("M-24,0 L-8,16 L24,-18", stroke="#ffffff", sw=9))


def icon_arrow(c, direction):
    """A fat rounded arrow pointing right, left, up or down."""
    rot = {"right": 0, "down": 90, "left": 180, "up": 270}[direction]
    o = icon_outline(c)
    shape = path("M-24,-9 L2,-9 L2,-24 L28,0 L2,24 L2,9 L-24,9Z", fill="#ffffff",
                 stroke=o["stroke"], sw=4.5)
    return group(shape, transform=f"rotate({rot})")


def at(cx, cy, icon, scale=1.0):
    return group(icon, transform=f"translate({f(cx)},{f(cy)}) scale({f(scale)})")


# ----------------------------------------------------------------------------------------------
# The buttons


def simple_round(color, icon_fn, label=None, size=120, label_size=None):
    pic = Pic(size, size)
    r = size / 2 - 6
    c = size / 2
    icon = at(c, c - (6 if label else 0), icon_fn(color), r / 54 * (0.82 if label else 1.0))
    pic.add(round_button(pic, c, c + 2, r, color, icon, label, label_size=label_size))
    return pic.svg()


def arrow_button(color, direction, size=96, centre_x=None, r=None):
    """A round arrow button; centre_x and r place a smaller one off the middle, for a button the
    screen parks partly past the window's edge."""
    pic = Pic(size, size)
    c = size / 2
    cx = c if centre_x is None else centre_x
    r = r or size / 2 - 5
    pic.add(round_button(pic, cx, c + 1, r, color, at(cx, c, icon_arrow(color, direction), r / 50),
                         cap=False))
    return pic.svg()


def done_button():
    w, h = 128, 100
    pic = Pic(w, h)
    body = pic.lin([(0, lighter(P["pine"], 0.45)), (1, darker(P["pine"], 0.15))])
    pic.add(rect(8, 16, w - 12, h - 22, 36, fill="#20402f", opacity=0.25),
            rect(5, 10, w - 12, h - 22, 36, fill=darker(P["pine"], 0.35)),
            rect(9, 14, w - 20, h - 30, 32, fill=body),
            rect(18, 20, w - 38, 20, 10, fill="#ffffff", opacity=0.3),
            at(w / 2 - 2, 38, icon_check(P["pine"]), 0.62),
            text(w / 2 - 2, 76, "Done", 24, "#ffffff", stroke=darker(P["pine"], 0.5), sw=5),
            snow_cap_bar(w / 2 - 2, 10, 44), sparkle(w - 18, 18, 8))
    return pic.svg()


def star_tip():
    """The red star that marks where a spa tool works (visible for the cream masks)."""
    pic = Pic(60, 60)
    g = pic.rad([(0, "#ff9a9a"), (0.7, "#e8283c"), (1, "#b3122a")], 0.4, 0.35, 0.7)
    pic.add(star(30, 32, 27, g, stroke="#8c0f22", sw=2.5),
            ellipse(24, 22, 7, 4, rot=-30, fill="#ffffff", opacity=0.6))
    return pic.svg()


# ----------------------------------------------------------------------------------------------
# Panels


# The tool panel and the strip under it live on layers squeezed to 0.8 of their height: round
# details are drawn 1.25 times taller than wide.
TALL = 1.25
DRAWER = "#eeb3cc"
DRAWER_DARK = "#c97fa3"
TRIM = "#f7c548"


def knob(x, y, r=7):
    return (ellipse(x, y + 2, r, r * TALL, fill="#9c6a10", opacity=0.35)
            + ellipse(x, y, r, r * TALL, fill=TRIM, stroke="#9c6a10", sw=2)
            + ellipse(x - r * 0.3, y - r * 0.4, r * 0.35, r * 0.45, fill="#ffffff", opacity=0.8))


def drawer_fronts(pic, y0, y1, count, knobs=True):
    """A row of drawer fronts between y0 and y1, each with a rounded inset and a gold knob."""
    out = []
    w = 768 / count
    for i in range(count):
        x = i * w
        out.append(rect(x + 10, y0 + 5, w - 20, y1 - y0 - 10, 12, fill=lighter(DRAWER, 0.25),
                        stroke=DRAWER_DARK, sw=2.5))
        out.append(rect(x + 18, y0 + 9, w - 36, 5, 2.5, fill="#ffffff", opacity=0.45))
        if knobs:
            out.append(knob(x + w / 2, (y0 + y1) / 2))
    return "".join(out)


def tool_panel():
    """Panel.png: the vanity table the tray and the makeup category bar stand on: a frosted pink
    table top with a lace runner, a gold rim, and a row of drawers."""
    w, h = 768, 260
    pic = Pic(w, h)
    top = pic.lin([(0, "#fff7fb"), (0.6, "#f9e1ee"), (1, "#f1cde0")])
    front = pic.lin([(0, DRAWER), (1, darker(DRAWER, 0.12))])
    pic.add(rect(0, 26, w, 130, 0, fill=top),
            rect(0, 26, w, 8, 0, fill="#ffffff", opacity=0.7))
    # a lace runner along the table top, scalloped at both edges
    lace = [rect(0, 70, w, 56, 0, fill="#ffffff", opacity=0.75)]
    for i in range(33):
        x = i * 24
        for y, sgn in ((70, -1), (126, 1)):
            lace.append(ellipse(x + 12, y, 12, 7 * TALL, fill="#ffffff", opacity=0.75))
            lace.append(ellipse(x + 12, y + sgn * 2, 3, 3 * TALL, fill=P["blush"], opacity=0.8))
    for i in range(16):
        lace.append(snowflake(24 + i * 48, 98, 9, color=P["lilac"], opacity=0.6))
    pic.add(*lace)
    # the rim and the drawers
    pic.add(rect(0, 150, w, 112, 0, fill=front),
            rect(0, 148, w, 16, 0, fill=TRIM),
            rect(0, 148, w, 5, 0, fill="#fff3c0"),
            rect(0, 162, w, 3, 0, fill="#9c6a10", opacity=0.6))
    for i in range(24):
        pic.add(ellipse(16 + i * 32, 156, 3, 3 * TALL, fill="#fff8d6"))
    pic.add(drawer_fronts(pic, 170, 258, 4))
    pic.add(path(wavy_top(w, 22, 12), fill="#ffffff", stroke="#d6c6ee", sw=2))
    return pic.svg()


def wavy_top(w, y, amp):
    d = f"M0,{f(y + amp)} "
    n = 12
    for i in range(n):
        x0 = w * i / n
        x1 = w * (i + 1) / n
        d += f"Q{f((x0 + x1) / 2)},{f(y - amp * (0.4 if i % 2 else 0.9))} {f(x1)},{f(y + amp * 0.3)} "
    d += f"L{w},{f(y + amp * 2)} L0,{f(y + amp * 2)}Z"
    return d


def panel_down():
    """Panel_down.png: the lower part of the vanity under the tray. The screens stretch it four
    times in height on a layer squeezed to 0.8 about the window's middle, so only its rows 16 to
    72 show, between the tool panel and the window's bottom edge: two more rows of drawers, the
    plinth and the floor are drawn there in screen points, 3.2 times flatter than they look."""
    w, h = 768, 80
    first_row, k = 16.4, 1 / 3.2
    pic = Pic(w, h)
    shown = (rect(0, 0, w, 124, 0, fill=darker(DRAWER, 0.08))
             + drawer_fronts(pic, 0, 62, 3, knobs=False)
             + drawer_fronts(pic, 62, 124, 2, knobs=False)
             + rect(0, 124, w, 6, 0, fill=TRIM) + rect(0, 130, w, 18, 0, fill=DRAWER_DARK)
             + rect(0, 148, w, 40, 0, fill="#e8c1dc"))
    for x, n in ((128, 3), (192, 2)):
        for i in range(n):
            cx = (i + 0.5) * 768 / n
            y = 31 if n == 3 else 93
            shown += rect(cx - 30, y - 4, 60, 8, 4, fill=TRIM, stroke="#9c6a10", sw=1.5)
    for x in (40, 728):  # little turned feet on the floor
        shown += rect(x - 18, 146, 36, 16, 8, fill=darker(DRAWER_DARK, 0.2))
    for i in range(13):  # a frosty rug pattern on the floor
        shown += rect(i * 64 + 16, 164, 32, 6, 3, fill="#ffffff", opacity=0.6)
    pic.add(rect(0, 0, w, h, 0, fill=darker(DRAWER, 0.08)),
            group(shown, transform=f"translate(0,{f(first_row)}) scale(1,{f(k)})"))
    return pic.svg()


def side_panel():
    """Side_Panel.png: the tall frosted column that holds five item buttons. The makeup screen
    stands it 45 points from the window's right edge and the dress-up screen 68, and both put
    their item buttons a little right of its middle: the column is drawn narrower than its
    picture and to the right of its middle, under the buttons, and its right edge stays inside
    the window on the makeup screen."""
    w, h = 130, 700
    x0, x1 = 20, 124
    pic = Pic(w, h)
    body = pic.lin([(0, "#fff6fb", 0.92), (1, "#f0dcff", 0.92)], 0, 0, 1, 0)
    cx = (x0 + x1) / 2
    pic.add(rect(x0 + 4, 14, x1 - x0, h - 20, 34, fill="#3a2050", opacity=0.18),
            rect(x0, 8, x1 - x0, h - 20, 34, fill=body, stroke="#c7a6ec", sw=5),
            rect(x0 + 10, 20, 16, h - 46, 8, fill="#ffffff", opacity=0.55))
    pic.add(snow_cap_bar(cx, 8, (x1 - x0) / 2 - 10))
    for i in range(6):
        y = 90 + i * 108
        pic.add(sparkle(x1 - 16, y, 6, "#d9b8ff", 0.8))
    pic.add(heart(cx, h - 30, 18, P["rose"], stroke=darker(P["rose"], 0.3), sw=2))
    return pic.svg()


def pictures():
    return {
        # the round host buttons for the menus, and for the squeezed layers of the activities
        # (narrowed in pictures.py)
        **{f"More_Button{k}.png": simple_round(P["violet"], icon_more, "More")
           for k in ("", "_80", "_90")},
        **{f"video_button{k}.png": simple_round(P["red"], icon_video, "Video")
           for k in ("", "_80", "_90")},
        "home_btn.png": simple_round(P["teal"], icon_home),
        **{f"level_btn{k}.png": simple_round(P["amber"], icon_levels) for k in ("", "_90")},
        "Rate_Us_Button.png": simple_round(P["berry"], icon_star, "Rate"),
        "Share_Button.png": simple_round(P["sky"], icon_share, "Share"),
        "help_btn.png": simple_round(P["pine"], icon_help),
        "Play_Button.png": play_button(),
        "Done_Button.png": done_button(),
        # the spa's page arrows stand 32 points from the window's right edge and 30 from its
        # left edge, so each is drawn in the part of its picture that is on screen
        "menu_next.png": arrow_button(P["berry"], "right", centre_x=40, r=36),
        "menu_back.png": arrow_button(P["berry"], "left", centre_x=56, r=36),
        "Next_Button.png": arrow_button(P["violet"], "right", 90),
        "Back_Button.png": arrow_button(P["violet"], "left", 90),
        **{f"Up_Button{k}.png": arrow_button(P["rose"], "up", 104) for k in ("", "_90")},
        **{f"Down_Button{k}.png": arrow_button(P["rose"], "down", 104) for k in ("", "_90")},
        "1471709227_Star Red.png": star_tip(),
        "Panel.png": tool_panel(),
        "Panel_down.png": panel_down(),
        "Side_Panel.png": side_panel(),
    }


def play_button():
    """The big spinning Play button: a jewel with a ring of snowflakes round a star, all of which
    read the same at any angle."""
    size = 210
    pic = Pic(size, size)
    c = size / 2
    ring = pic.rad([(0.75, "#ffd27a"), (1, "#e08a1e")], 0.5, 0.5, 0.5)
    face = pic.rad([(0, "#ff9fbf"), (0.6, P["berry"]), (1, "#a01d4f")], 0.5, 0.5, 0.6)
    pic.add(circle(c, c + 5, 98, fill="#2a1830", opacity=0.25),
            circle(c, c, 98, fill=ring, stroke="#b86a12", sw=4))
    for i in range(8):
        a = math.radians(i * 45)
        pic.add(snowflake(c + 86 * math.cos(a), c + 86 * math.sin(a), 9, color="#ffffff"))
    # The shine is centred and the same all round: soft rays and a glow from the middle, so
    # that as the button spins it shimmers instead of carrying a highlight round.
    glow = pic.rad([(0, "#ffffff", 0.55), (0.45, "#ffffff", 0.18), (1, "#ffffff", 0)])
    rays = "".join(path(f"M{f(c)},{f(c)} L{f(c + 70 * math.cos(a - 0.07))},"
                        f"{f(c + 70 * math.sin(a - 0.07))} L{f(c + 70 * math.cos(a + 0.07))},"
                        f"{f(c + 70 * math.sin(a + 0.07))}Z", fill="#ffffff", opacity=0.16)
                   for a in (math.radians(i * 30 + 15) for i in range(12)))
    pic.add(circle(c, c, 74, fill=face, stroke="#8c1744", sw=4),
            rays,
            circle(c, c, 66, fill="none", stroke="#ffffff", sw=3, opacity=0.5),
            at(c, c, icon_play(P["berry"]), 1.25),
            circle(c, c, 60, fill=glow))
    return pic.svg()
