"""Which frame goes into which of the 18 atlases, plus the loose pictures and contact sheets."""

import os
from collections import namedtuple

from PIL import Image, ImageDraw, ImageFont

from .. import artlib as A
from . import anims, guide, items, plants, scenery, ui

Atlas = namedtuple("Atlas", "folder plist png frames")


def _natural(name):
    import re
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


def _sorted(d):
    return sorted(d.items(), key=lambda kv: _natural(kv[0]))


def _bushes(c):
    return {"s%d_%d.png" % (t.key, st): plants.bush(t, st) for t in c.teas for st in range(5)}


def _lands(c):
    out = {"land%d.png" % k: plants.land(k) for k in range(6)}
    out["HightLand.png"] = plants.land_highlight()
    return out


def _status(c):
    out = anims.status_frames()
    out["iv_plusSymbol.png"] = ui.icon_plus(36)
    out["iv_StirHavestExp.png"] = ui.icon_exp(56)
    return out


def _boilers(c):
    out = items.boiler_frames(c)
    out.update({"iv_bubble%d.png" % (i + 1): anims.idle_bubble(i) for i in range(3)})
    return out


def _sfaction(c):
    out = anims.stirfry_frames()
    out["iv_StirHavestTea.png"] = ui.icon_tea_bowl(56)
    return out


def _teaproducts(c):
    out = {"teaProduct%d.png" % t.key: plants.tea_product(t) for t in c.teas}
    out.update(items.lab_frames(c))
    return out


def _house(c):
    out = scenery.house_frames()
    out.update(anims.waterwheel_frames())
    return out


def _bee(c):
    out = anims.bee_frames()
    out.update(anims.bee_screen_frames())
    return out


def _mk(folder, stem, png_stem, fn):
    return Atlas(folder, "%s/%s.plist" % (folder, stem), "%s/%s.png" % (folder, png_stem),
                 lambda c, fn=fn: _sorted(fn(c)))


ATLASES = [
    _mk("pictures/seedStatusReminderPlist", "seedStatusReminderPlist", "seedStatusReminderPlist", _status),
    _mk("pictures/seedAndPlantPlist", "seedAndPlant", "seedAndPlant", _bushes),
    _mk("pictures/FertilizerPlist", "fertilizer", "fertilizer", items.goods_frames),
    _mk("pictures/picAllPlist", "picAllPlist", "picAllPlist", lambda c: ui.frames()),
    _mk("game", "house", "house", _house),
    _mk("pictures/boilersPlist", "boilerPlist", "boilerPlist", _boilers),
    _mk("pictures/booksPlist", "booksPlist", "booksPlist", lambda c: {"book%d.png" % t.key: plants.book(t)
                                                                     for t in c.teas}),
    _mk("pictures/teaProductPlist", "teaProductsPlist", "teaProductsPlist", _teaproducts),
    _mk("pictures/SFActionPlist", "SFActionPlist", "SFActionPlist", _sfaction),
    _mk("pictures/stirFriedToolsPlist", "stirFriedToolsPlist", "stirFriedToolsPlist", items.tool_frames),
    _mk("pictures/updateEffectPlist", "updateEffectPlist", "updateEffectPlist", lambda c: anims.upgrade_frames()),
    _mk("pictures/OKAndCancelPlist", "OKAndCancelPlist", "OKAndCancelPlist", lambda c: anims.confirm_frames()),
    _mk("pictures/upSucOrFaiPlist", "upSucOrFaiPlist", "upSucOrFaiPlist", lambda c: anims.result_frames()),
    _mk("pictures/dogActionPlist", "dogActionPlist", "dogActionPlist", lambda c: anims.dog_frames()),
    _mk("pictures/landStatusPlist", "landStatusPlist", "landStatusPlist", _lands),
    _mk("pictures/plantPlist", "plantPlist", "plantPlist", lambda c: {"%d.png" % t.key: plants.sprig(t, plants.CELL_SPRIG)
                                                                     for t in c.teas}),
    _mk("pictures/beePlist", "beePlist", "beePlist", _bee),
    _mk("pictures/newPlayerGuidePlist", "newPlayerGuide", "newPlayerGuide", lambda c: guide.guide_frames()),
]


def write_pictures(c, assets):
    """Map background, intro pictures and the digit atlas."""
    os.makedirs(os.path.join(assets, "game", "gl"), exist_ok=True)
    A.save_jpg(scenery.background(), os.path.join(assets, "game", "gl", "gl_bg.jpg"), 90)
    os.makedirs(os.path.join(assets, "pictures", "aboutUs"), exist_ok=True)
    for n in range(1, 5):
        A.save_jpg(guide.intro_picture(n, c), os.path.join(assets, "pictures", "aboutUs", "pic%d.jpg" % n), 88)
    os.makedirs(os.path.join(assets, "fonts", "GUI"), exist_ok=True)
    A.save_png(guide.digit_atlas(), os.path.join(assets, "fonts", "GUI", "labelatlasimg.png"))


def _label_font(size):
    return ImageFont.truetype(A.font_file(), size)


def write_contact_sheets(built, out_dir, width=1600):
    """One sheet per atlas: every frame on a checker-free cream ground with its name."""
    os.makedirs(out_dir, exist_ok=True)
    font = _label_font(12)
    for atlas_def, frames_ in built:
        cells = []
        for name, img in frames_:
            scale = min(1.0, 300.0 / max(img.size))
            if img.size[0] > 600:
                scale = min(1.0, (width - 40.0) / img.size[0])
            thumb = img if scale == 1.0 else img.resize((max(1, int(img.size[0] * scale)),
                                                         max(1, int(img.size[1] * scale))), Image.LANCZOS)
            cells.append((name, thumb))
        pad = 10
        x = y = pad
        row_h = 0
        pos = []
        for name, thumb in cells:
            cw = max(thumb.size[0], min(160, int(font.getlength(name)) + 4))
            ch = thumb.size[1] + 18
            if x + cw + pad > width and x > pad:
                x = pad
                y += row_h + pad
                row_h = 0
            pos.append((x, y, cw))
            x += cw + pad
            row_h = max(row_h, ch)
        height = y + row_h + pad + 30
        sheet = Image.new("RGBA", (width, height), (232, 220, 192, 255))
        d = ImageDraw.Draw(sheet)
        d.text((pad, height - 24), atlas_def.plist, fill=(107, 43, 31, 255), font=_label_font(16))
        for (name, thumb), (px, py, cw) in zip(cells, pos):
            d.rectangle([px - 1, py - 1, px + thumb.size[0], py + thumb.size[1]], outline=(214, 196, 160, 255))
            sheet.alpha_composite(thumb, (px, py))
            d.text((px, py + thumb.size[1] + 2), name, fill=(107, 43, 31, 255), font=font)
        stem = os.path.splitext(os.path.basename(atlas_def.plist))[0]
        sheet.convert("RGB").save(os.path.join(out_dir, "contact-%s.png" % stem), "PNG", optimize=True)
