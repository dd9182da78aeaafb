#pragma once
// The desktop platform on SDL2: a resizable window titled by the application
// with the design area letterboxed in it (F11 toggles full screen), or an
// offscreen surface; sound through the mixer; mouse, wheel, touch screen and
// keyboard as game input.
//
// Desktop input: the left mouse button is one touch; the wheel, and a drag
// with Ctrl held, pinch two touches around the pointer; touch screens give
// real multi-touch; Escape is the back key; F2 shakes the device (one
// reading above 1 g on the x axis). Minimising stops the frame loop and
// silences the sound; restoring resumes both. Closing the window ends the run.
#include <map>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;
class SoftRenderer;

// Software rendering into memory at the given output size (the design area
// letterboxed in it), for screenshots without a window. Needs no video
// system at all. `threads` 0: one per usable core, at most four.
std::unique_ptr<Renderer> createOffscreenRenderer(int width = 1280, int height = 720, int threads = 0);

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    // Offscreen: no window, no sound and no input, software rendering into
    // memory at config.width x config.height. Otherwise a window; the renderer is the
    // hardware one when the system has it (set VERDALUNE_SOFTWARE_RENDERER=1
    // to force software) and the software one otherwise.
    bool init(const BackendConfig& config) override;
    void pollEvents(Application& app) override;
    Renderer* renderer() override;
    AudioEngine* audio() override;
    void present() override;
    Size frameSize() const override;
    void shutdown() override;

    bool isFullscreen() const;
    void setFullscreen(bool on);
    bool isOffscreen() const { return !window_; }

    // Handles one SDL event as pollEvents does (exposed for tests that feed
    // synthetic events).
    void handleEvent(const SDL_Event& event, Application* app);

private:
    Vec2 windowToDesign(float x, float y) const;
    void beginPinch(Vec2 centre);
    void movePinch(Vec2 pointer);
    void endPinch(Vec2 pointer);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;    // the window's
    std::unique_ptr<SoftRenderer> offscreen_;  // without a window
    bool audioOpen_ = false;
    bool sdlStarted_ = false;
    bool minimized_ = false;
    // Mouse as touch: the left button is touch 0 unless a Ctrl-drag pinch runs.
    bool mouseDown_ = false;
    bool pinching_ = false;
    Vec2 pinchCentre_;
    std::map<long long, int> fingers_;  // SDL finger id -> touch id
    int nextFingerId_ = 1000;
};

}  // namespace engine
