/*
 * Starts the game on the logo scene and ties the director's animation and the background music to
 * the application's moves between foreground and background.
 */
#include "AppDelegate.h"

#include "UtilTools/MusicManager.h"
#include "UtilTools/UtilTools.h"
#include "View/LogoScene.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"

bool AppDelegate::applicationDidFinishLaunching() {
    // The window itself ("Verdalune", 1280 x 720) is opened by the platform
    // backend before this is called.
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(1.0 / 60.0);
    engine::Scene* scene = CLogoScene::createScene();
    // A null scene ends start-up here, so the director is never given one to run.
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    auto* director = engine::Director::getInstance();
    director->stopAnimation();
    director->end();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    // A stored value of 0 keeps the music paused on return, although the animation restarts.
    if (UtilTools::getIntegerForKey(MusicManager::kMusicKey) != 0)
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
