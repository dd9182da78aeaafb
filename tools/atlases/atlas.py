"""Packing frames into one texture and writing the property-list description."""

import os
from xml.sax.saxutils import escape

from PIL import Image

MAX_SIDE = 2048
PAD = 2  # transparent gutter so zoomed sprites never pick up a neighbour's pixels


def _shelf_pack(sizes, width):
    """Place (w, h) boxes on shelves of the given width. Returns positions and height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = [None] * len(sizes)
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i][0] + PAD, sizes[i][1] + PAD
        if x + w > width and x > 0:
            y += shelf_h
            x = shelf_h = 0
        pos[i] = (x, y)
        x += w
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def pack(frames):
    """frames: list of (name, PIL image). Returns (texture image, {name: (x, y, w, h)})."""
    names = [n for n, _ in frames]
    if len(set(names)) != len(names):
        dup = sorted({n for n in names if names.count(n) > 1})
        raise ValueError("frame names repeated in one atlas: %s" % dup)
    sizes = [img.size for _, img in frames]
    area = sum((w + PAD) * (h + PAD) for w, h in sizes)
    widest = max(w for w, _ in sizes) + PAD
    best = None
    width = max(widest, 64)
    while width <= MAX_SIDE:
        pos, height = _shelf_pack(sizes, width)
        if height <= MAX_SIDE:
            score = max(width, height) * 4 + width + height  # near-square, small
            if best is None or score < best[0]:
                best = (score, width, height, pos)
            if width * width > area * 4:
                break
        width += 32
    if best is None:
        raise ValueError("frames do not fit in %d x %d" % (MAX_SIDE, MAX_SIDE))
    _, width, height, pos = best
    width = min(MAX_SIDE, max(x + sizes[i][0] for i, (x, _) in enumerate(pos)) + PAD)
    tex = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for i, (name, img) in enumerate(frames):
        x, y = pos[i][0] + PAD // 2, pos[i][1] + PAD // 2
        tex.paste(img, (x, y))
        rects[name] = (x, y, img.size[0], img.size[1])
    return tex, rects


def plist_text(texture_name, size, rects):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<plist version="1.0">',
           '<dict>',
           '  <key>format</key><string>verdalune-atlas</string>',
           '  <key>version</key><integer>1</integer>',
           '  <key>texture</key><string>%s</string>' % escape(texture_name),
           '  <key>size</key><string>{%d,%d}</string>' % size,
           '  <key>frames</key>',
           '  <dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out.append('    <key>%s</key>' % escape(name))
        out.append('    <dict><key>x</key><integer>%d</integer><key>y</key><integer>%d</integer>'
                   '<key>w</key><integer>%d</integer><key>h</key><integer>%d</integer></dict>'
                   % (x, y, w, h))
    out += ['  </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def write_atlas(plist_path, png_path, frames):
    """Pack and write one atlas; returns the frame rectangles."""
    tex, rects = pack(frames)
    os.makedirs(os.path.dirname(plist_path), exist_ok=True)
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    tex.save(png_path, "PNG", optimize=True)
    rel = os.path.relpath(png_path, os.path.dirname(plist_path))
    with open(plist_path, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(rel, tex.size, rects))
    return tex, rects
