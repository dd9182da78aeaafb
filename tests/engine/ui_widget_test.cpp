// Touch semantics of widgets and what the basic widgets show, as a player
// touching the screen meets them.
#include <gtest/gtest.h>

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "ui_support.h"

using namespace engine;
using namespace engine::ui;
using ui_test::EventLog;

namespace {

// Sends touches through Input to widgets in the running scene and checks what they report and how
// they look. Each helper sends one touch event for finger 0 and then runs a frame, so the test
// looks at the state after that frame. Events reach the tests through listeners: an EventLog turns
// them into one string, while the text field and menu fixtures built on this class gather them in
// members of their own. A test that repeats a touch on the same widget clears its log or uses a
// fresh widget where earlier events would blur the result.
class WidgetTouch : public ui_test::UiTest {
protected:
    // A 100 x 40 button centred at (200, 200): x 150..250, y 180..220.
    Button* button(Node* parent = nullptr) {
        Button* b = add(Button::create("btn.png"), parent);
        // The position is in the parent's space. The panels used as parents here keep their
        // default position, so (200, 200) is also the point to touch.
        b->setPosition(Vec2(200, 200));
        return b;
    }
    void press(Vec2 p) { Input::touchBegan(0, p), frames(1); }
    void moveTo(Vec2 p) { Input::touchMoved(0, p), frames(1); }
    void lift(Vec2 p) { Input::touchEnded(0, p), frames(1); }
};

}  // namespace

TEST_F(WidgetTouch, EndedOnlyWhenReleasedInsideOtherwiseCanceled) {
    struct Case {
        const char* what;
        // The first point is pressed and the last one lifted, so a path needs at least two points
        // to describe a whole touch.
        std::vector<Vec2> path;  // down, moves..., up
        const char* expected;
    };
    // The point of lifting decides between ended and canceled: sliding out to (400, 200) and back
    // to (210, 205) still ends. The border belongs to the button, since (150, 180) and (250, 220)
    // are its opposite corners.
    const Case cases[] = {
        {"tap inside", {{200, 200}, {200, 200}}, "began ended"},
        {"released outside", {{200, 200}, {300, 200}, {300, 200}}, "began moved canceled"},
        {"slid out and back in", {{200, 200}, {400, 200}, {210, 205}, {210, 205}}, "began moved moved ended"},
        {"began outside", {{400, 400}, {200, 200}, {200, 200}}, ""},
        {"edge is inside", {{150, 180}, {250, 220}}, "began ended"},
    };
    for (const auto& c : cases) {
        Button* b = button();
        EventLog log;
        log.attach(b);
        press(c.path.front());
        // Skips the pressed and the lifted point: a path of four gives two moves, a path of two
        // gives none.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) moveTo(c.path[i]);
        lift(c.path.back());
        EXPECT_EQ(log.str(), c.expected) << c.what;
        EXPECT_FALSE(b->isHighlighted()) << c.what;
        // Each case adds its own button at the same place, so the old one has to go or the two
        // would overlap.
        b->removeFromParent();
    }
}

TEST_F(WidgetTouch, HighlightFollowsTheFingerAndShowsThePressedLook) {
    Button* b = button();
    press({200, 200});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_EQ(b->currentLook(), Button::Look::Pressed);
    // Sliding off drops the highlight but not the touch: coming back without a new press
    // highlights the button again.
    moveTo({500, 500});
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(b->currentLook(), Button::Look::Normal);
    moveTo({200, 200});
    EXPECT_TRUE(b->isHighlighted());
    lift({200, 200});
    EXPECT_EQ(b->currentLook(), Button::Look::Normal);
    // Two settings lead to the disabled look. They are tried apart, with brightness restored
    // before the button is disabled.
    b->setBright(false);
    EXPECT_EQ(b->currentLook(), Button::Look::Disabled);
    b->setBright(true);
    b->setEnabled(false);
    EXPECT_EQ(b->currentLook(), Button::Look::Disabled);
}

TEST_F(WidgetTouch, WidgetsThatCannotBeSeenOrUsedTakeNoTouch) {
    struct Case {
        const char* what;
        // The panel is passed along with the button because two of the cases change the parent
        // only. The lambdas capture nothing, which lets them convert to this plain function
        // pointer.
        void (*setup)(Button*, Layout*);
    };
    const Case cases[] = {
        {"touch disabled", [](Button* b, Layout*) { b->setTouchEnabled(false); }},
        {"disabled", [](Button* b, Layout*) { b->setEnabled(false); }},
        {"hidden", [](Button* b, Layout*) { b->setVisible(false); }},
        {"hidden parent", [](Button*, Layout* p) { p->setVisible(false); }},
        {"outside the clipping parent",
         [](Button*, Layout* p) {
             p->setContentSize(Size(160, 400));  // clips x 0..160: the button's right part sticks out
             p->setClippingEnabled(true);
         }},
    };
    for (const auto& c : cases) {
        Layout* panel = add(Layout::create());
        panel->setContentSize(Size(1280, 720));
        Button* b = button(panel);
        c.setup(b, panel);
        EventLog log;
        log.attach(b);
        // This is the button's centre, so only the setup can keep the touch away. In the clipping
        // case the panel ends at x = 160, 40 short of this point.
        press({200, 200});
        lift({200, 200});
        EXPECT_EQ(log.str(), "") << c.what;
        panel->removeFromParent();
    }
    // Inside the clip the same button works.
    Layout* panel = add(Layout::create());
    panel->setContentSize(Size(160, 400));
    panel->setClippingEnabled(true);
    Button* b = button(panel);
    EventLog log;
    log.attach(b);
    // x = 155 is on the button, which starts at 150, and left of the clip edge at 160.
    press({155, 200});
    lift({155, 200});
    EXPECT_EQ(log.str(), "began ended");
}

TEST_F(WidgetTouch, ReleasedOutsideTheClipIsCanceled) {
    Layout* panel = add(Layout::create());
    panel->setContentSize(Size(200, 400));
    panel->setClippingEnabled(true);
    Button* b = button(panel);
    EventLog log;
    log.attach(b);
    // The press at x = 190 is inside the clip, which ends at 200, so the touch begins normally.
    press({190, 200});
    lift({240, 200});  // still on the button, but where the panel cuts it off
    // Moves are left out, so the test does not fix whether lifting at a new point reports one
    // first.
    EXPECT_EQ(log.str(false), "began canceled");
}

TEST_F(WidgetTouch, TopmostWidgetTakesTheTouchAndSwallowsIt) {
    Button* lower = button();
    Button* upper = button();  // added later: drawn on top
    EventLog lowerLog, upperLog;
    lowerLog.attach(lower);
    upperLog.attach(upper);
    press({200, 200});
    lift({200, 200});
    EXPECT_EQ(upperLog.str(), "began ended");
    EXPECT_EQ(lowerLog.str(), "");

    // The lower button's log is still empty here, so the events checked below can come only from
    // the second tap.
    upper->setSwallowTouches(false);
    press({200, 200});
    lift({200, 200});
    EXPECT_EQ(lowerLog.str(), "began ended");
}

TEST_F(WidgetTouch, HandlerMayRemoveTheWidgetItIsCalledFor) {
    Layout* panel = add(Layout::create());
    Button* b = button(panel);
    int ended = 0;
    b->addTouchEventListener([&](Ref*, TouchEventType t) {
        if (t == TouchEventType::ENDED) {
            ++ended;
            panel->removeFromParent();  // the last reference to the button goes with it
        }
    });
    press({200, 200});
    lift({200, 200});
    // More frames run after the button has gone, so trouble from a late use of it can show up
    // inside this test.
    frames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(WidgetTouch, WidgetLeavingMidTouchTakesTouchesAgainLater) {
    Layout* panel = add(Layout::create());
    // Keeps the panel and its button alive while they are out of the scene. The matching release()
    // comes only after add(), when the scene holds the panel again.
    panel->retain();
    Button* b = button(panel);
    EventLog log;
    log.attach(b);
    press({200, 200});
    panel->removeFromParent();
    lift({200, 200});
    add(panel);
    panel->release();
    // What the interrupted touch reported is left open; only the touch after the return is
    // compared.
    log.events.clear();
    press({200, 200});
    lift({200, 200});
    EXPECT_EQ(log.str(), "began ended");
}

TEST_F(WidgetTouch, TouchSwitchedOffMidPressTakesTouchesAgainWhenOn) {
    // A handler that turns touch off on the press (a switch sliding, a menu
    // unfolding) and back on later must not leave the widget deaf.
    Button* b = button();
    EventLog log;
    log.attach(b);
    press({200, 200});
    b->setTouchEnabled(false);
    // The lift comes while touch is off, so the button must not depend on a normal end of the
    // touch to be ready for the next press.
    lift({200, 200});
    b->setTouchEnabled(true);
    log.events.clear();
    press({200, 200});
    lift({200, 200});
    EXPECT_EQ(log.str(), "began ended");
}

TEST_F(WidgetTouch, CheckBoxTogglesOnTapAndReportsAfterTheTouch) {
    CheckBox* box = add(CheckBox::create("box.png", "tick.png"));
    box->setPosition(Vec2(100, 100));
    std::vector<std::string> seen;
    box->addTouchEventListener([&](Ref*, TouchEventType t) {
        // Touch and toggle events go into the same list, which is what makes their order visible:
        // the touch ends first, then the box reports its new state.
        if (t == TouchEventType::ENDED) seen.emplace_back("ended");
    });
    box->addEventListener([&](Ref*, CheckBoxEventType t) {
        seen.emplace_back(t == CheckBoxEventType::SELECTED ? "selected" : "unselected");
    });
    driver_.tap({100, 100});
    EXPECT_TRUE(box->isSelected());
    driver_.tap({100, 100});
    EXPECT_FALSE(box->isSelected());
    box->setSelected(true);  // from code: no event
    EXPECT_EQ(seen, (std::vector<std::string>{"ended", "selected", "ended", "unselected"}));
    // Released off the box: no toggle.
    press({100, 100});
    // The box is still selected from the call in code, so an unwanted toggle would show as
    // unselected.
    lift({300, 300});
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
}

TEST_F(WidgetTouch, LoadingBarShowsItsShareOfThePicture) {
    LoadingBar* bar = add(LoadingBar::create("bar.png", 0));
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    // Values outside 0..100 are clamped: 150 reads back as 100 and -3 as 0, while 42.5 keeps its
    // fraction.
    const struct { float set, expect; } cases[] = {{42.5f, 42.5f}, {150, 100}, {-3, 0}, {100, 100}, {0, 0}};
    for (auto c : cases) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.expect) << c.set;
    }
    bar->setContentSize(Size(400, 20));  // stretched: the share stays a share of the width
    bar->setPercent(25);
    EXPECT_FLOAT_EQ(bar->getPercent(), 25);
}

TEST_F(WidgetTouch, ImagesFollowTheirPictureUnlessSized) {
    ImageView* v = add(ImageView::create("cell.png"));
    EXPECT_EQ(v->getContentSize(), Size(80, 50));
    EXPECT_EQ(v->getAnchorPoint(), Vec2(0.5f, 0.5f));
    v->setContentSize(Size(160, 100));
    // A size set by hand outlives a change of picture: the widget stays 160 x 100 while
    // getImageSize() gives the 100 x 40 of the new picture.
    v->loadTexture("btn.png");
    EXPECT_EQ(v->getContentSize(), Size(160, 100));
    EXPECT_EQ(v->getImageSize(), Size(100, 40));

    // The capture has to exist before create(), since that call is the one that logs the missing
    // name. A widget still comes back, with an empty size, and can be added to the scene.
    Log::Capture captured;
    ImageView* missing = add(ImageView::create("no_such_frame.png"));
    EXPECT_EQ(missing->getContentSize(), Size());
    EXPECT_TRUE(captured.contains("Invalid spriteFrameName: no_such_frame.png"));
}

TEST_F(WidgetTouch, TextSizeFollowsTheTextAndItsArea) {
    Text* t = add(Text::create("茶园 Tea", "", 24));
    Size one = t->getContentSize();
    EXPECT_GT(one.width, 40);
    EXPECT_GT(one.height, 20);
    // Characters are counted, not bytes: two Chinese characters, a space and three letters make 6,
    // where UTF-8 needs 10 bytes.
    EXPECT_EQ(t->getStringLength(), 6u);
    t->setString("茶园 Tea 茶园 Tea 茶园 Tea 茶园 Tea");
    EXPECT_GT(t->getContentSize().width, one.width * 3);
    // The width is fixed at 120 and the height of 0 sets no limit, so the text wraps and grows
    // downwards. The check allows half a unit over the width.
    t->setTextAreaSize(Size(120, 0));
    EXPECT_LE(t->getContentSize().width, 120.5f);
    EXPECT_GT(t->getContentSize().height, one.height * 2);
}

namespace {
// Makes text fields whose events all go into one list, in the order they happen, whichever field
// sent them.
class TextEntry : public WidgetTouch {
protected:
    TextField* field() {
        TextField* f = add(TextField::create("名字", "", 24));
        f->setContentSize(Size(300, 40));
        f->setPosition(Vec2(640, 360));
        f->addEventListener([this](Ref*, TextFieldEventType t) { events.push_back(t); });
        return f;
    }
    std::vector<TextFieldEventType> events;
};
}  // namespace

TEST_F(TextEntry, TapGivesTheKeyboardAndTypingEditsTheText) {
    TextField* f = field();
    driver_.text("ignored");  // not focused yet
    EXPECT_EQ(f->getString(), "");
    driver_.tap({640, 360});
    ASSERT_TRUE(f->isAttached());
    EXPECT_EQ(TextField::focused(), f);
    driver_.text("龙井");
    driver_.text("\n43");  // line breaks are dropped
    EXPECT_EQ(f->getString(), "龙井43");
    // Three deletions take 3, 4 and 井, each a whole character, although 井 is three bytes long in
    // UTF-8.
    driver_.key(KeyCode::Backspace);
    driver_.key(KeyCode::Backspace);
    driver_.key(KeyCode::Backspace);
    EXPECT_EQ(f->getString(), "龙");
    // Enter ends the entry and adds nothing to the text, so the x typed next has no field to go
    // to.
    driver_.key(KeyCode::Enter);
    EXPECT_FALSE(f->isAttached());
    driver_.text("x");
    EXPECT_EQ(f->getString(), "龙");
    using E = TextFieldEventType;
    // One INSERT_TEXT comes for each text() call, not for each character: four characters arrived
    // in two calls. The ignored text and the x leave no event.
    EXPECT_EQ(events, (std::vector<E>{E::ATTACH_WITH_IME, E::INSERT_TEXT, E::INSERT_TEXT, E::DELETE_BACKWARD,
                                      E::DELETE_BACKWARD, E::DELETE_BACKWARD, E::DETACH_WITH_IME}));
}

TEST_F(TextEntry, MaximumLengthCountsCharactersNotBytes) {
    TextField* f = field();
    f->setMaxLength(3);
    f->attachWithIME();
    // Five characters of three bytes each; the limit keeps three of them, 9 bytes. Counting bytes
    // would keep just one.
    driver_.text("碧螺春茶");
    EXPECT_EQ(f->getString(), "碧螺春");
    driver_.text("x");
    EXPECT_EQ(f->getString(), "碧螺春");
    // The limit holds for text set from code as well, and the rest is cut off instead of the whole
    // string being refused.
    f->setString("abcdef");
    EXPECT_EQ(f->getString(), "abc");
}

TEST_F(TextEntry, TouchElsewhereEndsTheEntryAndOneFieldHasTheKeyboard) {
    TextField* a = field();
    TextField* b = field();
    // field() puts both fields at the same point, so this one is moved 160 down to let a tap pick
    // either.
    b->setPosition(Vec2(640, 200));
    driver_.tap({640, 360});
    EXPECT_TRUE(a->isAttached());
    // One tap does both things: it takes the keyboard from the first field and gives it to the
    // second.
    driver_.tap({640, 200});
    EXPECT_FALSE(a->isAttached());
    EXPECT_TRUE(b->isAttached());
    driver_.tap({50, 50});
    EXPECT_FALSE(b->isAttached());
    EXPECT_EQ(TextField::focused(), nullptr);
    // Focus is given back from code first, so that the removal alone accounts for losing it.
    b->attachWithIME();
    b->removeFromParent();  // leaving the stage gives the keyboard back
    EXPECT_EQ(TextField::focused(), nullptr);
}

namespace {
// Puts a menu with a single item into the scene; its callback counts in `fired`, which the tests
// compare or reset. The item pointer is not owning, so it is good only as long as the menu keeps
// the item.
class MenuTouch : public WidgetTouch {
protected:
    void SetUp() override {
        WidgetTouch::SetUp();
        item = MenuItemSprite::create(Sprite::create("btn.png"), Sprite::create("cell.png"), [this](Ref*) { ++fired; });
        // A fatal failure in SetUp keeps gtest from running the test body, which uses item without
        // checking it.
        ASSERT_TRUE(item);
        item->setPosition(Vec2(300, 300));  // x 250..350, y 280..320
        add(Menu::create({item}));
    }
    MenuItemSprite* item = nullptr;
    int fired = 0;
};
}  // namespace

TEST_F(MenuTouch, ItemFiresWhenATouchThatBeganOnItEndsOnIt) {
    const struct {
        const char* what;
        std::vector<Vec2> path;
        int fired;
    } cases[] = {
        {"tap", {{300, 300}, {300, 300}}, 1},
        {"began elsewhere, ended on it", {{600, 600}, {300, 300}, {300, 300}}, 0},
        {"began on it, ended elsewhere", {{300, 300}, {600, 600}, {600, 600}}, 0},
        {"slid off and back", {{300, 300}, {600, 600}, {320, 310}, {320, 310}}, 1},
    };
    for (const auto& c : cases) {
        // The same item serves all cases, so the count starts again for each one.
        fired = 0;
        press(c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i) moveTo(c.path[i]);
        lift(c.path.back());
        EXPECT_EQ(fired, c.fired) << c.what;
        EXPECT_FALSE(item->isSelected()) << c.what;
    }
}

TEST_F(MenuTouch, SelectedPictureShowsWhileHeldAndDisabledItemsStayQuiet) {
    press({300, 300});
    EXPECT_TRUE(item->isSelected());
    // The item holds two pictures and shows one at a time, so both visibilities are checked.
    // Sliding off swaps them back while the finger is still down.
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    moveTo({600, 600});
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    lift({600, 600});

    item->setEnabled(false);
    driver_.tap({300, 300});
    EXPECT_EQ(fired, 0);
    // Enabled again before hiding, so that being invisible is the only thing that can stop the
    // second tap.
    item->setEnabled(true);
    item->setVisible(false);
    driver_.tap({300, 300});
    EXPECT_EQ(fired, 0);
}

TEST_F(MenuTouch, TouchesOffTheItemsPassThrough) {
    auto* below = EventListenerTouchOneByOne::create();
    int reached = 0;
    below->onTouchBegan = [&](Touch*, Event*) {
        ++reached;
        // Declines the touch, so the listener just counts the presses that get as far as it.
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    driver_.tap({600, 600});
    EXPECT_EQ(reached, 1);
    // The item takes this tap, so the count of the listener stays at 1 while the item fires.
    driver_.tap({300, 300});
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(fired, 1);
}
