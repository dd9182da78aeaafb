/*
 * Draws text from a picture divided into equal cells, one cell for each byte of the string.
 * initWithString loads the texture and fixes the cell size and first character, setString sets the
 * node's size, and draw works out each byte's cell and places the cells side by side.
 */
#include "engine/LabelAtlas.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "render/Quad.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                               int startChar) {
    auto* label = new LabelAtlas();
    if (label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) return autoreleased(label);
    label->release();
    return nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                                int startChar) {
    if (!Node::init()) return false;
    // draw divides by both sizes, so they must be positive before the label can be used.
    if (itemWidth <= 0 || itemHeight <= 0) {
        Log::error("character map %s: cell size %dx%d is not positive", charMapFile.c_str(), itemWidth, itemHeight);
        return false;
    }
    texture_ = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture_) return false;
    itemW_ = itemWidth;
    itemH_ = itemHeight;
    start_ = startChar;
    text_.clear();
    // Comes after the cell size is stored, because setString computes the content size from it.
    setString(text);
    return true;
}

// The width counts bytes, so a character of several UTF-8 bytes takes several cells.
void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(float(itemW_) * float(text_.size()), float(itemH_)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    if (!texture_ || opacity == 0) return;
    const int cols = texture_->getPixelsWide() / itemW_;
    const int rows = texture_->getPixelsHigh() / itemH_;
    const Color4B tint = quad::tint(color, opacity);
    for (size_t i = 0; i < text_.size(); ++i) {
        // With start_ 48, the byte '7' (55) has index 7; in a map of 5 columns that is column 2,
        // row 1. The unsigned cast keeps bytes above 127 from turning negative.
        int index = static_cast<unsigned char>(text_[i]) - start_;
        // A byte without a cell is skipped but keeps its place as a gap. The cols test also
        // prevents a division by zero when the texture is narrower than one cell.
        if (index < 0 || cols <= 0 || index >= cols * rows) continue;
        Rect cell(float(index % cols * itemW_), float(index / cols * itemH_), float(itemW_), float(itemH_));
        quad::draw(renderer, texture_.get(), cell, Rect(float(i) * float(itemW_), 0, float(itemW_), float(itemH_)),
                   world, tint);
    }
}

}  // namespace engine
