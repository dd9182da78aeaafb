#include "engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

// Whole seconds and a fraction kept apart, so that many small steps (frame
// times) add up exactly on top of a large epoch value.
struct Seconds {
    int64_t whole = 0;
    double fraction = 0;  // [0, 1)

    void add(double s) {
        // Far beyond any calendar, and keeps the conversion below defined.
        constexpr double kLimit = 1e15;
        if (!std::isfinite(s)) return;
        s = std::clamp(s, -kLimit, kLimit);
        double w = std::floor(s);
        whole += static_cast<int64_t>(w);
        fraction += s - w;
        // Sums of frame times land a hair below whole numbers; count those as reached.
        double carry = std::floor(fraction + 1e-9);
        whole += static_cast<int64_t>(carry);
        fraction = std::max(0.0, fraction - carry);
    }
};

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    Seconds manualTime;
    Seconds offset;  // added to the system time
};

ClockState& state() {
    static ClockState s;
    return s;
}

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int64_t Clock::now() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.manual) return s.manualTime.whole;
    double sys = systemSeconds();
    double whole = std::floor(sys);
    Seconds t{static_cast<int64_t>(whole), 0};
    t.add(sys - whole + s.offset.fraction);
    return t.whole + s.offset.whole;
}

std::tm Clock::localTime() { return localTime(now()); }

std::tm Clock::localTime(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void Clock::set(int64_t seconds) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.manual = true;
    s.manualTime = Seconds{seconds, 0};
}

void Clock::advance(double seconds) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    (s.manual ? s.manualTime : s.offset).add(seconds);
}

void Clock::useSystemTime() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.manual = false;
    s.offset = Seconds{};
}

bool Clock::isManual() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.manual;
}

}  // namespace engine
