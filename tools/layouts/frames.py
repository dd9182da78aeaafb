"""Sprite-frame names and sizes from the atlases under assets/ (the .plist files)."""

import glob
import os
import xml.etree.ElementTree as ET

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def _dict(el):
    out, key = {}, None
    for child in el:
        if child.tag == "key":
            key = child.text
        elif key is not None:
            out[key] = child
            key = None
    return out


def atlases():
    """(plist path, texture path) of every sprite-frame atlas."""
    found = []
    for p in sorted(glob.glob(os.path.join(ASSETS, "**", "*.plist"), recursive=True)):
        try:
            root = ET.parse(p).getroot()
        except ET.ParseError:
            continue
        top = root.find("dict")
        if top is None:
            continue
        d = _dict(top)
        fmt = d.get("format")
        if fmt is None or fmt.text != "verdalune-atlas":
            continue
        found.append((p, os.path.join(os.path.dirname(p), d["texture"].text)))
    return found


def frames():
    """frame name -> (texture path, x, y, w, h)."""
    out = {}
    for p, tex in atlases():
        d = _dict(ET.parse(p).getroot().find("dict"))
        for name, fd in _dict(d["frames"]).items():
            f = {k: int(v.text) for k, v in _dict(fd).items()}
            out[name] = (tex, f["x"], f["y"], f["w"], f["h"])
    return out


def frame_sizes():
    return {k: (v[3], v[4]) for k, v in frames().items()}
