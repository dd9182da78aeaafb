"""Panels, buttons, icons, badges and stamps of the interface."""

import math

import artlib as A

INK = A.PALETTE["ink"]


def _paste(ctx, surf, x=0, y=0):
    ctx.set_source_surface(surf, x, y)
    ctx.paint()


def panel(w, h, radius=18, style="paper", border=4):
    return A.panel(w, h, radius=radius, border=border, style=style)


def transparent(w, h):
    return A.surface(w, h)[0]


def caption_button(w, h, caption, state="normal", scheme="green", size=None):
    return A.button(w, h, state, scheme, caption, size)


def plain_button(w, h, state="normal", scheme="gold"):
    return A.button(w, h, state, scheme)


def ribbon(w, h, caption, color="red"):
    s, ctx = A.surface(w, h)
    A.ribbon(ctx, w / 2, h / 2 - 2, w - h * 1.3, h * 0.72, color, caption, h * 0.4)
    return s


def stamp(w, h, caption, color=(196, 58, 44), size=None, rotate=-0.06):
    """Ink stamp with a double border (status marks such as 未通过 / 85分)."""
    s, ctx = A.surface(w, h)
    ctx.translate(w / 2, h / 2)
    ctx.rotate(rotate)
    bw, bh = w * 0.88, h * 0.74
    A.rounded_rect(ctx, -bw / 2, -bh / 2, bw, bh, 8)
    ctx.set_source_rgba(*A.rgb((255, 250, 238), 0.92))
    ctx.fill_preserve()
    A.outline_path(ctx, color, 3.0)
    A.rounded_rect(ctx, -bw / 2 + 5, -bh / 2 + 5, bw - 10, bh - 10, 5)
    A.outline_path(ctx, color, 1.2)
    A.text(ctx, caption, 0, 0, size or bh * 0.52, color)
    return s


def icon_coin(size=36):
    s, ctx = A.surface(size, size)
    A.coin(ctx, size / 2, size / 2, size / 2 - 2)
    return s


def icon_gem(size=36, color="blue"):
    s, ctx = A.surface(size, size)
    A.gem(ctx, size / 2, size / 2 + size * 0.04, size / 2 - 2.5, color)
    return s


def icon_count(size=36):
    """"num.png": a woven basket, the count icon of bag cells."""
    s, ctx = A.canvas(size, 36)
    ctx.move_to(6, 14)
    ctx.line_to(30, 14)
    ctx.line_to(27, 32)
    ctx.line_to(9, 32)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(14, 32, "wood_light", "wood"), "ink", 2)
    for x in (12, 18, 24):
        ctx.move_to(x, 15)
        ctx.line_to(x - 1 if x < 18 else x + 1 if x > 18 else x, 31)
        A.outline_path(ctx, "wood_dark", 1.0)
    ctx.arc(18, 14, 10, math.pi, 2 * math.pi)
    A.outline_path(ctx, "ink", 2.2)
    A.leaf(ctx, 14, 15, 11, 7, -0.6, "leaf", "leaf_dark", False, 1.0)
    A.leaf(ctx, 21, 15, 11, 7, 0.5, "leaf_light", "leaf_dark", False, 1.0)
    return s


def icon_exp(size=56, caption="EXP"):
    """Experience: a golden star with EXP."""
    s, ctx = A.surface(size, size)
    c = size / 2
    A.star(ctx, c, c + size * 0.04, size * 0.47, size * 0.22, 5)
    A.fill_outline(ctx, A.radial(c - 4, c - 6, size * 0.5, "gold_light", "gold_dark"), (150, 92, 24),
                   max(1.5, size * 0.05))
    if caption:
        A.text(ctx, caption, c, c + size * 0.06, size * 0.2, "white", stroke=(150, 92, 24), stroke_width=1.5)
    return s


def icon_tea_bowl(size=56):
    """Finished tea leaves heaped in a bowl (the stir-fry harvest)."""
    s, ctx = A.canvas(size, 56)
    for i, (x, y, a) in enumerate(((18, 26, -0.6), (28, 22, 0.1), (38, 26, 0.6), (24, 28, -0.2), (33, 28, 0.3))):
        A.leaf(ctx, x, y + 8, 16, 9, a, (90, 120, 50) if i % 2 else (120, 150, 60), (50, 70, 30), True, 1.2)
    ctx.move_to(6, 32)
    ctx.curve_to(8, 50, 48, 50, 50, 32)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(32, 48, (250, 246, 236), (200, 206, 214)), "ink", 2.2)
    ctx.move_to(10, 38)
    ctx.line_to(46, 38)
    A.outline_path(ctx, (70, 120, 180), 2.0)
    return s


def icon_plus(size=36):
    s, ctx = A.surface(size, size)
    c = size / 2
    t = size * 0.14
    A.polygon(ctx, [(c - t, 4), (c + t, 4), (c + t, c - t), (size - 4, c - t), (size - 4, c + t), (c + t, c + t),
                    (c + t, size - 4), (c - t, size - 4), (c - t, c + t), (4, c + t), (4, c - t), (c - t, c - t)])
    A.fill_outline(ctx, A.vgradient(4, size - 4, (255, 240, 150), (244, 180, 50)), (150, 92, 24), 2.0)
    return s


def icon_coins_pile(size=64):
    s, ctx = A.canvas(size, 64)
    for (x, y) in ((20, 46), (44, 46), (32, 38), (24, 28), (40, 24)):
        A.coin(ctx, x, y, 14)
    return s


def icon_lock(size=40, open_=False):
    s, ctx = A.canvas(size, 40)
    if open_:
        ctx.arc(14, 14, 8, math.pi, 2 * math.pi)
        ctx.line_to(22, 18)
    else:
        ctx.arc(20, 16, 8, math.pi, 2 * math.pi)
        ctx.line_to(28, 20)
        ctx.move_to(12, 20)
        ctx.line_to(12, 16)
    A.outline_path(ctx, (110, 110, 120), 4)
    A.rounded_rect(ctx, 9, 18, 22, 18, 4)
    col = ((120, 190, 90), (60, 130, 50)) if open_ else ((255, 214, 96), (210, 144, 40))
    A.fill_outline(ctx, A.vgradient(18, 36, *col), "ink", 2)
    A.ellipse(ctx, 20, 26, 2.6, 2.6)
    ctx.set_source_rgba(*A.rgb("ink"))
    ctx.fill()
    return s


def badge(size, caption, color="red"):
    s, ctx = A.surface(size, size)
    A.badge(ctx, size / 2, size / 2, size / 2 - 2, color, caption, size * 0.42)
    return s


def round_nav_button(size, caption, draw_icon):
    """Big round map buttons at the top-right (knowledge book, quizzes, land upgrade)."""
    s, ctx = A.surface(size, size)
    c = size / 2
    A.ellipse(ctx, c + 2, c + 4, c - 6, c - 6)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.25)
    ctx.fill()
    A.ellipse(ctx, c, c, c - 6, c - 6)
    A.fill_outline(ctx, A.vgradient(6, size - 6, (255, 250, 232), (230, 206, 160)), "ink", 4)
    A.ellipse(ctx, c, c, c - 13, c - 13)
    A.outline_path(ctx, A.PALETTE["paper_edge"], 2)
    ctx.save()
    draw_icon(ctx, c, c - size * 0.06, size * 0.3)
    ctx.restore()
    rw = size * 0.86
    rh = size * 0.24
    A.rounded_rect(ctx, c - rw / 2, size - rh - 6, rw, rh, rh / 2)
    A.fill_outline(ctx, A.vgradient(size - rh - 6, size - 6, (136, 196, 84), (64, 136, 52)), (40, 88, 36), 2.5)
    A.text(ctx, caption, c, size - rh / 2 - 6, rh * 0.62, "white", stroke=(40, 88, 36), stroke_width=1.8)
    return s


def _icon_book(ctx, cx, cy, r):
    ctx.move_to(cx, cy - r * 0.55)
    ctx.curve_to(cx - r * 0.5, cy - r * 0.8, cx - r, cy - r * 0.65, cx - r, cy - r * 0.6)
    ctx.line_to(cx - r, cy + r * 0.6)
    ctx.curve_to(cx - r * 0.5, cy + r * 0.45, cx - r * 0.2, cy + r * 0.6, cx, cy + r * 0.75)
    ctx.curve_to(cx + r * 0.2, cy + r * 0.6, cx + r * 0.5, cy + r * 0.45, cx + r, cy + r * 0.6)
    ctx.line_to(cx + r, cy - r * 0.6)
    ctx.curve_to(cx + r * 0.5, cy - r * 0.8, cx + r * 0.2, cy - r * 0.65, cx, cy - r * 0.55)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(cy - r, cy + r, (255, 255, 250), (232, 222, 196)), "ink", 2.5)
    ctx.move_to(cx, cy - r * 0.55)
    ctx.line_to(cx, cy + r * 0.75)
    A.outline_path(ctx, "ink", 2)
    A.leaf(ctx, cx - r * 0.5, cy + r * 0.3, r * 0.7, r * 0.4, -0.4, "leaf", "leaf_dark", True, 1.4)
    for i in range(3):
        y = cy - r * 0.3 + i * r * 0.25
        ctx.move_to(cx + r * 0.2, y)
        ctx.line_to(cx + r * 0.8, y)
        A.outline_path(ctx, "ink_soft", 1.5)


def _icon_exam(ctx, cx, cy, r):
    A.rounded_rect(ctx, cx - r * 0.75, cy - r, r * 1.5, r * 1.9, 5)
    A.fill_outline(ctx, A.vgradient(cy - r, cy + r, (255, 255, 250), (236, 226, 200)), "ink", 2.5)
    for i in range(3):
        y = cy - r * 0.5 + i * r * 0.5
        ctx.move_to(cx - r * 0.45, y)
        ctx.line_to(cx - r * 0.3, y + r * 0.14)
        ctx.line_to(cx - r * 0.1, y - r * 0.16)
        A.outline_path(ctx, (200, 60, 40), 2.2)
        ctx.move_to(cx + r * 0.05, y)
        ctx.line_to(cx + r * 0.55, y)
        A.outline_path(ctx, "ink_soft", 1.6)
    ctx.save()
    ctx.translate(cx + r * 0.7, cy + r * 0.45)
    ctx.rotate(0.6)
    A.rounded_rect(ctx, -r * 0.12, -r * 0.9, r * 0.24, r * 1.1, 2)
    A.fill_outline(ctx, "gold", "ink", 2)
    A.polygon(ctx, [(-r * 0.12, r * 0.2), (r * 0.12, r * 0.2), (0, r * 0.45)])
    A.fill_outline(ctx, "wood_light", "ink", 1.5)
    ctx.restore()


def _icon_land(ctx, cx, cy, r):
    pts = [(cx, cy - r * 0.45), (cx + r, cy + r * 0.05), (cx, cy + r * 0.55), (cx - r, cy + r * 0.05)]
    A.polygon(ctx, pts)
    A.fill_outline(ctx, A.vgradient(cy - r * 0.45, cy + r * 0.55, (220, 170, 90), (160, 100, 50)), "ink", 2.5)
    A.polygon(ctx, [(cx - r * 0.22, cy - r * 0.2), (cx + r * 0.22, cy - r * 0.2), (cx + r * 0.22, cy - r * 0.65),
                    (cx + r * 0.5, cy - r * 0.65), (cx, cy - r * 1.1), (cx - r * 0.5, cy - r * 0.65),
                    (cx - r * 0.22, cy - r * 0.65)])
    A.fill_outline(ctx, A.vgradient(cy - r * 1.1, cy - r * 0.2, (140, 210, 90), (60, 140, 50)), (40, 88, 36), 2)


def _icon_gift(ctx, cx, cy, r):
    A.rounded_rect(ctx, cx - r * 0.8, cy - r * 0.2, r * 1.6, r * 1.05, 4)
    A.fill_outline(ctx, A.vgradient(cy - r * 0.2, cy + r * 0.85, (236, 84, 64), (176, 44, 36)), "ink", 2.5)
    A.rounded_rect(ctx, cx - r * 0.95, cy - r * 0.5, r * 1.9, r * 0.38, 4)
    A.fill_outline(ctx, A.vgradient(cy - r * 0.5, cy - r * 0.12, (246, 110, 84), (200, 60, 44)), "ink", 2.5)
    A.rounded_rect(ctx, cx - r * 0.16, cy - r * 0.5, r * 0.32, r * 1.35, 2)
    A.fill_outline(ctx, "gold", "ink", 2)
    for side in (-1, 1):
        A.ellipse(ctx, cx + side * r * 0.32, cy - r * 0.68, r * 0.3, r * 0.2)
        A.fill_outline(ctx, "gold", "ink", 2)


def _icon_calendar(ctx, cx, cy, r):
    A.rounded_rect(ctx, cx - r * 0.85, cy - r * 0.75, r * 1.7, r * 1.6, 6)
    A.fill_outline(ctx, A.vgradient(cy - r, cy + r, (255, 255, 250), (236, 226, 200)), "ink", 2.5)
    A.rounded_rect(ctx, cx - r * 0.85, cy - r * 0.75, r * 1.7, r * 0.45, 6)
    A.fill_outline(ctx, (200, 60, 40), "ink", 2.5)
    for side in (-1, 1):
        A.rounded_rect(ctx, cx + side * r * 0.45 - r * 0.08, cy - r * 0.98, r * 0.16, r * 0.42, 2)
        A.fill_outline(ctx, "wood_light", "ink", 1.5)
    A.text(ctx, "1", cx, cy + r * 0.28, r * 0.9, (200, 60, 40))


def _icon_vip(ctx, cx, cy, r):
    A.polygon(ctx, [(cx - r, cy + r * 0.1), (cx - r * 0.95, cy - r * 0.75), (cx - r * 0.45, cy - r * 0.25),
                    (cx, cy - r * 0.95), (cx + r * 0.45, cy - r * 0.25), (cx + r * 0.95, cy - r * 0.75),
                    (cx + r, cy + r * 0.1)])
    A.fill_outline(ctx, A.vgradient(cy - r, cy + r * 0.1, (255, 230, 120), (214, 150, 30)), "ink", 2.5)
    A.rounded_rect(ctx, cx - r * 1.05, cy + r * 0.1, r * 2.1, r * 0.75, 6)
    A.fill_outline(ctx, A.vgradient(cy + r * 0.1, cy + r * 0.85, (196, 70, 200), (120, 40, 150)), "ink", 2.5)
    A.text(ctx, "VIP", cx, cy + r * 0.48, r * 0.62, "white", stroke=(80, 20, 100), stroke_width=1.5)


def _icon_friends(ctx, cx, cy, r):
    for dx, scale, top, bottom in ((-0.42, 0.85, (140, 196, 240), (60, 120, 190)),
                                    (0.38, 1.0, (136, 196, 84), (64, 136, 52))):
        x = cx + dx * r
        A.ellipse(ctx, x, cy + r * 0.55, r * 0.55 * scale, r * 0.42 * scale)
        A.fill_outline(ctx, A.vgradient(cy, cy + r, top, bottom), "ink", 2.2)
        A.ellipse(ctx, x, cy - r * 0.2, r * 0.36 * scale, r * 0.36 * scale)
        A.fill_outline(ctx, (252, 222, 190), "ink", 2.2)


def nav_buttons():
    return {
        "iv_teaKnowledge.png": round_nav_button(112, "茶学宝典", _icon_book),
        "iv_enterExam.png": round_nav_button(112, "茶艺考试", _icon_exam),
        "btn_updateLandNormal.png": round_nav_button(112, "土地升级", _icon_land),
        # The reward row in the bottom-left corner of the main scene.
        "btn_enterActivity.png": round_nav_button(100, "活动", _icon_gift),
        "btn_enterDayExam.png": round_nav_button(100, "每日一考", _icon_calendar),
        "btn_enterVIP.png": round_nav_button(100, "会员", _icon_vip),
        "btn_enterFriend.png": round_nav_button(100, "好友", _icon_friends),
    }


def crown(w, h, metal):
    cols = {"tong": ((236, 168, 110), (168, 96, 52)), "yin": ((246, 248, 252), (160, 168, 182)),
            "jin": ((255, 230, 120), (214, 150, 30)), "baijin": ((236, 246, 250), (150, 190, 206))}[metal]
    s, ctx = A.surface(w, h)
    A.polygon(ctx, [(6, h - 10), (4, 14), (w * 0.3, h * 0.45), (w / 2, 4), (w * 0.7, h * 0.45), (w - 4, 14),
                    (w - 6, h - 10)])
    A.fill_outline(ctx, A.vgradient(4, h - 10, *cols), "ink", 2.5)
    A.rounded_rect(ctx, 5, h - 16, w - 10, 12, 4)
    A.fill_outline(ctx, A.vgradient(h - 16, h - 4, cols[0], cols[1]), "ink", 2.2)
    for x, col in ((w / 2, "red"), (w * 0.28, "blue"), (w * 0.72, "blue")):
        A.ellipse(ctx, x, h - 10, 3.2, 3.2)
        ctx.set_source_rgba(*A.rgb(col))
        ctx.fill()
    for x, y in ((4, 14), (w / 2, 6), (w - 4, 14)):
        A.ellipse(ctx, x, y, 3.5, 3.5)
        A.fill_outline(ctx, cols[0], "ink", 1.5)
    return s


def exam_cell(state, size=28):
    """Question grid button of the formal exam, one look per question state. 33 of them go
    in a row with 6 px gaps from x = 100 of the 1240-wide exam paper, so they stay small;
    the code writes the question number over the middle, so the state mark sits in a corner
    and the fills stay light enough for a black number."""
    s, ctx = A.surface(size, size)
    looks = {
        "Cur": ((255, 232, 140), (242, 186, 70), (150, 92, 24)),
        "Nor": ((255, 250, 236), (234, 218, 184), INK),
        "Pass": ((228, 224, 216), (192, 186, 178), (110, 104, 98)),
        "Rig": ((200, 236, 160), (130, 196, 100), (40, 88, 36)),
        "Wro": ((252, 186, 166), (232, 122, 100), (124, 38, 28)),
    }
    top, bottom, line = looks[state]
    A.rounded_rect(ctx, 1.5, 1.5, size - 3, size - 3, 6)
    A.fill_outline(ctx, A.vgradient(1.5, size - 1.5, top, bottom), line, 1.8)
    mx, my = size - 7, 7  # top-right corner mark
    if state == "Rig":
        ctx.move_to(mx - 3.5, my)
        ctx.line_to(mx - 1, my + 2.5)
        ctx.line_to(mx + 3.5, my - 2.5)
        A.outline_path(ctx, line, 1.8)
    elif state == "Wro":
        for d in (1, -1):
            ctx.move_to(mx - 2.5, my - 2.5 * d)
            ctx.line_to(mx + 2.5, my + 2.5 * d)
        A.outline_path(ctx, line, 1.8)
    elif state == "Pass":
        for k in range(3):
            A.ellipse(ctx, size / 2 - 5 + 5 * k, size - 5, 1.2, 1.2)
        ctx.set_source_rgba(*A.rgb(line))
        ctx.fill()
    elif state == "Cur":
        A.rounded_rect(ctx, 4, 4, size - 8, size - 8, 4)
        A.outline_path(ctx, "white", 1.2, 0.8)
    return s


def big_mark(size, right):
    s, ctx = A.surface(size, size)
    c = size / 2
    col = (70, 160, 60) if right else (210, 60, 44)
    A.ellipse(ctx, c, c, c - 6, c - 6)
    ctx.set_source_rgba(*A.rgb((255, 252, 240), 0.9))
    ctx.fill_preserve()
    A.outline_path(ctx, col, 6)
    if right:
        ctx.move_to(c - size * 0.24, c)
        ctx.line_to(c - size * 0.06, c + size * 0.18)
        ctx.line_to(c + size * 0.26, c - size * 0.2)
    else:
        ctx.move_to(c - size * 0.2, c - size * 0.2)
        ctx.line_to(c + size * 0.2, c + size * 0.2)
        ctx.move_to(c + size * 0.2, c - size * 0.2)
        ctx.line_to(c - size * 0.2, c + size * 0.2)
    A.outline_path(ctx, col, size * 0.1)
    return s


def vip_badge(level, w=120, h=84):
    looks = {1: ((240, 178, 120), (170, 100, 56)), 2: ((246, 248, 252), (156, 166, 180)),
             3: ((255, 228, 110), (214, 146, 30)), 4: ((150, 220, 170), (40, 140, 90)),
             5: ((210, 160, 240), (120, 60, 170))}
    top, bottom = looks.get(level, looks[5])
    s, ctx = A.surface(w, h)
    # shield
    A.polygon(ctx, [(10, 14), (w - 10, 14), (w - 14, h * 0.62), (w / 2, h - 4), (14, h * 0.62)])
    A.fill_outline(ctx, A.vgradient(14, h - 4, top, bottom), "ink", 3)
    A.text(ctx, "VIP", w / 2, h * 0.38, h * 0.27, "white", stroke=A.darken(bottom, 0.3), stroke_width=2)
    A.text(ctx, str(level), w / 2, h * 0.68, h * 0.3, "white", stroke=A.darken(bottom, 0.3), stroke_width=2)
    if level >= 5:
        A.polygon(ctx, [(w / 2 - 18, 16), (w / 2 - 20, 2), (w / 2 - 8, 10), (w / 2, 0), (w / 2 + 8, 10),
                        (w / 2 + 20, 2), (w / 2 + 18, 16)])
        A.fill_outline(ctx, "gold", "ink", 2)
    return s


def toggle(on, w=120, h=52):
    s, ctx = A.surface(w, h)
    A.rounded_rect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2)
    col = ((136, 200, 90), (64, 136, 52)) if on else ((206, 202, 194), (150, 144, 136))
    A.fill_outline(ctx, A.vgradient(3, h - 3, *col), "ink", 3)
    kx = w - h / 2 - 2 if on else h / 2 + 2
    A.text(ctx, "开" if on else "关", (w * 0.36) if on else (w * 0.64), h / 2, h * 0.42, "white",
           stroke=A.darken(col[1], 0.3), stroke_width=1.5)
    A.ellipse(ctx, kx, h / 2, h / 2 - 8, h / 2 - 8)
    A.fill_outline(ctx, A.vgradient(8, h - 8, (255, 255, 255), (226, 220, 210)), "ink", 2.5)
    return s


def index_dot(size=60):
    s, ctx = A.surface(size, size)
    c = size / 2
    A.ellipse(ctx, c, c, c - 4, c - 4)
    A.fill_outline(ctx, A.vgradient(4, size - 4, (132, 196, 84), (64, 136, 52)), (40, 88, 36), 3)
    A.ellipse(ctx, c, c - 4, c - 12, c - 16)
    ctx.set_source_rgba(1, 1, 1, 0.25)
    ctx.fill()
    return s


def scroll_bar(w=1226, h=14):
    s, ctx = A.surface(w, h)
    A.rounded_rect(ctx, 1, 1, w - 2, h - 2, h / 2)
    A.fill_outline(ctx, A.vgradient(1, h - 1, (214, 186, 140), (236, 218, 182)), "ink_soft", 1.5)
    for x in range(40, w - 30, 60):
        A.leaf(ctx, x, h / 2 + 3, 7, 5, 1.57, "leaf_light", "leaf_dark", False, 0.8)
    return s


def friend_card(w=120, h=112):
    s = panel(w, h, 14)
    ctx = __import__("cairo").Context(s)
    c = w / 2
    A.ellipse(ctx, c, h * 0.42, 26, 26)
    A.fill_outline(ctx, A.vgradient(h * 0.42 - 26, h * 0.42 + 26, (200, 230, 240), (140, 196, 220)), "ink", 2.5)
    A.ellipse(ctx, c, h * 0.38, 10, 10)
    A.fill_outline(ctx, (252, 226, 196), "ink", 1.8)
    ctx.arc(c, h * 0.42 + 24, 16, math.pi * 1.15, math.pi * 1.85)
    A.outline_path(ctx, "ink", 2)
    return s


def rank_row(w=620, h=52):
    s, ctx = A.surface(w, h)
    A.rounded_rect(ctx, 2, 2, w - 4, h - 4, 12)
    A.fill_outline(ctx, A.vgradient(2, h - 2, (255, 250, 236), (238, 222, 188)), "ink_soft", 2)
    A.ellipse(ctx, w / 16, h / 2, 18, 16)
    ctx.set_source_rgba(*A.rgb("gold", 0.35))
    ctx.fill()
    return s


def package_row(w=780, h=100):
    s = panel(w, h, 16, border=3)
    ctx = __import__("cairo").Context(s)
    for i in (3, 6, 9):
        x = w * i / 12 + 20
        ctx.move_to(x, 16)
        ctx.line_to(x, h - 18)
        A.outline_path(ctx, A.PALETTE["paper_edge"], 1.5)
    return s


def caption_cell(w, h, rich):
    """Background of a caption cell in the material and chapter lists."""
    s, ctx = A.surface(w, h)
    if rich:
        top, bottom, line = (222, 240, 190), (176, 212, 136), (70, 120, 50)
    else:
        top, bottom, line = (255, 250, 236), (236, 222, 192), INK
    A.rounded_rect(ctx, 2, 2, w - 4, h - 5, 12)
    A.fill_outline(ctx, A.vgradient(2, h - 3, top, bottom), line, 2.2)
    A.leaf(ctx, 16, h / 2 + 10, 18, 11, -0.5, "leaf" if rich else "leaf_light", "leaf_dark", True, 1.1)
    return s


def selected_frame(w, h):
    s, ctx = A.surface(w, h)
    A.rounded_rect(ctx, 3, 3, w - 6, h - 8, 12)
    A.outline_path(ctx, (255, 200, 60), 5)
    A.rounded_rect(ctx, 3, 3, w - 6, h - 8, 12)
    A.outline_path(ctx, (255, 255, 220), 1.5, 0.9)
    A.star(ctx, w - 14, 12, 9, 3.5, 5)
    A.fill_outline(ctx, "gold", (150, 92, 24), 1.5)
    return s


def level_tip(level, w=60, h=30):
    cols = {1: "red", 2: "gold", 3: "green", 4: "blue", 5: "brown"}
    top, bottom, line = A.BUTTON_SCHEMES[cols.get(level, "brown")]
    s, ctx = A.surface(w, h)
    A.polygon(ctx, [(2, 2), (w - 2, 2), (w - 10, h / 2), (w - 2, h - 2), (2, h - 2)])
    A.fill_outline(ctx, A.vgradient(2, h - 2, top, bottom), line, 2)
    A.text(ctx, "%d级" % level, w / 2 - 4, h / 2, h * 0.55, "white", stroke=line, stroke_width=1.4)
    return s


def gold_gain(w=240, h=96, amount="+500"):
    s, ctx = A.surface(w, h)
    A.coin(ctx, 46, h / 2, 30)
    A.text(ctx, amount, 150, h / 2, 44, (255, 220, 80), stroke="ink", stroke_width=3)
    return s


def seed_cell(w=172, h=178, price_line=35):
    """"iv_seedBg.png": a shop or bag cell. Its price or count line (the bottom
    `price_line` px, about one line of the cells' text) lies on a lighter band, and the
    border under it is thin and close to the edge so the digits stay clear of it."""
    s, ctx = A.surface(w, h)
    border = 3
    x, y, pw, ph = border / 2.0, border / 2.0, w - border - 2, h - border - 1
    A.soft_shadow(ctx, lambda c: A.rounded_rect(c, x + 2, y + 1, pw, ph, 18), 0, 0, 0.2)
    A.rounded_rect(ctx, x, y, pw, ph, 18)
    ctx.set_source(A.vgradient(y, y + ph, "paper", "paper_shade"))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    band = h - price_line
    ctx.rectangle(0, band, w, h - band)
    ctx.set_source(A.vgradient(band, h, (255, 253, 244), (250, 242, 222)))
    ctx.fill()
    ctx.restore()
    ctx.move_to(x + 10, band)
    ctx.line_to(x + pw - 10, band)
    ctx.set_source_rgba(*A.rgb("paper_edge", 0.9))
    ctx.set_line_width(1.5)
    ctx.set_dash([6, 4])
    ctx.stroke()
    ctx.set_dash([])
    A.rounded_rect(ctx, x, y, pw, ph, 18)
    A.outline_path(ctx, INK, border)
    return s


def get_label(w=128, h=64):
    s, ctx = A.surface(w, h)
    A.text(ctx, "获得", 46, h / 2, 30, (255, 240, 180), stroke="ink", stroke_width=3)
    A.coin(ctx, w - 26, h / 2, 20)
    return s


def frames():
    out = {}
    out["messagebox_bg.png"] = panel(560, 130, 22)
    out["storeui_bg.png"] = _store_bg()
    out["iv_titleSeed.png"] = ribbon(220, 60, "我的种子", "green")
    out["storeui_item_bg.png"] = panel(282, 122, 16, border=3)
    out["storeui_grow.png"] = caption_button(112, 46, "种植", "normal", "green", 22)
    out["btn_goShopNormal.png"] = caption_button(180, 62, "去商店", "normal", "gold", 28)
    out["iv_seedBg.png"] = seed_cell()
    out["price.png"] = icon_coin(36)
    out["iv_roleStone.png"] = icon_gem(36, "blue")
    out["num.png"] = icon_count(36)
    for lv in range(1, 6):
        out["iv_teaLevelTip%d.png" % lv] = level_tip(lv)
    out["gunDongTiao.png"] = scroll_bar()
    out["luck_small.png"] = icon_lock(40, False)
    out["unLock_small.png"] = icon_lock(40, True)
    out["null_small.png"] = transparent(40, 40)
    out["iv_symbolNew.png"] = badge(46, "新", "red")
    out["iv_ableReceive.png"] = badge(46, "领", "gold")
    out.update(nav_buttons())
    out["btn_inUpdateLandNormal.png"] = caption_button(132, 52, "升级", "normal", "gold", 26)
    out["btn_inUpdateLandSelected.png"] = caption_button(132, 52, "升级", "pressed", "gold", 26)
    out["iv_moneyLess.png"] = stamp(124, 44, "金币不足")
    out["iv_DiamondLess.png"] = stamp(124, 44, "钻石不足")
    out["iv_levelLess.png"] = stamp(124, 44, "等级不足")
    out["iv_teaArtLevelLess.png"] = stamp(124, 44, "茶艺不足")
    out["iv_plantBg.png"] = caption_cell(164, 62, True)
    out["iv_plantLessBg.png"] = caption_cell(164, 62, False)
    out["iv_selected.png"] = selected_frame(164, 62)
    for metal, name in (("tong", "iv_tongGuan.png"), ("yin", "iv_yinGuan.png"), ("jin", "iv_jinGuan.png"),
                        ("baijin", "iv_baiJinGuan.png")):
        out[name] = crown(72, 56, metal)
    out["iv_notPass.png"] = stamp(170, 62, "未通过", (150, 140, 130))
    out["iv_perfectPass.png"] = stamp(170, 62, "满分通过", (214, 150, 30))
    for sc in range(60, 100):
        out["iv_score%d.png" % sc] = stamp(170, 62, "%d分" % sc, (196, 58, 44))
    out["btn_goTestNormal.png"] = caption_button(150, 54, "考试", "normal", "green", 26)
    out["btn_goTestSelected.png"] = caption_button(150, 54, "考试", "pressed", "brown", 26)
    out["btn_testAgainSelected.png"] = caption_button(150, 54, "重考", "pressed", "gold", 26)
    for st in ("Cur", "Nor", "Pass", "Rig", "Wro"):
        out["btn_trueExam%s.png" % st] = exam_cell(st)
    out["iv_dayExamRight.png"] = big_mark(120, True)
    out["iv_dayExamWrong.png"] = big_mark(120, False)
    out["iv_playerRankBg.png"] = rank_row()
    out["btn_activityNormal.png"] = A.button(240, 72, "normal", "paper")
    out["btn_activityDisabled.png"] = _selected_tab(240, 72)
    out["btn_receive.png"] = A.button(200, 58, "normal", "gold")
    out["iv_bulkhead.png"] = package_row()
    out["iv_bulkheadNull.png"] = transparent(780, 8)
    out["iv_activityGold.png"] = icon_coins_pile(64)
    out["iv_levelExp.png"] = icon_exp(64)
    out["iv_levelExp2.png"] = icon_exp(80)
    out["iv_successReceive.png"] = stamp(300, 96, "领取成功", (70, 150, 56), 40)
    for lv in range(1, 6):
        out["VIP%d.png" % lv] = vip_badge(lv)
    out["iv_getGold500.png"] = gold_gain()
    out["lv_friendBg.png"] = panel(1280, 136, 24, "wood")
    out["iv_friendBg.png"] = friend_card()
    out["indexBG.png"] = index_dot()
    out["dialog/on.png"] = toggle(True)
    out["dialog/off.png"] = toggle(False)
    out["iv_get.png"] = get_label()
    return out


def _selected_tab(w, h):
    s, ctx = A.surface(w, h)
    A.draw_button(ctx, 0, 0, w, h, "pressed", "brown")
    return s


def _store_bg():
    w, h = 337, 700
    s = A.panel(w, h, 22, 4, "wood")
    ctx = __import__("cairo").Context(s)
    A.rounded_rect(ctx, 18, 50, w - 36, h - 60, 14)
    A.fill_outline(ctx, A.vgradient(50, h - 10, (252, 243, 222), (238, 222, 186)), "ink", 2.5)
    return s
