// Sprite-frame atlases: what a good atlas gives, how each kind of bad one is
// refused (with the file and the place in the log, and nothing half-added),
// and that a missing frame is a logged null, never a crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/ReleasePool.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "render_support.h"

using namespace engine;

namespace {

// Builds one key and dictionary pair for the frames part of atlasXml; several can be joined end to
// end. The name is inserted unescaped, so it must not contain XML markup characters.
std::string frameXml(const std::string& name, int x, int y, int w, int h) {
    return "<key>" + name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
           "</integer><key>y</key><integer>" + std::to_string(y) + "</integer><key>w</key><integer>" +
           std::to_string(w) + "</integer><key>h</key><integer>" + std::to_string(h) + "</integer></dict>";
}

// The defaults give a header the loader accepts, so a test can spoil one field and know that this
// field caused the refusal. Size and version are strings rather than numbers so that malformed
// values such as "64x32" or "one" can be written too.
std::string atlasXml(const std::string& texture, const std::string& size, const std::string& frames,
                     const std::string& format = "verdalune-atlas", const std::string& version = "1") {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
           "<key>format</key><string>" +
           format +
           "</string>"
           "<key>version</key><integer>" +
           version +
           "</integer>"
           "<key>texture</key><string>" +
           texture +
           "</string>"
           "<key>size</key><string>" +
           size +
           "</string>"
           "<key>frames</key><dict>" +
           frames + "</dict></dict></plist>";
}

// Gives each test a scratch folder with one real sheet picture, and empties the shared caches
// afterwards. The tests write their own .plist files next to that picture.
class Atlas : public ::testing::Test {
protected:
    void SetUp() override {
        // 64x32: left half red, right half green.
        assets_.writePng("sheet/sheet.png", 64, 32, [](int x, int) {
            return x < 32 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255};
        });
    }
    // The caches are singletons that outlive the test, so frames left here would upset the frame
    // counts and lookups of the next one. Frames refer to textures, so they are dropped first and
    // the texture cache is emptied last.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        ReleasePool::getInstance()->clear();
        TextureCache::getInstance()->removeAllTextures();
    }
    render_test::ScratchAssets assets_;
};

TEST_F(Atlas, GoodAtlasGivesFramesWithTheirRectangles) {
    // The second frame ends at 32 + 20 = 52 across and 8 + 24 = 32 down, exactly on the lower edge
    // of the 64x32 sheet, which is still inside.
    assets_.write("sheet/sheet.plist",
                  atlasXml("sheet.png", "{64,32}", frameXml("a.png", 0, 0, 32, 32) + frameXml("b.png", 32, 8, 20, 24)));
    Log::Capture log;
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/sheet.plist"));
    EXPECT_TRUE(log.lines().empty());
    SpriteFrame* b = SpriteFrameCache::getInstance()->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(32, 8, 20, 24));
    // The frame's texture is the whole sheet, 64 wide, and not a cut-out of the frame's own 20.
    EXPECT_EQ(b->getTexture()->getPixelsWide(), 64);

    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24));
    // Changing the frame also changes the sprite's size, here from 20x24 to 32x32.
    sprite->setSpriteFrame("a.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->findSpriteFrame("a.png")));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("sheet/sheet.plist"));

    // The atlas's texture is the one in the texture cache.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("sheet/sheet.png"), b->getTexture());
}

TEST_F(Atlas, MissingFrameIsLoggedAndNull) {
    Log::Capture log;
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("nope.png"), nullptr);
    EXPECT_TRUE(log.contains("Invalid spriteFrameName: nope.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope2.png"), nullptr);
    EXPECT_TRUE(log.contains("Invalid spriteFrameName: nope2.png"));

    // A sprite asked to show a missing frame keeps what it shows.
    Sprite* s = Sprite::createWithTexture(TextureCache::getInstance()->addImage("sheet/sheet.png"));
    ASSERT_NE(s, nullptr);
    // The name is unknown, so the sprite must go on showing the whole 64x32 texture it was created
    // with.
    s->setSpriteFrame("nope3.png");
    EXPECT_NE(s->getSpriteFrame(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(64, 32));

    // Looking a name up quietly (as the layout reader does) logs nothing.
    log.clear();
    EXPECT_EQ(SpriteFrameCache::getInstance()->findSpriteFrame("nope.png"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Atlas, BadAtlasesAreRefusedWholeWithTheReason) {
    const std::string good = frameXml("g.png", 0, 0, 8, 8);
    // Apart from the first three, the texts contain a valid frame, so a frame count of 0 shows
    // that a bad header keeps good frames out too. The path "../sheet/sheet.png" leads back to the
    // picture that exists, so its refusal is about the form of the name and not about a file that
    // cannot be found.
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        const char* logged;
    } cases[] = {
        {"missing file", "", "cannot read atlas"},
        {"malformed XML", "<plist><dict><key>format</key>", "XML error"},
        {"not a plist", "<html/>", "no <plist> root"},
        {"wrong format", atlasXml("sheet.png", "{64,32}", good, "other"), "expected \"verdalune-atlas\""},
        {"wrong version", atlasXml("sheet.png", "{64,32}", good, "verdalune-atlas", "2"), "unsupported version 2"},
        {"texture missing", atlasXml("none.png", "{64,32}", good), "texture none.png cannot be loaded"},
        {"texture outside the folder", atlasXml("../sheet/sheet.png", "{64,32}", good),
         "must name a file in the atlas's folder"},
        {"absolute texture path", atlasXml("/etc/passwd", "{64,32}", good), "must name a file in the atlas's folder"},
        {"size mismatch", atlasXml("sheet.png", "{128,32}", good), "does not match sheet.png (64x32)"},
        {"size not {W,H}", atlasXml("sheet.png", "64x32", good), "is not {W,H}"},
        {"integer that is not", atlasXml("sheet.png", "{64,32}", good, "verdalune-atlas", "one"), "bad integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with no frames and no file from the case before, so the count of 0
        // below speaks for this case alone. Removing a file that is not there is no error.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        std::filesystem::remove(assets_.path("sheet/bad.plist"));
        if (!c.text.empty()) assets_.write("sheet/bad.plist", c.text);
        Log::Capture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/bad.plist"));
        // The expected reason is only a part of the message; the first captured line is printed
        // when it is absent.
        EXPECT_TRUE(log.contains(c.logged)) << render_test::firstLine(log);
        EXPECT_TRUE(log.contains("sheet/bad.plist"));
        EXPECT_EQ(SpriteFrameCache::getInstance()->frameCount(), 0u);
    }
}

TEST_F(Atlas, BadFrameIsSkippedAndTheRestKept) {
    // On the 64 pixel wide sheet a frame at x 60 with width 8 would end at 68, so it is refused; a
    // negative origin gets the same message. Each case spoils a single entry of an otherwise valid
    // atlas.
    struct Case {
        const char* what;
        std::string frame;
        const char* logged;
    } cases[] = {
        {"leaves the texture", frameXml("bad.png", 60, 0, 8, 8), "leaves the texture"},
        {"empty", frameXml("bad.png", 0, 0, 0, 8), "is empty"},
        {"negative origin", frameXml("bad.png", -1, 0, 8, 8), "leaves the texture"},
        {"missing member", "<key>bad.png</key><dict><key>x</key><integer>0</integer></dict>", "missing key \"y\""},
        {"real instead of integer",
         "<key>bad.png</key><dict><key>x</key><real>0.5</real><key>y</key><integer>0</integer>"
         "<key>w</key><integer>1</integer><key>h</key><integer>1</integer></dict>",
         "should be an integer"},
        {"not a dictionary", "<key>bad.png</key><string>0,0,8,8</string>", "not a dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        // The good frame and the bad one share a file, so one load shows both that the first is
        // kept and that the second is skipped.
        assets_.write("sheet/part.plist", atlasXml("sheet.png", "{64,32}", frameXml("ok.png", 0, 0, 8, 8) + c.frame));
        Log::Capture log;
        // False here means that not everything was loaded, not that nothing was: the good frame is
        // available afterwards, in contrast to a bad header, which adds no frames.
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet/part.plist"));
        EXPECT_TRUE(log.contains(c.logged)) << render_test::firstLine(log);
        EXPECT_TRUE(log.contains("frame \"bad.png\""));
        EXPECT_NE(SpriteFrameCache::getInstance()->findSpriteFrame("ok.png"), nullptr);
        EXPECT_EQ(SpriteFrameCache::getInstance()->findSpriteFrame("bad.png"), nullptr);
    }
}

// A frame name belongs to the atlas that set it last. The second atlas changes the rectangle from
// 0,0 8x8 to 32,0 16x16 and takes the name over, so unloading the first must not remove it, while
// unloading the second does.
TEST_F(Atlas, LaterAtlasReplacesASharedNameWithAWarning) {
    assets_.write("sheet/one.plist", atlasXml("sheet.png", "{64,32}", frameXml("shared.png", 0, 0, 8, 8)));
    assets_.write("sheet/two.plist", atlasXml("sheet.png", "{64,32}", frameXml("shared.png", 32, 0, 16, 16)));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet/one.plist"));
    // Capturing starts after the first load, so the warning can only come from the second.
    Log::Capture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet/two.plist"));
    EXPECT_TRUE(log.contains("replaces"));
    EXPECT_EQ(cache->findSpriteFrame("shared.png")->getRect(), Rect(32, 0, 16, 16));

    // Removing the first atlas leaves the frame the second one owns.
    cache->removeSpriteFramesFromFile("sheet/one.plist");
    EXPECT_NE(cache->findSpriteFrame("shared.png"), nullptr);
    cache->removeSpriteFramesFromFile("sheet/two.plist");
    EXPECT_EQ(cache->findSpriteFrame("shared.png"), nullptr);
}

TEST_F(Atlas, EveryAtlasOfTheGameLoadsCleanly) {
    std::vector<std::string> atlases;
    for (const auto& e : std::filesystem::recursive_directory_iterator(VERDALUNE_SOURCE_ASSETS)) {
        if (e.path().extension() != ".plist") continue;
        // Paths are made relative to the asset root, the form in which the other tests name
        // atlases to the cache.
        std::string rel = std::filesystem::relative(e.path(), VERDALUNE_SOURCE_ASSETS).string();
        // rfind with position 0 matches only at the start, so this asks whether the path begins
        // with the particle folder.
        if (rel.rfind("particle/", 0) == 0) continue;  // particle files are not atlases
        atlases.push_back(rel);
    }
    // A lower bound, so that a wrong or nearly empty folder fails here instead of passing because
    // the loop below has little to check.
    ASSERT_GE(atlases.size(), 18u);
    // The cache is not emptied between atlases, so a frame name used by two of them logs the
    // replacement warning and fails the test as well.
    for (const std::string& a : atlases) {
        Log::Capture log;
        EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(a)) << a;
        // Each logged line becomes a failure of its own, even when the load returned true.
        for (const std::string& line : log.lines()) ADD_FAILURE() << a << ": " << line;
    }
    // The count covers the atlases together, since their frames pile up in the one cache.
    EXPECT_GT(SpriteFrameCache::getInstance()->frameCount(), 100u);
}

}  // namespace
