#!/bin/sh
# Screenshots of the shop's four tabs and of the buy dialog in each of its
# states, each from a returning player's folder with the money it needs.
#   docs/screenshots/shop/make.sh [path/to/verdalune]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$(cd "$here/../../.." && pwd)/build/verdalune}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
case $bin in /*) ;; *) bin=$PWD/$bin ;; esac
cd "$here/../../.."

# player LEVEL GOLD DIAMONDS [BAIJIN]: a returning player's folder.
player() {
    dir=$work/p$$-$1-$2-$3-${4:-0}
    rm -rf "$dir"
    mkdir -p "$dir"
    printf 'verdalune-preferences 1\ni\txifp\t1\nb\tisFirst_newPlayerPackage\t1\n' > "$dir/preferences.txt"
    printf '{"chinese":[{"userid":1,"userlevel":%d,"userex":0,"usergold":%d,"TongScore":0,"YinScore":0,"JinScore":0,"BaiJinScore":%d,"userdiamond":%d,"VIPExp":0}]}\n' \
        "$1" "$2" "${4:-0}" "$3" > "$dir/userdata.json"
}
shoot() { "$bin" --offscreen --seed 1 --data-dir "$dir" --script "$here/$1.txt"; }

player 1 1000 20;       shoot tabs
player 30 90000 500 61; shoot graded
player 5 1000 20;       shoot buy-seed
player 20 100 20;       shoot buy-money
player 12 5000 500;     shoot buy-level
player 13 5000 500;     shoot buy-true-seed
player 20 5000 500;     shoot buy-tools
echo "shop screenshots written to docs/screenshots/"
