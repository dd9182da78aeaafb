/*
 * A one-line text input that shows its text, or a placeholder while empty, in a label. A completed
 * tap gives it the focus: attachWithIME() registers listeners for text, keys and outside touches,
 * and detachWithIME() removes them again. At most one field has the focus, and attaching a second
 * one detaches the first. Edits change text_, then refresh the label, then fire an event, so a
 * callback sees the finished state.
 */
#include "engine/ui/TextField.h"

#include "UiSupport.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTextInput.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Touch.h"

namespace engine::ui {

namespace {
// A raw pointer, reset by dropListeners(), which the destructor also calls, so it does not outlive
// its field.
TextField* g_focused = nullptr;
constexpr float kCursorWidth = 2;

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}  // namespace

TextField::TextField() = default;

TextField::~TextField() { dropListeners(); }

// The listeners' lambdas capture this, so they have to leave the dispatcher before the field is
// destroyed.
void TextField::dropListeners() {
    if (g_focused == this) g_focused = nullptr;
    for (auto* l : {&textListener_, &keyListener_, &touchOutside_}) {
        if (*l) dispatcher()->removeEventListener(l->get());
        *l = nullptr;
    }
}

TextField* TextField::create() {
    auto* w = new TextField();
    if (w->init()) return autoreleased(w);
    delete w;
    return nullptr;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile, float fontSize) {
    TextField* t = create();
    if (!t) return nullptr;
    t->label_->setFontFile(fontFile);
    t->label_->setFontSize(fontSize);
    t->setPlaceHolder(placeholder);
    return t;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    label_ = Label::create();
    if (!label_) return false;
    label_->setAnchorPoint(Vec2(0, 0.5f));
    label_->setFontSize(24);
    setTouchEnabled(true);
    refresh();
    return true;
}

TextField* TextField::focused() { return g_focused; }

size_t TextField::getStringLength() const { return detail::utf8Length(text_); }

void TextField::setString(const std::string& text) {
    // The limit counts characters while the string is cut in bytes, so utf8Prefix() turns one into
    // the other and no character is split. Setting the text from code fires no event.
    text_ = maxLength_ > 0 ? text.substr(0, detail::utf8Prefix(text, size_t(maxLength_))) : text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceHolderColor(const Color3B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setTextColor(const Color3B& color) {
    textColor_ = color;
    refresh();
}

void TextField::setFontSize(float size) {
    label_->setFontSize(size);
    refresh();
}

float TextField::getFontSize() const { return label_->getFontSize(); }

void TextField::setFontName(const std::string& fontFile) {
    label_->setFontFile(fontFile);
    refresh();
}

void TextField::setMaxLength(int length) {
    // Zero means no limit, and negative values become zero. Setting the text again trims what is
    // now too long.
    maxLength_ = std::max(0, length);
    setString(text_);
}

void TextField::refresh() {
    bool empty = text_.empty();
    label_->setString(empty ? placeholder_ : text_);
    label_->setColor(empty ? placeholderColor_ : textColor_);
    Size own = label_->getContentSize();
    // At font size 24 the line is 30 high.
    if (own.height <= 0) own.height = label_->getFontSize() * 1.25f;  // an empty field still has a line
    setContentSizeFromContent(own);
    label_->setPosition(Vec2(0, getContentSize().height / 2));
}

void TextField::onSizeChanged() { label_->setPosition(Vec2(0, getContentSize().height / 2)); }

void TextField::releaseUpEvent() {
    Widget::releaseUpEvent();
    attachWithIME();
}

void TextField::attachWithIME() {
    if (attached_) return;
    // The other field detaches first, so its DETACH event arrives before this field's ATTACH
    // event.
    if (g_focused && g_focused != this) g_focused->detachWithIME();
    attached_ = true;
    g_focused = this;

    auto* text = EventListenerTextInput::create([this](const std::string& s, Event*) { insertText(s); });
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event*) {
        if (key == KeyCode::Backspace)
            deleteBackward();
        else if (key == KeyCode::Enter || key == KeyCode::Back)
            detachWithIME();
    };
    // Sees every touch first without taking any: a touch outside ends the entry.
    auto* outside = EventListenerTouchOneByOne::create();
    outside->onTouchBegan = [this](Touch* t, Event*) {
        if (!hitTest(t->getLocation())) detachWithIME();
        // Declining the touch lets it go on to whatever lies under it.
        return false;
    };
    textListener_ = text;
    keyListener_ = keys;
    touchOutside_ = outside;
    dispatcher()->addEventListenerWithSceneGraphPriority(text, this);
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    dispatcher()->addEventListenerWithFixedPriority(outside, -1000);
    fire(TextFieldEventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    // The callback, or the removal of the listener now running, may release the field.
    RefPtr<TextField> keep(this);
    // Reset before the event, so a nested detach from the callback returns at once.
    attached_ = false;
    dropListeners();
    fire(TextFieldEventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& utf8) {
    // One line: control characters (newlines, tabs) are dropped.
    std::string clean;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    if (maxLength_ > 0) {
        // With a limit of 10 and 8 characters present there is room for 2, so "abc" is cut to
        // "ab". A full field leaves nothing, and no event is fired.
        size_t room = size_t(maxLength_) > getStringLength() ? size_t(maxLength_) - getStringLength() : 0;
        clean.resize(detail::utf8Prefix(clean, room));
    }
    if (clean.empty()) return;
    text_ += clean;
    refresh();
    fire(TextFieldEventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    // Removes a whole character, not a byte: "né" takes three bytes and shrinks to the one byte of
    // "n".
    text_.resize(detail::utf8Prefix(text_, getStringLength() - 1));
    refresh();
    fire(TextFieldEventType::DELETE_BACKWARD);
}

void TextField::onExit() {
    // A field that has left the scene must not go on receiving text.
    detachWithIME();
    Widget::onExit();
}

void TextField::fire(TextFieldEventType type) {
    if (!eventCallback_) return;
    // Called through a copy, since the callback may replace eventCallback_ while it runs.
    EventCallback cb = eventCallback_;
    cb(this, type);
}

void TextField::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {
    drawPart(label_, renderer, world, opacity, color);
    if (!attached_) return;
    // The cursor follows the last character, or stands at the left edge before the placeholder.
    float x = text_.empty() ? 0 : label_->getContentSize().width + 1;
    float h = label_->getFontSize() * 1.1f;
    float y = (getContentSize().height - h) / 2;
    // Text colour times the inherited tint: 200 under a tint of 128 becomes 100.
    Color4B c{static_cast<uint8_t>(textColor_.r * color.r / 255), static_cast<uint8_t>(textColor_.g * color.g / 255),
              static_cast<uint8_t>(textColor_.b * color.b / 255), opacity};
    detail::fillQuad(renderer, world, Rect(x, y, kCursorWidth, h), c);
}

}  // namespace engine::ui
