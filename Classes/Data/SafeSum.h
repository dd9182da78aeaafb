#pragma once
// Sums of currencies and counts that must never wrap: a sum that would leave
// the 32-bit range is refused (or, where a caller prefers, saturated).
#include <climits>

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

}  // namespace data
