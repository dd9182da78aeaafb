/*
 * Draws a push button from up to three pictures and a title, choosing the picture at each draw
 * from the enabled, bright and highlighted states. The normal picture, or the title when there is
 * none, gives the button its size, and onSizeChanged fits all pictures to that size and centres
 * the title. Missing looks are derived from the normal picture: a darker tint for pressed, a grey
 * copy for disabled.
 */
#include "engine/ui/Button.h"

#include "UiSupport.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace engine::ui {

namespace {
constexpr uint8_t kPressedShade = 170;  // pressed look without a picture of its own
}  // namespace

Button::Button() = default;
Button::~Button() = default;

Button* Button::create() {
    auto* w = new Button();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    title_ = Label::create();
    // The other methods use title_ without a test, so a button without a label must not leave
    // create().
    if (!title_) return false;
    title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    title_->setFontSize(24);
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& image) {
    normalName_ = image;
    normal_ = detail::spriteForImage(image);
    // The grey copy was made from the old picture; disabledSprite makes a new one when it is next
    // needed.
    grey_ = nullptr;
    updateSize();
}

// The pressed and disabled pictures never decide the size; they are only fitted to the present
// one.
void Button::loadTexturePressed(const std::string& image) {
    pressed_ = detail::spriteForImage(image);
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& image) {
    disabled_ = detail::spriteForImage(image);
    onSizeChanged();
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
    // With a normal picture the title has no say in the size, so a longer text leaves the button
    // as it is.
    if (!normal_) updateSize();
}
const std::string& Button::getTitleText() const { return title_->getString(); }
void Button::setTitleColor(const Color3B& color) { title_->setColor(color); }
Color3B Button::getTitleColor() const { return title_->getColor(); }
void Button::setTitleFontSize(float size) {
    title_->setFontSize(size);
    if (!normal_) updateSize();
}
float Button::getTitleFontSize() const { return title_->getFontSize(); }
void Button::setTitleFontName(const std::string& fontFile) {
    title_->setFontFile(fontFile);
    if (!normal_) updateSize();
}
const std::string& Button::getTitleFontName() const { return title_->getFontFile(); }

// Size follows the normal picture, or the title of a button without one.
void Button::updateSize() {
    setContentSizeFromContent(normal_ ? normal_->getContentSize() : title_->getContentSize());
    // Called directly so that a newly loaded picture is fitted even if the size came out the same.
    onSizeChanged();
}

void Button::onSizeChanged() {
    const Size& size = getContentSize();
    // Pictures that are not loaded are passed on as null, so fitToSize has to accept that.
    for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get(), grey_.get()}) detail::fitToSize(s, size);
    title_->setPosition(Vec2(size.width / 2, size.height / 2));
}

// Prefers the picture loaded for this state, then the grey copy, then the plain normal picture.
// The copy is made at the first disabled draw and kept. It reuses the frame's rectangle, so the
// grey texture must have the same layout as the original.
Sprite* Button::disabledSprite() {
    if (disabled_) return disabled_;
    if (!grey_ && normal_ && normal_->getSpriteFrame()) {
        SpriteFrame* f = normal_->getSpriteFrame();
        if (Texture* grey = detail::greyTexture(f->getTexture())) {
            grey_ = Sprite::createWithTexture(grey, f->getRect());
            detail::fitToSize(grey_, getContentSize());
        }
    }
    return grey_ ? grey_.get() : normal_.get();
}

Button::Look Button::currentLook() const {
    // Tested first, so a disabled button never looks pressed, even while highlighted.
    if (!isEnabled() || !isBright()) return Look::Disabled;
    return isHighlighted() ? Look::Pressed : Look::Normal;
}

void Button::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    switch (currentLook()) {
        case Look::Normal:
            drawPart(normal_, renderer, world, opacity, color);
            break;
        case Look::Pressed:
            if (pressed_) {
                drawPart(pressed_, renderer, world, opacity, color);
            } else {
                // Scales each channel by 170/255: 255 becomes 170, and 128 becomes 85 after
                // integer division.
                Color3B dark{static_cast<uint8_t>(color.r * kPressedShade / 255),
                             static_cast<uint8_t>(color.g * kPressedShade / 255),
                             static_cast<uint8_t>(color.b * kPressedShade / 255)};
                drawPart(normal_, renderer, world, opacity, dark);
            }
            break;
        case Look::Disabled:
            drawPart(disabledSprite(), renderer, world, opacity, color);
            break;
    }
    // Drawn last to lie on top of the picture, and with the plain colour, so a press does not
    // darken it.
    drawPart(title_, renderer, world, opacity, color);
}

}  // namespace engine::ui
