/*
 * Checks the script player in two stages: the parse tests feed text to a ScriptRunner alone and
 * compare its error string, while the run tests build a small scene, parse a script and run it
 * against a headless driver. Commands reach the scene as touches and keys, which listeners count,
 * so an effect shows in those counters, in the text written to the output stream or in the
 * runner's error. A script has to parse before it is run, and the errors of both stages begin with
 * the script's name and a line number counted from 1.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ScriptRunner.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/HeadlessFixture.h"

using namespace engine;

TEST(ScriptParse, BadLinesAreRejectedBeforeAnythingRuns) {
    struct Case {
        const char* source;
        const char* error;  // "" when the script is fine
    };
    // Messages are compared whole, so their wording is part of the contract. The clock limit is
    // inclusive: 100 x 365.25 x 86400 = 3155760000 passes in both directions and one second more
    // is refused. "nan" has its own case because NaN compares false with both bounds, so a test
    // for "below 0 or above 86400" alone would let it through.
    const Case cases[] = {
        {"wait 1\ntapp 1 2\n", "play.txt:2: unknown command 'tapp'"},
        {"tap 1\n", "play.txt:1: usage: tap X Y"},
        {"tap 1 2 3\n", "play.txt:1: usage: tap X Y"},
        {"tap 1 y\n", "play.txt:1: tap: 'y' is not a number"},
        {"wait -1\n", "play.txt:1: wait needs seconds from 0 to 86400, got '-1'"},
        {"wait nan\n", "play.txt:1: wait needs seconds from 0 to 86400, got 'nan'"},
        {"clock 3600\n", "play.txt:1: clock needs a signed number of seconds like +3600, got '3600'"},
        {"wait 1\nclock +1e300\n",
         "play.txt:2: clock moves at most 100 years (3155760000 seconds) either way, got '+1e300'"},
        {"clock -3155760001\n",
         "play.txt:1: clock moves at most 100 years (3155760000 seconds) either way, got '-3155760001'"},
        {"clock +3155760000\nclock -3155760000\n", ""},
        {"drag 0 0 1 1 -2\n", "play.txt:1: drag: seconds must be from 0 to 86400"},
        {"pinch 1 2 0\n", "play.txt:1: pinch: the factor must be above 0"},
        {"key hyper\n", "play.txt:1: unknown key 'hyper'"},
        {"expect-node 1 shown\n", "play.txt:1: expect-node needs 'visible' or 'hidden', got 'shown'"},
        {"screenshot out.jpg\n", "play.txt:1: screenshot needs a file name ending in .png"},
        {"text\n", "play.txt:1: text needs a string"},
        {"shake now\n", "play.txt:1: usage: shake"},
        {"stats fast\n", "play.txt:1: stats takes 'show', 'hide' or nothing, got 'fast'"},
        {"stats show hide\n", "play.txt:1: usage: stats [show|hide]"},
        {"stats\nstats show # the overlay\nstats hide\n", ""},
        {"# a comment\n\n   wait 0.5   # and a trailing one\nkey back\nquit\n", ""},
        {"clock -30\ntap-node 11/4/12\nexpect-node main hidden\nscreenshot a b.png\n",
         "play.txt:4: usage: screenshot FILE.png"},
    };
    // A new runner for each case keeps one script's error from showing up in the next. The result
    // of parse and the error text must agree: true exactly when the expected message is empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        ScriptRunner r;
        EXPECT_EQ(r.parse(c.source, "play.txt"), std::string(c.error).empty());
        EXPECT_EQ(r.error(), c.error);
    }
}

TEST(ScriptParse, TextKeepsTheRestOfTheLine) {
    ScriptRunner r;
    // The blanks between the command and its string are dropped, but a # further on stays in the
    // text, unlike the trailing comments other commands accept.
    ASSERT_TRUE(r.parse("text  茶 # not a comment here\n", "s"));
    ASSERT_EQ(r.commands().size(), 1u);
    EXPECT_EQ(r.commands()[0].args[0], "茶 # not a comment here");
}

// A scene with a button-like node at tag path 11/12 that counts touches that
// end on it, a hidden node 11/13 and a back-key counter.
class ScriptRunTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer, 0, 11);
        Node* button = Node::create();
        button->setContentSize({100, 50});
        button->setPosition(200, 100);
        button->setName("ok");
        layer->addChild(button, 0, 12);
        Node* hidden = Node::create();
        hidden->setContentSize({10, 10});
        hidden->setVisible(false);
        layer->addChild(hidden, 0, 13);
        // The line break and the quotes are there to make the dump escape them; this node and the
        // disabled button below serve only the dump test.
        layer->addChild(ui::Text::create("两行\n\"字\"", "", 20), 0, 14);
        auto* off = ui::Button::create();
        off->setTitleText("确定");
        off->setEnabled(false);
        layer->addChild(off, 0, 15);

        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [button](Touch* t, Event*) {
            return button->getWorldBoundingBox().containsPoint(t->getLocation());
        };
        // The position is tested again at the end of the touch, so one that begins on the button
        // and is released elsewhere is not counted.
        touch->onTouchEnded = [this, button](Touch* t, Event*) {
            if (button->getWorldBoundingBox().containsPoint(t->getLocation())) ++taps_;
        };
        auto* keys = EventListenerKeyboard::create();
        // The comparison adds 1 for the back key and 0 for other keys.
        keys->onKeyReleased = [this](KeyCode k, Event*) { backs_ += k == KeyCode::Back; };
        auto* d = Director::getInstance()->getEventDispatcher();
        d->addEventListenerWithSceneGraphPriority(touch, button);
        d->addEventListenerWithSceneGraphPriority(keys, layer);
        runScene(scene);
    }

    // Returns what run returned, so false means a command failed while running; a script that does
    // not parse is reported here as a test failure of its own. The runner and the output stream
    // are kept between calls, so output adds up within one test.
    bool play(const std::string& source) {
        EXPECT_TRUE(runner_.parse(source, "play.txt")) << runner_.error();
        return runner_.run(driver(), out_);
    }

    ScriptRunner runner_;
    std::ostringstream out_;
    int taps_ = 0;
    int backs_ = 0;
};

TEST_F(ScriptRunTest, CommandsDriveTheGame) {
    ASSERT_TRUE(
        play("tap-node 11/12\ntap-node 11/ok\ntap 250 125\ntap 10 10\nkey back\nclock +3600\nwait 1\n"
             "expect-node 11/12 visible\nexpect-node 11/13 hidden\n"))
        << runner_.error();
    // Both tap-node paths, by tag and by name, hit the button, and so does 250,125, its centre
    // (200 + 100/2, 100 + 50/2). The tap at 10,10 misses, which leaves 3.
    EXPECT_EQ(taps_, 3);
    EXPECT_EQ(backs_, 1);
    // 3600 s moved by hand, plus the frames' own time (4 taps x 2, a key, 60).
    EXPECT_EQ(Clock::now(), kStartTime + 3600 + 1);
}

TEST_F(ScriptRunTest, ACommandThatCannotBeDoneStopsTheScriptAtItsLine) {
    struct Case {
        const char* source;
        const char* error;
    };
    // The tap at 250,125 in the first script would hit the button, so a count of 0 proves that the
    // line after the failure did not run. A node that does not exist is an error even for
    // "hidden", so a mistyped path cannot satisfy the expectation.
    const Case cases[] = {
        {"wait 0.1\ntap-node 11/99\ntap 250 125\n", "play.txt:2: tap-node 11/99: no node '99' under '11'"},
        {"tap-node 11/13\n", "play.txt:1: tap-node 11/13: node '11/13' is hidden"},
        {"expect-node 11/13 visible\n", "play.txt:1: expected 11/13 to be visible, it is hidden"},
        {"expect-node 42 hidden\n", "play.txt:1: expect-node 42: no node '42' in the running scene"},
        {"screenshot shot.png\n", "play.txt:1: screenshot needs a renderer (run with --offscreen)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        taps_ = 0;
        EXPECT_FALSE(play(c.source));
        EXPECT_EQ(runner_.error(), c.error);
        EXPECT_EQ(taps_, 0) << "nothing after the failing line runs";
    }
}

TEST_F(ScriptRunTest, QuitEndsTheScriptAndDumpListsTheTree) {
    // Quitting counts as success, and the tap after it would have hit the button had the script
    // gone on.
    ASSERT_TRUE(play("dump\nquit\ntap 250 125\n"));
    EXPECT_TRUE(runner_.quitRequested());
    EXPECT_EQ(taps_, 0);
    std::string dump = out_.str();
    EXPECT_NE(dump.find("engine::Layer tag=11 visible (0,0 1280x720)"), std::string::npos) << dump;
    // The four leading spaces are the indentation of a node two levels below the scene.
    EXPECT_NE(dump.find("    engine::Node tag=12 name=\"ok\" visible (200,100 100x50)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("tag=13 hidden"), std::string::npos) << dump;
    // What the screen says and whether a button answers, on one line each.
    EXPECT_NE(dump.find("tag=14 visible"), std::string::npos) << dump;
    // The dump must hold a backslash followed by n, not a real line break, or the node would
    // spread over two lines. The plain \n at the end pins the text as the last thing on its line.
    EXPECT_NE(dump.find(" text=\"两行\\n\\\"字\\\"\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(" title=\"确定\" disabled\n"), std::string::npos) << dump;
}

TEST_F(ScriptRunTest, CommandsAfterTheGameEndedFail) {
    // The script is still expected to parse; the refusal comes only when its first command runs.
    Director::getInstance()->end();
    EXPECT_FALSE(play("wait 1\n"));
    EXPECT_EQ(runner_.error(), "play.txt:1: the game has already ended");
}

TEST_F(ScriptRunTest, StatsPrintTheFramesSoFar) {
    // Frames have already been counted by the time the script starts, so the expected total is
    // relative: half a second at 60 frames a second adds 30.
    const uint64_t before = Director::getInstance()->getFrameStats().frames();
    ASSERT_TRUE(play("wait 0.5\nstats\n")) << runner_.error();
    // 30 more frames, no renderer: no draw calls.
    EXPECT_EQ(out_.str().rfind("stats: frames " + std::to_string(before + 30) + ", frame time p50 ", 0), 0u)
        << out_.str();
    EXPECT_NE(out_.str().find("draw calls 0 a frame (max 0)\n"), std::string::npos) << out_.str();
    ASSERT_TRUE(play("stats show\n"));
    EXPECT_TRUE(Director::getInstance()->isStatsShown());
    ASSERT_TRUE(play("stats hide\n"));
    EXPECT_FALSE(Director::getInstance()->isStatsShown());
}
