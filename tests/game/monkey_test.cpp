// Random play over the whole game from a first run: taps, short drags, the back
// key, shakes, pinches and jumps of the wall clock. Whatever is hit, the run
// must not crash or end on its own, and the saves must stay readable with no
// negative money, experience or bag counts. A run ended by the exit dialog's
// yes is started again on the same saves.
#include <dirent.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "AppDelegate.h"
#include "Data/JsonValue.h"
#include "View/AboutUsScene.h"
#include "engine/HeadlessDriver.h"
#include "engine/Input.h"
#include "engine/ui/Widget.h"
#include "shell_fixture.h"

using namespace engine;

namespace {

// Widgets a finger could press now: visible, touchable and enabled.
void collectPressable(Node* node, std::vector<Node*>& out) {
    if (!node || !node->isVisible()) return;
    if (auto* w = dynamic_cast<ui::Widget*>(node))
        if (w->isTouchEnabled() && w->isEnabled()) out.push_back(node);
    for (Node* c : node->getChildren()) collectPressable(c, out);
}

bool countLike(const std::string& name) {
    return name.find("Num") != std::string::npos || name.find("num") != std::string::npos ||
           name.find("count") != std::string::npos || name.find("Count") != std::string::npos;
}

// Every negative count-like integer member anywhere in `v`, as "path=value".
void negativeCounts(const data::JsonValue& v, const std::string& at, std::vector<std::string>& out) {
    if (v.isArray()) {
        for (size_t i = 0; i < v.items().size(); ++i)
            negativeCounts(v.items()[i], at + "[" + std::to_string(i) + "]", out);
    } else if (v.isObject()) {
        for (const auto& m : v.members()) {
            if (m.value.type() == data::JsonValue::Type::Int && countLike(m.name) && m.value.asInt64() < 0)
                out.push_back(at + "." + m.name + "=" + std::to_string(m.value.asInt64()));
            negativeCounts(m.value, at + "." + m.name, out);
        }
    }
}

}  // namespace

class MonkeyTest : public ShellFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* texture : CLoadingScene::kAtlasTextures) TextureCache::getInstance()->addImage(texture);
    }

    // Frames until `done`, at most `frames`; false when it never came or the run ended.
    bool framesUntil(const std::function<bool()>& done, int frames) {
        while (!done())
            if (frames-- <= 0 || !play_->runFrames(1)) return false;
        return true;
    }
    bool introShown() const {
        Scene* running = Director::getInstance()->getRunningScene();
        if (!running) return false;
        for (Node* child : running->getChildren())
            if (dynamic_cast<CAboutUsScene*>(child)) return true;
        return false;
    }

    // The game as the program starts it, on whatever the writable dir holds,
    // played by a driver of its own (a driver stays ended once its run ended).
    bool launch() {
        delegates_.push_back(std::make_unique<::AppDelegate>());
        play_ = std::make_unique<HeadlessDriver>([this](float dt) { return app()->runFrame(dt); });
        return startApp(*delegates_.back());
    }

    // The run ended: the engine as a fresh process finds it, then the game again.
    bool relaunch() {
        app()->finish();
        Director::getInstance()->reset();
        Input::reset();
        Preferences::reset();
        CGameManager::getInstance()->reset();
        MusicManager::s_bIsMusicPlaying = false;
        AudioEngine::getInstance()->end();
        TextureCache::getInstance()->processCompletions();
        for (const char* texture : CLoadingScene::kAtlasTextures) TextureCache::getInstance()->addImage(texture);
        if (!launch()) return false;
        return framesUntil([this] { return main() != nullptr; }, 600);
    }

    // First run: the intro pages swiped through to the main scene.
    bool reachMainFirstRun() {
        if (!launch()) return false;
        if (!framesUntil([this] { return introShown(); }, 600)) return false;
        for (int i = 0; i < 6 && !main(); ++i) {
            play_->drag(Vec2(800, 360), Vec2(500, 360), 0.25);
            play_->runSeconds(0.6);
        }
        return main() != nullptr;
    }

    // The exit dialog is up, so its yes may end the run.
    bool exitDialogOpen() const {
        if (!main()) return false;
        Layer* layer = CGameManager::getInstance()->getUILayer();
        return layer && layer->getChildByTag(13);
    }

    // Every save parses; money, experience and bag counts are not negative.
    void checkSaves(int step) {
        SCOPED_TRACE("step " + std::to_string(step));
        DIR* d = opendir(writableDir().c_str());
        ASSERT_NE(d, nullptr);
        std::vector<std::string> names;
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) names.push_back(n);
        }
        closedir(d);
        EXPECT_FALSE(names.empty());
        for (const std::string& n : names) {
            data::JsonParseResult r = data::parseJson(readFile(n), data::JsonDialect::Reader);
            EXPECT_TRUE(r.ok) << n << ": " << r.error << " at " << r.offset;
            if (!r.ok) continue;
            if (n == "userdata.json") {
                const data::JsonValue* rows = r.value.isObject() ? r.value.find("chinese") : nullptr;
                ASSERT_TRUE(rows && rows->isArray() && !rows->items().empty()) << "userdata.json lost its row";
                for (const data::JsonValue& row : rows->items()) {
                    if (!row.isObject()) continue;
                    for (const char* f : {"usergold", "userdiamond", "userex", "userlevel"}) {
                        const data::JsonValue* v = row.find(f);
                        if (v && v->type() == data::JsonValue::Type::Int) {
                            EXPECT_GE(v->asInt64(), 0) << f;
                        }
                    }
                }
            }
            if (n.compare(0, 3, "bag") == 0 || n == "boilerState.json") {
                std::vector<std::string> bad;
                negativeCounts(r.value, n, bad);
                for (const std::string& b : bad) ADD_FAILURE() << "negative count " << b;
            }
        }
        usermessage u = player();
        EXPECT_GE(u.usergold, 0);
        EXPECT_GE(u.userdiamond, 0);
        EXPECT_GE(u.userex, 0);
    }

    // One random action; false when the run ended.
    bool act(std::mt19937& rng) {
        auto uni = [&rng](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
        auto point = [&] { return Vec2(static_cast<float>(uni(0, 1280)), static_cast<float>(uni(0, 720))); };
        const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
        bool alive = true;
        if (pick < 30) {
            Vec2 p = point();
            alive = play_->tap(p);
        } else if (pick < 55) {
            // Random spots mostly miss small buttons; a pressable widget gets the finger more often.
            std::vector<Node*> pressable;
            collectPressable(Director::getInstance()->getRunningScene(), pressable);
            if (pressable.empty()) {
                Vec2 p = point();
                alive = play_->tap(p);
            } else {
                Node* n = pressable[std::uniform_int_distribution<size_t>(0, pressable.size() - 1)(rng)];
                Rect r = n->getWorldBoundingBox();
                alive = play_->tap({r.origin.x + r.size.width * static_cast<float>(uni(0.2, 0.8)),
                                    r.origin.y + r.size.height * static_cast<float>(uni(0.2, 0.8))});
            }
        } else if (pick < 75) {
            Vec2 from = point();
            Vec2 to(from.x + static_cast<float>(uni(-300, 300)), from.y + static_cast<float>(uni(-200, 200)));
            alive = play_->drag(from, to, uni(0.05, 0.3));
        } else if (pick < 81) {
            alive = play_->key(KeyCode::Back);
        } else if (pick < 84) {
            alive = play_->shake();
        } else if (pick < 88) {
            alive = play_->pinch(point(), static_cast<float>(uni(0.5, 1.8)));
        } else {
            // Mostly short waits, sometimes long enough for tea to grow.
            const double scale = std::uniform_int_distribution<int>(0, 2)(rng);
            clockAdvance(scale == 0 ? uni(1, 60) : scale == 1 ? uni(60, 900) : uni(900, 7200));
        }
        if (alive) alive = play_->runFrames(std::uniform_int_distribution<int>(1, 4)(rng));
        return alive;
    }

    // Plays `steps` actions from a first run.
    void play(unsigned seed, int steps) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        ASSERT_TRUE(reachMainFirstRun()) << "the main scene never came";
        int restarts = 0;
        for (int step = 1; step <= steps; ++step) {
            const bool exitWasOpen = exitDialogOpen();
            if (!act(rng)) {
                ASSERT_TRUE(exitWasOpen) << "the run ended at step " << step << " without the exit dialog";
                ++restarts;
                ASSERT_TRUE(relaunch()) << "no main scene after restart " << restarts;
                checkSaves(step);
            }
            ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr) << "no scene at step " << step;
            if (step % 300 == 0) {
                checkSaves(step);
                if (HasFatalFailure()) return;
            }
        }
        checkSaves(steps);
    }

private:
    std::vector<std::unique_ptr<::AppDelegate>> delegates_;
    std::unique_ptr<HeadlessDriver> play_;
};

// VERDALUNE_MONKEY_SEED and VERDALUNE_MONKEY_STEPS replay another seed or a longer run by hand.
TEST_P(MonkeyTest, RandomPlayKeepsTheGameAliveAndTheSavesSound) {
    const char* seed = std::getenv("VERDALUNE_MONKEY_SEED");
    const char* steps = std::getenv("VERDALUNE_MONKEY_STEPS");
    play(seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : GetParam(), steps ? std::atoi(steps) : 3000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(20261223u, 7u, 41u));
