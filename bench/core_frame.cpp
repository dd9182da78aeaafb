// One headless frame (no renderer): a scene of 2,000 nodes each running an
// action plus 200 timers, against an empty frame measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// The simulated time passed to each mainLoop call, whatever the real duration of the frame.
constexpr float kFrame = 1.0f / 60.0f;

// The timers keep `fired` and write through it, so it must stay valid until the scene is gone.
void startScene(int nodes, int timers, long* fired) {
    Director* d = Director::getInstance();
    d->reset();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->setContentSize({40, 40});
        // Rows of 64 nodes, 20 apart: node 130 is in column 2 of row 2, at (40, 40).
        n->setPosition(float(i % 64) * 20, float(i / 64) * 20);
        layer->addChild(n, i % 7);
        // A mix of the kinds of actions a screen runs.
        switch (i % 4) {
            case 0: n->runAction(RepeatForever::create(RotateBy::create(2, 360))); break;
            case 1:
                n->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0})})));
                break;
            case 2: n->runAction(RepeatForever::create(EaseSineInOut::create(ScaleTo::create(1, 1.5f)))); break;
            default:
                n->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.7f), FadeIn::create(0.7f)})));
                break;
        }
        // Intervals run from 1.0 to 1.4 seconds, so the timers do not all fire in the same frame;
        // node 3 gets 1.3.
        if (i < timers) n->schedule([fired](float) { ++*fired; }, 1.0f + float(i % 5) * 0.1f, "timer");
    }
    d->runWithScene(scene);
    // One frame runs before the measuring starts, to keep first-frame work out of the timed loop.
    d->mainLoop(kFrame);
}

void frame(benchmark::State& state, int nodes, int timers) {
    long fired = 0;
    startScene(nodes, timers, &fired);
    Director* d = Director::getInstance();
    for (auto _ : state) d->mainLoop(kFrame);
    benchmark::DoNotOptimize(fired);
    // Must come before `fired` goes out of scope, since the timers hold its address.
    d->reset();
}

// The baseline still has a scene and a layer, only without nodes.
void BM_EmptyFrame(benchmark::State& state) { frame(state, 0, 0); }
void BM_Frame2000ActionsAnd200Timers(benchmark::State& state) { frame(state, 2000, 200); }

BENCHMARK(BM_EmptyFrame);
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
    auto empty = reporter.perFrame.find("BM_EmptyFrame");
    // A command-line filter can leave either benchmark out, and then no ratio is printed. For
    // example, 0.00015 s against 0.0000001 s prints 0.150 ms, 1500 x and 100.0 ns.
    if (full != reporter.perFrame.end() && empty != reporter.perFrame.end() && empty->second > 0) {
        std::printf("frame with 2000 actions and 200 timers: %.3f ms (goal < 0.2 ms), %.0f x an empty frame (%.1f ns)\n",
                    full->second * 1e3, full->second / empty->second, empty->second * 1e9);
    }
    benchmark::Shutdown();
    return 0;
}
