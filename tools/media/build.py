"""Builds the logo animation (armature + its atlas) and the particle systems.

Run with the system interpreter: /usr/bin/python3 -m tools build media
Deterministic: no clocks, no unseeded randomness, PNGs without metadata.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
import cairo

from .. import artlib as A

ASSETS = os.path.join(ROOT, "assets")


# ------------------------------------------------------------------ atlas packing
def pack(frames, width=1024, pad=2):
    """Shelf-pack named cairo surfaces; returns (atlas surface, {name: (x,y,w,h)})."""
    items = sorted(frames.items(), key=lambda kv: (-kv[1].get_height(), kv[0]))
    x = y = shelf = 0
    rects = {}
    for name, s in items:
        w, h = s.get_width(), s.get_height()
        if x + w + pad > width:
            x, y, shelf = 0, y + shelf + pad, 0
        rects[name] = (x, y, w, h)
        x += w + pad
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf:
        height *= 2
    atlas, ctx = A.surface(width, height)
    for name, s in items:
        rx, ry, _, _ = rects[name]
        ctx.set_source_surface(s, rx, ry)
        ctx.paint()
    return atlas, rects


def write_atlas_plist(path, texture_name, size, rects):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
             "  <key>format</key><string>verdalune-atlas</string>",
             "  <key>version</key><integer>1</integer>",
             "  <key>texture</key><string>%s</string>" % texture_name,
             "  <key>size</key><string>{%d,%d}</string>" % size,
             "  <key>frames</key>", "  <dict>"]
    for name in sorted(rects):
        x, y, w, h = rects[name]
        lines.append("    <key>%s</key>" % name)
        lines.append("    <dict><key>x</key><integer>%d</integer><key>y</key><integer>%d</integer>"
                     "<key>w</key><integer>%d</integer><key>h</key><integer>%d</integer></dict>" % (x, y, w, h))
    lines += ["  </dict>", "</dict>", "</plist>", ""]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


# ------------------------------------------------------------------ logo pieces
def draw_moon():
    s, ctx = A.surface(220, 220)
    A.ellipse(ctx, 110, 110, 100, 100)
    ctx.set_source(A.radial(110, 110, 110, (255, 252, 226), (255, 240, 180), 0.9, 0.0))
    ctx.fill()
    # The crescent: a lit disc with an offset disc cut out of it.
    disc, dctx = A.surface(220, 220)
    A.ellipse(dctx, 110, 110, 78, 78)
    A.fill_outline(dctx, A.vgradient(30, 190, (255, 248, 210), (236, 206, 120)), (196, 150, 70), 4)
    dctx.set_operator(0)  # clear
    A.ellipse(dctx, 146, 88, 66, 66)
    dctx.fill()
    ctx.set_source_surface(disc, 0, 0)
    ctx.paint()
    return s


def draw_hill():
    w, h = 620, 200
    s, ctx = A.surface(w, h)
    # Two rounded terraced mounds; the bottom fades so the hill sits in the paper.
    for cx, cy, rx, ry, col in ((250, 200, 240, 150, "leaf"), (405, 210, 210, 125, "leaf_dark")):
        A.ellipse(ctx, cx, cy, rx, ry)
        base = A.PALETTE[col]
        A.fill_outline(ctx, A.vgradient(cy - ry, cy, A.lighten(base, 0.25), base), "leaf_dark", 3)
        for row in range(1, 5):
            ctx.save()
            A.ellipse(ctx, cx, cy, rx - 2, ry - 2)
            ctx.clip()
            A.ellipse(ctx, cx, cy + row * 26, rx * (1 - row * 0.06), ry)
            ctx.set_source_rgba(*A.rgb("leaf_light", 0.75))
            ctx.set_line_width(5)
            ctx.stroke()
            ctx.restore()
    mask = cairo.LinearGradient(0, h * 0.55, 0, h)
    mask.add_color_stop_rgba(0, 0, 0, 0, 1)
    mask.add_color_stop_rgba(1, 0, 0, 0, 0)
    out, octx = A.surface(w, h)
    octx.set_source_surface(s, 0, 0)
    octx.mask(mask)
    return out


def draw_stem():
    s, ctx = A.surface(40, 150)
    for width, col in ((12, "leaf_dark"), (6, "leaf")):
        ctx.move_to(20, 148)
        ctx.curve_to(8, 100, 32, 56, 20, 6)
        ctx.set_source_rgb(*A.rgb(col)[:3])
        ctx.set_line_width(width)
        ctx.stroke()
    return s


def draw_leaf(flip):
    s, ctx = A.surface(130, 130)
    # Drawn around the centre so the bone's pivot is the middle of the leaf's base side.
    angle = -1.2 if flip else 1.2
    A.leaf(ctx, 65 + (42 if flip else -42), 90, 100, 54, angle, fill="leaf_light",
           outline_col="leaf_dark", line_width=3)
    return s


def draw_bud():
    s, ctx = A.surface(60, 90)
    A.leaf(ctx, 30, 86, 80, 40, 0, fill="leaf_pale", outline_col="leaf_dark", line_width=2.5)
    return s


def draw_title():
    s, ctx = A.surface(620, 130)
    A.text(ctx, "Verdalune", 310, 62, 96, color="ink", stroke=(255, 248, 226), stroke_width=6)
    return s


def draw_subtitle():
    s, ctx = A.surface(360, 60)
    A.text(ctx, "青 月 茶 园", 180, 30, 40, color="leaf_dark", stroke=(255, 248, 226), stroke_width=4)
    return s


def draw_glow():
    s, ctx = A.surface(360, 360)
    A.ellipse(ctx, 180, 180, 178, 178)
    ctx.set_source(A.radial(180, 180, 180, (255, 246, 200), (255, 246, 200), 0.55, 0.0))
    ctx.fill()
    return s


def logo():
    folder = os.path.join(ASSETS, "animation", "logoAnimation")
    os.makedirs(folder, exist_ok=True)
    frames = {
        "logo_glow.png": draw_glow(),
        "logo_moon.png": draw_moon(),
        "logo_hill.png": draw_hill(),
        "logo_stem.png": draw_stem(),
        "logo_leaf_l.png": draw_leaf(False),
        "logo_leaf_r.png": draw_leaf(True),
        "logo_bud.png": draw_bud(),
        "logo_title.png": draw_title(),
        "logo_subtitle.png": draw_subtitle(),
    }
    atlas, rects = pack(frames)
    A.save_png(atlas, os.path.join(folder, "logoAnimation.png"))
    write_atlas_plist(os.path.join(folder, "logoAnimation.plist"), "logoAnimation.png",
                      (atlas.get_width(), atlas.get_height()), rects)

    # Bones: positions relative to the armature origin (the window centre), y up.
    bones = [
        {"name": "glow", "parent": "", "frame": "logo_glow.png", "position": [0, 90], "z": 0},
        {"name": "moon", "parent": "", "frame": "logo_moon.png", "position": [150, 150], "z": 1},
        {"name": "hill", "parent": "", "frame": "logo_hill.png", "position": [0, -60], "z": 2},
        {"name": "stem", "parent": "", "frame": "logo_stem.png", "position": [-20, 0], "anchor": [0.5, 0], "z": 3},
        {"name": "leafL", "parent": "stem", "frame": "logo_leaf_l.png", "position": [-50, 75], "z": 4},
        {"name": "leafR", "parent": "stem", "frame": "logo_leaf_r.png", "position": [50, 97], "z": 4},
        {"name": "bud", "parent": "stem", "frame": "logo_bud.png", "position": [0, 170], "z": 5},
        {"name": "title", "parent": "", "frame": "logo_title.png", "position": [0, -160], "z": 6},
        {"name": "subtitle", "parent": "", "frame": "logo_subtitle.png", "position": [0, -240], "z": 6},
    ]
    for b in bones:
        b.setdefault("rotation", 0)
        b.setdefault("scale", [1, 1])
        b.setdefault("opacity", 255)
        b.setdefault("anchor", [0.5, 0.5])

    def k(frame, **kw):
        key = {"frame": frame}
        for name, value in kw.items():
            key[name] = value
        return key

    # 30 fps, 75 frames: the first loop lasts 2.5 s, then the game moves on.
    tracks = {
        "glow": [k(0, opacity=0, scale=[0.6, 0.6]), k(30, opacity=255, scale=[1, 1], ease="sineInOut"),
                 k(75, opacity=200, scale=[1.05, 1.05], ease="sineInOut")],
        "moon": [k(0, opacity=0, position=[150, 110]), k(24, opacity=255, position=[150, 150], ease="quadOut"),
                 k(75, opacity=255, position=[150, 158], ease="sineInOut")],
        "hill": [k(0, opacity=0, position=[0, -100]), k(18, opacity=255, position=[0, -60], ease="quadOut")],
        "stem": [k(0, scale=[1, 0.01], opacity=0), k(12, scale=[1, 0.01], opacity=255),
                 k(34, scale=[1, 1], ease="backOut")],
        "leafL": [k(0, scale=[0.01, 0.01]), k(28, scale=[0.01, 0.01]), k(44, scale=[1, 1], ease="backOut"),
                  k(60, rotation=-6, scale=[1, 1], ease="sineInOut"), k(75, rotation=0, scale=[1, 1], ease="sineInOut")],
        "leafR": [k(0, scale=[0.01, 0.01]), k(34, scale=[0.01, 0.01]), k(50, scale=[1, 1], ease="backOut"),
                  k(64, rotation=6, scale=[1, 1], ease="sineInOut"), k(75, rotation=0, scale=[1, 1], ease="sineInOut")],
        "bud": [k(0, scale=[0.01, 0.01]), k(40, scale=[0.01, 0.01]), k(56, scale=[1, 1], ease="backOut")],
        "title": [k(0, opacity=0, scale=[0.8, 0.8]), k(36, opacity=0, scale=[0.8, 0.8]),
                  k(54, opacity=255, scale=[1, 1], ease="backOut")],
        "subtitle": [k(0, opacity=0, position=[0, -260]), k(48, opacity=0, position=[0, -260]),
                     k(64, opacity=255, position=[0, -240], ease="quadOut")],
    }
    doc = {
        "format": "verdalune-armature", "version": 1,
        "atlas": "logoAnimation.plist",
        "armature": {"name": "logoAnimation", "bones": bones},
        "movements": [{"name": "logoAnimation", "frameRate": 30, "duration": 75, "loop": True,
                       "tracks": tracks}],
    }
    with open(os.path.join(folder, "logoAnimation.ExportJson"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


# ------------------------------------------------------------------ particles
def particle_texture(kind):
    if kind == "fertilizer":  # a soft golden-green speck
        s, ctx = A.surface(32, 32)
        A.ellipse(ctx, 16, 16, 15, 15)
        ctx.set_source(A.radial(16, 16, 16, (255, 255, 220), (200, 230, 120), 1.0, 0.0))
        ctx.fill()
    elif kind == "tea":  # a tiny tea leaf
        s, ctx = A.surface(32, 32)
        A.leaf(ctx, 16, 30, 28, 16, 0, fill="leaf_light", outline_col="leaf_dark", line_width=1.2)
    else:  # fire: a round soft flame blob, coloured by the system
        s, ctx = A.surface(32, 32)
        A.ellipse(ctx, 16, 16, 15, 15)
        ctx.set_source(A.radial(16, 16, 16, (255, 255, 255), (255, 255, 255), 1.0, 0.0))
        ctx.fill()
    return s


PARTICLES = {
    # Sprinkled over a plot when fertilizer is used: a one-second golden burst.
    "fertilizer": dict(maxParticles=120, duration=0.6, emissionRate=160.0, life=0.9, lifeVar=0.3,
                       angle=90.0, angleVar=70.0, speed=90.0, speedVar=40.0, gravityX=0.0, gravityY=-160.0,
                       positionVarX=40.0, positionVarY=10.0, startSize=14.0, startSizeVar=6.0, endSize=4.0,
                       startSpin=0.0, endSpin=0.0, startColor="{1,0.95,0.6,1}", endColor="{0.6,0.85,0.3,0}",
                       additive=True),
    # Leaves drifting up from a boiler being brushed.
    "tea": dict(maxParticles=60, duration=1.2, emissionRate=40.0, life=1.4, lifeVar=0.4,
                angle=90.0, angleVar=40.0, speed=70.0, speedVar=25.0, gravityX=0.0, gravityY=-30.0,
                positionVarX=30.0, positionVarY=6.0, startSize=22.0, startSizeVar=6.0, endSize=12.0,
                startSpin=0.0, endSpin=240.0, startColor="{1,1,1,1}", endColor="{1,1,1,0}", additive=False),
    # The fire under a boiler: runs for ever, warm and additive.
    "fire": dict(maxParticles=200, duration=-1.0, emissionRate=120.0, life=0.9, lifeVar=0.25,
                 angle=90.0, angleVar=12.0, speed=70.0, speedVar=20.0, gravityX=0.0, gravityY=0.0,
                 positionVarX=28.0, positionVarY=4.0, startSize=40.0, startSizeVar=10.0, endSize=10.0,
                 startSpin=0.0, endSpin=0.0, startColor="{1,0.55,0.15,0.9}", endColor="{0.9,0.2,0.05,0}",
                 additive=True),
}


def plist_value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return "<integer>%d</integer>" % v
    if isinstance(v, float):
        return "<real>%s</real>" % repr(v)
    return "<string>%s</string>" % v


def particles():
    for kind, params in sorted(PARTICLES.items()):
        folder = os.path.join(ASSETS, "particle", kind + "Particle")
        os.makedirs(folder, exist_ok=True)
        tex = kind + "Particle.png"
        A.save_png(particle_texture(kind), os.path.join(folder, tex))
        doc = dict(params, format="verdalune-particles", version=1, texture=tex)
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
        for key in sorted(doc):
            lines.append("  <key>%s</key>%s" % (key, plist_value(doc[key])))
        lines += ["</dict>", "</plist>", ""]
        with open(os.path.join(folder, kind + "Particle.plist"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines))


if __name__ == "__main__":
    logo()
    particles()
    print("logo animation and particles written")
