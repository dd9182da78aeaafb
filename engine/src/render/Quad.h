#pragma once
// One textured rectangle through an affine transform: the common draw of
// sprites, labels, bones and particles.
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine::quad {

inline Color4B tint(Color3B color, uint8_t opacity) { return {color.r, color.g, color.b, opacity}; }

// `local` is the rectangle in the node's space; `texRect` in texture pixels,
// origin top-left.
inline void draw(Renderer& renderer, const Texture* texture, const Rect& texRect, const Rect& local,
                 const AffineTransform& world, Color4B color, bool flipX = false, bool flipY = false) {
    float tw = texture ? float(texture->getPixelsWide()) : 1.f, th = texture ? float(texture->getPixelsHigh()) : 1.f;
    float u0 = texRect.minX() / tw, u1 = texRect.maxX() / tw;
    float v0 = texRect.minY() / th, v1 = texRect.maxY() / th;  // v0 is the top edge
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vertex v[4] = {
        {world.apply({local.minX(), local.minY()}), {u0, v1}, color},
        {world.apply({local.maxX(), local.minY()}), {u1, v1}, color},
        {world.apply({local.maxX(), local.maxY()}), {u1, v0}, color},
        {world.apply({local.minX(), local.maxY()}), {u0, v0}, color},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(texture, v, 4, indices, 6);
}

}  // namespace engine::quad
