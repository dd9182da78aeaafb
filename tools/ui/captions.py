"""Captions that follow the game content: read from the catalogues under assets/data.

Layouts show some content in their own captions (tab titles, activity names); reading
them here keeps the captions in step when the catalogues change. Each reader falls back
to fixed text when a catalogue is absent, so the layouts can always be built.
"""

import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "assets", "data")


def _rows(name):
    path = os.path.join(DATA, name)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    if isinstance(doc, dict):
        doc = next((v for v in doc.values() if isinstance(v, list)), [])
    return [r for r in doc if isinstance(r, dict)]


def tea_categories():
    """typeKey -> category name of the plant catalogue (the material panel's tabs)."""
    found = {r["typeKey"]: r["type"] for r in _rows("plantdata.json")
             if isinstance(r.get("typeKey"), int) and isinstance(r.get("type"), str)}
    fallback = {1: "绿茶", 2: "白茶", 3: "黄茶", 4: "乌龙茶", 5: "红茶", 6: "黑茶"}
    return {k: found.get(k, v) for k, v in fallback.items()}


def knowledge_tabs():
    """typeKey 1..8 -> tab title of the knowledge book."""
    found = {r["typeKey"]: r["typeName"] for r in _rows("teaKnowledgeSummary.json")
             if isinstance(r.get("typeKey"), int) and isinstance(r.get("typeName"), str)}
    return {k: found.get(k, "第%d卷" % k) for k in range(1, 9)}


def activity_names():
    """activity key -> name (bagActivityData.json)."""
    found = {r["key"]: r["name"] for r in _rows("bagActivityData.json")
             if isinstance(r.get("key"), int) and isinstance(r.get("name"), str)}
    fallback = {1: "新手礼包", 2: "最新活动", 3: "等级礼包", 4: "每日签到", 5: "蜜蜂采蜜",
                6: "茶艺考试"}
    return {k: found.get(k, v) for k, v in fallback.items()}


def announcement(n=1):
    """content1 (the announcement) or content2 (the laboratory rules)."""
    rows = _rows("announcementContent.json")
    text = rows[0].get("content%d" % n) if rows else None
    return text if isinstance(text, str) else ("欢迎来到青月茶园！" if n == 1 else "")


def preface():
    """Page 1 of the knowledge book's preface ("XU")."""
    for r in _rows(os.path.join("teaKnowledgeContent", "XU.json")):
        if r.get("pageKey") == 1 and isinstance(r.get("content"), str):
            return r["content"]
    return ""


def chinese_word(key):
    """Text of a row of data/ChineseWordData.json."""
    for r in _rows("ChineseWordData.json"):
        if r.get("key") == key and isinstance(r.get("content"), str):
            return r["content"]
    return ""


def vip_privilege(level):
    for r in _rows("VIPPrivilegeData.json"):
        if r.get("key") == level and isinstance(r.get("content"), str):
            return r["content"]
    return ""
