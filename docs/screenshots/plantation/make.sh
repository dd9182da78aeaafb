#!/bin/sh
# Screenshots of the plantation: the map, bushes in every stage with their
# bubbles, a harvest, bees, zoom, the folded player panel and the map notices.
#   docs/screenshots/plantation/make.sh [path/to/verdalune]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(dirname "$here")
bin=${1:-$(cd "$here/../../.." && pwd)/build/verdalune}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
case $bin in /*) ;; *) bin=$PWD/$bin ;; esac
cd "$here/../../.."

# A returning player's folder (intro and starting goods done). With "own" the
# bushes are the ones written here; otherwise the shipped first bushes start now.
seed() {
    dir=$1
    rm -rf "$work/$dir"
    mkdir -p "$work/$dir"
    printf 'verdalune-preferences 1\ni\txifp\t1\nb\tisFirst_newPlayerPackage\t1\n' > "$work/$dir/preferences.txt"
    [ "${2:-}" = own ] && printf 's\tbifp\tMQ==\n' >> "$work/$dir/preferences.txt"
    return 0
}
save() { cat > "$work/$dir/$1"; }
shoot() { "$bin" --offscreen --seed 1 --data-dir "$work/$dir" --script "$here/$1.txt"; }

# Ten open plots of all four soils, an openable one, the rest closed.
lands() {
    now=$(date +%s)
    {
        printf '{"chinese":['
        i=0
        for p in 2/1/0_1 3/1/1_5 4/1/2_8 5/1/3_10 2/1/4_16 3/1/5_13 2/0/- 4/1/7_111 2/1/8_2 5/0/- 1/0/-; do
            type=${p%%/*}; rest=${p#*/}; state=${rest%%/*}; key=${rest#*/}
            [ "$key" = "-" ] && key=""
            [ $i -gt 0 ] && printf ','
            printf '{"id":%d,"type":%d,"landstate":%d,"landSeed":"%s","landLv":1,"landGold":0}' $i "$type" "$state" "$key"
            i=$((i + 1))
        done
        while [ $i -lt 24 ]; do
            printf ',{"id":%d,"type":0,"landstate":0,"landSeed":"","landLv":1,"landGold":0}' $i
            i=$((i + 1))
        done
        printf ']}\n'
    } | save landdata.json
}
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
plantation() {
    lands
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
seed stages own; plantation
shoot stages
seed bees own; plantation
shoot bees
seed zoom own; plantation
shoot zoom
echo "screenshots written to $out"
