// What widgets put on the screen: clipping, button looks, bar fill, panel
// backgrounds, read back from the software renderer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/SdlBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "ui_support.h"

using namespace engine;
using namespace engine::ui;
using render_test::near;
using render_test::str;

namespace {

// Checks widgets by the colours they leave in a rendered frame. SetUp gives the Director an
// offscreen renderer, and the tests skip when none can be made. at() runs a frame, reads the whole
// picture back and picks one point, so a property changed in a test shows in the next at() call.
// Most expectations are exact colours of the solid pictures written by the base fixture.
class UiRender : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer_ = createOffscreenRenderer(1280, 720);
        if (!renderer_) GTEST_SKIP() << "no software renderer";
        Director::getInstance()->setRenderer(renderer_.get());
    }
    void TearDown() override {
        // The Director was given a raw pointer, so it is cleared while renderer_ still owns the
        // renderer.
        Director::getInstance()->setRenderer(nullptr);
        UiTest::TearDown();
    }
    // The colour at design point p after one more frame.
    Color4B at(Vec2 p) {
        frames(1);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer_->readPixels(px, w, h));
        // Design y counts up from the bottom and pixel rows count down from the top: with h = 720,
        // y = 250 reads row 469.
        return render_test::pixelAt(px, w, int(p.x), h - 1 - int(p.y));
    }
    std::unique_ptr<Renderer> renderer_;
};

const Color4B kBlack{0, 0, 0, 255};

}  // namespace

TEST_F(UiRender, ClippingPanelCutsItsChildrenAndDrawsItsBackground) {
    Layout* panel = add(Layout::create());
    panel->setContentSize(Size(100, 100));
    panel->setPosition(Vec2(200, 200));
    panel->setBackgroundColor({0, 0, 255}, 255);
    ImageView* image = ImageView::create("cell.png");  // 80 x 50, green
    image->setPosition(Vec2(100, 50));                 // half of it past the right edge
    panel->addChild(image);

    EXPECT_TRUE(near(at({250, 250}), {0, 0, 255, 255})) << str(at({250, 250}));
    // The image spans x 260..340 and the panel ends at x = 300, so 330 is on the part that sticks
    // out and 290 on the part that stays.
    EXPECT_TRUE(near(at({330, 250}), {90, 160, 90, 255})) << "unclipped";
    panel->setClippingEnabled(true);
    EXPECT_TRUE(near(at({290, 250}), {90, 160, 90, 255})) << str(at({290, 250}));
    EXPECT_TRUE(near(at({330, 250}), kBlack)) << str(at({330, 250}));

    panel->setBackgroundOpacity(0);
    EXPECT_TRUE(near(at({210, 210}), kBlack)) << str(at({210, 210}));
}

TEST_F(UiRender, ButtonShowsPressedAndDisabledLooksOfItsPicture) {
    Button* b = add(Button::create("btn.png"));  // (200, 120, 60)
    b->setPosition(Vec2(400, 400));
    Color4B normal = at({400, 400});
    EXPECT_TRUE(near(normal, {200, 120, 60, 255})) << str(normal);

    Input::touchBegan(0, {400, 400});
    Color4B pressed = at({400, 400});
    EXPECT_LT(pressed.r, normal.r - 30) << "darker while held: " << str(pressed);
    Input::touchEnded(0, {400, 400});

    b->setBright(false);
    Color4B grey = at({400, 400});
    // Grey means that neighbouring channels differ by 2 at most; the picture's own 200, 120, 60
    // would fail.
    EXPECT_LE(std::abs(grey.r - grey.g), 2) << str(grey);
    EXPECT_LE(std::abs(grey.g - grey.b), 2) << str(grey);
}

TEST_F(UiRender, LoadingBarFillsItsShareFromTheChosenSide) {
    LoadingBar* bar = add(LoadingBar::create("bar.png", 50));  // 200 x 20 green
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(100, 100));
    const Color4B green{40, 180, 40, 255};
    // The bar spans x 100..300, so 50 percent splits it at x = 200, between the two points read.
    EXPECT_TRUE(near(at({150, 110}), green));
    EXPECT_TRUE(near(at({250, 110}), kBlack));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_TRUE(near(at({150, 110}), kBlack));
    EXPECT_TRUE(near(at({250, 110}), green));
    bar->setPercent(0);
    EXPECT_TRUE(near(at({250, 110}), kBlack));
}
