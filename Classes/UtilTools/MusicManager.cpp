/*
 * Passes sounds and music to the audio engine and keeps the two on/off switches in the
 * preferences. The switches are read afresh at each use, so a change takes effect at the next
 * call. Only the pause made by toggleMusicSwitch sets s_bIsMusicPlaying, which later tells
 * resumeBackgroundMusic whether to resume or start over.
 */
#include "UtilTools/MusicManager.h"

#include "UtilTools/UtilTools.h"
#include "engine/AudioEngine.h"

std::string MusicManager::m_cCurMusic = "music/bg.mp3";
bool MusicManager::s_bIsMusicPlaying = false;

void MusicManager::playEffect(const std::string& file) {
    if (UtilTools::getIntegerForKey(kEffectKey) != 0)
        engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void MusicManager::playBackgroundMusic(const std::string& file, bool loop) {
    engine::AudioEngine::getInstance()->playBackgroundMusic(file, loop);
    m_cCurMusic = file;
    UtilTools::setIntegerForKey(kMusicKey, 1);
}

void MusicManager::resumeBackgroundMusic() {
    auto* audio = engine::AudioEngine::getInstance();
    if (s_bIsMusicPlaying)
        audio->resumeBackgroundMusic();
    else
        audio->playBackgroundMusic(m_cCurMusic, true);
    UtilTools::setIntegerForKey(kMusicKey, 1);
    // The flag serves one resume; a later call starts the remembered file again unless the switch
    // has paused it in between.
    s_bIsMusicPlaying = false;
}

void MusicManager::pauseBackgroundMusic() { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void MusicManager::stopBackgroundMusic() { engine::AudioEngine::getInstance()->stopBackgroundMusic(); }

bool MusicManager::toggleMusicSwitch() {
    playEffect(kClick);
    if (UtilTools::getIntegerForKey(kMusicKey) == 1) {
        UtilTools::setIntegerForKey(kMusicKey, 0);
        pauseBackgroundMusic();
        s_bIsMusicPlaying = true;
        return false;
    }
    UtilTools::setIntegerForKey(kMusicKey, 1);
    resumeBackgroundMusic();
    return true;
}

bool MusicManager::toggleEffectSwitch() {
    // Played under the old setting, so switching effects off still clicks and switching them on is
    // silent.
    playEffect(kClick);
    bool wasOn = UtilTools::getIntegerForKey(kEffectKey) == 1;
    UtilTools::setIntegerForKey(kEffectKey, wasOn ? 0 : 1);
    return !wasOn;
}

bool MusicManager::isMusicSwitchOn() { return UtilTools::getIntegerForKey(kMusicKey) != 0; }

bool MusicManager::isEffectSwitchOn() { return UtilTools::getIntegerForKey(kEffectKey) != 0; }
