#pragma once
// Sums of currencies and counts that must never wrap: a sum that would leave
// the 32-bit range is refused (or, where a caller prefers, saturated).
#include <climits>
#include <cmath>

namespace data {

// Stores a + b in `out` and returns true, or returns false and leaves `out` alone.
inline bool addWithinRange(int a, int b, int& out) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return false;
    out = sum;
    return true;
}

inline int addSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

// A real from content made an int: truncated toward zero like a cast, but
// clamped to the 32-bit range (NaN gives 0), where a cast would be undefined.
inline int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace data
