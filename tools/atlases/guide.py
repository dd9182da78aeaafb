"""New-player guide, intro pictures and the digit atlas."""

import math

import artlib as A
import plants
import scenery
import ui

GUIDE_TEXTS = [
    "欢迎来到茶园！我是采茶姑娘小茗，\n先点一块空地，准备种茶吧。",
    "种子面板里列着背包中的种子，\n每一行都有一个“种植”按钮。",
    "点“种植”，茶苗就种在选中的\n土地上，还能得到经验。",
    "茶树按真实时间生长：发芽、\n幼苗、成熟，离开游戏也会长。",
    "成熟的茶树头上会冒出气泡，\n点气泡采茶，按F2能全部采摘。",
    "这里是茶学宝典，\n可以学习各种茶叶知识。",
    "点商店买种子和肥料，\n肥料能让茶树长得更快。",
    "这里是茶艺考试，铜、银、金、\n白金四级，考出好成绩吧！",
    "这里可以升级土地，\n好土地产茶更多、长得更快。",
    "采来的茶叶放在仓库，卖掉\n就能换金币。祝你玩得开心！",
]

GUIDE_W, GUIDE_H = 300, 120

_CACHE = {}


def _cache():
    if not _CACHE:
        import anims
        _CACHE.update(ui.frames())
        _CACHE.update(anims.status_frames())
    return _CACHE  # shown at 1.5 times this size


def _lines(ctx, text, x, y, size, color="ink", gap=1.45, align="center"):
    parts = text.split("\n")
    y0 = y - (len(parts) - 1) * size * gap / 2
    for i, line in enumerate(parts):
        A.text(ctx, line, x, y0 + i * size * gap, size, color, align)


# The girl stands over the bubble's left end in several steps (up to about 40 px of
# the unscaled picture), so the badge and the text keep to the right of it.
GUIDE_CLEAR_LEFT = 46


def guide_card(i):
    s = A.panel(GUIDE_W, GUIDE_H, 16, 3)
    import cairo
    ctx = cairo.Context(s)
    A.badge(ctx, GUIDE_CLEAR_LEFT + 16, 24, 14, "green", str(i + 1), 15)
    left, right = GUIDE_CLEAR_LEFT + 6, GUIDE_W - 14  # inside the dashed line
    widest = max(A.text_extents(ctx, line, 15.5).width for line in GUIDE_TEXTS[i].split("\n"))
    size = min(15.5, 15.5 * (right - left) / widest)
    _lines(ctx, GUIDE_TEXTS[i], (left + right) / 2, GUIDE_H / 2 + 2, size)
    return s


def arrowhead(w=70, h=96):
    """Points up; the guide turns it round to point down."""
    s, ctx = A.surface(w, h)
    A.polygon(ctx, [(w / 2, 4), (w - 4, 44), (w * 0.68, 44), (w * 0.68, h - 6), (w * 0.32, h - 6), (w * 0.32, 44),
                    (4, 44)])
    A.fill_outline(ctx, A.vgradient(4, h - 6, (255, 120, 80), (220, 60, 40)), (130, 30, 20), 3.5)
    A.polygon(ctx, [(w / 2, 14), (w - 18, 40), (w / 2, 34)])
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    return s


def guide_girl(w=210, h=300):
    """The tea-picking girl who walks the player through the first steps."""
    s, ctx = A.surface(w, h)
    cx = w / 2
    skin = (255, 226, 200)
    # basket on her back
    A.rounded_rect(ctx, cx + 20, 130, 64, 70, 12)
    A.fill_outline(ctx, A.vgradient(130, 200, "wood_light", "wood"), "ink", 3)
    for k in range(4):
        ctx.move_to(cx + 20, 144 + k * 14)
        ctx.line_to(cx + 84, 144 + k * 14)
    A.outline_path(ctx, "wood_dark", 1.5)
    for x, a in ((cx + 34, -0.5), (cx + 52, 0.1), (cx + 70, 0.6)):
        A.leaf(ctx, x, 134, 24, 14, a, "leaf", "leaf_dark", True, 1.5)
    # dress
    ctx.move_to(cx - 34, 150)
    ctx.curve_to(cx - 50, 200, cx - 60, 250, cx - 62, 272)
    ctx.line_to(cx + 62, 272)
    ctx.curve_to(cx + 60, 250, cx + 50, 200, cx + 34, 150)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(150, 272, (120, 180, 220), (64, 120, 180)), "ink", 3)
    A.rounded_rect(ctx, cx - 38, 196, 76, 14, 5)
    A.fill_outline(ctx, (220, 70, 56), "ink", 2)
    # apron
    ctx.move_to(cx - 26, 210)
    ctx.line_to(cx + 26, 210)
    ctx.line_to(cx + 32, 264)
    ctx.line_to(cx - 32, 264)
    ctx.close_path()
    A.fill_outline(ctx, (255, 250, 236), "ink", 2)
    A.leaf(ctx, cx, 250, 22, 14, 0.0, "leaf_light", "leaf_dark", True, 1.4)
    # feet
    for dx in (-22, 22):
        A.ellipse(ctx, cx + dx, 280, 15, 8)
        A.fill_outline(ctx, (110, 60, 40), "ink", 2)
    # arms: one waving
    ctx.move_to(cx - 32, 160)
    ctx.curve_to(cx - 60, 150, cx - 74, 126, cx - 80, 104)
    A.outline_path(ctx, "ink", 15)
    ctx.move_to(cx - 32, 160)
    ctx.curve_to(cx - 60, 150, cx - 74, 126, cx - 80, 104)
    A.outline_path(ctx, (110, 170, 214), 10)
    A.ellipse(ctx, cx - 81, 98, 10, 10)
    A.fill_outline(ctx, skin, "ink", 2.5)
    ctx.move_to(cx + 30, 162)
    ctx.curve_to(cx + 44, 190, cx + 34, 206, cx + 24, 214)
    A.outline_path(ctx, "ink", 15)
    ctx.move_to(cx + 30, 162)
    ctx.curve_to(cx + 44, 190, cx + 34, 206, cx + 24, 214)
    A.outline_path(ctx, (110, 170, 214), 10)
    # head
    A.ellipse(ctx, cx, 112, 40, 42)
    A.fill_outline(ctx, A.vgradient(70, 154, skin, (246, 206, 176)), "ink", 3)
    ctx.move_to(cx - 41, 110)
    ctx.curve_to(cx - 44, 70, cx + 44, 70, cx + 41, 110)
    ctx.curve_to(cx + 30, 96, cx - 10, 86, cx - 41, 110)
    A.fill_outline(ctx, (60, 40, 34), "ink", 2.5)
    for dx in (-40, 40):  # braids
        ctx.move_to(cx + dx, 112)
        ctx.curve_to(cx + dx * 1.15, 140, cx + dx * 1.1, 160, cx + dx * 1.05, 172)
        A.outline_path(ctx, (60, 40, 34), 9)
        A.ellipse(ctx, cx + dx * 1.05, 176, 5, 5)
        A.fill_outline(ctx, (220, 70, 56), "ink", 1.5)
    for dx in (-15, 15):
        A.ellipse(ctx, cx + dx, 118, 4.5, 6)
        ctx.set_source_rgba(*A.rgb((50, 30, 24)))
        ctx.fill()
        A.ellipse(ctx, cx + dx + 1.5, 115.5, 1.6, 1.6)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
        A.ellipse(ctx, cx + dx * 1.6, 132, 7, 4)
        ctx.set_source_rgba(1, 0.55, 0.55, 0.45)
        ctx.fill()
    ctx.arc(cx, 132, 8, 0.2 * math.pi, 0.8 * math.pi)
    A.outline_path(ctx, (150, 60, 50), 2.5)
    # conical straw hat
    A.polygon(ctx, [(cx - 84, 78), (cx, 18), (cx + 84, 78)])
    ctx.new_path()
    ctx.move_to(cx - 86, 80)
    ctx.line_to(cx, 14)
    ctx.line_to(cx + 86, 80)
    ctx.curve_to(cx + 40, 92, cx - 40, 92, cx - 86, 80)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(14, 90, (250, 226, 160), (214, 176, 100)), "ink", 3)
    for k in range(1, 6):
        ctx.move_to(cx, 16)
        ctx.line_to(cx - 86 + k * 172 / 6, 84 - abs(k - 3) * 2)
    A.outline_path(ctx, (180, 140, 70), 1.3)
    return s


# The code puts "btn_newKnow.png" at (w / 2, h / 10): the picture is tall enough for
# that spot to lie on a clean footer under the gifts, clear of the border.
PACKAGE_W, PACKAGE_H = 600, 460
KNOW_W, KNOW_H = 200, 56


def new_player_bg(w=PACKAGE_W, h=PACKAGE_H):
    s = A.panel(w, h, 26, 5, inner_line=False)
    import cairo
    ctx = cairo.Context(s)
    know_top = h - h / 10 - KNOW_H / 2
    # the gifts' frame ends above the button; the footer below it is plain paper
    A.rounded_rect(ctx, 14, 14, w - 3 - 28, know_top - 14 - 14, 16)
    ctx.set_source_rgba(*A.rgb(A.PALETTE["paper_edge"], 0.9))
    ctx.set_line_width(1.5)
    ctx.set_dash([6, 4])
    ctx.stroke()
    ctx.set_dash([])
    A.ribbon(ctx, w / 2, 58, 300, 56, "red", "新手礼包", 30)
    A.text(ctx, "恭喜你成为茶园主人！送你一份开园礼物：", w / 2, 126, 22, "ink")
    items = [("金币", "30000", "coin"), ("钻石", "100", "gem"), ("种子", "5种各20", "seed"), ("肥料", "5种各10", "fert")]
    for i, (name, count, kind) in enumerate(items):
        x = 90 + i * 140
        y = 240
        A.rounded_rect(ctx, x - 58, y - 62, 116, 150, 14)
        A.fill_outline(ctx, A.vgradient(y - 62, y + 88, (255, 255, 248), (240, 228, 200)), "ink_soft", 2)
        if kind == "coin":
            A.coin(ctx, x, y - 6, 32)
        elif kind == "gem":
            A.gem(ctx, x, y - 4, 32, "blue")
        elif kind == "seed":
            A.leaf(ctx, x - 9, y + 22, 48, 25, -0.4, "leaf", "leaf_dark", True, 1.6)
            A.leaf(ctx, x + 9, y + 22, 44, 23, 0.5, "leaf_light", "leaf_dark", True, 1.6)
        else:
            import items as IT
            _paste(ctx, IT.fertilizer(2), x, y - 4, 0.85)
        A.text(ctx, name, x, y + 50, 22, "ink")
        A.text(ctx, count, x, y + 74, 17, (170, 60, 40))
    return s


def guide_frames():
    out = {"guide%d.png" % (i + 1): guide_card(i) for i in range(10)}
    out["arrowhead.png"] = arrowhead()
    out["guidGirl.png"] = guide_girl()
    out["iv_newPlayerBg.png"] = new_player_bg()
    out["btn_newKnow.png"] = A.button(KNOW_W, KNOW_H, "normal", "green", "知道了", 28)
    return out


# ------------------------------------------------------------------ intro pictures
def _paste(ctx, surf, x, y, scale=1.0, center=True):
    w, h = surf.get_width() * scale, surf.get_height() * scale
    ctx.save()
    ctx.translate(x - (w / 2 if center else 0), y - (h / 2 if center else 0))
    ctx.scale(scale, scale)
    ctx.set_source_surface(surf, 0, 0)
    ctx.paint()
    ctx.restore()


def _backdrop(ctx, title, number):
    """Map behind a paper sheet; the page indicators sit on the map below the sheet."""
    ctx.set_source_surface(scenery.background(), 0, 0)
    ctx.paint()
    ctx.rectangle(0, 0, 1280, 720)
    ctx.set_source_rgba(1, 0.98, 0.92, 0.35)
    ctx.fill()
    ctx.set_source_surface(A.panel(1120, 510, 34, 6), 80, 24)
    ctx.paint()
    A.ribbon(ctx, 640, 76, 420, 66, "green", title, 36)
    A.badge(ctx, 150, 76, 28, "red", str(number), 28)


def _step_arrow(ctx, x0, y, x1):
    ctx.move_to(x0, y)
    ctx.line_to(x1 - 14, y)
    A.outline_path(ctx, (200, 140, 60), 6)
    A.polygon(ctx, [(x1, y), (x1 - 18, y - 12), (x1 - 18, y + 12)])
    A.fill_outline(ctx, (200, 140, 60), (200, 140, 60), 1)


def intro_picture(n, c):
    s, ctx = A.surface(1280, 720)
    tea = c.teas[min(4, len(c.teas) - 1)] if c.teas else None
    cache = _cache()
    if n == 1:
        _backdrop(ctx, "开垦土地  种下茶树", 1)
        _paste(ctx, plants.land(2), 290, 250, 1.7)
        _paste(ctx, cache["s_status0.png"], 290, 160, 1.3)
        A.text(ctx, "1. 点一块空地", 290, 350, 30, "ink")
        _paste(ctx, plants.land(1), 290, 430, 1.0)
        A.text(ctx, "带“+”的地块可以花金币开垦", 290, 490, 22, "ink_soft")
        _paste(ctx, cache["storeui_item_bg.png"], 660, 240, 1.25)
        if tea:
            _paste(ctx, plants.sprig(tea), 565, 240, 1.0)
            A.text(ctx, tea.name, 690, 208, 26, "ink")
        _paste(ctx, cache["storeui_grow.png"], 730, 272, 1.2)
        A.text(ctx, "2. 点“种植”", 660, 350, 30, "ink")
        A.text(ctx, "每种下一棵茶树得 2 点经验", 660, 390, 22, "ink_soft")
        # the arrows go in the gaps either side of the card, over it, not under it
        card_half = cache["storeui_item_bg.png"].get_width() * 1.25 / 2
        _step_arrow(ctx, 424, 250, 660 - card_half - 8)
        _step_arrow(ctx, 660 + card_half + 8, 250, 898)
        _paste(ctx, plants.land(2), 1020, 270, 1.6)
        if tea:
            _paste(ctx, plants.bush(tea, 0), 1020, 210, 1.6)
        A.text(ctx, "3. 茶苗落地", 1020, 350, 30, "ink")
        A.text(ctx, "种子用完了，就去商店买", 1020, 390, 22, "ink_soft")
    elif n == 2:
        _backdrop(ctx, "等待成长  采摘茶叶", 2)
        names = ["种下", "发芽", "幼苗", "成熟", "采后"]
        for st in range(5):
            x = 220 + st * 210
            _paste(ctx, plants.land(2), x, 290, 1.3)
            if tea:
                _paste(ctx, plants.bush(tea, st), x, 230, 1.3)
            A.text(ctx, names[st], x, 360, 28, "ink")
            if st < 4:
                _step_arrow(ctx, x + 80, 270, x + 130)
        _paste(ctx, cache["s_status4.png"], 850, 120, 1.1)
        _paste(ctx, cache["s_status5.png"], 1060, 150, 1.1)
        A.text(ctx, "茶树按真实时间生长，关掉游戏也会继续长。", 640, 410, 26, "ink")
        A.text(ctx, "成熟后点气泡采茶，按F2键（手机上摇一摇）一次采完；", 640, 452, 26, "ink")
        A.text(ctx, "采过的茶树再点一次就能清理土地。肥料能缩短生长时间。", 640, 494, 26, "ink")
    elif n == 3:
        _backdrop(ctx, "买卖经营  赚取金币", 3)
        _paste(ctx, scenery.shop_picture(), 330, 240, 1.4)
        _paste(ctx, scenery.store_picture(), 950, 240, 1.3)
        A.text(ctx, "商店：用金币、钻石买种子和肥料", 330, 370, 26, "ink")
        A.text(ctx, "仓库：卖掉茶叶和种子换金币", 950, 370, 26, "ink")
        A.coin(ctx, 580, 250, 30)
        A.gem(ctx, 645, 250, 30, "blue")
        A.coin(ctx, 710, 250, 30)
        A.text(ctx, "升级土地，茶叶更多，长得更快；", 640, 440, 26, "ink")
        A.text(ctx, "点飞来的蜜蜂能得金币和蜂蜜，蜂蜜在蜂巢出售。", 640, 484, 26, "ink")
    else:
        _backdrop(ctx, "学习茶艺  考取等级", 4)
        _paste(ctx, cache["iv_teaKnowledge.png"], 300, 220, 1.4)
        _paste(ctx, cache["iv_enterExam.png"], 520, 220, 1.4)
        for i, name in enumerate(("iv_tongGuan.png", "iv_yinGuan.png", "iv_jinGuan.png", "iv_baiJinGuan.png")):
            _paste(ctx, cache[name], 760 + i * 110, 200, 1.3)
        for i, name in enumerate(("铜", "银", "金", "白金")):
            A.text(ctx, name, 760 + i * 110, 262, 24, "ink")
        A.text(ctx, "在茶学宝典里读茶叶知识，再参加四级茶艺考试，", 640, 350, 26, "ink")
        A.text(ctx, "60 分及格，考出高分，戴上皇冠！", 640, 394, 26, "ink")
        A.text(ctx, "← 向左滑动，开始经营你的茶园", 640, 470, 32, (170, 60, 40))
    return s


def digit_atlas():
    """"fonts/GUI/labelatlasimg.png": digits 0-9, 24 x 32 each, from "0".

    The atlas draws every character one cell apart, so each digit is stretched to
    fill its cell: numbers then read as one word, not as spaced-out figures."""
    s, ctx = A.surface(240, 32)
    size, stroke = 30, 2.2
    for d in range(10):
        ext = A.text_extents(ctx, str(d), size)
        # ink width with the halo; "1" keeps its own shape rather than turning into a bar
        ink = ext.width + 2 * stroke
        sx = min(1.45, max(1.0, 22.5 / ink))
        ctx.save()
        ctx.translate(d * 24 + 12, 0)
        ctx.scale(sx, 1)
        A.text(ctx, str(d), 0, 16.5, size, (255, 236, 140), stroke=(107, 43, 31), stroke_width=stroke)
        ctx.restore()
    return s
