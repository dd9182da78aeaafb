#pragma once
// The game's answer to the application's life-cycle calls.
#include "engine/AppDelegate.h"

class AppDelegate : public engine::AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
