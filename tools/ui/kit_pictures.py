"""Drawings of the layout kit (registered into kit.py's table on import)."""

import math

from .. import artlib as A
from . import captions
from .kit import button_set, picture

P = A.PALETTE
INK = P["ink"]


# ============================================================== basic shapes
def _surface(w, h):
    return A.surface(w, h)


def _blit(dst_ctx, src, x, y):
    dst_ctx.set_source_surface(src, x, y)
    dst_ctx.paint()


def paper_panel(w, h, style="paper", radius=20):
    return A.panel(w, h, radius=radius, style=style)


def _dialog(w, h, title, color="green", style="paper", drop=24, bands=()):
    """Panel with a title ribbon over its top edge. The ribbon sits in the top `drop`
    pixels of the picture, the paper fills the rest. bands: (x0, y0, x1, y1) strips in
    layout coordinates (origin bottom-left) shaded to group a row."""
    s, ctx = _surface(w, h)
    body = paper_panel(w, h - drop, style)
    _blit(ctx, body, 0, drop)
    for x0, y0, x1, y1 in bands:
        A.rounded_rect(ctx, x0, h - y1, x1 - x0, y1 - y0, 14)
        ctx.set_source_rgba(*A.rgb(P["paper_edge"], 0.28))
        ctx.fill_preserve()
        A.outline_path(ctx, P["paper_edge"], 1.5, 0.8)
    if title:
        tw = A.text_extents(ctx, title, 30).x_advance
        rw = max(150, tw + 70)
        A.ribbon(ctx, w / 2, drop + 4, rw, 50, color, title, 30)
    return s


def dialog(kid, w, h, title=None, color="green", style="paper", bands=()):
    return picture(kid, w, h, lambda w_, h_: _dialog(w_, h_, title, color, style, bands=bands))


def plain(kid, w, h, style="paper", radius=20):
    return picture(kid, w, h, lambda w_, h_: paper_panel(w_, h_, style, radius))


def _levelup_banner(w, h):
    """Gold-ribboned paper card with stars either side of the ribbon: the level-up moment."""
    s = _dialog(w, h, "升级啦", "gold")
    ctx = A.cairo.Context(s)
    for cx, r in ((w / 2 - 150, 17), (w / 2 + 150, 17), (w / 2 - 190, 11), (w / 2 + 190, 11)):
        A.star(ctx, cx, 30, r, r * 0.45)
        A.fill_outline(ctx, A.vgradient(30 - r, 30 + r, (255, 232, 120), (238, 170, 40)), INK, 2)
    return s


picture("banner_levelup", 600, 210, _levelup_banner)


def _slot(w, h, fill=None, radius=None):
    s, ctx = _surface(w, h)
    r = radius if radius is not None else min(h / 2.0, 12)
    A.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, r)
    f = fill or A.darken(P["paper_shade"], 0.03)
    A.fill_outline(ctx, A.vgradient(0, h, A.darken(f, 0.08), A.lighten(f, 0.25)),
                   P["ink_soft"], 2)
    return s


def slot(kid, w, h, fill=None, radius=None):
    return picture(kid, w, h, lambda w_, h_: _slot(w_, h_, fill, radius))


def caption_button(kid, w, h, scheme, caption, size=None, radius=None):
    return button_set(kid, w, h, lambda w_, h_, st: A.button(
        w_, h_, st, scheme, caption, size or int(h_ * 0.42), None, radius))


# -------------------------------------------------------------- round buttons
def _symbol(ctx, sym, cx, cy, r, color=(255, 255, 255), line=INK):
    """White symbol with a dark halo, centred at (cx, cy), size r."""
    def stroke_twice(path_fn, width):
        for col, wd in ((line, width + 4), (color, width)):
            path_fn()
            ctx.set_source_rgba(*A.rgb(col))
            ctx.set_line_width(wd)
            ctx.stroke()

    lw = max(3.0, r * 0.28)
    if sym == "x":
        def p():
            ctx.move_to(cx - r * 0.5, cy - r * 0.5); ctx.line_to(cx + r * 0.5, cy + r * 0.5)
            ctx.move_to(cx + r * 0.5, cy - r * 0.5); ctx.line_to(cx - r * 0.5, cy + r * 0.5)
        stroke_twice(p, lw)
    elif sym in ("+", "-"):
        def p():
            ctx.move_to(cx - r * 0.6, cy); ctx.line_to(cx + r * 0.6, cy)
            if sym == "+":
                ctx.move_to(cx, cy - r * 0.6); ctx.line_to(cx, cy + r * 0.6)
        stroke_twice(p, lw)
    elif sym in ("<", ">"):
        d = -1 if sym == "<" else 1
        def p():
            ctx.move_to(cx - d * r * 0.25, cy - r * 0.6)
            ctx.line_to(cx + d * r * 0.4, cy)
            ctx.line_to(cx - d * r * 0.25, cy + r * 0.6)
        stroke_twice(p, lw)
    elif sym == "back":
        def p():
            ctx.move_to(cx + r * 0.55, cy + r * 0.1)
            ctx.curve_to(cx + r * 0.55, cy - r * 0.45, cx + r * 0.1, cy - r * 0.45, cx - r * 0.5, cy - r * 0.45)
            ctx.move_to(cx - r * 0.2, cy - r * 0.78)
            ctx.line_to(cx - r * 0.55, cy - r * 0.45)
            ctx.line_to(cx - r * 0.2, cy - r * 0.12)
        stroke_twice(p, lw * 0.85)
    elif sym == "gear":
        ctx.save()
        n = 8
        pts = []
        for i in range(n * 2):
            a = i * math.pi / n
            rr = r * (0.72 if i % 2 == 0 else 0.55)
            for da in (-0.18, 0.18):
                pts.append((cx + rr * math.cos(a + da), cy + rr * math.sin(a + da)))
        A.polygon(ctx, pts)
        A.fill_outline(ctx, color, line, 3)
        A.ellipse(ctx, cx, cy, r * 0.24, r * 0.24)
        A.fill_outline(ctx, A.lighten(line, 0.3), line, 2)
        ctx.restore()
    elif sym == "scroll":
        w, h = r * 1.3, r * 1.0
        A.rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 4)
        A.fill_outline(ctx, P["paper"], line, 3)
        for i in range(3):
            y = cy - h * 0.22 + i * h * 0.22
            ctx.move_to(cx - w * 0.3, y); ctx.line_to(cx + w * 0.3, y)
            A.outline_path(ctx, P["ink_soft"], 2.5)
        for sx in (-1, 1):
            A.ellipse(ctx, cx + sx * w / 2, cy, r * 0.16, h * 0.58)
            A.fill_outline(ctx, P["wood_light"], line, 2.5)
    elif sym == "menu":
        # a tea-picker's basket with a leaf
        w = r * 1.3
        A.polygon(ctx, [(cx - w / 2, cy - r * 0.1), (cx + w / 2, cy - r * 0.1),
                        (cx + w * 0.36, cy + r * 0.62), (cx - w * 0.36, cy + r * 0.62)])
        A.fill_outline(ctx, A.vgradient(cy, cy + r * 0.6, P["wood_light"], P["wood"]), line, 3)
        for i in range(1, 4):
            x = cx - w * 0.45 + i * w * 0.225
            ctx.move_to(x, cy - r * 0.05); ctx.line_to(x * 0.9 + cx * 0.1, cy + r * 0.55)
            A.outline_path(ctx, P["wood_dark"], 1.5)
        A.leaf(ctx, cx - r * 0.1, cy - r * 0.05, r * 0.75, r * 0.5, -0.5, "leaf", "leaf_dark")
        A.leaf(ctx, cx + r * 0.15, cy - r * 0.05, r * 0.6, r * 0.42, 0.6, "leaf_light", "leaf_dark")
    elif sym == "book":
        w, h = r * 1.4, r * 1.0
        for sx in (-1, 1):
            A.polygon(ctx, [(cx, cy - h * 0.38), (cx + sx * w / 2, cy - h / 2),
                            (cx + sx * w / 2, cy + h / 2), (cx, cy + h * 0.42)])
            A.fill_outline(ctx, P["paper"], line, 2.5)
    elif sym == "check":
        def p():
            ctx.move_to(cx - r * 0.55, cy); ctx.line_to(cx - r * 0.15, cy + r * 0.45)
            ctx.line_to(cx + r * 0.6, cy - r * 0.5)
        stroke_twice(p, lw)


def _round(d, state, scheme, sym, sym_scale=0.55):
    s, ctx = _surface(d, d)
    top, bottom, line = A.DISABLED_SCHEME if state == "disabled" else A.BUTTON_SCHEMES[scheme]
    depth = max(3, int(d * 0.07))
    r = (d - 3 - depth) / 2.0
    cx = d / 2.0
    cy = r + 1.5 + (depth * 0.7 if state == "pressed" else 0)
    if state == "pressed":
        top, bottom = A.darken(top, 0.12), A.darken(bottom, 0.12)
    A.ellipse(ctx, cx, r + 1.5 + depth, r, r)
    ctx.set_source_rgba(*A.rgb(A.darken(bottom, 0.3)))
    ctx.fill_preserve()
    A.outline_path(ctx, line, 3)
    A.ellipse(ctx, cx, cy, r, r)
    A.fill_outline(ctx, A.vgradient(cy - r, cy + r, top, bottom), line, 3)
    if state != "pressed":
        A.ellipse(ctx, cx, cy - r * 0.42, r * 0.62, r * 0.36)
        ctx.set_source(A.gradient(0, cy - r, 0, cy, [(0, "white", 0.45), (1, "white", 0.0)]))
        ctx.fill()
    col = (240, 238, 234) if state == "disabled" else (255, 255, 255)
    _symbol(ctx, sym, cx, cy, r * sym_scale * 1.6, col, A.darken(line, 0.1))
    return s


def round_button(kid, d, scheme, sym, sym_scale=0.55):
    return button_set(kid, d, d, lambda w_, h_, st: _round(w_, st, scheme, sym, sym_scale))


def _round_caption(d, state, scheme, sym, caption):
    """Round menu button: symbol in the upper part, a small caption below."""
    s, ctx = _surface(d, d)
    base = _round(d, state, scheme, "none")
    _blit(ctx, base, 0, 0)
    depth = max(3, int(d * 0.07))
    r = (d - 3 - depth) / 2.0
    cy = r + 1.5 + (depth * 0.7 if state == "pressed" else 0)
    line = (A.DISABLED_SCHEME if state == "disabled" else A.BUTTON_SCHEMES[scheme])[2]
    _symbol(ctx, sym, d / 2.0, cy - r * 0.18, r * 0.62, (255, 255, 255), A.darken(line, 0.1))
    A.text(ctx, caption, d / 2.0, cy + r * 0.55, int(r * 0.36), (255, 255, 255), stroke=line,
           stroke_width=2.2)
    return s


def round_caption_button(kid, d, scheme, sym, caption):
    return button_set(kid, d, d, lambda w_, h_, st: _round_caption(w_, st, scheme, sym, caption))


def _tab(w, h, state, caption, size):
    """A tab: rounded top corners, flat bottom edge. The screens show the chosen tab
    with the "disabled" picture (it takes no taps), so that one is drawn as the front
    tab: the panel's own paper with brown writing, not a greyed-out button."""
    s, ctx = _surface(w, h)
    chosen = state == "disabled"
    if chosen:
        top, bottom, line = P["paper"], P["paper_shade"], INK
    else:
        top, bottom, line = A.BUTTON_SCHEMES["gold"]
    if state == "pressed":
        top, bottom = A.darken(top, 0.12), A.darken(bottom, 0.12)
    r = min(16, h / 3.0)
    x, y, ww, hh = 1.5, 1.5, w - 3, h - 1.5
    ctx.move_to(x, y + hh)
    ctx.line_to(x, y + r)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.line_to(x + ww - r, y)
    ctx.arc(x + ww - r, y + r, r, 1.5 * math.pi, 2 * math.pi)
    ctx.line_to(x + ww, y + hh)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(0, h, top, bottom), line, 3)
    if chosen:
        A.text(ctx, caption, w / 2.0, h / 2.0 + 2, size, INK)
        return s
    A.gloss(ctx, x, y, ww, hh, r, 0.35)
    A.text(ctx, caption, w / 2.0, h / 2.0 + 2, size, (255, 255, 255), stroke=A.darken(line, 0.1),
           stroke_width=2.2)
    return s


def tab_button(kid, w, h, caption, size=None):
    return button_set(kid, w, h, lambda w_, h_, st: _tab(w_, h_, st, caption, size or int(h_ * 0.46)))


# ---------------------------------------------------------------------- icons
def _icon(d, kind):
    s, ctx = _surface(d, d)
    c, r = d / 2.0, d / 2.0 - 2
    if kind == "coin":
        A.coin(ctx, c, c, r)
    elif kind == "gem":
        A.gem(ctx, c, c, r, "blue")
    elif kind == "ruby":
        A.gem(ctx, c, c, r, "red")
    elif kind in ("clock", "clock2"):
        face = (P["paper"], P["paper_shade"]) if kind == "clock" else (P["leaf_pale"], P["leaf_light"])
        A.ellipse(ctx, c, c, r, r)
        A.fill_outline(ctx, A.vgradient(0, d, *face), INK, max(2, d * 0.08))
        ctx.move_to(c, c); ctx.line_to(c, c - r * 0.62)
        ctx.move_to(c, c); ctx.line_to(c + r * 0.45, c + r * 0.1)
        A.outline_path(ctx, INK, max(2, d * 0.09))
    elif kind == "star":
        A.star(ctx, c, c + r * 0.06, r, r * 0.45)
        A.fill_outline(ctx, A.radial(c, c - r * 0.3, r * 1.2, "gold_light", "gold_dark"),
                       (150, 92, 24), max(1.5, d * 0.06))
    elif kind == "leaf":
        A.leaf(ctx, c - r * 0.1, c + r * 0.85, r * 1.7, r * 1.1, 0.35, "leaf", "leaf_dark")
    elif kind == "seedling":
        ctx.move_to(c, c + r * 0.9); ctx.line_to(c, c - r * 0.1)
        A.outline_path(ctx, P["leaf_dark"], max(2, d * 0.08))
        A.leaf(ctx, c, c, r * 0.9, r * 0.6, -0.9, "leaf_light", "leaf_dark")
        A.leaf(ctx, c, c - r * 0.1, r * 1.0, r * 0.65, 0.8, "leaf", "leaf_dark")
    elif kind == "honey":
        ctx.save()
        pts = [(c + r * math.cos(a), c + r * math.sin(a))
               for a in [math.pi / 6 + i * math.pi / 3 for i in range(6)]]
        A.polygon(ctx, pts)
        A.fill_outline(ctx, A.radial(c, c - r * 0.3, r * 1.3, "gold_light", "gold_dark"),
                       (150, 92, 24), max(1.5, d * 0.06))
        ctx.restore()
    elif kind == "lock":
        A.rounded_rect(ctx, c - r * 0.7, c - r * 0.1, r * 1.4, r * 1.05, r * 0.2)
        A.fill_outline(ctx, A.vgradient(c, c + r, P["gold_light"], P["gold_dark"]), INK, 2.5)
        ctx.arc(c, c - r * 0.1, r * 0.45, math.pi, 2 * math.pi)
        A.outline_path(ctx, INK, max(3, d * 0.1))
    return s


def icon(kid, d, kind):
    return picture(kid, d, d, lambda w_, h_: _icon(w_, kind))


def _bar_track(w, h, fill=None):
    s, ctx = _surface(w, h)
    A.rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2.0)
    A.fill_outline(ctx, A.vgradient(0, h, fill or (120, 84, 60), A.lighten(fill or (120, 84, 60), 0.2)),
                   INK, 2.5)
    return s


def _bar_fill(w, h, scheme="green"):
    s, ctx = _surface(w, h)
    top, bottom, line = A.BUTTON_SCHEMES[scheme]
    A.rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, (h - 1) / 2.0)
    ctx.set_source(A.vgradient(0, h, A.lighten(top, 0.2), bottom))
    ctx.fill()
    A.rounded_rect(ctx, h * 0.3, h * 0.15, w - h * 0.6, h * 0.3, h * 0.15)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    return s


def bar(kid, w, h, scheme="green"):
    """A progress bar: <kid>_track (w x h) and <kid> fill, 6 px smaller each way."""
    picture(kid + "_track", w, h, lambda w_, h_: _bar_track(w_, h_))
    return picture(kid, w - 8, h - 8, lambda w_, h_: _bar_fill(w_, h_, scheme))


def _stamp(w, h, caption, color, size=None):
    """A tilted ink stamp with a caption: the 'not possible' marks of a row."""
    s, ctx = _surface(w, h)
    col = P[color] if isinstance(color, str) else color
    ctx.save()
    ctx.translate(w / 2.0, h / 2.0)
    ctx.rotate(-0.08)
    A.rounded_rect(ctx, -w / 2.0 + 5, -h / 2.0 + 5, w - 10, h - 10, 10)
    ctx.set_source_rgba(*A.rgb(A.lighten(col, 0.85), 0.92))
    ctx.fill_preserve()
    A.outline_path(ctx, col, 3)
    A.rounded_rect(ctx, -w / 2.0 + 10, -h / 2.0 + 10, w - 20, h - 20, 7)
    A.outline_path(ctx, col, 1.5)
    A.text(ctx, caption, 0, 0, size or int(h * 0.36), col)
    ctx.restore()
    return s


def stamp(kid, w, h, caption, color="red_dark", size=None):
    return picture(kid, w, h, lambda w_, h_: _stamp(w_, h_, caption, color, size))


# ================================================================ the kit
# --- common buttons
round_button("btn_close", 60, "red", "x")
round_button("btn_plus", 56, "green", "+")
round_button("btn_minus", 56, "green", "-")
round_button("btn_plus_s", 38, "gold", "+", 0.6)
round_button("btn_prev", 72, "gold", "<")
round_button("btn_next", 72, "gold", ">")
round_button("btn_back", 84, "brown", "back", 0.6)

caption_button("btn_ok", 180, 68, "green", "确定", 28)
caption_button("btn_cancel", 180, 68, "red", "取消", 28)
caption_button("btn_yes", 180, 68, "green", "离开", 28)
caption_button("btn_no", 180, 68, "brown", "再玩一会", 26)
caption_button("btn_know", 200, 68, "brown", "知道了", 28)
caption_button("btn_open_land", 180, 68, "green", "开垦", 28)
caption_button("btn_buy", 180, 68, "green", "购买", 28)
caption_button("btn_sell", 180, 68, "gold", "卖出", 28)
caption_button("btn_sell_all", 220, 72, "gold", "全部卖出", 28)
caption_button("btn_go_shop", 200, 64, "gold", "去商店", 28)
caption_button("btn_remove_bush", 150, 56, "red", "铲除", 26)
caption_button("btn_about_play", 220, 68, "green", "玩法介绍", 28)
caption_button("btn_about", 240, 64, "paper", "关于游戏", 26)
caption_button("btn_exit_game", 240, 64, "red", "退出游戏", 26)

# --- loading screen
bar("loading_fill", 620, 40, "green")

# --- player panel
bar("exp_fill", 150, 24, "green")
slot("hud_exp_box", 246, 50, fill=(252, 243, 222), radius=25)
slot("hud_gold_box", 206, 50, fill=(252, 243, 222), radius=25)
slot("hud_stone_box", 186, 50, fill=(252, 243, 222), radius=25)
icon("ic_coin", 34, "coin")
icon("ic_gem", 34, "gem")
icon("ic_clock", 30, "clock")
icon("ic_clock2", 30, "clock2")
icon("ic_star", 30, "star")
icon("ic_leaf", 30, "leaf")
icon("ic_coin_l", 46, "coin")
icon("ic_gem_l", 46, "gem")
icon("ic_honey", 40, "honey")
icon("ic_lock", 30, "lock")

# --- menu
round_caption_button("btn_menu", 104, "gold", "menu", "菜单")
round_caption_button("btn_menu_setting", 104, "green", "gear", "设置")
round_caption_button("btn_menu_notice", 104, "blue", "scroll", "公告")


# ============================================================ scenic pictures
def _hill_path(ctx, w, h, base, amp, phase, freq, bottom):
    ctx.move_to(0, bottom)
    n = 64
    for i in range(n + 1):
        x = w * i / n
        y = base - amp * math.sin(freq * x / w * math.pi * 2 + phase) - amp * 0.4 * math.sin(
            freq * 2.3 * x / w * math.pi * 2 + phase * 1.7)
        ctx.line_to(x, y)
    ctx.line_to(w, bottom)
    ctx.close_path()


def _hill_top(w, base, amp, phase, freq, x):
    return base - amp * math.sin(freq * x / w * math.pi * 2 + phase) - amp * 0.4 * math.sin(
        freq * 2.3 * x / w * math.pi * 2 + phase * 1.7)


def _terraced_hill(ctx, w, h, base, amp, phase, freq, light, dark, rows, spacing, bush):
    _hill_path(ctx, w, h, base, amp, phase, freq, h)
    A.fill_outline(ctx, A.vgradient(base - amp * 1.4, h, light, dark), A.darken(dark, 0.25), 3)
    ctx.save()
    _hill_path(ctx, w, h, base, amp, phase, freq, h)
    ctx.clip()
    for k in range(1, rows + 1):
        off = k * spacing * (1 + k * 0.08)
        ctx.move_to(0, _hill_top(w, base, amp, phase, freq, 0) + off)
        for i in range(1, 65):
            x = w * i / 64
            ctx.line_to(x, _hill_top(w, base, amp, phase, freq, x) + off)
        A.outline_path(ctx, A.darken(dark, 0.2), 2.0, 0.55)
        step = 18 + k * 3
        x = (k * 7) % step
        rb = 7 + k * 1.2
        while x < w + step:
            y = _hill_top(w, base, amp, phase, freq, x) + off
            A.ellipse(ctx, x, y - rb * 0.55, rb, rb * 0.7)
            ctx.set_source(A.vgradient(y - rb * 1.2, y, A.lighten(bush, 0.25), bush))
            ctx.fill_preserve()
            ctx.set_source_rgba(*A.rgb(A.darken(bush, 0.35), 0.8))
            ctx.set_line_width(1.2)
            ctx.stroke()
            x += step
    ctx.restore()


def _cloud(ctx, cx, cy, s):
    for dx, dy, r in ((-1.0, 0.15, 0.55), (-0.35, -0.2, 0.75), (0.4, -0.05, 0.6), (0.95, 0.2, 0.45)):
        A.ellipse(ctx, cx + dx * s, cy + dy * s, r * s, r * s * 0.8)
    ctx.set_source_rgba(1, 1, 1, 0.92)
    ctx.fill()


def landscape(w, h, sun=True):
    s, ctx = _surface(w, h)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(A.gradient(0, 0, 0, h * 0.6, [(0, (138, 198, 232)), (1, (236, 244, 222))]))
    ctx.fill()
    if sun:
        ctx.set_source(A.radial(w * 0.8, h * 0.2, h * 0.28, (255, 248, 210), (255, 248, 210), 0.9, 0.0))
        ctx.arc(w * 0.8, h * 0.2, h * 0.28, 0, 2 * math.pi)
        ctx.fill()
        A.ellipse(ctx, w * 0.8, h * 0.2, h * 0.07, h * 0.07)
        ctx.set_source_rgba(*A.rgb((255, 236, 160)))
        ctx.fill()
    for cx, cy, sc in ((0.16, 0.16, 46), (0.42, 0.09, 34), (0.63, 0.22, 40), (0.93, 0.34, 28)):
        _cloud(ctx, w * cx, h * cy, sc)
    _hill_path(ctx, w, h, h * 0.50, h * 0.05, 0.8, 1.2, h)
    ctx.set_source(A.vgradient(h * 0.4, h * 0.7, (160, 196, 176), (132, 176, 150)))
    ctx.fill()
    _terraced_hill(ctx, w, h, h * 0.60, h * 0.06, 2.2, 0.9, (150, 200, 96), (96, 156, 64),
                   6, 22, (70, 132, 56))
    _terraced_hill(ctx, w, h, h * 0.78, h * 0.05, 4.0, 0.7, (120, 182, 76), (70, 128, 50),
                   6, 26, (52, 110, 44))
    return s


def _login_bg(w, h):
    return landscape(w, h)


def _login_title(w, h):
    s, ctx = _surface(w, h)
    body = paper_panel(w, h - 36, "paper", 28)
    _blit(ctx, body, 0, 0)
    A.text(ctx, "Verdalune", w / 2.0, (h - 36) * 0.42, 76, P["leaf_dark"], stroke=P["paper"],
           stroke_width=3)
    A.text(ctx, "种茶 · 采茶 · 品茶", w / 2.0, (h - 36) * 0.78, 30, INK)
    A.ribbon(ctx, w / 2.0, h - 26, w * 0.5, 40, "green", "青月茶园", 24)
    for sx in (-1, 1):
        A.leaf(ctx, w / 2.0 + sx * (w * 0.5 - 40), (h - 36) * 0.5, 60, 38, sx * 0.9, "leaf",
               "leaf_dark")
    return s


def _login_hint(w, h):
    s, ctx = _surface(w, h)
    A.rounded_rect(ctx, 2, 2, w - 4, h - 4, h / 2.0 - 2)
    A.fill_outline(ctx, (255, 250, 236), INK, 3, 0.9)
    A.text(ctx, "轻触屏幕进入茶园", w / 2.0, h / 2.0, 26, INK)
    return s


def _loading_frame(w, h):
    s, ctx = _surface(w, h)
    body = paper_panel(w, h, "paper", 24)
    _blit(ctx, body, 0, 0)
    A.text(ctx, "正在准备茶园……", w / 2.0, 32, 24, INK)
    _blit(ctx, _bar_track(640, 44), (w - 640) / 2.0, 54)
    return s


picture("login_bg", 1280, 720, _login_bg, path="pictures/ui/login_bg.jpg")
picture("login_title", 640, 250, _login_title)
picture("login_hint", 300, 56, _login_hint)
picture("loading_frame", 700, 118, _loading_frame)


def _avatar(d, state):
    s, ctx = _surface(d, d)
    c = d / 2.0
    r = c - 3
    dim = state == "disabled"
    def col(x):
        if dim:
            g = int(sum(x) / 3)
            return A.mix((g, g, g), (235, 232, 226), 0.3)
        return A.darken(x, 0.15) if state == "pressed" else x
    A.ellipse(ctx, c, c, r, r)
    A.fill_outline(ctx, A.radial(c, c * 0.7, r * 1.2, col((255, 236, 160)), col((222, 152, 40))),
                   (150, 92, 24), 3)
    ctx.save()
    A.ellipse(ctx, c, c, r - 6, r - 6)
    ctx.clip()
    ctx.rectangle(0, 0, d, d)
    ctx.set_source(A.vgradient(0, d, col((188, 226, 242)), col((206, 232, 150))))
    ctx.fill()
    # shoulders in a green tea-picker's jacket
    A.ellipse(ctx, c, d * 0.98, r * 0.72, r * 0.36)
    A.fill_outline(ctx, col((84, 152, 64)), col((44, 100, 50)), 2)
    # face and hair
    A.ellipse(ctx, c, c * 1.12, r * 0.42, r * 0.44)
    A.fill_outline(ctx, col((255, 222, 196)), col((150, 90, 60)), 2)
    ctx.move_to(c - r * 0.43, c * 1.05)
    ctx.curve_to(c - r * 0.4, c * 0.7, c + r * 0.4, c * 0.7, c + r * 0.43, c * 1.05)
    ctx.curve_to(c + r * 0.2, c * 0.9, c - r * 0.2, c * 0.9, c - r * 0.43, c * 1.05)
    A.fill_outline(ctx, col((70, 40, 30)), col((40, 24, 16)), 1.5)
    for sx in (-1, 1):
        A.ellipse(ctx, c + sx * r * 0.16, c * 1.14, r * 0.045, r * 0.06)
        ctx.set_source_rgba(*A.rgb(col((60, 36, 24))))
        ctx.fill()
        A.ellipse(ctx, c + sx * r * 0.26, c * 1.26, r * 0.08, r * 0.05)
        ctx.set_source_rgba(*A.rgb(col((240, 140, 120)), 0.6))
        ctx.fill()
    ctx.move_to(c - r * 0.1, c * 1.32)
    ctx.curve_to(c - r * 0.05, c * 1.37, c + r * 0.05, c * 1.37, c + r * 0.1, c * 1.32)
    A.outline_path(ctx, col((150, 60, 40)), 2)
    # conical straw hat
    A.polygon(ctx, [(c - r * 0.78, c * 0.8), (c, c * 0.18), (c + r * 0.78, c * 0.8)])
    A.fill_outline(ctx, A.vgradient(c * 0.2, c * 0.8, col((240, 214, 140)), col((204, 160, 84))),
                   col((120, 80, 36)), 2.5)
    for i in range(1, 4):
        t = i / 4.0
        ctx.move_to(c - r * 0.78 * t, c * (0.18 + 0.62 * t))
        ctx.line_to(c + r * 0.78 * t, c * (0.18 + 0.62 * t))
        A.outline_path(ctx, col((170, 120, 60)), 1.2)
    ctx.restore()
    A.ellipse(ctx, c, c, r - 6, r - 6)
    A.outline_path(ctx, col((150, 92, 24)), 2.5)
    return s


button_set("btn_head", 104, 104, lambda w_, h_, st: _avatar(w_, st))


def _level_badge(d):
    s, ctx = _surface(d, d)
    A.star(ctx, d / 2.0, d / 2.0 + 1, d / 2.0 - 2, d * 0.3, 8)
    A.fill_outline(ctx, A.radial(d / 2.0, d * 0.35, d * 0.6, "gold_light", "gold_dark"),
                   (150, 92, 24), 2.5)
    return s


picture("hud_level_badge", 54, 54, lambda w_, h_: _level_badge(w_))


# ---------------------------------------------------------------- more icons
def _icon2(d, kind):
    s, ctx = _surface(d, d)
    c = d / 2.0
    if kind == "note":
        ctx.move_to(c + d * 0.18, d * 0.18); ctx.line_to(c + d * 0.18, d * 0.68)
        ctx.move_to(c - d * 0.22, d * 0.28); ctx.line_to(c - d * 0.22, d * 0.76)
        A.outline_path(ctx, INK, d * 0.08)
        A.polygon(ctx, [(c - d * 0.26, d * 0.22), (c + d * 0.22, d * 0.12), (c + d * 0.22, d * 0.26),
                        (c - d * 0.26, d * 0.36)])
        A.fill_outline(ctx, INK, INK, 1)
        for x, y in ((c - d * 0.3, d * 0.78), (c + d * 0.1, d * 0.7)):
            A.ellipse(ctx, x, y, d * 0.13, d * 0.1)
            A.fill_outline(ctx, P["leaf"], INK, 2)
    elif kind == "bell":
        ctx.move_to(c - d * 0.34, d * 0.72)
        ctx.curve_to(c - d * 0.3, d * 0.3, c - d * 0.2, d * 0.16, c, d * 0.16)
        ctx.curve_to(c + d * 0.2, d * 0.16, c + d * 0.3, d * 0.3, c + d * 0.34, d * 0.72)
        ctx.close_path()
        A.fill_outline(ctx, A.vgradient(0, d, P["gold_light"], P["gold_dark"]), INK, 2.5)
        A.ellipse(ctx, c, d * 0.8, d * 0.09, d * 0.09)
        A.fill_outline(ctx, P["gold_dark"], INK, 2)
    elif kind == "teacup":
        A.ellipse(ctx, c, d * 0.78, d * 0.42, d * 0.1)
        A.fill_outline(ctx, P["paper_shade"], INK, 2.5)
        ctx.move_to(c - d * 0.32, d * 0.42)
        ctx.curve_to(c - d * 0.3, d * 0.72, c + d * 0.3, d * 0.72, c + d * 0.32, d * 0.42)
        ctx.close_path()
        A.fill_outline(ctx, A.vgradient(d * 0.4, d * 0.75, (255, 255, 255), (210, 228, 236)), INK, 2.5)
        A.ellipse(ctx, c, d * 0.42, d * 0.32, d * 0.07)
        A.fill_outline(ctx, (176, 190, 90), INK, 2)
        for i, x in enumerate((c - d * 0.12, c + d * 0.08)):
            ctx.move_to(x, d * 0.32)
            ctx.curve_to(x - d * 0.08, d * 0.24, x + d * 0.08, d * 0.16, x, d * 0.06)
            A.outline_path(ctx, P["ink_soft"], 2, 0.6)
        A.leaf(ctx, c + d * 0.28, d * 0.6, d * 0.3, d * 0.2, 0.9, "leaf", "leaf_dark")
    elif kind == "arrow":
        A.polygon(ctx, [(d * 0.1, c - d * 0.14), (d * 0.55, c - d * 0.14), (d * 0.55, c - d * 0.32),
                        (d * 0.92, c), (d * 0.55, c + d * 0.32), (d * 0.55, c + d * 0.14),
                        (d * 0.1, c + d * 0.14)])
        A.fill_outline(ctx, A.vgradient(0, d, P["leaf_light"], P["leaf"]), P["leaf_dark"], 2.5)
    return s


for _k, _d in (("note", 40), ("bell", 40), ("teacup", 120), ("arrow", 56)):
    picture("ic_" + _k, _d, _d, (lambda kind: lambda w_, h_: _icon2(w_, kind))(_k))


# ---------------------------------------------------------------- dialogs
dialog("dlg_announce", 800, 480, "公告", "blue")
dialog("dlg_settings", 560, 430, "设置", "green")
dialog("dlg_exit", 560, 390, "离开茶园", "red")
dialog("dlg_about", 620, 460, "关于游戏", "green")
dialog("dlg_land", 600, 420, "开垦土地", "gold")
dialog("dlg_confirm", 520, 300, "提示", "gold")
stamp("stamp_land_lack", 220, 96, "条件不足", "red_dark", 34)

# ---------------------------------------------------------------- plot actions
plain("pnl_fertilizer", 400, 480)
bar("grow_fill", 200, 26, "green")
dialog("dlg_remove_bush", 420, 270, "铲除茶树", "red")
dialog("dlg_update_land", 920, 580, "土地升级", "gold",
       bands=[(30, y - 58, 890, y + 58) for y in (372, 246, 120)])
stamp("stamp_level_low", 170, 70, "等级不足", "red_dark", 26)
stamp("stamp_gold_low", 170, 70, "金币不足", "red_dark", 26)
stamp("stamp_stone_low", 170, 70, "钻石不足", "red_dark", 26)
stamp("stamp_no_land", 170, 70, "暂无可升级", "grey_dark", 24)


# ---------------------------------------------------------------- trade
def _planks(ctx, x, y, w, h, base, n):
    for i in range(n):
        px = x + w * i / n
        ctx.rectangle(px, y, w / n, h)
        c = A.mix(base, (255, 255, 255), 0.06 * (i % 3))
        ctx.set_source(A.vgradient(y, y + h, A.lighten(c, 0.1), A.darken(c, 0.08)))
        ctx.fill()
        ctx.move_to(px, y); ctx.line_to(px, y + h)
        A.outline_path(ctx, A.darken(base, 0.35), 2, 0.7)


def _awning(ctx, w, y0, depth, colors):
    n = 16
    sw = w / float(n)
    for i in range(n):
        col = colors[i % 2]
        x = i * sw
        ctx.move_to(x, y0)
        ctx.line_to(x + sw, y0)
        ctx.line_to(x + sw, y0 + depth)
        ctx.arc(x + sw / 2, y0 + depth, sw / 2, 0, math.pi)
        ctx.close_path()
        A.fill_outline(ctx, A.vgradient(y0, y0 + depth + sw / 2, A.lighten(col, 0.15), col),
                       A.darken(colors[0], 0.4), 2.5)


def _signboard(ctx, cx, cy, w, h, caption):
    for sx in (-1, 1):
        ctx.move_to(cx + sx * w * 0.32, cy - h / 2 - 40); ctx.line_to(cx + sx * w * 0.32, cy - h / 2)
        A.outline_path(ctx, P["wood_dark"], 4)
    A.rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, 14)
    A.fill_outline(ctx, A.vgradient(cy - h / 2, cy + h / 2, P["wood_light"], P["wood"]), INK, 4)
    A.rounded_rect(ctx, cx - w / 2 + 10, cy - h / 2 + 10, w - 20, h - 20, 8)
    A.outline_path(ctx, A.darken(P["wood"], 0.2), 2)
    A.text(ctx, caption, cx, cy, h * 0.5, P["paper"], stroke=INK, stroke_width=3)


def _tray(ctx, x, y, w, h):
    """The goods tray the item grids lie on (x, y: top-left, cairo coordinates)."""
    A.soft_shadow(ctx, lambda c: A.rounded_rect(c, x, y, w, h, 18), 0, 5, 0.3)
    A.rounded_rect(ctx, x, y, w, h, 18)
    A.fill_outline(ctx, A.vgradient(y, y + h, P["paper"], P["paper_shade"]), INK, 4)
    A.rounded_rect(ctx, x + 9, y + 9, w - 18, h - 18, 12)
    ctx.set_source_rgba(*A.rgb(P["paper_edge"], 0.9))
    ctx.set_line_width(1.5)
    ctx.set_dash([6, 4])
    ctx.stroke()
    ctx.set_dash([])


def _groove(ctx, x, y, w, h):
    A.rounded_rect(ctx, x, y, w, h, h / 2.0)
    A.fill_outline(ctx, (96, 58, 34), INK, 1.5, 0.8)


def _market_bg(w, h, title, tray_top, tray_bottom, track_y, awning, bottom_board):
    """Full-screen backdrop of a shop or warehouse; tray and groove in layout coordinates."""
    s, ctx = _surface(w, h)
    _planks(ctx, 0, 0, w, h, (178, 118, 66), 20)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(A.gradient(0, 0, 0, h, [(0, (40, 20, 10), 0.0), (1, (40, 20, 10), 0.35)]))
    ctx.fill()
    _awning(ctx, w, 0, 70, awning)
    _signboard(ctx, w / 2.0, 116, 300, 92, title)
    if bottom_board:
        ctx.rectangle(0, h - bottom_board, w, bottom_board)
        ctx.set_source(A.vgradient(h - bottom_board, h, (120, 72, 40), (92, 52, 28)))
        ctx.fill()
        ctx.move_to(0, h - bottom_board); ctx.line_to(w, h - bottom_board)
        A.outline_path(ctx, INK, 3)
    _tray(ctx, 27 - 10, h - tray_top - 10, 1226 + 20, tray_top - tray_bottom + 20)
    _groove(ctx, 27, h - track_y - 8, 1226, 16)
    return s


picture("shop_bg", 1280, 720, lambda w_, h_: _market_bg(
    w_, h_, "商 店", 410, 30, 20, [(96, 160, 66), (250, 240, 214)], 0),
    path="pictures/ui/shop_bg.jpg")
picture("store_bg", 1280, 720, lambda w_, h_: _market_bg(
    w_, h_, "仓 库", 500, 120, 112, [(196, 88, 60), (250, 240, 214)], 100),
    path="pictures/ui/store_bg.jpg")

for _kid, _cap in (("tab_seed", "种子"), ("tab_rare_seed", "珍稀种子"), ("tab_tools", "道具"),
                   ("tab_decoration", "装饰"), ("tab_processing_tools", "制茶工具"),
                   ("tab_leaves", "茶叶"), ("tab_materials", "材料"), ("tab_finished_tea", "成茶")):
    tab_button(_kid, 172, 58, _cap, 26)

slot("slot_info", 190, 52, fill=(252, 243, 222), radius=26)
slot("slot_total", 240, 52, fill=(252, 243, 222), radius=26)
slot("slot_qty", 110, 52, fill=(252, 243, 222), radius=14)
slot("frame_item", 170, 170, fill=(246, 234, 204), radius=20)
stamp("stamp_not_enough", 190, 84, "余额不足", "red_dark", 32)
dialog("dlg_buy", 760, 500, "购买", "green", bands=[(276, 204, 740, 442)])
dialog("dlg_sell", 720, 480, "卖出", "gold", bands=[(276, 236, 700, 420)])


def _lock_track(w, h):
    s, ctx = _surface(w, h)
    A.rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2.0)
    A.fill_outline(ctx, A.vgradient(0, h, (214, 196, 160), (240, 228, 200)), INK, 2.5)
    # the groove the lock picture slides along, between its two stops
    A.rounded_rect(ctx, h / 2.0, h / 2.0 - 4, w - h, 8, 4)
    ctx.set_source_rgba(*A.rgb(P["paper_edge"], 0.8))
    ctx.fill()
    return s


picture("lock_track", 200, 56, _lock_track)


def _card(w, h, state, top_caption, bottom_caption, art, bottom_scheme="green"):
    s, ctx = _surface(w, h)
    A.draw_button(ctx, 0, 0, w, h, state, "paper", radius=22)
    dy = 4 if state == "pressed" else 0
    grey = state == "disabled"
    A.text(ctx, top_caption, w / 2.0, 34 + dy, 28, (200, 130, 20) if not grey else (150, 144, 136),
           stroke=(255, 250, 236), stroke_width=2)
    art(ctx, w / 2.0, h * 0.48 + dy, grey)
    pw, ph = w - 40, 44
    A.draw_button(ctx, 20, h - ph - 20 + dy, pw, ph, "disabled" if grey else "normal",
                  bottom_scheme, caption=bottom_caption, caption_size=22)
    return s


def _coin_pile(n):
    def art(ctx, cx, cy, grey):
        k = 3 + n // 10
        for i in range(k):
            x = cx + (i - (k - 1) / 2.0) * 22
            for j in range(2 + (i % 2)):
                A.coin(ctx, x, cy + 18 - j * 12, 20)
    return art


def _gem_pile(n):
    def art(ctx, cx, cy, grey):
        k = {10: 1, 30: 2, 50: 3, 100: 4}[n]
        pos = [(0, 0), (-22, 10), (22, 10), (0, 20)][:k]
        for dx, dy in sorted(pos, key=lambda p: p[1]):
            A.gem(ctx, cx + dx, cy + dy - 6, 26, "blue")
    return art


for _n in (10, 20, 30):
    button_set("card_gold_%d" % _n, 220, 230, (lambda n: lambda w_, h_, st: _card(
        w_, h_, st, "%d 金币" % (n * 1000), "%d 钻石兑换" % n, _coin_pile(n)))(_n))
for _n in (10, 30, 50, 100):
    button_set("card_gem_%d" % _n, 190, 230, (lambda n: lambda w_, h_, st: _card(
        w_, h_, st, "%d 钻石" % n, "去签到", _gem_pile(n), "blue"))(_n))
for _kid, _cap in (("btn_tip_plant", "种茶"), ("btn_tip_sell", "卖茶"), ("btn_tip_bee", "采蜜"),
                   ("btn_tip_box", "开宝箱"), ("btn_tip_activity", "做活动")):
    caption_button(_kid, 124, 52, "paper", _cap, 24)
dialog("dlg_buy_gold", 840, 580, "兑换金币", "gold")
dialog("dlg_buy_diamond", 900, 500, "获取钻石", "blue")


# ---------------------------------------------------------------- processing
def _workshop_bg(w, h):
    s, ctx = _surface(w, h)
    # brick wall
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(A.vgradient(0, h, (186, 120, 84), (150, 92, 62)))
    ctx.fill()
    bw, bh = 80, 34
    for row in range(int(h / bh) + 1):
        y = row * bh
        off = (bw / 2) if row % 2 else 0
        x = -off
        while x < w:
            A.rounded_rect(ctx, x + 2, y + 2, bw - 4, bh - 4, 4)
            shade = ((row * 7 + int(x) // bw * 3) % 5) * 0.025
            ctx.set_source_rgba(*A.rgb(A.darken((196, 128, 90), shade), 1))
            ctx.fill()
            x += bw
    # window with hills outside
    wx, wy, ww, wh = w / 2.0 - 180, 120, 360, 210
    land = landscape(int(ww), int(wh), sun=False)
    A.rounded_rect(ctx, wx - 14, wy - 14, ww + 28, wh + 28, 16)
    A.fill_outline(ctx, A.vgradient(wy, wy + wh, P["wood_light"], P["wood"]), INK, 4)
    _blit(ctx, land, wx, wy)
    ctx.rectangle(wx, wy, ww, wh)
    A.outline_path(ctx, INK, 3)
    ctx.move_to(wx + ww / 2, wy); ctx.line_to(wx + ww / 2, wy + wh)
    ctx.move_to(wx, wy + wh / 2); ctx.line_to(wx + ww, wy + wh / 2)
    A.outline_path(ctx, P["wood"], 8)
    # lanterns
    for lx in (160, w - 160):
        ctx.move_to(lx, 0); ctx.line_to(lx, 90)
        A.outline_path(ctx, INK, 3)
        A.ellipse(ctx, lx, 130, 40, 48)
        A.fill_outline(ctx, A.radial(lx, 120, 60, (255, 210, 120), (214, 70, 48)), INK, 3)
        for dy in (-48, 48):
            ctx.rectangle(lx - 22, 130 + dy - (8 if dy < 0 else 0), 44, 8)
            A.fill_outline(ctx, P["gold_dark"], INK, 2)
    # wooden floor and a long stove bench
    fy = h - 230
    ctx.rectangle(0, fy, w, h - fy)
    ctx.set_source(A.vgradient(fy, h, (168, 112, 66), (120, 76, 42)))
    ctx.fill()
    for i in range(1, 7):
        y = fy + (h - fy) * (i / 7.0) ** 1.3
        ctx.move_to(0, y); ctx.line_to(w, y)
        A.outline_path(ctx, (96, 58, 32), 2, 0.6)
    ctx.move_to(0, fy); ctx.line_to(w, fy)
    A.outline_path(ctx, INK, 4)
    # shelf with tea jars on the wall
    for sx in (70, w - 330):
        ctx.rectangle(sx, 330, 260, 14)
        A.fill_outline(ctx, P["wood"], INK, 3)
        for j in range(4):
            jx = sx + 30 + j * 66
            A.rounded_rect(ctx, jx - 20, 280, 40, 50, 10)
            A.fill_outline(ctx, A.vgradient(280, 330, (120, 160, 96) if j % 2 else (196, 150, 92),
                                            (70, 110, 60) if j % 2 else (150, 100, 58)), INK, 2.5)
            ctx.rectangle(jx - 14, 272, 28, 10)
            A.fill_outline(ctx, P["wood_dark"], INK, 2)
    # bottom bar behind the buttons
    ctx.rectangle(0, h - 100, w, 100)
    ctx.set_source(A.vgradient(h - 100, h, (104, 62, 34), (80, 46, 24)))
    ctx.fill()
    ctx.move_to(0, h - 100); ctx.line_to(w, h - 100)
    A.outline_path(ctx, INK, 3)
    _signboard(ctx, w / 2.0, 62, 280, 84, "制茶坊")
    return s


def _boiler_locked(w, h):
    s, ctx = _surface(w, h)
    # a cold clay stove with a covered pan, greyed, with a lock
    base_y = h - 6
    A.rounded_rect(ctx, 30, h * 0.45, w - 60, base_y - h * 0.45, 22)
    A.fill_outline(ctx, A.vgradient(h * 0.45, base_y, (176, 168, 156), (132, 124, 114)), (90, 84, 76), 4)
    A.rounded_rect(ctx, w / 2.0 - 34, h * 0.68, 68, 46, 20)
    A.fill_outline(ctx, (70, 64, 58), (60, 54, 48), 3)
    A.ellipse(ctx, w / 2.0, h * 0.45, w / 2.0 - 26, 26)
    A.fill_outline(ctx, A.vgradient(h * 0.4, h * 0.5, (150, 146, 140), (110, 106, 100)), (80, 76, 70), 4)
    A.ellipse(ctx, w / 2.0, h * 0.36, w / 2.0 - 50, 30)
    A.fill_outline(ctx, A.vgradient(h * 0.3, h * 0.42, (196, 190, 182), (150, 144, 136)), (90, 84, 76), 3)
    lock = _icon(84, "lock")
    _blit(ctx, A.grey_out(lock, 0.6), w / 2.0 - 42, h * 0.12)
    A.text(ctx, "未解锁", w / 2.0, h * 0.62, 30, (255, 255, 255), stroke=(90, 84, 76), stroke_width=3)
    return s


picture("workshop_bg", 1280, 720, _workshop_bg, path="pictures/ui/workshop_bg.jpg")
picture("boiler_locked", 230, 230, _boiler_locked)
caption_button("btn_ws_shop", 160, 64, "gold", "商店", 28)
caption_button("btn_ws_store", 160, 64, "gold", "仓库", 28)
caption_button("btn_ws_brush", 160, 64, "brown", "刷锅", 28)
caption_button("btn_ws_upgrade", 200, 64, "green", "升级炒锅", 28)
caption_button("btn_ws_lab", 160, 64, "green", "实验室", 28)
dialog("dlg_unlock", 520, 360, "解锁炒锅", "gold")
icon("ic_lock_l", 70, "lock")
caption_button("btn_unlock", 180, 68, "green", "解锁", 28)
caption_button("tab_v_all", 140, 60, "gold", "全部", 26)
for _k, _cap in sorted(captions.tea_categories().items()):
    caption_button("tab_v_%d" % _k, 140, 60, "gold", _cap, 26)
slot("slot_list", 186, 516, fill=(238, 222, 186), radius=16)
stamp("stamp_boiler_weak", 240, 84, "炒锅等级不够", "red_dark", 28)
slot("slot_card", 260, 272, fill=(250, 240, 216), radius=18)
caption_button("btn_buy_s", 120, 46, "gold", "购买", 24)
caption_button("btn_fill_gold", 120, 46, "gold", "补足", 24)
caption_button("btn_auto_fill", 130, 48, "paper", "一键补齐", 22)
caption_button("btn_fry_tips", 130, 48, "paper", "炒茶说明", 22)
caption_button("btn_start_fry", 210, 70, "green", "开始炒茶", 30)
dialog("dlg_material", 1240, 680, "炒茶材料", "green")
dialog("dlg_boiler_update", 1160, 660, "炒锅升级", "gold",
       bands=[(170, 186, 450, 358), (710, 158, 990, 358), (60, 58, 1100, 176)])
picture("ic_arrow_l", 90, 90, lambda w_, h_: _icon2(w_, "arrow"))
caption_button("btn_upgrade", 180, 68, "green", "升级", 30)
plain("pnl_brush", 400, 480)
bar("fry_fill", 180, 26, "gold")
caption_button("btn_brush", 150, 56, "red", "刷锅", 26)
slot("slot_row", 440, 80, fill=(250, 240, 216), radius=16)
slot("slot_product", 230, 250, fill=(250, 240, 216), radius=22)
caption_button("btn_exchange", 180, 64, "gold", "兑换", 28)
caption_button("btn_exchange_ok", 180, 68, "green", "兑换", 28)
caption_button("btn_compose", 200, 70, "green", "合成", 30)
caption_button("btn_rules", 120, 50, "paper", "规则", 24)
dialog("dlg_lab", 1160, 660, "实验室", "blue", bands=[(70, 120, 330, 560)])
dialog("dlg_exchange", 580, 340, "兑换产品", "gold")
slot("slot_field", 420, 52, fill=(255, 252, 244), radius=12)
dialog("dlg_rules", 720, 480, "实验室规则", "blue")


# ---------------------------------------------------------------- knowledge and exams
for _kid, _w, _h, _sch, _cap in (
        ("btn_back_s", 180, 64, "brown", "返回"), ("btn_contents", 120, 52, "red", "目录"),
        ("btn_double", 160, 62, "gold", "加倍"), ("btn_enroll", 200, 64, "green", "报名考试"),
        ("btn_fill_in", 260, 64, "green", "填写证书申请"), ("btn_go_on", 200, 64, "green", "继续答题"),
        ("btn_hand_in_now", 200, 64, "red", "直接交卷"), ("btn_hand_in", 160, 62, "red", "交卷"),
        ("btn_next_q", 160, 62, "green", "下一题"), ("btn_keep_on", 200, 68, "green", "继续答题"),
        ("btn_quit", 180, 68, "red", "退出"), ("btn_quit_s", 110, 50, "red", "退出"),
        ("btn_start_exam", 220, 68, "green", "开始考试"), ("btn_start_quiz", 220, 68, "green", "开始答题"),
        ("btn_submit", 180, 68, "green", "提交"), ("btn_true_exam", 300, 64, "gold", "茶艺师认证考试"),
        ("btn_join_exam", 200, 64, "green", "去考试"), ("btn_sign_in", 200, 68, "green", "签到领取"),
        ("btn_vip_award", 200, 64, "green", "领取奖励"), ("btn_vip_levels", 180, 60, "paper", "等级特权"),
        ("btn_vip_register", 200, 68, "gold", "开通会员"), ("btn_bee_sell", 180, 64, "gold", "卖蜂蜜"),
        ("btn_bee_upgrade", 180, 64, "green", "升级蜂巢"), ("btn_open_box", 200, 68, "green", "打开宝箱"),
        ("btn_sell_box", 200, 68, "gold", "卖掉宝箱"), ("btn_open_now", 180, 68, "green", "打开")):
    caption_button(_kid, _w, _h, _sch, _cap, int(_h * 0.42))

for _k, _cap in sorted(captions.knowledge_tabs().items()):
    caption_button("tab_k_%d" % _k, 190, 46, "gold", _cap, 22)


def _book(w, h):
    s, ctx = _surface(w, h)
    # leather cover under the pages
    A.soft_shadow(ctx, lambda c: A.rounded_rect(c, 6, 10, w - 12, h - 14, 26), 0, 6, 0.3)
    A.rounded_rect(ctx, 4, 4, w - 8, h - 10, 26)
    A.fill_outline(ctx, A.vgradient(0, h, (124, 70, 40), (92, 48, 26)), INK, 4)
    for side in (0, 1):
        x0 = 34 if side == 0 else w / 2.0
        pw = w / 2.0 - 34
        ctx.save()
        ctx.move_to(x0, 30)
        if side == 0:
            ctx.curve_to(x0 + pw * 0.4, 18, x0 + pw * 0.8, 22, x0 + pw, 34)
            ctx.line_to(x0 + pw, h - 30)
            ctx.curve_to(x0 + pw * 0.8, h - 40, x0 + pw * 0.4, h - 42, x0, h - 32)
        else:
            ctx.curve_to(x0 + pw * 0.2, 22, x0 + pw * 0.6, 18, x0 + pw, 30)
            ctx.line_to(x0 + pw, h - 32)
            ctx.curve_to(x0 + pw * 0.6, h - 42, x0 + pw * 0.2, h - 40, x0, h - 30)
        ctx.close_path()
        if side == 0:
            g = A.gradient(x0, 0, x0 + pw, 0, [(0, (246, 236, 212)), (0.85, (252, 245, 228)),
                                              (1, (214, 192, 150))])
        else:
            g = A.gradient(x0, 0, x0 + pw, 0, [(0, (214, 192, 150)), (0.15, (252, 245, 228)),
                                              (1, (246, 236, 212))])
        A.fill_outline(ctx, g, P["ink_soft"], 2)
        ctx.restore()
    for x in (w * 0.25, w * 0.75):
        A.leaf(ctx, x + 150, h - 60, 34, 22, 0.9, "leaf_pale", "leaf_light", line_width=1)
    ctx.move_to(w / 2.0, 30); ctx.line_to(w / 2.0, h - 30)
    A.outline_path(ctx, (190, 160, 120), 2)
    return s


picture("book_spread", 1200, 660, _book)


def _checkbox(d, kind):
    s, ctx = _surface(d, d)
    if kind in ("box", "ring"):
        if kind == "box":
            A.rounded_rect(ctx, 3, 3, d - 6, d - 6, 8)
        else:
            A.ellipse(ctx, d / 2.0, d / 2.0, d / 2.0 - 3, d / 2.0 - 3)
        A.fill_outline(ctx, A.vgradient(0, d, (255, 255, 255), P["paper_shade"]), INK, 3)
    else:
        if kind == "dot":
            A.ellipse(ctx, d / 2.0, d / 2.0, d * 0.26, d * 0.26)
            A.fill_outline(ctx, A.vgradient(0, d, P["leaf_light"], P["leaf"]), P["leaf_dark"], 2)
        ctx.move_to(d * 0.22, d * 0.5); ctx.line_to(d * 0.44, d * 0.72); ctx.line_to(d * 0.82, d * 0.22)
        for col, wd in ((P["leaf_dark"], d * 0.2), (P["leaf_light"], d * 0.11)):
            ctx.move_to(d * 0.22, d * 0.5); ctx.line_to(d * 0.44, d * 0.72); ctx.line_to(d * 0.82, d * 0.22)
            A.outline_path(ctx, col, wd)
    return s


picture("cb_box", 44, 44, lambda w_, h_: _checkbox(w_, "box"))
picture("cb_tick", 44, 44, lambda w_, h_: _checkbox(w_, "tick"))
picture("radio_ring", 44, 44, lambda w_, h_: _checkbox(w_, "ring"))
picture("radio_tick", 44, 44, lambda w_, h_: _checkbox(w_, "tick"))


def _medal(d, metal):
    s, ctx = _surface(d, d)
    cols = {"tong": ((236, 170, 120), (168, 96, 52)), "yin": ((240, 240, 244), (156, 160, 170)),
            "jin": ((255, 228, 120), (210, 146, 30)), "baijin": ((226, 240, 246), (120, 170, 190))}[metal]
    c = d / 2.0
    for dx, col in ((-14, P["red"]), (14, P["blue"])):
        A.polygon(ctx, [(c + dx - 12, d * 0.55), (c + dx + 12, d * 0.55), (c + dx + 16, d - 4),
                        (c + dx, d - 16), (c + dx - 16, d - 4)])
        A.fill_outline(ctx, col, INK, 2)
    r = d * 0.36
    A.ellipse(ctx, c, d * 0.42, r, r)
    A.fill_outline(ctx, A.radial(c - r * 0.3, d * 0.3, r * 1.6, cols[0], cols[1]), INK, 3)
    A.ellipse(ctx, c, d * 0.42, r * 0.74, r * 0.74)
    A.outline_path(ctx, A.darken(cols[1], 0.15), 2)
    A.leaf(ctx, c - 4, d * 0.42 + r * 0.5, r * 1.0, r * 0.7, -0.3, "leaf", "leaf_dark")
    A.leaf(ctx, c + 4, d * 0.42 + r * 0.5, r * 0.8, r * 0.55, 0.6, "leaf_light", "leaf_dark")
    return s


for _m in ("tong", "yin", "jin", "baijin"):
    picture("medal_" + _m, 120, 120, (lambda m: lambda w_, h_: _medal(w_, m))(_m))
picture("ic_medal_big", 150, 150, lambda w_, h_: _medal(w_, "jin"))


def _certificate(w, h):
    s, ctx = _surface(w, h)
    A.rounded_rect(ctx, 4, 4, w - 8, h - 8, 10)
    A.fill_outline(ctx, A.vgradient(0, h, (255, 250, 234), (246, 232, 196)), INK, 4)
    A.rounded_rect(ctx, 16, 16, w - 32, h - 32, 8)
    A.outline_path(ctx, P["gold_dark"], max(2, w / 150.0))
    A.rounded_rect(ctx, 24, 24, w - 48, h - 48, 6)
    A.outline_path(ctx, P["gold_dark"], 1)
    A.text(ctx, "茶艺师证书", w / 2.0, h * 0.16, h * 0.1, P["red_dark"])
    A.ellipse(ctx, w * 0.8, h * 0.78, h * 0.1, h * 0.1)
    A.fill_outline(ctx, (214, 70, 48), P["red_dark"], 2, 0.85)
    A.text(ctx, "茶园", w * 0.8, h * 0.78, h * 0.06, (255, 236, 220))
    if w < 400:
        for i in range(4):
            y = h * (0.36 + i * 0.11)
            ctx.move_to(w * 0.16, y); ctx.line_to(w * (0.84 if i < 3 else 0.6), y)
            A.outline_path(ctx, P["paper_edge"], 3)
    return s


picture("cert_big", 700, 460, _certificate)
picture("cert_thumb", 260, 180, _certificate)


def _exam_paper(w, h):
    # Same outline as the exam's main panel, so either can lie on top of the other.
    s = _dialog(w, h, "茶艺师认证考试", "red")
    ctx = __import__("cairo").Context(s)
    ctx.move_to(40, h - 210); ctx.line_to(w - 40, h - 210)
    A.outline_path(ctx, P["paper_edge"], 2)
    return s


picture("exam_paper", 1240, 690, _exam_paper)
dialog("dlg_quiz", 1040, 660, "茶艺考试", "green")
dialog("dlg_quit_quiz", 560, 360, "退出考试", "red")
dialog("dlg_grades", 1000, 620, "茶艺考级", "gold",
       bands=[(60, 290, 480, 500), (510, 290, 940, 500), (60, 84, 480, 294), (510, 84, 940, 294)])
dialog("dlg_grade_detail", 820, 500, "考试详情", "gold")
dialog("dlg_true_exam", 1240, 690, "茶艺师认证考试", "red")
slot("slot_field_s", 310, 46, fill=(255, 252, 244), radius=10)
dialog("dlg_day_start", 1000, 600, "每日答题", "blue")
dialog("dlg_day_exam", 1000, 600, "每日答题", "blue")
dialog("dlg_day_result", 1000, 600, "答题结果", "blue", bands=[(50, 30, 320, 500)])
stamp("stamp_ranked", 200, 70, "成功上榜", "leaf_dark", 28)
stamp("stamp_not_ranked", 200, 70, "未能上榜", "grey_dark", 28)


# ---------------------------------------------------------------- rewards
dialog("dlg_activity", 1240, 680, "活动", "red")
plain("pnl_activity", 860, 560, radius=18)
slot("slot_activity_list", 276, 560, fill=(238, 222, 186), radius=16)


def _day_cell(w, h, day):
    s, ctx = _surface(w, h)
    special = day == 7
    A.rounded_rect(ctx, 3, 3, w - 6, h - 6, 16)
    A.fill_outline(ctx, A.vgradient(0, h, (255, 250, 236), (240, 226, 192)),
                   P["gold_dark"] if special else INK, 4 if special else 3)
    A.ribbon(ctx, w / 2.0, 30, w * 0.56, 36, "gold" if special else "green", "第%d天" % day, 22)
    return s


for _d in range(1, 8):
    picture("cell_day_%d" % _d, 180, 200, (lambda d: lambda w_, h_: _day_cell(w_, h_, d))(_d))

dialog("dlg_vip", 1040, 620, "VIP会员", "gold",
       bands=[(50, 60, 510, 400), (560, 60, 1000, 400)])
dialog("dlg_vip_register", 900, 500, "开通会员", "gold")
plain("pnl_vip_levels", 720, 140, style="wood")
slot("slot_award", 130, 130, fill=(252, 243, 222), radius=18)


def _vip_track(w, h):
    s = _bar_track(w, h)
    ctx = __import__("cairo").Context(s)
    for f in (0.11, 0.313, 0.597):
        x = 4 + (w - 8) * f
        ctx.move_to(x, 3); ctx.line_to(x, h - 3)
        A.outline_path(ctx, P["gold_light"], 2)
    return s


picture("vip_bar_track", 640, 30, _vip_track)
picture("vip_bar", 632, 22, lambda w_, h_: _bar_fill(w_, h_, "gold"))


def _vip_none(w, h):
    s, ctx = _surface(w, h)
    A.rounded_rect(ctx, 4, 8, w - 8, h - 16, 18)
    A.fill_outline(ctx, A.vgradient(0, h, (214, 210, 202), (160, 154, 146)), (110, 104, 98), 3)
    A.text(ctx, "VIP", w / 2.0, h / 2.0, h * 0.42, (255, 255, 255), stroke=(110, 104, 98),
           stroke_width=2.5)
    return s


picture("vip_none", 120, 84, _vip_none)


def _vip_card(w, h, state, days, price):
    def art(ctx, cx, cy, grey):
        A.star(ctx, cx, cy, 46, 22, 5)
        A.fill_outline(ctx, A.radial(cx, cy - 10, 60, "gold_light", "gold_dark"), INK, 3)
        A.text(ctx, "%d天" % days, cx, cy + 2, 22, (255, 255, 255), stroke=INK, stroke_width=2)
    return _card(w, h, state, "%d天会员" % days, "%d 钻石" % price, art, "blue")


button_set("card_vip_30", 280, 250, lambda w_, h_, st: _vip_card(w_, h_, st, 30, 280))
button_set("card_vip_365", 280, 250, lambda w_, h_, st: _vip_card(w_, h_, st, 365, 2800))

dialog("dlg_bee", 900, 560, None)


def _honeycomb_frame(w, h):
    s, ctx = _surface(w, h)
    A.rounded_rect(ctx, 3, 3, w - 6, h - 6, 26)
    A.fill_outline(ctx, A.vgradient(0, h, (255, 240, 200), (244, 210, 140)), INK, 3)
    r = 22
    for row in range(5):
        for col in range(5):
            cx = 30 + col * r * 1.75 + (r * 0.87 if row % 2 else 0)
            cy = 30 + row * r * 1.5
            if cx > w - 20 or cy > h - 20:
                continue
            pts = [(cx + r * 0.9 * math.cos(a), cy + r * 0.9 * math.sin(a))
                   for a in [math.pi / 6 + i * math.pi / 3 for i in range(6)]]
            A.polygon(ctx, pts)
            ctx.set_source_rgba(*A.rgb((236, 190, 100), 0.5))
            ctx.fill()
    return s


picture("frame_honeycomb", 260, 240, _honeycomb_frame)
dialog("dlg_bee_upgrade", 520, 300, "升级蜂巢", "gold")
dialog("dlg_bee_sell", 560, 380, "出售蜂蜜", "gold")
dialog("dlg_box", 720, 540, "宝箱", "gold", bands=[(40, 150, 680, 350)])
dialog("dlg_box_open", 540, 320, "打开宝箱", "green")
dialog("dlg_box_sell", 520, 300, "卖掉宝箱", "gold")
dialog("dlg_box_message", 520, 300, "获得金币", "gold")
