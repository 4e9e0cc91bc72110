#!/usr/bin/env python3
"""Writes the backdrops the page shows in the bands beside the play area, into the site's build
folder:

- bleed-SHAPE-SIDE-NAME.webp: the two bands of each backdrop NAME continued to SHAPE (portrait:
  top and bottom, landscape: left and right), cut from the generator's bleed
  (tools/assetgen/bleed.py). The play area's own part is left out: the canvas covers it.
- bleed-SHAPE-SIDE-NAME-2x.webp: the same at twice the size, for the screens that show more
  than 1.25 device pixels a design point (only those fetch them).
- bleeds.json: the play area's size, each shape's band sizes in design points and its zooms, the
  backdrop of each screen that has one (the backdrop in its asset manifest), and each band's
  outer edge as colours every EDGE_STEP points along it, for page.js: a window wider or taller
  than the bleed shows them beyond the band, the band's edge carried on to the window's.

    bleeds.py MANIFEST-JSON SITE-BUILD-DIR
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, os.pardir, os.pardir)
sys.path.insert(0, os.path.join(ROOT, "resources"))

from art import menus  # noqa: E402

# Lossy at a quality where the snow and the sky's gradient stay clean; the chroma is resampled
# sharply so that coloured edges keep their colour.
WEBP = ["-quiet", "-q", "85", "-m", "6", "-sharp_yuv"]
# Both shapes at twice the size too: upright phones, whose bands are the largest part of their
# screen, and tablets on their side.
ZOOMS_2X = ("portrait", "landscape")
# The outer edge's colours: one every EDGE_STEP points along it, each the middle value of a strip
# EDGE_DEPTH points deep and EDGE_STEP long, so that no single flake or bulb colours a stop.
EDGE_STEP, EDGE_DEPTH = 16, 8


def bands(shape, zoom):
    """The two bands of a bleed of `shape` as (side, x, y, width, height) in its pixels."""
    bx, by = menus.BLEEDS[shape]
    w, h = menus.W, menus.HGT
    if shape == "portrait":
        boxes = [("top", 0, 0, w, by), ("bottom", 0, by + h, w, by)]
    else:
        boxes = [("left", 0, 0, bx, h), ("right", bx + w, 0, bx, h)]
    return [(side, *(v * zoom for v in box)) for side, *box in boxes]


def edge_colours(src, shape, side):
    """The colours along the outer edge of the band `side` of the 1x bleed picture `src`."""
    bx, by = menus.BLEEDS[shape]
    w, h = menus.W + 2 * bx, menus.HGT + 2 * by
    across = side in ("left", "right")  # the edge runs down the picture
    x = w - EDGE_DEPTH if side == "right" else 0
    y = h - EDGE_DEPTH if side == "bottom" else 0
    box = (x, 0, EDGE_DEPTH, h) if across else (0, y, w, EDGE_DEPTH)
    with tempfile.TemporaryDirectory(prefix="edge-") as tmp:
        strip, ppm = os.path.join(tmp, "strip.webp"), os.path.join(tmp, "strip.ppm")
        subprocess.run(["cwebp", "-quiet", "-lossless", "-crop", *map(str, box), src, "-o", strip],
                       check=True)
        subprocess.run(["dwebp", "-quiet", strip, "-ppm", "-o", ppm], check=True)
        with open(ppm, "rb") as f:
            data = f.read()
    # binary PPM: "P6", width, height, 255, then the pixels
    _, sw, sh, _, pixels = data.split(maxsplit=4)
    sw, sh = int(sw), int(sh)

    def at(i, j):  # i along the edge, j into the picture
        k = 3 * ((i * sw + j) if across else (j * sw + i))
        return pixels[k:k + 3]

    length = sh if across else sw
    out = []
    for start in range(0, length, EDGE_STEP):
        run = [at(i, j) for i in range(start, min(length, start + EDGE_STEP))
               for j in range(EDGE_DEPTH)]
        out.append("#" + "".join(f"{sorted(p[c] for p in run)[len(run) // 2]:02x}"
                                 for c in range(3)))
    return out


def zooms(shape):
    return (1, 2) if shape in ZOOMS_2X else (1,)


def main():
    manifest, out = sys.argv[1:]
    with open(manifest, encoding="utf-8") as f:
        screens = json.load(f)["screens"]
    scenes = {}
    for s in screens:
        own = [p for p in s["pictures"] if p in menus.BACKDROPS]
        if own:
            scenes[s["screen"]] = os.path.splitext(own[0])[0]
    edges = {shape: {} for shape in menus.BLEEDS}
    with tempfile.TemporaryDirectory(prefix="bleeds-") as tmp:
        for zoom in (1, 2):
            subprocess.run([sys.executable, os.path.join(ROOT, "tools/assetgen/bleed.py"),
                            "--out", os.path.join(tmp, str(zoom)), "--zoom", str(zoom)],
                           check=True, stdout=subprocess.DEVNULL)
        for shape in menus.BLEEDS:
            for zoom in zooms(shape):
                suffix = "-2x" if zoom == 2 else ""
                for name in menus.BACKDROPS:
                    stem = os.path.splitext(name)[0]
                    src = os.path.join(tmp, str(zoom), shape, name)
                    for side, x, y, w, h in bands(shape, zoom):
                        if zoom == 1:
                            edges[shape].setdefault(side, {})[stem] = edge_colours(src, shape,
                                                                                  side)
                        dst = os.path.join(out, f"bleed-{shape}-{side}-{stem}{suffix}.webp")
                        subprocess.run(["cwebp", *WEBP, "-crop", str(x), str(y), str(w), str(h),
                                        src, "-o", dst], check=True)
    table = {
        "play": [menus.W, menus.HGT],
        "bands": {shape: list(menus.BLEEDS[shape]) for shape in menus.BLEEDS},
        "zooms": {shape: list(zooms(shape)) for shape in menus.BLEEDS},
        "scenes": scenes,
        "edges": edges,
    }
    with open(os.path.join(out, "bleeds.json"), "w", encoding="utf-8") as f:
        json.dump(table, f, sort_keys=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
