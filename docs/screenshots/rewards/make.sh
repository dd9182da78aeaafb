#!/bin/sh
# Screenshots of the reward windows opened from the main scene's button row,
# the hive and the map's award box, each from a returning player's folder.
#   docs/screenshots/rewards/make.sh [path/to/verdalune]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/screenshots-lib.sh"

seed activity; user 5 1000 20; shoot activity
seed vip; user 5 1000 300; shoot vip
seed vip-short; user 5 1000 279; shoot vip-short
seed hive; user 5 1000 20
echo '[{"honeycombLevel":1,"honeyNum":7,"order":0,"dayDate":0}]' | save bagOnLine.json
shoot hive
seed box; user 5 1000 20
printf 'i\tisAppearBox\t1\n' >> "$work/$dir/preferences.txt"
echo '[{"key":9,"name":"宝箱钥匙","curtailTime":1.0,"price":20,"num":1,"instruction":"","type":3}]' | save bagfertilizer.json
shoot box
seed friends; user 5 1000 20; shoot friends
# Palette pictures keep the repository small; the look is the same to the eye.
/usr/bin/python3 - docs/screenshots/rewards-*.png <<'PY'
import sys
from PIL import Image
for path in sys.argv[1:]:
    Image.open(path).convert("RGB").quantize(colors=256, method=Image.Quantize.MEDIANCUT,
                                              dither=Image.Dither.NONE).save(path, optimize=True)
PY
echo "reward screenshots written to docs/screenshots/"
