/*
 * Checks the node tree: child order, parent rules, coordinate conversion, inherited colour and
 * opacity, and what entering, leaving and dying do to callbacks, timers and actions. Most cases
 * build a few nodes, change one thing and read the result back at once. The lifetime cases put the
 * nodes under a running scene and count ticks over a known number of frames, holding an extra
 * reference where a node must outlive its removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/HeadlessFixture.h"
#include "support/Journal.h"

using namespace engine;

namespace {

// Reads the children in the order the parent holds them, so the tags spell out the sorting.
std::vector<int> tags(const Node* parent) {
    std::vector<int> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getTag());
    return out;
}

// Rotation goes through floating-point sines and cosines, so exact equality would be too strict.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

}  // namespace

class NodeTest : public HeadlessFixture {};

TEST_F(NodeTest, ChildrenSortByZAndTiesKeepInsertionOrder) {
    Node* p = Node::create();
    // The arguments after the node are z and tag. Tags 1, 3 and 5 share z 5 and must stay in that
    // order behind tag 2 (z -1) and tag 4 (z 0).
    p->addChild(Node::create(), 5, 1);
    p->addChild(Node::create(), -1, 2);
    p->addChild(Node::create(), 5, 3);
    p->addChild(Node::create(), 0, 4);
    p->addChild(Node::create(), 5, 5);
    EXPECT_EQ(tags(p), (std::vector<int>{2, 4, 1, 3, 5}));
    // A reordered child goes after those that already have its z.
    p->reorderChild(p->getChildByTag(1), 5);
    EXPECT_EQ(tags(p), (std::vector<int>{2, 4, 3, 5, 1}));
    // Changing z on the child itself has to re-sort the parent too: tag 2 goes from first to last.
    p->getChildByTag(2)->setLocalZOrder(9);
    EXPECT_EQ(tags(p), (std::vector<int>{4, 3, 5, 1, 2}));
}

TEST_F(NodeTest, RefusesSecondParentAndCycles) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    c->addChild(a);  // a cycle
    // A refused addChild() leaves both sides as they were: a stays without a parent, and further
    // down c stays with b while other gains no child.
    EXPECT_EQ(a->getParent(), nullptr);
    Node* other = Node::create();
    other->addChild(c);  // already has a parent
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_TRUE(log().contains("already has a parent"));
}

TEST_F(NodeTest, TransformsConvertBothWaysWithAnchorScaleAndRotation) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(10, 10);
    n->setRotation(90);  // clockwise
    parent->addChild(n);

    // The anchor sits at the position; the local +x axis points down after a
    // quarter turn clockwise.
    expectNear(n->convertToWorldSpace({20, 10}), {120, 70});
    // The point lies 10 to the right of the anchor (20,10). A clockwise quarter turn makes that 10
    // down, so it is at (10,0) in the parent; times 2 plus (100,50) gives (120,50).
    expectNear(n->convertToWorldSpace({30, 10}), {120, 50});
    expectNear(n->convertToNodeSpace({120, 50}), {30, 10});
    // The AR variant measures from the anchor instead of the lower left corner, so the anchor's
    // own world position comes back as zero.
    expectNear(n->convertToNodeSpaceAR({120, 70}), {0, 0});
    Rect box = n->getBoundingBox();  // in the parent: 20 x 40 around (10,10)
    // The box spans x 0 to 20 and y -10 to 30. The parent's scale of 2 plays no part in it.
    EXPECT_NEAR(box.minX(), 0, 1e-3);
    EXPECT_NEAR(box.minY(), -10, 1e-3);
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(NodeTest, LayersFillTheDesignAreaFromTheirCorner) {
    Layer* l = Layer::create();
    EXPECT_EQ(l->getContentSize(), Size(1280, 720));
    l->setPosition(10, 20);
    // The position is where the lower left corner goes. Placed by its centre, the layer would
    // start at (-630,-340) instead.
    EXPECT_EQ(l->getWorldBoundingBox(), Rect(10, 20, 1280, 720));
}

TEST_F(NodeTest, OpacityAndColourCascadeUnlessTurnedOff) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setOpacity(128);
    b->setOpacity(128);
    a->setColor({255, 0, 128});
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64, and c itself is fully
    // opaque.
    EXPECT_EQ(c->getDisplayedOpacity(), 64);
    EXPECT_EQ(c->getDisplayedColor(), (Color3B{255, 0, 128}));
    // The switch governs what b hands down, not what it receives: c falls back to its own 255,
    // while b still shows the 64 it gets by way of a.
    b->setCascadeOpacityEnabled(false);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeOnce) {
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    runScene(scene);
    auto* a = Journal<Node>::create("a", &log);
    // The child is attached before a enters the scene, so one addChild() has to carry both of them
    // in. A phase runs through the whole subtree, parent first, before the next phase begins.
    a->addChild(Journal<Node>::create("b", &log));
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "b.enter", "a.didFinish", "b.didFinish"}));
    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.exitStart", "b.exitStart", "a.exit", "b.exit", "a.cleanup", "b.cleanup"}));
}

TEST_F(NodeTest, CleanupStopsActionsAndTimersOfTheSubtree) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    child->runAction(MoveBy::create(10, {100, 0}));
    runFrames(2);
    EXPECT_EQ(ticks, 2);
    // Keeps the parent, and through it the child, alive after removal, so that the child can still
    // be questioned. Its timer and action must be gone, not merely paused.
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    runFrames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    parent->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    n->runAction(MoveBy::create(1, {60, 0}));
    runFrames(30);
    // Holds the node while it has no parent; the matching release() waits until the scene owns it
    // again.
    n->retain();
    n->removeFromParentAndCleanup(false);
    runFrames(30);
    EXPECT_EQ(ticks, 30);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01);
    scene->addChild(n);
    n->release();
    runFrames(30);
    // The 30 frames spent outside count for neither: the move stops at 30 of 60 and ends at 60
    // after 30 more frames, and the timer likewise goes from 30 to 60.
    EXPECT_EQ(ticks, 60);
    EXPECT_NEAR(n->getPositionX(), 60, 0.01);
}

TEST_F(NodeTest, TimersOfANodeNotYetRunningWaitForItsEntry) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* n = Node::create();
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    // With no parent yet, the node would not outlive the first frame without this reference.
    n->retain();
    runFrames(3);
    EXPECT_EQ(ticks, 0);
    scene->addChild(n);
    n->release();
    runFrames(3);
    // The three frames before entry are not made up for, otherwise this would be 6.
    EXPECT_EQ(ticks, 3);
}

TEST_F(NodeTest, ANodeDestroyedWithoutCleanupLeavesNoCallbackBehind) {
    // Per-frame update, a timer and an action on a node that dies after being
    // removed without cleanup: nothing may call into it afterwards.
    struct Counting : Node {
        int* updates;
        explicit Counting(int* u) : updates(u) {}
        void update(float) override { ++*updates; }
    };
    Scene* scene = Scene::create();
    runScene(scene);
    int updates = 0, ticks = 0;
    // Made with new, the node has no entry in the release pool, so removal destroys it on the spot
    // and not at the end of a frame.
    auto* n = new Counting(&updates);
    scene->addChild(n);
    n->release();  // the scene holds the only reference
    n->scheduleUpdate();
    n->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    runFrames(2);
    ASSERT_EQ(updates, 2);
    // Once the node is dead this serves purely as a lookup key and must not be turned back into a
    // node.
    void* address = n;
    n->removeFromParentAndCleanup(false);  // dies here
    runFrames(3);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(ticks, 2);
    // Nothing is kept under its address, where a new node could be born.
    auto* s = Director::getInstance()->getScheduler();
    EXPECT_FALSE(s->hasUpdate(address));
    // A pause mark left behind would make timers of a later object at the same address start out
    // paused.
    EXPECT_FALSE(s->isTargetPaused(address));
    EXPECT_EQ(s->timerCount(), 0u);
}
