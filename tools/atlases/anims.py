"""Animation series: dog, waterwheel, bee, stir-fry, effects, bubbles and button loops."""

import math
import random

from .. import artlib as A

TAU = 2 * math.pi


def _rng(*seed):
    return random.Random("-".join(str(s) for s in seed))


def _mirror(surf):
    from PIL import ImageOps
    return A.from_pil(ImageOps.mirror(A.to_pil(surf)))


# ------------------------------------------------------------------ dog
def dog_frame(i, n=12, w=84, h=66):
    """Shiba-like farm dog walking to the right; i in 0..n-1."""
    s, ctx = A.surface(w, h)
    ph = TAU * i / n
    bob = math.sin(ph * 2) * 1.5
    fur, fur_light, belly = (214, 146, 80), (236, 182, 112), (252, 236, 206)
    line = (96, 52, 26)
    A.ellipse(ctx, 42, h - 5, 28, 4)
    ctx.set_source_rgba(0.2, 0.1, 0.05, 0.22)
    ctx.fill()
    # legs (far pair darker, near pair in front)
    def legs(offset, col):
        for base_x, phase in ((28, ph + offset), (54, ph + offset + math.pi)):
            swing = math.sin(phase) * 7
            lift = max(0.0, math.cos(phase)) * 3
            ctx.move_to(base_x, 40 + bob)
            ctx.line_to(base_x + swing, h - 8 - lift)
            A.outline_path(ctx, line, 8.5)
            ctx.move_to(base_x, 40 + bob)
            ctx.line_to(base_x + swing, h - 8 - lift)
            A.outline_path(ctx, col, 5.5)
    legs(math.pi / 2, A.darken(fur, 0.15))
    # tail curled over the back, wagging
    wag = math.sin(ph * 2) * 3
    ctx.move_to(18, 30 + bob)
    ctx.curve_to(6, 24 + bob, 6 + wag, 10 + bob, 18 + wag, 12 + bob)
    A.outline_path(ctx, line, 8)
    ctx.move_to(18, 30 + bob)
    ctx.curve_to(6, 24 + bob, 6 + wag, 10 + bob, 18 + wag, 12 + bob)
    A.outline_path(ctx, fur_light, 5)
    # body
    A.ellipse(ctx, 40, 34 + bob, 24, 12)
    A.fill_outline(ctx, A.vgradient(22 + bob, 46 + bob, fur_light, fur), line, 2.2)
    A.ellipse(ctx, 42, 40 + bob, 16, 5)
    ctx.set_source_rgba(*A.rgb(belly, 0.9))
    ctx.fill()
    legs(-math.pi / 2, fur)
    # head
    hx, hy = 64, 22 + bob
    for ex in (-7, 6):
        A.polygon(ctx, [(hx + ex - 5, hy - 6), (hx + ex, hy - 17), (hx + ex + 5, hy - 6)])
        A.fill_outline(ctx, fur, line, 2)
    A.ellipse(ctx, hx, hy, 12, 11)
    A.fill_outline(ctx, A.vgradient(hy - 11, hy + 11, fur_light, fur), line, 2.2)
    A.ellipse(ctx, hx + 9, hy + 4, 7, 5)
    A.fill_outline(ctx, belly, line, 1.6)
    A.ellipse(ctx, hx + 15, hy + 2, 2.2, 2)
    ctx.set_source_rgba(*A.rgb(line))
    ctx.fill()
    A.ellipse(ctx, hx + 3, hy - 2, 1.8, 2.2)
    ctx.fill()
    # red collar
    ctx.move_to(hx - 9, hy + 7)
    ctx.line_to(hx - 3, hy + 11)
    A.outline_path(ctx, (200, 50, 40), 3.5)
    return s


def dog_frames():
    out = {}
    for i in range(12):
        f = dog_frame(i)
        out["dogActRight%d.png" % (i + 1)] = f
        out["dogActLeft%d.png" % (i + 1)] = _mirror(f)
    return out


# ------------------------------------------------------------------ waterwheel
def waterwheel_frame(i, n=5, size=128):
    s, ctx = A.surface(size, size)
    c = size / 2
    R = size * 0.42
    # wooden stand behind the wheel
    for dx in (-1, 1):
        ctx.move_to(c + dx * 8, c)
        ctx.line_to(c + dx * 30, size - 4)
        A.outline_path(ctx, (84, 50, 28), 7)
        ctx.move_to(c + dx * 8, c)
        ctx.line_to(c + dx * 30, size - 4)
        A.outline_path(ctx, (150, 98, 56), 4)
    rot = (TAU / 10) * i / n  # ten paddles: one paddle step over the cycle
    ctx.save()
    ctx.translate(c, c)
    ctx.rotate(rot)
    for k in range(10):
        a = TAU * k / 10
        ctx.save()
        ctx.rotate(a)
        ctx.move_to(0, 0)
        ctx.line_to(R, 0)
        A.outline_path(ctx, (96, 58, 30), 3)
        A.rounded_rect(ctx, R - 16, -7, 20, 14, 2)
        A.fill_outline(ctx, A.vgradient(-7, 7, (200, 140, 80), (150, 96, 52)), (84, 50, 28), 2)
        ctx.restore()
    A.ellipse(ctx, 0, 0, R - 14, R - 14)
    A.outline_path(ctx, (84, 50, 28), 6)
    A.ellipse(ctx, 0, 0, R - 14, R - 14)
    A.outline_path(ctx, (176, 118, 66), 3)
    ctx.restore()
    A.ellipse(ctx, c, c, 9, 9)
    A.fill_outline(ctx, (120, 110, 100), (60, 50, 40), 2)
    # water pouring off the paddles on the right, varying with the frame
    r = _rng("ww", i)
    for k in range(7):
        x = c + R * 0.6 + r.uniform(-6, 14)
        y = c + r.uniform(-R * 0.4, R * 0.6)
        A.ellipse(ctx, x, y, r.uniform(1.5, 3), r.uniform(3, 5))
        ctx.set_source_rgba(0.85, 0.95, 1.0, 0.85)
        ctx.fill()
    return s


def waterwheel_frames():
    return {"waterwheel%d.png" % (i + 1): waterwheel_frame(i) for i in range(5)}


# ------------------------------------------------------------------ bee
BEE_W, BEE_H = 64, 56


def bee_frame(i, n=16):
    s, ctx = A.surface(BEE_W, BEE_H)
    ph = TAU * i / n
    flap = math.sin(ph * 4)  # wings beat four times a cycle
    tilt = math.sin(ph) * 0.08
    ctx.translate(BEE_W / 2, BEE_H / 2 + 4)
    ctx.rotate(tilt)
    # wings
    for side, off in ((-1, 0.0), (1, 0.3)):
        ctx.save()
        ctx.translate(side * 4, -10)
        ctx.rotate(side * (0.5 + flap * 0.35) - 0.2)
        A.ellipse(ctx, 0, -10, 8, 13)
        ctx.set_source_rgba(0.9, 0.97, 1.0, 0.85)
        ctx.fill_preserve()
        A.outline_path(ctx, (90, 120, 150), 1.5)
        ctx.restore()
    # striped body
    A.ellipse(ctx, 0, 0, 19, 13)
    ctx.set_source(A.vgradient(-13, 13, (255, 220, 80), (236, 170, 30)))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for x in (-8, 2):
        ctx.rectangle(x, -14, 5, 28)
    ctx.set_source_rgba(*A.rgb((70, 44, 24)))
    ctx.fill()
    ctx.restore()
    A.ellipse(ctx, 0, 0, 19, 13)
    A.outline_path(ctx, (70, 44, 24), 2)
    A.polygon(ctx, [(-19, -2), (-26, 0), (-19, 3)])
    A.fill_outline(ctx, (70, 44, 24), (70, 44, 24), 1)
    # head, eye, smile
    A.ellipse(ctx, 18, -3, 9, 9)
    A.fill_outline(ctx, (70, 44, 24), (50, 30, 16), 1.5)
    A.ellipse(ctx, 21, -5, 2.6, 3)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    for dx in (0, 6):
        ctx.move_to(16 + dx, -11)
        ctx.curve_to(16 + dx, -16, 19 + dx, -18, 21 + dx, -19)
        A.outline_path(ctx, (70, 44, 24), 1.5)
    return s


def bee_frames():
    out = {"act_bee%d.png" % (i + 1): bee_frame(i) for i in range(16)}
    out["iv_beeNULL.png"] = A.surface(BEE_W, BEE_H)[0]
    return out


# ------------------------------------------------------------------ honeycomb screen
def honeycomb_frame(i, w=180, h=160):
    s, ctx = A.surface(w, h)
    cx, cy = w / 2, h / 2 + 4
    # hive: stacked rounded rings
    for k, (rw, y) in enumerate(((44, cy - 40), (58, cy - 18), (64, cy + 8), (56, cy + 32))):
        A.rounded_rect(ctx, cx - rw, y - 14, rw * 2, 28, 14)
        A.fill_outline(ctx, A.vgradient(y - 14, y + 14, (255, 214, 96), (214, 146, 30)), (130, 80, 20), 2.5)
    A.ellipse(ctx, cx, cy + 14, 14, 11)
    A.fill_outline(ctx, (90, 52, 24), (60, 34, 16), 2)
    # honey dripping lower each frame
    d = 6 + i * 7
    ctx.move_to(cx + 24, cy + 42)
    ctx.curve_to(cx + 22, cy + 42 + d * 0.6, cx + 30, cy + 42 + d * 0.6, cx + 28, cy + 42)
    A.fill_outline(ctx, (250, 176, 30), (170, 100, 20), 1.5)
    A.ellipse(ctx, cx + 26, cy + 42 + d * 0.6, 4 + i * 0.5, 5 + i * 0.6)
    A.fill_outline(ctx, (250, 176, 30), (170, 100, 20), 1.5)
    # a small bee circling the hive
    a = TAU * i / 5
    bx, by = cx + math.cos(a) * 70, cy - 30 + math.sin(a) * 20
    ctx.save()
    ctx.translate(bx - BEE_W * 0.25, by - BEE_H * 0.25)
    ctx.scale(0.5, 0.5)
    ctx.set_source_surface(bee_frame(i * 3), 0, 0)
    ctx.paint()
    ctx.restore()
    return s


def topple_frame(i, size=96):
    """A honey pot tipping over and spilling (three frames)."""
    s, ctx = A.surface(size, size)
    ang = (0.0, 0.35, 0.75)[i]
    ctx.save()
    ctx.translate(size * 0.45, size * 0.82)
    ctx.rotate(ang)
    ctx.move_to(-22, 0)
    ctx.curve_to(-30, -20, -24, -44, -14, -46)
    ctx.line_to(14, -46)
    ctx.curve_to(24, -44, 30, -20, 22, 0)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(-46, 0, (236, 170, 90), (176, 106, 50)), "ink", 2.5)
    A.rounded_rect(ctx, -17, -56, 34, 12, 4)
    A.fill_outline(ctx, (214, 150, 96), "ink", 2.2)
    A.rounded_rect(ctx, -12, -32, 24, 16, 3)
    A.fill_outline(ctx, (252, 240, 210), "ink", 1.5)
    A.text(ctx, "蜜", 0, -24, 12, "ink")
    ctx.restore()
    if i > 0:
        n = (0, 1, 2)[i]
        A.ellipse(ctx, size * 0.76, size * 0.86, 10 + n * 6, 4 + n)
        A.fill_outline(ctx, (250, 186, 40), (176, 110, 20), 1.5)
    return s


def honey_plate(w=220, h=96):
    s, ctx = A.surface(w, h)
    for x in (40, w - 40):
        ctx.move_to(x, 0)
        ctx.line_to(x, 26)
        A.outline_path(ctx, (110, 70, 40), 3)
    A.rounded_rect(ctx, 6, 22, w - 12, h - 28, 14)
    A.fill_outline(ctx, A.vgradient(22, h - 6, (255, 214, 110), (226, 160, 50)), "ink", 3.5)
    A.text(ctx, "甜蜜蜂巢", w / 2, 22 + (h - 28) / 2, 30, "ink")
    return s


def bee_screen_frames():
    out = {"act_honeycomb%d.png" % (i + 1): honeycomb_frame(i) for i in range(5)}
    out.update({"act_toppeOver%d.png" % (i + 1): topple_frame(i) for i in range(3)})
    out["act_honeycombPlate1.png"] = honey_plate()
    return out


# ------------------------------------------------------------------ status bubbles
def _bubble_base(ctx, w, h, fill=(255, 252, 240)):
    r = w / 2 - 3
    cx, cy = w / 2, r + 3
    ctx.new_path()
    ctx.arc(cx, cy, r, math.radians(120), math.radians(60))
    ctx.line_to(cx, h - 3)
    ctx.close_path()
    A.fill_outline(ctx, A.vgradient(0, h, fill, A.darken(fill, 0.08)), "ink", 3)
    return cx, cy, r


def status_bubble(kind, w=64, h=76):
    s, ctx = A.surface(w, h)
    fills = {0: (236, 248, 214), 1: (222, 240, 252), 2: (255, 240, 220), 3: (240, 246, 220),
             4: (255, 244, 196), 5: (238, 226, 206)}
    cx, cy, r = _bubble_base(ctx, w, h, fills[kind])
    if kind == 0:  # plant here: a sprout in a little mound
        A.ellipse(ctx, cx, cy + 12, 16, 6)
        A.fill_outline(ctx, "soil", "soil_dark", 1.5)
        ctx.move_to(cx, cy + 10)
        ctx.line_to(cx, cy - 4)
        A.outline_path(ctx, "leaf_dark", 2.5)
        A.leaf(ctx, cx, cy - 2, 16, 10, -0.9, "leaf_light", "leaf_dark", True, 1.4)
        A.leaf(ctx, cx, cy - 2, 16, 10, 0.9, "leaf", "leaf_dark", True, 1.4)
    elif kind == 1:  # thirsty: a water drop
        ctx.move_to(cx, cy - 18)
        ctx.curve_to(cx + 4, cy - 8, cx + 14, cy, cx + 12, cy + 8)
        ctx.curve_to(cx + 10, cy + 18, cx - 10, cy + 18, cx - 12, cy + 8)
        ctx.curve_to(cx - 14, cy, cx - 4, cy - 8, cx, cy - 18)
        A.fill_outline(ctx, A.vgradient(cy - 18, cy + 16, (150, 210, 250), (60, 140, 210)), (30, 80, 140), 2)
        A.ellipse(ctx, cx - 5, cy + 4, 3, 5)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        ctx.fill()
    elif kind == 2:  # pests: a little green bug
        A.ellipse(ctx, cx, cy + 3, 13, 11)
        A.fill_outline(ctx, A.vgradient(cy - 8, cy + 14, (150, 200, 80), (80, 140, 40)), (40, 80, 20), 2)
        A.ellipse(ctx, cx, cy - 9, 7, 6)
        A.fill_outline(ctx, (60, 90, 30), (40, 60, 20), 1.5)
        for d in (-1, 1):
            for k in (-4, 2, 8):
                ctx.move_to(cx + d * 12, cy + k)
                ctx.line_to(cx + d * 18, cy + k + 2)
            ctx.move_to(cx + d * 3, cy - 14)
            ctx.line_to(cx + d * 7, cy - 20)
        A.outline_path(ctx, (40, 60, 20), 1.6)
        for d in (-1, 1):
            A.ellipse(ctx, cx + d * 5, cy + 2, 2.2, 2.2)
            ctx.set_source_rgba(*A.rgb((40, 80, 20)))
            ctx.fill()
    elif kind == 3:  # weeds
        for k, (x, a) in enumerate(((-9, -0.4), (0, 0.05), (9, 0.45))):
            ctx.move_to(cx + x, cy + 14)
            ctx.curve_to(cx + x, cy + 4, cx + x + a * 20, cy - 6, cx + x + a * 26, cy - 16)
            A.outline_path(ctx, (90, 130, 40), 4)
        A.ellipse(ctx, cx + 10, cy - 10, 4, 4)
        A.fill_outline(ctx, (250, 230, 80), (170, 130, 20), 1.2)
    elif kind == 4:  # ripe: a basket full of fresh leaves
        for x, a in ((-8, -0.5), (0, 0.0), (8, 0.5)):
            A.leaf(ctx, cx + x, cy + 4, 18, 10, a, "leaf_light", "leaf_dark", True, 1.3)
        ctx.move_to(cx - 16, cy + 2)
        ctx.line_to(cx + 16, cy + 2)
        ctx.line_to(cx + 12, cy + 16)
        ctx.line_to(cx - 12, cy + 16)
        ctx.close_path()
        A.fill_outline(ctx, A.vgradient(cy, cy + 16, "wood_light", "wood"), "ink", 2)
        ctx.move_to(cx - 12, cy + 8)
        ctx.line_to(cx + 12, cy + 8)
        A.outline_path(ctx, "wood_dark", 1.3)
    elif kind == 5:  # withered: a spade to clear the plot
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(0.6)
        A.rounded_rect(ctx, -2.5, -20, 5, 22, 2)
        A.fill_outline(ctx, "wood_light", "ink", 1.6)
        ctx.move_to(-9, 2)
        ctx.line_to(9, 2)
        ctx.line_to(7, 14)
        ctx.curve_to(4, 20, -4, 20, -7, 14)
        ctx.close_path()
        A.fill_outline(ctx, A.vgradient(2, 20, (220, 226, 232), (150, 160, 170)), "ink", 1.8)
        ctx.restore()
        A.leaf(ctx, cx - 12, cy + 14, 12, 7, -1.4, (170, 122, 60), (110, 74, 36), False, 1.0)
    return s


def status_frames():
    return {"s_status%d.png" % k: status_bubble(k) for k in range(6)}


def idle_bubble(i, w=110, h=92):
    """"iv_bubble%d.png": a speech bubble that grows in three steps (an idle boiler asks for tea)."""
    s, ctx = A.surface(w, h)
    sizes = (0.45, 0.75, 1.0)
    k = sizes[i]
    bw, bh = (w - 12) * k, (h - 30) * k
    cx, cy = w / 2, h - 26 - bh / 2
    A.ellipse(ctx, w / 2 - 6, h - 8, 5, 4)
    A.fill_outline(ctx, (255, 252, 240), "ink", 1.8)
    if i >= 1:
        A.ellipse(ctx, w / 2 - 2, h - 20, 7, 6)
        A.fill_outline(ctx, (255, 252, 240), "ink", 2)
    A.rounded_rect(ctx, cx - bw / 2, cy - bh / 2, bw, bh, bh / 2.2)
    A.fill_outline(ctx, A.vgradient(cy - bh / 2, cy + bh / 2, (255, 252, 240), (240, 226, 196)), "ink", 2.5)
    if i == 2:
        A.leaf(ctx, cx - 14, cy + 12, 24, 14, -0.3, "leaf", "leaf_dark", True, 1.4)
        A.text(ctx, "?", cx + 16, cy, 28, "red")
    else:
        for d in (-1, 0, 1):
            A.ellipse(ctx, cx + d * bw * 0.22, cy, 2.5 + i, 2.5 + i)
            ctx.set_source_rgba(*A.rgb("ink"))
            ctx.fill()
    return s


# ------------------------------------------------------------------ stir-fry
def stir_frame(i, n=13, w=130, h=200):
    """A hand with a bamboo paddle stirring the leaves. The sprite is anchored 12.5% up from
    its bottom; the paddle blade reaches below that point down into the pan."""
    s, ctx = A.surface(w, h)
    a = math.sin(TAU * i / n) * 0.22
    hx, hy = w / 2, 34  # the hand: pivot of the swing
    length = h - 8 - hy
    # tossed leaves round the blade
    for k in range(5):
        ph = TAU * (i / n + k / 5.0)
        x = w / 2 + math.cos(ph) * 40
        y = h - 14 - abs(math.sin(ph)) * 40
        A.leaf(ctx, x, y, 13, 8, ph, (110, 150, 60), (60, 90, 30), False, 1.0)
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(a)
    A.rounded_rect(ctx, -4, 0, 8, length - 14, 3)
    A.fill_outline(ctx, A.vgradient(0, length, (236, 204, 140), (200, 160, 90)), "ink", 2)
    A.rounded_rect(ctx, -14, length - 24, 28, 24, 8)
    A.fill_outline(ctx, A.vgradient(length - 24, length, (236, 204, 140), (196, 150, 80)), "ink", 2.2)
    A.ellipse(ctx, 0, 6, 14, 12)
    A.fill_outline(ctx, A.vgradient(-6, 18, (255, 226, 196), (236, 190, 150)), "ink", 2)
    A.rounded_rect(ctx, -13, -34, 26, 32, 8)
    A.fill_outline(ctx, A.vgradient(-34, -2, (120, 170, 220), (70, 120, 180)), "ink", 2)
    ctx.restore()
    return s


def harvest_frame(i, w=124, h=104):
    """Finished tea: a glowing heap with rising sparkles, five frames."""
    s, ctx = A.surface(w, h)
    cx, cy = w / 2, h * 0.62
    glow = 0.5 + 0.5 * math.sin(TAU * i / 5)
    A.ellipse(ctx, cx, cy, 46 + glow * 6, 30 + glow * 4)
    ctx.set_source(A.radial(cx, cy, 50, (255, 240, 150), (255, 220, 90), 0.85, 0.0))
    ctx.fill()
    for k in range(6):
        ph = (i / 5.0 + k / 6.0) % 1.0
        x = cx + math.cos(k * 2.3) * 36
        y = cy - ph * 60
        A.star(ctx, x, y, 6 * (1 - ph * 0.5), 2.2, 4)
        ctx.set_source_rgba(1, 0.98, 0.8, 1 - ph * 0.7)
        ctx.fill()
    A.text(ctx, "完成", cx, h - 14, 20, (255, 250, 220), stroke="ink", stroke_width=2.5)
    return s


def stirfry_frames():
    out = {"stirFriedAction%d.png" % (i + 1): stir_frame(i) for i in range(13)}
    out.update({"harvest%d.png" % (i + 1): harvest_frame(i) for i in range(5)})
    return out


# ------------------------------------------------------------------ boiler upgrade effects
def update_effect(i, size=260):
    """36 frames: a swirl of light gathers (1-18) and then spins and fades (19-36)."""
    s, ctx = A.surface(size, size)
    c = size / 2
    if i < 18:
        t = (i + 1) / 18.0
        strength = t
        radius = size * (0.48 - 0.22 * t)
    else:
        t = (i - 17) / 18.0
        strength = 1.0 - t * 0.9
        radius = size * (0.26 + 0.2 * t)
    rot = i * 0.35
    A.ellipse(ctx, c, c, radius, radius)
    ctx.set_source(A.radial(c, c, radius, (255, 236, 150), (255, 170, 40), 0.7 * strength, 0.0))
    ctx.fill()
    for k in range(3):
        ctx.save()
        ctx.translate(c, c)
        ctx.rotate(rot + k * TAU / 3)
        for width, col, alpha in ((9, (214, 120, 20), 0.85), (5, (255, 214, 80), 1.0), (1.8, (255, 255, 240), 1.0)):
            ctx.new_path()
            ctx.arc(0, 0, radius * 0.85, 0, 1.5)
            ctx.set_source_rgba(*A.rgb(col, alpha * strength))
            ctx.set_line_width(width)
            ctx.stroke()
        ctx.restore()
    for k in range(10):
        a = rot * 1.3 + k * TAU / 10
        rr = radius * (0.6 + 0.35 * math.sin(k * 1.7 + i * 0.4))
        A.star(ctx, c + math.cos(a) * rr, c + math.sin(a) * rr, 9, 3.2, 4, a)
        ctx.set_source_rgba(*A.rgb((255, 250, 210), strength))
        ctx.fill_preserve()
        A.outline_path(ctx, (214, 140, 30), 1.5, strength)
    return s


def _burst(ctx, cx, cy, r, color, alpha, rays=12, rot=0.0):
    for k in range(rays):
        a = rot + k * TAU / rays
        ctx.move_to(cx + math.cos(a - 0.08) * r * 0.3, cy + math.sin(a - 0.08) * r * 0.3)
        ctx.line_to(cx + math.cos(a) * r, cy + math.sin(a) * r)
        ctx.line_to(cx + math.cos(a + 0.08) * r * 0.3, cy + math.sin(a + 0.08) * r * 0.3)
        ctx.close_path()
    ctx.set_source_rgba(*A.rgb(color, alpha))
    ctx.fill()


def result_frame(i, n, success, w=380, h=210):
    s, ctx = A.surface(w, h)
    t = (i + 1) / n
    pop = min(1.0, t * 2.2)
    scale = 0.4 + 0.6 * pop + (0.08 * math.sin(t * math.pi * 3) if t < 0.6 else 0)
    cx, cy = w / 2, h / 2
    if success:
        _burst(ctx, cx, cy, 100 * pop, (255, 230, 120), 0.6 * pop, 14, t * 1.2)
    else:
        for k in range(5):
            a = k * 1.3 + 0.4
            rr = 40 + t * 60
            A.ellipse(ctx, cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.5 - t * 20, 18 + t * 14, 14 + t * 10)
            ctx.set_source_rgba(0.55, 0.52, 0.5, 0.45 * (1 - t * 0.6))
            ctx.fill()
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(scale, scale)
    ribbon_col = "red" if success else "brown"
    A.ribbon(ctx, 0, 0, 230, 64, ribbon_col, "升级成功" if success else "升级失败", 36)
    ctx.restore()
    if success and t > 0.3:
        for k in range(6):
            a = k * TAU / 6 + t * 2
            rr = 120 * (t - 0.3) / 0.7 + 40
            A.star(ctx, cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.55, 10, 4, 5, a)
            A.fill_outline(ctx, "gold", (180, 120, 20), 1.5, 1.0)
    if not success and t > 0.4:
        A.text(ctx, "再接再厉", cx, cy + 62, 22, (110, 100, 90), stroke=(250, 244, 230), stroke_width=2)
    return s


def upgrade_frames():
    return {"updateEffect%d.png" % (i + 1): update_effect(i) for i in range(36)}


def result_frames():
    out = {"updateSuccess%d.png" % (i + 1): result_frame(i, 15, True) for i in range(15)}
    out.update({"updateFailed%d.png" % (i + 1): result_frame(i, 14, False) for i in range(14)})
    return out


# ------------------------------------------------------------------ confirm box
BOX_W, BOX_H = 760, 270
BTN_W, BTN_H = 180, 72


def confirm_box():
    s = A.panel(BOX_W, BOX_H, 26, 5)
    import cairo
    ctx = cairo.Context(s)
    # a small teapot in the free lower-left corner (the buttons sit right of centre)
    # kept below the text line, whose bottom sits 130 px above the box's bottom
    ctx.translate(130, BOX_H - 18)
    ctx.scale(0.72, 0.72)
    tx, ty = 0, -44
    A.ellipse(ctx, tx, ty, 46, 32)
    A.fill_outline(ctx, A.vgradient(ty - 32, ty + 32, (200, 120, 90), (150, 76, 56)), "ink", 3)
    ctx.move_to(tx + 42, ty - 4)
    ctx.curve_to(tx + 66, ty - 10, tx + 70, ty - 28, tx + 80, ty - 30)
    A.outline_path(ctx, "ink", 9)
    ctx.move_to(tx + 42, ty - 4)
    ctx.curve_to(tx + 66, ty - 10, tx + 70, ty - 28, tx + 80, ty - 30)
    A.outline_path(ctx, (170, 92, 66), 5)
    ctx.arc(tx - 48, ty - 2, 16, math.pi * 0.5, math.pi * 1.5)
    A.outline_path(ctx, "ink", 5)
    A.ellipse(ctx, tx, ty - 34, 22, 7)
    A.fill_outline(ctx, (176, 98, 72), "ink", 2.5)
    A.ellipse(ctx, tx, ty - 42, 6, 5)
    A.fill_outline(ctx, (176, 98, 72), "ink", 2)
    A.leaf(ctx, tx - 8, ty + 10, 22, 13, -0.5, "leaf_light", "leaf_dark", True, 1.4)
    A.leaf(ctx, tx + 8, ty + 10, 22, 13, 0.5, "leaf", "leaf_dark", True, 1.4)
    for k in range(3):
        ctx.move_to(tx - 10 + k * 10, ty - 52)
        ctx.curve_to(tx - 16 + k * 10, ty - 62, tx - 4 + k * 10, ty - 70, tx - 10 + k * 10, ty - 80)
        A.outline_path(ctx, (200, 180, 160), 2.5, 0.7)
    return s


def glint(i, n, w=BTN_W - 40, h=BTN_H - 48, color=(255, 255, 255)):
    """Light sweeping across a confirm button; drawn inside the button from (20, 20)."""
    s, ctx = A.surface(w, h)
    x = -30 + (w + 60) * i / (n - 1)
    for (bottom0, top0, top1, bottom1, alpha) in ((-10, 6, 20, 4, 0.45), (14, 24, 28, 18, 0.3)):
        A.polygon(ctx, [(x + bottom0, h), (x + top0, 0), (x + top1, 0), (x + bottom1, h)])
        ctx.set_source_rgba(*A.rgb(color, alpha))
        ctx.fill()
    return s


def confirm_frames():
    out = {
        "iv_actMessageBoxBg.png": confirm_box(),
        "btn_actOKNormal.png": A.button(BTN_W, BTN_H, "normal", "green", "确定", 30),
        "btn_actOKSelected.png": A.button(BTN_W, BTN_H, "pressed", "green", "确定", 30),
        "btn_actCancelNormal.png": A.button(BTN_W, BTN_H, "normal", "red", "取消", 30),
        "btn_actCancelSelected.png": A.button(BTN_W, BTN_H, "pressed", "red", "取消", 30),
    }
    out.update({"btn_actOK%d.png" % (i + 1): glint(i, 6) for i in range(6)})
    out.update({"btn_actCancel%d.png" % (i + 1): glint(i, 10, color=(255, 236, 220)) for i in range(10)})
    return out
