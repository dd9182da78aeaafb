#include "AppDelegate.h"

#include "engine/Director.h"
#include "engine/Scene.h"

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(1.0 / 60.0);
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::Director::getInstance()->end();
}

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
