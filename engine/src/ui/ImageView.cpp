/*
 * Shows one picture as a widget, fitting it to the widget's size again whenever the picture or the
 * size changes.
 */
#include "engine/ui/ImageView.h"

#include "UiSupport.h"
#include "engine/Sprite.h"

namespace engine::ui {

ImageView::ImageView() = default;
ImageView::~ImageView() = default;

ImageView* ImageView::create() {
    auto* w = new ImageView();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

ImageView* ImageView::create(const std::string& image) {
    ImageView* w = create();
    if (w) w->loadTexture(image);
    return w;
}

bool ImageView::init() { return Widget::init(); }

void ImageView::loadTexture(const std::string& image) {
    imageName_ = image;
    // Cleared first, so a name that cannot be resolved leaves no old picture behind, and
    // getImageSize() then reports an empty size.
    image_ = nullptr;
    if (SpriteFrame* frame = detail::resolveImage(image)) image_ = Sprite::createWithSpriteFrame(frame);
    setContentSizeFromContent(getImageSize());
    // Needed even when the size stays the same, since the new sprite has not been fitted yet.
    detail::fitToSize(image_, getContentSize());
}

Size ImageView::getImageSize() const { return image_ ? image_->getContentSize() : Size(); }

void ImageView::onSizeChanged() { detail::fitToSize(image_, getContentSize()); }

void ImageView::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    drawPart(image_, renderer, world, opacity, color);
}

}  // namespace engine::ui
