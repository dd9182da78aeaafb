"""Rewards and extras: activities, VIP, the bee window, the award box."""

from .dsl import (registry, DIM, INK, INK_SOFT, W, H, Bar, Button, Image, List,
                 Panel, Para, Text, document, modal_root)

from ..ui import captions

LAYOUTS, layout = registry()


def _sub_dialog(tag, name, panel_kid, kids, dim=110):
    """A panel over its window: full-window so nothing behind it reacts, hidden at first."""
    return Panel((W, H), [Image(panel_kid, (640, 350), name=name + "Panel", touch=True,
                                children=kids)],
                 tag=tag, name=name, color=DIM, opacity=dim, touch=True, visible=False)


@layout("pictures/activityUI/activityUI_1.ExportJson")
def activity():
    names = captions.activity_names()
    px, py = 740, 318   # centre of the right-hand panels in the background's space

    def panel(tag, kids, visible=False):
        return Image("pnl_activity", (px, py), tag=tag, name="panel%d" % tag, visible=visible,
                     children=[Text(names.get(tag // 100, ""), (430, 536), 30, INK)] + kids)

    day_cells = []
    for k in range(1, 8):
        col, row = (k - 1) % 4, (k - 1) // 4
        x, y = 130 + 200 * col, 376 - 226 * row
        day_cells.append(Image("cell_day_%d" % k, (x, y), tag=400 + k,
                               name="day%d" % k))
    panels = [
        panel(100, [Para("新手礼包已经放进你的背包，快去种下第一棵茶树吧！", (60, 470), (740, 300),
                         26, INK)]),
        panel(200, [Para("茶园里正在进行的活动：\n\n· 每日签到：连续登录，每天都能领取奖励，连续7天奖励最丰厚。\n"
                         "· 等级礼包：每升5级就能领取一份礼包，有肥料、金币和经验。\n"
                         "· 蜜蜂采蜜：蜜蜂会不时飞过茶园，点一下就能得到金币和蜂蜜。\n"
                         "· 茶艺考试：读完茶叶知识去考一考，成绩越好能买的茶种越多。",
                         (60, 470), (740, 400), 25, INK)], visible=True),
        # 400 before 300: level-package buttons are tagged level + 310 and reach 400-410.
        panel(400, day_cells + [
            Text("连续登录天数越多，奖励越丰厚", (430, 500), 22, INK_SOFT),
            Button("btn_sign_in", (730, 150), tag=408, name="receiveDaily"),
        ]),
        panel(300, [List((800, 440), (30, 30), tag=301, name="packageList", margin=64)]),
        panel(500, [Para(captions.chinese_word(4), (60, 470), (740, 300), 25, INK),
                    Image("act_bee1.png", (430, 130))]),
        panel(600, [Para("", (60, 470), (740, 300), 25, INK, tag=601, name="examText"),
                    Button("btn_join_exam", (430, 90), tag=603, name="joinExam")]),
    ]
    return document(modal_root("activityUI", [
        Image("dlg_activity", (640, 350), tag=4, name="bg", touch=True, children=[
            Image("slot_activity_list", (166, 318)),
            List((250, 520), (41, 58), tag=5, name="activityList", margin=14,
                 gravity="centerHorizontal"),
        ] + panels + [
            Button("btn_close", (1206, 626), tag=8, name="close"),
        ]),
    ]))


@layout("pictures/VIPUI/VIPUI_1.ExportJson")
def vip():
    levels = [Image("VIP%d.png" % i, (90 + 140 * (i - 1), 70), tag=15 + i, name="level%d" % i,
                    touch=True) for i in range(1, 6)]
    main = Image("dlg_vip", (640, 350), tag=4, name="main", touch=True, children=[
        Image("vip_none", (130, 500), tag=10, name="badge"),
        Text("", (250, 530), 22, INK, anchor=(0, 0.5), area=(600, 0), tag=43, name="status"),
        Image("vip_bar_track", (550, 456)),
        Bar("vip_bar", (550, 456), tag=6, name="vipExp", percent=0),
        Button("btn_vip_register", (920, 500), tag=8, name="registerButton"),
        Text("今日会员奖励", (280, 372), 24, INK_SOFT),
        Image("slot_award", (130, 280)),
        Image("iv_activityGold.png", (130, 294), tag=22, name="award1"),
        Text("", (130, 226), 22, INK, tag=29, name="award1Text"),
        Image("slot_award", (280, 280)),
        Image("fertilizer1.png", (280, 294), tag=23, name="award2", scale=(1.2, 1.2)),
        Text("", (280, 226), 22, INK, tag=30, name="award2Text"),
        Image("slot_award", (430, 280)),
        Image("5.png", (430, 294), tag=24, name="award3", scale=(0.6, 0.6)),
        Text("", (430, 226), 22, INK, tag=31, name="award3Text"),
        Button("btn_vip_award", (280, 130), tag=9, name="receiveAward"),
        Text("会员特权", (800, 372), 24, INK_SOFT),
        Image("VIP1.png", (640, 300), tag=21, name="levelPicture"),
        List((280, 200), (708, 110), tag=36, name="privileges", children=[
            Text(captions.vip_privilege(1), size=22, color=INK, area=(270, 0), name="privilegeText"),
        ]),
        Button("btn_vip_levels", (800, 70), tag=13, name="levelList"),
        Image("pnl_vip_levels", (550, 140), tag=15, name="levels", visible=False, touch=True,
              z=3, children=levels),
        Button("btn_close", (1006, 580), tag=12, name="close"),
    ])
    register = Image("dlg_vip_register", (640, 350), tag=25, name="registerPanel", touch=True,
                     visible=False, children=[
        Text("开通会员后每天都能领取会员奖励，还能积累会员经验升级。", (450, 390), 24, INK),
        Button("card_vip_30", (260, 220), tag=27, name="month"),
        Button("card_vip_365", (640, 220), tag=28, name="year"),
        Button("btn_close", (866, 462), tag=26, name="back"),
    ])
    return document(modal_root("VIPUI", [main, register]))


@layout("pictures/beeUI/beeUI_1.ExportJson")
def bee():
    # No title ribbon: the honeycomb plate hangs from the middle of the top edge.
    main = Image("dlg_bee", (640, 350), tag=4, name="main", touch=True, children=[
        Text("蜂巢", (90, 496), 32, INK, anchor=(0, 0.5)),
        Image("frame_honeycomb", (250, 290), tag=6, name="honeycomb"),
        Image("ic_honey", (520, 420)),
        Text("蜂蜜", (550, 420), 26, INK_SOFT, anchor=(0, 0.5)),
        Text("0", (640, 420), 30, INK, anchor=(0, 0.5), tag=14, name="honey"),
        Image("ic_star", (520, 370)),
        Text("蜂巢等级", (550, 370), 26, INK_SOFT, anchor=(0, 0.5)),
        Text("1", (680, 370), 30, INK, anchor=(0, 0.5), tag=15, name="level"),
        Para(captions.chinese_word(4), (500, 330), (360, 170), 22, INK, tag=17, name="description"),
        Button("btn_bee_upgrade", (590, 86), tag=9, name="upgrade"),
        Button("btn_bee_sell", (790, 86), tag=10, name="sell"),
        Button("btn_close", (866, 520), tag=5, name="close"),
    ])
    upgrade = _sub_dialog(20, "upgradeDialog", "dlg_bee_upgrade", [
        Text("升级蜂巢可以吸引更多蜜蜂来茶园：\n每升一级花费 5000 × 当前等级 金币，最高5级。", (260, 170), 22, INK),
        Button("btn_upgrade", (140, 60), tag=22, name="ok"),
        Button("btn_cancel", (380, 60), tag=23, name="back"),
    ])
    sell_kids = [
        Image("ic_honey", (120, 230)),
        Text("单价", (160, 230), 24, INK_SOFT, anchor=(0, 0.5)),
        Text("10", (230, 230), 26, INK, anchor=(0, 0.5), tag=30, name="unitPrice"),
        Text("金币", (270, 230), 24, INK_SOFT, anchor=(0, 0.5)),
        Button("btn_minus", (200, 160), tag=32, name="minus"),
        Image("slot_qty", (290, 160)),
        Text("0", (290, 160), 30, INK, tag=37, name="quantity"),
        Button("btn_plus", (380, 160), tag=33, name="plus"),
        Text("共得", (120, 90), 24, INK_SOFT, anchor=(0, 0.5)),
        Image("ic_coin", (190, 90)),
        Text("0", (214, 90), 28, INK, anchor=(0, 0.5), tag=31, name="total"),
        Button("btn_sell", (420, 90), tag=34, name="sellNow"),
        Button("btn_close", (526, 320), tag=35, name="sellClose"),
    ]
    sell = _sub_dialog(25, "sellDialog", "dlg_bee_sell", sell_kids)
    return document(modal_root("beeUI", [main, upgrade, sell]))


@layout("pictures/openBoxUI/openBoxUI_1.ExportJson")
def open_box():
    awards = [(5, "iv_levelExp.png", None), (6, "fertilizer2.png", None),
              (7, "110.png", (0.6, 0.6)), (8, "iv_activityGold.png", None)]
    award_kids = []
    for i, (tag, pic, scale) in enumerate(awards):
        x = 130 + 150 * i
        award_kids += [
            Image("slot_award", (x, 250)),
            Image(pic, (x, 262), tag=tag, name="award%d" % (i + 1), scale=scale),
            Text("", (x, 196), 22, INK, tag=13 + i, name="awardName%d" % (i + 1)),
        ]
    main = Image("dlg_box", (640, 350), tag=4, name="main", touch=True, children=[
        Image("iv_awardBox1.png", (355, 420), tag=9, name="box", scale=(1.3, 1.3)),
        Text("打开宝箱，可能得到下面的一种奖励：", (355, 330), 24, INK_SOFT),
    ] + award_kids + [
        Button("btn_open_box", (230, 76), tag=10, name="open"),
        Button("btn_sell_box", (480, 76), tag=11, name="sell"),
        Button("btn_close", (676, 480), tag=12, name="close"),
    ])
    open_panel = _sub_dialog(101, "openPanel", "dlg_box_open", [
        Image("boxKey9.png", (150, 170), tag=104, name="key"),
        Text("打开宝箱要用一把宝箱钥匙", (330, 200), 24, INK),
        Text("拥有钥匙", (290, 150), 24, INK_SOFT, anchor=(1, 0.5)),
        Text("0", (310, 150), 28, INK, anchor=(0, 0.5), tag=106, name="keys"),
        Button("btn_open_now", (150, 56), tag=107, name="openNow"),
        Button("btn_cancel", (390, 56), tag=108, name="back"),
    ])
    sell_panel = _sub_dialog(200, "sellPanel", "dlg_box_sell", [
        Text("卖掉宝箱可以得到500金币，\n确定不打开就卖掉吗？", (260, 160), 26, INK, area=(440, 90),
             halign="center", valign="center"),
        Button("btn_ok", (140, 56), tag=201, name="sellOk"),
        Button("btn_cancel", (380, 56), tag=202, name="sellCancel"),
    ])
    message = _sub_dialog(300, "messagePanel", "dlg_box_message", [
        Image("iv_activityGold.png", (260, 190)),
        Text("宝箱卖掉了，得到500金币！", (260, 120), 28, INK),
        Button("btn_know", (260, 52), tag=303, name="messageOk"),
    ], dim=0)
    return document(modal_root("openBoxUI", [main, open_panel, sell_panel, message]))
