#pragma once
// A box that a tap ticks or unticks: the background, the background shown
// while pressed, and the cross drawn over it while selected. A tap reports
// the touch event (ended) first, then selected or unselected. Setting the
// state from code reports nothing. Touch enabled by default.
#include <functional>
#include <string>

#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

enum class CheckBoxEventType { SELECTED, UNSELECTED };

class CheckBox : public Widget {
public:
    using EventCallback = std::function<void(Ref*, CheckBoxEventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            const std::string& backgroundSelected = "");
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross);
    void loadTextureBackground(const std::string& image);
    void loadTextureBackgroundSelected(const std::string& image);
    void loadTextureFrontCross(const std::string& image);

    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    CheckBox();
    ~CheckBox() override;
    void releaseUpEvent() override;
    void onSizeChanged() override;

private:
    bool selected_ = false;
    RefPtr<Sprite> background_, backgroundPressed_, cross_;
    EventCallback eventCallback_;
};

}  // namespace engine::ui
