#pragma once
// The widget tree of a layout file as plain data: what the file says, checked
// and with defaults filled in, before any widget exists. The layout reader
// builds widgets from it; tools and tests can inspect it without a renderer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Font.h"
#include "engine/Types.h"

namespace engine::ui {

enum class WidgetType {
    Layout,
    ImageView,
    Button,
    Text,
    TextAtlas,
    TextField,
    CheckBox,
    LoadingBar,
    ListView,
    PageView
};

// Name as written in layout files ("Layout", "ImageView", ...).
const char* widgetTypeName(WidgetType type);

enum class ScrollDirection { Vertical, Horizontal };
enum class ListGravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
enum class LoadingBarDirection { Left, Right };

struct WidgetDesc {
    WidgetType type = WidgetType::Layout;
    std::string pointer;  // where in the file this widget was written, e.g. "/root/children/2"

    // Members every widget may have. Unset optionals take the type's default.
    std::string name;
    int tag = -1;
    Vec2 position;
    std::optional<Vec2> anchor;
    std::optional<Size> size;
    Vec2 scale{1, 1};
    float rotation = 0;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color;
    int zOrder = 0;
    std::optional<bool> touchEnabled;
    bool enabled = true;

    // Image names: a sprite-frame name, else a picture file path; "" = none.
    std::string image;                                  // ImageView, LoadingBar
    std::string normal, pressed, disabled;              // Button
    std::string background, backgroundSelected, cross;  // CheckBox

    // Layout background.
    std::optional<Color3B> backgroundColor;
    uint8_t backgroundOpacity = 255;
    std::string backgroundImage;
    std::optional<bool> clipping;

    // Button title.
    std::string title;
    float titleSize = 24;
    Color3B titleColor;
    std::string titleFont;

    // Text, TextAtlas, TextField.
    std::string text;
    float fontSize = 24;
    std::string font;
    std::optional<Size> area;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    std::string charMap;
    int itemWidth = 0, itemHeight = 0;
    std::string startChar = "0";
    std::string placeholder;
    int maxLength = 0;

    bool selected = false;  // CheckBox

    float percent = 0;  // LoadingBar, 0..100
    LoadingBarDirection barDirection = LoadingBarDirection::Left;

    // ListView.
    ScrollDirection direction = ScrollDirection::Vertical;
    float itemMargin = 0;
    std::optional<ListGravity> gravity;
    bool bounce = false;
    bool inertia = true;

    std::vector<WidgetDesc> children;
};

// Parses layout JSON text. On failure returns null and sets `error` to one line
// naming `sourceName` and the place (JSON pointer, or byte offset with line and
// column for malformed JSON). Members a type does not use are ignored and
// reported in `warnings`, one line each, when it is given.
std::unique_ptr<WidgetDesc> parseLayoutDesc(const std::string& json, const std::string& sourceName, std::string& error,
                                            std::vector<std::string>* warnings = nullptr);

}  // namespace engine::ui
