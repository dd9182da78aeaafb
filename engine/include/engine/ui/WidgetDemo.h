#pragma once
// A small scene that shows the widgets working together: a scrolling list
// whose rows have buttons, pages that turn, a check box, a growing bar and a
// text field, built from "demo/widgets_demo.ExportJson". `verdalune --demo`
// runs it in place of the game.
#include "engine/AppDelegate.h"

namespace engine {
class Scene;
}

namespace engine::ui {

// Null (with the reader's error logged) when the layout cannot be loaded.
Scene* createWidgetDemoScene();

class WidgetDemo : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace engine::ui
