"""The plantation map: background picture, buildings, award box."""

import math
import random

from .. import artlib as A

W, H = 1280, 720

# Where the game puts things, in background pixels (origin top-left, y down).
PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM, PLOT_LEFT = (589, 205), (1021, 421), (733, 565), (301, 349)
WATERWHEEL = (480, 465)
DOG_PATH = ((300, 212), (540, 212))
# Frame centres, and the earth pad (centre, radii) each building stands on.
BUILDINGS = {
    "gl_shop.png": ((765, 71), (765, 192, 72, 14)),
    "gl_fry.png": ((926, 152), (926, 214, 96, 22)),
    "gl_store.png": ((1121, 222), (1080, 300, 82, 18)),
    "btn_honeycomb.png": ((324, 247), (324, 299, 34, 10)),
}
# What the player panel (top left), the navigation column (top right) and the menu button
# (bottom right) cover, as (left, top, right, bottom); the buildings are drawn clear of them.
HUD = ((0, 0, 780, 96), (1165, 0, 1280, 320), (1150, 580, 1280, 720))
BOX = (1050, 490)


def _rng(*seed):
    return random.Random("-".join(str(s) for s in seed))


# ------------------------------------------------------------------ buildings
def _roof(ctx, cx, top, w, h, color=(176, 64, 48), dark=(120, 36, 28)):
    """Curved tiled roof with upturned eaves."""
    ctx.move_to(cx - w / 2 - 10, top + h)
    ctx.curve_to(cx - w / 2 + 10, top + h - 6, cx - w * 0.3, top + 4, cx - w * 0.22, top)
    ctx.line_to(cx + w * 0.22, top)
    ctx.curve_to(cx + w * 0.3, top + 4, cx + w / 2 - 10, top + h - 6, cx + w / 2 + 10, top + h)
    ctx.curve_to(cx + w * 0.25, top + h - 8, cx - w * 0.25, top + h - 8, cx - w / 2 - 10, top + h)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(top, top + h, A.lighten(color, 0.15), color), "ink", 3)
    for k in range(1, 8):
        x = cx - w * 0.42 + k * w * 0.84 / 8
        ctx.move_to(x, top + 3)
        ctx.line_to(x + (x - cx) * 0.25, top + h - 6)
        A.outline_path(ctx, dark, 1.6, 0.8)
    ctx.move_to(cx - w * 0.24, top)
    ctx.line_to(cx + w * 0.24, top)
    A.outline_path(ctx, "ink", 5)


def _sign(ctx, cx, cy, w, h, caption, size):
    A.rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 6)
    A.fill_outline(ctx, A.vgradient(cy - h / 2, cy + h / 2, (80, 50, 34), (52, 30, 20)), (40, 20, 10), 2.5)
    A.rounded_rect(ctx, cx - w / 2 + 4, cy - h / 2 + 4, w - 8, h - 8, 4)
    A.outline_path(ctx, "gold", 1.5)
    A.text(ctx, caption, cx, cy, size, (255, 222, 120))


def _wall(ctx, x, y, w, h, color=(246, 232, 200)):
    ctx.rectangle(x, y, w, h)
    A.fill_outline(ctx, A.vgradient(y, y + h, color, A.darken(color, 0.1)), "ink", 3)


def _door(ctx, cx, bottom, w, h):
    A.rounded_rect(ctx, cx - w / 2, bottom - h, w, h + 2, w * 0.3)
    A.fill_outline(ctx, A.vgradient(bottom - h, bottom, (150, 90, 50), (100, 58, 30)), "ink", 2.5)
    ctx.move_to(cx, bottom - h + 3)
    ctx.line_to(cx, bottom)
    A.outline_path(ctx, (70, 40, 20), 1.5)


def _window(ctx, cx, cy, r):
    A.ellipse(ctx, cx, cy, r, r)
    A.fill_outline(ctx, A.vgradient(cy - r, cy + r, (255, 236, 170), (236, 196, 110)), "ink", 2.5)
    ctx.move_to(cx - r, cy)
    ctx.line_to(cx + r, cy)
    ctx.move_to(cx, cy - r)
    ctx.line_to(cx, cy + r)
    A.outline_path(ctx, "wood_dark", 2)


def _ground_shadow(ctx, cx, y, rx, ry=9):
    A.ellipse(ctx, cx, y, rx, ry)
    ctx.set_source_rgba(0.15, 0.1, 0.05, 0.28)
    ctx.fill()


def _lantern(ctx, x, y):
    ctx.move_to(x, y - 10)
    ctx.line_to(x, y - 4)
    A.outline_path(ctx, "ink", 1.5)
    A.ellipse(ctx, x, y + 5, 7, 9)
    A.fill_outline(ctx, A.vgradient(y - 4, y + 14, (240, 90, 60), (190, 50, 36)), "ink", 1.8)
    ctx.move_to(x, y + 14)
    ctx.line_to(x, y + 20)
    A.outline_path(ctx, "gold", 2)


def _framed(w, h, art, x, y, scale):
    """A w x h transparent frame with the art drawn at (x, y), scaled."""
    s, ctx = A.surface(w, h)
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    art(ctx)
    return s


SHOP_ART = (188, 126)


def _shop_art(ctx):
    w, h = SHOP_ART
    cx = w / 2
    _ground_shadow(ctx, cx, h - 8, 84)
    _wall(ctx, 26, 42, w - 52, 72)
    _door(ctx, cx, 114, 34, 40)
    # open stall counter with tea jars
    A.rounded_rect(ctx, 32, 78, 38, 30, 3)
    A.fill_outline(ctx, "wood", "ink", 2)
    A.rounded_rect(ctx, w - 70, 78, 38, 30, 3)
    A.fill_outline(ctx, "wood", "ink", 2)
    for x, col in ((40, (86, 150, 88)), (56, (176, 58, 48)), (w - 62, (222, 184, 70)), (w - 46, (70, 120, 130))):
        A.rounded_rect(ctx, x - 6, 66, 12, 14, 3)
        A.fill_outline(ctx, col, "ink", 1.5)
    _roof(ctx, cx, 4, w - 30, 42)
    # drawn small on the map, so the sign is large for the building
    _sign(ctx, cx, 48, 84, 34, "商店", 25)
    _lantern(ctx, 30, 52)
    _lantern(ctx, w - 30, 52)


def shop():
    """The map's frame: centred under the player panel, so the building stands in its lower
    part and the transparent top is what the panel covers."""
    return _framed(156, 264, _shop_art, 3, 163, 0.8)


def shop_picture():
    """The shop at full size on a canvas of its own, for pictures other than the map."""
    return _framed(SHOP_ART[0], SHOP_ART[1], _shop_art, 0, 0, 1.0)


def fry_house():
    w, h = 182, 156
    s, ctx = A.surface(w, h)
    cx = w / 2
    _ground_shadow(ctx, cx, h - 8, 80)
    # chimney with smoke
    ctx.rectangle(w - 58, 16, 20, 46)
    A.fill_outline(ctx, A.vgradient(16, 62, (196, 120, 90), (150, 84, 60)), "ink", 2.5)
    for k, (x, y, r) in enumerate(((w - 48, 10, 8), (w - 40, 2, 6), (w - 54, 0, 5))):
        A.ellipse(ctx, x, y + 4, r, r * 0.8)
        ctx.set_source_rgba(0.95, 0.95, 0.95, 0.85)
        ctx.fill()
    _wall(ctx, 22, 74, w - 44, 66, (226, 206, 176))
    # brick pattern
    for row in range(4):
        y = 82 + row * 14
        for k in range(8):
            x = 28 + k * 18 + (9 if row % 2 else 0)
            if x > w - 40:
                continue
            ctx.rectangle(x, y, 14, 8)
            ctx.set_source_rgba(*A.rgb((200, 150, 120), 0.35))
            ctx.fill()
    _door(ctx, cx, 140, 36, 42)
    # glowing stove window
    A.rounded_rect(ctx, 34, 96, 30, 24, 6)
    A.fill_outline(ctx, A.vgradient(96, 120, (255, 210, 90), (236, 110, 40)), "ink", 2)
    A.rounded_rect(ctx, w - 64, 96, 30, 24, 6)
    A.fill_outline(ctx, A.vgradient(96, 120, (255, 236, 170), (236, 196, 110)), "ink", 2)
    _roof(ctx, cx, 40, w - 26, 40, (96, 110, 130), (60, 70, 90))
    _sign(ctx, cx, 76, 70, 24, "炒茶坊", 16)
    return s


STORE_ART = (206, 168)


def _store_art(ctx):
    w, h = STORE_ART
    cx = w / 2
    _ground_shadow(ctx, cx, h - 8, 92)
    _wall(ctx, 22, 70, w - 44, 84, (190, 130, 80))
    for k in range(1, 10):
        x = 22 + k * (w - 44) / 10
        ctx.move_to(x, 72)
        ctx.line_to(x, 152)
        A.outline_path(ctx, (140, 90, 50), 1.5)
    # big barn door with a cross brace
    ctx.rectangle(cx - 34, 96, 68, 58)
    A.fill_outline(ctx, A.vgradient(96, 154, (236, 190, 120), (196, 140, 80)), "ink", 3)
    ctx.move_to(cx - 34, 96)
    ctx.line_to(cx + 34, 154)
    ctx.move_to(cx + 34, 96)
    ctx.line_to(cx - 34, 154)
    A.outline_path(ctx, (150, 96, 52), 4)
    # sacks by the door
    for x in (40, w - 40):
        ctx.move_to(x - 13, 154)
        ctx.curve_to(x - 16, 134, x - 8, 126, x, 126)
        ctx.curve_to(x + 8, 126, x + 16, 134, x + 13, 154)
        ctx.close_path()
        A.fill_outline(ctx, A.vgradient(126, 154, (240, 220, 170), (210, 184, 130)), "ink", 2)
        A.leaf(ctx, x, 146, 12, 8, 0, "leaf", "leaf_dark", False, 1)
    _roof(ctx, cx, 28, w - 26, 46, (110, 84, 60), (70, 50, 34))
    _sign(ctx, cx, 74, 78, 32, "仓库", 23)


def store_house():
    """The map's frame: the building stands left of the frame's centre, clear of the
    navigation column on the right edge of the screen."""
    return _framed(262, 184, _store_art, 8, 44, 0.8)


def store_picture():
    return _framed(STORE_ART[0], STORE_ART[1], _store_art, 0, 0, 1.0)


def honeycomb_button():
    w, h = 100, 118
    s, ctx = A.surface(w, h)
    cx = w / 2
    _ground_shadow(ctx, cx, h - 6, 30, 6)
    ctx.rectangle(cx - 5, 70, 10, h - 76)
    A.fill_outline(ctx, "wood", "ink", 2)
    # hive box with a little roof
    A.rounded_rect(ctx, cx - 32, 36, 64, 42, 6)
    A.fill_outline(ctx, A.vgradient(36, 78, (255, 214, 96), (218, 150, 36)), "ink", 2.5)
    for y in (50, 64):
        ctx.move_to(cx - 32, y)
        ctx.line_to(cx + 32, y)
        A.outline_path(ctx, (170, 100, 20), 1.5)
    A.ellipse(ctx, cx, 70, 7, 4)
    ctx.set_source_rgba(*A.rgb((80, 44, 20)))
    ctx.fill()
    A.polygon(ctx, [(cx - 40, 38), (cx, 16), (cx + 40, 38)])
    A.fill_outline(ctx, A.vgradient(16, 38, (200, 120, 80), (160, 84, 52)), "ink", 2.5)
    A.rounded_rect(ctx, cx - 26, 86, 52, 22, 6)
    A.fill_outline(ctx, A.vgradient(86, 108, (255, 250, 236), (236, 218, 182)), "ink", 2)
    A.text(ctx, "蜂巢", cx, 97, 15, "ink")
    # two little bees
    for (x, y) in ((18, 20), (84, 12)):
        A.ellipse(ctx, x, y, 6, 4.5)
        A.fill_outline(ctx, (255, 210, 60), (70, 44, 24), 1.5)
        A.ellipse(ctx, x - 1, y - 5, 4, 3)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    return s


def award_box(w=92, h=80):
    s, ctx = A.surface(w, h)
    cx = w / 2
    _ground_shadow(ctx, cx, h - 6, 38, 6)
    A.rounded_rect(ctx, 8, 34, w - 16, 38, 5)
    A.fill_outline(ctx, A.vgradient(34, 72, (196, 120, 64), (150, 84, 40)), "ink", 2.5)
    ctx.move_to(8, 20 + 18)
    ctx.curve_to(8, 8, w - 8, 8, w - 8, 38)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(8, 38, (220, 144, 80), (176, 100, 52)), "ink", 2.5)
    for x in (24, w - 24):
        ctx.rectangle(x - 4, 12, 8, 60)
        A.fill_outline(ctx, "gold", (150, 92, 24), 1.5)
    A.rounded_rect(ctx, cx - 9, 32, 18, 20, 4)
    A.fill_outline(ctx, "gold", (150, 92, 24), 2)
    A.ellipse(ctx, cx, 41, 2.5, 2.5)
    ctx.set_source_rgba(*A.rgb("ink"))
    ctx.fill()
    for (x, y) in ((10, 10), (w - 8, 16)):
        A.star(ctx, x, y, 7, 2.5, 4)
        ctx.set_source_rgba(1, 0.95, 0.6, 1)
        ctx.fill()
    return s


def _check_clear_of_hud(name, surf):
    """A building the panels hide cannot be read or touched: fail the build instead."""
    (cx, cy), _ = BUILDINGS[name]
    img = A.to_pil(surf).getchannel("A")
    x0, y0 = cx - img.size[0] // 2, cy - img.size[1] // 2
    for left, top, right, bottom in HUD:
        box = (max(left - x0, 0), max(top - y0, 0), min(right - x0, img.size[0]), min(bottom - y0, img.size[1]))
        if box[0] < box[2] and box[1] < box[3] and img.crop(box).point(lambda a: 255 if a >= 32 else 0).getbbox():
            raise ValueError("%s reaches under the panel at (%d, %d, %d, %d)" % (name, left, top, right, bottom))


def house_frames():
    out = {
        "gl_shop.png": shop(),
        "gl_fry.png": fry_house(),
        "gl_store.png": store_house(),
        "btn_honeycomb.png": honeycomb_button(),
    }
    for name, surf in out.items():
        _check_clear_of_hud(name, surf)
    out["iv_awardBox1.png"] = award_box()
    return out


# ------------------------------------------------------------------ background
def _bush_dot(ctx, x, y, r, col):
    A.ellipse(ctx, x, y, r * 1.25, r)
    ctx.set_source(A.vgradient(y - r, y + r, A.lighten(col, 0.2), A.darken(col, 0.12)))
    ctx.fill_preserve()
    A.outline_path(ctx, A.darken(col, 0.4), 1.4)


def _terrace_rows(ctx, r, rows):
    """Rows of clipped tea bushes following curves: rows = [(pts, radius, colour)]."""
    for pts, rad, col in rows:
        # follow the polyline with dots
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            d = math.hypot(x1 - x0, y1 - y0)
            n = max(1, int(d / (rad * 1.9)))
            for k in range(n):
                t = k / n
                _bush_dot(ctx, x0 + (x1 - x0) * t + r.uniform(-1, 1), y0 + (y1 - y0) * t + r.uniform(-1, 1),
                          rad * r.uniform(0.92, 1.08), col)


def _curve(x0, x1, y, amp, n=16, phase=0.0, tilt=0.0):
    return [(x0 + (x1 - x0) * k / n, y + amp * math.sin(math.pi * k / n + phase) + tilt * k / n) for k in range(n + 1)]


def _tree(ctx, x, y, s=1.0, col=(70, 130, 60)):
    ctx.rectangle(x - 4 * s, y - 18 * s, 8 * s, 20 * s)
    A.fill_outline(ctx, "wood", "ink", 1.8)
    for (dx, dy, rr) in ((0, -34, 20), (-14, -24, 15), (14, -24, 15)):
        A.ellipse(ctx, x + dx * s, y + dy * s, rr * s, rr * s * 0.9)
        ctx.set_source(A.vgradient(y + (dy - rr) * s, y + (dy + rr) * s, A.lighten(col, 0.2), A.darken(col, 0.1)))
        ctx.fill()
    for (dx, dy, rr) in ((0, -34, 20), (-14, -24, 15), (14, -24, 15)):
        A.ellipse(ctx, x + dx * s, y + dy * s, rr * s, rr * s * 0.9)
    A.outline_path(ctx, A.darken(col, 0.45), 2)
    for (dx, dy, rr) in ((0, -34, 18.5), (-14, -24, 13.5), (14, -24, 13.5)):
        A.ellipse(ctx, x + dx * s, y + dy * s, rr * s, rr * s * 0.9)
    ctx.set_source(A.vgradient(y - 54 * s, y - 10 * s, A.lighten(col, 0.2), A.darken(col, 0.1)))
    ctx.fill()


def _pad(ctx, cx, cy, rx, ry):
    A.ellipse(ctx, cx, cy, rx, ry)
    ctx.set_source(A.vgradient(cy - ry, cy + ry, (222, 196, 146), (200, 168, 116)))
    ctx.fill_preserve()
    A.outline_path(ctx, (168, 132, 86), 2)


def background():
    s, ctx = A.surface(W, H)
    r = _rng("map")
    # sky and far mountains
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(A.vgradient(0, 160, (196, 228, 240), (236, 240, 220)))
    ctx.fill()
    for k, (col, base, amp) in enumerate((((170, 200, 196), 120, 50), ((146, 186, 160), 150, 40))):
        ctx.move_to(0, H)
        ctx.line_to(0, base)
        for x in range(0, W + 40, 40):
            y = base - amp * (0.5 + 0.5 * math.sin(x / (170.0 - k * 40) + k * 1.7)) - r.uniform(0, 8)
            ctx.line_to(x, y)
        ctx.line_to(W, H)
        ctx.close_path()
        ctx.set_source_rgba(*A.rgb(col))
        ctx.fill()
    # mist band
    ctx.rectangle(0, 96, W, 60)
    ctx.set_source(A.vgradient(96, 156, (255, 255, 255), (255, 255, 255)))
    ctx.set_source(A.gradient(0, 96, 0, 156, [(0, "white", 0.0), (0.5, "white", 0.45), (1, "white", 0.0)]))
    ctx.fill()
    # rolling green hills (main ground)
    ctx.move_to(0, H)
    ctx.line_to(0, 150)
    ctx.curve_to(260, 110, 520, 150, 700, 128)
    ctx.curve_to(900, 104, 1100, 130, W, 118)
    ctx.line_to(W, H)
    ctx.close_path()
    ctx.set_source(A.vgradient(110, H, (150, 196, 96), (108, 164, 72)))
    ctx.fill()
    # terraced tea slopes on the far hill (top band, behind the buildings)
    rows = []
    for k in range(4):
        y = 138 + k * 16
        rows.append((_curve(10, 620, y, -10 + k * 2, 18, 0.2), 6.5, (66, 130, 56)))
    for k in range(3):
        y = 128 + k * 16
        rows.append((_curve(1000, 1270, y, -8, 8), 6.0, (72, 136, 58)))
    _terrace_rows(ctx, r, rows)
    rows = []
    for k in range(5):
        y0 = 600 + k * 26
        rows.append(([(1240, y0 - 70 - k * 4), (1180, y0 - 40), (1120, y0)], 8, (60, 124, 54)))
    _terrace_rows(ctx, r, rows)
    # lower-left terraces below the stream
    rows = []
    for k in range(5):
        y = 560 + k * 32
        rows.append((_curve(0, 330 - k * 30, y, 10, 10, 0.0, 30), 8, (62, 126, 54)))
    for k in range(3):
        y = 640 + k * 28
        rows.append((_curve(800, 1000, y, -6, 8), 8, (62, 126, 54)))
    # stream: from the top-left hills, along the lower-left edge of the terrace, past the wheel
    stream = [(150, 120), (190, 230), (250, 340), (340, 430), (430, 490), (500, 522), (570, 590), (640, 720)]
    for width, col in ((46, (92, 150, 190)), (36, (120, 186, 224)), (20, (170, 216, 240))):
        ctx.move_to(*stream[0])
        for i in range(1, len(stream) - 1):
            mx = (stream[i][0] + stream[i + 1][0]) / 2
            my = (stream[i][1] + stream[i + 1][1]) / 2
            ctx.curve_to(stream[i][0], stream[i][1], stream[i][0], stream[i][1], mx, my)
        ctx.line_to(*stream[-1])
        ctx.set_line_width(width * (0.7 if width == 46 else 1.0))
        ctx.set_source_rgba(*A.rgb(col))
        ctx.set_line_cap(1)
        ctx.stroke()
    for k in range(22):
        t = k / 22.0
        i = int(t * (len(stream) - 1))
        f = t * (len(stream) - 1) - i
        x = stream[i][0] + (stream[i + 1][0] - stream[i][0]) * f + r.uniform(-6, 6)
        y = stream[i][1] + (stream[i + 1][1] - stream[i][1]) * f + r.uniform(-4, 4)
        ctx.move_to(x - 6, y)
        ctx.line_to(x + 6, y + 2)
        A.outline_path(ctx, (240, 250, 255), 1.6, 0.8)
    _terrace_rows(ctx, r, rows)
    # the plantation terrace: a raised earth platform under the plot grid
    t, rt, b, lf = PLOT_TOP, PLOT_RIGHT, PLOT_BOTTOM, PLOT_LEFT
    m = 14
    top = (t[0], t[1] - m * 0.5)
    right = (rt[0] + m, rt[1])
    bottom = (b[0], b[1] + m * 0.5)
    left = (lf[0] - m, lf[1])
    depth = 22
    A.polygon(ctx, [left, bottom, right, (right[0], right[1] + depth), (bottom[0], bottom[1] + depth),
                    (left[0], left[1] + depth)])
    A.fill_outline(ctx, A.vgradient(left[1], bottom[1] + depth, (150, 104, 62), (110, 72, 42)), (84, 52, 30), 2.5)
    for k in range(1, 12):
        fx = left[0] + (bottom[0] - left[0]) * k / 12
        fy = left[1] + (bottom[1] - left[1]) * k / 12
        ctx.move_to(fx, fy + 3)
        ctx.line_to(fx, fy + depth - 3)
        gx = bottom[0] + (right[0] - bottom[0]) * k / 12
        gy = bottom[1] + (right[1] - bottom[1]) * k / 12
        ctx.move_to(gx, gy + 3)
        ctx.line_to(gx, gy + depth - 3)
    A.outline_path(ctx, (96, 60, 34), 1.2, 0.6)
    A.polygon(ctx, [top, right, bottom, left])
    A.fill_outline(ctx, A.vgradient(top[1], bottom[1], (196, 214, 120), (164, 190, 96)), (110, 130, 60), 2.5)
    # path from the buildings down to the terrace and a bridge over the stream
    ctx.move_to(740, 198)
    ctx.curve_to(700, 204, 650, 206, 600, 210)
    ctx.move_to(930, 236)
    ctx.curve_to(900, 260, 860, 280, 820, 296)
    ctx.move_to(1070, 306)
    ctx.curve_to(1055, 336, 1030, 366, 1010, 400)
    ctx.set_source_rgba(*A.rgb((222, 196, 146)))
    ctx.set_line_width(20)
    ctx.stroke()
    # dog path along the upper-left hill
    ctx.move_to(260, 214)
    ctx.curve_to(360, 204, 460, 222, 580, 210)
    ctx.set_source_rgba(*A.rgb((222, 196, 146)))
    ctx.set_line_width(18)
    ctx.stroke()
    # building pads (the buildings themselves are buttons drawn over them)
    for _, pad in BUILDINGS.values():
        _pad(ctx, *pad)
    _pad(ctx, BOX[0], BOX[1] + 30, 44, 12)
    # trees and flowers round the edges, clear of plots and buildings
    for (x, y, sc) in ((60, 300, 1.2), (120, 250, 0.9), (210, 330, 0.8), (40, 460, 1.0), (600, 130, 0.8),
                       (1230, 300, 1.1), (1190, 380, 0.9), (1250, 420, 0.8), (880, 640, 0.9), (400, 690, 1.0),
                       (1000, 110, 0.8), (1200, 140, 0.8)):
        _tree(ctx, x, y, sc, (72, 138, 62) if x % 3 else (88, 150, 70))
    for k in range(60):
        x, y = r.uniform(0, W), r.uniform(160, H)
        inside = _inside_diamond(x, y, 30)
        if inside:
            continue
        col = r.choice(((255, 250, 240), (255, 226, 110), (246, 160, 170)))
        A.ellipse(ctx, x, y, 2.5, 2.5)
        ctx.set_source_rgba(*A.rgb(col))
        ctx.fill()
    return s


def _inside_diamond(x, y, margin=0):
    cx, cy = (PLOT_LEFT[0] + PLOT_RIGHT[0]) / 2.0, (PLOT_TOP[1] + PLOT_BOTTOM[1]) / 2.0
    # the plot area is a slanted rectangle; test with the two isometric axes
    u = (x - PLOT_TOP[0]) / 2.0 + (y - PLOT_TOP[1])  # along k
    v = -(x - PLOT_TOP[0]) / 2.0 + (y - PLOT_TOP[1])  # along m
    del cx, cy
    return -margin < u < 432 + margin and -margin < v < 288 + margin
