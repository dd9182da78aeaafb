// Sound switches: effects honour "xes", the settings switches pause, resume or restart the music.
#include "UtilTools/MusicManager.h"
#include "UtilTools/UtilTools.h"
#include "data_fixture.h"
#include "engine/AudioEngine.h"

using namespace datatest;

namespace {

class DataMusicTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Has to follow DataTest::SetUp, which points the search path at an empty temporary asset
        // folder where the sound files do not exist.
        engine::FileUtils::getInstance()->setSearchPaths({VERDALUNE_SOURCE_ASSETS});
        // The audio engine and the MusicManager statics outlive a single test, so both are put
        // back to a known state: nothing playing, a current track chosen and the flag false.
        audio()->stopBackgroundMusic();
        MusicManager::m_cCurMusic = "music/bg.mp3";
        MusicManager::s_bIsMusicPlaying = false;
    }
    void TearDown() override {
        audio()->stopBackgroundMusic();
        DataTest::TearDown();
    }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
};

}  // namespace

TEST_F(DataMusicTest, EffectsPlayOnlyWhileTheirSwitchIsOn) {
    const struct {
        const char* title;
        int xes;  // -1 = absent
        bool plays;
    } cases[] = {{"absent", -1, false}, {"off", 0, false}, {"on", 1, true}, {"any non-zero", 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Removes the value left by the previous case; otherwise the "absent" row would depend on
        // the order of the table.
        engine::Preferences::getInstance()->deleteValueForKey("xes");
        if (c.xes >= 0) UtilTools::setIntegerForKey("xes", c.xes);
        // The counter runs on across tests, so the difference is what counts.
        uint64_t before = audio()->getEffectsPlayedCount();
        MusicManager::playEffect("music/6.ogg");
        EXPECT_EQ(audio()->getEffectsPlayedCount() - before, c.plays ? 1u : 0u);
        if (c.plays) {
            EXPECT_EQ(audio()->getLastEffectPath(), "music/6.ogg");
        }
    }
}

TEST_F(DataMusicTest, MusicSwitchPausesThenResumes) {
    UtilTools::setIntegerForKey("xms", 0);
    // Starting the music turns the switch on by itself: "xms" goes from the 0 set above to 1.
    MusicManager::playBackgroundMusic("music/bg.mp3", true);
    EXPECT_EQ(UtilTools::getIntegerForKey("xms"), 1);
    EXPECT_TRUE(MusicManager::isMusicSwitchOn());

    EXPECT_FALSE(MusicManager::toggleMusicSwitch());
    EXPECT_STREQ(MusicManager::pictureFor(false), "dialog/off.png");
    EXPECT_EQ(UtilTools::getIntegerForKey("xms"), 0);
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    // The flag stays true while the music is paused and turns false once the switch has resumed
    // it, so it cannot be read as "sound is audible now".
    EXPECT_TRUE(MusicManager::s_bIsMusicPlaying);

    EXPECT_TRUE(MusicManager::toggleMusicSwitch());
    EXPECT_EQ(UtilTools::getIntegerForKey("xms"), 1);
    EXPECT_FALSE(audio()->isBackgroundMusicPaused());
    EXPECT_FALSE(MusicManager::s_bIsMusicPlaying);
}

// Nothing has been played and the flag is false from SetUp, so there is no paused track to resume.
// Switching on then starts m_cCurMusic from the path set in SetUp.
TEST_F(DataMusicTest, MusicStoppedAtStartIsStartedAgainByTheSwitch) {
    UtilTools::setIntegerForKey("xms", 0);  // the switch was off at launch: nothing plays
    EXPECT_FALSE(MusicManager::isMusicSwitchOn());
    EXPECT_TRUE(MusicManager::toggleMusicSwitch());
    EXPECT_EQ(audio()->getBackgroundMusicPath(), "music/bg.mp3");
    EXPECT_FALSE(audio()->isBackgroundMusicPaused());
    EXPECT_EQ(UtilTools::getIntegerForKey("xms"), 1);
}

TEST_F(DataMusicTest, EffectSwitchFlipsBetweenOneAndZero) {
    UtilTools::setIntegerForKey("xes", 1);
    uint64_t before = audio()->getEffectsPlayedCount();
    EXPECT_FALSE(MusicManager::toggleEffectSwitch());  // the click is still heard
    EXPECT_EQ(audio()->getEffectsPlayedCount() - before, 1u);
    EXPECT_EQ(UtilTools::getIntegerForKey("xes"), 0);
    EXPECT_FALSE(MusicManager::isEffectSwitchOn());
    EXPECT_TRUE(MusicManager::toggleEffectSwitch());  // silent: effects were off
    // Still compared with the count taken before the first toggle, so 1 means the second toggle
    // added no sound.
    EXPECT_EQ(audio()->getEffectsPlayedCount() - before, 1u);
    EXPECT_EQ(UtilTools::getIntegerForKey("xes"), 1);
    // Playback and the switch treat such values differently: playEffect sounds for 7 in the test
    // above, but toggling from 5 goes to 1 and not to 0.
    UtilTools::setIntegerForKey("xes", 5);  // any other value counts as off for the switch
    EXPECT_TRUE(MusicManager::toggleEffectSwitch());
    EXPECT_EQ(UtilTools::getIntegerForKey("xes"), 1);
}
