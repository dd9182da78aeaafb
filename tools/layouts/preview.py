"""Quick look at a layout file without the engine: draws it the way the reader lays it out.

    /usr/bin/python3 -m tools.layouts.preview LAYOUT.ExportJson OUT.png [--hidden]
        [--remove TAG ...] [--show TAG ...] [--backdrop PICTURE] [--at X,Y --anchor AX,AY]

Only for checking composition while editing; the pictures in docs/art come from the
engine. --hidden draws hidden widgets too (half transparent), --remove drops widgets by
tag as a screen does at start, --show makes hidden ones visible.
"""

import argparse
import json
import math
import os
import sys

import cairo
from PIL import Image

from . import frames as F

ASSETS = F.ASSETS
FONT = "WenQuanYi Micro Hei"
_cache = {}
_frames = None


def _surface_of(ref):
    global _frames
    if ref in _cache:
        return _cache[ref]
    if _frames is None:
        _frames = F.frames()
    surf = None
    if ref in _frames:
        tex, x, y, w, h = _frames[ref]
        im = Image.open(tex).convert("RGBA").crop((x, y, x + w, y + h))
        surf = _pil_to_surface(im)
    elif os.path.exists(os.path.join(ASSETS, ref)):
        surf = _pil_to_surface(Image.open(os.path.join(ASSETS, ref)).convert("RGBA"))
    _cache[ref] = surf
    return surf


def _pil_to_surface(im):
    import io
    buf = io.BytesIO()
    im.save(buf, "PNG")
    buf.seek(0)
    return cairo.ImageSurface.create_from_png(buf)


def _font(ctx, size):
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def _wrap(ctx, text, width):
    lines = []
    for para in text.split("\n"):
        if width <= 0:
            lines.append(para)
            continue
        cur = ""
        for ch in para:
            if ctx.text_extents(cur + ch).x_advance > width and cur:
                lines.append(cur)
                cur = ch
            else:
                cur += ch
        lines.append(cur)
    return lines


def _text_size(ctx, w):
    _font(ctx, w.get("fontSize", 24))
    fe = ctx.font_extents()
    lh = fe[0] + fe[1]
    area = w.get("area")
    lines = _wrap(ctx, w.get("text", ""), area[0] if area else 0)
    tw = max([ctx.text_extents(l).x_advance for l in lines] + [0])
    th = lh * len(lines)
    if area:
        return (area[0], area[1] if area[1] > 0 else th), lines, lh
    return (tw, th), lines, lh


class Renderer:
    def __init__(self, ctx, show_hidden=False):
        self.ctx, self.show_hidden = ctx, show_hidden

    def content_size(self, w):
        if "size" in w:
            return tuple(w["size"])
        t = w["type"]
        ref = {"ImageView": w.get("image"), "Button": w.get("normal"),
               "LoadingBar": w.get("image"), "CheckBox": w.get("background")}.get(t)
        if ref:
            s = _surface_of(ref)
            return (s.get_width(), s.get_height()) if s else (64, 64)
        if t in ("Text", "TextField"):
            return _text_size(self.ctx, w)[0]
        if t == "TextAtlas":
            return (len(w.get("text", "")) * w.get("itemWidth", 24), w.get("itemHeight", 32))
        return (0, 0)

    def draw(self, w, parent_alpha=1.0, forced_pos=None):
        if not w.get("visible", True) and not self.show_hidden:
            return
        ctx = self.ctx
        alpha = parent_alpha * w.get("opacity", 255) / 255.0
        if not w.get("visible", True):
            alpha *= 0.45
        t = w["type"]
        size = self.content_size(w)
        default_anchor = (0, 0) if t in ("Layout", "ListView", "PageView") else (0.5, 0.5)
        ax, ay = w.get("anchor", default_anchor)
        px, py = forced_pos if forced_pos else w.get("position", (0, 0))
        sx, sy = w.get("scale", (1, 1))
        ctx.save()
        ctx.translate(px, py)
        ctx.rotate(-math.radians(w.get("rotation", 0)))
        ctx.scale(sx, sy)
        ctx.translate(-ax * size[0], -ay * size[1])
        self.paint_self(w, t, size, alpha)
        clip = w.get("clipping", t in ("ListView", "PageView"))
        if clip:
            ctx.rectangle(0, 0, size[0], size[1])
            ctx.clip()
        kids = sorted(enumerate(w.get("children", [])), key=lambda iw: (iw[1].get("zOrder", 0), iw[0]))
        if t == "ListView":
            self.lay_list(w, size, [k for _, k in kids], alpha)
        elif t == "PageView":
            if kids:
                self.draw(dict(kids[0][1], size=kids[0][1].get("size", size)), alpha, (0, 0))
        else:
            for _, k in kids:
                self.draw(k, alpha)
        ctx.restore()

    def lay_list(self, w, size, kids, alpha):
        margin = w.get("itemMargin", 0)
        if w.get("direction", "vertical") == "vertical":
            y = size[1]
            for k in kids:
                ks = self.content_size(k)
                y -= ks[1]
                g = w.get("gravity", "left")
                x = 0 if g == "left" else (size[0] - ks[0] if g == "right" else (size[0] - ks[0]) / 2)
                self.draw(dict(k, anchor=(0, 0)), alpha, (x, y))
                y -= margin
        else:
            x = 0
            for k in kids:
                ks = self.content_size(k)
                g = w.get("gravity", "top")
                y = size[1] - ks[1] if g == "top" else (0 if g == "bottom" else (size[1] - ks[1]) / 2)
                self.draw(dict(k, anchor=(0, 0)), alpha, (x, y))
                x += ks[0] + margin

    def image(self, ref, x, y, w, h, alpha, crop_w=None, grey=False):
        s = _surface_of(ref) if ref else None
        ctx = self.ctx
        ctx.save()
        if s is None:
            if ref:
                ctx.rectangle(x, y, w, h)
                ctx.set_source_rgba(1, 0, 1, 0.35 * alpha)
                ctx.fill()
                self.label(ref, x + w / 2, y + h / 2, 12, (0.4, 0, 0.4), alpha)
            ctx.restore()
            return
        ctx.translate(x, y + h)
        ctx.scale(w / s.get_width(), -h / s.get_height())
        if crop_w is not None:
            ctx.rectangle(0, 0, crop_w, s.get_height())
            ctx.clip()
        ctx.set_source_surface(s, 0, 0)
        ctx.paint_with_alpha(alpha * (0.55 if grey else 1.0))
        ctx.restore()

    def label(self, text, cx, cy, size, rgb, alpha):
        ctx = self.ctx
        ctx.save()
        _font(ctx, size)
        ext = ctx.text_extents(text)
        ctx.translate(cx - ext.x_advance / 2, cy)
        ctx.scale(1, -1)
        ctx.move_to(0, size * 0.35)
        ctx.set_source_rgba(*rgb, alpha)
        ctx.show_text(text)
        ctx.restore()

    def paint_self(self, w, t, size, alpha):
        ctx = self.ctx
        W_, H_ = size
        if t in ("Layout", "ListView", "PageView"):
            bg = w.get("background")
            if bg and "color" in bg:
                c = bg["color"]
                ctx.rectangle(0, 0, W_, H_)
                ctx.set_source_rgba(c[0] / 255, c[1] / 255, c[2] / 255, alpha * bg.get("opacity", 255) / 255)
                ctx.fill()
            elif bg and bg.get("image"):
                self.image(bg["image"], 0, 0, W_, H_, alpha)
        elif t == "ImageView":
            self.image(w.get("image"), 0, 0, W_, H_, alpha)
        elif t == "Button":
            ref = w.get("normal")
            if not w.get("enabled", True) and w.get("disabled"):
                ref = w["disabled"]
            self.image(ref, 0, 0, W_, H_, alpha)
            if w.get("title"):
                c = w.get("titleColor", (255, 255, 255))
                self.label(w["title"], W_ / 2, H_ / 2, w.get("titleSize", 24),
                           tuple(x / 255 for x in c), alpha)
        elif t == "LoadingBar":
            s = _surface_of(w.get("image")) if w.get("image") else None
            if s:
                pct = w.get("percent", 0) / 100.0
                self.image(w["image"], 0, 0, W_, H_, alpha, crop_w=s.get_width() * pct)
        elif t == "CheckBox":
            self.image(w.get("background"), 0, 0, W_, H_, alpha)
            if w.get("selected"):
                self.image(w.get("cross"), 0, 0, W_, H_, alpha)
        elif t == "TextAtlas":
            cm = _surface_of(w.get("charMap", ""))
            iw, ih = w.get("itemWidth", 24), w.get("itemHeight", 32)
            start = ord(w.get("startChar", "0"))
            for i, ch in enumerate(w.get("text", "")):
                if cm is None:
                    continue
                idx = ord(ch) - start
                cols = max(1, cm.get_width() // iw)
                gx, gy = (idx % cols) * iw, (idx // cols) * ih
                ctx.save()
                ctx.translate(i * iw, ih)
                ctx.scale(1, -1)
                ctx.rectangle(0, 0, iw, ih)
                ctx.clip()
                ctx.set_source_surface(cm, -gx, -gy)
                c = w.get("color", (255, 255, 255))
                ctx.paint_with_alpha(alpha)
                ctx.restore()
        elif t in ("Text", "TextField"):
            text = w.get("text", "")
            col = w.get("color", (255, 255, 255))
            if t == "TextField":
                ctx.rectangle(0, 0, W_, H_)
                ctx.set_source_rgba(1, 1, 1, 0.0)
                ctx.fill()
                if not text:
                    text, col = w.get("placeholder", ""), (170, 150, 130)
            (tw, th), lines, lh = _text_size(ctx, dict(w, text=text))
            _font(ctx, w.get("fontSize", 24))
            fe = ctx.font_extents()
            ha, va = w.get("hAlign", "left"), w.get("vAlign", "top")
            total = lh * len(lines)
            if va == "top":
                y0 = H_
            elif va == "center":
                y0 = H_ / 2 + total / 2
            else:
                y0 = total
            for i, line in enumerate(lines):
                lw = ctx.text_extents(line).x_advance
                x = 0 if ha == "left" else ((W_ - lw) / 2 if ha == "center" else W_ - lw)
                ctx.save()
                ctx.translate(x, y0 - i * lh - fe[0])
                ctx.scale(1, -1)
                ctx.move_to(0, 0)
                ctx.set_source_rgba(col[0] / 255, col[1] / 255, col[2] / 255, alpha)
                ctx.show_text(line)
                ctx.restore()


def prune(w, remove, show, opts=None):
    """Apply what a screen does at start: remove by tag, show by tag, and the extra
    options of a shot (names to show/hide/move, bar percents, z-orders)."""
    o = opts or {}
    if w.get("tag") in show or w.get("name") in o.get("show_names", ()):
        w["visible"] = True
    if w.get("name") in o.get("hide_names", ()):
        w["visible"] = False
    if w.get("name") in o.get("move_names", {}):
        w["position"] = list(o["move_names"][w["name"]])
    if w.get("tag") in o.get("percent", {}):
        w["percent"] = o["percent"][w["tag"]]
    if w.get("tag") in o.get("z", {}):
        w["zOrder"] = o["z"][w["tag"]]
    w["children"] = [prune(c, remove, show, o) for c in w.get("children", [])
                     if c.get("tag") not in remove]
    return w


def render(layout_path, out_png, show_hidden=False, remove=(), show=(), backdrop=None,
           at=None, anchor=None, size=(1280, 720), **opts):
    with open(layout_path, encoding="utf-8") as f:
        doc = json.load(f)
    root = prune(doc["root"], set(remove), set(show), opts)
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, *size)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.08, 0.08, 0.08)
    ctx.paint()
    ctx.translate(0, size[1])
    ctx.scale(1, -1)
    r = Renderer(ctx, show_hidden)
    if backdrop:
        r.image(backdrop, 0, 0, size[0], size[1], 1.0)
    if at is not None:
        root["position"] = list(at)
    if anchor is not None:
        root["anchor"] = list(anchor)
    r.draw(root)
    surf.write_to_png(out_png)


def render_shots(outdir, names=None):
    from . import shots
    os.makedirs(outdir, exist_ok=True)
    done = []
    for name, (path, opts) in sorted(shots.SHOTS.items()):
        if names and name not in names:
            continue
        out = os.path.join(outdir, "layout-%s.png" % name)
        render(os.path.join(ASSETS, path), out, **opts)
        done.append(out)
    return done


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--shots":
        for p in render_shots(sys.argv[2], sys.argv[3:]):
            print(p)
        return
    ap = argparse.ArgumentParser()
    ap.add_argument("layout")
    ap.add_argument("out")
    ap.add_argument("--hidden", action="store_true")
    ap.add_argument("--remove", type=int, nargs="*", default=[])
    ap.add_argument("--show", type=int, nargs="*", default=[])
    ap.add_argument("--backdrop")
    ap.add_argument("--at")
    ap.add_argument("--anchor")
    a = ap.parse_args()
    at = tuple(float(v) for v in a.at.split(",")) if a.at else None
    anchor = tuple(float(v) for v in a.anchor.split(",")) if a.anchor else None
    render(a.layout, a.out, a.hidden, a.remove, a.show, a.backdrop, at, anchor)


if __name__ == "__main__":
    main()
