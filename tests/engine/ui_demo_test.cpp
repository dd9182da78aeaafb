// The widget demo: it loads cleanly from its layout, reacts to a visitor,
// and draws its Chinese text.
#include <gtest/gtest.h>

#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SdlBackend.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetDemo.h"
#include "ui_support.h"

using namespace engine;
using namespace engine::ui;

namespace {

class DemoTest : public ui_test::UiTest {
protected:
    // The log is captured while the scene is built, and each line that does not mention the
    // default font fails the test. If the scene is null, the ASSERT ends the setup and the test
    // body is skipped.
    void SetUp() override {
        UiTest::SetUp();
        Log::Capture log;
        Scene* scene = createWidgetDemoScene();
        ASSERT_TRUE(scene) << LayoutReader::lastError();
        for (const auto& line : log.lines())
            if (line.find("default font") == std::string::npos) ADD_FAILURE() << line;
        Director::getInstance()->replaceScene(scene);
        // Frames run before the scene is read back, so scene_ is the one the Director is really
        // running.
        frames(2);
        scene_ = Director::getInstance()->getRunningScene();
    }
    // An absent widget, or one that is not a Text, gives a "<missing ...>" string that shows up in
    // the failed comparison rather than a null dereference.
    std::string text(const char* name) {
        auto* t = dynamic_cast<Text*>(findWidgetByName(scene_, name));
        return t ? t->getString() : "<missing " + std::string(name) + ">";
    }
};

}  // namespace

TEST_F(DemoTest, PagesTurnAndButtonsAnswer) {
    EXPECT_EQ(text("pageIndicator"), "1 / 3");
    driver_.drag({1100, 465}, {700, 465}, 0.3);
    // The page indicator is read after 0.6 simulated seconds, leaving the page turn time to
    // finish.
    driver_.runSeconds(0.6);
    EXPECT_EQ(text("pageIndicator"), "2 / 3");
    driver_.tap({1060, 250});  // next page
    driver_.runSeconds(0.6);
    EXPECT_EQ(text("pageIndicator"), "3 / 3");
    driver_.tap({378, 528});  // "choose" on the first row
    EXPECT_EQ(text("status"), "已选择：西湖龙井");
    // The tap on the field has to come before the typing, which names no target of its own.
    driver_.tap({700, 110});
    driver_.text("龙井园");
    EXPECT_EQ(text("status"), "茶园名字：龙井园");
}

TEST_F(DemoTest, DrawsTheTitleInInk) {
    std::unique_ptr<Renderer> r = createOffscreenRenderer(1280, 720);
    if (!r) GTEST_SKIP() << "no software renderer";
    Director::getInstance()->setRenderer(r.get());
    frames(1);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(px, w, h));
    Director::getInstance()->setRenderer(nullptr);
    // The title sits around (640, 670) in design space, row 50 from the top.
    int ink = 0;
    // Each match adds 1, so more than 10 of the 260 pixels sampled along this row must be within
    // 24 of the ink colour.
    for (int x = 510; x < 770; ++x)
        ink += render_test::near(render_test::pixelAt(px, w, x, 50), {107, 43, 31, 255}, 24);
    EXPECT_GT(ink, 10);
    int sky = render_test::near(render_test::pixelAt(px, w, 1270, 10), {188, 226, 242, 255}, 12);
    EXPECT_TRUE(sky) << render_test::str(render_test::pixelAt(px, w, 1270, 10));
}
