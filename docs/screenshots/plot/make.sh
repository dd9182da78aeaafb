#!/bin/sh
# Screenshots of the planting panel, the fertilizer panel and the land upgrade,
# each from a writable folder seeded with the plantation it needs.
#   docs/screenshots/plot/make.sh [path/to/verdalune]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/screenshots-lib.sh"

open_plots='2/0/- 2/0/- 2/0/- 2/0/- 2/0/- 2/0/- 1/0/-'
seeds='[{"key":1,"name":"云雾绿茶","num":3,"price":8,"level":1,"lock":0},
{"key":5,"name":"信阳毛尖","num":1,"price":63,"level":5,"lock":0},
{"key":8,"name":"铁观音","num":12,"price":270,"level":10,"lock":0},
{"key":13,"name":"凤凰单丛","num":2,"price":1900,"level":20,"lock":0},
{"key":111,"name":"大红袍","num":1,"price":6,"level":15,"lock":0}]'
fertilizers='[{"key":1,"name":"草木灰肥","curtailTime":0.2,"price":1,"num":4,"instruction":"","type":1},
{"key":3,"name":"复合肥","curtailTime":1.0,"price":3,"num":2,"instruction":"","type":1},
{"key":5,"name":"神奇生长肥","curtailTime":4.0,"price":8,"num":1,"instruction":"","type":1},
{"key":6,"name":"茶学笔记","curtailTime":100.0,"price":2,"num":5,"instruction":"","type":2}]'
# A bush of 正山小种 on plot 0, one hour into its bud stage.
bush() {
    now=$(date +%s)
    printf '[{"key":"0_15","name":"正山小种","toBud":0.8,"toSeeding":2.0,"toPlant":4.0,"toPlantAgain":4.0,"seasonCount":1,"teaNum":18,"income":587,"experience":183,"growState":1,"nowSeason":1,"picKey":15,"timeChange":%d.0,"status":0}]\n' $((now - 3600)) | save landseeddata.json
}

seed store; lands $open_plots; printf '%s\n' "$seeds" | save bagseeddata.json
shoot store
seed store-empty; lands $open_plots; echo '[]' | save bagseeddata.json
shoot store-empty
seed fertilizer; lands 2/1/0_15 $open_plots; bush; printf '%s\n' "$fertilizers" | save bagfertilizer.json
shoot fertilizer
seed fertilizer-empty; lands 2/1/0_15 $open_plots; bush; echo '[]' | save bagfertilizer.json
shoot fertilizer-empty
seed update-land; lands 3/0/- 4/0/- 2/0/- 2/0/- 5/0/- 2/0/- 1/0/-; user 20 20000 10
shoot update-land
seed update-land-gold; lands 3/0/- 4/0/- 2/0/- 2/0/- 5/0/- 2/0/- 1/0/-; user 30 5000 100
shoot update-land-gold
seed update-land-none; lands 5/0/- 5/0/- 5/0/- 5/0/- 5/0/- 5/0/- 1/0/-; user 40 90000 100
shoot update-land-none
echo "screenshots written to $out"
