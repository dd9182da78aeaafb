#pragma once
// TrueType text. Its colour is the widget's colour. The size follows the
// text; with a text area the text wraps at the area's width and is placed in
// the area by the alignments.
#include <string>

#include "engine/Font.h"
#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Text : public Widget {
public:
    static Text* create();
    // `fontFile` under the assets; "" or a missing file: the default font.
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // Characters, not bytes.
    size_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const;
    // 0 x 0: one line per "\n", no wrapping.
    void setTextAreaSize(const Size& area);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment a);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment a);
    TextVAlignment getTextVerticalAlignment() const;
    void setTextColor(const Color3B& color) { setColor(color); }
    const Color3B& getTextColor() const { return getColor(); }
    Label* getRenderer() const { return label_.get(); }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    Text();
    ~Text() override;

private:
    void relayout();
    RefPtr<Label> label_;
};

}  // namespace engine::ui
