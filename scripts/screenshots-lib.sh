# Sourced (POSIX sh) by the make.sh of each screen folder under docs/screenshots/,
# after the script has set `here` to its own folder:
#   here=$(cd "$(dirname "$0")" && pwd)
#   . "$here/../../../scripts/screenshots-lib.sh"
# The make.sh takes the program as its one argument (default build/verdalune);
# the pictures go to docs/screenshots/, as the scripts name them from the top of
# the tree, which becomes the current folder. Each shot plays from a writable
# folder under a temporary one that goes when the script ends.
set -eu
out=$(dirname "$here")
bin=${1:-$(cd "$here/../../.." && pwd)/build/verdalune}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
case $bin in /*) ;; *) bin=$PWD/$bin ;; esac
cd "$here/../../.."

# seed NAME: a returning player's folder (intro and starting goods done), made
# the current one; the caller then writes the saves it needs.
seed() {
    dir=$1
    rm -rf "$work/$dir"
    mkdir -p "$work/$dir"
    printf 'verdalune-preferences 1\ni\txifp\t1\nb\tisFirst_newPlayerPackage\t1\n' > "$work/$dir/preferences.txt"
}
# save FILE: the current folder's FILE from standard input.
save() { cat > "$work/$dir/$1"; }
# user LEVEL GOLD DIAMONDS [BAIJIN]: the player record.
user() {
    printf '{"chinese":[{"userid":1,"userlevel":%d,"userex":0,"usergold":%d,"TongScore":0,"YinScore":0,"JinScore":0,"BaiJinScore":%d,"userdiamond":%d,"VIPExp":0}]}\n' \
        "$1" "$2" "${4:-0}" "$3" | save userdata.json
}
# lands T/S/KEY ...: plots 0.. with soil type, state and seed key ("-" for none);
# the rest of the 24 closed.
lands() {
    {
        printf '{"chinese":['
        i=0
        for p in "$@"; do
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
# shoot NAME: plays NAME.txt of the screen folder over the current folder.
shoot() { "$bin" --offscreen --seed 1 --data-dir "$work/$dir" --script "$here/$1.txt"; }
