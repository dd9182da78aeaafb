#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {

namespace {

struct ClockState {
    std::mutex mutex;
    bool manual = false;
    double manualSeconds = 0;  // manual time, fractional so small steps add up
    double offset = 0;         // added to the system time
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
    double t = s.manual ? s.manualSeconds : systemSeconds() + s.offset;
    return static_cast<int64_t>(std::floor(t));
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
    s.manualSeconds = static_cast<double>(seconds);
}

void Clock::advance(double seconds) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.manual)
        s.manualSeconds += seconds;
    else
        s.offset += seconds;
}

void Clock::useSystemTime() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.manual = false;
    s.offset = 0;
}

bool Clock::isManual() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.manual;
}

}  // namespace engine
