"""How each layout is put on screen for its picture in docs/art: where the screen places
the root, what it removes or shows at start, and what lies underneath."""

MAP = "game/gl/gl_bg.jpg"
SHOP = "pictures/ui/shop_bg.jpg"
STORE = "pictures/ui/store_bg.jpg"
WORKSHOP = "pictures/ui/workshop_bg.jpg"
CENTRE = {"at": (640, 360), "anchor": (0.5, 0.5)}

# name of the picture -> layout path and options
SHOTS = {
    "login": ("pictures/loginUI/loginUI_1.ExportJson", dict(remove=[5], show=[17, 18], percent={17: 45})),
    "role": ("pictures/RoleUI/RoleUI_1.ExportJson", dict(backdrop=MAP, at=(10, 710), anchor=(0, 1))),
    "item-choice": ("pictures/itemChoiceUI/itemchoiceui_1.ExportJson",
                    dict(backdrop=MAP, at=(1280, 0), anchor=(1, 0), show_names=["btn_setting", "btn_Announcement"],
                         move_names={"btn_setting": (-50, 75), "btn_Announcement": (-180, 75)})),
    "announcement": ("pictures/AnnouncementUI/AnnouncementUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "settings": ("dialog/setingUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "exit": ("pictures/exitDialogUI/exitDialog_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "about": ("pictures/aboutGameUI/aboutgame_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "land-extend": ("pictures/landExtandUI/Landextend_1.ExportJson",
                    dict(backdrop=MAP, hide_names=["titel", "extandknow"], **CENTRE)),
    "barrier": ("pictures/barrierUI/NewUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "sell-all-confirm": ("pictures/messageUI/NewUI_1.ExportJson", dict(backdrop=STORE, **CENTRE)),
    "fertilizer": ("pictures/fertilizerUI/fertilizerUI_1.ExportJson",
                   dict(backdrop=MAP, at=(1280, 0), anchor=(1, 0), percent={14: 60})),
    "fertilizer-confirm": ("pictures/fertilizerMessageUI/NewUI_1.ExportJson",
                           dict(backdrop=MAP, at=(1280, 0), anchor=(1, 0))),
    "update-land": ("pictures/updateLandUI/updateLandUI_1.ExportJson", dict(backdrop=MAP, show=[30, 21, 23], **CENTRE)),
    "shop": ("pictures/shopUI/Verdalune_1.ExportJson", dict(remove=[29], **CENTRE)),
    "processing-shop": ("pictures/shopUI/Verdalune_1.ExportJson", dict(remove=[28], **CENTRE)),
    "buy": ("pictures/buyUI/NewUI_1.ExportJson", dict(backdrop=SHOP, **CENTRE)),
    "store": ("pictures/storeUI/NewUI_1.ExportJson", dict(remove=[37], **CENTRE)),
    "processing-store": ("pictures/storeUI/NewUI_1.ExportJson", dict(remove=[36], **CENTRE)),
    "sell": ("pictures/sellUI/NewUI_1.ExportJson", dict(backdrop=STORE, **CENTRE)),
    "buy-gold": ("pictures/buyGoldUI/buyGoldUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "buy-diamond": ("pictures/buyDiamondUI/buyDiamondUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "stir-fried": ("pictures/stirFriedUI/stirFriedUI_1.ExportJson", dict()),
    "unlock-boiler": ("pictures/unlockBoilerUI/unlockBoilerUI_1.ExportJson", dict(backdrop=WORKSHOP)),
    "stir-fried-material": ("pictures/stirFriedMaterialUI/stirFriedMaterialUI_1.ExportJson",
                            dict(backdrop=WORKSHOP, **CENTRE)),
    "boiler-update": ("pictures/boilerUpdateUI/boilerUpdate_1.ExportJson", dict(backdrop=WORKSHOP)),
    "brush-boiler": ("pictures/brushBoilerUI/brushBoilerUI_1.ExportJson",
                     dict(backdrop=WORKSHOP, at=(1280, 0), anchor=(1, 0), percent={7: 40})),
    "laboratory": ("pictures/laboraryUI/laboraryUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "tea-knowledge": ("pictures/teaKnowledgeUI/teaKnowledgeUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "exams": ("pictures/teaTestUI/exams.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "tea-test": ("pictures/teaTestUI/teaTest_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "true-exam": ("pictures/TrueExamUI/TrueExamUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "true-exam-questions": ("pictures/TrueExamUI/TrueExamUI_1.ExportJson",
                            dict(backdrop=MAP, z={100: 10}, **CENTRE)),
    "day-exam": ("pictures/dayExamUI/dayExamUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "day-exam-questions": ("pictures/dayExamUI/dayExamUI_1.ExportJson",
                           dict(backdrop=MAP, show=[200], remove=[100], **CENTRE)),
    "day-exam-result": ("pictures/dayExamUI/dayExamUI_1.ExportJson",
                        dict(backdrop=MAP, show=[300], remove=[100], **CENTRE)),
    "activity": ("pictures/activityUI/activityUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "activity-attendance": ("pictures/activityUI/activityUI_1.ExportJson",
                            dict(backdrop=MAP, show=[400], remove=[200], **CENTRE)),
    "vip": ("pictures/VIPUI/VIPUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "vip-register": ("pictures/VIPUI/VIPUI_1.ExportJson", dict(backdrop=MAP, show=[25], remove=[4], **CENTRE)),
    "bee": ("pictures/beeUI/beeUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "bee-sell": ("pictures/beeUI/beeUI_1.ExportJson", dict(backdrop=MAP, show=[25], **CENTRE)),
    "open-box": ("pictures/openBoxUI/openBoxUI_1.ExportJson", dict(backdrop=MAP, **CENTRE)),
    "open-box-key": ("pictures/openBoxUI/openBoxUI_1.ExportJson", dict(backdrop=MAP, show=[101], **CENTRE)),
}


def shot_list(outdir, names=()):
    """The shots as the engine renderer reads them."""
    out = []
    for name, (path, opts) in sorted(SHOTS.items()):
        if names and name not in names:
            continue
        o = dict(opts)
        o.update(out="%s/layout-%s.png" % (outdir, name), layout=path)
        for key in ("percent", "z"):
            if key in o:
                o[key] = {str(k): v for k, v in o[key].items()}
        out.append(o)
    return out


if __name__ == "__main__":
    import json
    import sys
    print(json.dumps(shot_list(sys.argv[1], sys.argv[2:]), ensure_ascii=False))
