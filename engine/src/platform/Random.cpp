/*
 * Wraps the C library's drand48 family, whose shared state makes equal seeds repeat the same
 * sequence.
 */
#include "engine/Random.h"

#include <cstdlib>

namespace engine {

void Random::seed(long seedValue) { srand48(seedValue); }
long Random::next() { return lrand48(); }
double Random::nextDouble() { return drand48(); }

long Random::nextBelow(long bound) {
    // Also keeps the remainder below from dividing by zero.
    if (bound <= 0) return 0;
    return lrand48() % bound;
}

}  // namespace engine
