"""Small builders for layout widget trees (the JSON format of docs/formats.md).

Every builder returns a plain dict holding only the members that differ from the
format's defaults, in a fixed member order, so the written files are stable and
easy to diff. Pictures of our own kit are named by their kit id (see tools/ui/kit.py)
and written as asset paths; sprite frames are written as their frame names.
"""

from ..ui import kit

INK = (107, 43, 31)
INK_SOFT = (150, 90, 60)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREEN = (44, 100, 50)
RED = (190, 50, 36)
BLUE = (12, 12, 168)
GREY = (120, 114, 106)
W, H = 1280, 720

_ORDER = ["type", "name", "tag", "position", "anchor", "size", "scale", "rotation", "visible",
          "opacity", "color", "zOrder", "touchEnabled", "enabled",
          "image", "normal", "pressed", "disabled", "title", "titleSize", "titleColor", "titleFont",
          "background", "backgroundSelected", "cross", "selected", "clipping",
          "text", "placeholder", "fontSize", "font", "area", "hAlign", "vAlign", "maxLength",
          "charMap", "itemWidth", "itemHeight", "startChar", "percent", "direction",
          "itemMargin", "gravity", "bounce", "inertia", "children"]

_TOUCH_DEFAULT = {"Button": True, "CheckBox": True, "TextField": True, "ListView": True,
                  "PageView": True}


def img(ref):
    """Image member value: a kit id becomes its asset path, anything else is a frame name."""
    if ref is None or ref == "":
        return ""
    if kit.has(ref):
        return kit.path(ref)
    return ref


def _num(v):
    if isinstance(v, float) and v.is_integer():
        return int(v)
    if isinstance(v, float):
        return round(v, 2)
    return v


def _vec(v):
    return [_num(x) for x in v]


def widget(type_, name=None, tag=None, pos=None, anchor=None, size=None, scale=None,
           rotation=None, visible=True, opacity=None, color=None, z=None, touch=None,
           enabled=True, children=None, **members):
    d = {"type": type_}
    if name:
        d["name"] = name
    if tag is not None:
        d["tag"] = tag
    if pos is not None and tuple(pos) != (0, 0):
        d["position"] = _vec(pos)
    default_anchor = (0, 0) if type_ in ("Layout", "ListView", "PageView") else (0.5, 0.5)
    if anchor is not None and tuple(anchor) != default_anchor:
        d["anchor"] = _vec(anchor)
    if size is not None:
        d["size"] = _vec(size)
    if scale is not None and tuple(scale) != (1, 1):
        d["scale"] = _vec(scale)
    if rotation:
        d["rotation"] = _num(rotation)
    if not visible:
        d["visible"] = False
    if opacity is not None and opacity != 255:
        d["opacity"] = opacity
    if color is not None and tuple(color) != (255, 255, 255):
        d["color"] = list(color)
    if z:
        d["zOrder"] = z
    if touch is not None and touch != _TOUCH_DEFAULT.get(type_, False):
        d["touchEnabled"] = touch
    if not enabled:
        d["enabled"] = False
    for k, v in members.items():
        if v is None:
            continue
        if isinstance(v, tuple):
            v = _vec(v)
        d[k] = _num(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
    if children:
        d["children"] = [c for c in children if c is not None]
    unknown = set(d) - set(_ORDER)
    if unknown:
        raise ValueError("unknown members %s" % sorted(unknown))
    return {k: d[k] for k in _ORDER if k in d}


# ------------------------------------------------------------------ builders
def Panel(size, children=(), pos=(0, 0), anchor=(0, 0), color=None, opacity=None,
          bg_image=None, **kw):
    """A Layout. color/opacity give a colour background, bg_image an image one."""
    bg = None
    if bg_image:
        bg = {"image": img(bg_image)}
    elif color is not None:
        bg = {"color": list(color), "opacity": 255 if opacity is None else opacity}
    return widget("Layout", pos=pos, anchor=anchor, size=size, background=bg,
                  children=list(children), **kw)


def Image(ref, pos=(0, 0), children=(), **kw):
    return widget("ImageView", pos=pos, image=img(ref), children=list(children), **kw)


def Spot(pos, **kw):
    """An empty marker widget (a place the code reads a position from)."""
    return widget("ImageView", pos=pos, image="", size=(1, 1), **kw)


def Button(ref, pos=(0, 0), title=None, title_size=None, title_color=None, children=(),
           pressed=None, disabled=None, **kw):
    """A button from a kit button set (normal, _p pressed, _d disabled) or from frames."""
    if kit.has(ref) and kit.is_button(ref):
        normal, prs, dis = kit.button_paths(ref)
    else:
        normal, prs, dis = img(ref), "", ""
    if pressed is not None:
        prs = img(pressed)
    if disabled is not None:
        dis = img(disabled)
    return widget("Button", pos=pos, normal=normal, pressed=prs or None, disabled=dis or None,
                  title=title, titleSize=title_size,
                  titleColor=list(title_color) if title_color else None,
                  children=list(children), **kw)


def Text(text, pos=(0, 0), size=24, color=INK, area=None, halign=None, valign=None, **kw):
    return widget("Text", pos=pos, text=text, fontSize=size, color=color,
                  area=tuple(area) if area else None, hAlign=halign, vAlign=valign, **kw)


def Para(text, pos, area, size=22, color=INK, anchor=(0, 1), halign="left", valign="top",
         **kw):
    """A paragraph wrapped within area, placed by its top-left corner by default."""
    return widget("Text", pos=pos, anchor=anchor, text=text, fontSize=size, color=color,
                  area=tuple(area), hAlign=halign, vAlign=valign, **kw)


DIGITS = "fonts/GUI/labelatlasimg.png"


def Digits(text, pos=(0, 0), scale=None, **kw):
    """A number in the digit atlas (24 x 32 glyphs from "0")."""
    return widget("TextAtlas", pos=pos, scale=scale, text=text, charMap=DIGITS,
                  itemWidth=24, itemHeight=32, **kw)


def Bar(ref, pos=(0, 0), percent=0, direction=None, **kw):
    return widget("LoadingBar", pos=pos, image=img(ref), percent=percent,
                  direction=direction, **kw)


def List(size, pos=(0, 0), children=(), direction="vertical", margin=0, gravity=None,
         bounce=True, **kw):
    return widget("ListView", pos=pos, size=size, direction=direction, itemMargin=margin,
                  gravity=gravity, bounce=bounce, children=list(children), **kw)


def Pages(size, pos=(0, 0), children=(), **kw):
    return widget("PageView", pos=pos, size=size, children=list(children), **kw)


def Check(pos, background, cross, background_selected=None, selected=False, **kw):
    return widget("CheckBox", pos=pos, background=img(background), cross=img(cross),
                  backgroundSelected=img(background_selected) if background_selected else None,
                  selected=selected or None, **kw)


def Field(size, pos=(0, 0), placeholder="", text="", font_size=24, max_length=0, color=INK,
          **kw):
    return widget("TextField", pos=pos, size=size, placeholder=placeholder, text=text or None,
                  fontSize=font_size, maxLength=max_length or None, color=color, **kw)


def stat_rows(rows, x_label, x_value, top, step, label_size=22, value_size=24, value_color=INK):
    """Label / value lines, the value right-aligned at x_value: rows of (tag, label, text) or
    (tag, label, text, name)."""
    out = []
    for i, row in enumerate(rows):
        tag, label, text = row[:3]
        y = top - step * i
        out.append(Text(label, (x_label, y), label_size, INK_SOFT, anchor=(0, 0.5)))
        out.append(Text(text, (x_value, y), value_size, value_color, anchor=(1, 0.5), tag=tag,
                        name=row[3] if len(row) > 3 else "stat%d" % tag))
    return out


def side_panel(picture, tag, name, title, title_tag, title_name, action_kid, action_tag,
               action_name, time_text, time_tag, bar_kid, bar_tag, bar_x, list_title, list_tag,
               list_name, extra=(), **kw):
    """The 400 x 480 panel that hangs in the bottom-right corner over a tea bush or a boiler:
    a title with an action button, the time left with a progress bar, a list of items."""
    return Image(picture, (200, 240), tag=tag, name=name, touch=True, children=[
        Text(title, (30, 430), 28, INK, anchor=(0, 0.5), tag=title_tag, name=title_name),
        Button(action_kid, (296, 430), tag=action_tag, name=action_name),
        Image("ic_clock", (44, 376)),
        Text(time_text, (66, 376), 26, INK, anchor=(0, 0.5), tag=time_tag, name="timeLeft"),
        Image(bar_kid + "_track", (bar_x, 376)),
        Bar(bar_kid, (bar_x, 376), tag=bar_tag, name="progress", percent=0),
        Text(list_title, (200, 330), 22, INK_SOFT, name="listTitle"),
        List((300, 290), (50, 22), tag=list_tag, name=list_name, margin=6),
    ] + list(extra), **kw)


# ------------------------------------------------------------------ registry
def registry():
    """(table, decorator): @layout(path) puts a layout function into the table."""
    table = {}

    def layout(path):
        def reg(fn):
            table[path] = fn
            return fn
        return reg
    return table, layout


# ------------------------------------------------------------------ roots
def document(root):
    return {"format": "verdalune-layout", "version": 1, "root": root}


DIM = (36, 22, 12)


def modal_root(name, children, dim=110, tag=None):
    """Full-window panel that takes every touch, so nothing under a dialog reacts."""
    return Panel((W, H), children, name=name, tag=tag, color=DIM, opacity=dim, touch=True)


def overlay_root(name, size, children, tag=None):
    """A panel that only holds its widgets; touches outside them pass through."""
    return Panel(size, children, name=name, tag=tag, touch=False)
