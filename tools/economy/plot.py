#!/usr/bin/python3
"""Draws the simulator's curves (verdalune_economy --out DIR) into one PNG:
level against days, level against hours played, worth against days and
diamonds held against days.

    /usr/bin/python3 tools/economy/plot.py DIR docs/economy-curves.png
"""

import csv
import os
import sys

from PIL import Image, ImageDraw, ImageFont

COLOURS = {"careful": (58, 112, 40), "idle": (196, 140, 40), "optimiser": (178, 52, 36)}
INK = (107, 43, 31)
W, H, PAD = 420, 300, 48


def load(folder):
    runs = {}
    for name in COLOURS:
        path = os.path.join(folder, name + ".csv")
        with open(path, newline="") as f:
            runs[name] = [{k: float(v) for k, v in row.items()} for row in csv.DictReader(f)]
    return runs


def font(size):
    for path in ("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def panel(img, x0, title, runs, xkey, ykey, xlabel):
    d = ImageDraw.Draw(img)
    f = font(14)
    xmax = max(r[xkey] for rows in runs.values() for r in rows) or 1
    ymax = max(r[ykey] for rows in runs.values() for r in rows) or 1
    left, top, right, bottom = x0 + PAD, PAD, x0 + W - 16, H - PAD
    d.rectangle([left, top, right, bottom], outline=INK)
    d.text((left, 14), title, fill=INK, font=font(16))
    d.text((left, bottom + 18), "%s (0 - %.0f)" % (xlabel, xmax), fill=INK, font=f)
    d.text((left + 4, top + 2), "%.0f" % ymax, fill=INK, font=f)
    d.text((x0 + 4, bottom - 14), "0", fill=INK, font=f)
    for name, rows in runs.items():
        pts = [(left + (right - left) * r[xkey] / xmax, bottom - (bottom - top) * r[ykey] / ymax) for r in rows]
        if len(pts) > 1:
            d.line(pts, fill=COLOURS[name], width=2)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    runs = load(sys.argv[1])
    img = Image.new("RGB", (4 * W, H + 24), (252, 243, 222))
    panel(img, 0, "Level / days", runs, "day", "level", "days")
    panel(img, W, "Level / hours played", runs, "hours_played", "level", "hours played")
    panel(img, 2 * W, "Worth (gold) / days", runs, "day", "worth", "days")
    panel(img, 3 * W, "Diamonds held / days", runs, "day", "diamonds", "days")
    d = ImageDraw.Draw(img)
    for i, (name, colour) in enumerate(COLOURS.items()):
        d.rectangle([PAD + i * 140, H + 4, PAD + i * 140 + 14, H + 18], fill=colour)
        d.text((PAD + i * 140 + 20, H + 2), name, fill=INK, font=font(14))
    img.save(sys.argv[2], optimize=True)


if __name__ == "__main__":
    main()
