"""Start-up, main scene, menu, notices and the four small dialogs."""

from .dsl import (registry, BLUE, H, INK, INK_SOFT, W, Bar, Button, Image, List, Panel, Text, document,
                 modal_root, overlay_root)

from ..ui import captions

LAYOUTS, layout = registry()


@layout("pictures/loginUI/loginUI_1.ExportJson")
def login():
    # Shown before any atlas is loaded: only picture files here, no sprite frames.
    return document(Panel((W, H), name="loginUI", touch=False, children=[
        Image("login_bg", (640, 360), name="bg"),
        Image("login_title", (640, 470), name="title"),
        Image("login_hint", (640, 250), tag=5, name="startHint"),
        Image("loading_frame", (640, 130), tag=18, name="loadingFrame", visible=False),
        Bar("loading_fill", (640, 113), tag=17, name="loadingBar", percent=0, visible=False),
    ]))


@layout("pictures/RoleUI/RoleUI_1.ExportJson")
def role():
    return document(overlay_root("RoleUI", (776, 110), [
        Image("hud_exp_box", (241, 55), tag=7, name="expBox", touch=True, children=[
            Image("exp_fill_track", (153, 25)),
            Bar("exp_fill", (153, 25), tag=11, name="expBar", percent=0),
            Text("0/100", (153, 25), 18, (255, 255, 255), tag=17, name="expText"),
            Image("hud_level_badge", (30, 25)),
            Text("1", (30, 24), 20, INK, tag=20, name="levelText"),
        ]),
        Image("hud_gold_box", (473, 55), tag=8, name="goldBox", touch=True, children=[
            Image("ic_coin", (28, 25)),
            Text("0", (103, 25), 26, INK, tag=18, name="goldText"),
            Button("btn_plus_s", (180, 25), tag=15, name="buyGold"),
        ]),
        Image("hud_stone_box", (675, 55), tag=9, name="stoneBox", touch=True, children=[
            Image("ic_gem", (28, 25)),
            Text("0", (93, 25), 26, INK, tag=19, name="stoneText"),
            Button("btn_plus_s", (160, 25), tag=16, name="buyStone"),
        ]),
        Button("btn_head", (56, 55), tag=5, name="head"),
    ]))


@layout("pictures/itemChoiceUI/itemchoiceui_1.ExportJson")
def item_choice():
    # The two folded buttons wait under the toggle; the menu slides them out to the left.
    return document(overlay_root("itemChoiceUI", (150, 150), [
        Button("btn_menu_notice", (80, 75), name="btn_Announcement", visible=False, touch=False),
        Button("btn_menu_setting", (80, 75), name="btn_setting", visible=False, touch=False),
        Button("btn_menu", (80, 75), name="btn_itemChose"),
    ]))


@layout("pictures/AnnouncementUI/AnnouncementUI_1.ExportJson")
def announcement():
    return document(modal_root("AnnouncementUI", [
        # Sized for the announcement of a few sentences; a longer one scrolls.
        Image("dlg_announce", (640, 350), tag=4, name="panel", touch=True, children=[
            List((700, 340), (50, 50), tag=5, name="contentList", children=[
                Text(captions.announcement(), size=27, color=INK, area=(700, 0), name="content"),
            ]),
            Button("btn_close", (770, 432), tag=7, name="close"),
        ]),
    ]))


@layout("dialog/setingUI_1.ExportJson")
def settings():
    return document(modal_root("bg", [
        Image("dlg_settings", (640, 360), name="panel", touch=True, children=[
            Image("ic_note", (110, 290)),
            Text("背景音乐", (150, 290), 28, INK, anchor=(0, 0.5)),
            Button("dialog/on.png", (430, 290), name="musicbt"),
            Image("ic_bell", (110, 200)),
            Text("游戏音效", (150, 200), 28, INK, anchor=(0, 0.5)),
            Button("dialog/on.png", (430, 200), name="effet"),
            Button("btn_about", (150, 76), name="aboutbt"),
            Button("btn_exit_game", (410, 76), name="exitbt"),
            Button("btn_close", (530, 382), name="closebt"),
        ]),
    ]))


@layout("pictures/exitDialogUI/exitDialog_1.ExportJson")
def exit_dialog():
    return document(modal_root("exitbg", [
        Image("dlg_exit", (640, 360), name="panel", touch=True, children=[
            Image("ic_teacup", (280, 250)),
            Text("茶树会一直生长，随时欢迎回来。\n确定现在离开茶园吗？", (280, 156), 26, INK,
                 area=(480, 80), halign="center", valign="center", name="question"),
            Button("btn_yes", (155, 58), name="yes"),
            Button("btn_no", (405, 58), name="no"),
        ]),
    ]))


@layout("pictures/aboutGameUI/aboutgame_1.ExportJson")
def about():
    return document(modal_root("aboutbg", [
        Image("dlg_about", (640, 360), name="panel", touch=True, children=[
            Text("Verdalune · 青月茶园", (310, 368), 30, (44, 100, 50), name="gameName"),
            Text("在梯田上开垦土地，种下茶苗，\n耐心等它发芽、长大、成熟。\n"
                 "采下的茶叶在仓库卖出换成金币，\n再买更好的种子和肥料，把土地升级成金土地。\n"
                 "读读茶叶知识，再去考一考茶艺吧！",
                 (310, 230), 23, INK, area=(560, 200), halign="center", valign="center",
                 name="intro"),
            Button("btn_about_play", (310, 66), name="produce"),
            Button("btn_close", (590, 412), name="aboutexitbt"),
        ]),
    ]))


@layout("pictures/landExtandUI/Landextend_1.ExportJson")
def land_extend():
    return document(modal_root("dialogbg", [
        Image("dlg_land", (640, 360), name="panel", touch=True, children=[
            Text("开垦这块土地需要：", (300, 320), 28, INK, name="need"),
            Image("land2.png", (160, 218), name="littelland"),
            Image("stamp_land_lack", (160, 218), name="titel"),
            Text("等级", (320, 250), 26, INK_SOFT, anchor=(0, 0.5)),
            Text("lv.1", (410, 250), 28, BLUE, anchor=(0, 0.5), name="lvtext"),
            Text("金币", (320, 188), 26, INK_SOFT, anchor=(0, 0.5)),
            Image("ic_coin", (427, 188)),
            Text("0", (451, 188), 28, BLUE, anchor=(0, 0.5), name="goldtext"),
            Button("btn_open_land", (175, 76), name="ok"),
            Button("btn_cancel", (425, 76), name="cancel"),
            Button("btn_know", (300, 76), name="extandknow"),
        ]),
    ]))


@layout("pictures/barrierUI/NewUI_1.ExportJson")
def barrier():
    # Invisible and full-window: while a notice or box is up, it takes every touch.
    return document(Panel((W, H), name="barrier", color=(0, 0, 0), opacity=0, touch=True))


@layout("pictures/messageUI/NewUI_1.ExportJson")
def sell_all_confirm():
    return document(modal_root("messageUI", [
        Image("dlg_confirm", (640, 360), tag=4, name="panel", touch=True, children=[
            Text("确定把所有没有锁定的物品\n全部卖出吗？", (260, 170), 27, INK, area=(440, 90),
                 halign="center", valign="center", name="question"),
            Button("btn_ok", (140, 60), tag=5, name="ok"),
            Button("btn_cancel", (380, 60), tag=6, name="cancel"),
        ]),
    ]))
