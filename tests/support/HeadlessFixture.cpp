/*
 * Gives each test an engine in a known state and passes the test's taps, time and file access on
 * to it. SetUp fixes the outside influences first (time zone, directory, clock, random seed) and
 * creates the frame driver last. Each driver step runs the application's frame once startApp has
 * made one, and otherwise the director's main loop, so tests advance both in the same way.
 * TearDown ends the application before it resets the engine's shared state.
 */
#include "support/HeadlessFixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Input.h"
#include "engine/NullBackend.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp writes the final name into its argument, hence the writable, null-terminated copy. An
// unset or empty TMPDIR means /tmp; an empty result means failure.
std::string makeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/verdalune-test-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return buf.data();
}

void resetEngine() {
    engine::Director::getInstance()->reset();
    engine::Input::reset();
    engine::Preferences::reset();
}

}  // namespace

void HeadlessFixture::SetUp() {
    // Calendar results must not depend on the machine's time zone.
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ.
    tzset();
    log_.emplace();
    dir_ = makeTempDir();
    // A failed assertion leaves SetUp here with no driver made, so TearDown has to cope with
    // members that are still empty.
    ASSERT_FALSE(dir_.empty()) << "cannot create a temporary directory";
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
    ASSERT_TRUE(files->setWritablePath(dir_));
    resetEngine();
    engine::Clock::set(kStartTime);
    engine::Random::seed(1);
    driver_ = std::make_unique<engine::HeadlessDriver>([this](float dt) {
        // app_ is looked at on every frame, so startApp may come after SetUp. A false result
        // reports that an end was requested.
        if (app_) return app_->runFrame(dt);
        auto* d = engine::Director::getInstance();
        d->mainLoop(dt);
        return !d->isEndRequested();
    });
}

void HeadlessFixture::TearDown() {
    if (app_) app_->finish();
    app_.reset();
    driver_.reset();
    resetEngine();
    engine::Clock::useSystemTime();
    // Must come before log_ is reset, which discards the captured lines.
    if (HasFailure() && log_) {
        std::ostringstream lines;
        for (auto& l : log_->lines()) lines << "  log: " << l << "\n";
        std::fputs(lines.str().c_str(), stderr);
    }
    log_.reset();
    // With an error code, a failed removal does not throw out of TearDown.
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

bool HeadlessFixture::startApp(engine::AppDelegate& delegate) {
    app_ = std::make_unique<engine::Application>(delegate, std::make_unique<engine::NullBackend>());
    return app_->launch(engine::BackendConfig{});
}

void HeadlessFixture::runScene(engine::Scene* scene) {
    auto* d = engine::Director::getInstance();
    if (d->getRunningScene())
        d->replaceScene(scene);
    else
        d->runWithScene(scene);
    // This frame lets the new scene take over before the test looks at it.
    runFrames(1);
}

void HeadlessFixture::clockSet(int64_t seconds) { engine::Clock::set(seconds); }
void HeadlessFixture::clockAdvance(double seconds) { engine::Clock::advance(seconds); }
int64_t HeadlessFixture::clockNow() const { return engine::Clock::now(); }

::testing::AssertionResult HeadlessFixture::tapNode(const std::string& path) {
    std::string why;
    if (driver_->tapNode(path, &why)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tap-node " << path << ": " << why;
}

engine::Node* HeadlessFixture::findNode(const std::string& path) const { return driver_->findNode(path); }

// A file that is missing reads as an empty string; fileExists tells the two apart.
std::string HeadlessFixture::readFile(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool HeadlessFixture::fileExists(const std::string& name) const { return fs::exists(dir_ + "/" + name); }

void HeadlessFixture::writeFile(const std::string& name, const std::string& contents) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << contents;
}
