/*
 * A box that flips between selected and unselected on each release event and reports the new state
 * to its callback. Drawing puts the cross over the background while selected, and swaps in the
 * pressed background while highlighted if there is one. The widget's size follows the background,
 * or the cross when there is no background.
 */
#include "engine/ui/CheckBox.h"

#include "UiSupport.h"
#include "engine/Sprite.h"

namespace engine::ui {

namespace {
constexpr uint8_t kDimShade = 140;  // disabled or dimmed look
}  // namespace

CheckBox::CheckBox() = default;
CheckBox::~CheckBox() = default;

CheckBox* CheckBox::create() {
    auto* w = new CheckBox();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           const std::string& backgroundSelected) {
    CheckBox* c = create();
    // The last two arguments change places: create() takes the cross second, loadTextures() takes
    // it third.
    if (c) c->loadTextures(background, backgroundSelected, cross);
    return c;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross) {
    // The background goes first, because loadTextureFrontCross() looks at it to decide whether the
    // cross sets the size.
    loadTextureBackground(background);
    loadTextureBackgroundSelected(backgroundSelected);
    loadTextureFrontCross(cross);
}

void CheckBox::loadTextureBackground(const std::string& image) {
    background_ = detail::spriteForImage(image);
    setContentSizeFromContent(background_ ? background_->getContentSize() : Size());
    onSizeChanged();
}

void CheckBox::loadTextureBackgroundSelected(const std::string& image) {
    backgroundPressed_ = detail::spriteForImage(image);
    onSizeChanged();
}

void CheckBox::loadTextureFrontCross(const std::string& image) {
    cross_ = detail::spriteForImage(image);
    if (!background_) setContentSizeFromContent(cross_ ? cross_->getContentSize() : Size());
    onSizeChanged();
}

void CheckBox::onSizeChanged() {
    const Size& size = getContentSize();
    detail::fitToSize(background_, size);
    detail::fitToSize(backgroundPressed_, size);
    // The cross keeps its own proportions, centred on the box.
    if (cross_) {
        cross_->setAnchorPoint(Vec2(0.5f, 0.5f));
        cross_->setPosition(Vec2(size.width / 2, size.height / 2));
        cross_->setScale(1);
    }
}

void CheckBox::releaseUpEvent() {
    // The base handler or the callback may drop the last outside reference to this box, and its
    // members are still used after the base call.
    RefPtr<CheckBox> keep(this);
    Widget::releaseUpEvent();
    // Flipped after the base handler, so code run from there still sees the old state, while the
    // callback below gets the new one.
    selected_ = !selected_;
    if (eventCallback_) {
        // A copy is called, so the callback may replace or clear eventCallback_ without destroying
        // the function that is running.
        EventCallback cb = eventCallback_;
        cb(this, selected_ ? CheckBoxEventType::SELECTED : CheckBoxEventType::UNSELECTED);
    }
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    // Changes the colour passed to both parts, so background and cross dim together: 255 becomes
    // 140 and 100 becomes 54.
    if (!isEnabled() || !isBright())
        color = {static_cast<uint8_t>(color.r * kDimShade / 255), static_cast<uint8_t>(color.g * kDimShade / 255),
                 static_cast<uint8_t>(color.b * kDimShade / 255)};
    Sprite* bg = isHighlighted() && backgroundPressed_ ? backgroundPressed_.get() : background_.get();
    drawPart(bg, renderer, world, opacity, color);
    if (selected_) drawPart(cross_, renderer, world, opacity, color);
}

}  // namespace engine::ui
