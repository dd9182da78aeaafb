#pragma once
// A push button: pictures for normal, pressed and disabled, and a title. A
// missing pressed picture shows the normal one darker, a missing disabled
// picture the normal one in grey. Not bright, or not enabled, shows the
// disabled look. Touch enabled by default.
#include <string>

#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& image);
    void loadTexturePressed(const std::string& image);
    void loadTextureDisabled(const std::string& image);
    const std::string& getNormalImage() const { return normalName_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    // A font file under the assets; "" or a missing file: the default font.
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const;
    Label* getTitleRenderer() const { return title_.get(); }

    enum class Look { Normal, Pressed, Disabled };
    Look currentLook() const;

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    Button();
    ~Button() override;
    void onSizeChanged() override;

private:
    void updateSize();
    Sprite* disabledSprite();

    std::string normalName_;
    RefPtr<Sprite> normal_, pressed_, disabled_, grey_;
    RefPtr<Label> title_;
};

}  // namespace engine::ui
