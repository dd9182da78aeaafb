"""Draws every picture of the layout kit (tools/ui/kit.py) into assets/.

Run with the system interpreter: /usr/bin/python3 -m tools.ui.build [ids...]
Output is deterministic: fixed drawing, no timestamps in the files.
"""

import os
import sys

from .. import artlib as A
from . import kit

ROOT = kit.ROOT
ASSETS = os.path.join(ROOT, "assets")


def _save(surf, rel):
    out = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    if rel.endswith(".jpg"):
        A.save_jpg(surf, out, quality=86)
    else:
        A.save_png(surf, out)


def build(only=None):
    written = []
    for e in kit.entries():
        if only and e.id not in only:
            continue
        if e.button:
            for state, rel in zip(("normal", "pressed", "disabled"), kit.button_paths(e.id)):
                surf = e.draw(e.w, e.h, state)
                _check(e, surf)
                _save(surf, rel)
                written.append(rel)
        else:
            surf = e.draw(e.w, e.h)
            _check(e, surf)
            _save(surf, e.file)
            written.append(e.file)
    return written


def _check(e, surf):
    if (surf.get_width(), surf.get_height()) != (e.w, e.h):
        raise SystemExit("%s: drawn %dx%d, declared %dx%d" % (
            e.id, surf.get_width(), surf.get_height(), e.w, e.h))


def main():
    only = set(sys.argv[1:]) or None
    written = build(only)
    if not only:
        # drop pictures of ids that no longer exist
        keep = set(os.path.join(ASSETS, p) for p in written)
        ui = os.path.join(ASSETS, kit.UI_DIR)
        for name in sorted(os.listdir(ui)):
            p = os.path.join(ui, name)
            if p not in keep:
                os.remove(p)
    print("ui: %d pictures" % len(written))


if __name__ == "__main__":
    main()
