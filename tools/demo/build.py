"""Builds the widget demo: its pictures and its layout file under assets/demo/.

Run with the system interpreter from the repository root:

    /usr/bin/python3 -m tools build demo

Deterministic: the same sources give byte-identical files.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from .. import artlib as A

OUT = os.path.join(ROOT, "assets", "demo")
INK = list(A.PALETTE["ink"])

TEAS = ["西湖龙井", "碧螺春", "黄山毛峰", "信阳毛尖", "铁观音", "大红袍",
        "祁门红茶", "普洱茶", "白毫银针", "君山银针"]

PAGES = [
    ("采茶", "清明前后，采下一芽一叶的嫩梢，叶子越嫩，茶越鲜。"),
    ("炒茶", "鲜叶摊晾后下锅杀青，手法有抖、搭、拓、捺，锅温要稳。"),
    ("品茶", "八十度左右的水冲泡绿茶，先闻香，再看汤色，后品滋味。"),
]
PAGE_COLOURS = [(226, 240, 200), (246, 230, 196), (214, 232, 236)]


def pictures():
    # Background: sky over terraced tea hills.
    s, ctx = A.surface(1280, 720)
    ctx.rectangle(0, 0, 1280, 720)
    ctx.set_source(A.vgradient(0, 720, A.PALETTE["sky"], A.PALETTE["leaf_pale"]))
    ctx.fill()
    for i, (cy, col) in enumerate([(620, "leaf_light"), (700, "leaf"), (780, "leaf_dark")]):
        A.ellipse(ctx, 300 + i * 380, cy, 620, 200)
        ctx.set_source_rgba(*A.rgb(A.PALETTE[col], 0.55))
        ctx.fill()
    A.save_png(s, os.path.join(OUT, "demo_bg.png"))

    A.save_png(A.panel(440, 580), os.path.join(OUT, "demo_panel.png"))
    A.save_png(A.panel(690, 360, radius=14), os.path.join(OUT, "demo_frame.png"))
    A.save_png(A.panel(380, 64, radius=12, border=3, shadow=False, inner_line=False),
               os.path.join(OUT, "demo_row.png"))
    A.save_png(A.panel(300, 52, radius=10, border=3, shadow=False, inner_line=False),
               os.path.join(OUT, "demo_field.png"))
    for name, (w, h, scheme) in {"demo_btn": (150, 56, "green"), "demo_pick": (96, 44, "gold")}.items():
        n, p, d = A.button_set(w, h, scheme)
        A.save_png(n, os.path.join(OUT, name + ".png"))
        A.save_png(p, os.path.join(OUT, name + "_p.png"))
        A.save_png(d, os.path.join(OUT, name + "_d.png"))

    # Check box (and its pressed look), its tick, the loading bar's trough.
    for name, (w, h, r, fill) in {"demo_box": (44, 44, 8, "paper"), "demo_box_p": (44, 44, 8, "paper_shade"),
                                  "demo_bar_bg": (360, 28, 12, "paper_shade")}.items():
        s, ctx = A.surface(w, h)
        A.rounded_rect(ctx, 3, 3, w - 6, h - 6, r)
        A.fill_outline(ctx, A.PALETTE[fill], "ink", 3)
        A.save_png(s, os.path.join(OUT, name + ".png"))
    s, ctx = A.surface(36, 36)
    ctx.move_to(6, 19)
    ctx.line_to(14, 28)
    ctx.line_to(30, 7)
    ctx.set_source_rgba(*A.rgb(A.PALETTE["leaf_dark"]))
    ctx.set_line_width(6)
    ctx.stroke()
    A.save_png(s, os.path.join(OUT, "demo_tick.png"))

    # The bar's green fill.
    s, ctx = A.surface(348, 18)
    A.rounded_rect(ctx, 0, 0, 348, 18, 9)
    ctx.set_source(A.vgradient(0, 18, A.PALETTE["leaf_light"], A.PALETTE["leaf"]))
    ctx.fill()
    A.save_png(s, os.path.join(OUT, "demo_bar.png"))

    # A leaf for the pages.
    s, ctx = A.canvas(120, 100)
    A.leaf(ctx, 58, 90, 74, 40, -0.45)
    A.leaf(ctx, 60, 90, 52, 30, 0.6)
    A.save_png(s, os.path.join(OUT, "demo_leaf.png"))


def text(tag, name, s, pos, size, anchor=None, **kw):
    w = {"type": "Text", "name": name, "text": s, "fontSize": size, "color": kw.pop("color", INK),
         "position": pos}
    if tag is not None:
        w["tag"] = tag
    if anchor is not None:
        w["anchor"] = anchor
    w.update(kw)
    return w


def button(name, title, pos, picture="demo_btn", size=26):
    return {"type": "Button", "name": name, "normal": "demo/%s.png" % picture,
            "pressed": "demo/%s_p.png" % picture, "disabled": "demo/%s_d.png" % picture,
            "title": title, "titleSize": size, "titleColor": [255, 255, 255], "position": pos}


def layout():
    rows = []
    for i, tea in enumerate(TEAS):
        rows.append({"type": "Layout", "name": "row%d" % (i + 1), "tag": 100 + i, "size": [380, 64],
                     "background": {"image": "demo/demo_row.png"}, "children": [
                         text(None, "teaName", tea, [20, 32], 26, [0, 0.5]),
                         button("pick", "选择", [320, 34], "demo_pick", 22)]})
    pages = []
    for i, ((title, body), colour) in enumerate(zip(PAGES, PAGE_COLOURS)):
        pages.append({"type": "Layout", "name": "page%d" % (i + 1),
                      "background": {"color": list(colour), "opacity": 255}, "children": [
                          {"type": "ImageView", "image": "demo/demo_leaf.png", "position": [110, 250]},
                          text(None, "pageTitle", "第%d页 · %s" % (i + 1, title), [200, 250], 40, [0, 0.5]),
                          text(None, "pageBody", body, [60, 170], 26, [0, 1], area=[540, 120])]})
    root = {
        "type": "Layout", "name": "root", "size": [1280, 720],
        "background": {"image": "demo/demo_bg.png"},
        "children": [
            text(1, "title", "茶园控件演示", [640, 670], 44),
            {"type": "ImageView", "name": "listPanel", "image": "demo/demo_panel.png", "position": [250, 340],
             "children": [
                 text(None, "listTitle", "茶叶清单（拖动滚动）", [220, 540], 28),
                 {"type": "ListView", "name": "teaList", "tag": 10, "size": [380, 470], "position": [28, 40],
                  "itemMargin": 8, "bounce": True, "inertia": True, "gravity": "centerHorizontal",
                  "children": rows}]},
            {"type": "ImageView", "name": "pageFrame", "image": "demo/demo_frame.png", "position": [848, 464]},
            {"type": "PageView", "name": "pages", "tag": 20, "size": [660, 330], "position": [520, 300],
             "children": pages},
            button("prevPage", "上一页", [640, 250]),
            text(21, "pageIndicator", "1 / 3", [850, 250], 30),
            button("nextPage", "下一页", [1060, 250]),
            {"type": "CheckBox", "name": "music", "tag": 30, "background": "demo/demo_box.png",
             "backgroundSelected": "demo/demo_box_p.png", "cross": "demo/demo_tick.png",
             "selected": True, "position": [560, 180]},
            text(None, "musicLabel", "背景音乐", [600, 180], 28, [0, 0.5]),
            {"type": "ImageView", "name": "barTrough", "image": "demo/demo_bar_bg.png", "position": [980, 180],
             "children": [{"type": "LoadingBar", "name": "growth", "tag": 40, "image": "demo/demo_bar.png",
                           "percent": 35, "position": [180, 14]}]},
            text(41, "growthLabel", "生长 35%", [980, 215], 22),
            {"type": "ImageView", "name": "fieldBox", "image": "demo/demo_field.png", "position": [700, 110],
             "children": [{"type": "TextField", "name": "gardenName", "tag": 50, "placeholder": "点这里给茶园起名",
                           "fontSize": 26, "maxLength": 10, "size": [270, 40], "position": [150, 26], "color": INK,
                           "touchEnabled": True}]},
            text(60, "status", "点按钮、拖动清单或翻页试试", [640, 40], 26),
        ],
    }
    return {"format": "verdalune-layout", "version": 1, "root": root}


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures()
    with open(os.path.join(OUT, "widgets_demo.ExportJson"), "w", encoding="utf-8") as f:
        json.dump(layout(), f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
