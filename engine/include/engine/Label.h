#pragma once
// TrueType text. A change of text, font, size or area lays the text out
// again at once, so the content size is always current. The text is laid out
// white and coloured when drawn in a new colour; the coloured copy is kept, as
// untinted copies draw much faster on the software renderer.
#include <string>

#include "engine/Font.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"

namespace engine {

class Label : public Node {
public:
    static Label* create();
    // `fontFile` under the asset root ("" or a missing file: the default
    // font). `dimensions` of width > 0 wrap the text at that width; a height
    // > 0 fixes the box height (text beyond it is cut).
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                         TextVAlignment vAlign = TextVAlignment::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top) {
        return create(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    }
    // The default font; `fontName` is accepted for callers that name a
    // system face and otherwise ignored.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(Size(width, dimensions_.height)); }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Same as setColor plus opacity.
    void setTextColor(const Color4B& color);
    Color4B getTextColor() const;
    int getLineCount() const { return lines_; }

    // The laid-out text (white on transparent), or null for empty text.
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    Label();
    ~Label() override;

private:
    void layout();
    template <class T>
    void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        layout();
    }

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 24;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    RefPtr<Texture> texture_;  // white
    RefPtr<Texture> coloured_;
    Color3B colouredAs_;
    int lines_ = 0;
};

}  // namespace engine
