#!/bin/sh
# Screenshots of the stir-fry workshop and its screens: the boilers in their
# states, unlocking, the material panel, brushing, the upgrade, the processing
# shop and warehouse and the laboratory, each from a writable folder seeded
# with its boilers and bags.
#   docs/screenshots/workshop/make.sh [path/to/verdalune]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/screenshots-lib.sh"

# key level state plant startsAgo need num
boilers() {
    now=$(date +%s)
    {
        printf '['
        first=1
        while read -r key level state plant ago need num; do
            [ $first -eq 1 ] || printf ','
            first=0
            start=0
            [ "$ago" = "-" ] || start=$((now - ago))
            printf '{"key":%d,"name":"%s","boilerLevel":%d,"stirFriedState":%d,"stirFriedPlant":%d,"startTime":%d.0,"needTime":%d.0,"stirFriedTeaNum":%d}' \
                "$key" "$(echo 一号炒锅 二号炒锅 三号炒锅 | cut -d' ' -f"$key")" "$level" "$state" "$plant" "$start" "$need" "$num"
        done
        printf ']\n'
    } | save boilerState.json
}
goods() {
    echo '[{"key":1,"name":"云雾绿茶鲜叶","num":3,"price":2,"level":1,"lock":0},{"key":3,"name":"碧螺春鲜叶","num":30,"price":5,"level":3,"lock":0}]' | save bagplantdata.json
    echo '[{"key":3,"level":3,"name":"碧螺春炒制秘籍","buyPrice":1100,"num":2}]' | save bagTechnologyBook.json
    echo '[{"key":1,"name":"锅炉升级图谱","num":1,"sellPrice":2,"isLock":0},{"key":2,"name":"红宝石","num":1,"sellPrice":3,"isLock":0},{"key":4,"name":"竹蒲扇","num":3,"sellPrice":1,"isLock":0},{"key":5,"name":"优质木炭","num":1,"sellPrice":3,"isLock":1},{"key":6,"name":"鼓风风箱","num":2,"sellPrice":6,"isLock":0}]' | save bagUpdateTools.json
    echo '[{"key":1,"name":"云雾绿茶","level1":0,"level2":0,"level3":0,"level4":2,"level5":6,"isLock":0},{"key":4,"name":"白牡丹","level1":1,"level2":0,"level3":3,"level4":0,"level5":2,"isLock":0},{"key":8,"name":"铁观音","level1":4,"level2":0,"level3":0,"level4":0,"level5":0,"isLock":0}]' | save bagStirFriedProduction.json
}

seed workshop; user 12 30000 60; goods
boilers <<'ROWS'
1 1 1 0 - 0 0
2 3 2 6 1500 3600 2
3 7 3 8 4000 3000 4
ROWS
shoot workshop
seed unlock; user 3 1500 20
boilers <<'ROWS'
1 1 2 1 100 450 1
2 0 0 0 - 0 0
3 0 0 0 - 0 0
ROWS
shoot unlock
seed processing; user 12 30000 60; goods
shoot processing
echo "screenshots written to $(dirname "$here")"
