"""Goods: fertilizers, experience books, box key, processing tools, boilers, lab products."""

import math

from .. import artlib as A

SACKS = {1: ((196, 180, 150), (140, 124, 100)), 2: ((196, 140, 90), (140, 92, 54)),
         3: ((120, 170, 220), (64, 112, 176)), 4: ((250, 170, 80), (210, 110, 40)),
         5: ((190, 140, 230), (120, 74, 170))}


def _sack(ctx, cx, cy, w, h, top, bottom):
    ctx.move_to(cx - w * 0.36, cy - h * 0.34)
    ctx.curve_to(cx - w * 0.56, cy, cx - w * 0.54, cy + h * 0.44, cx - w * 0.4, cy + h * 0.46)
    ctx.line_to(cx + w * 0.4, cy + h * 0.46)
    ctx.curve_to(cx + w * 0.54, cy + h * 0.44, cx + w * 0.56, cy, cx + w * 0.36, cy - h * 0.34)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(cy - h * 0.4, cy + h * 0.46, top, bottom), "ink", 2.5)
    # tied neck
    A.polygon(ctx, [(cx - w * 0.3, cy - h * 0.36), (cx - w * 0.2, cy - h * 0.5), (cx - w * 0.05, cy - h * 0.42),
                    (cx + w * 0.08, cy - h * 0.52), (cx + w * 0.22, cy - h * 0.44), (cx + w * 0.3, cy - h * 0.36)])
    A.fill_outline(ctx, A.lighten(top, 0.1), "ink", 2.2)
    ctx.move_to(cx - w * 0.28, cy - h * 0.33)
    ctx.line_to(cx + w * 0.28, cy - h * 0.33)
    A.outline_path(ctx, (170, 60, 40), 3.5)


def fertilizer(key, size=90):
    s, ctx = A.canvas(size, 90)
    top, bottom = SACKS.get((key - 1) % 5 + 1)
    A.ellipse(ctx, 45, 82, 30, 5)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.25)
    ctx.fill()
    _sack(ctx, 45, 48, 66, 70, top, bottom)
    A.ellipse(ctx, 45, 56, 17, 15)
    A.fill_outline(ctx, (255, 250, 236), "ink", 1.8)
    mark = (key - 1) % 5 + 1
    if mark == 1:
        for dx in (-6, 0, 6):
            A.ellipse(ctx, 45 + dx, 58 + abs(dx) * 0.3, 3.2, 3.2)
            ctx.set_source_rgba(*A.rgb((120, 110, 100)))
            ctx.fill()
    elif mark == 2:
        A.leaf(ctx, 45, 68, 22, 14, 0.2, "leaf", "leaf_dark", True, 1.4)
    elif mark == 3:
        for (dx, dy) in ((-6, -4), (5, -5), (0, 4), (-7, 6), (7, 5)):
            A.ellipse(ctx, 45 + dx, 56 + dy, 3, 3)
            ctx.set_source_rgba(*A.rgb((60, 110, 180)))
            ctx.fill()
    elif mark == 4:
        A.polygon(ctx, [(48, 43), (38, 58), (45, 58), (41, 70), (53, 53), (46, 53)])
        A.fill_outline(ctx, "gold", (170, 100, 20), 1.5)
    else:
        A.star(ctx, 45, 56, 11, 4.5, 5)
        A.fill_outline(ctx, (200, 150, 250), (110, 60, 160), 1.5)
        for (x, y) in ((22, 22), (70, 28), (66, 76)):
            A.star(ctx, x, y, 6, 2, 4)
            A.fill_outline(ctx, (255, 246, 170), (190, 140, 40), 1.0)
    A.text(ctx, str(key), 70, 76, 14, "white", stroke="ink", stroke_width=2)
    return s


EXP_COLS = [((140, 196, 110), (70, 140, 60)), ((120, 170, 230), (60, 110, 180)), ((220, 90, 70), (160, 50, 40))]


def experience_book(key, index, size=90):
    """Experience items: notebook, booklet, thick classic; index 0, 1, 2 sets the look."""
    s, ctx = A.canvas(size, 90)
    top, bottom = EXP_COLS[min(index, 2)]
    thick = 6 + index * 6
    A.ellipse(ctx, 46, 82, 30, 5)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.25)
    ctx.fill()
    A.rounded_rect(ctx, 18, 18 + thick, 56, 58, 4)
    A.fill_outline(ctx, (246, 238, 214), "ink", 2)
    A.rounded_rect(ctx, 14, 12, 58, 62, 5)
    A.fill_outline(ctx, A.vgradient(12, 74, top, bottom), "ink", 2.5)
    if index >= 2:
        for (x, y) in ((14, 12), (72, 12), (14, 74), (72, 74)):
            A.polygon(ctx, [(x, y), (x + (8 if x < 40 else -8), y), (x, y + (8 if y < 40 else -8))])
            A.fill_outline(ctx, "gold", (150, 92, 24), 1.2)
    A.rounded_rect(ctx, 26, 24, 34, 20, 3)
    A.fill_outline(ctx, (255, 250, 236), "ink", 1.5)
    A.text(ctx, "茶学", 43, 34, 12, "ink")
    A.star(ctx, 43, 58, 9, 4, 5)
    A.fill_outline(ctx, "gold", (150, 92, 24), 1.2)
    A.text(ctx, "EXP", 66, 82, 12, "white", stroke=(150, 92, 24), stroke_width=2)
    return s


def box_key(size=90):
    s, ctx = A.canvas(size, 90)
    ctx.translate(45, 45)
    ctx.rotate(-0.6)
    A.rounded_rect(ctx, -6, -6, 44, 12, 4)
    A.fill_outline(ctx, A.vgradient(-6, 6, "gold_light", "gold_dark"), "ink", 2.2)
    for x in (24, 32):
        ctx.rectangle(x, 5, 6, 10)
        A.fill_outline(ctx, "gold_dark", "ink", 1.8)
    # leaf-shaped bow
    ctx.save()
    ctx.translate(-8, 0)
    ctx.rotate(-math.pi / 2)
    A.leaf(ctx, 0, 0, 38, 34, 0, (236, 186, 70), (150, 92, 24), True, 2.2)
    ctx.restore()
    A.ellipse(ctx, -24, 0, 6, 5)
    ctx.set_source_rgba(*A.rgb((120, 70, 20)))
    ctx.fill()
    return s


# Shop cells centre a tool at 0.45 of their height plus a line, between the name and
# the hours line at the top-left; 56 px is what fits between the two.
CELL_ICON = 56


def goods_frames(c):
    out = {}
    exp_index = 0
    for key, typ, _name in c.fertilizers:
        if typ == 2:
            out["experience%d.png" % key] = experience_book(key, exp_index, CELL_ICON)
            exp_index += 1
        elif typ == 3:
            out["boxKey%d.png" % key] = box_key(CELL_ICON)
        else:
            out["fertilizer%d.png" % key] = fertilizer(key, CELL_ICON)
    # the code asks for these by fixed number whatever the catalogue holds
    for key in range(1, 6):
        out.setdefault("fertilizer%d.png" % key, fertilizer(key, CELL_ICON))
    out.setdefault("boxKey9.png", box_key(CELL_ICON))
    out["fertilizer_item.png"] = A.panel(292, 132, 16, 3)
    out["btn_useNormal.png"] = A.button(100, 46, "normal", "green", "使用", 22)
    return out


# ------------------------------------------------------------------ processing tools
def _blueprint(ctx):
    A.rounded_rect(ctx, 14, 22, 62, 46, 4)
    A.fill_outline(ctx, A.vgradient(22, 68, (120, 170, 220), (70, 120, 190)), "ink", 2.5)
    for y in (30, 38, 46, 54, 62):
        ctx.move_to(16, y)
        ctx.line_to(74, y)
    A.outline_path(ctx, (170, 210, 240), 0.8)
    A.rounded_rect(ctx, 30, 36, 30, 22, 3)
    A.outline_path(ctx, "white", 2)
    A.ellipse(ctx, 45, 36, 14, 4)
    A.outline_path(ctx, "white", 2)
    A.ellipse(ctx, 14, 45, 6, 23)
    A.fill_outline(ctx, (236, 226, 196), "ink", 2)


def _fan(ctx):
    for k in range(9):
        a = -math.pi * 0.85 + k * math.pi * 0.7 / 8
        ctx.move_to(45, 66)
        ctx.line_to(45 + math.cos(a) * 44, 66 + math.sin(a) * 44)
    ctx.arc(45, 66, 42, -math.pi * 0.85, -math.pi * 0.15)
    ctx.close_path()
    ctx.move_to(45, 66)
    ctx.arc(45, 66, 42, -math.pi * 0.85, -math.pi * 0.15)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(24, 66, (236, 214, 150), (200, 170, 100)), "ink", 2.2)
    for k in range(9):
        a = -math.pi * 0.85 + k * math.pi * 0.7 / 8
        ctx.move_to(45, 66)
        ctx.line_to(45 + math.cos(a) * 40, 66 + math.sin(a) * 40)
    A.outline_path(ctx, (170, 130, 70), 1.2)
    A.rounded_rect(ctx, 41, 62, 8, 24, 3)
    A.fill_outline(ctx, "wood", "ink", 2)


def _charcoal(ctx):
    for (x, y, rx, ry, a) in ((32, 60, 18, 11, 0.3), (56, 62, 17, 10, -0.2), (44, 46, 16, 10, 0.1)):
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(a)
        A.ellipse(ctx, 0, 0, rx, ry)
        A.fill_outline(ctx, A.vgradient(-ry, ry, (80, 76, 74), (30, 28, 28)), (10, 10, 10), 2)
        ctx.restore()
    for (x, y) in ((38, 64), (52, 50), (60, 66)):
        A.ellipse(ctx, x, y, 5, 2.5)
        ctx.set_source_rgba(1, 0.45, 0.2, 0.9)
        ctx.fill()


def _bellows(ctx):
    A.polygon(ctx, [(14, 44), (60, 24), (70, 44), (60, 64)])
    A.fill_outline(ctx, A.vgradient(24, 64, (200, 140, 80), (150, 96, 52)), "ink", 2.5)
    for k in range(1, 4):
        x = 14 + k * 12
        ctx.move_to(x, 44 - k * 4.5)
        ctx.line_to(x, 44 + k * 4.5)
    A.outline_path(ctx, (110, 70, 40), 1.5)
    A.rounded_rect(ctx, 68, 40, 16, 8, 3)
    A.fill_outline(ctx, (150, 150, 160), "ink", 2)
    for y in (30, 58):
        A.rounded_rect(ctx, 58, y - 4, 22, 8, 3)
        A.fill_outline(ctx, "wood_dark", "ink", 1.8)


def tool(key, name, size=90):
    s, ctx = A.canvas(size, 90)
    A.ellipse(ctx, 45, 82, 30, 5)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.25)
    ctx.fill()
    if "红" in name or (key == 2 and not name):
        A.gem(ctx, 45, 46, 32, "red")
    elif "蓝" in name or (key == 3 and not name):
        A.gem(ctx, 45, 46, 32, "blue")
    elif "图" in name or "谱" in name or key == 1:
        _blueprint(ctx)
    elif "扇" in name or key == 4:
        _fan(ctx)
    elif "炭" in name or key == 5:
        _charcoal(ctx)
    else:
        _bellows(ctx)
    return s


def tool_frames(c):
    out = {}
    for key, name in c.tools:
        out["stirFriedTools%d.png" % key] = tool(key, name)
    s, ctx = A.surface(44, 44)
    A.gem(ctx, 22, 23, 19, "red")
    out["iv_redStone.png"] = s
    s, ctx = A.surface(44, 44)
    A.gem(ctx, 22, 23, 19, "blue")
    out["iv_blueStone.png"] = s
    return out


# ------------------------------------------------------------------ boilers
BOILER_W, BOILER_H = 230, 230
STOVES = {
    1: dict(body=((200, 150, 100), (150, 100, 62)), pan=((110, 110, 114), (60, 60, 66)), trim=None, brick=False),
    2: dict(body=((206, 112, 80), (160, 76, 52)), pan=((110, 110, 114), (60, 60, 66)), trim=None, brick=True),
    3: dict(body=((150, 160, 170), (100, 110, 122)), pan=((100, 104, 110), (56, 58, 64)), trim=None, brick=True),
    4: dict(body=((196, 150, 110), (140, 96, 64)), pan=((110, 110, 114), (60, 60, 66)), trim=(214, 130, 60), brick=False),
    5: dict(body=((150, 84, 64), (100, 50, 40)), pan=((214, 120, 80), (160, 70, 44)), trim=(220, 140, 80), brick=False),
    6: dict(body=((236, 234, 228), (190, 186, 178)), pan=((130, 132, 140), (80, 82, 90)), trim=(210, 214, 224), brick=False),
    7: dict(body=((196, 56, 44), (140, 30, 26)), pan=((150, 140, 120), (90, 84, 70)), trim=(250, 200, 70), brick=False),
}


def _pan_geometry(level):
    """Pan rim centre height as a fraction of the boiler height above its bottom (matches the
    tea and stirring offsets the workshop uses for each level)."""
    f = 0.65 if level <= 5 else 0.62 if level == 6 else 0.6
    return f


def boiler(level):
    st = STOVES.get(level, STOVES[7])
    s, ctx = A.surface(BOILER_W, BOILER_H)
    w, h = BOILER_W, BOILER_H
    cx = w / 2
    f = _pan_geometry(level)
    rim_y = h - h * f  # image space
    A.ellipse(ctx, cx, h - 8, 96, 10)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.3)
    ctx.fill()
    # stove body from the rim down to the floor
    top_y = rim_y + 8
    ctx.move_to(cx - 92, top_y)
    ctx.line_to(cx + 92, top_y)
    ctx.line_to(cx + 84, h - 10)
    ctx.line_to(cx - 84, h - 10)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(top_y, h - 10, *st["body"]), "ink", 3.5)
    if st["brick"]:
        for row in range(6):
            y = top_y + 8 + row * 13
            if y > h - 22:
                break
            for k in range(9):
                x = cx - 84 + k * 20 + (10 if row % 2 else 0)
                if x > cx + 72:
                    continue
                ctx.rectangle(x, y, 16, 8)
                ctx.set_source_rgba(*A.rgb(A.lighten(st["body"][0], 0.2), 0.35))
                ctx.fill()
    if level == 7:
        # dragon relief: a curling gold line with a head
        ctx.move_to(cx - 70, top_y + 40)
        ctx.curve_to(cx - 40, top_y + 10, cx - 10, top_y + 70, cx + 20, top_y + 36)
        ctx.curve_to(cx + 40, top_y + 14, cx + 60, top_y + 50, cx + 70, top_y + 30)
        A.outline_path(ctx, (250, 200, 70), 5)
        A.ellipse(ctx, cx + 72, top_y + 28, 8, 6)
        A.fill_outline(ctx, (250, 200, 70), "ink", 1.5)
    if level == 5:
        for k in range(3):
            A.ellipse(ctx, cx - 50 + k * 50, top_y + 30, 12, 8)
            A.outline_path(ctx, (220, 140, 80), 2)
    # fire mouth at the bottom (the fire effect burns here)
    ctx.move_to(cx - 28, h - 10)
    ctx.line_to(cx - 28, h - 34)
    ctx.curve_to(cx - 28, h - 50, cx + 28, h - 50, cx + 28, h - 34)
    ctx.line_to(cx + 28, h - 10)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(h - 50, h - 10, (60, 30, 20), (30, 14, 10)), "ink", 3)
    # pan
    A.ellipse(ctx, cx, rim_y + 4, 86, 22)
    A.fill_outline(ctx, A.vgradient(rim_y - 18, rim_y + 26, *st["pan"]), "ink", 3)
    A.ellipse(ctx, cx, rim_y, 72, 14)
    A.fill_outline(ctx, A.vgradient(rim_y - 14, rim_y + 14, A.darken(st["pan"][1], 0.3), st["pan"][1]),
                   A.darken(st["pan"][1], 0.5), 2)
    if st["trim"]:
        A.ellipse(ctx, cx, rim_y + 4, 86, 22)
        A.outline_path(ctx, st["trim"], 4)
        A.ellipse(ctx, cx, rim_y + 4, 86, 22)
        A.outline_path(ctx, "ink", 1.2)
    # level plate
    A.rounded_rect(ctx, cx + 44, h - 46, 40, 26, 6)
    A.fill_outline(ctx, (255, 250, 236), "ink", 2)
    A.text(ctx, "Lv%d" % level, cx + 64, h - 33, 14, "ink")
    return s


def boiler_tea(level):
    """Leaves heaped in the pan of a boiler of this level (drawn over the pan)."""
    w, h = 150, 50
    s, ctx = A.surface(w, h)
    cx = w / 2
    shade = max(0, level - 1) / 6.0
    col = A.mix((110, 150, 60), (70, 96, 40), shade)
    A.ellipse(ctx, cx, h / 2 + 6, 60, 13)
    ctx.set_source(A.vgradient(h / 2 - 8, h / 2 + 18, A.lighten(col, 0.15), A.darken(col, 0.2)))
    ctx.fill()
    import random
    r = random.Random("boilerTea-%d" % level)
    for _ in range(24):
        x = cx + r.uniform(-52, 52)
        y = h / 2 + 6 + r.uniform(-8, 6) - (1 - abs(x - cx) / 60) * 6
        A.leaf(ctx, x, y + 4, r.uniform(12, 16), r.uniform(6, 8), r.uniform(-1.6, 1.6),
               A.mix(col, (150, 190, 80), r.uniform(0, 0.4)), A.darken(col, 0.45), False, 1.0)
    return s


def boiler_frames(c):
    out = {}
    for lv in c.boiler_levels:
        out["boiler%d.png" % lv] = boiler(lv)
        out["boilerTea%d.png" % lv] = boiler_tea(lv)
    return out


# ------------------------------------------------------------------ laboratory products
def lab_product(key, name, size=220):
    s, ctx = A.surface(size, size)
    c = size / 2
    A.ellipse(ctx, c, c, c - 6, c - 6)
    A.fill_outline(ctx, A.radial(c - 20, c - 30, c * 1.2, (255, 252, 240), (236, 220, 186)), "ink", 4)
    A.ellipse(ctx, c, size - 40, 60, 10)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.2)
    ctx.fill()
    kind = key % 4
    if "皂" in name or kind == 1:
        A.rounded_rect(ctx, c - 60, c - 20, 120, 64, 18)
        A.fill_outline(ctx, A.vgradient(c - 20, c + 44, (170, 220, 130), (90, 160, 70)), "ink", 3)
        A.leaf(ctx, c, c + 30, 44, 26, 0.4, (210, 240, 170), (70, 130, 50), True, 1.5)
    elif "粉" in name or kind == 2:
        A.rounded_rect(ctx, c - 46, c - 30, 92, 84, 12)
        A.fill_outline(ctx, A.vgradient(c - 30, c + 54, (250, 250, 246), (214, 214, 206)), "ink", 3)
        A.rounded_rect(ctx, c - 50, c - 48, 100, 24, 8)
        A.fill_outline(ctx, A.vgradient(c - 48, c - 24, (120, 190, 90), (70, 140, 56)), "ink", 3)
        A.ellipse(ctx, c, c + 14, 30, 22)
        ctx.set_source_rgba(*A.rgb((120, 190, 70)))
        ctx.fill()
        A.text(ctx, "抹茶", c, c + 14, 20, "white", stroke=(60, 110, 40), stroke_width=2)
    elif "精华" in name or "酚" in name or kind == 3:
        ctx.move_to(c - 18, c - 50)
        ctx.line_to(c + 18, c - 50)
        ctx.line_to(c + 18, c - 20)
        ctx.curve_to(c + 56, c, c + 50, c + 56, c, c + 58)
        ctx.curve_to(c - 50, c + 56, c - 56, c, c - 18, c - 20)
        ctx.close_path()
        A.fill_outline(ctx, A.vgradient(c - 50, c + 58, (250, 236, 200), (236, 170, 70)), "ink", 3)
        A.rounded_rect(ctx, c - 22, c - 66, 44, 20, 6)
        A.fill_outline(ctx, (150, 100, 60), "ink", 3)
        A.ellipse(ctx, c - 18, c + 10, 8, 16)
        ctx.set_source_rgba(1, 1, 1, 0.5)
        ctx.fill()
    else:
        A.rounded_rect(ctx, c - 70, c - 6, 140, 66, 8)
        A.fill_outline(ctx, A.vgradient(c - 6, c + 60, (220, 70, 56), (160, 40, 34)), "ink", 3)
        ctx.rectangle(c - 8, c - 6, 16, 66)
        A.fill_outline(ctx, "gold", (150, 92, 24), 1.5)
        A.ellipse(ctx, c, c - 20, 42, 28)
        A.fill_outline(ctx, A.vgradient(c - 48, c + 8, (170, 110, 150), (110, 60, 100)), "ink", 3)
        ctx.move_to(c + 40, c - 24)
        ctx.curve_to(c + 56, c - 30, c + 60, c - 44, c + 68, c - 46)
        A.outline_path(ctx, "ink", 7)
        A.ellipse(ctx, c, c - 48, 18, 6)
        A.fill_outline(ctx, (150, 90, 130), "ink", 2.5)
    A.rounded_rect(ctx, c - 70, size - 38, 140, 28, 10)
    A.fill_outline(ctx, A.vgradient(size - 38, size - 10, (255, 250, 236), (236, 218, 182)), "ink", 2)
    A.text(ctx, name or "产品%d" % key, c, size - 24, 16, "ink")
    return s


def lab_frames(c):
    return {"labProduct%d.png" % key: lab_product(key, name) for key, name in c.lab_products}
