"""Trade: shop, buy dialog, warehouse, sell dialog, currency exchange."""

from .dsl import (registry, INK, INK_SOFT, RED, Button, Digits, Image, Panel, Para, Text,
                 document, modal_root, overlay_root)

LAYOUTS, layout = registry()


def _tab_name(picture):
    """"tab_rare_seed" -> "rareSeedTab": the name the screens' constants go by."""
    words = picture.split("_")[1:]
    return words[0] + "".join(w.title() for w in words[1:]) + "Tab"


def _tab_bar(tag, name, pos, tabs):
    """A row of tab buttons standing on the top edge of the goods tray."""
    kids = [Button(kid, (95 + 180 * i, 30), tag=t, name=_tab_name(kid))
            for i, (t, kid) in enumerate(tabs)]
    return Panel((180 * len(tabs) + 10, 60), kids, pos=pos, tag=tag, name=name)


def _info(kid_icon, pos, tag, name, text):
    """A value in a paper slot with its icon (level, gold)."""
    return Image("slot_info", pos, children=[
        Image(kid_icon, (28, 26)),
        Text(text, (112, 26), 26, INK, tag=tag, name=name),
    ])


def _quantity(x, y, minus_tag, qty_tag, plus_tag):
    """minus, the count in its slot, plus: the quantity chooser of buy and sell."""
    return [
        Button("btn_minus", (x, y), tag=minus_tag, name="minus"),
        Image("slot_qty", (x + 86, y)),
        Digits("1", (x + 86, y), tag=qty_tag, name="quantity"),
        Button("btn_plus", (x + 172, y), tag=plus_tag, name="plus"),
    ]


@layout("pictures/shopUI/Verdalune_1.ExportJson")
def shop():
    # The seed shop keeps tab bar 28 and removes 29; the processing shop does the opposite.
    # Both bars stand in the same place. The grids are added by the code at (27, 30),
    # 1226 x 380, on the tray drawn into the background.
    # The background is the root itself: the shop adds the layout with tag 1 and then
    # looks tag 1 up again, which must give the background either way.
    return document(
        Image("shop_bg", (640, 360), tag=1, name="bg", touch=True, children=[
            Button("btn_back", (80, 596), tag=4, name="back"),
            # Both balances beside the tabs, the level by the sign.
            _info("ic_star", (1158, 596), 2, "level", "Lv.1"),
            _info("ic_coin", (960, 446), 3, "gold", "0"),
            _info("ic_gem", (1158, 446), 6, "diamond", "0"),
            _tab_bar(28, "seedTabs", (36, 410), [(10, "tab_seed"), (11, "tab_rare_seed"),
                                                  (12, "tab_tools"), (13, "tab_decoration")]),
            _tab_bar(29, "processingTabs", (36, 410), [(37, "tab_processing_tools"),
                                                        (38, "tab_decoration")]),
        ]))


@layout("pictures/buyUI/NewUI_1.ExportJson")
def buy():
    pw, ph = 760, 500
    return document(overlay_root("buyUI", (pw, ph), [
        Image("dlg_buy", (pw / 2, ph / 2), tag=10, name="panel", touch=True, children=[
            Text("商品名称", (150, 412), 30, INK, tag=23, name="itemName"),
            Image("frame_item", (150, 290), tag=37, name="pictureFrame", children=[
                Image("1.png", (85, 85), tag=31, name="picture"),
            ]),
            Text("Lv.1", (150, 186), 24, INK_SOFT, tag=24, name="itemLevel"),
            Image("stamp_not_enough", (150, 290), tag=36, name="notEnough", visible=False, z=2),
            Image("ic_clock", (306, 412), name="timeIcon"),
            Text("", (330, 412), 24, INK, anchor=(0, 0.5), tag=25, name="timeLine"),
            Image("ic_clock2", (540, 412), name="secondTimeIcon"),
            Text("", (564, 412), 24, INK, anchor=(0, 0.5), tag=26, name="secondTime"),
            Image("ic_coin", (306, 366), name="incomeIcon"),
            Text("", (330, 366), 24, INK, anchor=(0, 0.5), tag=27, name="income"),
            Image("ic_star", (540, 366), name="experienceIcon"),
            Text("", (564, 366), 24, INK, anchor=(0, 0.5), tag=28, name="experience"),
            Para("", (292, 336), (430, 110), 22, INK, tag=40, name="instruction"),
        ] + _quantity(306, 168, 14, 21, 13) + [
            Text("总价", (544, 168), 24, INK_SOFT),
            Image("price.png", (590, 168), tag=45, name="currency"),
            Digits("0", (612, 168), anchor=(0, 0.5), tag=34, name="total"),
            Image("ic_star", (54, 58)),
            Text("Lv.1", (74, 58), 24, INK, anchor=(0, 0.5), tag=29, name="playerLevel"),
            # The player's balance in the item's currency.
            Image("ic_coin", (170, 58), name="playerCurrencyIcon"),
            Text("0", (194, 58), 24, INK, anchor=(0, 0.5), tag=30, name="playerGold"),
            Button("btn_buy", (590, 64), tag=12, name="buy"),
            Button("btn_close", (726, 450), tag=11, name="close"),
        ]),
    ]))


@layout("pictures/storeUI/NewUI_1.ExportJson")
def store():
    # The warehouse keeps tab bar 36 and removes 37; the processing warehouse does the
    # opposite. Grids go at (27, 120), 1226 x 380, with the scroll bar at (27, 105).
    return document(
        Image("store_bg", (640, 360), tag=1, name="bg", touch=True, children=[
            Button("btn_back", (80, 596), tag=13, name="back"),
            _tab_bar(36, "storeTabs", (36, 500), [(10, "tab_leaves"), (11, "tab_seed")]),
            _tab_bar(37, "processingTabs", (36, 500), [(38, "tab_processing_tools"),
                                                        (39, "tab_materials"),
                                                        (40, "tab_decoration"),
                                                        (41, "tab_finished_tea")]),
            Text("没锁定的物品共值", (400, 52), 26, (255, 246, 220), anchor=(1, 0.5)),
            Image("slot_total", (540, 52), children=[
                Image("ic_coin", (28, 26)),
                Text("0", (130, 26), 28, INK, tag=15, name="total"),
            ]),
            Text("没有可以卖出的物品", (860, 52), 26, (255, 226, 150), tag=30, name="nothingToSell",
                 visible=False),
            Button("btn_sell_all", (1128, 54), tag=14, name="sellAll"),
        ]))


@layout("pictures/sellUI/NewUI_1.ExportJson")
def sell():
    pw, ph = 720, 480
    return document(overlay_root("sellUI", (pw, ph), [
        Image("dlg_sell", (pw / 2, ph / 2), tag=2, name="panel", touch=True, children=[
            Text("物品名称", (150, 394), 30, INK, tag=51, name="itemName"),
            Image("frame_item", (150, 272)),
            Image("1.png", (150, 272), tag=7, name="picture"),
            Text("Lv.1", (150, 168), 24, INK_SOFT, tag=52, name="itemLevel"),
            Text("单价", (300, 386), 24, INK_SOFT, anchor=(0, 0.5)),
            Image("price.png", (380, 386), tag=70, name="unitIcon"),
            Text("0", (404, 386), 26, INK, anchor=(0, 0.5), tag=53, name="unitPrice"),
            Text("拥有", (300, 336), 24, INK_SOFT, anchor=(0, 0.5)),
            Text("0", (370, 336), 26, INK, anchor=(0, 0.5), tag=54, name="owned"),
            Text("我的金币", (480, 336), 24, INK_SOFT, anchor=(0, 0.5)),
            Image("ic_coin", (594, 336)),
            Text("0", (614, 336), 26, INK, anchor=(0, 0.5), tag=55, name="playerGold"),
            Image("ic_lock", (316, 270)),
            Text("锁定", (340, 270), 24, INK_SOFT, anchor=(0, 0.5)),
            Image("lock_track", (500, 270), tag=65, name="lockSwitch", touch=True),
            Image("luck_small.png", (435, 270), tag=61, name="lockPicture"),
            Text("已锁定，解锁后才能卖出", (480, 222), 22, RED, tag=66, name="lockedHint",
                 visible=False),
        ] + _quantity(326, 160, 12, 20, 11) + [
            Text("总价", (64, 66), 24, INK_SOFT, anchor=(0, 0.5)),
            Image("price.png", (138, 66), tag=71, name="totalIcon"),
            Digits("0", (162, 66), anchor=(0, 0.5), tag=21, name="total"),
            Button("btn_sell", (560, 66), tag=13, name="sell"),
            Button("btn_close", (686, 430), tag=10, name="close"),
        ]),
    ]))


@layout("pictures/buyGoldUI/buyGoldUI_1.ExportJson")
def buy_gold():
    tips = [(201, "btn_tip_plant"), (202, "btn_tip_sell"), (203, "btn_tip_bee"),
            (204, "btn_tip_box"), (205, "btn_tip_activity")]
    return document(modal_root("buyGoldUI", [
        Image("dlg_buy_gold", (640, 350), tag=4, name="panel", touch=True, children=[
            Button("card_gold_10", (170, 330), tag=10, name="pack10"),
            Button("card_gold_20", (420, 330), tag=20, name="pack20"),
            Button("card_gold_30", (670, 330), tag=30, name="pack30"),
            Text("1 钻石 = 1000 金币", (420, 196), 26, INK),
            Text("多种茶、卖茶叶，金币自然来：", (420, 142), 22, INK_SOFT),
        ] + [Button(kid, (140 + 140 * i, 84), tag=t, name="tip%d" % t)
             for i, (t, kid) in enumerate(tips)] + [
            Button("btn_close", (806, 522), tag=5, name="close"),
        ]),
    ]))


@layout("pictures/buyDiamondUI/buyDiamondUI_1.ExportJson")
def buy_diamond():
    packs = (10, 30, 50, 100)
    return document(modal_root("buyDiamondUI", [
        Image("dlg_buy_diamond", (640, 350), tag=4, name="panel", touch=True, children=[
            Button("card_gem_%d" % n, (132 + 212 * i, 300), tag=n, name="pack%d" % n)
            for i, n in enumerate(packs)
        ] + [
            Text("钻石来自每日签到：第4天得2颗，连续签到第7天起每天3颗", (450, 112), 24, INK_SOFT),
            Button("btn_close", (866, 442), tag=5, name="close"),
        ]),
    ]))
