/*
 * Plays the logo once and hands over to the loading scene. The end of the first loop, a tap, a key
 * or a missing animation all lead to __goLoading(), where m_bLeaving lets only the first of them
 * through.
 */
#include "View/LogoScene.h"

#include "View/LoadingScene.h"
#include "View/SceneFactory.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/TransitionCrossFade.h"

using namespace engine;

Scene* CLogoScene::createScene() { return sceneWith(create()); }

CLogoScene* CLogoScene::create() { return initOrDelete(new CLogoScene()); }

bool CLogoScene::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    setScale(m_winSize.width / 1280, m_winSize.height / 720);

    Armature* armature = nullptr;
    if (ArmatureDataManager::getInstance()->addArmatureFileInfo(kAnimationFile))
        armature = Armature::create(kArmatureName);
    if (!armature) {
        // Without its animation the logo would never hand over; move on at once.
        Log::error("%s : %s", "CLogoScene::init", "logo animation missing, going straight to loading");
        // init() runs while createScene() is still building this scene, so the change of scene is
        // put off to the scheduler instead of being made here.
        scheduleOnce([this](float) { __goLoading(); }, 0, "goLoading");
        return true;
    }
    armature->getAnimation()->play(kArmatureName);
    armature->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
    addChild(armature);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature* a, MovementEventType type, const std::string& movement) {
            __onAnimationEvent(a, type, movement);
        });
    __addSkip();
    return true;
}

void CLogoScene::__addSkip() {
    // Someone who has seen the intro once need not sit through the logo again.
    if (Preferences::getInstance()->getIntegerForKey("xifp") == 0) return;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch; without it onTouchEnded would not be called and a tap could
    // not skip.
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    touches->onTouchEnded = [this](Touch*, Event*) { __goLoading(); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode, Event*) { __goLoading(); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

void CLogoScene::__onAnimationEvent(Armature* armature, MovementEventType type, const std::string&) {
    // Other movement events are ignored. The animation is stopped before leaving so that it does
    // not start a second loop under the cross-fade.
    if (type != MovementEventType::LOOP_COMPLETE) return;
    armature->getAnimation()->stop();
    __goLoading();
}

void CLogoScene::__goLoading() {
    if (m_bLeaving) return;
    // Set before the new scene is made: the fade takes a second, and a tap or key during it would
    // otherwise build another loading scene and restart the change.
    m_bLeaving = true;
    if (Scene* loading = CLoadingScene::scene())
        Director::getInstance()->replaceScene(TransitionCrossFade::create(1.0f, loading));
}
