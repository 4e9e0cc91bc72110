#!/usr/bin/env python3
"""Renders the generated pictures as the screens lay them out, for looking at the art without
running the game: each sprite at its design position with its anchor, scale and rotation, the
activity layers squeezed as the game squeezes them, and optional markers on the points the
tools and appliers work at.

    preview.py --assets DIR --out DIR [--marks] [SCREEN...]
    preview.py --assets DIR --out DIR --sheet PREFIX[,PREFIX...]

Screens: menu, modes, help, spa, spa_tools, makeup, makeup_appliers, dressup, dressup_panel.
"""

import argparse
import base64
import os
import subprocess
import sys

import manifest  # noqa: E402  (beside this script)

W, H = 768, 1024


class Scene:
    def __init__(self, assets, squeeze=1.0):
        self.assets = assets
        self.items = []  # (z, order, svg)
        self.squeeze = squeeze
        self.marks = []

    def size(self, name):
        with open(os.path.join(self.assets, name), "rb") as f:
            head = f.read(24)
        return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")

    def sprite(self, name, x, y, sx=1.0, sy=None, anchor=(0.5, 0.5), rot=0.0, z=0, opacity=1.0,
               layer=True):
        sy = sx if sy is None else sy
        w, h = self.size(name)
        with open(os.path.join(self.assets, name), "rb") as f:
            data = base64.b64encode(f.read()).decode()
        ax, ay = anchor
        img = (f'<image href="data:image/png;base64,{data}" x="{-ax * w}" y="{-(1 - ay) * h}" '
               f'width="{w}" height="{h}" opacity="{opacity}" '
               f'transform="translate({x},{H - y}) rotate({rot}) scale({sx},{sy})"/>')
        self.items.append((z, len(self.items), img, layer))

    def text(self, s, x, y, size):
        t = (f'<text x="{x}" y="{H - y}" font-family="Comfortaa" font-weight="bold" '
             f'font-size="{size}" text-anchor="middle" dominant-baseline="middle">{s}</text>')
        self.items.append((0, len(self.items), t, True))

    def mark(self, x, y, colour="#ff0000"):
        self.marks.append((x, y, colour))

    def svg(self, show_marks):
        items = sorted(self.items)
        layer = "".join(i[2] for i in items if i[3])
        top = "".join(i[2] for i in items if not i[3])
        m = ""
        if show_marks:
            for x, y, c in self.marks:
                m += (f'<path d="M{x - 6},{H - y} h12 M{x},{H - y - 6} v12" stroke="{c}" '
                      f'stroke-width="2"/>')
        t = f"translate(0,512) scale(1,{self.squeeze}) translate(0,-512)"
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="768" height="1024">'
                f'<rect width="768" height="1024" fill="#000"/>'
                f'<g transform="{t}">{layer}{m}</g>{top}</svg>')


def menu(a):
    s = Scene(a)
    s.sprite("Main_Screen_Bg.png", 384, 512)
    s.sprite("Glamberly_Title.png", 475.848755, 888.381714, rot=-3)
    s.sprite("Character.png", 186.324265, 475.060669)
    s.sprite("Play_Button.png", 484.850372, 520.990173, rot=20)
    for name, x, y in (("More_Button.png", 378, 360), ("Rate_Us_Button.png", 535, 360),
                       ("video_button.png", 700, 360), ("Share_Button.png", 630, 200.518173),
                       ("help_btn.png", 430, 196.518173)):
        s.sprite(name, x, y)
    return s


def modes(a):
    s = Scene(a)
    s.sprite("Level_Screen_Bg.png", 384, 512)
    for name, x, y in (("Spa_View.png", 170, 868.414612), ("Make_Up_View.png", 570, 868.414612),
                       ("Dress_Up_View.png", 367.027466, 477.057434)):
        s.sprite(name, x, y, 0.85, anchor=(0.5, 1.0), rot=-4)
    s.sprite("home_btn.png", 60, 960, 0.9)
    s.sprite("video_button.png", 710, 960, 0.85)
    s.sprite("More_Button.png", 710, 160, 0.85)
    return s


def help_screen(a):
    s = Scene(a)
    s.sprite("Level_Screen_Bg.png", 384, 512)
    lines = ["Welcome to Rudururuz Uvavuvidazi Vovid", "All Girl like a Spa Makeup &amp; Dressup",
             "this girl is a Ready to the party Celebrity", "Now Dressup the girl for Zuriverav",
             "In This game all dress for a Zuriverav", "Like Attractive Makeup and Dressupup",
             "With Amazing Attractive Accessories And", "Costumes And Ready to look like a",
             "Frostelle"]
    for i, line in enumerate(lines):
        s.text(line, 375.014343, 750 - 70 * i, 44 if i == 6 else 45)
    s.sprite("home_btn.png", 75, 940)
    return s


SPA_HAIRS = [(279.17, 687.71), (290.15, 690.71), (303.13, 693.70), (318.11, 691.70),
             (336.08, 690.71), (429.92, 683.72), (443.90, 691.70), (460.87, 692.70),
             (476.85, 693.70), (490.82, 691.70)]
SPA_PIMPLES = [(333.08, 512), (322.10, 570.90), (463.87, 498.02), (486.83, 560.92),
               (398.97, 593.87), (405.96, 703.69)]
SPA_BUBBLES = [(368.03, 726.65), (443.90, 717.66), (477.85, 554.93), (422.94, 493.03),
               (348.06, 510.00), (337.08, 549.94), (317.11, 712.67), (396.98, 639.79),
               (403.97, 566.91), (278.17, 624.81), (528.76, 650.77)]
SPA_DROPS = [(488.83, 572.90), (479.84, 515.00), (435.91, 466.08), (367.03, 472.07),
             (308.12, 540.95), (351.05, 565.91), (404.97, 626.81), (326.09, 717.66),
             (381.00, 712.67), (444.90, 721.66)]


def tray_first_page():
    """(picture, x, y) of the tray buttons on the tray's first page, as the stage rows place them
    (spa/stages.h): a home {x, after the window, y} on page 0 lies within the first 768 points."""
    out = []
    for row in manifest.derive().screen("spa_screen_playarea").rows("kStages"):
        x, y = row.numbers("home")
        if "true" not in row.fields["home"] and x < W:
            out.append((row.fields["button_image"], x, y))
    return out


def spa_base(a, stage="dirty"):
    s = Scene(a, 0.8)
    s.sprite("spa_bg.png", 384, 512, 1, 1.3)
    for name, x, y in (("Character_Face.png", 419.94, 594.86), ("Towel.png", 416.95, 627.81),
                       ("Eye_Bro.png", 414.95, 602.85), ("White_eye.png", 416.95, 592.87),
                       ("Eye_Ball.png", 416.94, 591.87), ("Lips.png", 420.94, 595.86)):
        s.sprite(name, x, y)
    s.sprite("Panel_down.png", 384, 0, 1, 4)
    s.sprite("Panel.png", 385.00, 225.48)
    if stage == "dirty":
        s.sprite("Dirty_Mask.png", 393.98, 594.86)
        for x, y in SPA_HAIRS:
            s.sprite("Hair.png", x, y)
        for x, y in SPA_PIMPLES:
            s.sprite("Pimpal.png", x, y)
        s.sprite("eye_sujan_left.png", 314.11, 610.84)
        s.sprite("eye_sujan_right.png", 466.86, 611.84)
    s.sprite("menu_next.png", 735.42, 380.33)
    s.sprite("menu_back.png", 30, 380.33)
    for name, x, y in tray_first_page():
        s.sprite(name, x, y + 10, z=100)
    s.sprite("level_btn.png", 60, 960, 0.8)
    s.sprite("video_button_80.png", 60, 700, 0.85)
    s.sprite("More_Button_80.png", 60, 840, 0.85)
    s.mark(380, 700)
    for x, y in SPA_HAIRS + SPA_PIMPLES:
        s.mark(x, y, "#00c0ff")
    s.mark(318.11, 618.82, "#00ff00")
    s.mark(486.83, 611.84, "#00ff00")
    return s


def spa(a):
    return spa_base(a)


def spa_tools(a):
    """Bubbles, drops, closed eyes, cucumbers and a few tools over the face."""
    s = spa_base(a, "clean")
    for x, y in SPA_BUBBLES:
        s.sprite("Bubble_Use.png", x, y)
    for x, y in SPA_DROPS[:5]:
        s.sprite("Water_Drop.png", x, y)
    s.sprite("Close_Eyes.png", 394.98, 631.80)
    s.sprite("Lemon_Use_Left.png", 318.11, 618.82)
    s.sprite("Green_Mask.png", 394.98, 621.82, opacity=0.5)
    # tools at work, each with its tip on a target, their working points marked
    for name, tip, target in (("Shower_Use.png", (-65, 70), (528.76, 650.77)),
                              ("Pimple_Remover_Use.png", (100, 50), (322.10, 570.90)),
                              ("Hair_Remover_Use_01.png", (-80, 10), (443.90, 691.70)),
                              ("eye_dirt_tool_use.png", (-45, 80), (314.11, 610.84)),
                              ("Steamer_Use.png", (0, 0), (380, 700))):
        x, y = target[0] - tip[0], target[1] - tip[1]
        s.sprite(name, x, y, z=500)
        s.mark(target[0], target[1], "#ff00ff")
    return s


def makeup_base(a):
    s = Scene(a, 0.8)
    s.sprite("spa_bg.png", 384, 512, 1, 1.3)
    for name, x, y, op in (("Character_Face.png", 412.952057, 589.872131, 1),
                           ("Towel.png", 413.950409, 624.814697, 1),
                           ("Eye_Brow_Use_1.png", 393.983185, 647.777039, 1),
                           ("Eye_Shadow_Use_3.png", 385.996307, 639.7901, 1),
                           ("White_eye.png", 406.961884, 593.86554, 1),
                           ("Eye_Ball_Use_6.png", 386.99469, 630.804871, 1),
                           ("Eye_Lash_Use_5.png", 389.989746, 639.7901, 1),
                           ("Lips_Use_2.png", 392.984833, 502.016418, 1),
                           ("Blush_Use_2.png", 392.984833, 560.919678, 1)):
        s.sprite(name, x, y, opacity=op)
    s.sprite("level_btn.png", 62, 950, 0.8)
    s.sprite("Side_Panel.png", 723, 665, 1, 0.9)
    s.sprite("Down_Button.png", 715, 410, 0.9, z=1)
    s.sprite("Panel_down.png", 384, 0, 1, 4)
    s.sprite("Panel.png", 384.997955, 225.483749)
    s.sprite("Next_Button.png", 720, 312)
    for name, x, y in (("Eye_Ball_Button.png", 150, 230), ("Eye_Lash_Button.png", 380, 260),
                       ("Eye_Shadow_Button.png", 610, 230)):
        s.sprite(name, x, y)
    for i, y in enumerate((840, 760, 680, 600, 520)):
        s.sprite(f"Panel_Eye_Ball_Button_{i + 1}.png", 727.476562, y, 0.9)
    s.sprite("video_button_80.png", 62, 670, 0.85)
    s.sprite("More_Button_80.png", 62, 800, 0.85)
    return s


LIP_PATH = [(350, 500), (415, 500), (415, 520), (350, 520)]
LASH_PATH = [(234, 680), (275, 700), (335, 675), (430, 670), (485, 700), (540, 687)]
BLUSH_PATH = [(226, 553), (283, 470), (294, 557), (445, 555), (523, 570), (472, 497)]
SHADOW_PATH = [(219.27, 582.55), (284.16, 586.54), (352.05, 543.61), (417.94, 543.61),
               (471.86, 584.54), (538.75, 578.56)]
BROW_PATH = [(280, 700), (305, 700), (347, 700), (412, 690), (500, 700), (600, 700)]


def makeup(a):
    s = makeup_base(a)
    for path, c in ((LIP_PATH, "#ff0000"), (LASH_PATH, "#00c0ff"), (BLUSH_PATH, "#ff00ff"),
                    (SHADOW_PATH, "#00ff00"), (BROW_PATH, "#ffff00")):
        for x, y in path:
            s.mark(x, y, c)
    return s


def makeup_appliers(a):
    """The appliers at points of their sweeps, with the anchors the screen gives them: the
    lipstick on its upper pass, the blush brush where it turns on the left cheek."""
    screen = manifest.derive().screen("makeover_screen_playarea")
    s = makeup_base(a)
    for name, member, x, y, z in (("Lips_Button_Use_(03).png", "lipstick_applier", 415, 520, 0),
                                  ("Eye_Lash_Applier_(05).png", "eye_lash_applier", 275, 700, 2),
                                  ("Blush_Brush_Use_2.png", "blush_brush", 294, 557, 0),
                                  ("Eye_Brow_Use.png", "eyebrow_applier", 200, 660, 2)):
        s.sprite(name, x, y, anchor=screen.anchor_of(member), z=z)
        s.mark(x, y)
    s.sprite("Eye_Shadow_Applier_(04).png", 471.86, 584.54, z=2)
    return s


def dressup_base(a, outfit=None):
    o = {"dress": "Dress_Use_(06).png", "hair": "Hair_Use_(03).png",
         "earring": "Earing_Use_(01).png", "necklace": "Nacklace_Use_(02).png",
         "purse": None, "shoes": "Shoes_Use_5.png"}
    o.update(outfit or {})
    s = Scene(a, 0.9)
    s.sprite("Dress_Up_Bg.png", 384, 512, 1, 1.15)
    s.sprite("dress_Character.png", 360.03894, 526.975403)
    s.sprite("dress_White_Part.png", 377.011047, 870.411316)
    s.sprite("dress_Lip.png", 377.011047, 834.470337, z=10)
    s.sprite("Blush_Use_1.png", 377.909573, 850.743597, 0.3, z=5)
    s.sprite("dress_Eye_Ball.png", 377.011047, 872.408081, z=5)
    s.sprite("Eye_Lash_Use_8.png", 377.011047, 874.404724, 0.3, z=5)
    s.sprite("dress_Eye_Bro.png", 377.011047, 885.38678, z=5)
    s.sprite(o["dress"], 333.083221, 469.070557, z=5)
    s.sprite(o["necklace"], 376.012695, 772.572021, z=5)
    s.sprite(o["hair"], 367.027466, 839.462158, z=6)
    s.sprite(o["earring"], 377.011047, 846.450684, z=6)
    if o["purse"]:
        s.sprite(o["purse"], 366.029114, 801.524475, z=6)
    s.sprite(o["shoes"], 315.112732, 244.436203, z=4)
    for name, y in (("Dress_Button.png", 850), ("Earing_Button.png", 725), ("Hair_Button.png", 600),
                    ("Nacklace_Button.png", 475), ("Purse_Button.png", 350),
                    ("Shoes_Button.png", 225)):
        s.sprite(name, 70, y)
    s.sprite("Done_Button.png", 710, 960, 0.9)
    s.sprite("video_button_90.png", 60, 972, 0.85, z=50)
    s.sprite("More_Button_90.png", 550, 960, 0.85, z=50)
    return s


def dressup(a):
    return dressup_base(a)


def dressup_panel(a, category="hair"):
    pattern, heights, scale = {
        "hair": ("Panel_hair_Button_(0{}).png", (740, 650, 530, 400, 280), 1),
        "dress": ("Panel_Dress_Button_(0{}).png", (730, 610, 495, 380, 265), 0.8),
        "earring": ("Panel_Earing_Button_(0{}).png", (750, 630, 515, 415, 300), 1),
        "necklace": ("Panel_Nacklace_Button_({}).png", (730, 630, 530, 420, 300), 1),
        "shoes": ("Panel_Shoes_Button_(0{}).png", (740, 610, 485, 365, 250), 0.85),
        "purse": ("Panel_Purse_Button_(0{}).png", (740, 610, 485, 365, 250), 1),
    }[category]
    s = dressup_base(a, {"purse": "Purse_Use_3.png"})
    s.sprite("Side_Panel.png", 700, 500)
    s.sprite("Down_Button_90.png", 726.437134, 171.559189, 0.9)
    for i, y in enumerate(heights):
        s.sprite(pattern.format(i + 1), 715, y, scale)
    return s


SCREENS = {"menu": menu, "modes": modes, "help": help_screen, "spa": spa, "spa_tools": spa_tools,
           "makeup": makeup, "makeup_appliers": makeup_appliers, "dressup": dressup,
           "dressup_panel": dressup_panel}


def sheet(assets, prefix, cell=150):
    """All pictures whose names start with prefix, side by side on a checkerboard."""
    prefixes = tuple(prefix.split(","))
    names = sorted(n for n in os.listdir(assets) if n.startswith(prefixes) and n.endswith(".png"))
    cols = min(5, len(names)) or 1
    rows = (len(names) + cols - 1) // cols
    w, h = cols * cell, rows * (cell + 18)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">',
           '<defs><pattern id="ck" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#ddd"/><rect width="8" height="8" fill="#bbb"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#bbb"/></pattern></defs>',
           f'<rect width="{w}" height="{h}" fill="url(#ck)"/>']
    for i, n in enumerate(names):
        x, y = (i % cols) * cell, (i // cols) * (cell + 18)
        with open(os.path.join(assets, n), "rb") as f:
            data = base64.b64encode(f.read()).decode()
        out.append(f'<image href="data:image/png;base64,{data}" x="{x + 4}" y="{y + 4}" '
                   f'width="{cell - 8}" height="{cell - 8}" preserveAspectRatio="xMidYMid meet"/>')
        out.append(f'<text x="{x + cell / 2}" y="{y + cell + 12}" font-size="11" '
                   f'text-anchor="middle" font-family="DejaVu Sans">{n}</text>')
    out.append("</svg>")
    return "".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--marks", action="store_true")
    ap.add_argument("--sheet", help="show every picture whose name starts with one of these "
                                    "comma-separated prefixes")
    ap.add_argument("screens", nargs="*")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.sheet:
        src = os.path.join(args.out, "sheet.svg")
        with open(src, "w") as f:
            f.write(sheet(args.assets, args.sheet))
        subprocess.run(["rsvg-convert", src, "-o", os.path.join(args.out, "sheet.png")],
                       check=True)
        os.remove(src)
        return 0
    for name in args.screens or SCREENS:
        svg = SCREENS[name](args.assets).svg(args.marks)
        src = os.path.join(args.out, name + ".svg")
        with open(src, "w") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", src, "-o", os.path.join(args.out, name + ".png")],
                       check=True)
        os.remove(src)
        print(os.path.join(args.out, name + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
