/*
 * Connects the engine to the desktop through SDL, or to a SoftRenderer with no window when the
 * configuration asks for offscreen work. init() builds the window, renderer and sound in that
 * order, and shutdown() undoes whatever part was reached. pollEvents() passes SDL events to
 * handleEvent(), which turns mouse, wheel, finger and key input into calls on Input, with
 * positions first converted by windowToDesign(). Mouse state is held in mouseDown_ and pinching_,
 * of which at most one is set, so that a release ends the gesture its press began.
 */
#include "engine/SdlBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "render/SoftRenderer.h"

namespace engine {
namespace {

// Touch ids reported to Input. The pinch needs two of its own, because it acts as two fingers at
// once.
constexpr int kMouseTouch = 0;
constexpr int kPinchA = 100, kPinchB = 101;
// Half the distance between the two fingers of an emulated pinch.
constexpr float kPinchRadius = 60;

// The three range tests rely on KeyCode listing letters, digits and function keys consecutively,
// as SDL does: SDLK_c becomes A + 2. Keys without an entry give None, which the callers drop.
KeyCode keyCodeOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(int(KeyCode::Num0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(int(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::Ctrl;
        case SDLK_LALT:
        case SDLK_RALT:
            return KeyCode::Alt;
        default:
            return KeyCode::None;
    }
}

// Held keys repeat only where repeating is what a user means.
bool repeats(KeyCode key) {
    return key == KeyCode::Backspace || key == KeyCode::Delete || key == KeyCode::Left || key == KeyCode::Right ||
           key == KeyCode::Up || key == KeyCode::Down;
}

// Asked for afresh at each use, because the director's design size can change while the program
// runs.
Size currentDesign() { return Director::getInstance()->getDesignResolutionSize(); }

}  // namespace

std::unique_ptr<Renderer> createOffscreenRenderer(int width, int height, int threads) {
    return std::make_unique<SoftRenderer>(width, height, currentDesign(), threads);
}

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() { shutdown(); }

// Returns false with everything released again if the video system, window or renderer cannot be
// had. Missing sound is not a failure.
bool SdlBackend::init(const BackendConfig& config) {
    // A size of zero or less becomes 1.
    const int w = std::max(1, config.width), h = std::max(1, config.height);
    if (config.offscreen) {
        // This path never touches SDL; window_ and renderer_ stay null, and other methods test for
        // that.
        offscreen_ = std::make_unique<SoftRenderer>(w, h, currentDesign());
        return true;
    }
    // Stops SDL from turning mouse input into touches and touches into mouse input, either of
    // which would make one press arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error("cannot start the video system: %s", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // With high DPI allowed, the window size in points and the output size in pixels can differ;
    // windowToDesign() makes up for it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::error("cannot open a window: %s", SDL_GetError());
        shutdown();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // Any value other than "0" in this variable forces the software renderer.
    const char* forced = std::getenv("VERDALUNE_SOFTWARE_RENDERER");
    renderer_ = SdlRenderer::createForWindow(window_, currentDesign(), forced && std::strcmp(forced, "0") != 0);
    if (!renderer_) {
        shutdown();
        return false;
    }
    Log::info("renderer: %s%s", renderer_->driverName(),
              renderer_->isSoftware()             ? ""
              : renderer_->filtersPremultiplied() ? " (filtered)"
                                                  : " (unfiltered)");
    SDL_StartTextInput();
    // Remembered so that audio() returns null without sound, and shutdown() closes only a device
    // opened here.
    audioOpen_ = AudioEngine::getInstance()->openDevice();
    return true;
}

// Works after a partial init() and when called twice, since each step checks and clears its own
// state. The order matters: the renderer goes before the window it draws to, and the window before
// the video system.
void SdlBackend::shutdown() {
    if (audioOpen_) AudioEngine::getInstance()->closeDevice();
    audioOpen_ = false;
    renderer_.reset();
    offscreen_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

// Hands the current design size to the renderer on each call, so a change takes effect without a
// separate notice. The result is null before init() and after shutdown().
Renderer* SdlBackend::renderer() {
    if (offscreen_) {
        offscreen_->setDesignSize(currentDesign());
        return offscreen_.get();
    }
    if (renderer_) renderer_->setDesignSize(currentDesign());
    return renderer_.get();
}

AudioEngine* SdlBackend::audio() { return audioOpen_ ? AudioEngine::getInstance() : nullptr; }

void SdlBackend::present() {
    if (renderer_) renderer_->present();
}

// The size is in pixels, not window points, and is zero when there is no renderer.
Size SdlBackend::frameSize() const {
    if (offscreen_) return {float(offscreen_->outputWidth()), float(offscreen_->outputHeight())};
    if (!renderer_) return {};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &ow, &oh);
    return {float(ow), float(oh)};
}

bool SdlBackend::isFullscreen() const {
    // The desktop flag includes the bit of ordinary full screen, so either kind counts.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlBackend::setFullscreen(bool on) {
    if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning("cannot switch full screen: %s", SDL_GetError());
}

// Goes from window points to output pixels and then to design units. In a window 800 points wide
// with 1600 pixels of output, sx is 2 and x = 100 becomes pixel 200. Without a window renderer the
// input comes back unchanged.
Vec2 SdlBackend::windowToDesign(float x, float y) const {
    if (!renderer_) return {x, y};
    // Window coordinates are in points; the renderer works in pixels.
    float sx = 1, sy = 1;
    if (window_) {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &ow, &oh);
        // A window reporting no size keeps the scale of 1 and so avoids a division by zero.
        if (ww > 0 && wh > 0) sx = float(ow) / float(ww), sy = float(oh) / float(wh);
    }
    return renderer_->outputToDesign(x * sx, y * sy);
}

// Puts the fingers 60 units left and right of the centre, 120 apart. The centre is kept because
// movePinch() and endPinch() measure from it.
void SdlBackend::beginPinch(Vec2 centre) {
    pinchCentre_ = centre;
    Input::touchesBegan({{kPinchA, centre + Vec2(kPinchRadius, 0)}, {kPinchB, centre - Vec2(kPinchRadius, 0)}});
}

// The fingers stay mirrored about the centre, the first one following the
// pointer's offset from where the drag began.
void SdlBackend::movePinch(Vec2 pointer) {
    // With the pointer 30 units to the right of the start, d is (90, 0) and the fingers are 180
    // apart, a pinch by 1.5.
    Vec2 d = Vec2(kPinchRadius, 0) + (pointer - pinchCentre_);
    Input::touchesMoved({{kPinchA, pinchCentre_ + d}, {kPinchB, pinchCentre_ - d}});
}

void SdlBackend::endPinch(Vec2 pointer) {
    // The same formula as in movePinch(), so the fingers do not jump on release.
    Vec2 d = Vec2(kPinchRadius, 0) + (pointer - pinchCentre_);
    Input::touchesEnded({{kPinchA, pinchCentre_ + d}, {kPinchB, pinchCentre_ - d}});
}

void SdlBackend::pollEvents(Application& app) {
    renderer();  // follows the director's design size
    if (!window_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, &app);
}

// app may be null; the quit and window notices are then skipped and the rest works as usual.
void SdlBackend::handleEvent(const SDL_Event& event, Application* app) {
    switch (event.type) {
        case SDL_QUIT:
            if (app) app->requestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimising can bring both events; the flag makes the work happen once.
                    if (!minimized_) {
                        minimized_ = true;
                        Input::cancelAllTouches();
                        // The touches are already cancelled, so clearing the flags keeps a later
                        // button release from ending them again.
                        mouseDown_ = pinching_ = false;
                        AudioEngine::getInstance()->suspend();
                        if (app) app->windowMinimized();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // A window shown or maximised without having been minimised needs no
                    // restoring.
                    if (minimized_) {
                        minimized_ = false;
                        AudioEngine::getInstance()->resume();
                        if (app) app->windowRestored();
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A button released outside the window is never seen.
                    if (mouseDown_ || pinching_) Input::cancelAllTouches();
                    mouseDown_ = pinching_ = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_F11) {
                // Key repeat is ignored for F11, F2 and F3, so holding one acts once.
                if (!event.key.repeat) setFullscreen(!isFullscreen());
                break;
            }
            if (key == SDLK_F2) {
                if (!event.key.repeat) Input::acceleration(1.8, 0.0, -1.0);
                break;
            }
            if (key == SDLK_F3) {
                Director* d = Director::getInstance();
                if (!event.key.repeat) d->setStatsShown(!d->isStatsShown());
                break;
            }
            KeyCode code = keyCodeOf(key);
            // A held key reaches the game once, except for the editing and arrow keys that
            // repeats() names.
            if (code != KeyCode::None && (!event.key.repeat || repeats(code))) Input::keyPressed(code);
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            // These keys were kept from the game when pressed, and keyCodeOf() would map them, so
            // without this test the game would see a release with no press.
            if (key == SDLK_F11 || key == SDLK_F2 || key == SDLK_F3) break;
            KeyCode code = keyCodeOf(key);
            if (code != KeyCode::None) Input::keyReleased(code);
            break;
        }
        case SDL_TEXTINPUT:
            Input::text(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            // One gesture at a time: a further press is ignored until the first has ended.
            if (mouseDown_ || pinching_) break;
            // Ctrl is looked at only on the press. Letting go of it during the drag does not turn
            // the pinch into a touch.
            if (SDL_GetModState() & KMOD_CTRL) {
                pinching_ = true;
                beginPinch(windowToDesign(float(event.button.x), float(event.button.y)));
            } else {
                mouseDown_ = true;
                Input::touchBegan(kMouseTouch, windowToDesign(float(event.button.x), float(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (pinching_)
                movePinch(windowToDesign(float(event.motion.x), float(event.motion.y)));
            else if (mouseDown_)
                Input::touchMoved(kMouseTouch, windowToDesign(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (pinching_) {
                pinching_ = false;
                endPinch(windowToDesign(float(event.button.x), float(event.button.y)));
            } else if (mouseDown_) {
                mouseDown_ = false;
                Input::touchEnded(kMouseTouch, windowToDesign(float(event.button.x), float(event.button.y)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            // A wheel pinch during a drag would add fingers to a gesture in progress. Purely
            // horizontal scrolling has y == 0 and is left out.
            if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0 || mouseDown_ || pinching_) break;
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const Vec2 centre = windowToDesign(float(mx), float(my));
            // One notch is a pinch of 10 %, outwards when scrolling up.
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            // Two notches give 1.21; the clamp limits one event to 1.1 to the power 10, about
            // 2.59.
            const float factor = std::pow(1.1f, float(std::clamp(notches, -10, 10)));
            // movePinch() adds the starting radius, so only the difference is passed: for 1.21
            // that is 12.6, and 72.6 / 60 is again 1.21.
            const Vec2 spread = centre + Vec2(kPinchRadius * (factor - 1), 0);
            // Begin, move and end are sent together, so the wheel leaves no touch open.
            beginPinch(centre);
            movePinch(spread);
            endPinch(spread);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            if (window_) SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window, so they are scaled to points
            // first.
            const Vec2 p = windowToDesign(event.tfinger.x * float(ww), event.tfinger.y * float(wh));
            const long long fid = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // Each new contact gets a fresh small id, and fingers_ maps SDL's 64-bit id to it
                // until the finger lifts.
                const int id = nextFingerId_++;
                fingers_[fid] = id;
                Input::touchBegan(id, p);
                break;
            }
            auto it = fingers_.find(fid);
            // A finger whose press was not recorded here is ignored.
            if (it == fingers_.end()) break;
            if (event.type == SDL_FINGERMOTION) {
                Input::touchMoved(it->second, p);
            } else {
                Input::touchEnded(it->second, p);
                fingers_.erase(it);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
