#pragma once
// One line of text typed on the keyboard. A tap on the field gives it the
// keyboard focus (one field at a time); typed text is inserted at the end,
// Backspace deletes the last character, Enter or a touch elsewhere ends the
// entry. The placeholder shows, dimmed, while the text is empty.
#include <functional>
#include <string>

#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListener;
class Label;
}  // namespace engine

namespace engine::ui {

enum class TextFieldEventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };

class TextField : public Widget {
public:
    using EventCallback = std::function<void(Ref*, TextFieldEventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontFile, float fontSize);
    bool init() override;

    void setString(const std::string& text);  // cut to the maximum length
    const std::string& getString() const { return text_; }
    size_t getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color3B& color);
    void setTextColor(const Color3B& color);
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& fontFile);
    // In characters; 0 = no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setMaxLengthEnabled(bool on) {
        if (!on) setMaxLength(0);
    }
    bool isMaxLengthEnabled() const { return maxLength_ > 0; }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return attached_; }
    // The field that has the keyboard, or null.
    static TextField* focused();

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Typing, as the keyboard delivers it (public for scripts and tests).
    void insertText(const std::string& utf8);
    void deleteBackward();

    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) override;

protected:
    TextField();
    ~TextField() override;
    void releaseUpEvent() override;
    void onSizeChanged() override;

private:
    void refresh();
    void dropListeners();
    void fire(TextFieldEventType type);

    std::string text_, placeholder_;
    int maxLength_ = 0;
    bool attached_ = false;
    Color3B textColor_ = Color3B::white();
    Color3B placeholderColor_{166, 166, 166};
    RefPtr<Label> label_;
    RefPtr<EventListener> textListener_, keyListener_, touchOutside_;
    EventCallback eventCallback_;
};

}  // namespace engine::ui
