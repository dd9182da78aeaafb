/*
 * Checks who owns a reference-counted object and when it dies: through the release pool, by
 * explicit retain and release, or through RefPtr. Probe adds one to a counter in its destructor,
 * so a test sees the exact step at which the last reference goes.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/ReleasePool.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

// Counts its own destruction.
class Probe : public Node {
public:
    static Probe* create(int* deaths) {
        auto* p = new Probe();
        p->deaths_ = deaths;
        return autoreleased(p);
    }
    // The counter must outlive the probe, including one that the pool still holds.
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_ = nullptr;
};

}  // namespace

class ReleasePoolTest : public HeadlessFixture {};

TEST_F(ReleasePoolTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
    int deaths = 0;
    Probe* p = Probe::create(&deaths);
    // The pool takes over the reference that came with new and adds none of its own.
    EXPECT_EQ(p->getReferenceCount(), 1u);
    EXPECT_TRUE(ReleasePool::getInstance()->contains(p));
    EXPECT_EQ(deaths, 0);
    runFrames(1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(ReleasePoolTest, RetainedOrParentedObjectSurvivesTheFrame) {
    int deaths = 0;
    Probe* kept = Probe::create(&deaths);
    kept->retain();
    RefPtr<Probe> held = Probe::create(&deaths);
    Node* parent = Node::create();
    parent->retain();
    parent->addChild(Probe::create(&deaths));
    runFrames(3);
    EXPECT_EQ(deaths, 0);

    // Each of the three probes has one holder left by now, so letting go destroys it at once,
    // without waiting for a frame.
    kept->release();
    EXPECT_EQ(deaths, 1);
    held.reset();
    EXPECT_EQ(deaths, 2);
    parent->removeAllChildren();
    EXPECT_EQ(deaths, 3);
    parent->release();
}

TEST_F(ReleasePoolTest, ObjectAutoreleasedTwiceIsReleasedTwice) {
    int deaths = 0;
    Probe* p = Probe::create(&deaths);
    p->retain();
    // The count is 2 and the object is in the pool twice. If the pool merged the entries, one
    // reference would remain and the probe would survive the frame.
    p->autorelease();
    runFrames(1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(ReleasePoolTest, ObjectsAutoreleasedWhileDrainingDieInTheSameDrain) {
    // A destructor that creates autoreleased objects must not leave them behind.
    struct Spawner : Node {
        int* deaths;
        explicit Spawner(int* d) : deaths(d) {}
        ~Spawner() override { Probe::create(deaths); }
    };
    int deaths = 0;
    (new Spawner(&deaths))->autorelease();
    // The dying Spawner puts a Probe into the pool while it is being emptied, so a single pass
    // over the entries present at the start would miss it.
    ReleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ReleasePool::getInstance()->size(), 0u);
}

TEST_F(ReleasePoolTest, RefPtrCopiesMovesAndSelfAssignKeepCountsRight) {
    int deaths = 0;
    RefPtr<Probe> a = Probe::create(&deaths);
    // Lets the pool drop its reference, leaving a as the sole owner for the counts below.
    runFrames(1);
    ASSERT_EQ(a->getReferenceCount(), 1u);
    {
        RefPtr<Probe> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2u);
        RefPtr<Probe> c = std::move(b);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_FALSE(b);  // NOLINT(bugprone-use-after-move): moved-from must be empty
        c = c;            // self-assignment
        // Assigning the raw pointer already held must leave the count alone too: a and c make 2.
        c = a.get();
        EXPECT_EQ(a->getReferenceCount(), 2u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    // A pointer to the base class takes its own reference, so the probe survives the loss of a and
    // dies with base.
    RefPtr<Node> base = a;
    a = nullptr;
    EXPECT_EQ(deaths, 0);
    base = nullptr;
    EXPECT_EQ(deaths, 1);
}
