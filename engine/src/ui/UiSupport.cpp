/*
 * Resolves image names to sprite frames and sprites, fits pictures into boxes, fills rectangles,
 * makes grey textures and counts UTF-8 characters. These are free functions with no state of their
 * own; what outlives a call sits in the shared sprite-frame and texture caches. A missing picture
 * travels as null: spriteForImage passes on the null it gets from resolveImage, and fitToSize
 * ignores a null node.
 */
#include <algorithm>
#include <cmath>

#include "UiSupport.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine::ui::detail {

SpriteFrame* resolveImage(const std::string& name) {
    // An empty name means no picture was asked for, so it returns before the error log.
    if (name.empty()) return nullptr;
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->findSpriteFrame(name)) return f;
    if (FileUtils::getInstance()->isFileExist(name)) {
        if (Texture* t = TextureCache::getInstance()->addImage(name)) return SpriteFrame::create(t);
        return nullptr;  // the texture cache logged why
    }
    Log::error("Invalid spriteFrameName: %s", name.c_str());
    return nullptr;
}

RefPtr<Sprite> spriteForImage(const std::string& name) {
    SpriteFrame* frame = resolveImage(name);
    return frame ? RefPtr<Sprite>(Sprite::createWithSpriteFrame(frame)) : RefPtr<Sprite>();
}

void fitToSize(Node* part, const Size& size) {
    if (!part) return;
    const Size& own = part->getContentSize();
    part->setAnchorPoint(Vec2(0, 0));
    part->setPosition(Vec2(0, 0));
    // All four sides must be positive, which also keeps the divisions below away from zero. A
    // 100x100 picture in a 200x50 box gets scale 2 by 0.5.
    bool stretch = size.width > 0 && size.height > 0 && own.width > 0 && own.height > 0;
    part->setScale(stretch ? size.width / own.width : 1, stretch ? size.height / own.height : 1);
}

void fillQuad(Renderer& renderer, const AffineTransform& world, const Rect& rect, Color4B color) {
    if (color.a == 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    // Upright panels (the shade behind every dialog among them) are plain
    // rectangle fills, which renderers draw far faster than two triangles.
    if (world.b == 0 && world.c == 0) {
        // A negative scale swaps the corners, hence min and abs: x from 0 to 10 under scale -1
        // becomes a fill from -10 with width 10.
        const Vec2 p = world.apply({rect.minX(), rect.minY()}), q = world.apply({rect.maxX(), rect.maxY()});
        renderer.fillRect(Rect(std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)), color);
        return;
    }
    Vertex v[4] = {
        {world.apply({rect.minX(), rect.minY()}), {0, 1}, color},
        {world.apply({rect.maxX(), rect.minY()}), {1, 1}, color},
        {world.apply({rect.maxX(), rect.maxY()}), {1, 0}, color},
        {world.apply({rect.minX(), rect.maxY()}), {0, 0}, color},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.drawTriangles(nullptr, v, 4, idx, 6);
}

Texture* greyTexture(Texture* source) {
    if (!source) return nullptr;
    // Keyed by the source file; a generated picture has no lasting name, so
    // its grey copy is made afresh and lives as long as its holder.
    const bool cached = !source->getPath().empty();
    std::string key = "grey:" + source->getPath();
    auto* cache = TextureCache::getInstance();
    if (cached)
        if (Texture* t = cache->getTextureForKey(key)) return t;
    Image img = source->image();
    // Steps over whole RGBA pixels and leaves the fourth byte, alpha, as it was.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        // Luma, lifted a little so dark art does not turn black.
        unsigned y = (img.rgba[i] * 77u + img.rgba[i + 1] * 150u + img.rgba[i + 2] * 29u) >> 8;
        // The weights sum to 256, so y stays within 0..255 and g within 64..255: black gives 64,
        // white 64 + 191 = 255.
        auto g = static_cast<uint8_t>(64 + y * 3 / 4);
        img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = g;
    }
    return cached ? cache->addImage(std::move(img), key) : Texture::create(std::move(img));
}

size_t utf8Length(const std::string& text) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and add nothing, so a two-byte letter counts
    // once.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

size_t utf8Prefix(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte of the next character, so the prefix does not split one. For
            // a two-byte letter followed by "a", a count of 1 returns 2.
            if (seen == count) return i;
            ++seen;
        }
    }
    return text.size();
}

}  // namespace engine::ui::detail
