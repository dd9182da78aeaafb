"""Shared drawing helpers for every Verdalune picture generator.

One warm storybook look: flat shapes, soft vertical gradients, brown outlines,
cream paper panels, rounded buttons. Import with

    from tools import artlib as A

Colours are (r, g, b) tuples of 0..255 ints. Every drawing function takes a
cairo context. Surfaces are cairo ARGB32 image surfaces; `save_png` / `save_jpg`
write them without timestamps so output is byte-stable run to run.

The API below is stable; add to it, do not change signatures.
"""

import io
import math
import subprocess

import cairo
from PIL import Image

# ---------------------------------------------------------------- palette
PALETTE = {
    # text and borders
    "ink": (107, 43, 31),          # the brown of every text and panel border
    "ink_soft": (150, 90, 60),
    "ink_dark": (70, 30, 20),
    # paper
    "paper": (252, 243, 222),
    "paper_shade": (238, 222, 186),
    "paper_edge": (214, 186, 140),
    # tea greens
    "leaf_dark": (44, 100, 50),
    "leaf": (84, 152, 64),
    "leaf_light": (146, 198, 92),
    "leaf_pale": (206, 232, 150),
    # earth
    "soil_dark": (104, 66, 40),
    "soil": (150, 100, 58),
    "soil_light": (196, 146, 92),
    "sand": (228, 200, 146),
    # wood
    "wood_dark": (112, 66, 36),
    "wood": (166, 106, 58),
    "wood_light": (206, 150, 92),
    # accents
    "gold": (244, 196, 64),
    "gold_dark": (196, 134, 30),
    "gold_light": (255, 230, 140),
    "red": (204, 72, 52),
    "red_dark": (150, 44, 34),
    "blue": (72, 130, 204),
    "blue_dark": (40, 84, 150),
    "water": (110, 182, 220),
    "water_dark": (62, 130, 180),
    "sky": (188, 226, 242),
    "white": (255, 255, 255),
    "black": (0, 0, 0),
    "grey": (172, 166, 156),
    "grey_dark": (120, 114, 106),
    "shadow": (60, 36, 20),
}

# Button colour schemes: (light top, dark bottom, outline)
BUTTON_SCHEMES = {
    "green": ((132, 196, 84), (64, 136, 52), (40, 88, 36)),
    "gold": ((255, 214, 96), (222, 152, 40), (150, 92, 24)),
    "red": ((234, 118, 88), (190, 64, 48), (124, 38, 28)),
    "brown": ((210, 150, 96), (150, 94, 54), (107, 43, 31)),
    "paper": ((255, 250, 236), (236, 218, 182), (107, 43, 31)),
    "blue": ((120, 176, 234), (60, 112, 190), (34, 70, 128)),
}
DISABLED_SCHEME = ((206, 202, 194), (158, 152, 144), (110, 104, 98))

FONT_FAMILY = "WenQuanYi Micro Hei"


def rgb(c, a=1.0):
    """Colour tuple (0..255) -> cairo (0..1) components with alpha."""
    if isinstance(c, str):
        c = PALETTE[c]
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a)


def mix(c1, c2, t):
    """Blend two colours, t=0 gives c1."""
    if isinstance(c1, str):
        c1 = PALETTE[c1]
    if isinstance(c2, str):
        c2 = PALETTE[c2]
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def font_file():
    """Path of the WenQuanYi Micro Hei file, found through fontconfig."""
    out = subprocess.run(["fc-match", "-f", "%{file}", FONT_FAMILY],
                         capture_output=True, text=True, check=True).stdout
    return out.strip()


# ---------------------------------------------------------------- surfaces
def surface(w, h):
    """New transparent ARGB surface and a context on it."""
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, ctx


def canvas(size, base):
    """Square surface of `size` pixels whose context draws in `base` x `base` units,
    so one drawing serves every size of an icon."""
    s, ctx = surface(size, size)
    k = size / float(base)
    ctx.scale(k, k)
    return s, ctx


def to_pil(surf):
    """Cairo surface -> PIL RGBA image (un-premultiplied)."""
    buf = io.BytesIO()
    surf.write_to_png(buf)
    buf.seek(0)
    img = Image.open(buf)
    img.load()
    return img.convert("RGBA")


def from_pil(img):
    """PIL image -> cairo surface."""
    buf = io.BytesIO()
    img.convert("RGBA").save(buf, "PNG")
    buf.seek(0)
    return cairo.ImageSurface.create_from_png(buf)


def save_png(surf_or_img, path):
    """Write a PNG with no time or text chunks (deterministic)."""
    img = surf_or_img if isinstance(surf_or_img, Image.Image) else to_pil(surf_or_img)
    img.save(path, "PNG", optimize=True)


def save_jpg(surf_or_img, path, quality=88):
    img = surf_or_img if isinstance(surf_or_img, Image.Image) else to_pil(surf_or_img)
    img.convert("RGB").save(path, "JPEG", quality=quality, optimize=True,
                            progressive=False, subsampling=0)


# ---------------------------------------------------------------- paths
def rounded_rect(ctx, x, y, w, h, r):
    """Add a rounded rectangle path (top-left origin, y down)."""
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def polygon(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)


# ---------------------------------------------------------------- paint
def gradient(x0, y0, x1, y1, stops):
    """Linear gradient pattern. stops: [(offset, colour[, alpha]), ...]."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for st in stops:
        off, col = st[0], st[1]
        a = st[2] if len(st) > 2 else 1.0
        g.add_color_stop_rgba(off, *rgb(col, a))
    return g


def vgradient(y0, y1, top, bottom):
    """Vertical two-colour gradient, the default fill of the style."""
    return gradient(0, y0, 0, y1, [(0, top), (1, bottom)])


def radial(cx, cy, r, inner, outer, a_in=1.0, a_out=1.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb(inner, a_in))
    g.add_color_stop_rgba(1, *rgb(outer, a_out))
    return g


def fill_outline(ctx, fill, outline="ink", width=3.0, alpha=1.0):
    """Fill the current path (colour or pattern) and stroke it with the outline."""
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        ctx.set_source_rgba(*rgb(fill, alpha))
    if outline is None or width <= 0:
        ctx.fill()
        return
    ctx.fill_preserve()
    outline_path(ctx, outline, width)


def outline_path(ctx, color="ink", width=3.0, alpha=1.0):
    """Stroke the current path in the style's outline."""
    ctx.set_source_rgba(*rgb(color, alpha))
    ctx.set_line_width(width)
    ctx.stroke()


def outline(surf, color="ink", width=2, alpha=1.0):
    """Return a new surface: the picture with a solid outline grown around its shape."""
    img = to_pil(surf)
    from PIL import ImageFilter
    a = img.getchannel("A")
    grown = a.filter(ImageFilter.MaxFilter(width * 2 + 1))
    col = PALETTE[color] if isinstance(color, str) else color
    base = Image.new("RGBA", img.size, tuple(col) + (0,))
    base.putalpha(grown.point(lambda v: int(v * alpha)))
    base.alpha_composite(img)
    return from_pil(base)


def soft_shadow(ctx, draw_path, dx=0, dy=4, alpha=0.25, color="shadow"):
    """Paint the path given by draw_path(ctx) offset as a flat drop shadow."""
    ctx.save()
    ctx.translate(dx, dy)
    draw_path(ctx)
    ctx.set_source_rgba(*rgb(color, alpha))
    ctx.fill()
    ctx.restore()


def gloss(ctx, x, y, w, h, r, alpha=0.35):
    """Soft white highlight over the upper part of a rounded shape."""
    rounded_rect(ctx, x + r * 0.35, y + h * 0.08, w - r * 0.7, h * 0.42, r * 0.7)
    ctx.set_source(gradient(0, y, 0, y + h * 0.5,
                            [(0, "white", alpha), (1, "white", 0.0)]))
    ctx.fill()


# ---------------------------------------------------------------- text
def text_extents(ctx, s, size, bold=True):
    ctx.select_font_face(FONT_FAMILY, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    return ctx.text_extents(s)


def text(ctx, s, x, y, size, color="ink", align="center", bold=True,
         stroke=None, stroke_width=0.0, alpha=1.0):
    """Draw one line of text; (x, y) is the anchor: align left/center/right,
    vertically centred on y. Optional stroke draws a halo behind the glyphs."""
    ctx.save()
    ctx.select_font_face(FONT_FAMILY, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)
    ext = ctx.text_extents(s)
    asc, desc = ctx.font_extents()[0], ctx.font_extents()[1]
    if align == "center":
        tx = x - ext.x_advance / 2.0
    elif align == "right":
        tx = x - ext.x_advance
    else:
        tx = x
    ty = y + (asc - desc) / 2.0
    ctx.move_to(tx, ty)
    ctx.text_path(s)
    if stroke is not None and stroke_width > 0:
        ctx.set_source_rgba(*rgb(stroke, alpha))
        ctx.set_line_width(stroke_width * 2)
        ctx.stroke_preserve()
    ctx.set_source_rgba(*rgb(color, alpha))
    ctx.fill()
    ctx.restore()
    return ext.x_advance


# ---------------------------------------------------------------- widgets
def panel(w, h, radius=18, border=4, style="paper", shadow=True, inner_line=True):
    """Cream paper panel with a brown border. Returns a surface of exactly w x h.

    style: "paper" (cream), "wood" (brown board), "dark" (translucent brown)."""
    s, ctx = surface(w, h)
    x, y, pw, ph = border / 2.0, border / 2.0, w - border - (3 if shadow else 0), h - border - (4 if shadow else 0)
    if shadow:
        soft_shadow(ctx, lambda c: rounded_rect(c, x + 3, y + 4, pw, ph, radius), 0, 0, 0.22)
    if style == "wood":
        top, bottom, line = PALETTE["wood_light"], PALETTE["wood"], PALETTE["ink"]
    elif style == "dark":
        top, bottom, line = (90, 52, 34), (64, 36, 24), PALETTE["ink_dark"]
    else:
        top, bottom, line = PALETTE["paper"], PALETTE["paper_shade"], PALETTE["ink"]
    rounded_rect(ctx, x, y, pw, ph, radius)
    fill_outline(ctx, vgradient(y, y + ph, top, bottom), line, border)
    if inner_line and min(pw, ph) > 4 * radius * 0.6 + 12:
        inset = border + 5
        rounded_rect(ctx, x + inset, y + inset, pw - 2 * inset, ph - 2 * inset,
                     max(2, radius - inset * 0.6))
        ctx.set_source_rgba(*rgb(PALETTE["paper_edge"] if style == "paper" else lighten(line, 0.35), 0.9))
        ctx.set_line_width(1.5)
        ctx.set_dash([6, 4])
        ctx.stroke()
        ctx.set_dash([])
    return s


def draw_button(ctx, x, y, w, h, state="normal", scheme="green", radius=None,
                caption=None, caption_size=None, caption_color=None, border=3):
    """Draw a rounded button in the rectangle. state: normal, pressed, disabled."""
    r = radius if radius is not None else min(h / 2.0, 16)
    top, bottom, line = DISABLED_SCHEME if state == "disabled" else BUTTON_SCHEMES[scheme]
    depth = max(3, int(h * 0.08))
    bx, by, bw, bh = x + border / 2, y + border / 2, w - border, h - border - depth
    if state == "pressed":
        by += depth * 0.7
        top, bottom = darken(top, 0.12), darken(bottom, 0.12)
    # base (the button's thickness)
    rounded_rect(ctx, bx, y + border / 2 + depth, bw, bh, r)
    ctx.set_source_rgba(*rgb(darken(bottom, 0.3)))
    ctx.fill_preserve()
    outline_path(ctx, line, border)
    # face
    rounded_rect(ctx, bx, by, bw, bh, r)
    fill_outline(ctx, vgradient(by, by + bh, top, bottom), line, border)
    if state != "pressed":
        gloss(ctx, bx, by, bw, bh, r, 0.4 if state == "normal" else 0.2)
    if caption:
        size = caption_size or max(12, int(bh * 0.5))
        if caption_color is None:
            col = (255, 255, 255) if scheme not in ("paper",) else PALETTE["ink"]
        else:
            col = caption_color
        halo = darken(line, 0.1) if scheme != "paper" else None
        if state == "disabled":
            col, halo = (240, 238, 234), DISABLED_SCHEME[2]
        text(ctx, caption, bx + bw / 2, by + bh / 2, size, col, "center", True,
             stroke=halo, stroke_width=2.0 if halo else 0)


def button(w, h, state="normal", scheme="green", caption=None, caption_size=None,
           caption_color=None, radius=None):
    """A button picture of exactly w x h for the given state."""
    s, ctx = surface(w, h)
    draw_button(ctx, 0, 0, w, h, state, scheme, radius, caption, caption_size, caption_color)
    return s


def button_set(w, h, scheme="green", caption=None, caption_size=None, caption_color=None,
               radius=None):
    """(normal, pressed, disabled) surfaces of one button."""
    return tuple(button(w, h, st, scheme, caption, caption_size, caption_color, radius)
                 for st in ("normal", "pressed", "disabled"))


def grey_out(surf, keep=0.25):
    """Disabled look of any picture: desaturated and lightened."""
    img = to_pil(surf)
    from PIL import ImageOps
    a = img.getchannel("A")
    g = ImageOps.grayscale(img.convert("RGB")).convert("RGB")
    g = Image.blend(g, img.convert("RGB"), keep)
    g = Image.blend(g, Image.new("RGB", img.size, (235, 232, 226)), 0.25)
    g.putalpha(a)
    return from_pil(g)


def darker(surf, amount=0.18):
    """Pressed look of any picture: the same picture slightly darker."""
    img = to_pil(surf)
    a = img.getchannel("A")
    rgb_img = img.convert("RGB").point(lambda v: int(v * (1 - amount)))
    rgb_img.putalpha(a)
    return from_pil(rgb_img)


def ribbon(ctx, cx, cy, w, h, color="red", caption=None, caption_size=None):
    """Title ribbon with folded tails, centred at (cx, cy)."""
    top, bottom, line = BUTTON_SCHEMES.get(color, BUTTON_SCHEMES["red"])
    tail = h * 0.6
    for side in (-1, 1):
        ex = cx + side * (w / 2)
        polygon(ctx, [(ex - side * tail * 0.4, cy - h * 0.25), (ex + side * tail, cy - h * 0.25),
                      (ex + side * tail * 0.55, cy + h * 0.2), (ex + side * tail, cy + h * 0.65),
                      (ex - side * tail * 0.4, cy + h * 0.65)])
        fill_outline(ctx, darken(bottom, 0.15), line, 2.5)
    rounded_rect(ctx, cx - w / 2, cy - h / 2, w, h, h * 0.18)
    fill_outline(ctx, vgradient(cy - h / 2, cy + h / 2, top, bottom), line, 3)
    if caption:
        text(ctx, caption, cx, cy, caption_size or h * 0.55, "white", stroke=line, stroke_width=2)


def badge(ctx, cx, cy, r, color="red", caption=None, caption_size=None):
    """Round badge (new mark, count bubble)."""
    top, bottom, line = BUTTON_SCHEMES.get(color, BUTTON_SCHEMES["red"])
    ellipse(ctx, cx, cy, r, r)
    fill_outline(ctx, vgradient(cy - r, cy + r, top, bottom), line, max(1.5, r * 0.12))
    if caption:
        text(ctx, caption, cx, cy, caption_size or r * 1.1, "white", stroke=line, stroke_width=1.5)


def leaf(ctx, cx, cy, length, width, angle, fill="leaf", outline_col="leaf_dark", vein=True,
         line_width=1.5):
    """One tea leaf: pointed oval with a centre vein, base at (cx, cy)."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.move_to(0, 0)
    ctx.curve_to(width * 0.6, -length * 0.15, width * 0.55, -length * 0.75, 0, -length)
    ctx.curve_to(-width * 0.55, -length * 0.75, -width * 0.6, -length * 0.15, 0, 0)
    ctx.close_path()
    f = fill
    if not isinstance(f, cairo.Pattern):
        f = vgradient(-length, 0, lighten(PALETTE[f] if isinstance(f, str) else f, 0.15),
                      PALETTE[f] if isinstance(f, str) else f)
    fill_outline(ctx, f, outline_col, line_width)
    if vein:
        ctx.move_to(0, -length * 0.08)
        ctx.curve_to(width * 0.05, -length * 0.4, 0, -length * 0.7, 0, -length * 0.88)
        ctx.set_source_rgba(*rgb(outline_col, 0.7))
        ctx.set_line_width(max(0.8, line_width * 0.7))
        ctx.stroke()
    ctx.restore()


def coin(ctx, cx, cy, r):
    """Gold coin with a square hole, the game's gold icon."""
    ellipse(ctx, cx, cy, r, r)
    fill_outline(ctx, radial(cx - r * 0.3, cy - r * 0.3, r * 1.4, "gold_light", "gold_dark"),
                 (150, 92, 24), max(1.5, r * 0.12))
    ellipse(ctx, cx, cy, r * 0.72, r * 0.72)
    outline_path(ctx, (196, 134, 30), max(1.0, r * 0.07))
    ctx.rectangle(cx - r * 0.22, cy - r * 0.22, r * 0.44, r * 0.44)
    fill_outline(ctx, (150, 92, 24), (150, 92, 24), 0.5)


def gem(ctx, cx, cy, r, color="blue"):
    """Faceted gem (diamond currency, ruby, sapphire)."""
    top, bottom, line = BUTTON_SCHEMES.get(color, BUTTON_SCHEMES["blue"])
    pts = [(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8),
           (cx + r, cy - r * 0.3), (cx, cy + r)]
    polygon(ctx, pts)
    fill_outline(ctx, vgradient(cy - r, cy + r, lighten(top, 0.3), bottom), line, max(1.2, r * 0.1))
    polygon(ctx, [(cx - r, cy - r * 0.3), (cx + r, cy - r * 0.3), (cx, cy + r)])
    ctx.set_source_rgba(*rgb(darken(bottom, 0.1), 0.35))
    ctx.fill()
    polygon(ctx, [(cx - r * 0.5, cy - r * 0.8), (cx - r * 0.15, cy - r * 0.3), (cx, cy - r * 0.8)])
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
