"""Writes docs/layouts.md: the conventions, then per layout the widgets a screen finds in
it, read back from the generated files so the tables never drift from them."""

import json
import os

INTRO = """# Screen layouts

Every screen's widget tree is a layout file under `assets/` (format: `docs/formats.md`,
"Layouts"). They are generated: edit `tools/layouts/screens_*.py`, then run

    /usr/bin/python3 -m tools build ui        # the pictures of the layout kit
    /usr/bin/python3 -m tools build layouts   # the layout files and this document

The generator also writes `Classes/Layouts/`: per layout a header `<Builder>Layout.h`
(the builder function's name in camel case, e.g. `RoleLayout.h` for `role()`) with
namespace `layout::<builder>`:

    layout::role::kFile              // "pictures/RoleUI/RoleUI_1.ExportJson"
    layout::role::tag::goldText      // 18: a widget's tag, named after the widget
    layout::role::name::goldText     // "goldText": a widget's name

Screens and tests use these constants instead of bare numbers and strings, so a tag moved
in `screens_*.py` moves in the code with the next build. A tag constant is the widget's
name; a name that repeats in one layout is prefixed with its nearest named ancestor
(`examPanel_handIn`), a tagged widget without a name is `tag<N>`, and a name that is a C++
keyword gets a trailing `_`. `Classes/Layouts/Layouts.h` includes them all and lists every
layout's widgets (`layout::kAll`); the layout test holds that list against the files, so
a layout changed without rerunning the generator fails the test. Give a widget the code
looks up a name in `screens_*.py`, so its constant reads well.

`tests/unit/asset_layouts_test.cpp` keeps, per layout, the list of widgets the screens
look up (tag or name, type, parent, starting visibility and touch) and checks the files
against it with the reader's own lookup rule.

`docs/art/layout-*.png` show each layout drawn by the engine the way its screen puts it
on the window (what the screen removes or shows at start, over what lies behind it):

    tools/layouts/render_shots.sh             # all pictures; or name some: ... shop buy

The shots are listed in `tools/layouts/shots.py`. `tools/layouts/preview.py` draws a
layout without the engine, for a quick look while editing.

## Conventions

- **Roots.** A dialog's root is a full-window (1280 x 720) panel that takes every touch and
  dims what is behind it, so nothing under a dialog reacts; its paper panel is a child.
  Centring the root on the window (anchor middle at the window centre, as the screens do)
  or leaving it at the origin with the default anchor gives the same picture. Layouts
  that lie over the map (player panel, menu, fertilizer panel, brushing panel) have a root
  the size of their content that takes no touches; only their panels take touches.
- **Tags the code gives the root.** The shop, the warehouse and the fertilizer panel add
  their layout under tag 1 and then look tag 1 up as the background. Lookups include the
  root, so in these three files the background *is* the root.
- **Lookup order.** `findWidgetByTag` / `findWidgetByName` search depth first in drawing
  order, the root included. Where code-made widgets carry tags that could repeat a layout
  tag, the layout puts the holder last: the laboratory's page view (pages are tagged with
  product keys) is the background's last child, and the activities window keeps panel 400
  before panel 300 (level-package buttons are tagged level + 310, up to 410).
- **Starting state.** Widgets the code shows later (marks, hints, sub-panels) start
  hidden; the tables say "hidden". Buttons the code switches on later start without
  touch where the screen expects it (menu buttons, the formal exam's start button).
- **Numbers.** Quantity and total texts of the buy and sell dialogs are `TextAtlas`
  widgets on the digit atlas `fonts/GUI/labelatlasimg.png`; every other text is a `Text`.
- **Default texts** are placeholders (or the catalogue's own text, so the pictures look
  real); the code sets every text it uses.
- **Wrapped list items.** A text that is a list item (announcement, VIP privileges) has
  `area` [width, 0]: it wraps at the width and its height is that of its text.
- **Pictures.** Names ending in `.png` without a folder are sprite frames of the 18 atlases
  (loaded by the loading scene); `pictures/ui/...` are files of the layout kit. The login
  layout uses files only, because it is shown before any atlas is loaded.

## Notes for the screens

- The formal and daily exams' choice marks (111-114, 211-214) take the touches of their
  answer row. A hidden widget takes no touches, so hiding the mark itself would leave no
  way to tick it again: each mark holds a hidden child named `tick`; show and hide that
  child to tick and untick, and keep the mark itself visible.
- The daily exam's result panel (300) has a close button, tag 310: the start panel's return
  button is hidden by then, so the screen should bind 310 to its return handler.
- The quiz's return panel `iv_isReturnBg` is a full-window image without a picture: it
  covers the quiz when the code brings it to the front, and lies behind the quiz
  (`exams_bg` has z-order 1) otherwise.
- The knowledge book (4, z-order 1) takes touches over its whole spread, so the chapter
  lists (14) under it get none while a chapter is open.
"""

NOTES = {
    "pictures/loginUI/loginUI_1.ExportJson": "Loading scene. 5: start hint (removed at start); 17: loading bar inside the frame 18.",
    "pictures/RoleUI/RoleUI_1.ExportJson": "Player panel, anchored top-left at (10, -10) of the panel layer. The three boxes fold into the experience box.",
    "pictures/itemChoiceUI/itemchoiceui_1.ExportJson": "Menu, anchored bottom-right at the menu layer. The two buttons wait under the toggle and slide 130 / 260 to the left.",
    "pictures/AnnouncementUI/AnnouncementUI_1.ExportJson": "Announcement panel. The list's first item is the text the code fills.",
    "dialog/setingUI_1.ExportJson": "Settings dialog (found by name under `bg`). The switches show the frames \"dialog/on.png\" / \"dialog/off.png\".",
    "pictures/exitDialogUI/exitDialog_1.ExportJson": "Exit dialog (found by name under `exitbg`).",
    "pictures/aboutGameUI/aboutgame_1.ExportJson": "About dialog (found by name under `aboutbg`).",
    "pictures/landExtandUI/Landextend_1.ExportJson": "Land-extension dialog (found by name under `dialogbg`). `littelland` and `titel` stand in the same place; the code shows one of them and the matching buttons.",
    "pictures/barrierUI/NewUI_1.ExportJson": "Barrier: an invisible full-window panel that takes every touch while a notice or box is up.",
    "pictures/messageUI/NewUI_1.ExportJson": "Warehouse sell-all confirmation.",
    "pictures/fertilizerUI/fertilizerUI_1.ExportJson": "Fertilizer panel, anchored (1, 0) in the bottom-right corner; the root is the panel (tag 1). The map stays touchable beside it.",
    "pictures/fertilizerMessageUI/NewUI_1.ExportJson": "Bush removal confirmation, anchored (1, 0) like the panel; full-window, its box stands over the panel.",
    "pictures/updateLandUI/updateLandUI_1.ExportJson": "Land upgrade. Per row: level text, price text, then the three marks in one place (the upgrade button goes where the level mark is).",
    "pictures/shopUI/Verdalune_1.ExportJson": "Shop and processing shop; the root is the background (tag 1). Tab bars 28 (seed shop) and 29 (processing shop) stand in the same place; each screen removes the other. Grids go at (27, 30), 1226 x 380, on the tray of the background; the scroll bar at (27, 20).",
    "pictures/buyUI/NewUI_1.ExportJson": "Buy dialog; warnings are added to the picture frame 37 at its bottom-right. The icons `timeIcon`, `secondTimeIcon`, `incomeIcon` and `experienceIcon` stand before texts 25-28: the dialog hides an icon whose line is empty, and gives `incomeIcon` the diamond when text 27 holds a tool's diamond price.",
    "pictures/storeUI/NewUI_1.ExportJson": "Warehouse and processing warehouse; the root is the background (tag 1). Tab bars 36 and 37 stand in the same place. Grids go at (27, 120), the scroll bar at (27, 105).",
    "pictures/sellUI/NewUI_1.ExportJson": "Sell dialog. The lock picture 61 sits at the left end of the switch 65 and moves 130 to the right when unlocked.",
    "pictures/buyGoldUI/buyGoldUI_1.ExportJson": "Gold exchange. 201-205 are tip buttons (ways to earn gold) with no action.",
    "pictures/buyDiamondUI/buyDiamondUI_1.ExportJson": "Diamond packages (buying is not open; the buttons say so).",
    "pictures/stirFriedUI/stirFriedUI_1.ExportJson": "Stir-fry workshop, anchored bottom-left. Boilers 10-12 stand on their bottom edge (anchor (0.5, 0)) at x 300, 640, 980, y 150 of the background, which is the whole window; their own picture is the locked look.",
    "pictures/unlockBoilerUI/unlockBoilerUI_1.ExportJson": "Unlock dialog, added to the workshop without a position (the full-window root covers it from the origin).",
    "pictures/stirFriedMaterialUI/stirFriedMaterialUI_1.ExportJson": "Material panel. Lists go at (162, 80), 172 x 500, beside the tab column. 48, 49 and 82 are always inactive.",
    "pictures/boilerUpdateUI/boilerUpdate_1.ExportJson": "Boiler upgrade, anchored bottom-left. 56 (ruby) and 32 (sapphire) are the stone labels, one shown at a time.",
    "pictures/brushBoilerUI/brushBoilerUI_1.ExportJson": "Brushing panel, anchored (1, 0) at (1280, 0). The go-shop button goes at 9's position + (0, 60).",
    "pictures/laboraryUI/laboraryUI_1.ExportJson": "Laboratory. 100 (exchange form) and 200 (rules) are full-window panels, hidden at first.",
    "pictures/teaKnowledgeUI/teaKnowledgeUI_1.ExportJson": "Knowledge book. The chapter lists go at (220, 30), 172 x 403, inside 14; tab titles follow the catalogue's chapter groups.",
    "pictures/teaTestUI/exams.ExportJson": "Graded quiz (found by name). \"timer\" starts at 30 and \"now_score\" at 0.",
    "pictures/teaTestUI/teaTest_1.ExportJson": "Grades screen. Status pictures and quiz buttons go to the right of each medal; 41-44 mark where the crowns go.",
    "pictures/TrueExamUI/TrueExamUI_1.ExportJson": "Formal exam. 10-50 are the sub-panels of the main panel 4; the exam panel 100 lies under 4 until it is raised. The question grid goes along the bottom (rows at y 160, 160 - (h + 5), ...).",
    "pictures/dayExamUI/dayExamUI_1.ExportJson": "Daily exam: start, exam and result panels in one place.",
    "pictures/activityUI/activityUI_1.ExportJson": "Activities. Panels 100-600 share one place on the right; only 200 is shown at first. Activity buttons go into list 5.",
    "pictures/VIPUI/VIPUI_1.ExportJson": "VIP window. 10 shows a grey badge until the code loads \"VIP%d.png\"; 15 is the level list with images 16-20.",
    "pictures/beeUI/beeUI_1.ExportJson": "Bee window. No title ribbon: the honeycomb plate hangs from the middle of the main panel's top edge. 20 and 25 are full-window panels, hidden at first.",
    "pictures/openBoxUI/openBoxUI_1.ExportJson": "Award box. 101, 200 and 300 are full-window panels, hidden at first.",
}


def _rows(w, ancestor, out, with_names):
    tag, name = w.get("tag", -1), w.get("name", "")
    if tag >= 0 or (with_names and name):
        state = []
        if not w.get("visible", True):
            state.append("hidden")
        if "touchEnabled" in w:
            state.append("touch on" if w["touchEnabled"] else "touch off")
        text = w.get("text", "")
        if len(text) > 16:
            text = text[:15] + "…"
        out.append("| %s | %s | %s | %s | %s | %s |" % (
            tag if tag >= 0 else "", "`%s`" % name if name else "", w["type"], ancestor,
            ", ".join(state), text.replace("\n", " ").replace("|", "/")))
        here = str(tag) if tag >= 0 else "`%s`" % name
    else:
        here = ancestor
    for c in w.get("children", []):
        _rows(c, here, out, with_names)


BY_NAME = {"dialog/setingUI_1.ExportJson", "pictures/exitDialogUI/exitDialog_1.ExportJson",
           "pictures/aboutGameUI/aboutgame_1.ExportJson",
           "pictures/landExtandUI/Landextend_1.ExportJson",
           "pictures/itemChoiceUI/itemchoiceui_1.ExportJson", "pictures/teaTestUI/exams.ExportJson"}


def write(path, assets, layouts):
    parts = [INTRO, "## Layouts\n"]
    for rel in sorted(layouts):
        with open(os.path.join(assets, rel), encoding="utf-8") as f:
            doc = json.load(f)
        parts.append("### `%s`\n\n%s\n" % (rel, NOTES.get(rel, "")))
        rows = ["| tag | name | type | in | at start | text |", "|---|---|---|---|---|---|"]
        _rows(doc["root"], "root", rows, rel in BY_NAME)
        parts.append("\n".join(rows) + "\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
