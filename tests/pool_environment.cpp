// Linked into every test program. Model rules make their rows with create(), which
// autoreleases them; without a frame loop nothing drains the pool, so it is drained
// once all tests have run, before the leak check looks.
#include <gtest/gtest.h>

#include "engine/ReleasePool.h"

namespace {
class DrainReleasePool : public ::testing::Environment {
public:
    void TearDown() override { engine::ReleasePool::getInstance()->clear(); }
};

[[maybe_unused]] ::testing::Environment* const kDrain = ::testing::AddGlobalTestEnvironment(new DrainReleasePool);
}  // namespace
