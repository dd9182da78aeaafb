#pragma once
// A rectangle of a texture shown by sprites: a whole picture or one frame of
// an atlas. Frames are never rotated or trimmed.
#include <string>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` is in texture pixels, origin top-left. Null without a texture or
    // for a rectangle that is empty or leaves the texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture);  // the whole texture
    // Loads the picture through the texture cache.
    static SpriteFrame* create(const std::string& file, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

private:
    SpriteFrame(Texture* texture, const Rect& rect) : texture_(texture), rect_(rect) {}
    RefPtr<Texture> texture_;
    Rect rect_;
};

}  // namespace engine
