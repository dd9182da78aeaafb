/*
 * Plays one music track and many short effects through SDL_mixer, and keeps its own record of what
 * should be playing. That record (music_, musicFullPath_, suspended_, the volumes) is updated even
 * with no device open, so callers behave the same without sound and openDevice() can start music
 * requested earlier. Effects are known by ids, which channelOwner_ ties to mixer channels, and
 * loaded sounds are cached in chunks_ by full path. suspend() and resume() lie over the game's own
 * pause state without changing it.
 */
#include "engine/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Maps 0..1 to the mixer's integer scale, so 0.5 gives half of MIX_MAX_VOLUME. The clamp also
// catches products above 1, such as volume times gain.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

Mix_Music* asMusic(void* p) { return static_cast<Mix_Music*>(p); }
Mix_Chunk* asChunk(void* p) { return static_cast<Mix_Chunk*>(p); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::~AudioEngine() { closeDevice(); }

bool AudioEngine::openDevice() {
    if (device_) return true;
    // A failed attempt is not repeated, so its warning is logged once.
    if (deviceTried_) return false;
    deviceTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning("no sound: %s", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning("no sound: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // One entry per channel; 0 means that no effect has used it.
    channelOwner_.assign(kChannels, 0);
    device_ = true;
    // The volume may have been set while there was no device to receive it.
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // Music the game started before the device opened starts now.
    if (music_ != MusicState::Stopped && loadMusic(musicFullPath_)) {
        Mix_PlayMusic(asMusic(musicData_), musicLoop_ ? -1 : 1);
        // The track is started and then paused, so that a later resume has something to continue.
        if (music_ == MusicState::Paused || suspended_) Mix_PauseMusic();
    }
    return true;
}

void AudioEngine::closeDevice() {
    if (!device_) return;
    // Must come while device_ is still true and the mixer is open, because end() frees the music
    // and chunks through the mixer.
    end();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = false;
    deviceTried_ = false;
}

// Callers take an empty result as "not found".
std::string AudioEngine::resolve(const std::string& path) const {
    return path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
}

// Holds at most one track, and reports success without a device because there is nothing to load
// yet. If loading fails, the old track is already freed while musicFullPath_ may still name it,
// which is why the reuse test also needs musicData_.
bool AudioEngine::loadMusic(const std::string& fullPath) {
    if (!device_) return true;
    if (musicData_ && musicFullPath_ == fullPath) return true;
    if (musicData_) {
        Mix_HaltMusic();
        Mix_FreeMusic(asMusic(musicData_));
        musicData_ = nullptr;
    }
    musicData_ = Mix_LoadMUS(fullPath.c_str());
    if (!musicData_) {
        Log::error("cannot load music %s: %s", fullPath.c_str(), Mix_GetError());
        return false;
    }
    musicFullPath_ = fullPath;
    return true;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    const std::string full = resolve(path);
    if (full.empty()) {
        Log::error("cannot find music %s", path.c_str());
        return;
    }
    // Loading replaces the single track held, so a preload is skipped while music is playing or
    // paused.
    if (device_ && music_ == MusicState::Stopped) loadMusic(full);
}

// A path that cannot be found also stops the current music. Without a device the request is only
// recorded.
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string full = resolve(path);
    if (full.empty()) {
        Log::error("cannot find music %s", path.c_str());
        stopBackgroundMusic();
        return;
    }
    musicPath_ = path;
    musicLoop_ = loop;
    if (device_) {
        if (!loadMusic(full)) {
            music_ = MusicState::Stopped;
            return;
        }
        if (Mix_PlayMusic(asMusic(musicData_), loop ? -1 : 1) != 0) {
            Log::error("cannot play music %s: %s", path.c_str(), Mix_GetError());
            music_ = MusicState::Stopped;
            return;
        }
        // music_ still becomes Playing below, and that is what makes resume() let the track be
        // heard.
        if (suspended_) Mix_PauseMusic();
    }
    musicFullPath_ = full;
    music_ = MusicState::Playing;
}

// Unless releaseData is set the track stays loaded, and playing the same file again skips the
// load.
void AudioEngine::stopBackgroundMusic(bool releaseData) {
    music_ = MusicState::Stopped;
    if (!device_) return;
    Mix_HaltMusic();
    if (releaseData && musicData_) {
        Mix_FreeMusic(asMusic(musicData_));
        musicData_ = nullptr;
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (music_ != MusicState::Playing) return;
    music_ = MusicState::Paused;
    if (device_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    if (music_ != MusicState::Paused) return;
    music_ = MusicState::Playing;
    // During suspension only the state changes; resume() then sees Playing and continues the
    // music.
    if (device_ && !suspended_) Mix_ResumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    if (device_ && music_ != MusicState::Stopped) Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    if (music_ != MusicState::Playing) return false;
    // Music without looping ends by itself.
    return !device_ || musicLoop_ || Mix_PlayingMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    if (device_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

// chunks_ owns the result, which stays valid until unloadEffect() or end(). A failed load is not
// remembered, so the next request tries again.
void* AudioEngine::chunkFor(const std::string& fullPath) {
    if (auto it = chunks_.find(fullPath); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        Log::error("cannot load sound %s: %s", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[fullPath] = chunk;
    return chunk;
}

// An entry outlives its sound until another effect takes the channel; from then on the old id
// finds nothing. Id 0 is refused because unused entries hold 0.
int AudioEngine::channelOf(unsigned id) const {
    if (!device_ || id == 0) return -1;
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) return static_cast<int>(ch);
    return -1;
}

// Returns 0 if the file is missing or cannot be loaded. Otherwise the caller gets an id even when
// nothing is heard: no device, suspended, or no free channel. The unnamed parameter is ignored.
unsigned AudioEngine::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    const std::string full = resolve(path);
    if (full.empty()) {
        Log::error("cannot find sound %s", path.c_str());
        return 0;
    }
    const unsigned id = nextEffectId_++;
    // Skips 0 when the counter wraps, since 0 means failure.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    ++effectsPlayed_;
    lastEffect_ = path;
    if (!device_ || suspended_) return id;
    auto* chunk = asChunk(chunkFor(full));
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) return id;  // every channel busy: this one is dropped
    channelOwner_[static_cast<size_t>(ch)] = id;
    // A channel keeps the volume and panning of its last sound, so both are set for every effect.
    Mix_Volume(ch, mixVolume(effectsVolume_ * gain));
    const float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: p = 0 gives 255 and 255, p = 0.5 gives 128 left and 255
    // right, p = -1 gives 255 and 0.
    Mix_SetPanning(ch, static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f + p))));
    return id;
}

void AudioEngine::pauseEffect(unsigned id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}
void AudioEngine::resumeEffect(unsigned id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}
void AudioEngine::stopEffect(unsigned id) {
    if (int ch = channelOf(id); ch >= 0) Mix_HaltChannel(ch);
}
void AudioEngine::pauseAllEffects() {
    if (device_) Mix_Pause(-1);
}
void AudioEngine::resumeAllEffects() {
    // While suspended the call does nothing; resume() wakes the channels.
    if (device_ && !suspended_) Mix_Resume(-1);
}
void AudioEngine::stopAllEffects() {
    if (device_) Mix_HaltChannel(-1);
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string full = resolve(path);
    if (full.empty()) {
        Log::error("cannot find sound %s", path.c_str());
        return;
    }
    if (device_) chunkFor(full);
}

void AudioEngine::unloadEffect(const std::string& path) {
    auto it = chunks_.find(resolve(path));
    if (it == chunks_.end()) return;
    Mix_FreeChunk(asChunk(it->second));  // halts the channels playing it
    chunks_.erase(it);
}

// Applies to effects started from now on; those already playing keep their volume.
void AudioEngine::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.f, 1.f); }

void AudioEngine::suspend() {
    if (suspended_) return;
    suspended_ = true;
    if (!device_) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void AudioEngine::resume() {
    if (!suspended_) return;
    suspended_ = false;
    if (!device_) return;
    // Music the game itself paused stays paused.
    if (music_ == MusicState::Playing) Mix_ResumeMusic();
    Mix_Resume(-1);
}

void AudioEngine::end() {
    music_ = MusicState::Stopped;
    if (!device_) {
        chunks_.clear();
        return;
    }
    // Everything is halted before its data is freed.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (musicData_) Mix_FreeMusic(asMusic(musicData_));
    musicData_ = nullptr;
    musicFullPath_.clear();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(asChunk(chunk));
    chunks_.clear();
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

}  // namespace engine
