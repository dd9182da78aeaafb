/*
 * Shows text through one label, which holds the string, font and alignment, so the widget keeps no
 * copy of them. Setters that can change the extent of the text pass the value to the label and
 * then call relayout, which offers the label's size to Widget. Widget ignores that offer while
 * adapting to content is off, as it is after an explicit setContentSize. init has to succeed
 * first, because it creates the label the other methods use.
 */
#include "engine/ui/Text.h"

#include "UiSupport.h"
#include "engine/Label.h"

namespace engine::ui {

Text::Text() = default;
Text::~Text() = default;

Text* Text::create() {
    auto* w = new Text();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    t->label_->setFontFile(fontFile);
    t->label_->setFontSize(fontSize);
    // Set last because setString also runs relayout, which then measures with the font and size
    // given above.
    t->setString(text);
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    label_ = Label::create();
    if (!label_) return false;
    // With the anchor in its corner, the label fills the widget's box from the origin.
    label_->setAnchorPoint(Vec2(0, 0));
    label_->setFontSize(24);
    relayout();
    return true;
}

void Text::relayout() { setContentSizeFromContent(label_->getContentSize()); }

void Text::setString(const std::string& text) {
    label_->setString(text);
    relayout();
}
const std::string& Text::getString() const { return label_->getString(); }
// Counts code points, not bytes: "é" as one code point is two bytes but counts as 1.
size_t Text::getStringLength() const { return detail::utf8Length(label_->getString()); }
void Text::setFontSize(float size) {
    label_->setFontSize(size);
    relayout();
}
float Text::getFontSize() const { return label_->getFontSize(); }
void Text::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    relayout();
}
const std::string& Text::getFontName() const { return label_->getFontFile(); }
void Text::setTextAreaSize(const Size& area) {
    label_->setDimensions(area);
    relayout();
}
const Size& Text::getTextAreaSize() const { return label_->getDimensions(); }
void Text::setTextHorizontalAlignment(TextHAlignment a) { label_->setHorizontalAlignment(a); }
TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
void Text::setTextVerticalAlignment(TextVAlignment a) { label_->setVerticalAlignment(a); }
TextVAlignment Text::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

void Text::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    drawPart(label_, renderer, world, opacity, color);
}

}  // namespace engine::ui
