#!/bin/sh
# Screenshots of the warehouse, its sell dialog and sell-all, and the currency
# window of the player panel, each from a writable folder seeded with its bag.
#   docs/screenshots/warehouse/make.sh [path/to/verdalune]
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/screenshots-lib.sh"

leaves='[{"key":1,"name":"云雾绿茶鲜叶","num":12,"price":12,"level":1,"lock":0},
{"key":3,"name":"碧螺春鲜叶","num":8,"price":30,"level":3,"lock":0},
{"key":5,"name":"信阳毛尖鲜叶","num":4,"price":63,"level":5,"lock":1},
{"key":8,"name":"铁观音鲜叶","num":15,"price":135,"level":10,"lock":0},
{"key":13,"name":"凤凰单丛鲜叶","num":2,"price":950,"level":20,"lock":0},
{"key":120,"name":"古茶树灵叶","num":4,"price":200,"level":30,"lock":0}]'
seeds='[{"key":1,"name":"云雾绿茶","num":3,"price":8,"level":1,"lock":0},
{"key":8,"name":"铁观音","num":2,"price":270,"level":10,"lock":1},
{"key":111,"name":"大红袍","num":1,"price":6,"level":15,"lock":0}]'

seed warehouse; user 12 4800 25; printf '%s\n' "$leaves" | save bagplantdata.json
printf '%s\n' "$seeds" | save bagseeddata.json
shoot warehouse
seed sell-all; user 12 4800 25; printf '%s\n' "$leaves" | save bagplantdata.json
shoot sell-all
seed nothing; user 12 4800 25; echo '[{"key":5,"name":"信阳毛尖鲜叶","num":4,"price":63,"level":5,"lock":1}]' | save bagplantdata.json
shoot nothing
seed empty; echo "[]" | save bagplantdata.json
shoot empty
seed exchange; user 12 4800 25
shoot exchange
echo "screenshots written to $(dirname "$here")"
