/*
 * Wraps decoded pixels in a texture, refusing an empty image or too few bytes: 2x2 needs 16.
 */
#include "engine/Texture.h"

namespace engine {

Texture* Texture::create(Image image, std::string path) {
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return nullptr;
    return autoreleased(new Texture(std::move(image), std::move(path)));
}

}  // namespace engine
