/*
 * Shows a picture cut off at a percentage of its width. Changes to the texture, percentage or
 * direction go through rebuild, which replaces the sprite for the visible share, and draw paints
 * whatever sprite is there, in the widget's own opacity and color.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "UiSupport.h"
#include "engine/Sprite.h"

namespace engine::ui {

LoadingBar::LoadingBar() = default;
LoadingBar::~LoadingBar() = default;

LoadingBar* LoadingBar::create() {
    auto* w = new LoadingBar();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

LoadingBar* LoadingBar::create(const std::string& image, float percent) {
    LoadingBar* b = create();
    if (!b) return nullptr;
    b->loadTexture(image);
    b->setPercent(percent);
    return b;
}

bool LoadingBar::init() { return Widget::init(); }

void LoadingBar::loadTexture(const std::string& image) {
    frame_ = detail::resolveImage(image);
    setContentSizeFromContent(frame_ ? frame_->getOriginalSize() : Size());
    rebuild();
}

void LoadingBar::setPercent(float percent) {
    // NaN and infinity count as zero, since clamping would let NaN through to the size
    // calculation.
    if (!std::isfinite(percent)) percent = 0;
    percent = std::clamp(percent, 0.0f, 100.0f);
    if (percent == percent_) return;
    percent_ = percent;
    rebuild();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    rebuild();
}

// The shown part is a sprite of the picture's left (or right) share.
void LoadingBar::rebuild() {
    shown_ = nullptr;
    if (!frame_ || percent_ <= 0) return;
    Rect r = frame_->getRect();
    // A picture 200 wide at 25 percent gives a part 50 wide, taken from the left edge or, for
    // RIGHT, from the last 50. Under a hundredth of a unit nothing is shown.
    float part = r.size.width * percent_ / 100;
    if (part < 0.01f) return;
    Rect sub(direction_ == Direction::LEFT ? r.minX() : r.maxX() - part, r.minY(), part, r.size.height);
    shown_ = Sprite::createWithTexture(frame_->getTexture(), sub);
    if (!shown_) return;
    const Size& size = getContentSize();
    // Stretches the part as the full picture would be stretched to fill the widget; an empty size
    // falls back to a scale of 1.
    float sx = r.size.width > 0 && size.width > 0 ? size.width / r.size.width : 1;
    float sy = r.size.height > 0 && size.height > 0 ? size.height / r.size.height : 1;
    shown_->setScale(sx, sy);
    shown_->setAnchorPoint(Vec2(direction_ == Direction::LEFT ? 0.0f : 1.0f, 0));
    shown_->setPosition(Vec2(direction_ == Direction::LEFT ? 0 : size.width, 0));
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    drawPart(shown_, renderer, world, opacity, color);
}

}  // namespace engine::ui
