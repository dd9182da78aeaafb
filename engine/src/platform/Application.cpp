/*
 * Drives the game's life from backend start to shutdown. launch() connects the backend to the
 * director and lets the delegate set up, run() then calls runFrame() at the director's pace, and
 * finish() tears things down once, whichever path reaches it. A host with its own loop can call
 * launch() and runFrame() itself. Quitting is a request to the director that runFrame() notices,
 * not an immediate stop.
 */
#include "engine/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/AppDelegate.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace engine {

namespace {
Application* g_current = nullptr;
// A longer real frame (a stall, a debugger) counts as this much frame time.
constexpr double kMaxRealFrame = 0.25;
}  // namespace

Application::Application(AppDelegate& delegate, std::unique_ptr<Backend> backend)
    : delegate_(delegate), backend_(std::move(backend)) {
    g_current = this;
}

Application::~Application() {
    if (launched_ && !finished_) finish();
    // A newer Application may have taken the slot, and it must not lose it.
    if (g_current == this) g_current = nullptr;
}

Application* Application::getInstance() { return g_current; }

bool Application::launch(const BackendConfig& config) {
    if (launched_) return true;
    if (!backend_ || !backend_->init(config)) {
        Log::error("cannot start the platform backend");
        return false;
    }
    // Set only after the backend is up, so a failed start can be tried again and the destructor
    // skips finish().
    launched_ = true;
    Director* d = Director::getInstance();
    Size frame = backend_->frameSize();
    d->setFrameSize(frame.width, frame.height);
    d->setRenderer(backend_->renderer());
    if (!delegate_.applicationDidFinishLaunching()) {
        Log::error("the game failed to launch");
        finish();
        return false;
    }
    return true;
}

bool Application::runFrame(float dt) {
    if (finished_) return false;
    Director* d = Director::getInstance();
    backend_->pollEvents(*this);
    if (!d->isEndRequested()) {
        Size frame = backend_->frameSize();
        d->setFrameSize(frame.width, frame.height);
        // Read before mainLoop, so a frame that stops the animation is still presented.
        bool drawing = d->isAnimating();
        d->mainLoop(dt);
        if (drawing && backend_->renderer()) backend_->present();
    }
    if (d->isEndRequested()) {
        finish();
        return false;
    }
    return true;
}

int Application::run(const BackendConfig& config, const RunOptions& options) {
    if (!launch(config)) return 1;
    using clock = std::chrono::steady_clock;
    const double interval = Director::getInstance()->getAnimationInterval();
    auto last = clock::now();
    auto deadline = last;
    for (uint64_t frame = 0; !finished_; ++frame) {
        // A maxFrames of 0 means no limit. beforeFrame is not asked once the limit is reached, and
        // onStop runs only for these two stops, not when the game ends itself.
        if ((options.maxFrames && frame >= options.maxFrames) || (options.beforeFrame && !options.beforeFrame(frame))) {
            if (options.onStop) options.onStop();
            break;
        }
        double dt;
        if (options.virtualTime) {
            dt = Director::getInstance()->getAnimationInterval();
            if (Clock::isManual()) Clock::advance(dt);
        } else {
            auto now = clock::now();
            dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxRealFrame);
            last = now;
        }
        if (!runFrame(static_cast<float>(dt))) break;
        if (!options.virtualTime) {
            deadline += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(interval));
            auto now = clock::now();
            // With an interval of 1/60 s, a lag of 50 ms is caught up by frames that do not sleep,
            // while one of 300 ms is forgiven.
            if (deadline < now - std::chrono::milliseconds(100)) deadline = now;  // fell behind: do not race
            std::this_thread::sleep_until(deadline);
        }
    }
    finish();
    return 0;
}

void Application::finish() {
    if (finished_) return;
    finished_ = true;
    // Copied before the reset, since frameStats() answers from this copy afterwards.
    finalStats_ = Director::getInstance()->getFrameStats().total();
    Director::getInstance()->reset();
    Preferences* prefs = Preferences::getInstance();
    // Flushed after the reset so that preferences changed during teardown are saved too.
    if (prefs->isDirty()) prefs->flush();
    if (backend_) backend_->shutdown();
}

FrameStats::Summary Application::frameStats() const {
    return finished_ ? finalStats_ : Director::getInstance()->getFrameStats().total();
}

void Application::requestQuit() { Director::getInstance()->end(); }

void Application::windowMinimized() {
    // A repeated notice would find the animation already stopped and record false, and the restore
    // would then leave the game frozen.
    if (minimized_) return;
    minimized_ = true;
    wasAnimating_ = Director::getInstance()->isAnimating();
    Director::getInstance()->stopAnimation();
}

void Application::windowRestored() {
    if (!minimized_) return;
    minimized_ = false;
    if (wasAnimating_) Director::getInstance()->startAnimation();
}

void Application::enterBackground() { delegate_.applicationDidEnterBackground(); }
void Application::enterForeground() { delegate_.applicationWillEnterForeground(); }

}  // namespace engine
