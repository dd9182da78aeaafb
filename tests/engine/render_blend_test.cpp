// The CPU renderer's fast paths (filled boxes for upright untextured quads,
// several pixels blended at once) must give exactly the pictures of the plain
// routines: every pixel against the blend rule worked out here in floating
// point, and fills against the same quads drawn as loose triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/RefPtr.h"
#include "engine/ReleasePool.h"
#include "engine/SdlBackend.h"
#include "engine/Texture.h"
#include "render_support.h"

using namespace engine;
using render_test::pixelAt;
using render_test::str;

namespace {

constexpr int kW = 1280, kH = 720;

// a * b / 255 rounded to the nearest (255 is odd: never a tie).
int mul255(int a, int b) { return static_cast<int>(std::lround(a * b / 255.0)); }

// Every destination value 0..255 in each channel: (x, y, x ^ y).
Image backdrop() {
    Image img{256, 256, {}};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) img.rgba.insert(img.rgba.end(), {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255});
    return img;
}

Color4B backdropAt(int x, int y) { return {uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255}; }

// A quad at design (x, y) of size w x h, in the layout sprites use.
void quad(Renderer& r, const Texture* tex, float x, float y, float w, float h, Color4B c, bool flipU = false) {
    const float u0 = flipU ? 1.f : 0.f, u1 = 1 - u0;
    Vertex v[4] = {
        {{x, y}, {u0, 1}, c}, {{x + w, y}, {u1, 1}, c}, {{x + w, y + h}, {u1, 0}, c}, {{x, y + h}, {u0, 0}, c}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(tex, v, 4, idx, 6);
}

std::vector<uint8_t> read(Renderer& r) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(r.readPixels(px, w, h));
    return px;
}

// The backdrop fills the top-left 256 x 256 output pixels.
void drawBackdrop(Renderer& r, const Texture* bg) { quad(r, bg, 0, kH - 256, 256, 256, {255, 255, 255, 255}); }

// The parameter: the widest blends the processor has, or the four-pixel ones
// every x86-64 processor has (the renderer takes the choice when it is made).
class Blend : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (*GetParam()) setenv("VERDALUNE_SOFT_SIMD", GetParam(), 1);
        r_ = createOffscreenRenderer(kW, kH);
        unsetenv("VERDALUNE_SOFT_SIMD");
    }
    void TearDown() override { ReleasePool::getInstance()->clear(); }
    RefPtr<Texture> bg_ = Texture::create(backdrop());
    std::unique_ptr<Renderer> r_;
};

TEST_P(Blend, TranslucentFillsFollowTheBlendRuleOnEveryDestinationValue) {
    struct Case {
        Color4B c;
        BlendMode mode;
    } cases[] = {{{0, 0, 0, 128}, BlendMode::Alpha},       {{255, 255, 255, 1}, BlendMode::Alpha},
                 {{107, 43, 31, 200}, BlendMode::Alpha},   {{250, 240, 10, 254}, BlendMode::Alpha},
                 {{90, 200, 60, 77}, BlendMode::Additive}, {{255, 255, 255, 255}, BlendMode::Additive}};
    for (const Case& k : cases) {
        SCOPED_TRACE(str(k.c) + (k.mode == BlendMode::Alpha ? " alpha" : " additive"));
        for (bool asRect : {false, true}) {  // a colour layer's quad and a filled rectangle
            r_->beginFrame({0, 0, 0, 255});
            drawBackdrop(*r_, bg_.get());
            r_->setBlendMode(k.mode);
            // Odd widths leave a tail after the blocks of four pixels.
            if (asRect)
                r_->fillRect({0, float(kH - 256), 255, 256}, k.c);
            else
                quad(*r_, nullptr, 0, kH - 256, 255, 256, k.c);
            r_->endFrame();
            const std::vector<uint8_t> px = read(*r_);
            int wrong = 0;
            for (int y = 0; y < 256 && wrong < 5; ++y)
                for (int x = 0; x < 256 && wrong < 5; ++x) {
                    const Color4B d = backdropAt(x, y);
                    Color4B want = d;
                    if (x < 255) {
                        auto ch = [&](int s, int dv) {
                            return k.mode == BlendMode::Alpha ? mul255(s, k.c.a) + mul255(dv, 255 - k.c.a)
                                                              : std::min(255, dv + mul255(s, k.c.a));
                        };
                        want = {uint8_t(ch(k.c.r, d.r)), uint8_t(ch(k.c.g, d.g)), uint8_t(ch(k.c.b, d.b)), 255};
                    }
                    const Color4B got = pixelAt(px, kW, x, y);
                    if (!(got == want)) {
                        ++wrong;
                        ADD_FAILURE() << "at " << x << "," << y << " over " << str(d) << ": " << str(got) << ", want "
                                      << str(want);
                    }
                }
        }
    }
}

TEST_P(Blend, SpritesFollowTheOverRuleForEveryAlphaAndDestination) {
    // Texel (x, y): alpha x, colour (255 - y, y ^ 85, x).
    Image img{256, 256, {}};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            img.rgba.insert(img.rgba.end(), {uint8_t(255 - y), uint8_t(y ^ 85), uint8_t(x), uint8_t(x)});
    RefPtr<Texture> tex = Texture::create(img);
    for (bool mirrored : {false, true}) {  // straight texel rows, and rows read through a column table
        SCOPED_TRACE(mirrored ? "mirrored" : "straight");
        r_->beginFrame({0, 0, 0, 255});
        drawBackdrop(*r_, bg_.get());
        quad(*r_, tex.get(), 0, kH - 256, 256, 256, {255, 255, 255, 255}, mirrored);
        r_->endFrame();
        const std::vector<uint8_t> px = read(*r_);
        int wrong = 0;
        for (int y = 0; y < 256 && wrong < 5; ++y)
            for (int x = 0; x < 256 && wrong < 5; ++x) {
                const int tx = mirrored ? 255 - x : x;
                const uint8_t* s = &img.rgba[(static_cast<size_t>(y) * 256 + static_cast<size_t>(tx)) * 4];
                const Color4B d = backdropAt(x, y);
                const int a = s[3];
                auto ch = [&](int sv, int dv) { return uint8_t(std::lround((sv * a + dv * (255 - a)) / 255.0)); };
                const Color4B want{ch(s[0], d.r), ch(s[1], d.g), ch(s[2], d.b), 255};
                const Color4B got = pixelAt(px, kW, x, y);
                if (!(got == want)) {
                    ++wrong;
                    ADD_FAILURE() << "at " << x << "," << y << " texel alpha " << a << ": " << str(got) << ", want "
                                  << str(want);
                }
            }
    }
}

TEST_P(Blend, TintedSpritesFollowTheAlphaRuleForEveryAlphaAndDestination) {
    // Texel (x, y): alpha x, colour (y, 255 - y, x ^ y); tinted, then blended.
    Image img{256, 256, {}};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            img.rgba.insert(img.rgba.end(), {uint8_t(y), uint8_t(255 - y), uint8_t(x ^ y), uint8_t(x)});
    RefPtr<Texture> tex = Texture::create(img);
    for (Color4B tint : {Color4B{150, 150, 150, 255}, Color4B{255, 255, 255, 128}, Color4B{200, 90, 30, 201}}) {
        SCOPED_TRACE(str(tint));
        r_->beginFrame({0, 0, 0, 255});
        drawBackdrop(*r_, bg_.get());
        quad(*r_, tex.get(), 0, kH - 256, 256, 256, tint);
        r_->endFrame();
        const std::vector<uint8_t> px = read(*r_);
        int wrong = 0;
        for (int y = 0; y < 256 && wrong < 5; ++y)
            for (int x = 0; x < 256 && wrong < 5; ++x) {
                const uint8_t* s = &img.rgba[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
                const Color4B d = backdropAt(x, y);
                const int a = mul255(s[3], tint.a);
                auto ch = [&](int sv, int tv, int dv) {
                    return uint8_t(mul255(mul255(sv, tv), a) + mul255(dv, 255 - a));
                };
                const Color4B want{ch(s[0], tint.r, d.r), ch(s[1], tint.g, d.g), ch(s[2], tint.b, d.b), 255};
                const Color4B got = pixelAt(px, kW, x, y);
                if (!(got == want)) {
                    ++wrong;
                    ADD_FAILURE() << "at " << x << "," << y << ": " << str(got) << ", want " << str(want);
                }
            }
    }
}

// Upright untextured quads are filled as boxes; they must cover exactly the
// pixels the two triangles do, at any fractional position, clipped or not.
TEST_P(Blend, FilledQuadsCoverTheSamePixelsAsTheirTriangles) {
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    auto frame = [&](const std::vector<Vertex>& quads, bool loose, const Rect* clip) {
        r_->beginFrame({10, 20, 30, 255});
        if (clip) r_->pushClip(*clip);
        for (size_t q = 0; q < quads.size(); q += 4) {
            if (loose) {  // the same two triangles without the quad's index layout
                const Vertex tri[6] = {quads[q], quads[q + 1], quads[q + 2], quads[q], quads[q + 2], quads[q + 3]};
                r_->drawTriangles(nullptr, tri, 6, nullptr, 0);
            } else {
                static const int idx[6] = {0, 1, 2, 0, 2, 3};
                r_->drawTriangles(nullptr, &quads[q], 4, idx, 6);
            }
        }
        if (clip) r_->popClip();
        r_->endFrame();
        return read(*r_);
    };
    std::vector<Vertex> quads;
    for (int i = 0; i < 300; ++i) {
        // Fractional corners, some thinner than a pixel, in every corner order
        // a mirror or a negative scale gives.
        const float x = next() * 1300 - 10, y = next() * 740 - 10;
        const float w = i % 7 == 0 ? next() * 1.5f : next() * 300, h = i % 11 == 0 ? next() * 1.5f : next() * 200;
        const bool flipX = i % 2, flipY = i % 3 == 0;
        const float x0 = flipX ? x + w : x, x1 = flipX ? x : x + w, y0 = flipY ? y + h : y, y1 = flipY ? y : y + h;
        const Color4B c{uint8_t(next() * 255), uint8_t(next() * 255), uint8_t(next() * 255),
                        uint8_t(i % 5 == 0 ? 255 : next() * 255)};
        for (Vec2 p : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)}) quads.push_back({p, {0, 0}, c});
    }
    const Rect clip{100.3f, 50.7f, 900.2f, 500.6f};
    for (const Rect* c : {static_cast<const Rect*>(nullptr), &clip}) {
        SCOPED_TRACE(c ? "clipped" : "unclipped");
        const std::vector<uint8_t> boxes = frame(quads, false, c), triangles = frame(quads, true, c);
        ASSERT_EQ(boxes.size(), triangles.size());
        size_t first = boxes.size();
        for (size_t i = 0; i < boxes.size() && first == boxes.size(); ++i)
            if (boxes[i] != triangles[i]) first = i;
        EXPECT_EQ(first, boxes.size()) << "first difference at pixel " << first / 4 % kW << "," << first / 4 / kW;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, Blend, ::testing::Values("", "sse2"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return *p.param ? "Sse2" : "Widest"; });

}  // namespace
