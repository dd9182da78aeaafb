#!/bin/sh
# Screenshots of the shop's four tabs and of the buy dialog in each of its
# states, each from a returning player's folder with the money it needs.
#   docs/screenshots/shop/make.sh [path/to/verdalune]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/screenshots-lib.sh"

# player LEVEL GOLD DIAMONDS [BAIJIN]: a returning player's folder.
player() {
    seed "p-$1-$2-$3-${4:-0}"
    user "$@"
}

player 1 1000 20;       shoot tabs
player 30 90000 500 61; shoot graded
player 5 1000 20;       shoot buy-seed
player 20 100 20;       shoot buy-money
player 12 5000 500;     shoot buy-level
player 13 5000 500;     shoot buy-true-seed
player 20 5000 500;     shoot buy-tools
echo "shop screenshots written to docs/screenshots/"
