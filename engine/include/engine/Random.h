#pragma once
// The one random source: the C library's 48-bit generator.
#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(long seedValue);  // srand48
    static long next();                // lrand48: 0 .. 2^31-1
    // Uniform in [0, bound) for bound > 0, else 0.
    static long nextBelow(long bound);
    static double nextDouble();  // drand48: [0, 1)
};

}  // namespace engine
