#pragma once
// The one source of wall-clock time. Normally the system clock; tests and
// scripts switch it to manual time, which moves only when told to.
#include <cstdint>
#include <ctime>

namespace engine {

class Clock {
public:
    // Seconds since 1970-01-01 UTC, whole seconds.
    static int64_t now();
    // Local calendar time of now() / of a given time.
    static std::tm localTime();
    static std::tm localTime(int64_t seconds);

    // Manual time, frozen at `seconds` until moved.
    static void set(int64_t seconds);
    // Moves the clock (manual or system) by a possibly fractional amount.
    static void advance(double seconds);
    // Back to the system clock with no offset.
    static void useSystemTime();
    static bool isManual();
};

}  // namespace engine
