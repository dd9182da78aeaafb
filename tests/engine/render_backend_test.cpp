// The SDL backend under the offscreen video driver: a real (invisible)
// window, its letterboxed frame, and desktop input turned into game input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/AppDelegate.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerAcceleration.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTextInput.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Renderer.h"
#include "engine/SdlBackend.h"
#include "engine/Touch.h"
#include "render_support.h"

using namespace engine;

namespace {

// Feeds hand-made SDL events and draw calls to an SdlBackend and checks what comes out on the game
// side. The fixture launches an Application that owns the backend, keeps a raw pointer to that
// backend, and registers listeners that log into one Seen record. Tests pass events straight to
// handleEvent, not through SDL's queue, then compare the record by count and order. The window is
// 1600 x 720 against a 1280 x 720 design, so window x and design x differ by 160. The last test
// uses a backend on its own, without an Application.
struct Delegate : AppDelegate {
    bool applicationDidFinishLaunching() override { return true; }
    // Both hooks are empty, so the stopped frames and suspended sound in the minimise test cannot
    // come from the delegate.
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Entries are appended in arrival order and tests index into them, so a test that wants to count
// from zero again must clear the vector first.
struct Seen {
    std::vector<std::pair<char, Vec2>> touches;   // 'b', 'm', 'e', 'c' with the location
    std::vector<std::pair<char, float>> pinches;  // phase and finger distance
    std::vector<KeyCode> keys;
    std::vector<double> shakes;
    std::string text;
};

class Backend : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<SdlBackend>();
        // The raw pointer is taken before the move, because afterwards the Application owns the
        // backend. It is valid until TearDown resets app_.
        backend_ = backend.get();
        app_ = std::make_unique<Application>(delegate_, std::move(backend));
        BackendConfig config;
        config.width = 1600;  // wider than 16:9: bars left and right
        config.height = 720;
        // GTEST_SKIP returns from SetUp, so listen() is not reached and the test body does not
        // run. TearDown still runs after a skip.
        if (!app_->launch(config)) GTEST_SKIP() << "no SDL video (set SDL_VIDEODRIVER=offscreen)";
        listen();
    }
    void TearDown() override {
        // The modifier state is global to SDL, so a Ctrl left set by one test would turn the next
        // test's mouse drag into a pinch.
        SDL_SetModState(KMOD_NONE);
        // Members are destroyed in reverse order, which would end seen_ before app_. Resetting
        // here ends the Application while the record that the listeners write to is still alive.
        app_.reset();
    }

    void listen() {
        EventDispatcher* d = Director::getInstance()->getEventDispatcher();
        auto* one = EventListenerTouchOneByOne::create();
        one->onTouchBegan = [this](Touch* t, Event*) {
            // Returning false refuses the touch, so its later moves and its end do not reach this
            // listener either. That is why the pinch test can expect an empty touch list.
            if (t->getId() >= 100 && t->getId() <= 101) return false;  // pinch fingers
            seen_.touches.emplace_back('b', t->getLocation());
            return true;
        };
        one->onTouchMoved = [this](Touch* t, Event*) { seen_.touches.emplace_back('m', t->getLocation()); };
        one->onTouchEnded = [this](Touch* t, Event*) { seen_.touches.emplace_back('e', t->getLocation()); };
        one->onTouchCancelled = [this](Touch* t, Event*) { seen_.touches.emplace_back('c', t->getLocation()); };
        d->addEventListenerWithFixedPriority(one, -1);
        auto* all = EventListenerTouchAllAtOnce::create();
        // Builds one callback per phase. Touch lists of any size but two are dropped, so a lone
        // mouse or finger touch leaves no pinch entry.
        auto pinch = [this](char phase) {
            return [this, phase](const std::vector<Touch*>& ts, Event*) {
                if (ts.size() == 2)
                    seen_.pinches.emplace_back(phase, ts[0]->getLocation().distance(ts[1]->getLocation()));
            };
        };
        all->onTouchesBegan = pinch('b');
        all->onTouchesMoved = pinch('m');
        all->onTouchesEnded = pinch('e');
        d->addEventListenerWithFixedPriority(all, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, Event*) { seen_.keys.push_back(k); };
        d->addEventListenerWithFixedPriority(keys, 2);
        d->addEventListenerWithFixedPriority(
            EventListenerAcceleration::create([this](const Acceleration& a, Event*) {
                // Records the strongest axis without its sign, so the shake test need not know
                // which direction the backend picks.
                seen_.shakes.push_back(std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)}));
            }),
            3);
        d->addEventListenerWithFixedPriority(
            EventListenerTextInput::create([this](const std::string& s, Event*) { seen_.text += s; }), 4);
    }

    void send(const SDL_Event& e) { backend_->handleEvent(e, app_.get()); }
    // SDL_Event is a union, so the member that matches the type is the one to fill. The rest stays
    // zero, including the button state of a motion event: the expected moves rest on the earlier
    // button press, not on that field.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = button, e.button.x = x, e.button.y = y;
        }
        send(e);
    }
    // The repeat field stays zero, so this is a fresh press. The held-key checks build their own
    // event for that reason.
    void key(SDL_Keycode k, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        send(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        send(e);
    }

    render_test::ScratchAssets assets_;
    Delegate delegate_;
    std::unique_ptr<Application> app_;
    // Not owned; app_ holds the backend.
    SdlBackend* backend_ = nullptr;
    Seen seen_;
};

TEST_F(Backend, WindowFrameIsLetterboxedAndReadable) {
    EXPECT_FALSE(backend_->isOffscreen());
    EXPECT_EQ(backend_->frameSize(), Size(1600, 720));
    Renderer* r = backend_->renderer();
    ASSERT_NE(r, nullptr);
    r->beginFrame({200, 100, 50, 255});
    // Design y grows upwards, so this square sits in the bottom left corner. In the pixels read
    // back row 0 is the top, and the square covers rows 710 to 719, which is why row 715 is
    // sampled below.
    r->fillRect(Rect(0, 0, 10, 10), {0, 0, 255, 255});
    r->endFrame();
    backend_->present();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(px, w, h));
    // The read-back has the design width, not the 1600 of the window: the side bars are not part
    // of it.
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    EXPECT_TRUE(render_test::near(render_test::pixelAt(px, w, 640, 360), {200, 100, 50, 255}));
    EXPECT_TRUE(render_test::near(render_test::pixelAt(px, w, 5, 715), {0, 0, 255, 255}));
}

TEST_F(Backend, MouseIsOneTouchInDesignCoordinates) {
    // The design area starts 160 pixels in; y grows upwards in design space.
    mouse(SDL_MOUSEBUTTONDOWN, 160, 0);
    mouse(SDL_MOUSEMOTION, 800, 360);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT);  // other buttons are not touches
    mouse(SDL_MOUSEBUTTONUP, 1440, 720);
    ASSERT_EQ(seen_.touches.size(), 3u);
    // Window (160, 0) loses the 160 pixel bar and has its y flipped: x = 160 - 160 = 0, y = 720 -
    // 0 = 720. The release at (1440, 720) becomes (1280, 0) in the same way.
    EXPECT_EQ(seen_.touches[0], std::make_pair('b', Vec2(0, 720)));
    EXPECT_EQ(seen_.touches[1], std::make_pair('m', Vec2(640, 360)));
    EXPECT_EQ(seen_.touches[2], std::make_pair('e', Vec2(1280, 0)));

    // Motion without a button pressed is no touch; losing focus mid-press
    // cancels the touch.
    mouse(SDL_MOUSEMOTION, 500, 500);
    mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    // The touch has already ended by cancellation, so this release must add nothing: three earlier
    // entries plus 'b' and 'c' make five.
    mouse(SDL_MOUSEBUTTONUP, 500, 500);
    ASSERT_EQ(seen_.touches.size(), 5u);
    EXPECT_EQ(seen_.touches[3].first, 'b');
    EXPECT_EQ(seen_.touches[4].first, 'c');
}

TEST_F(Backend, CtrlDragAndWheelPinchTwoTouches) {
    // Ctrl must be set before the press and stay set until the release, so the whole drag runs as
    // a pinch.
    SDL_SetModState(KMOD_LCTRL);
    mouse(SDL_MOUSEBUTTONDOWN, 800, 360);
    mouse(SDL_MOUSEMOTION, 900, 360);
    mouse(SDL_MOUSEBUTTONUP, 900, 360);
    SDL_SetModState(KMOD_NONE);
    EXPECT_TRUE(seen_.touches.empty()) << "a pinch is not a one-finger touch";
    ASSERT_EQ(seen_.pinches.size(), 3u);
    EXPECT_EQ(seen_.pinches[0].first, 'b');
    EXPECT_EQ(seen_.pinches[2].first, 'e');
    // The drag is 100 pixels. If both fingers move that far in opposite directions, the distance
    // grows by 200; the check asks for more than 150.
    EXPECT_GT(seen_.pinches[1].second, seen_.pinches[0].second + 150) << "dragging outwards spreads the fingers";

    seen_.pinches.clear();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    send(wheel);
    // One wheel event has to deliver a complete gesture of begin, move and end, since no later
    // event would finish it.
    ASSERT_EQ(seen_.pinches.size(), 3u);
    // Two notches scale the distance by 1.1 each: 1.1 x 1.1 = 1.21.
    EXPECT_NEAR(seen_.pinches[1].second / seen_.pinches[0].second, 1.21f, 0.01f);
    seen_.pinches.clear();
    wheel.wheel.y = -1;
    send(wheel);
    ASSERT_EQ(seen_.pinches.size(), 3u);
    EXPECT_LT(seen_.pinches[1].second, seen_.pinches[0].second);
}

TEST_F(Backend, TouchScreenFingersAreSeparateTouches) {
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;  // 0..1 across the window
        e.tfinger.y = y;
        send(e);
    };
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    // 0.1 x 1600 = 160, which lands on the left edge of the design area and gives x = 0.
    finger(SDL_FINGERDOWN, 9, 0.1f, 0.0f);  // in the left margin: left of the design area
    finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f);
    finger(SDL_FINGERUP, 9, 0.1f, 0.0f);
    finger(SDL_FINGERUP, 7, 0.6f, 0.5f);
    finger(SDL_FINGERUP, 7, 0.6f, 0.5f);  // a stray up is ignored
    ASSERT_EQ(seen_.touches.size(), 5u);
    EXPECT_EQ(seen_.touches[0], std::make_pair('b', Vec2(640, 360)));
    EXPECT_EQ(seen_.touches[1], std::make_pair('b', Vec2(0, 720)));
    EXPECT_EQ(seen_.touches[2].first, 'm');
    // 0.6 x 1600 = 960, less the 160 pixel bar, is 800. The tolerance is there because 0.6 has no
    // exact float value.
    EXPECT_NEAR(seen_.touches[2].second.x, 800, 0.01);
    // This is the end of finger 9, which lifts first; the entry after it belongs to finger 7,
    // still at x = 800.
    EXPECT_EQ(seen_.touches[3].first, 'e');
    EXPECT_EQ(seen_.touches[4].first, 'e');
    EXPECT_NEAR(seen_.touches[4].second.x, 800, 0.01);
}

TEST_F(Backend, F11TogglesFullScreen) {
    // The checks compare with the starting state, so they hold whether the window opens full
    // screen or not. The second press also puts that state back.
    const bool before = backend_->isFullscreen();
    key(SDLK_F11);
    EXPECT_NE(backend_->isFullscreen(), before);
    key(SDLK_F11);
    EXPECT_EQ(backend_->isFullscreen(), before);
    EXPECT_TRUE(seen_.keys.empty()) << "F11 is the window's, not the game's";
}

TEST_F(Backend, F3TogglesTheFrameStatistics) {
    Director* d = Director::getInstance();
    const bool before = d->isStatsShown();
    key(SDLK_F3);
    EXPECT_NE(d->isStatsShown(), before);
    key(SDLK_F3);
    EXPECT_EQ(d->isStatsShown(), before);
    EXPECT_TRUE(seen_.keys.empty()) << "F3 is the program's, not the game's";
}

TEST_F(Backend, KeysShakeAndText) {
    key(SDLK_ESCAPE);
    key(SDLK_a);
    // F2 is expected to arrive as one acceleration event and to leave no entry among the keys.
    key(SDLK_F2);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The character takes three bytes in UTF-8 plus the terminator, well within SDL's fixed text
    // array.
    std::strcpy(text.text.text, "茶");
    send(text);
    EXPECT_EQ(seen_.keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::A}));
    ASSERT_EQ(seen_.shakes.size(), 1u);
    EXPECT_GT(seen_.shakes[0], 1.0);
    EXPECT_EQ(seen_.text, "茶");

    // A held Escape does not repeat; a held Backspace does.
    SDL_Event held{};
    held.type = SDL_KEYDOWN;
    held.key.repeat = 1;
    held.key.keysym.sym = SDLK_ESCAPE;
    send(held);
    held.key.keysym.sym = SDLK_BACKSPACE;
    send(held);
    EXPECT_EQ(seen_.keys.back(), KeyCode::Backspace);
    // Two keys were logged before; the repeated Escape adds none and the repeated Backspace adds
    // one.
    EXPECT_EQ(seen_.keys.size(), 3u);
}

TEST_F(Backend, MinimiseStopsFramesAndSoundRestoreResumes) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("music/bg.mp3", true);
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(audio->isSuspended());
    // Suspended and playing are separate states: music counts as playing while suspended, which
    // lets a restore resume it without a new play call.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the game's intent is kept";
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_FALSE(audio->isSuspended());
    audio->stopBackgroundMusic(true);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Sent last, because it asks the Director to end.
    send(quit);
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
}

TEST(BackendOffscreen, DrawsWithoutWindowSoundOrInput) {
    SdlBackend backend;
    BackendConfig config;
    config.offscreen = true;
    config.width = 640;
    config.height = 360;
    ASSERT_TRUE(backend.init(config));
    EXPECT_TRUE(backend.isOffscreen());
    // Offscreen mode has no audio object, so code that uses audio() must handle null.
    EXPECT_EQ(backend.audio(), nullptr);
    EXPECT_EQ(backend.frameSize(), Size(640, 360));
    Renderer* r = backend.renderer();
    ASSERT_NE(r, nullptr);
    r->beginFrame({10, 200, 30, 255});
    r->endFrame();
    backend.present();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(r->readPixels(px, w, h));
    // The frame is 640 x 360, yet the read-back is 1280 wide, so pixel positions in tests do not
    // depend on the output size.
    EXPECT_EQ(w, 1280) << "read back at the design size";
    EXPECT_TRUE(render_test::near(render_test::pixelAt(px, w, 100, 100), {10, 200, 30, 255}));
    // The renderer was obtained from the backend, so its last use comes before the shutdown.
    backend.shutdown();
}

}  // namespace
