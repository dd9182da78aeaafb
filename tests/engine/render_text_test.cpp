// TrueType text: the default font draws Chinese and Latin, absent font files
// fall back to it, lines break where a reader expects, and a label's size
// follows its text.
#include <gtest/gtest.h>

#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ReleasePool.h"
#include "render_support.h"

using namespace engine;

namespace {

int inkOf(const Image& img, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = img.width;
    int ink = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = x0; x < x1; ++x) ink += img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + 3] > 128;
    return ink;
}

TEST(Text, DefaultFontDrawsChineseAndLatin) {
    ASSERT_FALSE(Font::defaultFontPath().empty());
    Font* font = Font::get("", 32);
    ASSERT_NE(font, nullptr);
    for (const char* text : {"中文茶叶", "Verdalune", "龙井 Longjing 2024"}) {
        Image img = font->render(text, 0, Size(), TextHAlignment::Left, TextVAlignment::Top);
        ASSERT_FALSE(img.empty()) << text;
        EXPECT_GT(inkOf(img), 100) << text;
        EXPECT_EQ(img.height, font->lineHeight());
    }
    // Distinct characters give distinct pictures (no blank boxes standing
    // in for missing glyphs).
    Image a = font->render("茶", 0, Size(), TextHAlignment::Left, TextVAlignment::Top);
    Image b = font->render("叶", 0, Size(), TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_NE(a.rgba, b.rgba);
}

TEST(Text, AbsentFontFileFallsBackToTheDefault) {
    Log::Capture log;
    Label* fallback = Label::create("龙井", "fonts/No Such Font.ttf", 30);
    Label* plain = Label::create("龙井", "", 30);
    ASSERT_NE(fallback, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(fallback->getContentSize(), plain->getContentSize());
    EXPECT_EQ(fallback->getTexture()->image().rgba, plain->getTexture()->image().rgba);
    EXPECT_TRUE(log.contains("No Such Font.ttf"));

    // A file that exists but is no font falls back too.
    render_test::ScratchAssets assets;
    assets.write("fonts/broken.ttf", "not a font");
    Label* broken = Label::create("龙井", "fonts/broken.ttf", 30);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getContentSize(), plain->getContentSize());
    ReleasePool::getInstance()->clear();
}

TEST(Text, LinesBreakWhereAReaderExpects) {
    Font* font = Font::get("", 20);
    ASSERT_NE(font, nullptr);
    const float cjk = font->measure("茶");
    const float word = font->measure("tea");
    struct Case {
        const char* what;
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"no width: only explicit breaks", "一行\n二行\n\n四", 0, {"一行", "二行", "", "四"}},
        {"fits on one line", "tea tea", 0, {"tea tea"}},
        {"at spaces, trailing space dropped", "tea tea tea", word * 1.5f, {"tea", "tea", "tea"}},
        {"between Chinese characters", "茶叶茶叶", cjk * 2.5f, {"茶叶", "茶叶"}},
        {"closing punctuation stays with the text before it", "茶叶。好茶", cjk * 2.2f, {"茶", "叶。", "好茶"}},
        {"a word wider than the line is cut", "aaaaaaaaaa", font->measure("aaaa") + 1, {"aaaa", "aaaa", "aa"}},
        {"Latin after Chinese may break between them", "茶tea", cjk + word * 0.5f, {"茶", "tea"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = font->wrap(c.text, c.width);
        EXPECT_EQ(lines, c.lines);
        if (c.width > 0) {
            for (const std::string& line : lines) EXPECT_LE(font->measure(line), c.width + 0.5f) << line;
        }
    }
    // Malformed UTF-8 still terminates and yields text.
    EXPECT_FALSE(font->wrap(std::string("ab\xff\xfe"
                                        "cd"),
                            30)
                     .empty());
}

TEST(Text, LabelSizeFollowsTextAreaAndAlignment) {
    Label* label = Label::create("茶", "", 24);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    label->setString("茶茶茶");
    EXPECT_GT(label->getContentSize().width, one.width * 2.5f);
    EXPECT_EQ(label->getContentSize().height, one.height);

    // A fixed area keeps its size; wrapped lines add height when the area
    // height is left open.
    label->setDimensions(Size(200, 100));
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    label->setDimensions(Size(one.width * 1.5f, 0));
    EXPECT_EQ(label->getLineCount(), 3);
    EXPECT_FLOAT_EQ(label->getContentSize().height, one.height * 3);

    // Right alignment puts the ink at the right of the area.
    Label* right = Label::create("茶", "", 24, Size(200, 40), TextHAlignment::Right, TextVAlignment::Center);
    const Image& img = right->getTexture()->image();
    EXPECT_EQ(inkOf(img, 0, 150), 0);
    EXPECT_GT(inkOf(img, 170, 200), 20);

    // Empty text draws nothing but keeps a line's height.
    label->setDimensions(Size());
    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize().height, one.height);

    // Colour tints without laying out again.
    Label* tinted = Label::create("茶", "", 24);
    Texture* before = tinted->getTexture();
    tinted->setTextColor({107, 43, 31, 255});
    EXPECT_EQ(tinted->getTexture(), before);
    EXPECT_EQ(tinted->getColor(), (Color3B{107, 43, 31}));
    ReleasePool::getInstance()->clear();
}

}  // namespace
