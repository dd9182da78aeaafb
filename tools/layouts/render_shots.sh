#!/usr/bin/env bash
# Pictures of every layout, drawn by the engine: docs/art/layout-*.png.
#   tools/layouts/render_shots.sh [BUILD_DIR] [SHOT ...]
# Builds the engine library in BUILD_DIR (default build/layouts), compiles the small
# renderer of tools/layouts/render_shots.cpp against it and runs it offscreen on the
# shot list of tools/layouts/shots.py.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/layouts}
shift || true
[[ -f "$build/CMakeCache.txt" ]] || cmake -S "$root" -B "$build" -DVERDALUNE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target engine >/dev/null
libs=$(pkg-config --libs sdl2 SDL2_image SDL2_ttf SDL2_mixer fontconfig)
g++ -std=c++20 -O1 -I "$root/engine/include" "$here/render_shots.cpp" "$build/libengine.a" \
    $libs -lpugixml -lpthread -o "$build/render_shots"
list=$(mktemp --suffix=.json)
trap 'rm -f "$list"' EXIT
/usr/bin/python3 "$here/shots.py" "${SHOTS_OUT:-$root/docs/art}" "$@" > "$list"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/render_shots" "$root/assets" "$list"
# 256-colour PNGs keep docs/ small; the pictures are for looking at, not for the game.
/usr/bin/python3 - "${SHOTS_OUT:-$root/docs/art}" <<'PY'
import glob, os, sys
from PIL import Image
for f in sorted(glob.glob(os.path.join(sys.argv[1], "layout-*.png"))):
    im = Image.open(f)
    if im.mode != "P":
        im.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT).save(f, optimize=True)
PY
