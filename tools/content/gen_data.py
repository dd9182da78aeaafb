#!/usr/bin/python3
"""Writes the game's catalogues and save defaults under assets/data/ and the word
table layout, from the tables and curves below, and refreshes the generated tables
in docs/economy.md.

Deterministic: the same tables always give the same bytes. Run from anywhere:

    /usr/bin/python3 tools/content/gen_data.py

The knowledge book, the quiz and exam questions, the grade rows and the extra texts
are written by hand elsewhere; this script never touches those files.
"""

import json
import math
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "assets", "data")
WORD_LAYOUT = os.path.join(ROOT, "assets", "pictures", "wordUI", "wordUI_1.ExportJson")
ECONOMY_DOC = os.path.join(ROOT, "docs", "economy.md")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from words import WORDS  # noqa: E402


# --------------------------------------------------------------------------- output

def _number(v):
    if isinstance(v, bool):
        raise TypeError("booleans are not used in the data files")
    if isinstance(v, int):
        return str(v)
    text = repr(float(v))
    if "e" not in text and "." not in text:
        text += ".0"
    return text


def _value(v):
    if isinstance(v, str):
        return json.dumps(v, ensure_ascii=False)
    if isinstance(v, (int, float)):
        return _number(v)
    if isinstance(v, dict):
        return "{" + ", ".join(json.dumps(k, ensure_ascii=False) + ": " + _value(x)
                               for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(_value(x) for x in v) + "]"
    raise TypeError(repr(v))


def _entries(rows):
    if not rows:
        return "[]"
    return "[\n" + ",\n".join("  " + _value(r) for r in rows) + "\n]"


def write_array(name, rows):
    _write(name, _entries(rows) + "\n")


def write_chinese(name, rows):
    body = _entries(rows).replace("\n", "\n  ")
    _write(name, '{ "chinese": ' + body + " }\n")


def _write(name, text):
    path = os.path.join(DATA, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def nice(x):
    """Rounds a price to two significant digits (at least 1)."""
    if x < 1:
        return 1
    if x < 100:
        return int(round(x))
    digits = int(math.floor(math.log10(x))) - 1
    step = 10 ** digits
    return int(round(x / step) * step)


# --------------------------------------------------------------------------- teas

CATEGORIES = {1: "绿茶", 2: "白茶", 3: "黄茶", 4: "乌龙茶", 5: "红茶", 6: "黑茶"}

# key, name, category, level, ripening minutes, leaves per harvest, shop text
VIRTUAL_TEAS = [
    (1, "云雾绿茶", 1, 1, 2, 10, "生长在高山云雾间的绿茶，清香鲜爽，两分钟就能采摘，是新茶农的第一株茶。"),
    (2, "六安瓜片", 1, 2, 3, 10, "产于安徽六安，只用单片叶制成，不带芽和茎，形似瓜子。"),
    (3, "碧螺春", 1, 3, 4, 10, "产于江苏苏州太湖洞庭山，条索纤细，卷曲成螺，满披白毫。"),
    (4, "白牡丹", 2, 4, 5, 10, "福建福鼎、政和的白茶，一芽一二叶，绿叶夹着银白毫心，形似花朵。"),
    (5, "信阳毛尖", 1, 5, 10, 12, "产于河南信阳，条索细圆紧直，白毫显露，是中国十大名茶之一。"),
    (6, "君山银针", 3, 6, 15, 12, "产于湖南岳阳君山岛的黄茶，全用芽头制成，冲泡后芽头竖立杯中。"),
    (7, "滇红", 5, 8, 20, 12, "云南大叶种红茶，金毫显露，汤色红艳，滋味浓强。"),
    (8, "铁观音", 4, 10, 30, 14, "产于福建安溪的乌龙茶，条索卷曲成颗粒，带有兰花香和“音韵”。"),
    (9, "黄山毛峰", 1, 12, 45, 14, "产于安徽黄山，芽叶肥壮，形似雀舌，白毫显露。"),
    (10, "祁门红茶", 5, 14, 60, 15, "产于安徽祁门，有独特的“祁门香”，是世界三大高香红茶之一。"),
    (11, "寿眉", 2, 16, 75, 15, "用较成熟的芽叶制成的白茶，叶片较大，滋味醇厚，耐存放。"),
    (12, "蒙顶黄芽", 3, 18, 90, 16, "产于四川雅安蒙顶山的黄茶，芽条匀整，扁平挺直，色泽嫩黄。"),
    (13, "凤凰单丛", 4, 20, 120, 16, "产于广东潮州凤凰山的乌龙茶，单株采制，香型多样，有“一树一香”之说。"),
    (14, "安化黑茶", 6, 22, 180, 18, "产于湖南安化，经渥堆发酵制成，千两茶、茯砖茶都出自这里。"),
    (15, "正山小种", 5, 25, 240, 18, "产于福建武夷山桐木关，用松木烟熏，带松烟香和桂圆汤味。"),
    (16, "太平猴魁", 1, 28, 300, 20, "产于安徽黄山太平一带，两叶抱一芽，扁平挺直，叶脉绿中隐红。"),
    (17, "六堡茶", 6, 31, 360, 20, "产于广西梧州六堡镇的黑茶，讲究“红、浓、陈、醇”，带槟榔香。"),
    (18, "冻顶乌龙", 4, 34, 480, 22, "产于台湾南投鹿谷冻顶山，半球形颗粒，花香清雅，回甘持久。"),
    (19, "白毫银针", 2, 37, 600, 24, "产于福建福鼎、政和，全用肥壮芽头制成，满披白毫，色白如银。"),
    (20, "西湖龙井", 1, 40, 720, 25, "产于浙江杭州西湖，扁平光滑，以色绿、香郁、味甘、形美著称。"),
]

# key, name, category, level, ripening hours, leaves, diamond price, shop text
TRUE_TEAS = [
    (110, "安吉白茶", 1, 13, 8, 20, 5, "产于浙江安吉，名叫白茶，却按绿茶工艺制成，叶色玉白，鲜爽甘甜。"),
    (111, "大红袍", 4, 15, 10, 20, 6, "武夷岩茶的代表，岩骨花香；九龙窠的母树早已停止采摘。"),
    (112, "金骏眉", 5, 18, 12, 22, 8, "2005年创制于武夷山桐木关的红茶，全用芽尖制成，金黄黑相间。"),
    (113, "普洱茶", 6, 21, 14, 22, 10, "产于云南，用大叶种晒青毛茶制成，分生茶和熟茶，越陈越香。"),
    (114, "霍山黄芽", 3, 24, 16, 24, 12, "产于安徽霍山的黄茶，形似雀舌，色泽黄绿，嫩香持久。"),
    (115, "武夷肉桂", 4, 27, 18, 24, 14, "武夷岩茶的当家品种之一，香气辛锐，似桂皮香。"),
    (116, "月光白", 2, 30, 20, 26, 16, "产于云南景谷，茶芽面白底黑，好像月光洒在茶芽上。"),
    (117, "恩施玉露", 1, 33, 22, 26, 18, "产于湖北恩施，用蒸汽杀青，条索紧圆光滑，形似松针。"),
    (118, "茯砖茶", 6, 36, 24, 28, 20, "湖南安化等地的黑茶，砖内长有“金花”（冠突散囊菌），菌香独特。"),
    (119, "东方美人", 4, 39, 24, 30, 25, "台湾的重发酵乌龙茶，茶芽被小绿叶蝉叮咬后带有蜜香，又名白毫乌龙。"),
]

# The ancient tree: its leaves sell for experience instead of gold (income = experience per leaf).
EXP_TEA = (120, "千年古茶树", 5, 20, 12, 20, 30,
           "传说中的千年古茶树，叶片饱含岁月灵气；它的鲜叶出售时换来经验，而不是金币。")
EXP_TEA_EXP_PER_LEAF = 60

STAGE_FRACTIONS = (0.2, 0.5)          # bud and seedling, as shares of the ripening time


def net_gold_per_hour(k):
    """Gold a plot earns per hour with virtual seed k, after paying for the seed."""
    return 300.0 * 1.12 ** (k - 1)


def harvest_experience(minutes):
    return int(round(3.0 * minutes ** 0.75))


def hours(minutes):
    # through whole seconds, so that 3 min x 0.2 is 0.01 h and not 0.010000000000000002
    return round(minutes * 60) / 3600.0


def seed_rows():
    rows = []
    for key, name, cat, level, minutes, leaves, text in VIRTUAL_TEAS:
        t = hours(minutes)
        net = net_gold_per_hour(key) * minutes / 60.0
        price = max(5, nice(0.8 * net))
        income = max(1, int(round((net + price) / leaves)))
        rows.append(dict(key=key, level=level, name=name, cat=cat, minutes=minutes, hours=t,
                         leaves=leaves, price=price, income=income,
                         exp=harvest_experience(minutes), text=text, currency="gold"))
    for key, name, cat, level, hrs, leaves, diamonds, text in TRUE_TEAS + [EXP_TEA]:
        minutes = hrs * 60
        if key == EXP_TEA[0]:
            income = EXP_TEA_EXP_PER_LEAF
        else:
            # Worth more than a virtual tea of the same length: the seed costs diamonds.
            index = key - 110
            gross = 2000.0 * hrs * (1.0 + 0.1 * index)
            income = int(round(gross / leaves))
        rows.append(dict(key=key, level=level, name=name, cat=cat, minutes=minutes, hours=float(hrs),
                         leaves=leaves, price=diamonds, income=income,
                         exp=int(round(4.0 * minutes ** 0.75)), text=text, currency="diamond"))
    return rows


SEEDS = seed_rows()
SEED_BY_KEY = {s["key"]: s for s in SEEDS}
FRYABLE = [s for s in SEEDS if s["key"] <= 109]


FEE_PER_UNIT = 1000  # the workshop's fee for each unit it fries


def finished_tea_price(s):
    """One unit of finished tea before its quality factor: a quarter more than what it
    takes on the first boiler that may fry it (its leaves at the warehouse price, the
    fee, its share of the book), so frying pays at every quality."""
    if s["key"] > 109:
        return 0
    leaves = 4 + s["key"] // 4
    units = next(b[3] for b in BOILERS if s["key"] <= b[4])
    book = nice(300 + 150 * s["key"] ** 1.5)
    return nice(1.25 * (leaves * s["income"] + FEE_PER_UNIT + book / units))


def store_entry(s):
    t = s["hours"]
    m = s["minutes"]
    fry_minutes = 5.0 + 2.5 * (s["key"] if s["key"] < 100 else 20)
    return {
        "key": s["key"], "level": s["level"], "name": s["name"], "seasonCount": 1,
        "repeningTime1": float(t), "repeningTime2": float(t),
        "income": s["income"], "empirical": s["exp"], "price": s["price"],
        "toBud": hours(m * STAGE_FRACTIONS[0]), "toSeeding": hours(m * STAGE_FRACTIONS[1]),
        "toPlant": float(t), "teaNum": s["leaves"],
        "stirFriedTime": fry_minutes, "stirFriedNum": 4 + (s["key"] if s["key"] < 100 else 20) // 4,
        "instruction": s["text"], "stirFriedPrice": finished_tea_price(s),
    }


def plant_entry(s):
    if s["key"] == EXP_TEA[0]:
        name = "古茶树灵叶"
        text = "千年古茶树的灵叶，在仓库出售可获得经验。"
    else:
        name = s["name"] + "鲜叶"
        text = "刚采下的%s鲜叶，可以出售，也可以炒制成茶。" % s["name"]
    pack = max(1, int(round(1000.0 / max(1, s["income"]) / 4)))  # about a quarter of a diamond's gold
    return {
        "key": s["key"], "level": s["level"], "name": name, "type": CATEGORIES[s["cat"]],
        "typeKey": s["cat"], "needDiamond": 1, "buyNum": min(pack, 50), "sellPrice": s["income"],
        "instruction": text,
    }


def book_entry(s):
    return {
        "key": s["key"], "level": s["level"], "name": s["name"] + "炒制秘籍",
        "buyPrice": nice(300 + 150 * s["key"] ** 1.5),
        "instruction": "记载%s炒制火候与手法的秘籍，每炒一锅需要一本。" % s["name"],
    }


# --------------------------------------------------------------------------- levels

MAX_LEVEL = 100


def level_requirement(level):
    """Experience needed to leave a level: the first level-up comes with the first
    round of harvests, the later ones pace the days (docs/economy.md, the simulator)."""
    if level == 1:
        return 10
    return 20 * level * level + 30 * level - 25


# --------------------------------------------------------------------------- land

LAND_TYPES = [
    # type, name, yield, growth time, experience
    (2, "普通土地", 1.0, 1.0, 1.0),
    (3, "红土地", 1.2, 0.9, 1.1),
    (4, "黑土地", 1.5, 0.8, 1.25),
    (5, "金土地", 2.0, 0.7, 1.5),
]
BENEFIT = {t: (y, s, e) for t, _, y, s, e in LAND_TYPES}

PLOTS = 24
USABLE_PLOTS = 6                      # plots 0-5 are ready at the start
BUSH_PLOTS = (1, 2, 3, 4)             # the default bushes
DEFAULT_BUSH_SEED = 1
# (level, gold) to open plots 6..23, in the order they are offered
OPENING = [
    (2, 1000), (3, 2000), (4, 3000), (5, 5000), (6, 8000), (8, 12000),
    (10, 18000), (12, 25000), (14, 35000), (16, 50000), (18, 70000), (20, 100000),
    (23, 140000), (26, 200000), (30, 280000), (34, 400000), (38, 550000), (42, 750000),
]


def plot_opening(i):
    if i < USABLE_PLOTS:
        return (1, 0)
    return OPENING[i - USABLE_PLOTS]


def upgrade_row(i):
    lv, gold = plot_opening(i)
    return {
        "key": i, "landGold": gold, "landLevelLimit": lv,
        "RLandGold": nice(8000 + 3000 * i), "RLandLevelLimit": 8 + i // 2,
        "BLandGold": nice(40000 + 12000 * i), "BLandLevelLimit": 18 + i // 2,
        "GLandGold": 20 + 2 * i, "GLandLevelLimit": 30 + i // 2,
    }


def bush_entry(plot):
    s = SEED_BY_KEY[DEFAULT_BUSH_SEED]
    store = store_entry(s)
    y, shorten, e = BENEFIT[2]
    return {
        "key": "%d_%d" % (plot, s["key"]), "name": s["name"],
        "toBud": store["toBud"] * shorten, "toSeeding": store["toSeeding"] * shorten,
        "toPlant": store["toPlant"] * shorten, "toPlantAgain": store["repeningTime2"] * shorten,
        "seasonCount": 1, "teaNum": int(s["leaves"] * y), "income": s["income"],
        "experience": int(s["exp"] * e), "growState": 0, "nowSeason": 1, "picKey": s["key"],
        "timeChange": 0.0, "status": 0,
    }


# --------------------------------------------------------------------------- fertilizer, tools

FERTILIZERS = [
    # key, name, hours (or experience, or 1 for the box key), diamonds, type, text
    (1, "草木灰肥", 0.2, 1, 1, "农家草木灰，使茶树提前0.2小时成熟。"),
    (2, "有机肥", 0.5, 2, 1, "腐熟的饼肥和绿肥，使茶树提前0.5小时成熟。"),
    (3, "复合肥", 1.0, 3, 1, "氮磷钾配合的复合肥，使茶树提前1小时成熟。"),
    (4, "高效肥", 2.0, 5, 1, "见效快的高效肥，使茶树提前2小时成熟。"),
    (5, "神奇生长肥", 4.0, 8, 1, "神奇的生长肥，使茶树提前4小时成熟。"),
    (6, "茶学笔记", 100.0, 2, 2, "茶农的学习笔记，读完立刻获得100点经验。"),
    (7, "茶学讲义", 500.0, 8, 2, "茶学课程的讲义，读完立刻获得500点经验。"),
    (8, "茶学典籍", 2000.0, 25, 2, "厚厚的茶学典籍，读完立刻获得2000点经验。"),
    (9, "宝箱钥匙", 1.0, 20, 3, "打开茶园宝箱的钥匙，每次购买得到10把。"),
]
BOX_KEY = 9

UPDATE_TOOLS = [
    # key, name, diamonds, text, seconds cut, share of the remaining time cut
    (1, "锅炉升级图谱", 2, "升级炒锅必需的图谱。", 0.0, 0.0),
    (2, "红宝石", 3, "升级炒锅用的红宝石。", 0.0, 0.0),
    (3, "蓝宝石", 3, "升级炒锅用的蓝宝石。", 0.0, 0.0),
    (4, "竹蒲扇", 1, "扇旺炉火，剩余炒制时间缩短10%，再减1分钟。", 60.0, 0.1),
    (5, "优质木炭", 3, "火力更猛，剩余炒制时间缩短25%，再减5分钟。", 300.0, 0.25),
    (6, "鼓风风箱", 6, "炉火熊熊，剩余炒制时间缩短一半，再减10分钟。", 600.0, 0.5),
]

BOILERS = [
    # level, name, success chance, units per fry, highest tea key, quality text, gold, books, ruby, sapphire
    (1, "土灶铁锅", 1.0, 2, 4, "五级茶", 0, 0, 0, 0),
    (2, "砖灶铁锅", 1.0, 3, 7, "四、五级茶", 5000, 1, 1, 0),
    (3, "青砖炒锅", 0.9, 4, 10, "四级茶", 12000, 2, 0, 2),
    (4, "铜边炒锅", 0.7, 5, 13, "三、四级茶", 25000, 3, 3, 0),
    (5, "紫铜炒锅", 0.5, 6, 16, "三级茶", 50000, 4, 0, 4),
    (6, "银边名锅", 0.4, 8, 18, "二级茶", 100000, 5, 5, 0),
    (7, "金龙御锅", 0.3, 10, 20, "一级茶", 200000, 6, 0, 6),
]


def boiler_entry(b):
    level, name, rate, num, limit, quality, gold, books, ruby, sapphire = b
    tools = []
    if books:
        tools.append("锅炉升级图谱×%d" % books)
    if ruby:
        tools.append("红宝石×%d" % ruby)
    if sapphire:
        tools.append("蓝宝石×%d" % sapphire)
    return {
        "key": level, "name": name, "level": level, "updateRate": rate, "num": num,
        "levelLimit": limit, "quality": quality, "needGold": gold, "technologBook": books,
        "ruby": ruby, "sapphire": sapphire, "updaeTools": "、".join(tools) if tools else "无",
    }


BOILER_STATES = [
    {"key": 1, "name": "一号炒锅", "boilerLevel": 1, "stirFriedState": 1, "stirFriedPlant": 0,
     "startTime": 0.0, "needTime": 0.0, "stirFriedTeaNum": 0},
    {"key": 2, "name": "二号炒锅", "boilerLevel": 0, "stirFriedState": 0, "stirFriedPlant": 0,
     "startTime": 0.0, "needTime": 0.0, "stirFriedTeaNum": 0},
    {"key": 3, "name": "三号炒锅", "boilerLevel": 0, "stirFriedState": 0, "stirFriedPlant": 0,
     "startTime": 0.0, "needTime": 0.0, "stirFriedTeaNum": 0},
]

# product key, name, lot size, [(tea key, quality level, amount)], gold
LAB_PRODUCTS = [
    (1, "茶香皂", 5, [(1, 5, 4), (4, 5, 2)], 2000),
    (2, "抹茶粉", 5, [(5, 4, 5)], 5000),
    (3, "茶多酚精华", 3, [(8, 3, 3), (10, 3, 3)], 10000),
    (4, "紫砂茶礼盒", 1, [(15, 2, 2), (18, 1, 1), (20, 1, 1)], 50000),
]


def lab_rows():
    rows, key = [], 1
    for pkey, pname, lot, teas, gold in LAB_PRODUCTS:
        for tea, quality, amount in teas:
            rows.append({"key": key, "productKey": pkey, "productNum": lot, "productName": pname,
                         "materialKey": tea, "materialName": SEED_BY_KEY[tea]["name"],
                         "materialLevel": quality, "materialNum": amount})
            key += 1
        rows.append({"key": key, "productKey": pkey, "productNum": lot, "productName": pname,
                     "materialKey": 0, "materialName": "金币", "materialLevel": 0,
                     "materialNum": gold})
        key += 1
    return rows


# --------------------------------------------------------------------------- rewards

HONEYCOMB_LEVELS = {1: 10, 2: 15, 3: 20, 4: 25, 5: 30}   # bees per day


def bee_rows():
    rows = []
    for level, limit in HONEYCOMB_LEVELS.items():
        for order in range(1, limit + 1):
            rows.append({"key": level * 100 + order, "level": level, "order": order,
                         "gold": 30 + 10 * level + 5 * (order - 1), "upperLimite": limit})
    return rows


BOX_AWARDS = [
    {"key": 1, "name": "经验×100", "awardKey": 0, "num": 100, "boxKey": BOX_KEY},
    {"key": 2, "name": "有机肥×2", "awardKey": 2, "num": 2, "boxKey": BOX_KEY},
    {"key": 3, "name": "安吉白茶×1", "awardKey": 110, "num": 1, "boxKey": BOX_KEY},
    {"key": 4, "name": "金币×1000", "awardKey": 0, "num": 1000, "boxKey": BOX_KEY},
]

VIP_LEVELS = [(1, 10), (2, 200), (3, 800), (4, 2500), (5, 6000)]
# level: gold, (fertilizer key, count), (seed key, count)
VIP_AWARDS = {1: (1000, (1, 3), (5, 5)), 2: (2000, (2, 3), (8, 5)), 3: (4000, (3, 3), (10, 5)),
              4: (7000, (4, 3), (110, 3)), 5: (10000, (5, 3), (112, 3))}
VIP_PRIVILEGES = {
    1: "VIP1：每天可领取1000金币、3袋草木灰肥和5份信阳毛尖。",
    2: "VIP2：每天可领取2000金币、3袋有机肥和5份铁观音。",
    3: "VIP3：每天可领取4000金币、3袋复合肥和5份祁门红茶。",
    4: "VIP4：每天可领取7000金币、3袋高效肥和3份安吉白茶。",
    5: "VIP5：每天可领取10000金币、3袋神奇生长肥和3份金骏眉。",
}

ATTENDANCE = [
    # day, name, amount, type (1 gold, 2 experience, 3 diamonds)
    (1, "金币", 500, 1), (2, "经验", 50, 2), (3, "金币", 1000, 1), (4, "钻石", 2, 3),
    (5, "经验", 150, 2), (6, "金币", 3000, 1), (7, "钻石", 3, 3),
]

ACTIVITIES = [(1, "新手礼包"), (2, "最新活动"), (3, "等级礼包"), (4, "每日签到"),
              (5, "蜜蜂采蜜"), (6, "茶艺考试")]


def level_package_rows():
    rows = []
    for level in range(5, MAX_LEVEL + 1, 5):
        fert = min(5, 1 + level // 20)
        rows.append({"levelKey": level, "fertilizerKey": fert,
                     "fertilizerName": FERTILIZERS[fert - 1][1],
                     "fertilizerNum": 5 + (level // 25) * 5,
                     "goldNum": 200 * level, "expNum": 20 * level, "isReceive": 0})
    return rows


RIVALS = [("茶山阿福", 860), ("采茶姑娘小芸", 720), ("老茶师陈伯", 600), ("云岭茶农", 480),
          ("品茗书生", 380), ("竹林茶客", 290), ("溪边小茶童", 210), ("白鹭茶庄", 140),
          ("新芽茶社", 80), ("初学茶友", 30)]

ANNOUNCEMENT = {
    "content1": "欢迎来到茶园！点击空地种下茶苗，茶树成熟后点击气泡采摘，到仓库出售茶叶换金币。"
                "升级后可开拓更多土地；在商店购买种子、肥料，用钻石购买珍稀茶种。"
                "按F2键（手机上摇一摇），可以一次采摘所有成熟的茶树；按Esc键返回。",
    "content2": "实验室规则：按配方准备各品级的成品茶和金币，点击“合成”制成产品；"
                "产品攒够一批后可以兑换，每次兑换所有完整的批次。",
}


# --------------------------------------------------------------------------- files

def build():
    write_chinese("storedata.json", [store_entry(s) for s in SEEDS])
    write_array("plantdata.json", [plant_entry(s) for s in SEEDS])
    write_array("technologyBook.json", [book_entry(s) for s in FRYABLE])
    write_chinese("leveldata.json", [{"level": L, "ex": level_requirement(L)}
                                     for L in range(1, MAX_LEVEL + 1)])
    write_array("landBenefit.json", [{"id": t, "landName": n, "productRatio": y,
                                      "shortenTimeRatio": s, "experienceRatio": e}
                                     for t, n, y, s, e in LAND_TYPES])
    write_array("updateLandData.json", [upgrade_row(i) for i in range(PLOTS)])
    write_chinese("storefertilizer.json", [{"key": k, "name": n, "curtailTime": float(h), "price": p,
                                            "instruction": t, "type": ty}
                                           for k, n, h, p, ty, t in FERTILIZERS])
    write_array("boilerStyle.json", [boiler_entry(b) for b in BOILERS])
    write_array("updateTools.json", [{"key": k, "name": n, "buyDiamond": d, "instruction": t,
                                      "shortenTime": st, "shortenRate": sr}
                                     for k, n, d, t, st, sr in UPDATE_TOOLS])
    write_array("laboraryData.json", lab_rows())
    write_array("onLineAwardData.json", bee_rows())
    write_array("boxAwardData.json", BOX_AWARDS)
    write_array("VIPLevelData.json", [{"key": k, "VIPExp": x} for k, x in VIP_LEVELS])
    vip_awards = []
    for level, (gold, (fert, fn), (seed, sn)) in VIP_AWARDS.items():
        vip_awards.append({"key": level, "awardName1": "金币", "awardKey1": 0, "awardNum1": gold,
                           "awardName2": "袋" + FERTILIZERS[fert - 1][1], "awardKey2": fert,
                           "awardNum2": fn, "awardName3": "份" + SEED_BY_KEY[seed]["name"],
                           "awardKey3": seed, "awardNum3": sn})
    write_array("VIPAwardData.json", vip_awards)
    write_array("VIPPrivilegeData.json", [{"key": k, "content": c} for k, c in VIP_PRIVILEGES.items()])
    write_array("dailyAttendance.json", [{"key": d, "awardName": n, "awardNum": a, "awardType": t}
                                         for d, n, a, t in ATTENDANCE])
    write_array("announcementContent.json", [ANNOUNCEMENT])
    write_array("activityData.json", [{"key": k, "name": n} for k, n in ACTIVITIES])

    # save defaults
    lands = []
    for i in range(PLOTS):
        if i < USABLE_PLOTS:
            kind = 2
        elif i == USABLE_PLOTS:
            kind = 1
        else:
            kind = 0
        planted = i in BUSH_PLOTS
        lv, gold = plot_opening(i)
        lands.append({"id": i, "type": kind, "landstate": 1 if planted else 0,
                      "landSeed": "%d_%d" % (i, DEFAULT_BUSH_SEED) if planted else "",
                      "landLv": lv, "landGold": gold})
    write_chinese("landdata.json", lands)
    write_chinese("bagdata.json", [])
    write_chinese("userdata.json", [{"userid": 1, "userlevel": 1, "userex": 0, "usergold": 1000,
                                     "TongScore": 0, "YinScore": 0, "JinScore": 0, "BaiJinScore": 0,
                                     "userdiamond": 20, "VIPExp": 0}])
    write_array("landseeddata.json", [bush_entry(p) for p in BUSH_PLOTS])
    for name in ("bagseeddata.json", "bagplantdata.json", "bagfertilizer.json",
                 "bagStirFriedProduction.json", "bagTechnologyBook.json", "bagUpdateTools.json",
                 "bagLaboraryData.json"):
        write_array(name, [])
    write_array("boilerState.json", BOILER_STATES)
    write_array("bagLevelPackage.json", level_package_rows())
    write_array("bagActivityData.json", [{"key": k, "name": n, "isLookOver": 0} for k, n in ACTIVITIES])
    write_array("bagDayExamRanking.json", [{"key": i + 1, "name": n, "totalScore": s}
                                           for i, (n, s) in enumerate(RIVALS)])
    write_array("bagOnLine.json", [{"honeycombLevel": 1, "honeyNum": 0, "order": 0, "dayDate": 0}])

    write_word_layout()
    write_economy_tables()


def write_word_layout():
    # The table is a data carrier: never shown, so it is hidden and takes no touches.
    children = []
    for row, number in enumerate(sorted(WORDS)):
        children.append("      " + _value({
            "type": "Text", "name": "word%d" % number, "tag": number, "text": WORDS[number],
            "fontSize": 24, "color": [107, 43, 31], "position": [640, 700 - 11 * row]}))
    text = ('{ "format": "verdalune-layout", "version": 1,\n'
            '  "root": { "type": "Layout", "name": "wordUI", "tag": 1000, "size": [1280, 720],\n'
            '    "visible": false, "touchEnabled": false,\n'
            '    "background": {"color": [0, 0, 0], "opacity": 0},\n'
            '    "children": [\n' + ",\n".join(children) + "\n    ] } }\n")
    os.makedirs(os.path.dirname(WORD_LAYOUT), exist_ok=True)
    with open(WORD_LAYOUT, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# --------------------------------------------------------------------------- docs

def economy_tables():
    out = []
    out.append("### Seeds\n")
    out.append("| key | name | level | ripe after | leaves | price | leaf price | harvest gold | "
               "net gold per plot-hour | harvest exp | exp per plot-hour |")
    out.append("|---|---|---|---|---|---|---|---|---|---|---|")
    for s in SEEDS:
        hrs = s["minutes"] / 60.0
        gross = s["leaves"] * s["income"]
        if s["currency"] == "gold":
            price = "%d gold" % s["price"]
            net = "%d" % round((gross - s["price"]) / hrs)
            gross_txt = "%d" % gross
        else:
            price = "%d diamonds" % s["price"]
            net = "%d (+ seed in diamonds)" % round(gross / hrs)
            gross_txt = "%d" % gross
        if s["key"] == EXP_TEA[0]:
            gross_txt = "%d exp" % gross
            net = "%d exp" % round(gross / hrs)
        when = "%d min" % s["minutes"] if s["minutes"] < 60 else "%g h" % hrs
        out.append("| %d | %s | %d | %s | %d | %s | %d | %s | %s | %d | %d |" % (
            s["key"], s["name"], s["level"], when, s["leaves"], price, s["income"], gross_txt,
            net, s["exp"], round(s["exp"] / hrs)))
    out.append("")
    out.append("### Levels (experience needed to leave a level, and in total to reach the next)\n")
    out.append("| level | needed | total to reach next |")
    out.append("|---|---|---|")
    total = 0
    for L in range(1, MAX_LEVEL + 1):
        total += level_requirement(L)
        if L <= 15 or L % 5 == 0:
            out.append("| %d | %d | %d |" % (L, level_requirement(L), total))
    out.append("")
    out.append("### Plots (opened in index order; plots 0-5 are ready at the start)\n")
    out.append("| plot | level | gold | red land (2→3) | black land (3→4) | gold land (4→5) |")
    out.append("|---|---|---|---|---|---|")
    for i in range(PLOTS):
        r = upgrade_row(i)
        out.append("| %d | %d | %d | Lv%d, %d gold | Lv%d, %d gold | Lv%d, %d diamonds |" % (
            i, r["landLevelLimit"], r["landGold"], r["RLandLevelLimit"], r["RLandGold"],
            r["BLandLevelLimit"], r["BLandGold"], r["GLandLevelLimit"], r["GLandGold"]))
    out.append("")
    out.append("### Land types\n")
    out.append("| type | name | leaves × | growth time × | experience × |")
    out.append("|---|---|---|---|---|")
    for t, n, y, sh, e in LAND_TYPES:
        out.append("| %d | %s | %g | %g | %g |" % (t, n, y, sh, e))
    out.append("")
    out.append("### Fertilizers and shop tools (paid in diamonds)\n")
    out.append("| key | name | kind | effect | diamonds |")
    out.append("|---|---|---|---|---|")
    kinds = {1: "growth", 2: "experience", 3: "box key"}
    for k, n, h, p, ty, _ in FERTILIZERS:
        effect = {1: "-%g h" % h, 2: "+%d exp" % h, 3: "10 keys per purchase"}[ty]
        out.append("| %d | %s | %s | %s | %d |" % (k, n, kinds[ty], effect, p))
    out.append("")
    out.append("### Boilers\n")
    out.append("| level | name | success | units | teas up to key | gold | books | ruby | sapphire |")
    out.append("|---|---|---|---|---|---|---|---|---|")
    for b in BOILERS:
        level, name, rate, units, limit, _, gold, books, ruby, sapphire = b
        out.append("| %d | %s | %g | %d | %d | %d | %d | %d | %d |" % (
            level, name, rate, units, limit, gold, books, ruby, sapphire))
    out.append("")
    out.append("### Level packages\n")
    out.append("| level | fertilizer | gold | experience |")
    out.append("|---|---|---|---|")
    for r in level_package_rows():
        out.append("| %d | %s ×%d | %d | %d |" % (r["levelKey"], r["fertilizerName"], r["fertilizerNum"],
                                                 r["goldNum"], r["expNum"]))
    return "\n".join(out)


def write_economy_tables():
    begin, end = "<!-- generated tables: begin -->", "<!-- generated tables: end -->"
    if not os.path.exists(ECONOMY_DOC):
        return
    with open(ECONOMY_DOC, encoding="utf-8") as f:
        text = f.read()
    pattern = re.compile(re.escape(begin) + ".*?" + re.escape(end), re.S)
    if not pattern.search(text):
        return
    text = pattern.sub(lambda _: begin + "\n\n" + economy_tables() + "\n\n" + end, text)
    with open(ECONOMY_DOC, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    build()
    if "--tables" in sys.argv:
        print(economy_tables())
