#pragma once
// A running scene on the null backend, driven frame by frame, for widget tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HeadlessDriver.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "render_support.h"

namespace ui_test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        driver_.runFrames(1);
        // Pictures the widgets show: sizes are what the tests measure.
        assets_.writeSolidPng("btn.png", 100, 40, {200, 120, 60, 255});
        assets_.writeSolidPng("cell.png", 80, 50, {90, 160, 90, 255});
        assets_.writeSolidPng("bar.png", 200, 20, {40, 180, 40, 255});
        assets_.writeSolidPng("box.png", 30, 30, {250, 240, 220, 255});
        assets_.writeSolidPng("tick.png", 20, 20, {107, 43, 31, 255});
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    void frames(int n) { driver_.runFrames(n); }
    template <class T>
    T* add(T* node, engine::Node* parent = nullptr) {
        (parent ? parent : scene_)->addChild(node);
        return node;
    }

    render_test::ScratchAssets assets_;
    engine::Scene* scene_ = nullptr;
    engine::HeadlessDriver driver_{[](float dt) {
        engine::Director::getInstance()->mainLoop(dt);
        return true;
    }};
};

// Every touch event a widget reports, in order.
struct EventLog {
    std::vector<engine::ui::TouchEventType> events;
    void attach(engine::ui::Widget* w) {
        w->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType t) { events.push_back(t); });
    }
    bool has(engine::ui::TouchEventType t) const {
        for (auto e : events)
            if (e == t) return true;
        return false;
    }
    // "began moved ended"; without the moves when `moves` is false.
    std::string str(bool moves = true) const {
        static const char* names[] = {"began", "moved", "ended", "canceled"};
        std::string s;
        for (auto e : events)
            if (moves || e != engine::ui::TouchEventType::MOVED) s += std::string(s.empty() ? "" : " ") + names[int(e)];
        return s;
    }
};

}  // namespace ui_test
