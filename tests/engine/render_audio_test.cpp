// Sound: the same state with and without a device, MP3 and Ogg Vorbis decode
// on a real (dummy) device, and bad files never fail the caller.
#include <gtest/gtest.h>

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "render_support.h"

using namespace engine;

namespace {

// The parameter says whether a device is opened, so each test runs once silent and once with sound
// output and must see the same states both times.
class Audio : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Set before the possible skip, because TearDown also runs for a skipped test and uses the
        // pointer.
        audio_ = AudioEngine::getInstance();
        if (GetParam() && !audio_->openDevice()) GTEST_SKIP() << "no audio device, not even a dummy one";
    }
    // The engine is shared by the tests, so playback is ended, a suspension is lifted and the
    // device is closed, which lets the next silent run start without one.
    void TearDown() override {
        audio_->end();
        audio_->resume();
        audio_->closeDevice();
    }
    AudioEngine* audio_ = nullptr;
    render_test::ScratchAssets assets_;
};

TEST_P(Audio, MusicStatesFollowTheCalls) {
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("music/bg.mp3", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->getBackgroundMusicPath(), "music/bg.mp3");
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio_->isBackgroundMusicPaused());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());

    // Minimising silences without changing what the game asked for; a pause
    // made meanwhile is kept after restoring.
    audio_->suspend();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    audio_->resume();
    EXPECT_TRUE(audio_->isBackgroundMusicPaused());
    audio_->resumeBackgroundMusic();

    // Stopping with false and with true must leave the same state: neither playing nor paused.
    audio_->stopBackgroundMusic(false);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio_->isBackgroundMusicPaused());
    audio_->resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic("music/bg.mp3", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic(true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());

    // Volumes are clamped to the range 0 to 1, so 3 is read back as 1 and -1 as 0.
    audio_->setBackgroundMusicVolume(3.0f);
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), 1.0f);
    audio_->setEffectsVolume(-1.0f);
    EXPECT_EQ(audio_->getEffectsVolume(), 0.0f);
    // Put back to full, because the volume lives in the shared engine and would otherwise stay at
    // 0 for later tests.
    audio_->setEffectsVolume(1.0f);
}

TEST_P(Audio, EffectsPlayAndAreCounted) {
    // The counter runs on across tests, so only the difference of two is checked.
    const uint64_t before = audio_->getEffectsPlayedCount();
    unsigned a = audio_->playEffect("music/19.ogg");
    unsigned b = audio_->playEffect("music/5.ogg", false, 1.0f, -1.0f, 0.5f);
    // An id of 0 stands for an effect that did not start, so a playing one must have another
    // value, and two effects must differ to be controlled separately.
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio_->getEffectsPlayedCount(), before + 2);
    EXPECT_EQ(audio_->getLastEffectPath(), "music/5.ogg");
    audio_->pauseEffect(a);
    audio_->resumeEffect(a);
    audio_->stopEffect(a);
    audio_->stopEffect(a);      // twice is harmless
    audio_->stopEffect(99999);  // so is an unknown id
    audio_->stopAllEffects();
}

TEST_P(Audio, MissingAndBrokenFilesAreLoggedNotFatal) {
    assets_.write("music/broken.mp3", "not music at all");
    assets_.write("music/broken.ogg", "not a sound at all");
    Log::Capture log;
    // A file that cannot be found must not count as playing, with or without a device, and the log
    // has to name it.
    audio_->playBackgroundMusic("music/none.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("music/none.mp3"));
    EXPECT_EQ(audio_->playEffect("music/none.ogg"), 0u);
    EXPECT_TRUE(log.contains("music/none.ogg"));
    if (audio_->hasDevice()) {
        // Only a device decodes; silent runs cannot tell a broken file.
        audio_->playBackgroundMusic("music/broken.mp3", true);
        EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
        EXPECT_EQ(audio_->playEffect("music/broken.ogg"), 0u);
        EXPECT_TRUE(log.contains("broken.ogg"));
    }
}

// The suffixes replace the bare parameter index in the test names, so a failure shows which mode
// it happened in.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutDevice, Audio, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Device" : "Silent"; });

}  // namespace
