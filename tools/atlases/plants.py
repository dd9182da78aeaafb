"""Plots, tea bushes, leaf sprigs, finished teas and technology books."""

import math
import random
import re

import artlib as A

# Per category: bush dark, bush mid, bush light, bud tip, finished leaf colour, caddy colour
CATEGORY = {
    "green": dict(dark=(40, 104, 48), mid=(82, 156, 62), light=(150, 204, 92), tip=(196, 232, 120),
                  dry=(96, 128, 52), caddy=(86, 150, 88), liquor=(200, 214, 110)),
    "white": dict(dark=(82, 122, 86), mid=(140, 178, 138), light=(200, 224, 190), tip=(246, 248, 240),
                  dry=(178, 186, 160), caddy=(176, 190, 200), liquor=(238, 228, 170)),
    "yellow": dict(dark=(96, 118, 34), mid=(150, 172, 52), light=(206, 214, 96), tip=(244, 226, 110),
                   dry=(176, 160, 60), caddy=(222, 184, 70), liquor=(236, 210, 90)),
    "oolong": dict(dark=(30, 88, 66), mid=(56, 130, 90), light=(112, 178, 120), tip=(206, 120, 80),
                   dry=(64, 86, 50), caddy=(70, 120, 130), liquor=(226, 168, 70)),
    "black": dict(dark=(56, 96, 44), mid=(96, 140, 58), light=(156, 186, 90), tip=(214, 118, 64),
                  dry=(96, 50, 34), caddy=(176, 58, 48), liquor=(190, 70, 40)),
    "dark": dict(dark=(30, 70, 38), mid=(56, 104, 52), light=(100, 146, 78), tip=(150, 170, 90),
                 dry=(66, 44, 30), caddy=(92, 64, 46), liquor=(120, 54, 30)),
}

BUSH_W, BUSH_H = 112, 100
LAND_W, LAND_H = 144, 72


def _rng(*seed):
    return random.Random("-".join(str(s) for s in seed))


def _look(tea):
    pal = dict(CATEGORY.get(tea.category, CATEGORY["green"]))
    look = " ".join(re.findall(r"[a-z]+", tea.look.lower()))
    look = " %s " % look
    if " gold " in look or " golden " in look or " yellow " in look:
        pal["tip"] = (246, 206, 88)
    if " silver " in look or " white " in look or " ivory " in look or " pale " in look:
        pal["tip"] = (248, 250, 240)
        if " pale " in look or " ivory " in look:
            pal["light"] = A.lighten(pal["light"], 0.25)
            pal["mid"] = A.lighten(pal["mid"], 0.2)
    if " red " in look or " crimson " in look:
        pal["tip"] = (212, 84, 60)
    if "five colours" in look:
        pal["tip"] = (236, 170, 80)
    if tea.category in ("oolong", "black", "dark", "green"):
        pal["bud"] = A.lighten(pal["light"], 0.35)
    else:
        pal["bud"] = pal["tip"]
    if " gold " in look or " golden " in look:
        pal["bud"] = (240, 214, 100)
    shape = tea.shape.lower()
    wide = 1.0
    tall = 1.0
    if "tall" in shape or "tree" in shape:
        tall = 1.15
        wide = 0.92
    if "low" in shape or "wide" in shape or "broad" in shape:
        wide, tall = 1.1, 0.86
    if "slim" in shape or "upright" in shape:
        wide = 0.82
    if "dense" in shape or "round" in shape:
        tall = min(tall, 1.0)
    narrow_leaf = any(w in look for w in ("needle", "thin", "slim", "sword", "long"))
    broad_leaf = any(w in look for w in ("broad", "large", "thick", "coarse", "big"))
    balls = any(w in look for w in ("ball", "rolled", "curled", "spiral"))
    return pal, wide, tall, narrow_leaf, broad_leaf, balls


# ------------------------------------------------------------------ plots
def land(kind):
    """Isometric plot of type 0..5 (closed, openable, ordinary, red, black, gold soil)."""
    s, ctx = A.surface(LAND_W, LAND_H)
    w, h = LAND_W, LAND_H
    cx, cy = w / 2, h / 2

    def diamond(inset=0.0, dy=0.0):
        k = inset
        A.polygon(ctx, [(cx, k * 0.5 + dy), (w - k, cy + dy), (cx, h - k * 0.5 + dy), (k, cy + dy)])

    soils = {
        2: ((176, 122, 72), (132, 86, 48), (104, 64, 36)),
        3: ((196, 104, 70), (150, 66, 44), (112, 46, 32)),
        4: ((104, 80, 66), (66, 50, 42), (44, 32, 28)),
        5: ((236, 188, 86), (196, 140, 52), (150, 96, 30)),
    }
    if kind in (0, 1):
        grass = (134, 176, 84) if kind == 1 else (112, 150, 76)
        diamond(1)
        A.fill_outline(ctx, A.vgradient(0, h, A.lighten(grass, 0.12), A.darken(grass, 0.08)),
                       A.darken(grass, 0.35), 1.5)
        r = _rng("grass", kind)
        for _ in range(26):
            x, y = r.uniform(18, w - 18), r.uniform(10, h - 10)
            if abs(x - cx) / cx + abs(y - cy) / cy > 0.8:
                continue
            ctx.move_to(x, y)
            ctx.line_to(x + r.uniform(-3, 3), y - r.uniform(4, 8))
            A.outline_path(ctx, A.darken(grass, 0.3), 1.2, 0.8)
        if kind == 0:
            # overgrown: stones and a bramble, plainly not usable yet
            for (x, y, rr) in ((48, 38, 7), (96, 30, 5), (80, 48, 6)):
                A.ellipse(ctx, x, y, rr * 1.3, rr * 0.8)
                A.fill_outline(ctx, A.vgradient(y - rr, y + rr, (196, 190, 176), (140, 134, 124)),
                               (96, 90, 82), 1.2)
            ctx.set_source_rgba(0.1, 0.1, 0.1, 0.18)
            diamond(1)
            ctx.fill()
        else:
            # a staked corner and a sign with a plus: this plot can be opened
            ctx.set_dash([5, 4])
            diamond(9)
            A.outline_path(ctx, (255, 250, 220), 2.0, 0.9)
            ctx.set_dash([])
            A.rounded_rect(ctx, cx - 17, cy - 22, 34, 24, 5)
            A.fill_outline(ctx, A.vgradient(cy - 22, cy + 2, "wood_light", "wood"), "ink", 2)
            ctx.rectangle(cx - 2, cy + 2, 4, 12)
            A.fill_outline(ctx, "wood_dark", "ink", 1)
            A.text(ctx, "+", cx, cy - 11, 22, "white", stroke="ink", stroke_width=1.5)
        return s
    top, mid, low = soils[kind]
    # raised bed: darker rim below, lighter tilled top
    diamond(0)
    A.fill_outline(ctx, low, A.darken(low, 0.3), 1.2)
    diamond(5, -2)
    A.fill_outline(ctx, A.vgradient(0, h, top, mid), A.darken(mid, 0.25), 1.2)
    # furrows along one isometric axis
    ctx.save()
    diamond(7, -2)
    ctx.clip()
    for i in range(-6, 7):
        ox = cx + i * 13
        ctx.move_to(ox - 60, cy - 2 - 30)
        ctx.line_to(ox + 60, cy - 2 + 30)
        A.outline_path(ctx, A.darken(mid, 0.22), 2.2, 0.75)
        ctx.move_to(ox - 60 + 3, cy - 2 - 30 - 1.5)
        ctx.line_to(ox + 60 + 3, cy - 2 + 30 - 1.5)
        A.outline_path(ctx, A.lighten(top, 0.25), 1.0, 0.5)
    ctx.restore()
    if kind == 5:
        r = _rng("gold")
        for _ in range(9):
            x, y = r.uniform(30, w - 30), r.uniform(18, h - 20)
            if abs(x - cx) / cx + abs(y - cy) / cy > 0.7:
                continue
            A.star(ctx, x, y, 4.5, 1.6, 4)
            ctx.set_source_rgba(1, 0.98, 0.8, 0.95)
            ctx.fill()
    return s


def land_highlight():
    s, ctx = A.surface(LAND_W, LAND_H)
    w, h = LAND_W, LAND_H
    A.polygon(ctx, [(w / 2, 3), (w - 4, h / 2), (w / 2, h - 3), (4, h / 2)])
    ctx.set_source(A.radial(w / 2, h / 2, w / 2, (255, 250, 190), (255, 220, 90), 0.15, 0.4))
    ctx.fill_preserve()
    A.outline_path(ctx, (255, 244, 150), 4.0, 0.95)
    A.polygon(ctx, [(w / 2, 9), (w - 16, h / 2), (w / 2, h - 9), (16, h / 2)])
    A.outline_path(ctx, (255, 255, 255), 1.5, 0.7)
    return s


# ------------------------------------------------------------------ bushes
def _blob_union(ctx, circles, fill_top, fill_bottom, outline, ow=2.5):
    for (x, y, r) in circles:
        A.ellipse(ctx, x, y, r + ow, r + ow)
    ctx.set_source_rgba(*A.rgb(outline))
    ctx.fill()
    ys = [y - r for x, y, r in circles]
    ye = [y + r for x, y, r in circles]
    grad = A.vgradient(min(ys), max(ye), fill_top, fill_bottom)
    for (x, y, r) in circles:
        A.ellipse(ctx, x, y, r, r)
    ctx.set_source(grad)
    ctx.fill()


def _mound(ctx, cx, by, rx, ry):
    A.ellipse(ctx, cx, by - ry * 0.6, rx, ry)
    A.fill_outline(ctx, A.vgradient(by - ry * 1.6, by, (150, 100, 58), (104, 66, 40)), (84, 52, 30), 1.5)


def _dome(ctx, r, cx, by, width, height, pal, withered=False):
    """Leafy dome of a tea bush: base centre (cx, by). Leaf clumps round the upper outline
    of an ellipse, a flatter row along the bottom, and filler clumps inside."""
    circles = []
    rx, ry = width / 2.0, height / 2.0
    ecy = by - ry
    rr = max(7.0, min(rx, ry) * 0.42)
    n = max(6, int(math.pi * (rx + ry) / 2 / (rr * 0.9)))
    for i in range(n + 1):
        ang = math.pi * (1.05 + 0.9 * i / n)  # from left through the top to the right
        x = cx + math.cos(ang) * (rx - rr * 0.8)
        y = ecy + math.sin(ang) * (ry - rr * 0.8)
        circles.append((x + r.uniform(-1, 1), y + r.uniform(-1.5, 1.5), rr * r.uniform(0.9, 1.1)))
    for i in range(4):
        t = i / 3.0
        x = cx - rx * 0.62 + rx * 1.24 * t
        circles.append((x, by - rr * 0.85, rr * 0.95))
    circles.append((cx - rx * 0.78, ecy + ry * 0.2, rr * 0.9))
    circles.append((cx + rx * 0.78, ecy + ry * 0.2, rr * 0.9))
    for (fx, fy) in ((0, 0), (-0.4, 0.1), (0.4, 0.1), (-0.2, -0.3), (0.2, -0.3), (0, 0.4)):
        circles.append((cx + fx * rx, ecy + fy * ry, rr * 1.2))
    dark, mid, light = pal["dark"], pal["mid"], pal["light"]
    if withered:
        dark, mid, light = (96, 82, 44), (140, 118, 62), (176, 150, 86)
    _blob_union(ctx, circles, light, dark, A.darken(dark, 0.45), 2.2)
    # leaf texture: small leaves scattered on the dome
    top = by - height
    for _ in range(int(width * height / 110)):
        x = r.uniform(cx - width * 0.42, cx + width * 0.42)
        y = r.uniform(top + height * 0.15, by - 6)
        inside = any((x - a) ** 2 + (y - b) ** 2 < (c - 4) ** 2 for a, b, c in circles)
        if not inside:
            continue
        depth = (y - top) / height
        col = A.mix(light, mid, depth) if not withered else A.mix((186, 160, 90), (120, 96, 50), depth)
        A.leaf(ctx, x, y, r.uniform(9, 13), r.uniform(6, 8), r.uniform(-1.0, 1.0),
               col, A.darken(dark, 0.2), vein=False, line_width=0.9)
    return circles


def _silhouette(tea):
    """Which kind of plant a tea grows into, from its bush shape: a tree with a trunk,
    a slim column, a low spreading cushion, a wild clumpy shrub, or the round dome."""
    shape = tea.shape.lower()
    if "ancient" in shape:
        return "ancient"
    if "tree" in shape:
        return "tree"
    if "slim" in shape or "upright" in shape or "needle" in shape:
        return "column"
    if "low" in shape or "wide" in shape or "broad" in shape:
        return "spread"
    if "wild" in shape or "straggly" in shape or "cliff" in shape or "rock" in shape:
        return "clumps"
    return "dome"


def bush(tea, stage):
    """Frame "s%d_%d.png": the bush of one tea at one stage, base at the bottom centre."""
    pal, wide, tall, narrow, broad, balls = _look(tea)
    s, ctx = A.surface(BUSH_W, BUSH_H)
    r = _rng("bush", tea.key, stage)
    cx, by = BUSH_W / 2, BUSH_H - 3
    # soft contact shadow on the plot
    A.ellipse(ctx, cx, by - 3, 38, 8)
    ctx.set_source_rgba(0.2, 0.12, 0.05, 0.25)
    ctx.fill()
    kind = _silhouette(tea)
    if stage >= 2 and kind != "dome":
        _shaped(ctx, r, tea, stage, kind, pal, cx, by, narrow, broad)
        return s
    return _dome_bush(s, ctx, r, tea, stage, pal, wide, tall, narrow, broad, cx, by)


def _trunk(ctx, cx, by, height, width, gnarled, r):
    """A brown trunk from the ground up, thick at the foot; gnarled ones twist and root."""
    bark, line = (118, 78, 44), (74, 46, 26)
    if gnarled:
        for side in (-1, 1):  # roots over the soil
            ctx.move_to(cx, by - 4)
            ctx.curve_to(cx + side * 8, by - 2, cx + side * 14, by, cx + side * 20, by + 1)
            A.outline_path(ctx, line, 4.5)
    bend = width * 0.6 if gnarled else 0
    ctx.move_to(cx - width / 2, by - 1)
    ctx.curve_to(cx - width / 2 - bend, by - height * 0.4, cx - width * 0.3 + bend, by - height * 0.7,
                 cx - width * 0.25, by - height)
    ctx.line_to(cx + width * 0.25, by - height)
    ctx.curve_to(cx + width * 0.3 + bend, by - height * 0.7, cx + width / 2 - bend, by - height * 0.4,
                 cx + width / 2, by - 1)
    ctx.close_path()
    A.fill_outline(ctx, A.gradient(cx - width / 2, 0, cx + width / 2, 0,
                                   [(0, A.lighten(bark, 0.15)), (1, A.darken(bark, 0.2))]), line, 2)
    if gnarled:  # knots and bark lines
        for k in range(3):
            y = by - height * (0.25 + 0.22 * k)
            A.ellipse(ctx, cx + r.uniform(-2, 2), y, 2.2, 1.4)
            ctx.set_source_rgba(*A.rgb(line, 0.9))
            ctx.fill()


def _buds(ctx, r, circles, pal, x0, x1, y0, y1, count, broad):
    placed = 0
    for _ in range(80):
        if placed >= count:
            break
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        if not any((x - a) ** 2 + (y - b) ** 2 < (c - 2) ** 2 for a, b, c in circles):
            continue
        placed += 1
        A.leaf(ctx, x, y + 5, 11, 6 if not broad else 8, r.uniform(-0.4, 0.4), pal["bud"],
               A.darken(pal["bud"], 0.5), False, 1.1)


def _bare_branches(ctx, cx, base, r, spread):
    for ang in (-0.9, -0.45, 0.0, 0.5, 0.95):
        ln = r.uniform(18, 26)
        ex, ey = cx + math.sin(ang) * ln * spread, base - math.cos(ang) * ln
        ctx.move_to(cx, base + 4)
        ctx.line_to(ex, ey)
        A.outline_path(ctx, (98, 70, 44), 2.4)
        A.leaf(ctx, ex, ey, 8, 5, ang + r.uniform(-0.3, 0.3), (170, 122, 60), (110, 74, 36), False, 1.0)


def _shaped(ctx, r, tea, stage, kind, pal, cx, by, narrow, broad):
    """Young (2), ripe (3) and withered (4) plants of the silhouettes other than the dome."""
    ripe, withered = stage == 3, stage == 4
    grow = 1.0 if stage != 2 else 0.68
    if kind in ("tree", "ancient"):
        gnarled = kind == "ancient"
        trunk_h = (34 if gnarled else 38) * (1.0 if stage != 2 else 0.8)
        _trunk(ctx, cx, by, trunk_h, 16 if gnarled else 11, gnarled, r)
        base = by - trunk_h + 8
        if withered:
            _bare_branches(ctx, cx, base - 6, r, 1.4)
            _dome(ctx, r, cx, base + 2, 58, 24, pal, withered=True)
            return
        w = (106 if gnarled else 92) * grow
        h = (58 if gnarled else 62) * grow
        if ripe and (gnarled or "glow" in tea.shape.lower()):
            A.ellipse(ctx, cx, base - h * 0.5, w * 0.62, h * 0.7)
            ctx.set_source(A.radial(cx, base - h * 0.5, w * 0.62, (255, 236, 140), (255, 220, 100), 0.75, 0.0))
            ctx.fill()
        circles = _dome(ctx, r, cx, base, w, h, pal)
        if ripe:
            _buds(ctx, r, circles, pal, cx - w * 0.4, cx + w * 0.4, base - h + 4, base - h * 0.3, 8, broad)
            if gnarled:
                for (x, y) in ((cx - 34, base - h + 8), (cx + 36, base - h + 14), (cx + 4, base - h - 2)):
                    A.star(ctx, x, y, 6, 2, 4)
                    ctx.set_source_rgba(1, 0.97, 0.75, 1)
                    ctx.fill()
        return
    if kind == "column":
        ctx.move_to(cx, by - 2)
        ctx.line_to(cx, by - 12)
        A.outline_path(ctx, (88, 56, 32), 4)
        w, h = 46 * grow + 6, 88 * grow
        if withered:
            _bare_branches(ctx, cx, by - 30, r, 0.6)
            _dome(ctx, r, cx, by - 4, 44, 36, pal, withered=True)
            return
        circles = _dome(ctx, r, cx, by - 6, w, h, pal)
        # needle leaves pointing up along the column
        for _ in range(10 if ripe else 5):
            x = cx + r.uniform(-w * 0.3, w * 0.3)
            y = by - 6 - r.uniform(h * 0.2, h * 0.95)
            A.leaf(ctx, x, y, 12, 3.5, r.uniform(-0.25, 0.25), pal["bud"] if ripe else pal["light"],
                   A.darken(pal["dark"], 0.2), False, 0.9)
        return
    if kind == "spread":
        w, h = 104 * (grow if stage == 2 else 1.0), 46 * grow
        if withered:
            _dome(ctx, r, cx, by - 2, 96, 30, pal, withered=True)
            return
        for side in (-1, 1):  # low limbs reaching out
            ctx.move_to(cx, by - 3)
            ctx.line_to(cx + side * w * 0.32, by - 8)
            A.outline_path(ctx, (88, 56, 32), 3)
        circles = _dome(ctx, r, cx, by - 4, w, h, pal)
        if ripe:
            _buds(ctx, r, circles, pal, cx - w * 0.42, cx + w * 0.42, by - h, by - h * 0.35, 9, True)
        return
    # clumps: a wild shrub of three leafy clumps on crooked twigs
    spots = ((-24, 10, 0.62), (22, 6, 0.7), (0, 26, 0.8))
    for dx, rise, _ in spots:
        ctx.move_to(cx, by - 3)
        ctx.curve_to(cx + dx * 0.3, by - rise * 0.5, cx + dx * 0.8, by - rise * 0.8, cx + dx, by - rise - 6)
        A.outline_path(ctx, (98, 66, 38), 2.6)
    all_circles = []
    for dx, rise, size in spots:
        ww, hh = 58 * size * grow + 8, 48 * size * grow + 6
        all_circles += _dome(ctx, r, cx + dx, by - rise, ww, hh * (0.6 if withered else 1.0), pal, withered=withered)
    if ripe:
        _buds(ctx, r, all_circles, pal, cx - 44, cx + 44, by - 80, by - 20, 8, broad)


def _dome_bush(s, ctx, r, tea, stage, pal, wide, tall, narrow, broad, cx, by):
    if stage == 0:
        _mound(ctx, cx, by, 24, 8)
        ctx.move_to(cx, by - 9)
        ctx.curve_to(cx - 1, by - 14, cx + 1, by - 18, cx, by - 20)
        A.outline_path(ctx, A.darken(pal["dark"], 0.2), 2.2)
        A.leaf(ctx, cx, by - 18, 11, 8, -0.9, pal["light"], pal["dark"], False, 1.2)
        A.leaf(ctx, cx, by - 18, 11, 8, 0.9, pal["mid"], pal["dark"], False, 1.2)
        return s
    if stage == 1:
        _mound(ctx, cx, by, 22, 7)
        h = 34 * tall
        ctx.move_to(cx, by - 6)
        ctx.curve_to(cx - 3, by - h * 0.4, cx + 3, by - h * 0.7, cx, by - h)
        A.outline_path(ctx, A.darken(pal["dark"], 0.25), 3)
        ln = 12 if not broad else 14
        lw = 8 if not narrow else 5
        for i, (yy, ang) in enumerate(((0.35, -1.1), (0.45, 1.1), (0.7, -0.8), (0.78, 0.8))):
            A.leaf(ctx, cx, by - h * yy, ln + i, lw + (2 if broad else 0), ang,
                   pal["mid"] if i % 2 else pal["light"], pal["dark"], True, 1.2)
        A.leaf(ctx, cx, by - h + 2, 11, 6, 0.0, pal["bud"], A.darken(pal["bud"], 0.45), False, 1.2)
        return s
    if stage == 2:
        _mound(ctx, cx, by, 26, 7)
        ctx.move_to(cx, by - 5)
        ctx.line_to(cx, by - 16)
        A.outline_path(ctx, (92, 60, 34), 4)
        _dome(ctx, r, cx, by - 10, 62 * wide, 46 * tall, pal)
        for _ in range(3):
            A.leaf(ctx, cx + r.uniform(-18, 18), by - 10 - 46 * tall * r.uniform(0.7, 0.95), 10, 6,
                   r.uniform(-0.5, 0.5), pal["bud"], A.darken(pal["bud"], 0.45), False, 1.0)
        return s
    if stage == 3:
        ww = min(92, 84 * wide)
        hh = min(92, 80 * tall)
        ctx.move_to(cx - 5, by - 2)
        ctx.line_to(cx - 3, by - 14)
        ctx.move_to(cx + 5, by - 2)
        ctx.line_to(cx + 3, by - 14)
        A.outline_path(ctx, (88, 56, 32), 4)
        if tea.key == 120 or "glow" in tea.shape.lower():
            A.ellipse(ctx, cx, by - hh * 0.55, ww * 0.62, hh * 0.62)
            ctx.set_source(A.radial(cx, by - hh * 0.55, ww * 0.62, (255, 236, 140), (255, 220, 100), 0.75, 0.0))
            ctx.fill()
        circles = _dome(ctx, r, cx, by - 6, ww - 8, hh - 6, pal)
        # fresh buds: the harvest itself, bright against the dome
        top = by - hh
        placed = 0
        for _ in range(60):
            if placed >= 9:
                break
            x = r.uniform(cx - ww * 0.4, cx + ww * 0.4)
            y = r.uniform(top + 4, by - hh * 0.35)
            if not any((x - a) ** 2 + (y - b) ** 2 < (c - 2) ** 2 for a, b, c in circles):
                continue
            placed += 1
            A.leaf(ctx, x, y + 5, 11, 6 if not broad else 8, r.uniform(-0.4, 0.4), pal["bud"],
                   A.darken(pal["bud"], 0.5), False, 1.1)
        if tea.key == 120:
            for (x, y) in ((cx - 30, top + 12), (cx + 32, top + 20), (cx + 4, top + 2)):
                A.star(ctx, x, y, 6, 2, 4)
                ctx.set_source_rgba(1, 0.97, 0.75, 1)
                ctx.fill()
        return s
    # withered: drooping, browned, thinned out
    ctx.move_to(cx - 4, by - 2)
    ctx.line_to(cx - 10, by - 30)
    ctx.move_to(cx + 2, by - 2)
    ctx.line_to(cx + 14, by - 34)
    ctx.move_to(cx, by - 2)
    ctx.line_to(cx + 1, by - 40)
    A.outline_path(ctx, (98, 70, 44), 3.2)
    _dome(ctx, r, cx, by - 4, 70 * wide, 40, pal, withered=True)
    for _ in range(6):
        x = cx + r.uniform(-40, 40)
        A.leaf(ctx, x, by - r.uniform(0, 5), 9, 6, math.pi / 2 * (1 if x > cx else -1) + r.uniform(-0.3, 0.3),
               (170, 122, 60), (110, 74, 36), False, 1.0)
    return s


# ------------------------------------------------------------------ leaf sprig "%d.png"
# Cells centre the sprig between the name and the level line; 64 px fits the tightest
# cell (the rare seeds', whose name stands higher).
CELL_SPRIG = 64


def sprig(tea, size=100):
    """The tea's picture in shops and bags: a sprig of two leaves and a bud (or its rolled leaf)."""
    pal, wide, tall, narrow, broad, balls = _look(tea)
    s, ctx = A.canvas(size, 100)
    r = _rng("sprig", tea.key)
    # paper tag disc behind, tinted with the category, so every tea reads at a glance
    A.ellipse(ctx, 50, 54, 42, 40)
    ctx.set_source(A.radial(46, 44, 50, A.lighten(pal["liquor"], 0.7), A.lighten(pal["liquor"], 0.3), 0.95, 0.9))
    ctx.fill_preserve()
    A.outline_path(ctx, A.darken(pal["dark"], 0.15), 2.0, 0.8)
    lean = r.uniform(-0.25, 0.25)
    ln = 38 if not broad else 40
    lw = 22 if not narrow else 13
    if broad:
        lw = 28
    ctx.move_to(50, 92)
    ctx.curve_to(48, 76, 52 + lean * 20, 54, 50 + lean * 30, 20)
    A.outline_path(ctx, (96, 120, 50) if tea.category != "black" else (120, 70, 40), 3.2)
    A.leaf(ctx, 49, 74, ln, lw, -1.05 + lean * 0.5, pal["mid"], A.darken(pal["dark"], 0.3), True, 1.8)
    A.leaf(ctx, 51, 62, ln - 4, lw - 2, 0.95 + lean * 0.5, pal["light"], A.darken(pal["dark"], 0.3), True, 1.8)
    tipc = pal["bud"] if tea.category in ("black", "dark") else pal["tip"]
    A.leaf(ctx, 50 + lean * 26, 40, 26, 11 if not broad else 13, lean * 0.8, tipc, A.darken(tipc, 0.5), True, 1.6)
    if "down" in tea.look or "hair" in tea.look or "white" in tea.look or "silver" in tea.look:
        for _ in range(10):
            x, y = 50 + lean * 26 + r.uniform(-6, 6), 40 - r.uniform(2, 22)
            A.ellipse(ctx, x, y, 1.2, 1.2)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.fill()
    if balls:
        for (x, y) in ((24, 84), (34, 90), (70, 88), (79, 81)):
            A.ellipse(ctx, x, y, 6.5, 5.5)
            A.fill_outline(ctx, A.vgradient(y - 6, y + 6, pal["mid"], pal["dark"]), A.darken(pal["dark"], 0.4), 1.2)
    if tea.key == 120:
        for (x, y) in ((22, 30), (80, 26), (84, 60)):
            A.star(ctx, x, y, 7, 2.4, 4)
            A.fill_outline(ctx, (255, 236, 140), (200, 150, 40), 1.0)
    return s


# ------------------------------------------------------------------ finished tea
def tea_product(tea, size=160):
    """"teaProduct%d.png": a caddy of the finished tea with its name on the label."""
    pal = CATEGORY.get(tea.category, CATEGORY["green"])
    s, ctx = A.canvas(size, 160)
    r = _rng("product", tea.key)
    cad = pal["caddy"]
    # shadow
    A.ellipse(ctx, 80, 148, 62, 9)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.25)
    ctx.fill()
    # caddy body
    A.rounded_rect(ctx, 36, 34, 88, 110, 14)
    A.fill_outline(ctx, A.gradient(36, 0, 124, 0, [(0, A.darken(cad, 0.15)), (0.35, A.lighten(cad, 0.25)),
                                                  (1, A.darken(cad, 0.3))]), "ink", 3)
    # lid
    A.rounded_rect(ctx, 30, 20, 100, 24, 8)
    A.fill_outline(ctx, A.vgradient(20, 44, A.lighten(cad, 0.35), A.darken(cad, 0.2)), "ink", 3)
    A.rounded_rect(ctx, 66, 10, 28, 14, 6)
    A.fill_outline(ctx, A.vgradient(10, 24, "gold_light", "gold_dark"), "ink", 2.5)
    # paper label with the name
    A.rounded_rect(ctx, 46, 56, 68, 74, 6)
    A.fill_outline(ctx, A.vgradient(56, 130, (252, 246, 228), (236, 220, 186)), (150, 44, 34), 2.5)
    name = tea.name
    chars = list(name)[:5]
    n = len(chars)
    fs = 15 if n <= 4 else 12.5
    step = 62.0 / max(n, 1) if n > 4 else 15.5
    y0 = 93 - step * (n - 1) / 2
    for i, ch in enumerate(chars):
        A.text(ctx, ch, 80, y0 + i * step, fs, (150, 44, 34))
    # a few dry leaves in front
    for i in range(5):
        x = 22 + i * 29 + r.uniform(-4, 4)
        A.leaf(ctx, x, 150, 20, 10, math.pi / 2 * (1 if i % 2 else -1) * 0.8 + r.uniform(-0.3, 0.3),
               pal["dry"], A.darken(pal["dry"], 0.45), True, 1.3)
    return s


def book(tea, size=100):
    """"book%d.png": a thread-bound technology book with the tea's name on the title strip."""
    pal = CATEGORY.get(tea.category, CATEGORY["green"])
    s, ctx = A.canvas(size, 100)
    cover = A.mix(pal["caddy"], (60, 70, 110), 0.35)
    # pages edge
    A.rounded_rect(ctx, 20, 12, 66, 82, 4)
    A.fill_outline(ctx, (246, 238, 214), "ink", 2)
    A.rounded_rect(ctx, 14, 8, 66, 82, 4)
    A.fill_outline(ctx, A.vgradient(8, 90, A.lighten(cover, 0.15), A.darken(cover, 0.15)), "ink", 2.5)
    # binding stitches
    for y in (18, 36, 54, 72):
        ctx.move_to(14, y)
        ctx.line_to(24, y)
        A.outline_path(ctx, (240, 232, 210), 1.6)
    ctx.move_to(24, 10)
    ctx.line_to(24, 88)
    A.outline_path(ctx, A.darken(cover, 0.35), 1.2)
    # title strip
    A.rounded_rect(ctx, 52, 14, 20, 70, 2)
    A.fill_outline(ctx, (250, 244, 226), (120, 90, 60), 1.4)
    chars = list(tea.name)[:5]
    n = len(chars)
    step = 64.0 / max(n, 4)
    y0 = 49 - step * (n - 1) / 2
    for i, ch in enumerate(chars):
        A.text(ctx, ch, 62, y0 + i * step, min(13, step * 0.9), "ink")
    A.leaf(ctx, 38, 80, 18, 10, -0.3, pal["light"], A.darken(pal["dark"], 0.2), True, 1.2)
    return s
