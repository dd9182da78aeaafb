#pragma once
// Base fixture for headless tests: a fresh temporary writable directory, the
// source assets, a reset director on the null backend, a manual wall clock at
// a fixed time (UTC), a fixed random seed, and frames of 1/60 s of virtual
// time. Log lines are captured (and printed when a test fails).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/EventKeyboard.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/Types.h"

namespace engine {
class AppDelegate;
class Node;
class Scene;
}  // namespace engine

class HeadlessFixture : public ::testing::Test {
protected:
    // 2023-11-14 22:13:20 UTC.
    static constexpr int64_t kStartTime = 1700000000;

    void SetUp() override;
    void TearDown() override;

    // Launches a game delegate on the null backend; later frames go through the
    // application (events, frame, present).
    bool startApp(engine::AppDelegate& delegate);
    engine::Application* app() { return app_.get(); }
    // Runs a scene directly (no application).
    void runScene(engine::Scene* scene);

    bool runFrames(int64_t frames) { return driver_->runFrames(frames); }
    bool runSeconds(double seconds) { return driver_->runSeconds(seconds); }

    void clockSet(int64_t seconds);
    void clockAdvance(double seconds);
    int64_t clockNow() const;

    // Input in design coordinates; each runs the frames it needs.
    bool tap(float x, float y) { return driver_->tap({x, y}); }
    bool drag(engine::Vec2 from, engine::Vec2 to, double seconds) { return driver_->drag(from, to, seconds); }
    bool pinch(engine::Vec2 centre, float factor) { return driver_->pinch(centre, factor); }
    bool key(engine::KeyCode k) { return driver_->key(k); }
    bool keyBack() { return key(engine::KeyCode::Back); }
    bool shake() { return driver_->shake(); }
    bool text(const std::string& utf8) { return driver_->text(utf8); }
    ::testing::AssertionResult tapNode(const std::string& path);

    // A node of the running scene by a path of tags or names ("11/4/12"); null if absent.
    engine::Node* findNode(const std::string& path) const;

    const std::string& writableDir() const { return dir_; }
    // Files of the writable directory.
    std::string readFile(const std::string& name) const;
    bool fileExists(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& contents) const;

    engine::HeadlessDriver& driver() { return *driver_; }
    engine::Log::Capture& log() { return *log_; }

private:
    std::string dir_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::optional<engine::Log::Capture> log_;
};
