/*
 * Checks which listeners a touch or a key reaches, in what order, and who is cut off when one of
 * them swallows or stops it. The fixture registers seven recording touch listeners on a small
 * running scene; a test changes their behaviour or the node tree, feeds events through Input and
 * compares the recorded names with the expected order. Whether a listener claims is looked up when
 * the touch arrives, while swallowing is set on the listener itself, so both can change between
 * touches without registering anything again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TransitionCrossFade.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// The two flags are independent: claims is what onTouchBegan returns, swallows is handed to
// setSwallowTouches(). The pair {false, true} therefore describes a listener that would swallow
// but turns the touch down.
struct Behaviour {
    bool claims = true;
    bool swallows = false;
};

}  // namespace

// Seven listeners: fixed -2 and -1, scene-graph on nodes a (z 1), b (z 2) and
// c (a child of b at z -1, so drawn before b), fixed +1 and +3. Topmost first,
// the scene-graph order is b, c, a.
class DispatcherTest : public HeadlessFixture {
protected:
    // The base set-up has to come first, since runScene() and the dispatcher belong to the engine
    // it prepares. Adding the nodes to the scene also gives them an owner, as the fixture keeps
    // plain pointers to them.
    void SetUp() override {
        HeadlessFixture::SetUp();
        scene_ = Scene::create();
        runScene(scene_);
        a_ = Node::create();
        b_ = Node::create();
        c_ = Node::create();
        scene_->addChild(a_, 1);
        scene_->addChild(b_, 2);
        b_->addChild(c_, -1);
        auto* d = dispatcher();
        // Registered out of order on purpose.
        d->addEventListenerWithFixedPriority(touch("+3"), 3);
        d->addEventListenerWithSceneGraphPriority(touch("a"), a_);
        d->addEventListenerWithFixedPriority(touch("-1"), -1);
        d->addEventListenerWithSceneGraphPriority(touch("c"), c_);
        d->addEventListenerWithFixedPriority(touch("+1"), 1);
        d->addEventListenerWithSceneGraphPriority(touch("b"), b_);
        d->addEventListenerWithFixedPriority(touch("-2"), -2);
    }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Builds a recording listener and files it under its name, but leaves registering to the
    // caller, who picks the kind of priority. The name is captured by value because the callbacks
    // run long after this call has returned.
    EventListenerTouchOneByOne* touch(const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            calls_.push_back(name + ".began");
            // A name without an entry gets a default Behaviour here, so an unconfigured listener
            // claims the touch.
            return behaviour_[name].claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls_.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls_.push_back(name + ".ended"); };
        listeners_[name] = l;
        return l;
    }

    // The name must have gone through touch() before: for an unknown one, listeners_[name] would
    // insert a null pointer and the call would go through it.
    void setBehaviour(const std::string& name, Behaviour b) {
        behaviour_[name] = b;
        listeners_[name]->setSwallowTouches(b.swallows);
    }

    // Picks the calls of one phase, in the order they came, and strips the suffix: with ".began",
    // the record "-2.began" gives "-2" and "-2.ended" is passed over.
    Names phase(const std::string& suffix) const {
        Names out;
        for (auto& c : calls_)
            if (c.size() > suffix.size() && c.compare(c.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(c.substr(0, c.size() - suffix.size()));
        return out;
    }

    Scene* scene_ = nullptr;
    Node *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
    std::map<std::string, Behaviour> behaviour_;
    // Plain pointers that hold no reference, so an entry may be used just as long as something
    // else keeps its listener alive.
    std::map<std::string, EventListenerTouchOneByOne*> listeners_;
    Names calls_;
};

TEST_F(DispatcherTest, OrderAndSwallowingAcrossFixedAndSceneGraphPriorities) {
    struct Case {
        const char* name;
        std::map<std::string, Behaviour> behaviours;
        // A listener belongs in began if the touch was offered to it, and in ended if it also
        // claimed the touch.
        Names began, ended;
    };
    const Names all = {"-2", "-1", "b", "c", "a", "+1", "+3"};
    // In the case where b declines, b is still asked, so began holds all seven names, but the
    // touch goes on to c and b is left out of ended. Where "-1" swallows, the scene-graph
    // listeners and the positive priorities are never asked.
    const Case cases[] = {
        {"nobody swallows", {}, all, all},
        {"a fixed negative swallows", {{"-1", {true, true}}}, {"-2", "-1"}, {"-2", "-1"}},
        {"the topmost node swallows", {{"b", {true, true}}}, {"-2", "-1", "b"}, {"-2", "-1", "b"}},
        {"the lowest node swallows", {{"a", {true, true}}}, {"-2", "-1", "b", "c", "a"}, {"-2", "-1", "b", "c", "a"}},
        {"a swallower that declines stops nothing", {{"b", {false, true}}}, all, {"-2", "-1", "c", "a", "+1", "+3"}},
        {"decliners get no end",
         {{"-2", {false, false}}, {"c", {false, false}}, {"+3", {false, false}}},
         all,
         {"-1", "b", "a", "+1"}},
        {"only the first swallower counts",
         {{"c", {true, true}}, {"a", {true, true}}},
         {"-2", "-1", "b", "c"},
         {"-2", "-1", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The listeners outlive a case, so all of them go back to claiming without swallowing
        // before the case sets its own exceptions.
        for (auto& [n, l] : listeners_) setBehaviour(n, {});
        for (auto& [n, b] : c.behaviours) setBehaviour(n, b);
        calls_.clear();
        Input::touchBegan(0, {5, 5});
        Input::touchMoved(0, {6, 6});
        // Ending the touch also frees id 0 for the next case.
        Input::touchEnded(0, {6, 6});
        EXPECT_EQ(phase(".began"), c.began);
        EXPECT_EQ(phase(".moved"), c.ended) << "moves go to the same claimers as the end";
        EXPECT_EQ(phase(".ended"), c.ended);
    }
}

// Raising a from z 1 to z 5 turns the order b, c, a into a, b, c with no listener registered
// again. The child c moves along with b, as it is drawn within b's subtree.
TEST_F(DispatcherTest, DrawingOrderFollowsZChangesAtDispatchTime) {
    a_->setLocalZOrder(5);  // now above b
    Input::touchBegan(0, {1, 1});
    Input::touchEnded(0, {1, 1});
    EXPECT_EQ(phase(".began"), (Names{"-2", "-1", "a", "b", "c", "+1", "+3"}));
}

TEST_F(DispatcherTest, ListenersOfNodesNotRunningGetNothing) {
    // The scene gives up its reference on removal, so this one guarantees that b can be added
    // back. The child c is kept by b.
    RefPtr<Node> keep = b_;
    b_->removeFromParentAndCleanup(false);  // b and its child c leave the scene
    Input::touchBegan(0, {1, 1});
    Input::touchEnded(0, {1, 1});
    EXPECT_EQ(phase(".began"), (Names{"-2", "-1", "a", "+1", "+3"}));
    calls_.clear();
    // Adding b back is enough to bring both listeners back to their old places, because removal
    // without cleanup left them registered.
    scene_->addChild(b_, 2);
    Input::touchBegan(0, {1, 1});
    EXPECT_EQ(phase(".began"), (Names{"-2", "-1", "b", "c", "a", "+1", "+3"}));
}

TEST_F(DispatcherTest, AnExplicitPriorityMakesANodeListenerFixedButStillBoundToTheNode) {
    // With -5 the listener runs before "-2" and leaves its place among the scene-graph listeners.
    // The second half shows that it still falls silent when a leaves the scene.
    dispatcher()->setPriority(listeners_["a"], -5);
    Input::touchBegan(0, {1, 1});
    Input::touchEnded(0, {1, 1});
    EXPECT_EQ(phase(".began"), (Names{"a", "-2", "-1", "b", "c", "+1", "+3"}));

    calls_.clear();
    RefPtr<Node> keep = a_;
    a_->removeFromParentAndCleanup(false);
    Input::touchBegan(0, {1, 1});
    Input::touchEnded(0, {1, 1});
    EXPECT_EQ(phase(".began"), (Names{"-2", "-1", "b", "c", "+1", "+3"})) << "paused while its node is away";

    size_t before = dispatcher()->listenerCount();
    keep = nullptr;  // the node dies, and its listener with it
    // References waiting in the release pool are dropped when a frame ends, so the count is read
    // after one. From here on a_ and listeners_["a"] must not be used.
    runFrames(1);
    EXPECT_EQ(dispatcher()->listenerCount(), before - 1);
}

TEST_F(DispatcherTest, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
    std::vector<std::vector<int>> seen;
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [&](const std::vector<Touch*>& ts, Event*) {
        std::vector<int> ids;
        ids.reserve(ts.size());
        for (auto* t : ts) ids.push_back(t->getId());
        seen.push_back(ids);
    };
    // Even at -10, ahead of all the one-by-one listeners, this one sees what they left over, so
    // their pass comes first whatever the priorities are.
    dispatcher()->addEventListenerWithFixedPriority(all, -10);
    Input::touchesBegan({{1, {0, 0}}, {2, {1, 1}}});
    // Touches 1 and 2 were claimed but not swallowed, so they arrived together in one call. Once b
    // swallows, nothing is left of touch 3 and the callback is not called at all, not even with an
    // empty list; hence one entry in seen.
    setBehaviour("b", {true, true});
    Input::touchesBegan({{3, {0, 0}}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (std::vector<int>{1, 2}));
}

TEST_F(DispatcherTest, ListenersRemovedOrAddedDuringDispatchTakeEffectSafely) {
    // b removes a's listener and adds a new one while the touch is delivered.
    auto* late = touch("late");
    // This replaces the recording callback of b, so it has to write its own record for phase() to
    // find. The listener of a comes after b and c and has not been reached yet: removing it must
    // take effect within this same touch. The new listener would sort first at -100, but it has to
    // wait for the next touch.
    listeners_["b"]->onTouchBegan = [&](Touch*, Event*) {
        calls_.push_back("b.began");
        dispatcher()->removeEventListener(listeners_["a"]);
        dispatcher()->addEventListenerWithFixedPriority(late, -100);
        return true;
    };
    Input::touchBegan(0, {1, 1});
    EXPECT_EQ(phase(".began"), (Names{"-2", "-1", "b", "c", "+1", "+3"}));
    Input::touchEnded(0, {1, 1});
    calls_.clear();
    Input::touchBegan(0, {1, 1});
    EXPECT_EQ(phase(".began").front(), "late");
}

TEST_F(DispatcherTest, KeyboardFollowsTheSameOrderAndStopPropagationEndsIt) {
    Names keys;
    auto key = [&](const std::string& name, bool stop) {
        auto* l = EventListenerKeyboard::create();
        // The list is captured by reference and the rest by value, since name and stop are gone
        // once key() returns.
        l->onKeyReleased = [&keys, name, stop](KeyCode k, Event* e) {
            if (k != KeyCode::Back) return;
            keys.push_back(name);
            if (stop) e->stopPropagation();
        };
        return l;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(key("a", false), a_);
    // Although a was registered first, b is drawn above it and gets the key after "-1". It then
    // stops the event, which keeps it from both a and the fixed "+1".
    dispatcher()->addEventListenerWithSceneGraphPriority(key("b", true), b_);
    dispatcher()->addEventListenerWithFixedPriority(key("-1", false), -1);
    dispatcher()->addEventListenerWithFixedPriority(key("+1", false), 1);
    Input::keyReleased(KeyCode::Back);
    EXPECT_EQ(keys, (Names{"-1", "b"}));
}

TEST_F(DispatcherTest, NothingIsDeliveredDuringATransition) {
    Director::getInstance()->replaceScene(TransitionCrossFade::create(1, Scene::create()));
    runFrames(1);
    // Without this check an empty record could also mean that the transition had not begun or was
    // already over. The fixed listeners are bound to no node, so their silence shows that dispatch
    // as a whole is held back.
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    Input::touchBegan(0, {1, 1});
    Input::touchEnded(0, {1, 1});
    EXPECT_TRUE(calls_.empty());
}
