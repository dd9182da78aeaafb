"""Tea processing: the stir-fry workshop, its dialogs and panels, the laboratory."""

from .dsl import (registry, side_panel, stat_rows, INK, INK_SOFT, RED, W, H, Button, Field, Image, Pages,
                 Panel, Para, Text, document, modal_root, overlay_root, DIM)

from ..ui import captions

LAYOUTS, layout = registry()

BOILER_X = (300, 640, 980)
BOILER_Y = 150


@layout("pictures/stirFriedUI/stirFriedUI_1.ExportJson")
def stir_fried():
    # Boilers stand on their bottom edge: the workshop puts the pan's tea, the stirring
    # hand, the fire and the bubbles at heights measured from there.
    boilers = [Image("boiler_locked", (x, BOILER_Y), anchor=(0.5, 0), tag=10 + i,
                     name="boiler%d" % (i + 1)) for i, x in enumerate(BOILER_X)]
    return document(Panel((W, H), name="stirFriedUI", touch=True, children=[
        Image("workshop_bg", (640, 360), tag=4, name="bg", touch=True, children=boilers + [
            Button("btn_back", (80, 636), tag=13, name="back"),
            Button("btn_ws_lab", (380, 50), tag=14, name="laboratory"),
            Button("btn_ws_shop", (560, 50), tag=6, name="shop"),
            Button("btn_ws_store", (740, 50), tag=7, name="store"),
            Button("btn_ws_brush", (920, 50), tag=8, name="brush"),
            Button("btn_ws_upgrade", (1110, 50), tag=9, name="upgrade"),
        ]),
    ]))


@layout("pictures/unlockBoilerUI/unlockBoilerUI_1.ExportJson")
def unlock_boiler():
    return document(modal_root("unlockBoilerUI", [
        Image("dlg_unlock", (640, 360), tag=4, name="panel", touch=True, children=[
            Image("ic_lock_l", (260, 246)),
            Text("解锁这口炒锅需要", (260, 182), 26, INK),
            Image("ic_coin", (206, 136)),
            Text("1000", (230, 136), 28, INK, anchor=(0, 0.5), tag=5, name="price"),
            Text("金币", (300, 136), 26, INK, anchor=(0, 0.5)),
            Button("btn_unlock", (150, 56), tag=6, name="ok"),
            Button("btn_cancel", (370, 56), tag=7, name="cancel"),
        ]),
    ]))


def _material_card(cx, title, pic, pic_tag, name_tag, name_text, need_tag, need_text,
                   miss_tag, buy_kid, buy_tag, names, pic_scale=None):
    """names: the widgets' names (picture, name, need, missing, buy)."""
    return [
        Image("slot_card", (cx, 228)),
        Text(title, (cx, 342), 22, INK_SOFT),
        Image(pic, (cx, 282), tag=pic_tag, scale=pic_scale, name=names[0] if pic_tag else None),
        Text(name_text, (cx, 214), 22, INK, tag=name_tag, name=names[1] if name_tag else None),
        Text("需要", (cx - 70, 184), 22, INK_SOFT, anchor=(0, 0.5)),
        Text(need_text, (cx + 70, 184), 24, INK, anchor=(1, 0.5), tag=need_tag, name=names[2]),
        Text("缺少", (cx - 70, 156), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("0", (cx + 70, 156), 24, RED, anchor=(1, 0.5), tag=miss_tag, name=names[3]),
        Button(buy_kid, (cx, 118), tag=buy_tag, name=names[4]),
    ]


@layout("pictures/stirFriedMaterialUI/stirFriedMaterialUI_1.ExportJson")
def stir_fried_material():
    tabs = [Button("tab_v_all", (84, 548), tag=61, name="tab61")] + [
        Button("tab_v_%d" % k, (84, 548 - 72 * k), tag=61 + k, name="tab%d" % (61 + k))
        for k in range(1, 7)]
    return document(modal_root("stirFriedMaterialUI", [
        Image("dlg_material", (640, 350), tag=4, name="panel", touch=True, children=tabs + [
            Image("slot_list", (248, 330)),
            # product and quantity
            Image("teaProduct1.png", (470, 512), tag=36, name="product"),
            Text("成茶", (470, 408), 26, INK, tag=33, name="productName"),
            Image("stamp_boiler_weak", (470, 512), tag=41, name="boilerTooWeak", visible=False,
                  z=2),
            Text("炒制数量", (726, 598), 22, INK_SOFT),
            Button("btn_minus", (640, 540), tag=44, name="minus"),
            Image("slot_qty", (726, 540)),
            Text("1", (726, 540), 30, INK, tag=35, name="quantity"),
            Button("btn_plus", (812, 540), tag=45, name="plus"),
            Text("可得成茶", (620, 470), 22, INK_SOFT, anchor=(0, 0.5)),
            Text("1", (720, 470), 26, INK, anchor=(0, 0.5), tag=14, name="teaCount"),
            Text("份", (760, 470), 22, INK_SOFT, anchor=(0, 0.5)),
            Text("炒制时间", (1040, 598), 22, INK_SOFT),
            Image("ic_clock", (984, 540)),
            Text("00:00", (1008, 540), 30, INK, anchor=(0, 0.5), tag=13, name="time"),
            # What the leaves, the book and the fee are worth together.
            Text("投入合计", (920, 470), 22, INK_SOFT, anchor=(0, 0.5)),
            Image("ic_coin", (1026, 470)),
            Text("0", (1048, 470), 26, INK, anchor=(0, 0.5), tag=15, name="value"),
        ] + _material_card(505, "鲜叶", "1.png", 37, 17, "鲜叶", 26, "0", 29, "btn_buy_s", 53,
                           ("leafPicture", "leafName", "leavesNeeded", "leavesMissing", "buyLeaves"))
          + _material_card(785, "技术书", "book1.png", 38, 18, "技术书", 27, "1", 30, "btn_buy_s", 54,
                           ("bookPicture", "bookName", "booksNeeded", "booksMissing", "buyBook"))
          + _material_card(1065, "炒制费用", "iv_activityGold.png", None, None, "金币", 28, "1000",
                           31, "btn_fill_gold", 82, (None, None, "fee", "goldMissing", "fillGold")) + [
            Text("材料不够，先把缺少的补齐吧", (540, 46), 22, RED, tag=59, name="lackHint",
                 visible=False),
            Button("btn_auto_fill", (790, 46), tag=48, name="autoFill", enabled=False),
            Button("btn_fry_tips", (930, 46), tag=49, name="tips", enabled=False),
            Button("btn_start_fry", (1106, 48), tag=57, name="fry"),
            Button("btn_close", (1206, 628), tag=58, name="close"),
        ]),
    ]))


def _stat_rows(cx, tags, values, suffix, top=312):
    labels = ("名称", "等级", "每次炒制", "可炒茶叶", "品质", "成功率")
    names = [n + suffix for n in ("name", "level", "units", "limit", "quality")] + ["chance"]
    return stat_rows(list(zip(tags, labels, values, names)), cx - 130, cx + 130, top, 28)


def _requirement(gx, icon, icon_scale, need_tag, miss_tag, buy_tag, names, label=None):
    """names: the widgets' names (need, missing, buy)."""
    out = [Image(icon, (gx - 96, 104), scale=icon_scale)]
    if label:
        out += label
    out += [
        Text("需要", (gx - 60, 124), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("0", (gx + 40, 124), 24, INK, anchor=(1, 0.5), tag=need_tag, name=names[0]),
        Text("缺少", (gx - 60, 90), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("0", (gx + 40, 90), 24, RED, anchor=(1, 0.5), tag=miss_tag, name=names[1]),
    ]
    if buy_tag:
        out.append(Button("btn_buy_s", (gx + 100, 106), tag=buy_tag, name=names[2]))
    return out


@layout("pictures/boilerUpdateUI/boilerUpdate_1.ExportJson")
def boiler_update():
    cur, nxt = 310, 850
    return document(modal_root("boilerUpdateUI", [
        Image("dlg_boiler_update", (640, 350), tag=4, name="panel", touch=True, children=[
            Text("一号炒锅", (580, 584), 32, INK, tag=55, name="boilerName"),
            Button("btn_prev", (70, 400), tag=54, name="previous"),
            Button("btn_next", (1090, 400), tag=53, name="next"),
            Text("当前", (cur, 540), 24, INK_SOFT),
            Text("升级后", (nxt, 540), 24, INK_SOFT),
            Image("boiler1.png", (cur, 444), tag=30, name="current", scale=(0.6, 0.6)),
            Image("boiler2.png", (nxt, 444), tag=31, name="nextLevel", scale=(0.6, 0.6)),
            Image("ic_arrow_l", (580, 444)),
        ] + _stat_rows(cur, (13, 14, 15, 16, 80), ("土灶铁锅", "1", "1", "1", "普通"), "Now",
                       top=342)
          + _stat_rows(nxt, (21, 22, 23, 24, 82, 84), ("砖灶铁锅", "2", "2", "2", "良好", "100%"),
                       "Next", top=342) + [
            Text("升级需要", (90, 160), 24, INK_SOFT, anchor=(0, 0.5)),
        ] + _requirement(250, "stirFriedTools1.png", (0.55, 0.55), 36, 42, 48,
                         ("booksNeeded", "booksMissing", "buyBooks"))
          + _requirement(570, "iv_redStone.png", None, 35, 41, 47,
                         ("stonesNeeded", "stonesMissing", "buyStones"), label=[
              Text("红宝石", (474, 142), 20, INK_SOFT, tag=56, name="rubyLabel"),
              Text("蓝宝石", (474, 142), 20, INK_SOFT, tag=32, name="sapphireLabel",
                   visible=False)])
          + _requirement(870, "ic_coin_l", None, 37, 43, None, ("goldNeeded", "goldMissing")) + [
            Image("iv_redStone.png", (474, 104), tag=27, name="stone"),
            Button("btn_upgrade", (1040, 100), tag=5, name="upgrade"),
            Button("btn_close", (1126, 610), tag=25, name="close"),
        ]),
    ]))


@layout("pictures/brushBoilerUI/brushBoilerUI_1.ExportJson")
def brush_boiler():
    # Hangs from the right edge; a touch outside it closes it (the workshop checks).
    return document(overlay_root("brushBoilerUI", (400, 480), [side_panel(
        "pnl_brush", 4, "panel", "正在炒制", 8, "teaName", "btn_brush", 11, "brush",
        "00:00:00", 13, "fry_fill", 7, 280, "加速道具", 12, "toolList", extra=[
            Text("还没有加速道具", (200, 176), 24, INK, tag=9, name="noTools", visible=False),
        ])]))


@layout("pictures/laboraryUI/laboraryUI_1.ExportJson")
def laboratory():
    rows = []
    for i in range(1, 5):
        y = 530 - 92 * (i - 1)
        rows += [
            Image("slot_row", (620, y)),
            Image("teaProduct1.png" if i < 4 else "price.png", (450, y), tag=30 + i,
                  name="material%d" % i, scale=(0.5, 0.5) if i < 4 else (2, 2)),
            Text("材料", (500, y + 16), 24, INK, anchor=(0, 0.5), tag=8 + i, name="materialName%d" % i),
            Text("需要", (500, y - 18), 20, INK_SOFT, anchor=(0, 0.5)),
            Text("0", (550, y - 18), 22, INK, anchor=(0, 0.5), tag=13 + i, name="materialNeed%d" % i),
            Text("还差", (660, y - 18), 20, INK_SOFT, anchor=(0, 0.5)),
            Text("", (710, y - 18), 22, RED, anchor=(0, 0.5), tag=25 + i, name="materialMissing%d" % i),
        ]
    panel_kids = rows + [
        Text("产品", (200, 584), 24, INK_SOFT),
        Text("茶香皂", (200, 250), 28, INK, tag=8, name="productName"),
    ] + stat_rows([(57, "拥有", "0", "held"), (58, "可兑换批次", "0", "lots"),
                   (59, "已兑换批次", "0", "exchanged")],
                  96, 304, 205, 33) + [
        Button("btn_exchange", (200, 70), tag=52, name="exchange"),
        Text("配方", (640, 584), 24, INK_SOFT),
        Image("ic_arrow", (866, 400)),
        Image("slot_product", (1012, 400)),
        Image("labProduct1.png", (1010, 400), tag=35, name="target"),
        Button("btn_compose", (1010, 140), tag=51, name="compose"),
        Button("btn_rules", (1010, 584), tag=50, name="rules"),
        Button("btn_close", (1126, 610), tag=5, name="close"),
        # Last, so that its pages (tagged with product keys) come after every other tag.
        Pages((220, 220), (90, 300), tag=53, name="products"),
    ]
    form = Panel((W, H), name="exchangeForm", tag=100, color=DIM, opacity=110, touch=True,
                 visible=False, children=[
        Image("dlg_exchange", (640, 360), name="exchangePanel", touch=True, children=[
            Text("兑换会用掉所有完整的批次。", (290, 250), 24, INK, tag=103, name="formNote"),
            Text("留言", (70, 180), 24, INK_SOFT, anchor=(0, 0.5), tag=104, name="formLabel"),
            Image("slot_field", (320, 180)),
            Field((400, 44), (320, 180), placeholder="想说点什么（可不填）",
                  font_size=24, max_length=40, tag=102, name="formEntry"),
            Text("", (290, 130), 20, INK_SOFT, tag=105, name="formHint"),
            Button("btn_exchange_ok", (180, 60), tag=106, name="submit"),
            Button("btn_cancel", (400, 60), tag=107, name="formClose"),
        ]),
    ])
    rules = Panel((W, H), name="rulesPanel", tag=200, color=DIM, opacity=110, touch=True,
                  visible=False, children=[
        Image("dlg_rules", (640, 360), name="rulesPaper", touch=True, children=[
            Para(captions.announcement(2), (50, 380), (620, 320), 24, INK, tag=201, name="ruleText"),
            Button("btn_close", (676, 420), tag=203, name="rulesClose"),
        ]),
    ])
    return document(modal_root("laboraryUI", [
        Image("dlg_lab", (640, 350), tag=4, name="panel", touch=True, children=panel_kids),
        form,
        rules,
    ]))
