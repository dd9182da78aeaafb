/*
 * Builds a demo scene from a layout file and attaches behaviour to the widgets it finds there by
 * name. Most handlers report through the shared say function, which writes to the status text. A
 * widget that is absent or of another type just loses its behaviour; only a layout that fails to
 * load gives no scene and stops the launch. The launch method sets up the director first, then
 * builds and runs the scene.
 */
#include "engine/ui/WidgetDemo.h"

#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

namespace {

constexpr const char* kLayout = "demo/widgets_demo.ExportJson";
constexpr float kGrowthPerSecond = 12;  // per cent

// The cast gives null for a widget of another type, so callers test the result before using it.
template <class T>
T* find(Widget* root, const char* name) {
    return dynamic_cast<T*>(findWidgetByName(root, name));
}

// Runs `action` when a touch on `button` ends on it.
template <class F>
void onTap(Widget* button, F action) {
    if (!button) return;
    button->addTouchEventListener([action](Ref*, TouchEventType t) {
        if (t == TouchEventType::ENDED) action();
    });
}

}  // namespace

Scene* createWidgetDemoScene() {
    Widget* root = LayoutReader::load(kLayout);
    if (!root) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(root);

    Text* status = find<Text>(root, "status");
    // Captures a plain pointer, as the handlers below do, so the widgets must live as long as the
    // handlers that use them.
    auto say = [status](const std::string& s) {
        if (status) status->setString(s);
    };

    if (auto* list = find<ListView>(root, "teaList")) {
        for (Widget* row : list->getItems()) {
            // Searched within the row, not from the root, so rows can use the same widget names.
            auto* name = find<Text>(row, "teaName");
            // The name is read once here; changing the row's label later does not change the
            // message.
            std::string tea = name ? name->getString() : "";
            onTap(find<Button>(row, "pick"), [say, tea] { say("已选择：" + tea); });
        }
    }

    auto* pages = find<PageView>(root, "pages");
    if (pages) {
        Text* indicator = find<Text>(root, "pageIndicator");
        pages->addEventListener([pages, indicator, say](Ref*, PageViewEventType) {
            // Two ints of at most 11 characters, the separator and the end mark need 26 bytes, so
            // 32 is enough.
            char buf[32];
            // Page indexes start at 0 but are shown from 1: the first of three pages reads "1 /
            // 3".
            std::snprintf(buf, sizeof buf, "%d / %d", int(pages->getCurrentPageIndex()) + 1,
                          int(pages->getPageCount()));
            if (indicator) indicator->setString(buf);
            say(std::string("翻到第 ") + std::to_string(pages->getCurrentPageIndex() + 1) + " 页");
        });
        onTap(find<Button>(root, "prevPage"), [pages] { pages->scrollToPage(pages->getCurrentPageIndex() - 1); });
        onTap(find<Button>(root, "nextPage"), [pages] { pages->scrollToPage(pages->getCurrentPageIndex() + 1); });
    }

    if (auto* music = find<CheckBox>(root, "music"))
        music->addEventListener([say](Ref*, CheckBoxEventType t) {
            say(t == CheckBoxEventType::SELECTED ? "背景音乐：开" : "背景音乐：关");
        });

    if (auto* field = find<TextField>(root, "gardenName"))
        field->addEventListener([field, say](Ref*, TextFieldEventType t) {
            // Only edits update the status; gaining and losing focus are ignored.
            if (t == TextFieldEventType::INSERT_TEXT || t == TextFieldEventType::DELETE_BACKWARD)
                say("茶园名字：" + field->getString());
        });

    auto* bar = find<LoadingBar>(root, "growth");
    Text* growth = find<Text>(root, "growthLabel");
    if (bar)
        root->schedule(
            [bar, growth](float dt) {
                // Scaled by the time step, so the speed does not depend on the frame rate: half a
                // second adds 6 per cent.
                float p = bar->getPercent() + kGrowthPerSecond * dt;
                // Starts over at 0 instead of stopping: 98 plus 0.25 s of growth is 101, which
                // becomes 0.
                bar->setPercent(p >= 100 ? 0 : p);
                // The conversion drops the fraction, so 47.9 is shown as 47%.
                if (growth) growth->setString("生长 " + std::to_string(int(bar->getPercent())) + "%");
            },
            0, "growth");
    return scene;
}

bool WidgetDemo::applicationDidFinishLaunching() {
    auto* director = Director::getInstance();
    director->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    // Given in seconds per frame, so this asks for 60 frames a second.
    director->setAnimationInterval(1.0 / 60.0);
    Scene* scene = createWidgetDemoScene();
    // Without a scene the launch reports failure before anything is run.
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

}  // namespace engine::ui
