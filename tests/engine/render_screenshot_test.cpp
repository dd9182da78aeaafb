// A known scene drawn offscreen must come back with the expected colours at
// known points: placement, anchor, tint, opacity, rotation, flipping,
// clipping, text, digit atlases, letterboxing and the PNG round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Label.h"
#include "engine/LabelAtlas.h"
#include "engine/RefPtr.h"
#include "engine/ReleasePool.h"
#include "engine/SdlBackend.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "render_support.h"

using namespace engine;
using render_test::near;
using render_test::pixelAt;
using render_test::str;

namespace {

constexpr Color4B kClear{20, 40, 60, 255};

Image solid(int w, int h, Color4B c) {
    Image img{w, h, {}};
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
    return img;
}

class Screenshot : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        root_ = Node::create();
        // Red 100x100 centred at (200, 200), from a file.
        assets_.writeSolidPng("red.png", 100, 100, {255, 0, 0, 255});
        Sprite* red = Sprite::create("red.png");
        ASSERT_NE(red, nullptr);
        red->setPosition(200, 200);
        root_->addChild(red);

        // White tinted green, half transparent, centred at (500, 200).
        Texture* white = Texture::create(solid(100, 100, {255, 255, 255, 255}));
        Sprite* green = Sprite::createWithTexture(white);
        green->setColor({0, 255, 0});
        green->setOpacity(128);
        green->setPosition(500, 200);
        root_->addChild(green);

        // A 200x20 bar turned a quarter clockwise stands upright at (800, 360).
        Sprite* bar = Sprite::createWithTexture(Texture::create(solid(200, 20, {255, 255, 255, 255})));
        bar->setRotation(90);
        bar->setPosition(800, 360);
        root_->addChild(bar);

        // Left half red, right half blue, flipped: blue shows on the left.
        Image halves = solid(100, 50, {255, 0, 0, 255});
        for (int y = 0; y < 50; ++y)
            for (int x = 50; x < 100; ++x) {
                uint8_t* p = &halves.rgba[static_cast<size_t>(y * 100 + x) * 4];
                p[0] = 0, p[2] = 255;
            }
        Sprite* flipped = Sprite::createWithTexture(Texture::create(halves));
        flipped->setFlippedX(true);
        flipped->setPosition(200, 500);
        root_->addChild(flipped);

        // A parent scaled 3x moves and scales its child: 10x10 at local (10, 10)
        // becomes 30x30 centred at (1000 + 30, 500 + 30).
        Node* parent = Node::create();
        parent->setPosition(1000, 500);
        parent->setScale(3);
        Sprite* child = Sprite::createWithTexture(Texture::create(solid(10, 10, {255, 255, 0, 255})));
        child->setPosition(10, 10);
        parent->addChild(child);
        root_->addChild(parent);

        // Digits from a map whose cell i has the colour digitColor(i).
        assets_.writePng("digits.png", 240, 32, [](int x, int) { return digitColor(x / 24); });
        LabelAtlas* digits = LabelAtlas::create("305", "digits.png", 24, 32, '0');
        ASSERT_NE(digits, nullptr);
        digits->setAnchorPoint({0, 0});
        digits->setPosition(1000, 100);
        root_->addChild(digits);

        // White inside a transparent black border, enlarged 4x over a light
        // grey square: a filtering renderer must blend its edges with the
        // grey, never with the black of the transparent texels.
        Sprite* backdrop = Sprite::createWithTexture(Texture::create(solid(100, 100, {200, 200, 200, 255})));
        backdrop->setPosition(150, 620);
        root_->addChild(backdrop);
        Image framed{20, 20, {}};
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inner = x >= 5 && x < 15 && y >= 5 && y < 15;
                framed.rgba.insert(framed.rgba.end(), {uint8_t(inner ? 255 : 0), uint8_t(inner ? 255 : 0),
                                                       uint8_t(inner ? 255 : 0), uint8_t(inner ? 255 : 0)});
            }
        Sprite* big = Sprite::createWithTexture(Texture::create(framed));
        big->setScale(4);
        big->setPosition(150, 620);
        root_->addChild(big);

        Label* label = Label::create("茶园 Tea", "", 48);
        ASSERT_NE(label, nullptr);
        label->setColor({255, 220, 0});
        label->setPosition(640, 620);
        root_->addChild(label);
        labelBox_ = label->getBoundingBox();
    }
    void TearDown() override {
        root_ = nullptr;
        ReleasePool::getInstance()->clear();
        TextureCache::getInstance()->removeAllTextures();
    }

    static Color4B digitColor(int i) {
        return {static_cast<uint8_t>(i * 25), static_cast<uint8_t>(255 - i * 25), 100, 255};
    }

    std::vector<uint8_t> render(Renderer& r, int& w, int& h) {
        r.beginFrame(kClear);
        root_->visit(&r, AffineTransform::identity());
        // A clipped fill: only the part inside (1100..1200, 300..400) shows.
        r.pushClip(Rect(1100, 300, 100, 100));
        r.fillRect(Rect(1050, 250, 200, 200), {255, 0, 255, 255});
        r.popClip();
        // Nested clips: only the overlap (950..1000, 650..700) shows.
        r.pushClip(Rect(900, 600, 100, 100));
        r.pushClip(Rect(950, 650, 100, 100));
        r.fillRect(Rect(850, 550, 300, 150), {0, 255, 255, 255});
        r.popClip();
        r.popClip();
        r.endFrame();
        std::vector<uint8_t> px;
        EXPECT_TRUE(r.readPixels(px, w, h));
        return px;
    }

    // Design point (y up) to picture row.
    static Color4B at(const std::vector<uint8_t>& px, float x, float y) {
        return pixelAt(px, 1280, static_cast<int>(x), static_cast<int>(720 - y));
    }

    render_test::ScratchAssets assets_;
    RefPtr<Node> root_;
    Rect labelBox_;
};

// The same scene on the CPU renderer and on the window's (hardware when the
// video driver has it: the offscreen driver offers OpenGL through Mesa).
TEST_P(Screenshot, KnownSceneHasExpectedPixels) {
    std::unique_ptr<Renderer> cpu;
    SdlBackend window;
    Renderer* r = nullptr;
    if (std::string(GetParam()) == "cpu") {
        cpu = createOffscreenRenderer(1280, 720);
        r = cpu.get();
    } else {
        BackendConfig config;
        if (!window.init(config)) GTEST_SKIP() << "no SDL video (set SDL_VIDEODRIVER=offscreen)";
        r = window.renderer();
    }
    ASSERT_NE(r, nullptr);
    int w = 0, h = 0;
    std::vector<uint8_t> px = render(*r, w, h);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);

    struct Probe {
        const char* what;
        float x, y;
        Color4B expected;
    } probes[] = {
        {"background", 20, 20, kClear},
        {"red sprite centre", 200, 200, {255, 0, 0, 255}},
        {"red sprite inner corner", 152, 248, {255, 0, 0, 255}},
        {"just outside red sprite", 255, 200, kClear},
        {"half-transparent green", 500, 200, {10, 147, 30, 255}},
        {"upright bar, top", 800, 455, {255, 255, 255, 255}},
        {"upright bar, bottom", 800, 265, {255, 255, 255, 255}},
        {"beside the upright bar", 830, 360, kClear},
        {"flipped: left shows blue", 170, 500, {0, 0, 255, 255}},
        {"flipped: right shows red", 230, 500, {255, 0, 0, 255}},
        {"scaled child", 1030, 530, {255, 255, 0, 255}},
        {"scaled child edge", 1043, 543, {255, 255, 0, 255}},
        {"outside scaled child", 1050, 530, kClear},
        {"digit 3", 1012, 116, digitColor(3)},
        {"digit 0", 1036, 116, digitColor(0)},
        {"digit 5", 1060, 116, digitColor(5)},
        {"after the digits", 1080, 116, kClear},
        {"clipped fill inside", 1150, 350, {255, 0, 255, 255}},
        {"clipped fill cut off", 1070, 350, kClear},
        {"nested clips: the overlap", 975, 675, {0, 255, 255, 255}},
        {"nested clips: only the outer", 925, 625, kClear},
        {"nested clips: only the inner", 1025, 690, kClear},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(at(px, p.x, p.y), p.expected, 4))
            << p.what << ": got " << str(at(px, p.x, p.y)) << ", expected " << str(p.expected);

    // No edge of the enlarged sprite is darker than the grey behind it.
    for (int y = 580; y < 660; ++y)
        for (int x = 110; x < 190; ++x) {
            Color4B c = at(px, float(x), float(y));
            ASSERT_TRUE(c.r >= 197 && c.g >= 197 && c.b >= 197) << "dark fringe at " << x << "," << y << ": " << str(c);
        }
    EXPECT_TRUE(near(at(px, 150, 620), {255, 255, 255, 255}));

    // The label draws yellow ink inside its box and nothing outside it.
    int ink = 0;
    for (int y = int(labelBox_.minY()); y < int(labelBox_.maxY()); ++y)
        for (int x = int(labelBox_.minX()); x < int(labelBox_.maxX()); ++x)
            if (near(at(px, float(x), float(y)), {255, 220, 0, 255}, 8)) ++ink;
    EXPECT_GT(ink, 200) << "label box " << labelBox_.minX() << "," << labelBox_.minY();
    EXPECT_TRUE(near(at(px, labelBox_.maxX() + 5, labelBox_.midY()), kClear));

    // The PNG written from the frame decodes to the same pixels.
    const std::string file = assets_.path("shot.png");
    ASSERT_TRUE(savePng(file, px, w, h));
    Image back;
    ASSERT_TRUE(loadImageFile(file, back));
    EXPECT_EQ(back.width, 1280);
    EXPECT_EQ(back.height, 720);
    EXPECT_EQ(back.rgba, px);
}

INSTANTIATE_TEST_SUITE_P(Renderers, Screenshot, ::testing::Values("cpu", "window"),
                         [](const auto& test) { return std::string(test.param); });

TEST_F(Screenshot, LetterboxedOutputsGiveTheSameDesignPicture) {
    auto exact = createOffscreenRenderer(1280, 720);
    int w = 0, h = 0;
    std::vector<uint8_t> reference = render(*exact, w, h);

    // Drawing in bands on several threads gives the very same picture.
    for (int threads : {1, 3}) {
        auto other = createOffscreenRenderer(1280, 720, threads);
        EXPECT_EQ(render(*other, w, h), reference) << threads << " threads";
    }

    // Wider output: black bars left and right, the design area unchanged.
    auto wide = createOffscreenRenderer(1600, 720);
    std::vector<uint8_t> widePx = render(*wide, w, h);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    EXPECT_EQ(widePx, reference);

    // Half-size output: scaled down then back up to the design size; solid
    // areas keep their colour.
    auto small = createOffscreenRenderer(640, 360);
    std::vector<uint8_t> smallPx = render(*small, w, h);
    ASSERT_EQ(w, 1280);
    EXPECT_TRUE(near(at(smallPx, 200, 200), {255, 0, 0, 255}, 6)) << str(at(smallPx, 200, 200));
    EXPECT_TRUE(near(at(smallPx, 20, 20), kClear, 6));
}

// Upright and turned quads take a faster path than general triangles; both
// must put every texel in the same place, whatever the transform.
TEST(ScreenshotPaths, FastQuadsMatchGeneralTriangles) {
    // Four quadrants of distinct colours, so any turn or mirror shows.
    Image img{40, 40, {}};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            Color4B c = y < 20 ? (x < 20 ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255})
                               : (x < 20 ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 255, 255});
            img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    RefPtr<Texture> tex = Texture::create(img);
    auto r = createOffscreenRenderer(1280, 720);
    struct Case {
        const char* what;
        float rotation, sx, sy;
        bool flipU, flipV;
    } cases[] = {
        {"upright", 0, 1, 1, false, false},
        {"scaled unevenly", 0, 2.5f, 0.5f, false, false},
        {"flipped in u", 0, 1, 1, true, false},
        {"flipped in v", 0, 1, 1, false, true},
        {"quarter turn", 90, 1, 1, false, false},
        {"turned 30", 30, 1.5f, 1.5f, false, false},
        {"turned 135 and flipped", 135, 1, 1, true, false},
        {"mirrored by scale", 0, -1, 1, false, false},
        {"mirrored and turned", 60, -2, 2, false, false},
        {"turned 270, flipped both", 270, 1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float rad = c.rotation * 3.14159265f / 180;
        // Scale, then clockwise turn, centred at (640, 360).
        AffineTransform t{
            c.sx * std::cos(rad), -c.sx * std::sin(rad), c.sy * std::sin(rad), c.sy * std::cos(rad), 640, 360};
        auto frame = [&](bool general) {
            float u0 = c.flipU ? 1.f : 0.f, u1 = 1 - u0, v0 = c.flipV ? 1.f : 0.f, v1 = 1 - v0;
            Color4B w{255, 255, 255, 255};
            Vertex v[4] = {{t.apply({-20, -20}), {u0, v1}, w},
                           {t.apply({20, -20}), {u1, v1}, w},
                           {t.apply({20, 20}), {u1, v0}, w},
                           {t.apply({-20, 20}), {u0, v0}, w}};
            if (general) v[2].color.a = 254;  // no longer one colour: drawn as triangles
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            r->beginFrame({0, 0, 0, 255});
            r->drawTriangles(tex.get(), v, 4, idx, 6);
            r->endFrame();
            std::vector<uint8_t> px;
            int w0, h0;
            EXPECT_TRUE(r->readPixels(px, w0, h0));
            return px;
        };
        std::vector<uint8_t> fast = frame(false), general = frame(true);
        // Sample the middle of each quadrant, away from the edges.
        for (Vec2 local : {Vec2(-10, -10), Vec2(10, -10), Vec2(-10, 10), Vec2(10, 10)}) {
            Vec2 p = t.apply(local);
            Color4B a = pixelAt(fast, 1280, int(p.x), int(720 - p.y));
            Color4B b = pixelAt(general, 1280, int(p.x), int(720 - p.y));
            EXPECT_TRUE(near(a, b, 8)) << "at local " << local.x << "," << local.y << ": fast " << str(a)
                                       << ", triangles " << str(b);
        }
    }
    ReleasePool::getInstance()->clear();  // the texture was handed to the pool
}

TEST(ScreenshotFile, FailedWriteLeavesNothingBehind) {
    render_test::ScratchAssets assets;
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    EXPECT_FALSE(savePng(assets.path("no/such/dir/shot.png"), px, 4, 4));
    EXPECT_FALSE(savePng(assets.path("short.png"), px, 8, 8)) << "too few pixels for the size";
    EXPECT_FALSE(std::filesystem::exists(assets.path("short.png")));
    EXPECT_FALSE(std::filesystem::exists(assets.path("short.png.part")));
}

}  // namespace
