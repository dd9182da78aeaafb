#pragma once
// Text drawn from a character-map picture: equal cells, row by row from the
// top-left, the first cell holding `startChar`. A character without a cell
// leaves a blank of one cell.
#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"

namespace engine {

class LabelAtlas : public Node {
public:
    // Null (with a logged error) when the picture cannot be loaded or the
    // cell size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                              int startChar);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    LabelAtlas() = default;
    ~LabelAtlas() override = default;

private:
    RefPtr<Texture> texture_;
    std::string text_;
    int itemW_ = 0, itemH_ = 0, start_ = 0;
};

}  // namespace engine
