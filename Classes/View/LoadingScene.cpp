/*
 * Loads the game's atlases behind a progress bar and then picks the next screen. Work starts once
 * the entering transition is over: __initParams() settles the first-run flag and the music, then
 * __initResources() asks for every texture. From there two paths run side by side:
 * __loadingCallBack() counts the answers, while __fillBar() moves the bar each frame towards that
 * count. They meet in m_bLoaded, set after the sprite frames are registered; only then can a full
 * bar call __leave(), which reads the first-run flag again to choose between map and intro.
 */
#include "View/LoadingScene.h"

#include <algorithm>

#include "Data/CDataRW.h"
#include "Layouts/LoginLayout.h"
#include "Model/CActivities.h"
#include "Model/CRewardGoods.h"
#include "UtilTools/MusicManager.h"
#include "UtilTools/UtilTools.h"
#include "View/AboutUsScene.h"
#include "View/MainGameScene.h"
#include "View/SceneFactory.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/TransitionCrossFade.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

namespace {
const char* const kLayout = layout::login::kFile;
// The logo scene reads the same key as a literal to decide whether its animation may be skipped,
// so both places must change together. Zero, which here also stands for a lost value, means first
// run.
const char* const kFirstRunKey = "xifp";
}  // namespace

// Entry i here is the picture for entry i of kAtlasPlists, so add, remove or move entries in both
// lists together and adjust kAtlasCount. A list left shorter than the count would end in null
// pointers, which the loading loops would pass on.
const char* const CLoadingScene::kAtlasTextures[kAtlasCount] = {
    "pictures/seedStatusReminderPlist/seedStatusReminderPlist.png",
    "pictures/seedAndPlantPlist/seedAndPlant.png",
    "pictures/FertilizerPlist/fertilizer.png",
    "pictures/picAllPlist/picAllPlist.png",
    "game/house.png",
    "pictures/boilersPlist/boilerPlist.png",
    "pictures/booksPlist/booksPlist.png",
    "pictures/teaProductPlist/teaProductsPlist.png",
    "pictures/SFActionPlist/SFActionPlist.png",
    "pictures/stirFriedToolsPlist/stirFriedToolsPlist.png",
    "pictures/updateEffectPlist/updateEffectPlist.png",
    "pictures/OKAndCancelPlist/OKAndCancelPlist.png",
    "pictures/upSucOrFaiPlist/upSucOrFaiPlist.png",
    "pictures/dogActionPlist/dogActionPlist.png",
    "pictures/landStatusPlist/landStatusPlist.png",
    "pictures/plantPlist/plantPlist.png",
    "pictures/beePlist/beePlist.png",
    "pictures/newPlayerGuidePlist/newPlayerGuide.png",
};

const char* const CLoadingScene::kAtlasPlists[kAtlasCount] = {
    "pictures/seedStatusReminderPlist/seedStatusReminderPlist.plist",
    "pictures/seedAndPlantPlist/seedAndPlant.plist",
    "pictures/FertilizerPlist/fertilizer.plist",
    "pictures/picAllPlist/picAllPlist.plist",
    "game/house.plist",
    "pictures/boilersPlist/boilerPlist.plist",
    "pictures/booksPlist/booksPlist.plist",
    "pictures/teaProductPlist/teaProductsPlist.plist",
    "pictures/SFActionPlist/SFActionPlist.plist",
    "pictures/stirFriedToolsPlist/stirFriedToolsPlist.plist",
    "pictures/updateEffectPlist/updateEffectPlist.plist",
    "pictures/OKAndCancelPlist/OKAndCancelPlist.plist",
    "pictures/upSucOrFaiPlist/upSucOrFaiPlist.plist",
    "pictures/dogActionPlist/dogActionPlist.plist",
    "pictures/landStatusPlist/landStatusPlist.plist",
    "pictures/plantPlist/plantPlist.plist",
    "pictures/beePlist/beePlist.plist",
    "pictures/newPlayerGuidePlist/newPlayerGuide.plist",
};

Scene* CLoadingScene::scene() { return sceneWith(create()); }

CLoadingScene* CLoadingScene::create() { return initOrDelete(new CLoadingScene()); }

bool CLoadingScene::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    // The layouts are drawn for 1280 x 720, and each axis is scaled on its own: a 1920 x 1080
    // window gives 1.5 on both, while another shape of window stretches the picture.
    setScale(m_winSize.width / 1280, m_winSize.height / 720);

    ui::Widget* root = ui::LayoutReader::load(kLayout);
    if (!root) return true;  // loading still goes on, only without its picture
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
    addChild(root);
    // This screen moves on by itself, so the hint is taken out of the layout at once and the
    // pointer cleared, as the widget may not outlive its removal.
    m_pStartHint = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, layout::login::tag::startHint));
    if (m_pStartHint) {
        m_pStartHint->setVisible(false);
        m_pStartHint->removeFromParent();
        m_pStartHint = nullptr;
    }
    // The cast gives null when the tag is missing or belongs to another kind of widget.
    // __fillBar() checks for that and goes on counting without a visible bar.
    m_pLoadingBar = dynamic_cast<ui::LoadingBar*>(ui::findWidgetByTag(root, layout::login::tag::loadingBar));
    if (m_pLoadingBar) {
        m_pLoadingBar->setPercent(0);
        m_pLoadingBar->setVisible(true);
    }
    m_pLoadingFrame = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, layout::login::tag::loadingFrame));
    if (m_pLoadingFrame) m_pLoadingFrame->setVisible(true);
    return true;
}

void CLoadingScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Entering again must not start a second load: its answers would push m_loadedCount past
    // m_totalCount, and the test for equality counts on the total being met exactly once.
    if (m_bStarted) return;
    m_bStarted = true;
    schedule([this](float dt) { __fillBar(dt); }, 0.0f, "CLoadingScene::__fillBar");
    __initParams();
}

void CLoadingScene::__initParams() {
    // The save data is set up first because the check below reads from it.
    CDataRW::create();
    auto* prefs = Preferences::getInstance();
    bool firstRun = prefs->getIntegerForKey(kFirstRunKey) == 0;
    if (firstRun && CDataRW::readNewPlayerPackageGiven()) {
        // The preferences were lost, not the game: no intro and guide again.
        Log::warning("%s : %s", "CLoadingScene::__initParams",
                     "the first-run flag is missing but the saves hold a game under way; it is set again");
        // __leave() reads this flag afresh, so setting it here is what sends the player to the map
        // instead of the intro.
        prefs->setIntegerForKey(kFirstRunKey, 1);
        prefs->flush();
    }
    if (firstRun) {
        UtilTools::setIntegerForKey(MusicManager::kMusicKey, 1);
        UtilTools::setIntegerForKey(MusicManager::kEffectKey, 1);
        MusicManager::playBackgroundMusic("music/bg.mp3", true);
    } else if (UtilTools::getIntegerForKey(MusicManager::kMusicKey) == 1) {
        MusicManager::playBackgroundMusic("music/bg.mp3", true);
    } else {
        AudioEngine::getInstance()->stopBackgroundMusic(false);
        UtilTools::setIntegerForKey(MusicManager::kMusicKey, 0);
    }
    __initResources();
}

void CLoadingScene::__initResources() {
    // Each request keeps the layer alive until it is answered, so a layer
    // torn down mid-load is never called back dangling.
    for (const char* texture : kAtlasTextures) {
        RefPtr<CLoadingScene> self(this);
        TextureCache::getInstance()->addImageAsync(texture, [self](Texture* t) { self->__loadingCallBack(t); });
    }
}

// The texture itself is not looked at: what counts is the number of answers, not their success.
// The frames wait for the last answer because each list refers to a picture loaded above. A layer
// no longer running when that answer comes does nothing more.
void CLoadingScene::__loadingCallBack(Texture*) {
    ++m_loadedCount;
    if (m_loadedCount != m_totalCount || !isRunning()) return;

    for (const char* plist : kAtlasPlists) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    __initActivityDaily();
    // Set last, so that __fillBar() cannot leave before the frames and the attendance count are
    // done.
    m_bLoaded = true;
}

void CLoadingScene::__fillBar(float dt) {
    // Fast enough not to hold anyone up, slow enough to be seen: a bar that
    // jumped from empty to gone looked like a glitch.
    constexpr float kPercentPerSecond = 150;
    const float loaded =
        m_totalCount > 0 ? 100.0f * static_cast<float>(m_loadedCount) / static_cast<float>(m_totalCount) : 100.0f;
    // The shown value is held back by both the load and the speed. With 9 of 18 atlases in, it
    // stops at 50; with all in, a frame of 0.02 s adds 3, and an empty bar needs at least two
    // thirds of a second to fill.
    m_shownPercent = std::min(loaded, m_shownPercent + kPercentPerSecond * dt);
    if (m_pLoadingBar) m_pLoadingBar->setPercent(m_shownPercent);
    if (m_bLoaded && m_shownPercent >= 100 && !m_bLeft) {
        m_bLeft = true;
        unschedule("CLoadingScene::__fillBar");
        __leave();
    }
}

void CLoadingScene::__leave() {
    auto* prefs = Preferences::getInstance();
    auto* director = Director::getInstance();
    if (prefs->getIntegerForKey(kFirstRunKey) != 0) {
        // The map fades in over the full bar rather than breaking up in tiles.
        if (Scene* main = CMainGameScene::scene()) director->replaceScene(TransitionCrossFade::create(0.6f, main));
    } else {
        // The flag is stored before the intro opens, so a run that ends in the middle of the intro
        // counts as having seen it.
        prefs->setIntegerForKey(kFirstRunKey, 1);
        prefs->flush();
        if (Scene* intro = CAboutUsScene::createScene()) director->replaceScene(intro);
    }
}

// 5 March 2024 has tm_year 124 and tm_mon 2, which gives 1240000 + 200 + 5 = 1240205. The numbers
// sort by date, but their differences are not days.
int CLoadingScene::dayNumber(const std::tm& date) { return date.tm_year * 10000 + date.tm_mon * 100 + date.tm_mday; }

// Plain subtraction would fail at a month's end: 29 February 2024 is 1240129 and the next day is
// 1240201, 72 apart, so the distance is worked out on the calendar.
bool CLoadingScene::isNextDay(int last, int today) { return rewards::daysBetween(last, today) == 1; }

void CLoadingScene::__initActivityDaily() { CAttendance::updateCount(dayNumber(Clock::localTime())); }
