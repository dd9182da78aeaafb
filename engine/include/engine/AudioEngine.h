#pragma once
// Background music and sound effects (MP3, Ogg Vorbis). Until a backend opens
// a sound device, and whenever none can be opened, everything is silent but
// keeps its state (what plays, paused or not, volumes), so the game behaves
// the same with and without sound. Nothing here ever fails the caller.
// Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Opens the default output. False (logged once) when there is none.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const { return device_; }

    // ---- background music: one at a time
    void preloadBackgroundMusic(const std::string& path);
    // Starts from the beginning; a missing or unreadable file is logged and
    // leaves the music stopped.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // `releaseData` also frees the decoded music.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // Started and neither paused nor stopped (nor finished, for music
    // played without looping on a device).
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const { return music_ == MusicState::Paused; }
    // The file last started, also while paused or after a stop.
    const std::string& getBackgroundMusicPath() const { return musicPath_; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    // ---- effects
    // Returns the effect's id, or 0 when the file is missing or unreadable.
    // Pitch is not supported by the mixer and is ignored; pan -1 (left) .. 1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    // Effects started so far and the last one, for logs and tests.
    uint64_t getEffectsPlayedCount() const { return effectsPlayed_; }
    const std::string& getLastEffectPath() const { return lastEffect_; }

    // While the window is minimised: silences music and effects without
    // changing what the game asked for; resume restores exactly that.
    void suspend();
    void resume();
    bool isSuspended() const { return suspended_; }

    // Stops everything and frees every sound (the device stays open).
    void end();

private:
    AudioEngine() = default;
    ~AudioEngine();
    enum class MusicState { Stopped, Playing, Paused };
    std::string resolve(const std::string& path) const;
    void* chunkFor(const std::string& fullPath);  // Mix_Chunk*
    bool loadMusic(const std::string& fullPath);
    int channelOf(unsigned id) const;

    bool device_ = false;
    bool deviceTried_ = false;
    bool suspended_ = false;
    MusicState music_ = MusicState::Stopped;
    bool musicLoop_ = false;
    std::string musicPath_;
    std::string musicFullPath_;  // of the loaded music
    void* musicData_ = nullptr;  // Mix_Music*
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, void*> chunks_;  // full path -> Mix_Chunk*
    std::vector<unsigned> channelOwner_;   // effect id per mixer channel
    unsigned nextEffectId_ = 1;
    uint64_t effectsPlayed_ = 0;
    std::string lastEffect_;
};

}  // namespace engine
