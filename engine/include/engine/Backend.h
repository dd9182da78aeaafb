#pragma once
// A platform under the application: window (or none), input, drawing, sound.
#include <string>

#include "engine/Types.h"

namespace engine {

class Application;
class AudioEngine;
class Renderer;

struct BackendConfig {
    std::string title = "Verdalune";
    int width = 1280;  // window size in pixels
    int height = 720;
    bool fullscreen = false;
    bool offscreen = false;  // render without showing a window
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool init(const BackendConfig& config) = 0;
    // Reads pending platform events and passes them on: input through
    // engine::Input (design coordinates, see Director::convertFrameToDesign),
    // window closing through app.requestQuit(), minimise/restore through
    // app.windowMinimized() / app.windowRestored() (pause and resume music
    // yourself), a mobile shell's background/foreground through
    // app.enterBackground() / app.enterForeground().
    virtual void pollEvents(Application& app) = 0;
    // Null when nothing is drawn.
    virtual Renderer* renderer() = 0;
    // Null when there is no sound.
    virtual AudioEngine* audio() = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // Pixel size of the drawable area.
    virtual Size frameSize() const = 0;
    virtual void shutdown() {}
};

}  // namespace engine
