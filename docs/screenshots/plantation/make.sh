#!/bin/sh
# Screenshots of the plantation: the map, bushes in every stage with their
# bubbles, a harvest, bees, zoom, the folded player panel, the map notices and
# crowded fields.
#   docs/screenshots/plantation/make.sh [path/to/verdalune]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/screenshots-lib.sh"

# With "own" after seed the bushes are the ones written here; otherwise the
# shipped first bushes start now.
own() { printf 'i\tbifp\t1\n' >> "$work/$dir/preferences.txt"; }
# key picKey toBud toSeeding toPlant growState status hoursAgo
bushes() {
    now=$(date +%s)
    {
        printf '['
        first=1
        while read -r key pic bud seedling plant grow status ago; do
            [ $first -eq 1 ] || printf ','
            first=0
            printf '{"key":"%s","name":"茶","toBud":%s,"toSeeding":%s,"toPlant":%s,"toPlantAgain":1.0,"seasonCount":1,"teaNum":12,"income":20,"experience":15,"growState":%d,"nowSeason":1,"picKey":%d,"timeChange":%d.0,"status":%d}' \
                "$key" "$bud" "$seedling" "$plant" "$grow" "$pic" $((now - ago)) "$status"
        done
        printf ']\n'
    } | save landseeddata.json
}
# Ten open plots of all four soils, an openable one, the rest closed.
plantation() {
    lands 2/1/0_1 3/1/1_5 4/1/2_8 5/1/3_10 2/1/4_16 3/1/5_13 2/0/- 4/1/7_111 2/1/8_2 5/0/- 1/0/-
    bushes <<'ROWS'
0_1 1 1.0 2.0 4.0 0 0 600
1_5 5 0.5 2.0 4.0 1 0 3600
2_8 8 0.5 1.0 4.0 2 0 7200
3_10 10 0.5 1.0 2.0 3 4 10800
4_16 16 0.5 1.0 2.0 4 5 14400
5_13 13 0.5 2.0 4.0 1 2 3600
7_111 111 0.5 1.0 2.0 3 4 10800
8_2 2 0.5 1.0 4.0 2 3 7200
ROWS
}

seed map
shoot map
seed stages; own; plantation
shoot stages
seed bees; own; plantation
shoot bees
seed zoom; own; plantation
shoot zoom
seed levelup
printf '{"chinese":[{"userid":1,"userlevel":7,"userex":460,"usergold":5000,"TongScore":0,"YinScore":0,"JinScore":0,"BaiJinScore":0,"userdiamond":20,"VIPExp":0}]}\n' | save userdata.json
shoot levelup
# A crowded field: ripe bushes around the first free plot, a tall tree in
# front of care bubbles; the bubbles keep apart and off the buildings.
seed crowded; own
lands 2/0/- 2/1/1_5 2/0/- 2/1/3_10 2/1/4_111 2/1/5_13 2/1/6_2 2/0/- 2/0/-
bushes <<'ROWS'
1_5 5 0.5 1.0 2.0 3 4 10800
3_10 10 0.5 1.0 2.0 3 4 10800
4_111 111 0.5 1.0 2.0 3 4 10800
5_13 13 0.5 1.0 2.0 1 2 3600
6_2 2 0.5 1.0 2.0 2 3 5400
ROWS
shoot crowded
# Nine ripe bushes in their last season; one shake withers them all.
seed withered; own
lands 2/1/0_1 2/1/1_5 2/1/2_8 2/1/3_10 2/1/4_16 2/1/5_13 2/1/6_2 2/1/7_111 2/1/8_3 2/0/-
bushes <<'ROWS'
0_1 1 0.5 1.0 2.0 3 4 10800
1_5 5 0.5 1.0 2.0 3 4 10800
2_8 8 0.5 1.0 2.0 3 4 10800
3_10 10 0.5 1.0 2.0 3 4 10800
4_16 16 0.5 1.0 2.0 3 4 10800
5_13 13 0.5 1.0 2.0 3 4 10800
6_2 2 0.5 1.0 2.0 3 4 10800
7_111 111 0.5 1.0 2.0 3 4 10800
8_3 3 0.5 1.0 2.0 3 4 10800
ROWS
shoot withered
echo "screenshots written to $out"
