"""The pictures that only the screen layouts use, by kit id.

Each entry knows its size and how to draw itself; tools/ui/build.py draws them all
into assets/pictures/ui/ and tools/layouts/build.py refers to them by id, so a size
changed here follows into every layout. Buttons are sets of three files:
<id>.png (normal), <id>_p.png (pressed) and <id>_d.png (disabled).
"""

import importlib
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

UI_DIR = "pictures/ui"

_KIT = {}


class Entry:
    def __init__(self, kid, w, h, draw, button=False, path=None):
        self.id, self.w, self.h, self.draw, self.button = kid, w, h, draw, button
        self.file = path or "%s/%s.png" % (UI_DIR, kid)


def _add(entry):
    if entry.id in _KIT:
        raise ValueError("kit id %s defined twice" % entry.id)
    _KIT[entry.id] = entry
    return entry.id


def has(kid):
    return kid in _KIT


def get(kid):
    return _KIT[kid]


def path(kid):
    return _KIT[kid].file


def size(kid):
    e = _KIT[kid]
    return e.w, e.h


def is_button(kid):
    return _KIT[kid].button


def button_paths(kid):
    base = _KIT[kid].file[:-4]
    return base + ".png", base + "_p.png", base + "_d.png"


def entries():
    return [_KIT[k] for k in sorted(_KIT)]


# Registration helpers used by kit_pictures.py -------------------------------
def picture(kid, w, h, draw, path=None):
    """draw(w, h) -> cairo surface of exactly w x h."""
    return _add(Entry(kid, w, h, draw, path=path))


def button_set(kid, w, h, draw_state):
    """draw_state(w, h, state) -> surface, state in normal/pressed/disabled."""
    return _add(Entry(kid, w, h, draw_state, button=True))


importlib.import_module(__package__ + ".kit_pictures")  # fills the registry
