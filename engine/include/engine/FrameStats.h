#pragma once
// Frame times and draw calls of a run, for the on-screen statistics (F3), the
// line printed at exit (`--stats`) and the script command `stats`. The whole
// run is kept in 0.01 ms steps up to 100 ms (longer frames count as 100 ms
// for the percentiles; the longest is kept exactly), the last few seconds
// frame by frame, so memory stays the same however long the run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    struct Summary {
        uint64_t frames = 0;
        double p50Ms = 0, p99Ms = 0, maxMs = 0;
        double drawCallsMean = 0;
        int drawCallsMax = 0;
    };

    static constexpr size_t kRecentFrames = 300;  // five seconds at 60 frames a second

    // One frame: the time it took to make (timers, actions, drawing) and its draw calls.
    void record(double ms, int drawCalls);
    void reset();

    Summary total() const;
    Summary recent() const;
    uint64_t frames() const { return frames_; }
    int lastDrawCalls() const { return lastDrawCalls_; }

    // "frames 1200, frame time p50 0.61 ms, p99 1.20 ms, max 3.40 ms, draw calls 85 a frame (max 120)"
    static std::string describe(const Summary& s);

private:
    static constexpr int kSteps = 10000;  // 0.01 ms each
    std::array<uint32_t, kSteps + 1> histogram_{};
    uint64_t frames_ = 0;
    double maxMs_ = 0;
    uint64_t drawCallsSum_ = 0;
    int drawCallsMax_ = 0;
    int lastDrawCalls_ = 0;
    struct Frame {
        float ms;
        int drawCalls;
    };
    std::vector<Frame> ring_;
    size_t next_ = 0;
};

}  // namespace engine
