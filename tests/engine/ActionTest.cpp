/*
 * Checks the engine's actions on nodes of a running scene, with time moved on by whole frames of
 * 1/60 second. One table runs many kinds of action and compares the end state with exact targets,
 * and another does the same for the easing curves. The remaining tests cover time that is left
 * over inside a frame, removal, pausing, tags and frame animation. Nodes come from makeNode(),
 * whose starting values the expected numbers are built on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "support/HeadlessFixture.h"

using namespace engine;

class ActionTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        scene_ = Scene::create();
        runScene(scene_);
    }
    // The starting values differ from a plain node's so that relative and absolute actions give
    // different results. MoveBy of (33.3, -7) ends at (43.3, 13), for instance, and opacity 200
    // leaves room for fading both in and out.
    Node* makeNode() {
        Node* n = Node::create();
        n->setPosition(10, 20);
        n->setScale(2);
        n->setRotation(30);
        n->setOpacity(200);
        n->setColor({100, 100, 100});
        scene_->addChild(n);
        return n;
    }
    Scene* scene_ = nullptr;
};

namespace {

// One row of the table: `make` builds a fresh action when its turn comes, and `check` looks at the
// node after the action's full duration.
struct EndState {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> check;
};

}  // namespace

TEST_F(ActionTest, EveryActionEndsExactlyAtItsTarget) {
    const EndState cases[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(0.5f, {33.3f, -7});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10 + 33.3f, 13)); }},
        {"MoveTo",
         [] {
             return MoveTo::create(0.5f, {-5, 400});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-5, 400)); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 1.5f, 0.5f); },
         [](Node* n) {
             // The factors multiply the starting scale of 2: 2 * 1.5 is 3 and 2 * 0.5 is 1.
             EXPECT_FLOAT_EQ(n->getScaleX(), 3);
             EXPECT_FLOAT_EQ(n->getScaleY(), 1);
         }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 0.7f); }, [](Node* n) { EXPECT_EQ(n->getScaleY(), 0.7f); }},
        {"FadeIn", [] { return FadeIn::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 17); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 17); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 400); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 430); }},
        {"RotateTo", [] { return RotateTo::create(0.5f, -90); }, [](Node* n) { EXPECT_EQ(n->getRotation(), -90); }},
        {"TintTo", [] { return TintTo::create(0.5f, 1, 2, 3); },
         [](Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{1, 2, 3}));
         }},
        {"TintBy", [] { return TintBy::create(0.5f, 200, -150, 5); },
         [](Node* n) {
             // Each channel starts at 100 and is held within 0 to 255: 300 becomes 255, -50
             // becomes 0, and 105 stays.
             EXPECT_EQ(n->getColor(), (Color3B{255, 0, 105}));
         }},
        {"JumpBy",
         [] {
             // The height shapes only the way there. With no vertical distance to cover, the node
             // lands back at y 20 after its third jump.
             return JumpBy::create(0.5f, {100, 0}, 50, 3);
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(110, 20)); }},
        {"Blink keeps visibility", [] { return Blink::create(0.5f, 3); }, [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"Hide", [] { return Hide::create(); }, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Place",
         [] {
             return Place::create({1, 2});
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1, 2)); }},
        {"Sequence",
         [] {
             // Hide takes no time and must not end the sequence: the move after it still has to
             // bring the hidden node to y 30.
             return Sequence::create({MoveBy::create(0.2f, {10, 0}), DelayTime::create(0.1f), Hide::create(),
                                      MoveBy::create(0.2f, {0, 10})});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(20, 30));
             EXPECT_FALSE(n->isVisible());
         }},
        {"Spawn",
         [] {
             // The move ends at 0.3 s, while the spawn lasts as long as its longest member, 0.5 s.
             // The node has to stay at the move's target until then.
             return Spawn::create({MoveTo::create(0.3f, {0, 0}), FadeTo::create(0.5f, 9)});
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(0, 0));
             EXPECT_EQ(n->getOpacity(), 9);
         }},
        {"Repeat",
         [] {
             return Repeat::create(MoveBy::create(0.1f, {1, 0}), 5);
         },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 15); }},
        {"eased move",
         [] {
             // An elastic curve swings past its target on the way, so the exact landing is what
             // matters here.
             return EaseElasticOut::create(MoveTo::create(0.5f, {7, 7}));
         },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, 7)); }},
        {"reversed sequence",
         [] {
             // Reversing turns round both the order and each step: the scale is halved from 2 to
             // 1, then x goes from 10 to 0.
             return Sequence::create({MoveBy::create(0.2f, {10, 0}), ScaleBy::create(0.2f, 2)})->reverse();
         },
         [](Node* n) {
             EXPECT_FLOAT_EQ(n->getPositionX(), 0);
             EXPECT_FLOAT_EQ(n->getScale(), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = makeNode();
        FiniteTimeAction* a = c.make();
        ASSERT_NE(a, nullptr);
        n->runAction(a);
        // A duration of 0.5 s gives 30 frames. Instant actions have no duration, so at least one
        // frame is run to let them take effect.
        runFrames(std::max<int64_t>(1, std::llround(a->getDuration() * 60)));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "done after its duration";
        c.check(n);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, EasingsStartAtZeroAndEndAtOne) {
    using Make = std::function<ActionEase*(ActionInterval*)>;
    const std::pair<const char*, Make> eases[] = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 3); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
    };
    for (const auto& [name, make] : eases) {
        SCOPED_TRACE(name);
        // makeNode() places its node at (10, 20), so the move covers 100 units of x and leaves y
        // alone.
        ActionEase* e = make(MoveTo::create(1, {110, 20}));
        ASSERT_NE(e, nullptr);
        // The curve meets its ends without a jump,
        EXPECT_NEAR(e->ease(1e-5f), 0.0f, 0.03f);
        // The curve is sampled just inside its ends, not at 0 and 1 themselves, so that special
        // handling of the exact ends cannot hide a jump next to them.
        EXPECT_NEAR(e->ease(1 - 1e-5f), 1.0f, 0.03f);
        // ...and the eased action ends exactly where its inner action does.
        Node* n = makeNode();
        n->runAction(e);
        runSeconds(1);
        EXPECT_EQ(n->getPosition(), Vec2(110, 20));
        n->removeFromParent();
    }
}

TEST_F(ActionTest, AFrameSpanningSeveralStepsOfASequenceRunsEachInOrder) {
    Node* n = makeNode();
    std::vector<std::string> calls;
    // The timed steps add up to 0.011 s, less than one frame of about 0.0167 s. The second
    // callback records x, and 15 shows that the move had already been finished when it was called.
    n->runAction(
        Sequence::create({CallFunc::create([&] { calls.emplace_back("a"); }), MoveBy::create(0.01f, {5, 0}),
                          CallFunc::create([&] { calls.push_back("b:" + std::to_string(int(n->getPositionX()))); }),
                          DelayTime::create(0.001f), CallFunc::create([&] { calls.emplace_back("c"); })}));
    runFrames(1);  // 1/60 s covers the whole sequence
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b:15", "c"}));
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    Node* n = makeNode();
    n->setPosition(0, 0);
    n->runAction(RepeatForever::create(MoveBy::create(0.25f, {1, 0})));
    runSeconds(1.0);
    // Four whole runs; drift stays below one frame's share.
    EXPECT_NEAR(n->getPositionX(), 4.0f, 0.07f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    runSeconds(10);
    // 11 seconds hold 44 runs. The tolerance is the same as after one second, so an error that
    // grew with every repeat would fail here.
    EXPECT_NEAR(n->getPositionX(), 44.0f, 0.07f);
}

TEST_F(ActionTest, RemoveSelfInASequenceRemovesTheNodeAndStopsItsActions) {
    Node* n = makeNode();
    int after = 0;
    n->runAction(Sequence::create({DelayTime::create(0.1f), RemoveSelf::create()}));
    n->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    n->schedule([&](float) { ++after; }, 0.0f, "t");
    // Once the scene lets go of the node, this reference keeps it alive for the checks that
    // follow.
    RefPtr<Node> keep = n;
    runSeconds(0.2);
    EXPECT_EQ(n->getParent(), nullptr);
    // The endless rotation would still be running if only the sequence had ended, so 0 shows that
    // removal stops the other actions as well.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    int seen = after;
    runFrames(5);
    // The scheduled callback must have stopped too: five more frames may not raise its count.
    EXPECT_EQ(after, seen);
}

TEST_F(ActionTest, TargetedActionMovesTheOtherNode) {
    Node* a = makeNode();
    Node* b = makeNode();
    // Node `a` runs the action while `b` is the one that moves, so `a` must still be at its
    // starting place afterwards.
    a->runAction(TargetedAction::create(b, MoveTo::create(0.2f, {1, 1})));
    runSeconds(0.3);
    EXPECT_EQ(b->getPosition(), Vec2(1, 1));
    EXPECT_EQ(a->getPosition(), Vec2(10, 20));
}

TEST_F(ActionTest, TagsFindAndStopActionsAndAnActionCannotRunTwiceAtOnce) {
    Node* n = makeNode();
    Action* a = MoveBy::create(1, {100, 0});
    a->setTag(7);
    n->runAction(a);
    // Running the same action again while it is active must neither add a second entry nor disturb
    // the first, which the count and the tag lookup below confirm.
    n->runAction(a);  // refused
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(n->getActionByTag(7), a);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
}

TEST_F(ActionTest, ActionsOfAPausedNodeWait) {
    Node* n = makeNode();
    n->runAction(MoveBy::create(1, {60, 0}));
    runFrames(30);
    n->pause();
    runFrames(30);
    // At 60 units a second, 30 frames bring x from 10 to 40, and the 30 paused frames add nothing.
    // After resuming it reaches 70, not 100, so the paused time is not made up.
    EXPECT_NEAR(n->getPositionX(), 40, 0.01);
    n->resume();
    runFrames(30);
    EXPECT_NEAR(n->getPositionX(), 70, 0.01);
}

namespace {

// Records the frames shown on it.
class FrameProbe : public Node {
public:
    static FrameProbe* create() { return autoreleased(new FrameProbe()); }
    // Keeps the full history in `shown` and the latest frame in `current`, so a test can check the
    // order of the frames and not only the last one.
    void setDisplayFrame(SpriteFrame* f) override {
        shown.push_back(f);
        current = f;
    }
    SpriteFrame* getDisplayFrame() const override { return current; }
    std::vector<SpriteFrame*> shown;
    SpriteFrame* current = nullptr;
};

}  // namespace

TEST_F(ActionTest, AnimateShowsEveryFrameOfEveryLoopThenRestores) {
    std::vector<RefPtr<SpriteFrame>> frames;
    for (int i = 0; i < 3; ++i) {
        Image img;
        img.width = img.height = 2;
        // 2 by 2 pixels of 4 bytes each make 16 bytes.
        img.rgba.assign(16, uint8_t(i * 50));
        frames.emplace_back(SpriteFrame::create(Texture::create(std::move(img))));
        ASSERT_TRUE(frames.back());
    }
    // Three frames of 0.1 s played twice give the 0.6 s checked below.
    Animation* anim = Animation::create({frames[0].get(), frames[1].get(), frames[2].get()}, 0.1f, 2);
    anim->setRestoreOriginalFrame(true);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.6f);

    FrameProbe* p = FrameProbe::create();
    scene_->addChild(p);
    SpriteFrame* original = frames[2].get();
    // Set directly, not through setDisplayFrame, so that the starting frame does not appear in the
    // history.
    p->current = original;
    p->runAction(Animate::create(anim));
    runSeconds(0.7);
    // The original is the same object as the third frame, so it ends the list twice in a row: once
    // as the last step of the second loop and once as the restore.
    std::vector<SpriteFrame*> expected = {frames[0].get(), frames[1].get(), frames[2].get(), frames[0].get(),
                                          frames[1].get(), frames[2].get(), original};
    EXPECT_EQ(p->shown, expected);
}
