"""The web page's app icons: the main menu's girl in her Santa hat, head and shoulders, in a
round window of winter sky on the page's plum backdrop, with snowflakes and sparkles around.

Drawn at 512 and scaled. The plain icons are a rounded tile with the window filling most of it;
the maskable one is full bleed, with everything that matters inside the middle 80 % circle that
every launcher's mask keeps.
"""

import math

from art import menus
from art.common import P, Pic, circle, f, group, rect, snowflake, sparkle

BACKDROP = "#3b1646"  # the page's own backdrop and theme colour
DESIGN = 512
# The girl's head and shoulders in the main menu's picture (300 x 720): a square around them.
HEAD_CENTRE, HEAD_SIDE = (160, 178), 276


def girl(size):
    """The main menu's girl, cropped to her head and shoulders, in a `size` square at the origin.
    Her picture's gradient ids are renamed so that they cannot meet the icon's own."""
    svg = menus.main_character().replace('id="', 'id="girl-').replace("url(#", "url(#girl-")
    s = size / HEAD_SIDE
    x, y = HEAD_CENTRE[0] - HEAD_SIDE / 2, HEAD_CENTRE[1] - HEAD_SIDE / 2
    return group(svg, transform=f"scale({f(s)}) translate({f(-x)},{f(-y)})")


def icon(size, maskable):
    pic = Pic(size, size)
    c = DESIGN / 2
    window = 0.34 * DESIGN if maskable else 0.42 * DESIGN  # the window's radius
    sky = pic.rad([(0, "#ffffff"), (0.6, P["ice"]), (1, P["lilac"])], cy=0.35, r=0.7)
    backdrop = pic.rad([(0, "#6a2d78"), (1, BACKDROP)], r=0.75)
    if maskable:
        tile = rect(0, 0, DESIGN, DESIGN, 0, fill=backdrop)
    else:
        tile = rect(8, 8, DESIGN - 16, DESIGN - 16, 96, fill=backdrop)
    head = 2 * window * 0.96
    art = [tile,
           circle(c, c, window, fill=sky, stroke="#ffffff", sw=DESIGN * 0.02),
           group(group(girl(head), transform=f"translate({f(c - head / 2)},{f(c - head / 2 + 6)})"),
                 clip=pic.clip(circle(c, c, window - DESIGN * 0.01)))]
    # snow and sparkles around the window, inside the safe circle when maskable
    reach = window + DESIGN * 0.04
    for angle, kind, r in ((200, "flake", 22), (330, "sparkle", 20), (20, "sparkle", 14),
                           (140, "flake", 16), (95, "sparkle", 12)):
        x = c + reach * math.cos(math.radians(angle))
        y = c - reach * math.sin(math.radians(angle))
        art.append(snowflake(x, y, r, color=P["ice"]) if kind == "flake"
                   else sparkle(x, y, r, P["gold"]))
    pic.add(group(*art, transform=f"scale({f(size / DESIGN)})"))
    return pic.svg()


def icons():
    """File name -> SVG text of every icon the page's manifest lists."""
    return {
        "icon-192.png": icon(192, False),
        "icon-512.png": icon(512, False),
        "icon-maskable-512.png": icon(512, True),
    }
