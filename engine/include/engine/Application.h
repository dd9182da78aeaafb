#pragma once
// The application loop: launches the game's delegate on a backend and runs
// frames until the director ends the run.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Backend.h"
#include "engine/FrameStats.h"

namespace engine {

class AppDelegate;

class Application {
public:
    struct RunOptions {
        // 0 runs until the game ends.
        uint64_t maxFrames = 0;
        // Every frame advances exactly one frame interval, as fast as
        // possible, and the wall clock (manual) follows frame time. Otherwise
        // frames follow the real clock and are paced to the interval.
        bool virtualTime = false;
        // Called before each frame with the frame number (from 0); returning
        // false ends the run.
        std::function<bool(uint64_t)> beforeFrame;
        // Called when the loop stops by maxFrames or beforeFrame (not when the
        // game ended the run), while the last frame is still there.
        std::function<void()> onStop;
    };

    Application(AppDelegate& delegate, std::unique_ptr<Backend> backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application being run, or null.
    static Application* getInstance();

    // Initialises the backend, installs its renderer in the director and calls
    // the delegate's launch. False when either fails.
    bool launch(const BackendConfig& config);
    // Launches if needed, then runs frames. Returns 0, or 1 when the launch failed.
    int run(const BackendConfig& config, const RunOptions& options);
    // One frame: platform events, the director's frame, present. Returns false
    // once the run has ended.
    bool runFrame(float dt);
    // Ends the run: tears the scenes down, flushes preferences, shuts the backend.
    void finish();
    bool isFinished() const { return finished_; }
    // The whole run's frame statistics, kept when the run finishes (the
    // director forgets them as it tears the scenes down).
    FrameStats::Summary frameStats() const;

    // Called by backends.
    void requestQuit();
    void windowMinimized();
    void windowRestored();
    void enterBackground();
    void enterForeground();

    Backend& backend() { return *backend_; }
    Renderer* renderer() { return backend_->renderer(); }
    AudioEngine* audio() { return backend_->audio(); }
    AppDelegate& delegate() { return delegate_; }

private:
    AppDelegate& delegate_;
    std::unique_ptr<Backend> backend_;
    bool launched_ = false;
    bool finished_ = false;
    FrameStats::Summary finalStats_;
    bool minimized_ = false;
    bool wasAnimating_ = true;
};

}  // namespace engine
