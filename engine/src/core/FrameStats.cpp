/*
 * Collects the time and draw calls of each frame and sums them up as percentiles, maxima and
 * means. record() feeds two stores: a histogram in steps of 0.01 ms covering all frames since the
 * last reset in fixed memory, and a ring of the latest kRecentFrames. total() reads the first, so
 * its percentiles are rounded to a step; recent() sorts the second.
 */
#include "engine/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// The frame at or under which `percent` of the frames lie (nearest rank).
uint64_t rankOf(uint64_t frames, int percent) {
    // Adding 99 rounds the division up: 99 percent of 150 frames is 148.5, so rank 149. Ranks
    // start at 1.
    return std::max<uint64_t>(1, (frames * static_cast<uint64_t>(percent) + 99) / 100);
}

}  // namespace

void FrameStats::record(double ms, int drawCalls) {
    // Written as a negation so that NaN, which fails any comparison, becomes 0 too.
    if (!(ms >= 0)) ms = 0;
    // A slot holds times up to its upper edge: 16.664 ms gives 1666.4, so slot 1667. The 1e-9
    // keeps rounding noise from pushing an exact multiple into the next slot. Slower frames than
    // the range covers share the last slot.
    const int step = static_cast<int>(std::min<double>(kSteps, std::ceil(ms * 100 - 1e-9)));
    ++histogram_[static_cast<size_t>(std::max(0, step))];
    ++frames_;
    maxMs_ = std::max(maxMs_, ms);
    drawCalls = std::max(0, drawCalls);
    drawCallsSum_ += static_cast<uint64_t>(drawCalls);
    drawCallsMax_ = std::max(drawCallsMax_, drawCalls);
    lastDrawCalls_ = drawCalls;
    const Frame f{static_cast<float>(ms), drawCalls};
    if (ring_.size() < kRecentFrames) {
        ring_.push_back(f);
    } else {
        // Once the ring is full, next_ points at the oldest frame, which is overwritten.
        ring_[next_] = f;
        next_ = (next_ + 1) % kRecentFrames;
    }
}

void FrameStats::reset() { *this = FrameStats(); }

FrameStats::Summary FrameStats::total() const {
    Summary s;
    s.frames = frames_;
    if (frames_ == 0) return s;
    auto percentile = [&](int percent) {
        const uint64_t rank = rankOf(frames_, percent);
        uint64_t seen = 0;
        for (int i = 0; i <= kSteps; ++i) {
            seen += histogram_[static_cast<size_t>(i)];
            // The slot's upper edge can exceed every real time: a lone 16.664 ms frame would read
            // 16.67, so the true maximum caps it.
            if (seen >= rank) return std::min(maxMs_, i / 100.0);
        }
        return maxMs_;
    };
    s.p50Ms = percentile(50);
    s.p99Ms = percentile(99);
    s.maxMs = maxMs_;
    s.drawCallsMean = double(drawCallsSum_) / double(frames_);
    s.drawCallsMax = drawCallsMax_;
    return s;
}

FrameStats::Summary FrameStats::recent() const {
    Summary s;
    s.frames = ring_.size();
    if (ring_.empty()) return s;
    std::vector<float> ms;
    ms.reserve(ring_.size());
    uint64_t calls = 0;
    for (const Frame& f : ring_) {
        ms.push_back(f.ms);
        calls += static_cast<uint64_t>(f.drawCalls);
        s.drawCallsMax = std::max(s.drawCallsMax, f.drawCalls);
    }
    std::sort(ms.begin(), ms.end());
    // Ranks count from 1 and indices from 0.
    s.p50Ms = ms[rankOf(ms.size(), 50) - 1];
    s.p99Ms = ms[rankOf(ms.size(), 99) - 1];
    s.maxMs = ms.back();
    s.drawCallsMean = double(calls) / double(ring_.size());
    return s;
}

std::string FrameStats::describe(const Summary& s) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames %llu, frame time p50 %.2f ms, p99 %.2f ms, max %.2f ms, draw calls %.0f a frame (max %d)",
                  static_cast<unsigned long long>(s.frames), s.p50Ms, s.p99Ms, s.maxMs, s.drawCallsMean,
                  s.drawCallsMax);
    return line;
}

}  // namespace engine
