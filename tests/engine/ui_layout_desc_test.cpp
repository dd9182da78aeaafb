// Layout files as the art tools write them: what the reader keeps, which
// defaults it fills in, and how it reports a broken file.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/WidgetDesc.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Puts the accepted format and version around a root widget, so a case varies the widget alone.
// Places inside it are then reported under /root.
std::string wrap(const std::string& root) {
    return R"({"format": "verdalune-layout", "version": 1, "root": )" + root + "}";
}

// Expects success with an empty error text. It uses EXPECT because a fatal ASSERT cannot leave a
// function that returns a value, so callers must check the pointer themselves before using it.
std::unique_ptr<WidgetDesc> parseOk(const std::string& json, std::vector<std::string>* warnings = nullptr) {
    std::string error;
    auto desc = parseLayoutDesc(json, "test.ExportJson", error, warnings);
    EXPECT_TRUE(desc) << error;
    EXPECT_EQ(error, "");
    return desc;
}

}  // namespace

// One root with nine children, one for each further widget type. The checks below reach the
// children by index, so a child inserted in the middle shifts every later check and the expected
// pointers.
TEST(LayoutDesc, ReadsEveryTypeWithItsMembers) {
    auto desc = parseOk(wrap(R"({
      "type": "Layout", "name": "root", "tag": 1, "size": [1280, 720], "anchor": [0.5, 0.5],
      "position": [640, 360], "touchEnabled": true, "opacity": 200, "zOrder": 3,
      "background": {"color": [10, 20, 30], "opacity": 40}, "clipping": true,
      "children": [
        {"type": "ImageView", "tag": 4, "image": "storeui_bg.png", "scale": [2, 0.5], "rotation": 90},
        {"type": "Button", "tag": 12, "normal": "btn_ok.png", "title": "确定", "titleSize": 28,
         "titleColor": [107, 43, 31], "enabled": false},
        {"type": "Text", "tag": 15, "text": "茶园", "fontSize": 30, "color": [107, 43, 31],
         "area": [200, 80], "hAlign": "center", "vAlign": "bottom", "visible": false},
        {"type": "TextAtlas", "text": "123", "charMap": "fonts/GUI/labelatlasimg.png",
         "itemWidth": 24, "itemHeight": 32, "startChar": "0"},
        {"type": "TextField", "placeholder": "名字", "maxLength": 8, "size": [300, 40]},
        {"type": "CheckBox", "name": "ck1", "background": "a.png", "cross": "c.png", "selected": true},
        {"type": "LoadingBar", "tag": 17, "image": "bar.png", "percent": 42.5, "direction": "right"},
        {"type": "ListView", "direction": "horizontal", "itemMargin": 5, "gravity": "bottom",
         "bounce": true, "inertia": false, "clipping": false},
        {"type": "PageView", "size": [1226, 380], "children": [{"type": "Layout"}]}
      ]})"));
    // Stops the test on a failed parse, since the lines below dereference desc.
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->type, WidgetType::Layout);
    EXPECT_EQ(desc->name, "root");
    EXPECT_EQ(desc->tag, 1);
    // Size, anchor and touchEnabled are optional values. Comparing one with a plain value fails
    // when it is empty, so these lines check presence and content together.
    EXPECT_EQ(desc->size, Size(1280, 720));
    EXPECT_EQ(desc->anchor, Vec2(0.5f, 0.5f));
    EXPECT_EQ(desc->position, Vec2(640, 360));
    EXPECT_EQ(desc->touchEnabled, true);
    EXPECT_EQ(desc->opacity, 200);
    EXPECT_EQ(desc->zOrder, 3);
    // A Layout's background is an object, spread over separate fields. Its opacity of 40 is kept
    // apart from the widget's own 200. For the CheckBox further down, the same member is a plain
    // file name.
    EXPECT_EQ(desc->backgroundColor, (Color3B{10, 20, 30}));
    EXPECT_EQ(desc->backgroundOpacity, 40);
    EXPECT_EQ(desc->clipping, true);
    ASSERT_EQ(desc->children.size(), 9u);

    const auto& c = desc->children;
    EXPECT_EQ(c[0].image, "storeui_bg.png");
    EXPECT_EQ(c[0].scale, Vec2(2, 0.5f));
    EXPECT_EQ(c[0].rotation, 90);
    // The pointer is the widget's path in the JSON with indices from 0, in the same form that
    // warnings and errors use.
    EXPECT_EQ(c[0].pointer, "/root/children/0");
    EXPECT_EQ(c[1].title, "确定");
    EXPECT_EQ(c[1].titleSize, 28);
    EXPECT_EQ(c[1].titleColor, (Color3B{107, 43, 31}));
    EXPECT_FALSE(c[1].enabled);
    EXPECT_EQ(c[2].text, "茶园");
    EXPECT_EQ(c[2].area, Size(200, 80));
    EXPECT_EQ(c[2].hAlign, TextHAlignment::Center);
    EXPECT_EQ(c[2].vAlign, TextVAlignment::Bottom);
    EXPECT_FALSE(c[2].visible);
    EXPECT_EQ(c[3].itemWidth, 24);
    EXPECT_EQ(c[3].itemHeight, 32);
    EXPECT_EQ(c[4].placeholder, "名字");
    EXPECT_EQ(c[4].maxLength, 8);
    EXPECT_TRUE(c[5].selected);
    EXPECT_EQ(c[5].background, "a.png");
    // 42.5 has an exact float value, so an exact comparison is fine here.
    EXPECT_EQ(c[6].percent, 42.5f);
    // The member "direction" is read according to the widget type: on a LoadingBar it fills
    // barDirection, on a ListView it fills direction.
    EXPECT_EQ(c[6].barDirection, LoadingBarDirection::Right);
    EXPECT_EQ(c[7].direction, ScrollDirection::Horizontal);
    // "bottom" is accepted because this list is horizontal. The choice of gravities depends on the
    // direction, as the error case for "top" shows.
    EXPECT_EQ(c[7].gravity, ListGravity::Bottom);
    EXPECT_TRUE(c[7].bounce);
    EXPECT_FALSE(c[7].inertia);
    EXPECT_EQ(c[7].clipping, false);
    ASSERT_EQ(c[8].children.size(), 1u);
    // Pointers grow with each level: child 0 of child 8 carries both indices.
    EXPECT_EQ(c[8].children[0].pointer, "/root/children/8/children/0");
}

TEST(LayoutDesc, DefaultsWhenMembersAreAbsent) {
    auto desc = parseOk(wrap(R"({"type": "Text"})"));
    ASSERT_TRUE(desc);
    // -1 stands for no tag given.
    EXPECT_EQ(desc->tag, -1);
    EXPECT_EQ(desc->name, "");
    EXPECT_EQ(desc->position, Vec2(0, 0));
    // These three stay empty instead of receiving a default, so whoever uses the description can
    // tell an absent member from one written with an ordinary value.
    EXPECT_FALSE(desc->anchor.has_value());
    EXPECT_FALSE(desc->size.has_value());
    EXPECT_FALSE(desc->touchEnabled.has_value());
    EXPECT_EQ(desc->scale, Vec2(1, 1));
    EXPECT_TRUE(desc->visible);
    EXPECT_TRUE(desc->enabled);
    EXPECT_EQ(desc->opacity, 255);
    EXPECT_EQ(desc->color, Color3B::white());
    EXPECT_EQ(desc->fontSize, 24);
    EXPECT_TRUE(desc->children.empty());
}

TEST(LayoutDesc, UnusedMembersAreWarnedAboutNotFatal) {
    std::vector<std::string> warnings;
    // Two kinds of stray member: "titel" is a misspelling, while "image" is valid on an ImageView
    // but not on a Text. The check therefore goes by widget type, not by one list of known names.
    auto desc = parseOk(wrap(R"({"type": "Button", "titel": "x", "children": [{"type": "Text", "image": "a.png"}]})"),
                        &warnings);
    ASSERT_TRUE(desc);
    // Fatal, because the next lines index the vector. They also fix the order: the parent's
    // warning comes before the child's.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "test.ExportJson: /root/titel: member not used by Button, ignored");
    EXPECT_EQ(warnings[1], "test.ExportJson: /root/children/0/image: member not used by Text, ignored");
}

// Each case breaks one rule and expects a message with the file name and either a byte position,
// for text that is not valid JSON, or a path, for JSON that is no valid layout. The cases for
// format and version also have a root without a type, so they show that the header is checked
// before the widgets.
TEST(LayoutDesc, ErrorsNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string json;
        std::string error;
    };
    const Case cases[] = {
        {"empty file", "", "test.ExportJson: byte 0 (line 1, column 1): The document is empty."},
        {"missing comma", "{\n  \"format\": \"verdalune-layout\"\n  \"version\": 1}",
         "test.ExportJson: byte 35 (line 3, column 3): Missing a comma or '}' after an object member."},
        {"not an object", "[1]", "test.ExportJson: /: expected an object"},
        {"wrong format", R"({"format": "other", "version": 1, "root": {}})",
         "test.ExportJson: /format: expected \"verdalune-layout\""},
        {"newer version", R"({"format": "verdalune-layout", "version": 2, "root": {}})",
         "test.ExportJson: /version: version 2 is not supported (1 is)"},
        {"no root", R"({"format": "verdalune-layout", "version": 1})", "test.ExportJson: /: missing member \"root\""},
        {"no type", wrap(R"({"tag": 1})"), "test.ExportJson: /root: missing member \"type\""},
        {"unknown type", wrap(R"({"type": "Slider"})"), "test.ExportJson: /root/type: unknown widget type \"Slider\""},
        {"tag as string", wrap(R"({"type": "Layout", "children": [{"type": "Text"}, {"type": "Text", "tag": "5"}]})"),
         "test.ExportJson: /root/children/1/tag: expected an integer, found a string"},
        {"tag as real", wrap(R"({"type": "Text", "tag": 5.0})"),
         "test.ExportJson: /root/tag: expected an integer, found a number"},
        {"short position", wrap(R"({"type": "Text", "position": [1]})"),
         "test.ExportJson: /root/position: expected an array of two numbers, found an array"},
        {"position component", wrap(R"({"type": "Text", "position": [1, "2"]})"),
         "test.ExportJson: /root/position/1: expected a number, found a string"},
        {"negative size", wrap(R"({"type": "Layout", "size": [10, -1]})"),
         "test.ExportJson: /root/size/1: must not be negative"},
        {"opacity range", wrap(R"({"type": "Text", "opacity": 256})"),
         "test.ExportJson: /root/opacity: expected an integer 0..255, found an integer"},
        {"colour component", wrap(R"({"type": "Text", "color": [1, 2, -3]})"),
         "test.ExportJson: /root/color/2: expected an integer 0..255, found an integer"},
        {"visible as int", wrap(R"({"type": "Text", "visible": 1})"),
         "test.ExportJson: /root/visible: expected true or false, found an integer"},
        {"children not array", wrap(R"({"type": "Layout", "children": {}})"),
         "test.ExportJson: /root/children: expected an array of widgets, found an object"},
        {"child not object", wrap(R"({"type": "Layout", "children": [3]})"),
         "test.ExportJson: /root/children/0: expected a widget object, found an integer"},
        {"bad alignment", wrap(R"({"type": "Text", "hAlign": "middle"})"),
         "test.ExportJson: /root/hAlign: \"middle\" is not one of \"left\", \"center\", \"right\""},
        {"gravity across the direction", wrap(R"({"type": "ListView", "gravity": "top"})"),
         "test.ExportJson: /root/gravity: \"top\" is not one of \"left\", \"right\", \"centerHorizontal\""},
        {"percent range", wrap(R"({"type": "LoadingBar", "percent": 120})"),
         "test.ExportJson: /root/percent: must be between 0 and 100"},
        {"atlas glyph size", wrap(R"({"type": "TextAtlas", "charMap": "d.png", "itemWidth": 0, "itemHeight": 3})"),
         "test.ExportJson: /root/itemWidth: must be a positive integer"},
        {"start char", wrap(R"({"type": "TextAtlas", "startChar": "01"})"),
         "test.ExportJson: /root/startChar: must be one printable ASCII character"},
        {"background as string", wrap(R"({"type": "Layout", "background": "x.png"})"),
         "test.ExportJson: /root/background: expected an object"},
        {"background both", wrap(R"({"type": "Layout", "background": {"color": [0,0,0], "image": "x.png"}})"),
         "test.ExportJson: /root/background: give either \"color\" or \"image\", not both"},
        {"checkbox background object", wrap(R"({"type": "CheckBox", "background": {}})"),
         "test.ExportJson: /root/background: expected a string, found an object"},
        {"bad utf-8", wrap("{\"type\": \"Text\", \"text\": \"\xff\"}"), "Invalid encoding in string."},
        {"trailing data", wrap(R"({"type": "Text"})") + " {}",
         "The document root must not be followed by other values."},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message from an earlier case cannot satisfy a later one.
        std::string error;
        auto desc = parseLayoutDesc(c.json, "test.ExportJson", error);
        EXPECT_FALSE(desc) << c.what;
        // A substring search, which lets a case give just part of the message.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": got \"" << error << "\"";
        // Messages must stay on one line even when the JSON itself spans several, as in the
        // missing comma case.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": not one line";
    }
}

// The text is well formed, with 5000 layouts inside one another, so depth is the one reason to
// refuse it. A reader that recursed without a limit could run out of stack on such input.
TEST(LayoutDesc, AbsurdNestingIsRefusedNotRecursedInto) {
    std::string json;
    for (int i = 0; i < 5000; ++i) json += R"({"type": "Layout", "children": [)";
    json += R"({"type": "Text"})";
    // Each "]}" closes one children array and the layout that holds it, so this count must match
    // the opening loop. Otherwise the parse would fail as bad syntax and not for its depth.
    for (int i = 0; i < 5000; ++i) json += "]}";
    std::string error;
    EXPECT_FALSE(parseLayoutDesc(wrap(json), "deep.ExportJson", error));
    // The limit's number is left out of the check, so it can change without touching this test as
    // long as 5000 levels exceed it.
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
}
