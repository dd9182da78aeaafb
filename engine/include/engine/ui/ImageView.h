#pragma once
// A picture: a sprite frame or a picture file. Its size is the picture's
// unless an explicit size was set, which stretches the picture.
#include <string>

#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& image);
    bool init() override;

    // Sprite-frame name first, else a picture file; "" shows nothing.
    void loadTexture(const std::string& image);
    const std::string& getImageName() const { return imageName_; }
    // The picture's own size (0 x 0 without one).
    Size getImageSize() const;

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    ImageView();
    ~ImageView() override;
    void onSizeChanged() override;

private:
    std::string imageName_;
    RefPtr<Sprite> image_;
};

}  // namespace engine::ui
