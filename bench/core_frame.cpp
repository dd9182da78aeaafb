// One frame of a scene of 2,000 nodes each running an action plus 200
// timers, against, in the same run, a frame of the same node tree standing
// still (no actions, no timers): what the actions and timers add to the walk
// the frame makes anyway. Both frames visit the tree through a renderer that
// draws nothing, so the figures are the core's own, not the rasteriser's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The simulated time passed to each mainLoop call, whatever the real duration of the frame.
constexpr float kFrame = 1.0f / 60.0f;

// Takes the draws and throws them away.
class NoDraw final : public Renderer {
public:
    void beginFrame(Color4B) override { drawCalls_ = 0; }
    void endFrame() override {}
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int) override { ++drawCalls_; }
    void fillRect(const Rect&, Color4B) override { ++drawCalls_; }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

NoDraw noDraw;

void startScene(int nodes, int timers, bool moving, long* fired) {
    Director* d = Director::getInstance();
    d->reset();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->setContentSize({40, 40});
        n->setPosition(float(i % 64) * 20, float(i / 64) * 20);
        layer->addChild(n, i % 7);
        if (!moving) continue;
        // A mix of the kinds of actions a screen runs.
        switch (i % 4) {
            case 0:
                n->runAction(RepeatForever::create(RotateBy::create(2, 360)));
                break;
            case 1:
                n->runAction(RepeatForever::create(
                    Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})})));
                break;
            case 2:
                n->runAction(RepeatForever::create(EaseSineInOut::create(ScaleTo::create(1, 1.5f))));
                break;
            default:
                n->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.7f), FadeIn::create(0.7f)})));
                break;
        }
        if (i < timers) n->schedule([fired](float) { ++*fired; }, 1.0f + float(i % 5) * 0.1f, "timer");
    }
    d->setRenderer(&noDraw);
    d->runWithScene(scene);
    d->mainLoop(kFrame);
}

void frame(benchmark::State& state, int nodes, int timers, bool moving) {
    long fired = 0;
    startScene(nodes, timers, moving, &fired);
    Director* d = Director::getInstance();
    for (auto _ : state) d->mainLoop(kFrame);
    benchmark::DoNotOptimize(fired);
    d->reset();
}

void BM_Frame2000NodesStill(benchmark::State& state) { frame(state, 2000, 0, false); }
void BM_Frame2000ActionsAnd200Timers(benchmark::State& state) { frame(state, 2000, 200, true); }

BENCHMARK(BM_Frame2000NodesStill);
BENCHMARK(BM_Frame2000ActionsAnd200Timers);

// Keeps each run's time per frame to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Skips aggregates and runs without iterations, and divides the total time by the iterations.
    // With repetitions, the last run of a name is the one kept.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                perFrame[r.run_name.function_name] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perFrame;  // seconds
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto full = reporter.perFrame.find("BM_Frame2000ActionsAnd200Timers");
    auto still = reporter.perFrame.find("BM_Frame2000NodesStill");
    if (full != reporter.perFrame.end() && still != reporter.perFrame.end() && still->second > 0) {
        std::printf(
            "frame with 2000 actions and 200 timers: %.3f ms (goal < 0.2 ms), %.2f x the same tree standing still "
            "(%.3f ms)\n",
            full->second * 1e3, full->second / still->second, still->second * 1e3);
    }
    benchmark::Shutdown();
    return 0;
}
