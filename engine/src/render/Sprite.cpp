/*
 * Turns pictures into drawable nodes. Except for the plain create(), the factories and init
 * methods go through a SpriteFrame, a texture plus the rectangle to show, and end in
 * initWithSpriteFrame, so a null frame from a failed load or bad rectangle makes creation return
 * null. Later changes of texture, rectangle or frame name meet in setSpriteFrame, which also sets
 * the node's size. draw() then stretches the frame's rectangle over that size.
 */
#include "engine/Sprite.h"

#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "render/Quad.h"

namespace engine {
namespace {

// Runs init on a fresh sprite. Success hands it to autoreleased, failure releases it here, so a
// caller gets a ready sprite or null.
template <class Init>
Sprite* make(Sprite* sprite, Init init) {
    if (init(sprite)) return autoreleased(sprite);
    sprite->release();
    return nullptr;
}

}  // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return make(new Sprite(), [](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make(new Sprite(),
                [&](Sprite* s) { return s->initWithTexture(TextureCache::getInstance()->addImage(file), rect); });
}
Sprite* Sprite::createWithTexture(Texture* texture) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(SpriteFrame::create(texture)); });
}
Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file) {
    return initWithSpriteFrame(SpriteFrame::create(TextureCache::getInstance()->addImage(file)));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    return initWithSpriteFrame(SpriteFrame::create(texture, rect));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// A null frame is ignored and the old picture stays. A real one resets the content size, so a size
// set by hand before this call is lost.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Two separate frame objects count as the same picture when texture and rectangle agree.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame || !frame_) return false;
    return frame == frame_.get() ||
           (frame->getTexture() == frame_->getTexture() && frame->getRect() == frame_->getRect());
}

void Sprite::setTexture(Texture* texture) { setSpriteFrame(SpriteFrame::create(texture)); }

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance()->addImage(file)); }

// The new rectangle is cut from the current texture, so a sprite without a frame has nothing to
// cut. A rectangle outside the texture yields a null frame and changes nothing.
void Sprite::setTextureRect(const Rect& rect) {
    if (frame_) setSpriteFrame(SpriteFrame::create(frame_->getTexture(), rect));
}

const Rect& Sprite::getTextureRect() const {
    // A static empty rectangle gives the returned reference something lasting to point to when
    // there is no frame.
    static const Rect none;
    return frame_ ? frame_->getRect() : none;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    if (!frame_ || opacity == 0) return;
    if (blend_ != BlendMode::Alpha) renderer.setBlendMode(blend_);
    quad::draw(renderer, frame_->getTexture(), frame_->getRect(), Rect(Vec2(), getContentSize()), world,
               quad::tint(color, opacity), flipX_, flipY_);
    // Back to Alpha, because Alpha sprites skip the call above and rely on finding that mode set.
    if (blend_ != BlendMode::Alpha) renderer.setBlendMode(BlendMode::Alpha);
}

}  // namespace engine
