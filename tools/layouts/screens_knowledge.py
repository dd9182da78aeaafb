"""Knowledge and exams: the book, the graded quiz, the grades, the formal and daily exams."""

from .dsl import (registry, stat_rows, DIM, GREEN, INK, INK_SOFT, RED, W, H, Button, Check,
                 Field, Image, List, Panel, Para, Spot, Text, document, modal_root)

from ..ui import captions

LAYOUTS, layout = registry()


@layout("pictures/teaKnowledgeUI/teaKnowledgeUI_1.ExportJson")
def tea_knowledge():
    # The open book (4) lies over the chapter lists (14) whenever a chapter is read:
    # the code lowers 14 to z-order 0, so the book takes the touches there.
    tab_buttons = [Button("tab_k_%d" % k, (96, 448 - 54 * (k - 1)), tag=100 * k,
                          name="tab%d" % (100 * k)) for k in range(1, 9)]
    return document(modal_root("teaKnowledgeUI", [
        Image("book_spread", (640, 350), tag=4, name="book", touch=True, z=1, children=[
            Text("序", (315, 590), 28, INK, tag=32, name="leftTitle"),
            Text("目录", (885, 590), 28, INK, tag=33, name="rightTitle"),
            Para(captions.preface(), (78, 552), (474, 470), 23, INK, tag=12, name="leftPage"),
            Para("", (648, 552), (474, 470), 23, INK, tag=13, name="rightPage"),
            Button("btn_prev", (70, 54), tag=5, name="previous"),
            Button("btn_next", (1130, 54), tag=6, name="next"),
            Button("btn_contents", (600, 624), tag=7, name="contents"),
            Button("btn_close", (1166, 626), tag=8, name="close"),
        ]),
        Panel((440, 490), tab_buttons, pos=(700, 82), tag=14, name="chapterLists", z=2),
    ]))


def _answer_rows(x, top, step, box_name=None, box_tag=None, text_tag=None, text_name=None,
                 width=760, kind="check"):
    rows = []
    for i in range(4):
        y = top - step * i
        letter = "ABCD"[i]
        if kind == "check":
            rows.append(Check((x, y), "cb_box", "cb_tick", name=box_name % (i + 1)))
        else:
            rows.append(Image("radio_ring", (x, y), tag=box_tag + i, name="choice%d" % (i + 1),
                              touch=True, children=[
                                  Image("radio_tick", (22, 22), name="tick", visible=False)]))
        rows.append(Text(letter + ".", (x + 36, y), 26, INK, anchor=(0, 0.5)))
        rows.append(Text("", (x + 70, y), 24, INK, anchor=(0, 0.5), area=(width, 0),
                         tag=(text_tag + i) if text_tag else None,
                         name=(text_name % (i + 1)) if text_name else None))
    return rows


@layout("pictures/teaTestUI/exams.ExportJson")
def exams():
    # No dim of its own: the return panel's shade, lying behind the quiz, dims the map.
    return document(modal_root("examsUI", dim=0, children=[
        # Behind the quiz until "close" brings it forward; full-window so that it covers
        # the quiz's buttons while it is in front.
        Image("", (640, 360), size=(W, H), name="iv_isReturnBg", touch=True, children=[
            Panel((W, H), color=DIM, opacity=120, name="returnShade"),
            Image("dlg_quit_quiz", (640, 360), name="returnPanel", children=[
                Text("现在退出，这次的成绩不会保存。\n确定要退出考试吗？", (280, 160), 26, INK,
                     area=(480, 90), halign="center", valign="center"),
                Button("btn_quit", (150, 56), name="btn_OK"),
                Button("btn_keep_on", (410, 56), name="btn_cancel"),
                Button("btn_close", (530, 300), name="btn_return"),
            ]),
        ]),
        Image("dlg_quiz", (640, 350), name="exams_bg", touch=True, z=1, children=[
            Image("ic_clock", (760, 590)),
            Text("30", (784, 590), 30, INK, anchor=(0, 0.5), name="timer"),
            Text("得分", (880, 590), 24, INK_SOFT, anchor=(0, 0.5)),
            Text("0", (936, 590), 30, GREEN, anchor=(0, 0.5), name="now_score"),
            Para("1 . 题目", (70, 540), (880, 120), 28, INK, name="title_lbl"),
        ] + _answer_rows(100, 380, 70, box_name="ck%d", text_name="lbl%d") + [
            Image("iv_dayExamRight.png", (860, 250), name="right", visible=False),
            Image("iv_dayExamWrong.png", (860, 250), name="wrong", visible=False),
            Button("btn_submit", (510, 58), name="commite"),
            Button("btn_close", (1006, 618), name="close"),
        ]),
    ]))


GRADES = (("Tong", 11, 41, "medal_tong", "铜级茶艺"), ("Yin", 12, 42, "medal_yin", "银级茶艺"),
          ("Jin", 13, 43, "medal_jin", "金级茶艺"), ("BaiJin", 14, 44, "medal_baijin", "白金茶艺"))


@layout("pictures/teaTestUI/teaTest_1.ExportJson")
def tea_test():
    # The code puts each grade's status picture and quiz button to the right of its medal
    # (at 1.2 and 0.2 of the medal's size) and the crown on the medal's crown anchor.
    spots = [(150, 392), (600, 392), (150, 186), (600, 186)]
    grade_kids = []
    for (title, tag, crown_tag, kid, caption), (x, y) in zip(GRADES, spots):
        grade_kids += [
            Image(kid, (x, y), tag=tag, name="grade%s" % title, touch=True, children=[
                Spot((60, 118), tag=crown_tag, name="crown%s" % title),
            ]),
            Text(caption, (x, y - 80), 24, INK),
        ]
    labels = [(54, "考试名称", "detailName"), (55, "报考条件", "detailQualification"),
              (56, "通过条件", "detailPass"), (57, "最高成绩", "detailBest"), (59, "通过奖励", "detailAward")]
    detail_rows = []
    for i, (tag, label, name) in enumerate(labels):
        y = 380 - 62 * i
        detail_rows += [
            Text(label, (70, y), 24, INK_SOFT, anchor=(0, 0.5)),
            Text("", (200, y), 24, INK, anchor=(0, 0.5), area=(560, 0), tag=tag,
                 name=name),
        ]
    return document(modal_root("teaTestUI", [
        Image("dlg_grades", (640, 350), tag=4, name="grades", touch=True, z=2, children=grade_kids + [
            Button("btn_true_exam", (480, 52), tag=102, name="formalExam"),
            Button("btn_close", (946, 580), tag=40, name="close"),
        ]),
        Image("dlg_grade_detail", (640, 350), tag=3, name="detail", touch=True, visible=False,
              children=detail_rows + [
            Button("btn_back_s", (410, 54), tag=48, name="back"),
        ]),
    ]))


def _form_rows():
    labels = ("姓名", "性别", "出生年月", "联系电话", "电子邮箱", "通讯地址", "邮政编码")
    rows = []
    for i, label in enumerate(labels):
        col, row = i % 2, i // 2
        x, y = 60 + 520 * col, 420 - 74 * row
        rows += [
            Text(label, (x, y), 24, INK_SOFT, anchor=(0, 0.5)),
            Image("slot_field_s", (x + 300, y)),
            Field((300, 40), (x + 300, y), placeholder="请填写" + label, font_size=22,
                  max_length=40, tag=33 + i, name="field%d" % (33 + i)),
        ]
    return rows


@layout("pictures/TrueExamUI/TrueExamUI_1.ExportJson")
def true_exam():
    sub = (1140, 560)

    def sub_panel(tag, name, kids, visible=False):
        return Panel(sub, kids, pos=(50, 40), tag=tag, name=name, visible=visible, touch=True)

    intro = sub_panel(10, "intro", [
        Para(captions.chinese_word(1), (20, 520), (700, 420), 24, INK, tag=11, name="introText"),
        Image("cert_thumb", (930, 330), tag=12, name="certificateSample", touch=True),
        Text("点一点，看看证书的样子", (930, 200), 22, INK_SOFT),
        Button("btn_enroll", (760, 50), tag=13, name="toRules"),
        Button("btn_back_s", (400, 50), tag=14, name="back"),
        Panel(sub, [
            Image("cert_big", (570, 300), name="certificate", children=[
                Para(captions.chinese_word(3), (70, 330), (580, 260), 26, INK, tag=16, name="certificateText"),
            ]),
        ], tag=15, name="certificatePanel", visible=False, touch=True),
    ], visible=True)
    rules = sub_panel(20, "rules", [
        Para(captions.chinese_word(2), (20, 520), (1100, 380), 24, INK, tag=21, name="rulesText"),
        Check((420, 100), "cb_box", "cb_tick", tag=24, name="readRules"),
        Text("我已阅读并同意考试须知", (450, 100), 24, INK, anchor=(0, 0.5)),
        Button("btn_start_exam", (570, 36), tag=25, name="startExam", touch=False),
    ])
    form = sub_panel(30, "form", [
        Text("证书申请表", (570, 510), 32, INK),
    ] + _form_rows() + [
        Button("btn_submit", (570, 50), tag=32, name="submitForm"),
    ])
    hand_in = sub_panel(40, "handIn", [
        Image("ic_teacup", (570, 380)),
        Text("还有题目没有作答，确定现在交卷吗？", (570, 270), 28, INK),
        Button("btn_go_on", (420, 140), tag=42, name="goOn"),
        Button("btn_hand_in_now", (720, 140), tag=43, name="handInNow"),
    ])
    result = sub_panel(50, "result", [
        Image("ic_medal_big", (570, 390)),
        Text("恭喜通过考试！答对题数", (570, 262), 30, INK),
        Text("0", (570, 200), 48, GREEN, tag=52, name="rightCount"),
        Button("btn_fill_in", (570, 90), tag=55, name="fillIn"),
    ])
    exam = Image("exam_paper", (640, 355), tag=100, name="examPanel", touch=True, children=[
        Image("ic_clock", (950, 640)),
        Text("90:00", (974, 640), 30, INK, anchor=(0, 0.5), tag=133, name="clock"),
        Text("答对", (1080, 640), 24, INK_SOFT, anchor=(0, 0.5)),
        Text("0", (1134, 640), 30, GREEN, anchor=(0, 0.5), tag=132, name="rightCount"),
        Para("1．题目", (80, 600), (840, 110), 26, INK, tag=130, name="question"),
    ] + _answer_rows(110, 450, 62, box_tag=111, text_tag=101, text_name="answer%d", width=880, kind="radio") + [
        Button("btn_next_q", (1080, 380), tag=137, name="nextQuestion"),
        Button("btn_hand_in", (1080, 290), tag=136, name="handIn"),
        Text("答题卡", (80, 200), 22, INK_SOFT, anchor=(0, 0.5)),
    ])
    return document(modal_root("trueExamUI", [
        exam,
        Image("dlg_true_exam", (640, 355), tag=4, name="main", touch=True, z=1, children=[
            intro, rules, form, hand_in, result,
            Button("btn_close", (1206, 636), tag=6, name="close"),
        ]),
    ]))


@layout("pictures/dayExamUI/dayExamUI_1.ExportJson")
def day_exam():
    start = Image("dlg_day_start", (640, 350), tag=100, name="startPanel", touch=True, z=1, children=[
        Image("ic_teacup", (500, 420)),
        Text("每天第一次答题免费，再答一次要15钻石。\n每道题花费的钻石等于当前倍数，\n答对可得积分、经验和金币。",
             (500, 280), 26, INK, area=(760, 130), halign="center", valign="center"),
        Text("今天还有免费答题机会", (500, 190), 26, GREEN, tag=109, name="freeHint"),
        Text("今天的免费机会已经用完", (500, 190), 26, RED, tag=110, name="paidHint", visible=False),
        Text("免费次数", (440, 146), 22, INK_SOFT),
        Text("1", (520, 146), 26, INK, tag=104, name="freeCount"),
        Button("btn_start_quiz", (500, 66), tag=106, name="start"),
        Button("btn_close", (966, 546), tag=107, name="close"),
    ])
    exam_kids = [
        Text("第", (60, 540), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("1", (108, 540), 26, INK, tag=255, name="number"),
        Text("题   还剩", (136, 540), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("19", (250, 540), 26, INK, tag=254, name="left"),
        Text("题", (276, 540), 22, INK_SOFT, anchor=(0, 0.5)),
        Image("ic_clock", (700, 540)),
        Text("30", (724, 540), 30, INK, anchor=(0, 0.5), tag=233, name="countdown"),
        Text("积分", (800, 540), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("0", (852, 540), 30, GREEN, anchor=(0, 0.5), tag=243, name="score"),
        Para("1．题目", (60, 500), (880, 100), 26, INK, tag=209, name="question"),
    ] + _answer_rows(90, 370, 58, box_tag=211, text_tag=201, text_name="answer%d", width=640, kind="radio") + [
        Image("iv_dayExamRight.png", (860, 280), tag=251, name="mark", visible=False),
        Text("倍数", (60, 86), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("1", (116, 86), 28, INK, anchor=(0, 0.5), tag=237, name="multiple"),
        Text("还可加倍", (150, 86), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("2", (250, 86), 28, INK, anchor=(0, 0.5), tag=239, name="raisesLeft"),
        Text("次", (276, 86), 22, INK_SOFT, anchor=(0, 0.5)),
        Text("答对得", (60, 40), 20, INK_SOFT, anchor=(0, 0.5)),
        Text("1", (130, 40), 22, INK, anchor=(0, 0.5), tag=245, name="scoreGain"),
        Text("积分", (150, 40), 20, INK_SOFT, anchor=(0, 0.5)),
        Text("10", (200, 40), 22, INK, anchor=(0, 0.5), tag=247, name="expGain"),
        Text("经验", (240, 40), 20, INK_SOFT, anchor=(0, 0.5)),
        Text("100", (290, 40), 22, INK, anchor=(0, 0.5), tag=249, name="goldGain"),
        Text("金币", (340, 40), 20, INK_SOFT, anchor=(0, 0.5)),
        Button("btn_double", (520, 64), tag=241, name="double"),
        Button("btn_submit", (760, 64), tag=235, name="submit"),
        Button("btn_quit_s", (930, 546), tag=256, name="quit"),
    ]
    exam = Image("dlg_day_exam", (640, 350), tag=200, name="examPanel", touch=True, visible=False,
                 children=exam_kids)
    stats = [(303, "本次积分", "scoreEarned"), (304, "答对", "rightCount"), (305, "答错", "wrongCount"),
             (306, "获得经验", "expEarned"), (308, "获得金币", "goldEarned"), (309, "累计积分", "totalScore")]
    result_kids = stat_rows([(t, label, "0", name) for t, label, name in stats], 70, 300, 470, 52, 24,
                            26) + [
        Text("我的排名", (70, 120), 24, INK_SOFT, anchor=(0, 0.5)),
        Text("0", (300, 120), 30, GREEN, anchor=(1, 0.5), tag=301, name="rank"),
        Image("stamp_ranked", (185, 60), tag=321, name="ranked", visible=False),
        Image("stamp_not_ranked", (185, 60), tag=322, name="notRanked", visible=False),
        Text("排行榜", (650, 500), 26, INK),
        List((640, 420), (340, 60), tag=323, name="ranking", margin=6),
        Button("btn_close", (966, 546), tag=310, name="close"),
    ]
    result = Image("dlg_day_result", (640, 350), tag=300, name="resultPanel", touch=True,
                   visible=False, children=result_kids)
    return document(modal_root("dayExamUI", [start, exam, result]))
