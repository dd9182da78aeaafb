/*
 * Makes sprite frames and returns null for a missing texture or a rectangle that is empty or
 * leaves it; the overloads share one check.
 */
#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    // Touching the edge is allowed: on a texture 64 wide, x 32 with width 32 ends at 64 and
    // passes.
    if (!texture || rect.size.width <= 0 || rect.size.height <= 0 || rect.minX() < 0 || rect.minY() < 0 ||
        rect.maxX() > float(texture->getPixelsWide()) || rect.maxY() > float(texture->getPixelsHigh()))
        return nullptr;
    return autoreleased(new SpriteFrame(texture, rect));
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2(), texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return create(TextureCache::getInstance()->addImage(file), rect);
}

}  // namespace engine
