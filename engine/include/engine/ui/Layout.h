#pragma once
// A panel: an optional background (a solid colour with its own opacity, or a
// picture stretched to the panel's size) and optional clipping of its
// children to its rectangle. Anchored at its bottom-left by default.
#include <string>

#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;

    // A colour background replaces a picture one and the other way round.
    void setBackgroundColor(const Color3B& color);
    void setBackgroundColor(const Color3B& color, uint8_t opacity);
    const Color3B& getBackgroundColor() const { return bgColor_; }
    void setBackgroundOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackgroundOpacity() const { return bgOpacity_; }
    bool hasBackgroundColor() const { return hasBgColor_; }
    // Sprite-frame name or picture file; "" removes the picture.
    void setBackgroundImage(const std::string& image);
    const std::string& getBackgroundImage() const { return bgImageName_; }
    void removeBackground();

    virtual void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    Layout();
    ~Layout() override;
    void onSizeChanged() override;

private:
    void fitBackgroundImage();

    Color3B bgColor_;
    uint8_t bgOpacity_ = 255;
    bool hasBgColor_ = false;
    std::string bgImageName_;
    RefPtr<Sprite> bgImage_;
    bool clipping_ = false;
};

}  // namespace engine::ui
