"""Regenerate every sprite-frame atlas, the map background, the intro pictures, the
digit atlas and the contact sheets.

    /usr/bin/python3 -m tools build atlases          # everything
    /usr/bin/python3 -m tools.atlases.build --only plantPlist,landStatusPlist

Deterministic: fixed seeds, sorted keys, PNGs without time stamps. Keys come from the
catalogues under assets/data (see content.py), so rerun after content changes.
"""

import argparse
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

from .. import artlib as A
from . import atlas, content, frames

ASSETS = os.path.join(ROOT, "assets")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="", help="comma-separated atlas names (folder or plist stem)")
    ap.add_argument("--no-sheets", action="store_true", help="skip the contact sheets")
    args = ap.parse_args()
    only = {x for x in args.only.split(",") if x}
    c = content.Content()
    built = []
    for atlas_def in frames.ATLASES:
        tag = {atlas_def.folder, os.path.splitext(os.path.basename(atlas_def.plist))[0]}
        if only and not (only & tag) and "pictures" not in only:
            continue
        items = [(name, A.to_pil(surf)) for name, surf in atlas_def.frames(c)]
        tex, rects = atlas.write_atlas(os.path.join(ASSETS, atlas_def.plist), os.path.join(ASSETS, atlas_def.png), items)
        print("%-58s %4d frames  %4d x %-4d" % (atlas_def.plist, len(rects), tex.size[0], tex.size[1]))
        built.append((atlas_def, items))
    if not only or "pictures" in only:
        frames.write_pictures(c, ASSETS)
    if built and not args.no_sheets:
        frames.write_contact_sheets(built, os.path.join(ROOT, "docs", "art"))


if __name__ == "__main__":
    main()
