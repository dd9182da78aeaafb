#pragma once
// Helpers shared by the widget sources.
#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Types.h"

namespace engine::ui::detail {

// An image named by a layout or by game code: a sprite-frame name first, else
// a picture file. Null for "" and, with "Invalid spriteFrameName: NAME"
// logged, for a name that is neither.
SpriteFrame* resolveImage(const std::string& name);

// A sprite showing resolveImage(name), or null.
RefPtr<Sprite> spriteForImage(const std::string& name);

// Places a picture at the node origin, stretched over `size` (its own size
// when `size` is empty).
void fitToSize(Node* part, const Size& size);

// A filled rectangle (node space) under a full affine transform.
void fillQuad(Renderer& renderer, const AffineTransform& world, const Rect& rect, Color4B color);

// The same picture in grey, for dimmed looks; cached per texture.
Texture* greyTexture(Texture* source);

// Number of characters (code points) in UTF-8 text, and the byte length of
// its first `count` characters.
size_t utf8Length(const std::string& text);
size_t utf8Prefix(const std::string& text, size_t count);

}  // namespace engine::ui::detail
