// Particle systems and skeletal animation: file errors, emission over frame
// time, self-removal, movement events and interpolated poses.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/ReleasePool.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "render_support.h"

using namespace engine;

namespace {

// Writes small particle, atlas and armature files into a scratch folder, loads them through the
// engine, and steps the resulting nodes by hand to check counts, events and bone transforms.
// Particle tests start from one valid plist and override single keys; armature tests wrap movement
// and bone fragments in a JSON frame. An armature file must be registered with ArmatureDataManager
// before Armature::create can find it by name. Both fixtures share the texture, the step helper
// and a TearDown that empties the engine's singletons. Two tests load the game's own files
// instead.
std::string particleXml(const std::map<std::string, std::string>& overrides = {}) {
    // Values are whole XML elements, tag included, so an override can change a key's type as well
    // as its value. All variances are zero and the duration of -1 never runs out, which makes
    // particle counts predictable: 10 a second, each living 2 seconds.
    std::map<std::string, std::string> keys = {
        {"format", "<string>verdalune-particles</string>"},
        {"version", "<integer>1</integer>"},
        {"texture", "<string>dot.png</string>"},
        {"maxParticles", "<integer>50</integer>"},
        {"duration", "<real>-1</real>"},
        {"emissionRate", "<real>10</real>"},
        {"life", "<real>2</real>"},
        {"lifeVar", "<real>0</real>"},
        {"angle", "<real>90</real>"},
        {"angleVar", "<real>0</real>"},
        {"speed", "<real>100</real>"},
        {"speedVar", "<real>0</real>"},
        {"gravityX", "<real>0</real>"},
        {"gravityY", "<real>0</real>"},
        {"positionVarX", "<real>0</real>"},
        {"positionVarY", "<real>0</real>"},
        {"startSize", "<real>8</real>"},
        {"startSizeVar", "<real>0</real>"},
        {"endSize", "<real>4</real>"},
        {"startSpin", "<real>0</real>"},
        {"endSpin", "<real>0</real>"},
        {"startColor", "<string>{1,1,1,1}</string>"},
        {"endColor", "<string>{1,1,1,0}</string>"},
        {"additive", "<false/>"},
    };
    for (auto& [k, v] : overrides) keys[k] = v;
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    // The value "-" leaves the key out altogether, which is how the missing key case is made.
    for (auto& [k, v] : keys)
        if (v != "-") xml += "<key>" + k + "</key>" + v;
    return xml + "</dict></plist>";
}

class Effects : public ::testing::Test {
protected:
    void SetUp() override { assets_.writeSolidPng("fx/dot.png", 8, 8, {255, 255, 255, 255}); }
    // These singletons outlive a test, so a leftover armature called "test" or a cached dot.png
    // would be found by the next one. The pool is emptied before the textures are removed, so
    // pooled objects release what they hold first.
    void TearDown() override {
        ArmatureDataManager::getInstance()->clear();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        ReleasePool::getInstance()->clear();
        TextureCache::getInstance()->removeAllTextures();
    }
    static void step(Node* node, float seconds, float dt = 1.0f / 60) {
        // Calls update directly, with no Director or real clock involved. The margin of 1e-4
        // absorbs the rounding that builds up in t, which could otherwise add a step: 1 second at
        // 1/60 gives 60 updates, and 0.5 at 0.05 gives 10.
        for (float t = 0; t < seconds - 1e-4f; t += dt) node->update(dt);
    }
    render_test::ScratchAssets assets_;
};

TEST_F(Effects, ParticleFileErrorsNameTheKey) {
    // Each case breaks one thing in an otherwise valid file, so the logged text can be tied to
    // that fault.
    struct Case {
        const char* what;
        std::map<std::string, std::string> change;
        const char* logged;
    } cases[] = {
        {"wrong format", {{"format", "<string>atlas</string>"}}, "expected \"verdalune-particles\""},
        {"missing key", {{"life", "-"}}, "missing key \"life\""},
        {"wrong type", {{"additive", "<string>yes</string>"}}, "key \"additive\" should be a bool"},
        {"bad colour", {{"startColor", "<string>{1,1,1}</string>"}}, "\"startColor\" is not {r,g,b,a}"},
        {"negative rate", {{"emissionRate", "<real>-3</real>"}}, "must not be negative"},
        {"texture outside the folder", {{"texture", "<string>../../etc/x.png</string>"}}, "must name a file"},
        {"texture missing", {{"texture", "<string>none.png</string>"}}, "texture cannot be loaded"},
        {"absurd particle count", {{"maxParticles", "<integer>99999999</integer>"}}, "outside 0..100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same path, so each create call has to read the file afresh.
        assets_.write("fx/bad.plist", particleXml(c.change));
        Log::Capture log;
        EXPECT_EQ(ParticleSystem::create("fx/bad.plist"), nullptr);
        EXPECT_TRUE(log.contains(c.logged)) << render_test::firstLine(log);
        // The message must also name the file, since the key alone would not tell which file to
        // mend.
        EXPECT_TRUE(log.contains("fx/bad.plist"));
    }
    Log::Capture log;
    EXPECT_EQ(ParticleSystem::create("fx/none.plist"), nullptr);
    EXPECT_TRUE(log.contains("cannot read"));
}

TEST_F(Effects, EmissionFollowsFrameTimeAndTheCap) {
    assets_.write("fx/p.plist", particleXml());
    RefPtr<ParticleSystem> ps = ParticleSystem::create("fx/p.plist");
    ASSERT_NE(ps, nullptr);
    // RefPtr converts to the plain pointer that step takes, and keeps the system alive between the
    // calls.
    step(ps, 1.0f);
    EXPECT_NEAR(ps->getParticleCount(), 10, 1);  // 10 a second, none dead yet
    step(ps, 3.0f);
    // After 4 seconds 40 particles have been emitted, but those older than 2 seconds are gone: 10
    // x 2 = 20.
    EXPECT_NEAR(ps->getParticleCount(), 20, 1);  // steady state: rate x life
    ps->setTotalParticles(5);
    // The lower cap cuts the live particles from about 20 to 5 at once, before another update
    // runs.
    EXPECT_EQ(ps->getParticleCount(), 5);
    step(ps, 1.0f);
    // A further second would emit about 10 more, so this shows that emission respects the cap too.
    EXPECT_LE(ps->getParticleCount(), 5);

    // Same seed, same cloud.
    RefPtr<ParticleSystem> a = ParticleSystem::create("fx/p.plist");
    RefPtr<ParticleSystem> b = ParticleSystem::create("fx/p.plist");
    step(a, 0.5f);
    step(b, 0.5f);
    EXPECT_EQ(a->getParticleCount(), b->getParticleCount());
}

TEST_F(Effects, FiniteSystemStopsAndRemovesItselfWhenEmpty) {
    // Emission lasts 0.5 seconds at 10 a second, so about 5 particles are born, and the last of
    // them dies by 1.5 seconds.
    assets_.write("fx/burst.plist", particleXml({{"duration", "<real>0.5</real>"}, {"life", "<real>1</real>"}}));
    RefPtr<Node> parent = Node::create();
    ParticleSystem* ps = ParticleSystem::create("fx/burst.plist");
    ASSERT_NE(ps, nullptr);
    ps->setAutoRemoveOnFinish(true);
    parent->addChild(ps);
    // Once the system removes itself, the parent's reference is gone. Without this one, the checks
    // below could read a destroyed object through ps.
    RefPtr<ParticleSystem> keep(ps);
    step(ps, 0.6f);
    EXPECT_FALSE(ps->isActive());
    EXPECT_NEAR(ps->getParticleCount(), 5, 1);
    // At 0.6 seconds emission is over but the particles still live, so the system must stay
    // attached until they are gone.
    EXPECT_EQ(ps->getParent(), parent.get());
    // Brings the total to 1.7 seconds, past the death of the last particle.
    step(ps, 1.1f);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getParent(), nullptr);
}

TEST_F(Effects, GameParticleFilesLoad) {
    for (const char* f : {"particle/teaParticle/teaParticle.plist", "particle/fireParticle/fireParticle.plist",
                          "particle/fertilizerParticle/fertilizerParticle.plist"}) {
        Log::Capture log;
        RefPtr<ParticleSystem> ps = ParticleSystem::create(f);
        EXPECT_NE(ps, nullptr) << f;
        // Any logged line fails the test, even when the load succeeds, so warnings in these files
        // count as errors.
        for (const std::string& line : log.lines()) ADD_FAILURE() << f << ": " << line;
    }
}

// ---------------------------------------------------------------- armature

const char* kAtlas = R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>format</key><string>verdalune-atlas</string><key>version</key><integer>1</integer>
<key>texture</key><string>dot.png</string><key>size</key><string>{8,8}</string>
<key>frames</key><dict><key>bone.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
<key>w</key><integer>8</integer><key>h</key><integer>8</integer></dict></dict></dict></plist>)";

// Both arguments are raw JSON list contents without the brackets. By default "arm" is a root bone
// at x = 10 and "hand" is its child, 5 further along; passing bones replaces that pair entirely.
std::string armatureJson(const std::string& movements, const std::string& bones = "") {
    return R"({"format":"verdalune-armature","version":1,"atlas":"a.plist",
      "armature":{"name":"test","bones":[)" +
           (bones.empty() ? std::string(R"({"name":"arm","parent":"","frame":"bone.png","position":[10,0]},
           {"name":"hand","parent":"arm","frame":"bone.png","position":[5,0]})")
                          : bones) +
           R"(]},"movements":[)" + movements + "]}";
}

// Both movements last 10 frames at 10 frames a second, which is 1 second. A track position
// replaces the bone's own position instead of adding to it, while a track without positions, as in
// "once", leaves the arm at x = 10.
const char* kMovements = R"(
  {"name":"wave","frameRate":10,"duration":10,"loop":true,
   "tracks":{"arm":[{"frame":0,"position":[0,0]},{"frame":10,"position":[100,0]}]}},
  {"name":"once","frameRate":10,"duration":10,"loop":false,
   "tracks":{"arm":[{"frame":0,"rotation":0},{"frame":10,"rotation":90,"ease":"quadOut"}]}})";

class ArmatureTest : public Effects {
protected:
    void SetUp() override {
        // The base SetUp must run as well, because the atlas written next refers to its dot.png in
        // the same folder.
        Effects::SetUp();
        assets_.write("fx/a.plist", kAtlas);
    }
    // Returns null when the file is rejected. The name "test" is the one armatureJson writes, so
    // other JSON passed here must use it too. Callers that go on to use the armature hold it in a
    // RefPtr.
    Armature* load(const std::string& json) {
        assets_.write("fx/test.ExportJson", json);
        if (!ArmatureDataManager::getInstance()->addArmatureFileInfo("fx/test.ExportJson")) return nullptr;
        return Armature::create("test");
    }
};

TEST_F(ArmatureTest, MovementEventsStartLoopAndComplete) {
    RefPtr<Armature> arm = load(armatureJson(kMovements));
    ASSERT_NE(arm, nullptr);
    std::vector<std::pair<MovementEventType, std::string>> events;
    arm->getAnimation()->play("wave");
    // Set after play: the start event is still heard.
    arm->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, MovementEventType type, const std::string& id) { events.emplace_back(type, id); });
    step(arm, 0.5f, 0.05f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, MovementEventType::START);
    EXPECT_EQ(events[0].second, "wave");
    // Time runs from 0.5 to 2.5 seconds and passes the loop points at 1 and 2 seconds.
    step(arm, 2.0f, 0.05f);  // two full loops of 1 s
    int loops = 0;
    // The list still holds the start event, so loop events are counted by type and not by the size
    // of the list.
    for (auto& e : events) loops += e.first == MovementEventType::LOOP_COMPLETE;
    EXPECT_EQ(loops, 2);

    // A long frame covering two wraps still reports both.
    events.clear();
    // One update goes from 2.5 to 4.5 seconds and crosses the loop points at 3 and 4 seconds.
    arm->update(2.0f);
    EXPECT_EQ(events.size(), 2u);

    // Play once: complete fires once, the last pose holds.
    events.clear();
    arm->getAnimation()->play("once");
    // Runs 2 seconds past the end, so a completion event that repeated would show up in the count.
    step(arm, 3.0f, 0.05f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, MovementEventType::START);
    EXPECT_EQ(events[1].first, MovementEventType::COMPLETE);
    EXPECT_TRUE(arm->getAnimation()->isComplete());
    AffineTransform t;
    ASSERT_TRUE(arm->getBoneTransform("arm", t));
    // Rotated a quarter clockwise: the x axis points down.
    EXPECT_NEAR(t.apply({1, 0}).x, 10, 1e-3);
    // Turning (1, 0) clockwise by 90 degrees gives (0, -1), and the bone's own offset of 10 moves
    // it to (10, -1).
    EXPECT_NEAR(t.apply({1, 0}).y, -1, 1e-3);

    // A listener that stops the animation from inside an event is safe.
    arm->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string&) {
        if (type == MovementEventType::LOOP_COMPLETE) a->getAnimation()->stop();
    });
    arm->getAnimation()->play("wave");
    // The listener stops the movement at the first loop, 1 second in; the remaining updates run on
    // a stopped animation.
    step(arm, 3.0f, 0.05f);
    EXPECT_FALSE(arm->getAnimation()->isPlaying());

    Log::Capture log;
    arm->getAnimation()->play("no such movement");
    EXPECT_TRUE(log.contains("no movement \"no such movement\""));
}

TEST_F(ArmatureTest, PosesInterpolateAndCascadeToChildBones) {
    RefPtr<Armature> arm = load(armatureJson(kMovements));
    ASSERT_NE(arm, nullptr);
    arm->getAnimation()->play("wave");
    step(arm, 0.5f, 0.05f);  // frame 5 of 10, linear: arm at x = 50
    AffineTransform armT, handT;
    ASSERT_TRUE(arm->getBoneTransform("arm", armT));
    ASSERT_TRUE(arm->getBoneTransform("hand", handT));
    // The tolerance of 0.6 allows 0.06 of a frame, as the position moves 10 units per frame.
    EXPECT_NEAR(armT.tx, 50, 0.6);
    EXPECT_NEAR(handT.tx, armT.tx + 5, 1e-3);  // the hand rides on the arm

    // quadOut at half time has covered three quarters of the rotation.
    arm->getAnimation()->play("once");
    step(arm, 0.5f, 0.05f);
    ASSERT_TRUE(arm->getBoneTransform("arm", armT));
    // Clockwise angles count as positive here, so b is the negated sine and its sign is flipped
    // before atan2.
    const float degrees = std::atan2(-armT.b, armT.a) * 180 / 3.14159265f;
    // quadOut at half time is 1 - (1 - 0.5) x (1 - 0.5) = 0.75, and 0.75 x 90 = 67.5 degrees.
    EXPECT_NEAR(degrees, 67.5, 2.5);
}

TEST_F(ArmatureTest, MalformedFilesNameThePlace) {
    // The expected text is mostly the path to the faulty value, with list positions counted from
    // 0: tracks/arm/1/frame is the second key, whose frame 1 comes after frame 3.
    struct Case {
        const char* what;
        std::string json;
        const char* logged;
    } cases[] = {
        {"not JSON", "{\"format\": ", "at byte"},
        {"wrong format", R"({"format":"x","version":1})", "/format"},
        {"unknown parent", armatureJson(kMovements, R"({"name":"a","parent":"ghost"})"), "/armature/bones/0/parent"},
        {"parent cycle", armatureJson(kMovements, R"({"name":"a","parent":"b"},{"name":"b","parent":"a"})"), "cycle"},
        {"track of an unknown bone", armatureJson(R"({"name":"m","frameRate":30,"duration":5,"tracks":{"x":[]}})"),
         "/movements/0/tracks/x"},
        {"keys out of order",
         armatureJson(R"({"name":"m","frameRate":30,"duration":5,"tracks":{"arm":[{"frame":3},{"frame":1}]}})"),
         "/movements/0/tracks/arm/1/frame"},
        {"unknown ease",
         armatureJson(R"({"name":"m","frameRate":30,"duration":5,"tracks":{"arm":[{"frame":1,"ease":"wobble"}]}})"),
         "unknown ease \"wobble\""},
        {"atlas outside the folder", R"({"format":"verdalune-armature","version":1,"atlas":"../a.plist"})", "/atlas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the registry first, so the null lookup after the load speaks for this case
        // alone.
        ArmatureDataManager::getInstance()->clear();
        Log::Capture log;
        EXPECT_EQ(load(c.json), nullptr);
        EXPECT_TRUE(log.contains(c.logged)) << render_test::firstLine(log);
        // A rejected file must leave nothing registered, not even a partly read armature.
        EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("test"), nullptr);
    }
    Log::Capture log;
    EXPECT_EQ(Armature::create("never loaded"), nullptr);
    EXPECT_TRUE(log.contains("never loaded"));
}

TEST_F(ArmatureTest, GameLogoLoopsOnceEveryTwoAndAHalfSeconds) {
    ASSERT_TRUE(
        ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/logoAnimation/logoAnimation.ExportJson"));
    RefPtr<Armature> logo = Armature::create("logoAnimation");
    ASSERT_NE(logo, nullptr);
    EXPECT_GE(logo->getBoneNames().size(), 3u);
    int loops = 0;
    logo->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
        loops += type == MovementEventType::LOOP_COMPLETE;
    });
    logo->getAnimation()->play("logoAnimation");
    // 147 updates of 1/60 second reach 2.45 seconds, just short of the loop point; the 6 updates
    // of the next call reach 2.55 and cross it once.
    step(logo, 2.45f);
    EXPECT_EQ(loops, 0);
    step(logo, 0.1f);
    EXPECT_EQ(loops, 1);
}

}  // namespace
