#!/bin/sh
# Screenshots of a new player's first ten minutes, taken where the end-to-end
# script tests/e2e/scripts/first_ten_minutes.txt marks them ("# shot: NAME").
#   docs/screenshots/play/make.sh [path/to/verdalune]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/screenshots-lib.sh"

mkdir -p "$work/new"
sed 's|^# shot: \(.*\)$|screenshot docs/screenshots/play-\1.png|' tests/e2e/scripts/first_ten_minutes.txt > "$work/play.txt"
"$bin" --offscreen --seed 7 --data-dir "$work/new" --script "$work/play.txt" > /dev/null
echo "screenshots written to $out"
