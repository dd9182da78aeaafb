/*
 * A panel that draws a colour or a picture as background over its whole size. Setting a colour
 * drops the picture, and naming a picture switches the colour off.
 */
#include "engine/ui/Layout.h"

#include "UiSupport.h"
#include "engine/Sprite.h"

namespace engine::ui {

Layout::Layout() = default;
Layout::~Layout() = default;

Layout* Layout::create() {
    auto* w = new Layout();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // Comes after Widget::init(), so these settings override whatever it chose.
    setAnchorPoint(Vec2(0, 0));
    ignoreContentAdaptWithSize(false);
    return true;
}

// Leaves the opacity alone, so a value from an earlier two-argument call still applies.
void Layout::setBackgroundColor(const Color3B& color) {
    bgColor_ = color;
    hasBgColor_ = true;
    bgImage_ = nullptr;
    bgImageName_.clear();
}

void Layout::setBackgroundColor(const Color3B& color, uint8_t opacity) {
    setBackgroundColor(color);
    bgOpacity_ = opacity;
}

void Layout::setBackgroundImage(const std::string& image) {
    bgImageName_ = image;
    bgImage_ = nullptr;
    // An empty name removes the picture but leaves a colour in place. A name that fails to resolve
    // has the colour switched off too.
    if (image.empty()) return;
    hasBgColor_ = false;
    if (SpriteFrame* frame = detail::resolveImage(image)) {
        bgImage_ = Sprite::createWithSpriteFrame(frame);
        // A panel without a size takes its picture's size.
        const Size& size = getContentSize();
        // Both sides must be unset: a 200x0 panel keeps its size.
        if (size.width <= 0 && size.height <= 0) setContentSize(bgImage_->getContentSize());
        fitBackgroundImage();
    }
}

void Layout::removeBackground() {
    hasBgColor_ = false;
    bgImage_ = nullptr;
    bgImageName_.clear();
}

void Layout::onSizeChanged() { fitBackgroundImage(); }

void Layout::fitBackgroundImage() { detail::fitToSize(bgImage_, getContentSize()); }

void Layout::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    if (hasBgColor_) {
        // Own and inherited values multiply: opacity 128 under 128 gives 64.
        Color4B c{static_cast<uint8_t>(bgColor_.r * color.r / 255), static_cast<uint8_t>(bgColor_.g * color.g / 255),
                  static_cast<uint8_t>(bgColor_.b * color.b / 255),
                  static_cast<uint8_t>(unsigned(bgOpacity_) * opacity / 255)};
        detail::fillQuad(renderer, world, Rect(Vec2(), getContentSize()), c);
    }
    drawPart(bgImage_, renderer, world, opacity, color);
}

}  // namespace engine::ui
