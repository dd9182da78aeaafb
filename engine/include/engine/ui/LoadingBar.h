#pragma once
// A progress bar: its picture shown over `percent` of its width, filling from
// the left (or from the right). Its size is the picture's unless set, which
// stretches the picture.
#include <string>

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, float percent = 0);
    bool init() override;

    void loadTexture(const std::string& image);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    LoadingBar();
    ~LoadingBar() override;
    void onSizeChanged() override { rebuild(); }

private:
    void rebuild();

    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
    RefPtr<SpriteFrame> frame_;
    RefPtr<Sprite> shown_;
};

}  // namespace engine::ui
