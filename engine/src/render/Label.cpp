/*
 * Shows wrapped text as one textured quad. layout renders the string through Font into a white
 * texture and sets the node's size from it; draw then uses that texture, or a recoloured copy kept
 * until the colour or the layout changes. The text, font, size and alignment setters hand their
 * field and its new value to change.
 */
#include "engine/Label.h"

#include <cmath>

#include "render/Quad.h"

namespace engine {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }
Label::~Label() = default;

Label* Label::create() {
    auto* label = new Label();
    if (label->init()) return autoreleased(label);
    label->release();
    return nullptr;
}

// Fills the fields directly and lays out once at the end, when all of them are set.
Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->layout();
    return autoreleased(label);
}

// The font name is ignored; the empty file name selects the default font.
Label* Label::createWithSystemFont(const std::string& text, const std::string&, float fontSize, const Size& dimensions,
                                   TextHAlignment hAlign, TextVAlignment vAlign) {
    return create(text, "", fontSize, dimensions, hAlign, vAlign);
}

bool Label::init() { return Node::init(); }

// Rebuilds everything derived from the text. The recoloured copy has to go as well, since it was
// made from the old texture.
void Label::layout() {
    texture_ = nullptr;
    coloured_ = nullptr;
    lines_ = 0;
    // Font sizes are whole pixels, so 17.5 asks for 18.
    Font* font = Font::get(fontFile_, static_cast<int>(std::lround(fontSize_)));
    Size size = dimensions_;
    if (font && !text_.empty()) {
        // The label's width serves as both the wrapping limit and the image width; zero means
        // unwrapped and as wide as the text.
        Image image = font->render(text_, dimensions_.width, dimensions_, hAlign_, vAlign_);
        lines_ = static_cast<int>(font->wrap(text_, dimensions_.width).size());
        if (!image.empty()) {
            // The image size replaces the requested one, filling in sides left at zero and
            // rounding fractions up.
            size = Size(float(image.width), float(image.height));
            texture_ = Texture::create(std::move(image));
        }
    } else if (font && dimensions_.height <= 0) {
        // Empty text keeps one line's height so that layouts do not jump.
        size.height = float(font->lineHeight());
    }
    setContentSize(size);
}

void Label::setString(const std::string& text) { change(text_, text); }

void Label::setFontFile(const std::string& fontFile) { change(fontFile_, fontFile); }

void Label::setFontSize(float size) { change(fontSize_, size); }

void Label::setDimensions(const Size& dimensions) { change(dimensions_, dimensions); }

void Label::setHorizontalAlignment(TextHAlignment a) { change(hAlign_, a); }

void Label::setVerticalAlignment(TextVAlignment a) { change(vAlign_, a); }

// Alpha becomes the node's opacity, so this replaces any opacity set before.
void Label::setTextColor(const Color4B& color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

Color4B Label::getTextColor() const {
    Color3B c = getColor();
    return {c.r, c.g, c.b, getOpacity()};
}

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    if (!texture_ || opacity == 0) return;
    Texture* drawn = texture_.get();
    if (!(color == Color3B::white())) {
        // Rebuilt only when the colour differs from the one last used, so a steady colour costs
        // one copy while an animated one makes a new texture for each change.
        if (!coloured_ || !(colouredAs_ == color)) {
            Image img = texture_->image();
            // Only R, G and B are overwritten; the glyph shapes are in the alpha bytes.
            for (size_t i = 0; i < img.rgba.size(); i += 4) {
                img.rgba[i] = color.r;
                img.rgba[i + 1] = color.g;
                img.rgba[i + 2] = color.b;
            }
            coloured_ = Texture::create(std::move(img));
            colouredAs_ = color;
        }
        drawn = coloured_.get();
    }
    // The colour is already in the pixels, so the tint is white and adds only the opacity.
    quad::draw(renderer, drawn, Rect(Vec2(), drawn->getContentSize()), Rect(Vec2(), drawn->getContentSize()), world,
               quad::tint(Color3B::white(), opacity));
}

}  // namespace engine
