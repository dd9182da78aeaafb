#pragma once
// What the game tells the application about its life cycle.
namespace engine {

class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    // Set up the director and run the first scene. False aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    // The application leaves the screen (a mobile shell's background).
    virtual void applicationDidEnterBackground() = 0;
    // The application comes back.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
