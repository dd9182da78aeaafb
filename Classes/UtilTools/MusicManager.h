#pragma once
// Background music and sound effects, honouring the switches kept as coded
// integers: "xms" (music, 1 = on) and "xes" (effects, non-zero = on).
#include <string>

class MusicManager {
public:
    // The background-music file last started.
    static std::string m_cCurMusic;
    // True while the music is paused by the settings switch, so that turning it
    // on again resumes instead of restarting.
    static bool s_bIsMusicPlaying;

    static constexpr const char* kMusicKey = "xms";
    static constexpr const char* kEffectKey = "xes";
    static constexpr const char* kClick = "music/19.ogg";
    static constexpr const char* kOnPicture = "dialog/on.png";
    static constexpr const char* kOffPicture = "dialog/off.png";

    // Plays once when effects are on; otherwise nothing.
    static void playEffect(const std::string& file);
    // Starts the music (callers check "xms" first), remembers it, stores "xms" = 1.
    static void playBackgroundMusic(const std::string& file, bool loop);
    // Resumes music paused by the switch, or starts the remembered music from
    // its beginning; stores "xms" = 1.
    static void resumeBackgroundMusic();
    static void pauseBackgroundMusic();
    static void stopBackgroundMusic();

    // The settings dialog's switches (on touch-began). Each returns whether its
    // switch is now on; pictureFor() names the picture to show for that state.
    static bool toggleMusicSwitch();
    static bool toggleEffectSwitch();
    static bool isMusicSwitchOn();   // "xms" non-zero
    static bool isEffectSwitchOn();  // "xes" non-zero
    static const char* pictureFor(bool on) { return on ? kOnPicture : kOffPicture; }
};
