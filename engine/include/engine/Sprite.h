#pragma once
// A node showing a sprite frame (a picture or a frame of an atlas), drawn
// through its full world transform, tinted by its colour and opacity.
#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();  // shows nothing until given a frame
    // Null (with a logged error) when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null and "Invalid spriteFrameName: NAME" in the log when absent.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Shows another frame; the content size becomes the frame's size. A null
    // frame, or a name not in the cache, keeps the current one.
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    void setDisplayFrame(SpriteFrame* frame) override { setSpriteFrame(frame); }
    SpriteFrame* getDisplayFrame() const override { return frame_.get(); }

    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    void setTexture(Texture* texture);  // shows the whole texture
    void setTexture(const std::string& file);
    // A rectangle of the current texture, in texture pixels (origin top-left).
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const;

    void setFlippedX(bool flipped) { flipX_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedY() const { return flipY_; }
    void setFlipX(bool flipped) { flipX_ = flipped; }
    void setFlipY(bool flipped) { flipY_ = flipped; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    Sprite();
    ~Sprite() override;

private:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
