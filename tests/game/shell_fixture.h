#pragma once
// Headless fixture for the shell's screens: the atlases loaded up front, the
// registry and the sound state cleared, and helpers to build the main scene,
// touch widgets where they are drawn and read the player's state back.
#include <string>

#include "Data/CDataRW.h"
#include "UtilTools/MusicManager.h"
#include "UtilTools/UtilTools.h"
#include "View/GameManager.h"
#include "View/LoadingScene.h"
#include "View/MainGameScene.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "support/HeadlessFixture.h"

class ShellFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        CGameManager::getInstance()->reset();
        MusicManager::s_bIsMusicPlaying = false;
        MusicManager::m_cCurMusic = "music/bg.mp3";
        engine::AudioEngine::getInstance()->end();
        // The texture cache notices a director reset only at its next delivery
        // pass and then drops every request, also ones made after the reset;
        // a pass now lets the loading scene's requests through.
        engine::TextureCache::getInstance()->processCompletions();
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        CGameManager::getInstance()->reset();
        engine::AudioEngine::getInstance()->end();
    }

    static engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

    static void loadAtlases() {
        for (const char* plist : CLoadingScene::kAtlasPlists)
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    }

    // The main scene as the loading scene leaves it: atlases, save files, then the scene.
    CMainGameScene* startMain() {
        loadAtlases();
        CDataRW::create();
        engine::Scene* scene = CMainGameScene::scene();
        if (!scene) return nullptr;
        runScene(scene);
        runFrames(2);
        return main();
    }
    // A returning player: the package was handed out and the guide does not run.
    CMainGameScene* startMainLaterRun() {
        prefs()->setIntegerForKey("xifp", 1);
        prefs()->setBoolForKey("isFirst_newPlayerPackage", true);
        return startMain();
    }

    CMainGameScene* main() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* m = dynamic_cast<CMainGameScene*>(child)) return m;
        return nullptr;
    }
    static engine::Layer* ui() { return CGameManager::getInstance()->getUILayer(); }

    // Taps the middle of a node as drawn.
    bool tapOn(const engine::Node* node) {
        if (!node) return false;
        engine::Rect r = node->getWorldBoundingBox();
        return tap(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }
    static engine::ui::Widget* named(engine::Node* root, const std::string& name) {
        return root ? engine::ui::findWidgetByName(root, name) : nullptr;
    }
    // Visible here and in every ancestor.
    static bool shown(const engine::Node* node) { return node && node->isVisibleInTree(); }

    static usermessage player() { return CDataRW::readUserMessage(1); }
    // The best scores of the four tea-art grades.
    static void setScores(int tong, int yin = 0, int jin = 0, int baiJin = 0) {
        usermessage u = player();
        u.TongScore = tong;
        u.YinScore = yin;
        u.JinScore = jin;
        u.BaiJinScore = baiJin;
        ItemRef item(CItemProperty::create());
        item->setUsermessage(u);
        CDataRW::writeUserMessage(ItemMap{{1, item}});
    }
    static void setPlayer(int level, int gold, int diamond) {
        usermessage u = player();
        u.userlevel = level;
        u.usergold = gold;
        u.userdiamond = diamond;
        ItemRef item(CItemProperty::create());
        item->setUsermessage(u);
        ItemMap m;
        m[1] = item;
        CDataRW::writeUserMessage(m);
    }
};
