"""Draws the desktop icon of an installed game at every size the desktop asks for:
desktop/icons/<N>x<N>/apps/verdalune.png (the hicolor theme layout).

    /usr/bin/python3 -m tools build desktop

One drawing in 256 units serves every size; the small sizes drop the fine lines.
Deterministic: no clocks, PNGs without metadata.
"""

import math
import os

from .. import artlib as A

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "desktop", "icons")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def icon(size):
    s, ctx = A.canvas(size, 256)
    fine = size >= 48
    border = 10 if fine else 16
    # Cream paper tile with the brown border of every panel; the hill is clipped to it.
    A.rounded_rect(ctx, 10, 10, 236, 236, 48)
    ctx.set_source(A.vgradient(10, 246, A.PALETTE["paper"], A.PALETTE["paper_shade"]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    # Two terraces of bushes, the far one lighter.
    for y, colour in ((150, "leaf_light"), (188, "leaf")):
        ctx.move_to(0, y + 30)
        ctx.curve_to(70, y - 18, 186, y - 18, 256, y + 30)
        ctx.line_to(256, 256)
        ctx.line_to(0, 256)
        ctx.close_path()
        A.fill_outline(ctx, colour, "leaf_dark", 5 if fine else 0)
    ctx.restore()
    # One young shoot on the hill: two leaves and a bud, the game's sign.
    width = 4.5 if fine else 8.0
    A.leaf(ctx, 124, 160, 84, 64, -0.7, "leaf", "ink", fine, width)
    A.leaf(ctx, 124, 160, 80, 60, 0.72, "leaf", "ink", fine, width)
    A.leaf(ctx, 124, 164, 108, 40, 0.0, "leaf_pale", "ink", False, width)
    # A small sun in the corner.
    ctx.arc(200, 58, 20, 0, 2 * math.pi)
    A.fill_outline(ctx, "gold", "ink", 4 if fine else 8)
    A.rounded_rect(ctx, 10, 10, 236, 236, 48)
    A.outline_path(ctx, "ink", border)
    return s


def main():
    for n in SIZES:
        out = os.path.join(OUT, "%dx%d" % (n, n), "apps", "verdalune.png")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        A.save_png(icon(n), out)
    print("desktop icon: %d sizes" % len(SIZES))


if __name__ == "__main__":
    main()
