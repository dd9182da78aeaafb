"""Plot actions: the fertilizer panel, its removal confirmation, the land upgrade."""

from .dsl import (registry, side_panel, INK, INK_SOFT, W, Button, Image, Text, document, modal_root)

LAYOUTS, layout = registry()


@layout("pictures/fertilizerUI/fertilizerUI_1.ExportJson")
def fertilizer():
    # Hangs in the bottom-right corner over the map; the map stays touchable beside it
    # (touching the plot again closes the panel), so only the panel itself takes touches.
    # The panel background is the root: the layout is added with tag 1 and tag 1 is
    # then looked up as the background.
    return document(side_panel(
        "pnl_fertilizer", 1, "panel", "茶树", 6, "bushName", "btn_remove_bush", 5, "remove",
        "00:00", 8, "grow_fill", 14, 264, "使用催熟肥料", 9, "fertilizerList", extra=[
            Text("背包里没有催熟肥料了", (200, 210), 24, INK, tag=18, name="noFertilizer",
                 visible=False),
            Button("btn_go_shop", (200, 130), tag=19, name="goShop", visible=False, touch=False),
        ]))


@layout("pictures/fertilizerMessageUI/NewUI_1.ExportJson")
def fertilizer_message():
    # Full-window: the confirmation blocks the map until it is answered. The box itself
    # stands over the fertilizer panel it belongs to.
    return document(modal_root("fertilizerMessageUI", [
        Image("dlg_remove_bush", (W - 222, 250), tag=4, name="panel", touch=True, children=[
            Text("铲除以后这株茶树就没有了，\n确定要铲除吗？", (210, 140), 24, INK, area=(360, 80),
                 halign="center", valign="center", name="question"),
            Button("btn_ok", (112, 52), tag=5, name="ok"),
            Button("btn_cancel", (308, 52), tag=6, name="cancel"),
        ]),
    ], dim=70))


def _upgrade_row(y, land_from, land_to, level_tag, price_tag, mark_low, mark_money, mark_none,
                 money_icon, money_stamp):
    return [
        Image("land%d.png" % land_from, (110, y + 8)),
        Text(LAND_NAMES[land_from], (110, y - 38), 20, INK_SOFT),
        Image("ic_arrow", (205, y + 8)),
        Image("land%d.png" % land_to, (300, y + 8)),
        Text(LAND_NAMES[land_to], (300, y - 38), 20, INK_SOFT),
        Text("Lv.0", (455, y), 30, INK, tag=level_tag, name="level%d" % land_to),
        Image(money_icon, (560, y)),
        Text("0", (588, y), 30, INK, anchor=(0, 0.5), tag=price_tag, name="price%d" % land_to),
        Image("stamp_level_low", (775, y), tag=mark_low, name="levelLow%d" % land_to,
              visible=False),
        Image(money_stamp, (775, y), tag=mark_money, name="moneyLow%d" % land_to, visible=False),
        Image("stamp_no_land", (775, y), tag=mark_none, name="noLand%d" % land_to, visible=False),
    ]


LAND_NAMES = {2: "普通土地", 3: "红土地", 4: "黑土地", 5: "金土地"}


@layout("pictures/updateLandUI/updateLandUI_1.ExportJson")
def update_land():
    rows = (_upgrade_row(372, 2, 3, 5, 6, 15, 17, 30, "ic_coin_l", "stamp_gold_low")
            + _upgrade_row(246, 3, 4, 8, 10, 19, 21, 26, "ic_coin_l", "stamp_gold_low")
            + _upgrade_row(120, 4, 5, 12, 14, 23, 25, 27, "ic_gem_l", "stamp_stone_low"))
    return document(modal_root("updateLandUI", [
        Image("dlg_update_land", (640, 350), tag=4, name="panel", touch=True, children=[
            Text("土地", (205, 470), 24, INK_SOFT),
            Text("需要等级", (455, 470), 24, INK_SOFT),
            Text("价格", (612, 470), 24, INK_SOFT),
            Text("升级", (775, 470), 24, INK_SOFT),
        ] + rows + [
            Button("btn_close", (876, 520), tag=28, name="close"),
        ]),
    ]))
