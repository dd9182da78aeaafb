"""Writes every screen layout file (the *.ExportJson of the screens) into assets/, and
a header of named tag and name constants per layout into Classes/Layouts/.

Run with the system interpreter: /usr/bin/python3 -m tools build layouts
The layouts are defined in the screens_*.py modules with the builders of dsl.py;
pictures of our own come from the kit of tools/ui (draw them with `-m tools build ui`).
Output is deterministic (fixed member order, no timestamps).
"""

import json
import os

from ..ui import kit
from . import (docs, frames, headers, screens_knowledge, screens_plots, screens_processing, screens_rewards,
               screens_shell, screens_trade)

ASSETS = os.path.join(kit.ROOT, "assets")
MODULES = (screens_shell, screens_plots, screens_trade, screens_processing, screens_knowledge,
           screens_rewards)


def all_layouts():
    out = {}
    for m in MODULES:
        for path, fn in m.LAYOUTS.items():
            if path in out:
                raise SystemExit("layout %s defined twice" % path)
            out[path] = fn
    return out


def image_refs(w, at="/root"):
    for key in ("image", "normal", "pressed", "disabled", "background", "backgroundSelected",
                "cross", "charMap"):
        v = w.get(key)
        if isinstance(v, dict):
            v = v.get("image")
        if isinstance(v, str) and v:
            yield at + "/" + key, v
    for i, c in enumerate(w.get("children", [])):
        yield from image_refs(c, "%s/children/%d" % (at, i))


def check_images(path, doc, known_frames):
    problems = []
    for at, ref in image_refs(doc["root"]):
        if ref in known_frames or os.path.exists(os.path.join(ASSETS, ref)):
            continue
        problems.append("%s %s: %s is neither a sprite frame nor a file" % (path, at, ref))
    return problems


def _dump(v, ind):
    pad = " " * ind
    if isinstance(v, dict):
        if all(not isinstance(x, (dict, list)) or (isinstance(x, list) and not any(
                isinstance(y, dict) for y in x)) for x in v.values()) and len(v) <= 2:
            return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
        items = ["%s %s: %s" % (pad, json.dumps(k, ensure_ascii=False), _dump(x, ind + 1))
                 for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list) and any(isinstance(x, dict) for x in v):
        items = [pad + " " + _dump(x, ind + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def dump(doc):
    text = _dump(doc, 0) + "\n"
    assert json.loads(text) == doc
    return text


def main():
    known = frames.frame_sizes()
    problems = []
    layouts = all_layouts()
    for path, fn in sorted(layouts.items()):
        doc = fn()
        out = os.path.join(ASSETS, path)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as f:
            f.write(dump(doc))
        problems += check_images(path, doc, known)
    docs.write(os.path.join(kit.ROOT, "docs", "layouts.md"), ASSETS, layouts)
    n_headers = headers.write(os.path.join(kit.ROOT, "Classes", "Layouts"), ASSETS, layouts)
    for p in problems:
        print("warning:", p)
    print("layouts: %d files, %d headers, %d unresolved pictures" % (len(layouts), n_headers,
                                                                    len(problems)))


if __name__ == "__main__":
    main()
