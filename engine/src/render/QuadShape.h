#pragma once
// Recognises the quads that need no general triangle drawing: four corners
// of an upright rectangle with one colour, whose texture edges follow its
// edges (possibly reversed: a flip) — what sprites, labels and unturned
// particles give. Both renderers draw these with a plain copy.
#include <algorithm>

#include "engine/Renderer.h"

namespace engine::quadshape {

struct Upright {
    Vec2 min, max;           // design space
    float uAtMinX, uAtMaxX;  // texture u at the left and right edges
    float vAtMinY, vAtMaxY;  // texture v at the bottom and top edges (v grows downwards)
};

// Corners in the order quad::draw writes them: bottom-left, bottom-right,
// top-right, top-left (or any mirror of that order).
inline bool asUpright(const Vertex* v, Upright& out) {
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
    if (!(v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
          v[1].position.x == v[2].position.x && v[3].position.x == v[0].position.x))
        return false;
    if (v[0].texCoord.y != v[1].texCoord.y || v[2].texCoord.y != v[3].texCoord.y ||
        v[1].texCoord.x != v[2].texCoord.x || v[3].texCoord.x != v[0].texCoord.x)
        return false;
    const float x0 = v[0].position.x, x1 = v[1].position.x, y0 = v[0].position.y, y1 = v[2].position.y;
    const float u0 = v[0].texCoord.x, u1 = v[1].texCoord.x, t0 = v[0].texCoord.y, t1 = v[2].texCoord.y;
    if (x0 == x1 || y0 == y1) return false;
    out.min = {std::min(x0, x1), std::min(y0, y1)};
    out.max = {std::max(x0, x1), std::max(y0, y1)};
    out.uAtMinX = x0 < x1 ? u0 : u1;
    out.uAtMaxX = x0 < x1 ? u1 : u0;
    out.vAtMinY = y0 < y1 ? t0 : t1;
    out.vAtMaxY = y0 < y1 ? t1 : t0;
    return true;
}

inline bool isQuadIndices(const int* idx, int base) {
    static const int pattern[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k)
        if (idx[k] != base + pattern[k]) return false;
    return true;
}

}  // namespace engine::quadshape
