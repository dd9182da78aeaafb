#!/bin/sh
# Screenshots of the knowledge book, the grades, a graded quiz, the formal
# exam and the daily exam, each from a returning player's folder.
#   docs/screenshots/knowledge/make.sh [path/to/verdalune]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/screenshots-lib.sh"

seed book;                shoot book
seed grades; user 20 5000 0; printf '{"chinese":[{"userid":1,"userlevel":20,"userex":0,"usergold":5000,"TongScore":100,"YinScore":70,"JinScore":0,"BaiJinScore":0,"userdiamond":0,"VIPExp":0}]}\n' | save userdata.json
shoot grades
seed quiz; user 5 1000 0;   shoot quiz
seed exam; user 10 1000 500; shoot exam
seed day; user 10 1000 100; shoot day
# Ninety right answers, looked up in the catalogue, open the certificate form.
seed certificate; user 10 1000 500
/usr/bin/python3 - "$work/certificate.txt" <<'PY'
import json, sys
rows = {r["key"]: r for r in json.load(open("assets/data/trueExamData.json", encoding="utf-8"))}
lines = ["wait 8", "tap 1224 552", "wait 0.5", "tap-node grades/formalExam", "wait 0.5",
         "tap-node trueExamUI/main/intro/toRules", "wait 0.3", "tap-node trueExamUI/main/rules/readRules",
         "tap-node trueExamUI/main/rules/startExam", "wait 0.3", "tap 680 276", "wait 0.5"]
for key in range(1, 91):
    lines += ["tap-node trueExamUI/examPanel/%d" % (110 + rows[key]["answer"]), "tap-node trueExamUI/examPanel/nextQuestion"]
lines += ["tap-node trueExamUI/examPanel/handIn", "wait 0.3", "tap-node trueExamUI/main/handIn/handInNow", "wait 0.3",
          "screenshot docs/screenshots/exam-passed.png", "tap-node trueExamUI/main/result/fillIn", "wait 0.3",
          "tap-node trueExamUI/main/form/field33", "text 李明", "wait 0.3",
          "screenshot docs/screenshots/exam-form.png", "tap-node trueExamUI/main/form/submitForm", "wait 0.3",
          "screenshot docs/screenshots/exam-form-incomplete.png", "quit"]
open(sys.argv[1], "w", encoding="utf-8").write("\n".join(lines) + "\n")
PY
"$bin" --offscreen --seed 1 --data-dir "$work/$dir" --script "$work/certificate.txt"
echo "knowledge screenshots written to docs/screenshots/"
