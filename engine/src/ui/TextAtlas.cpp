/*
 * A widget that draws text through a LabelAtlas, a label built from a character image with
 * fixed-size cells. setProperty() builds the label and setString() changes its text; both then
 * take the widget's size from it.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/LabelAtlas.h"

namespace engine::ui {

TextAtlas::TextAtlas() = default;
TextAtlas::~TextAtlas() = default;

TextAtlas* TextAtlas::create() {
    auto* w = new TextAtlas();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startChar) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

bool TextAtlas::init() { return Widget::init(); }

bool TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startChar) {
    text_ = text;
    // Only the first byte counts, and '0' stands in when there is none. The cast keeps bytes above
    // 127 from turning negative.
    int start = startChar.empty() ? '0' : static_cast<unsigned char>(startChar[0]);
    atlas_ = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, start);
    if (atlas_) atlas_->setAnchorPoint(Vec2(0, 0));
    // If the atlas cannot be created, the content size passed on is zero and the result is false.
    setContentSizeFromContent(atlas_ ? atlas_->getContentSize() : Size());
    return atlas_ != nullptr;
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    // Before setProperty() has built an atlas, the text is only stored.
    if (!atlas_) return;
    atlas_->setString(text);
    setContentSizeFromContent(atlas_->getContentSize());
}

void TextAtlas::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    drawPart(atlas_, renderer, world, opacity, color);
}

}  // namespace engine::ui
