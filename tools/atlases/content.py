"""Keys and looks of the game content, read from the catalogues.

The catalogues under assets/data are the truth for which keys exist; art/content-keys.md
adds the look of each tea (category, bush shape, leaf look). When a catalogue is not
there yet, the keys come from the tables of content-keys.md instead, so the pictures
can be drawn before the content lands and follow it when it changes.
"""

import json
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "assets", "data")
KEYS_MD = os.path.join(ROOT, "art", "content-keys.md")


def _load_json(name):
    path = os.path.join(DATA, name)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    if isinstance(doc, dict):
        doc = doc.get("chinese", [])
    return [e for e in doc if isinstance(e, dict)]


def _md_tables():
    """Heading text -> list of row dicts of the markdown tables under it."""
    tables = {}
    if not os.path.exists(KEYS_MD):
        return tables
    heading, header = None, None
    with open(KEYS_MD, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("## "):
                heading, header = line[3:].strip(), None
                continue
            if not line.startswith("|") or heading is None:
                header = None if not line.startswith("|") else header
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if header is None:
                header = cells
            elif all(re.fullmatch(r":?-+:?", c) for c in cells):
                continue
            else:
                tables.setdefault(heading, []).append(dict(zip(header, cells)))
    return tables


def _md_rows(tables, prefix):
    for h, rows in tables.items():
        if h.lower().startswith(prefix.lower()):
            return rows
    return []


def _int(v):
    try:
        return int(str(v).strip())
    except ValueError:
        return None


CATEGORY_BY_WORD = {"绿茶": "green", "白茶": "white", "黄茶": "yellow", "乌龙茶": "oolong",
                    "红茶": "black", "黑茶": "dark"}


class Tea:
    def __init__(self, key, name, category, shape="", look=""):
        self.key, self.name, self.category = key, name, category
        self.shape, self.look = shape, look


class Content:
    def __init__(self):
        md = _md_tables()
        teas_md = {}
        for r in _md_rows(md, "Teas"):
            k = _int(r.get("key"))
            if k is not None:
                teas_md[k] = r
        store = _load_json("storedata.json")
        plants = _load_json("plantdata.json")
        books = _load_json("technologyBook.json")
        tea_keys = set()
        names = {}
        cats = {}
        for src in (store, plants, books):
            for e in src or []:
                k = e.get("key")
                if isinstance(k, int):
                    tea_keys.add(k)
                    if isinstance(e.get("name"), str) and k not in names:
                        names[k] = e["name"]
        for e in plants or []:
            if isinstance(e.get("key"), int) and isinstance(e.get("type"), str):
                cats[e["key"]] = CATEGORY_BY_WORD.get(e["type"].strip())
        if store is None and plants is None:
            tea_keys = set(teas_md)
        self.teas = []
        for k in sorted(tea_keys):
            r = teas_md.get(k, {})
            name = r.get("name") or names.get(k) or str(k)
            cat = CATEGORY_BY_WORD.get(r.get("category", "")) or cats.get(k) or "green"
            self.teas.append(Tea(k, name, cat, r.get("bush shape", ""), r.get("leaf look", "")))
        self.seed_keys = sorted({e["key"] for e in store or [] if isinstance(e.get("key"), int)}
                                or tea_keys)

        # fertilizers / experience items / box keys
        fert = _load_json("storefertilizer.json")
        self.fertilizers = []  # (key, type, name)
        if fert is not None:
            for e in fert:
                if isinstance(e.get("key"), int):
                    self.fertilizers.append((e["key"], e.get("type") if isinstance(e.get("type"), int) else 1,
                                             e.get("name", "")))
        else:
            for r in _md_rows(md, "Fertilizers"):
                k = _int(r.get("key"))
                t = r.get("type", "")
                typ = 2 if t.startswith("experience") else 3 if t.startswith("box") else 1
                if k is not None:
                    self.fertilizers.append((k, typ, r.get("name", "")))
        self.fertilizers.sort()

        tools = _load_json("updateTools.json")
        if tools is not None:
            self.tools = sorted((e["key"], e.get("name", "")) for e in tools if isinstance(e.get("key"), int))
        else:
            self.tools = sorted((_int(r["key"]), r.get("name", "")) for r in _md_rows(md, "Processing tools")
                                if _int(r.get("key")) is not None)

        boilers = _load_json("boilerStyle.json")
        if boilers is not None:
            levels = {e["level"] if isinstance(e.get("level"), int) else e.get("key") for e in boilers}
            self.boiler_levels = sorted(x for x in levels if isinstance(x, int) and x > 0)
        else:
            self.boiler_levels = sorted(_int(r["level"]) for r in _md_rows(md, "Boilers")
                                        if _int(r.get("level")) is not None)
        self.boiler_levels = sorted(set(self.boiler_levels) | set(range(1, 8)))

        lab = _load_json("laboraryData.json")
        if lab is not None:
            prods = {}
            for e in lab:
                if isinstance(e.get("productKey"), int):
                    prods.setdefault(e["productKey"], e.get("productName", ""))
            self.lab_products = sorted(prods.items())
        else:
            self.lab_products = sorted((_int(r["key"]), r.get("name", "")) for r in
                                       _md_rows(md, "Laboratory products") if _int(r.get("key")) is not None)

        vip = _load_json("VIPLevelData.json")
        if vip is not None:
            self.vip_levels = sorted({e["key"] for e in vip if isinstance(e.get("key"), int)} | set(range(1, 6)))
        else:
            self.vip_levels = list(range(1, 6))

    def tea(self, key):
        for t in self.teas:
            if t.key == key:
                return t
        return Tea(key, str(key), "green")
