// Layout files into widget trees: what gets built, deep lookups, and the one
// clear line a broken or missing file gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui_support.h"

using namespace engine;
using namespace engine::ui;

namespace {

// One of each widget kind the tests check, nested several levels deep so lookups must descend
// through images, list items and pages. Sizes are left out in places on purpose of the assertions
// below: image and button take theirs from the picture, and the pages take theirs from the page
// view. Tags that are looked up appear once each.
const char* kScreen = R"({"format": "verdalune-layout", "version": 1, "root": {
  "type": "Layout", "name": "root", "tag": 1, "size": [1280, 720],
  "background": {"color": [0, 0, 0], "opacity": 0},
  "children": [
    {"type": "ImageView", "tag": 4, "image": "cell.png", "position": [640, 360], "children": [
      {"type": "Button", "tag": 12, "name": "ok", "normal": "btn.png", "title": "确定", "titleSize": 28,
       "titleColor": [107, 43, 31], "position": [40, 25]}]},
    {"type": "Text", "tag": 15, "text": "0", "fontSize": 30, "color": [107, 43, 31], "visible": false},
    {"type": "ListView", "tag": 20, "size": [200, 300], "itemMargin": 5, "bounce": true, "children": [
      {"type": "ImageView", "image": "cell.png"},
      {"type": "Layout", "size": [80, 50], "children": [{"type": "Text", "tag": 21, "name": "deep", "text": "茶"}]}]},
    {"type": "PageView", "tag": 30, "size": [400, 200], "children": [
      {"type": "Layout", "tag": 31}, {"type": "Layout", "tag": 32, "children": [{"type": "CheckBox", "tag": 33,
       "background": "box.png", "cross": "tick.png", "selected": true}]}]},
    {"type": "LoadingBar", "tag": 17, "image": "bar.png", "percent": 30, "enabled": false},
    {"type": "TextField", "tag": 40, "placeholder": "名字", "maxLength": 4, "size": [200, 40], "text": "abcdef"}
  ]}})";

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class ReaderTest : public ui_test::UiTest {};

}  // namespace

// Writes the layout under the test assets and loads it by the same relative path, then checks each
// widget by casting it. Every cast is followed by an ASSERT, because the later lines dereference
// the result.
TEST_F(ReaderTest, BuildsTheTreeTheFileDescribes) {
    assets_.write("screens/shop.ExportJson", kScreen);
    RefPtr<Widget> root = LayoutReader::load("screens/shop.ExportJson");
    ASSERT_TRUE(root) << LayoutReader::lastError();
    // A successful load must leave the error text empty, not just return a tree.
    EXPECT_EQ(LayoutReader::lastError(), "");

    auto* layout = dynamic_cast<Layout*>(root.get());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->getName(), "root");
    EXPECT_EQ(layout->getContentSize(), Size(1280, 720));
    EXPECT_EQ(layout->getAnchorPoint(), Vec2(0, 0));  // panels anchor at their corner
    EXPECT_TRUE(layout->hasBackgroundColor());
    // Opacity 0 does not count as having no colour: the background is set and simply transparent.
    EXPECT_EQ(layout->getBackgroundOpacity(), 0);
    EXPECT_FALSE(layout->isTouchEnabled());

    auto* image = dynamic_cast<ImageView*>(findWidgetByTag(root, 4));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getContentSize(), Size(80, 50));  // the picture's size
    EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(image->getPosition(), Vec2(640, 360));

    auto* ok = dynamic_cast<Button*>(findWidgetByName(root, "ok"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(findWidgetByTag(root, 12), ok);
    EXPECT_EQ(ok->getTitleText(), "确定");
    EXPECT_EQ(ok->getTitleColor(), (Color3B{107, 43, 31}));
    EXPECT_EQ(ok->getTitleFontSize(), 28);
    EXPECT_TRUE(ok->isTouchEnabled());
    // The file gives no size for the button, so it ends up as large as btn.png, not as large as
    // its title.
    EXPECT_EQ(ok->getContentSize(), Size(100, 40));

    auto* text = dynamic_cast<Text*>(findWidgetByTag(root, 15));
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(text->getTextColor(), (Color3B{107, 43, 31}));

    auto* list = dynamic_cast<ListView*>(findWidgetByTag(root, 20));
    ASSERT_TRUE(list);
    // Only direct children become items. The Text inside the second item is not counted, though
    // lookups still reach it.
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_TRUE(list->isClippingEnabled());
    EXPECT_TRUE(list->isTouchEnabled());
    // The first cell is 50 high and the margin is 5, so the second item's top edge is at 300 - 55
    // = 245. The 105 units of content fit in the list, so the inner container keeps the list's
    // height of 300.
    EXPECT_FLOAT_EQ(list->getItem(1)->getBoundingBox().maxY(), 300 - 55);
    // Inside a list item, found from the root.
    EXPECT_EQ(findWidgetByName(root, "deep"), findWidgetByTag(root, 21));
    // Needed beside the comparison above, which would also hold if both lookups returned null.
    EXPECT_TRUE(findWidgetByTag(root, 21));

    auto* pages = dynamic_cast<PageView*>(findWidgetByTag(root, 30));
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPage(1)->getTag(), 32);
    // Page 32 has no size in the file; it is stretched to the page view's 400 x 200.
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(400, 200));
    auto* box = dynamic_cast<CheckBox*>(findWidgetByTag(root, 33));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isSelected());

    auto* bar = dynamic_cast<LoadingBar*>(findWidgetByTag(root, 17));
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->getPercent(), 30);
    EXPECT_FALSE(bar->isEnabled());

    auto* field = dynamic_cast<TextField*>(findWidgetByTag(root, 40));
    ASSERT_TRUE(field);
    // The limit of 4 also applies to text that comes from the file, so "abcdef" is cut to its
    // first four characters.
    EXPECT_EQ(field->getString(), "abcd");
    EXPECT_EQ(field->getContentSize(), Size(200, 40));

    // A failed lookup returns null, and a null root is accepted and gives null as well.
    EXPECT_EQ(findWidgetByTag(root, 999), nullptr);
    EXPECT_EQ(findWidgetByName(root, "nobody"), nullptr);
    EXPECT_EQ(findWidgetByTag(nullptr, 1), nullptr);
}

// The nested "a" and the outer "b" share tag 7. Depth-first order reaches "a" first because its
// parent comes before "b"; a search level by level would return "b" instead.
TEST_F(ReaderTest, LookupFindsTheFirstInDocumentOrder) {
    RefPtr<Widget> root = LayoutReader::loadFromString(R"({"format": "verdalune-layout", "version": 1, "root":
        {"type": "Layout", "children": [
          {"type": "Layout", "children": [{"type": "Text", "tag": 7, "name": "a"}]},
          {"type": "Text", "tag": 7, "name": "b"}]}})",
                                                       "order.ExportJson");
    ASSERT_TRUE(root);
    EXPECT_EQ(findWidgetByTag(root, 7)->getName(), "a");
    // No tag is given for the root, so it keeps -1. The inner Layout has no tag either, which
    // shows that the root is tested before its children.
    EXPECT_EQ(findWidgetByTag(root, -1), root.get());  // the root itself counts
}

TEST_F(ReaderTest, BrokenOrMissingFilesGiveOneLineNamingFileAndPlace) {
    assets_.write("bad/tag.ExportJson", R"({"format": "verdalune-layout", "version": 1, "root":
        {"type": "Layout", "children": [{"type": "Text"}, {"type": "Text"}, {"type": "Text"},
                                         {"type": "Button", "tag": "12"}]}})");
    // The stray brace is on the third line. The first two lines take 31 and 15 bytes with their
    // newlines, and 18 more bytes come before the brace, so its offset is 46 + 18 = 64. The offset
    // counts from 0, while line and column count from 1, which gives column 19.
    assets_.write("bad/syntax.ExportJson",
                  "{\"format\": \"verdalune-layout\",\n \"version\": 1,\n \"root\": {\"type\": }}");
    // One case each for a wrong value type, a syntax error and a file that does not exist. The
    // place in the first is a path into the JSON whose array index counts from 0, so the fourth
    // child is /children/3.
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        {"bad/tag.ExportJson", "bad/tag.ExportJson: /root/children/3/tag: expected an integer, found a string"},
        {"bad/syntax.ExportJson", "bad/syntax.ExportJson: byte 64 (line 3, column 19): Invalid value."},
        {"bad/missing.ExportJson", "bad/missing.ExportJson: cannot read the layout file"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so the count below covers this load alone.
        Log::Capture log;
        EXPECT_EQ(LayoutReader::load(c.path), nullptr) << c.path;
        // Looks for the line as a substring, so other text may stand around it in the error or the
        // log.
        EXPECT_NE(LayoutReader::lastError().find(c.line), std::string::npos) << LayoutReader::lastError();
        // Has to be an ASSERT, since the next line indexes the first entry.
        ASSERT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
    }
}

// Two problems that must not stop a load: a picture that cannot be found, and a member the widget
// type does not use. Both are logged, and the button is still in the tree. The second argument of
// loadFromString is the name that log lines use for the text.
TEST_F(ReaderTest, MissingPicturesAreLoggedButTheScreenStillLoads) {
    Log::Capture log;
    RefPtr<Widget> root = LayoutReader::loadFromString(R"({"format": "verdalune-layout", "version": 1, "root":
        {"type": "Layout", "children": [{"type": "Button", "tag": 3, "normal": "gone.png", "titel": "x"}]}})",
                                                       "pics.ExportJson");
    ASSERT_TRUE(root);
    EXPECT_TRUE(findWidgetByTag(root, 3));
    EXPECT_TRUE(log.contains("Invalid spriteFrameName: gone.png"));
    EXPECT_TRUE(log.contains("pics.ExportJson: /root/children/0/titel: member not used by Button, ignored"));
}

// Every screen the game ships loads cleanly once its atlases are in.
TEST_F(ReaderTest, EveryShippedLayoutLoadsWithoutComplaint) {
    namespace fs = std::filesystem;
    const fs::path root = VERDALUNE_SOURCE_ASSETS;
    // Reads a whole file as bytes. A file that cannot be opened yields an empty string, so it
    // fails the marker checks below and is left out.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    std::vector<fs::path> atlases, layouts;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        // The extension alone is not enough: a .plist or .ExportJson file counts only if its text
        // also contains the format marker.
        if (ext == ".plist" && read(e.path()).find("verdalune-atlas") != std::string::npos) atlases.push_back(e.path());
        if (ext == ".ExportJson" && read(e.path()).find("\"verdalune-layout\"") != std::string::npos)
            layouts.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting keeps the order of failures the same
    // between runs.
    std::sort(layouts.begin(), layouts.end());
    // With no layouts found, the loop below would pass without checking anything.
    ASSERT_FALSE(layouts.empty());
    {
        // The inner block ends this capture before the loop opens its own for each layout.
        Log::Capture quiet;  // atlas problems are the atlas tests' business
        for (const auto& a : atlases) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(a.string());
    }
    for (const auto& l : layouts) {
        std::string rel = fs::relative(l, root).string();
        Log::Capture log;
        RefPtr<Widget> w = LayoutReader::load(rel);
        // EXPECT rather than ASSERT, so one broken layout does not hide problems in the rest.
        EXPECT_TRUE(w) << LayoutReader::lastError();
        // Any logged line fails the test, except those that mention the default font.
        for (const auto& line : log.lines())
            if (line.find("default font") == std::string::npos) ADD_FAILURE() << rel << ": " << line;
    }
    // The frame cache is shared, so frames left in it would be visible to later tests.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
}
