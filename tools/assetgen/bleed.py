#!/usr/bin/env python3
"""Draws each screen's backdrop continued beyond the play area, for the bands that a browser
shows around the 3:4 play area on tall and wide screens: OUT/portrait/NAME at 9:19.5 (768 x 1664)
and OUT/landscape/NAME at 16:10 (1640 x 1024), NAME the backdrop's own file name. The play area
sits in the middle of each, exactly as the game draws it. The same sources give the same bytes.

    bleed.py --out DIR [--zoom 2]

--zoom 2 draws them at twice the size, from the same SVG, for screens with more than one device
pixel a design point, as the game's own pictures are.
"""

import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, os.pardir, "resources"))

from art import menus  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--zoom", type=int, choices=(1, 2), default=1)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="bleed-") as tmp:
        for shape in menus.BLEEDS:
            os.makedirs(os.path.join(args.out, shape), exist_ok=True)
            for name in menus.BACKDROPS:
                src = os.path.join(tmp, "in.svg")
                with open(src, "w", encoding="utf-8") as f:
                    f.write(menus.bleed_picture(name, shape))
                out = os.path.join(args.out, shape, name)
                subprocess.run(["rsvg-convert", "--zoom", str(args.zoom), src, "-o", out],
                               check=True)
                print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
