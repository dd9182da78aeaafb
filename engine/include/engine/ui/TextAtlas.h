#pragma once
// Text drawn from a character-map picture (digits and the like). Its size
// follows the text.
#include <string>

#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class LabelAtlas;
}

namespace engine::ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startChar);
    bool init() override;

    // `startChar` is the character of the map's first cell ("0" when empty).
    // False, showing nothing, when the map cannot be loaded.
    bool setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    TextAtlas();
    ~TextAtlas() override;

private:
    std::string text_;
    RefPtr<LabelAtlas> atlas_;
};

}  // namespace engine::ui
