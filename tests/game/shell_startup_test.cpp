// Start-up: the scene chain, first-run preferences and music, the attendance
// counter, the intro pages and their page rule, background and foreground.
#include <ctime>
#include <filesystem>
#include <functional>

#include "AppDelegate.h"
#include "Model/CStartingGoods.h"
#include "View/AboutUsScene.h"
#include "View/LogoScene.h"
#include "View/PageViewSon.h"
#include "engine/Clock.h"
#include "engine/TextureCache.h"
#include "engine/TransitionCrossFade.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "shell_fixture.h"

using namespace engine;

namespace {

// Returns the first direct child of the running scene that is a T, or null if there is no scene or
// no such child. While a cross-fade runs, the running scene is the transition itself, so callers
// wait for the fade to end before they find the next layer.
template <class T>
T* runningLayer() {
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (Node* child : running->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// Seconds since 1970 of a UTC date and time (the fixture runs in UTC).
int64_t utc(int year, int month, int day, int hour = 12) {
    // Zeroed so that minutes and seconds are 0. The tm fields count years from 1900 and months
    // from 0, and timegm reads them as UTC.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    return static_cast<int64_t>(timegm(&t));
}

// Builds the stored day format with the month counted from 0: 5 March 2024 gives 124 * 10000 + 2 *
// 100 + 5 = 1240205. The numbers sort by date but are not evenly spaced, so subtracting two of
// them does not give a number of days. The input is not checked.
int dayNumberOf(int year, int month, int day) { return (year - 1900) * 10000 + (month - 1) * 100 + day; }

}  // namespace

// Fixture that drives the scene chain frame by frame and recognises each stage by the layer in the
// running scene. Tests either start the whole application through startApp() or enter at a chosen
// scene with runScene() after setting the preferences that steer it.
class ShellStartupTest : public ShellFixture {
protected:
    // Textures already decoded are answered on the next frame, so the loading
    // scene advances on frame time alone, not on how fast the workers decode.
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* texture : CLoadingScene::kAtlasTextures) TextureCache::getInstance()->addImage(texture);
    }
    // Checks the condition before each frame and once more after the last, so 8 s means at most
    // 480 frames at 60 a second. It stops early with false if a frame cannot be run.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            if (!runFrames(1)) return false;
        }
        return done();
    }
    bool reachIntro(double seconds = 8) {
        return runUntil([] { return runningLayer<CAboutUsScene>() != nullptr; }, seconds);
    }
    bool reachMain(double seconds = 8) {
        return runUntil([] { return runningLayer<CMainGameScene>() != nullptr; }, seconds);
    }
    // A finger swipe over the middle of the window.
    bool swipe(float dx) { return drag(Vec2(640 - dx / 2, 360), Vec2(640 + dx / 2, 360), 0.25) && runSeconds(0.6); }

    ::AppDelegate game;
};

// Follows a new player from start to package. The order matters: preferences are checked on the
// intro pages, and the gold before and after the package button is tapped.
TEST_F(ShellStartupTest, FirstRunGoesThroughLogoLoadingAndIntroToTheGuide) {
    ASSERT_TRUE(startApp(game));
    ASSERT_TRUE(reachIntro()) << "the intro pages never came";
    // A first run turns both switches on and stores xifp as 1, the value that sends later starts
    // straight to the map.
    EXPECT_EQ(UtilTools::getIntegerForKey("xms"), 1);
    EXPECT_EQ(UtilTools::getIntegerForKey("xes"), 1);
    EXPECT_EQ(prefs()->getIntegerForKey("xifp"), 1);
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicPath(), "music/bg.mp3");
    EXPECT_EQ(prefs()->getIntegerForKey("Activity_WhichDay"), 1);
    // The fixture's clock stands at 14 November 2023, stored as 1231014.
    EXPECT_EQ(prefs()->getIntegerForKey("Activity_DailyAttendance"), dayNumberOf(2023, 11, 14));
    // Every atlas frame the game names is there once loading is over.
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("guide1.png"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("messagebox_bg.png"));

    CAboutUsScene* intro = runningLayer<CAboutUsScene>();
    EXPECT_EQ(intro->getSymble(), 0);
    EXPECT_TRUE(CGameManager::getInstance()->getBisGuide());
    // There are four pages, index 0 to 3. Three swipes reach the last one, and arriving there must
    // not open the map yet.
    for (int page = 1; page <= 3; ++page) {
        ASSERT_TRUE(swipe(-300));
        ASSERT_EQ(intro->getPageView()->getCurrentPageIndex(), page);
        ASSERT_EQ(runningLayer<CMainGameScene>(), nullptr) << "left the pages early on page " << page;
    }
    ASSERT_TRUE(swipe(300));  // backwards on the last page: stays
    // Swiping back does turn the page, from 3 to 2; what stays is the intro itself. The next swipe
    // returns to page 3 and the one after it leaves.
    ASSERT_EQ(intro->getPageView()->getCurrentPageIndex(), 2);
    ASSERT_TRUE(swipe(-300));
    ASSERT_TRUE(swipe(-300));  // past the last page
    ASSERT_TRUE(reachMain(3));
    CMainGameScene* mainScene = runningLayer<CMainGameScene>();
    EXPECT_TRUE(mainScene->isGuideShowing());
    // The gift is neither shown nor stored before its package is handed out.
    EXPECT_FALSE(prefs()->getBoolForKey("isFirst_newPlayerPackage"));
    EXPECT_EQ(player().usergold, 1000);
    // The taps step through the guide until the package appears. Showing it changes no gold; the
    // goods are booked when its button is tapped below.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(tap(900, 600));
    ASSERT_NE(mainScene->getPackage(), nullptr);
    EXPECT_EQ(player().usergold, 1000);
    ASSERT_TRUE(tapOn(ui::findWidgetByName(mainScene->getPackage(), "btn_newKnow")));
    EXPECT_TRUE(prefs()->getBoolForKey("isFirst_newPlayerPackage"));
    EXPECT_EQ(player().usergold, 1000 + 30000);
    EXPECT_EQ(player().userdiamond, 20 + 100);
}

// Reaching the map stores xifp, but the package flag stays unset while the guide is unfinished.
// The next start sees that combination and gives the goods without a guide.
TEST_F(ShellStartupTest, AGuideLeftUnfinishedStillGivesTheStartingGoodsOnceAtTheNextStart) {
    ASSERT_TRUE(startApp(game));
    ASSERT_TRUE(reachIntro());
    // Three swipes turn to the last page and the fourth leaves the intro.
    for (int page = 0; page < 4; ++page) ASSERT_TRUE(swipe(-300));
    ASSERT_TRUE(reachMain(3));
    EXPECT_EQ(player().usergold, 1000);
    // The program ends in the guide; the next start has no guide and gives the goods.
    for (int run = 0; run < 2; ++run) {
        CGameManager::getInstance()->setBisGuide(false);  // a new process starts without it
        runScene(CLoadingScene::scene());
        ASSERT_TRUE(reachMain());
        EXPECT_FALSE(runningLayer<CMainGameScene>()->isGuideShowing());
        EXPECT_TRUE(prefs()->getBoolForKey("isFirst_newPlayerPackage"));
        EXPECT_EQ(player().usergold, 1000 + 30000) << "given once, run " << run;
    }
}

TEST_F(ShellStartupTest, LaterRunHonoursTheMusicSwitchAndGoesStraightToTheMap) {
    struct Case {
        int music;
        bool playing;
        int storedAfter;
    };
    // A stored 7 is neither on nor off: it counts as off and is written back as 0.
    for (const Case& c : {Case{0, false, 0}, Case{1, true, 1}, Case{7, false, 0}}) {
        SCOPED_TRACE(c.music);
        prefs()->setIntegerForKey("xifp", 1);
        prefs()->setBoolForKey("isFirst_newPlayerPackage", true);
        UtilTools::setIntegerForKey("xms", c.music);
        // Set to 0 because a first run stores 1, so defaults written again by mistake would show.
        UtilTools::setIntegerForKey("xes", 0);
        // Stops whatever the previous case left playing. Otherwise the music from case 1 could
        // still be heard in case 7.
        AudioEngine::getInstance()->end();
        runScene(CLoadingScene::scene());
        ASSERT_TRUE(reachMain());
        EXPECT_EQ(AudioEngine::getInstance()->isBackgroundMusicPlaying(), c.playing);
        EXPECT_EQ(UtilTools::getIntegerForKey("xms"), c.storedAfter);
        EXPECT_EQ(UtilTools::getIntegerForKey("xes"), 0) << "a later run keeps the effect switch";
        EXPECT_FALSE(runningLayer<CMainGameScene>()->isGuideShowing());
        EXPECT_EQ(player().usergold, 1000) << "no second package";
    }
}

// The textures are already decoded in SetUp, so the bar's pace here comes from the loading scene
// and not from the decoding work.
TEST_F(ShellStartupTest, TheLoadingBarVisiblyFillsThenTheMapFadesIn) {
    prefs()->setIntegerForKey("xifp", 1);
    prefs()->setBoolForKey("isFirst_newPlayerPackage", true);
    runScene(CLoadingScene::scene());
    // Everything is decoded at once, yet the screen is seen with a bar on its way.
    ASSERT_TRUE(runSeconds(0.3));
    CLoadingScene* loading = runningLayer<CLoadingScene>();
    ASSERT_NE(loading, nullptr);
    auto* bar = dynamic_cast<ui::LoadingBar*>(ui::findWidgetByTag(loading, 17));
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->getPercent(), 0);
    EXPECT_LT(bar->getPercent(), 100);
    // Then a cross-fade, not a break-up in tiles.
    ASSERT_TRUE(
        runUntil([] { return dynamic_cast<TransitionCrossFade*>(Director::getInstance()->getRunningScene()); }, 2));
    // The map's layer is found once the fade is over and its scene has become the running one.
    ASSERT_TRUE(reachMain(2));
}

// xifp is not yet stored when the loading scene appears, so a program stopped at this point starts
// as a first run next time.
TEST_F(ShellStartupTest, ALoadingInterruptedBeforeTheAtlasesIsAFirstRunAgain) {
    ASSERT_TRUE(startApp(game));
    ASSERT_TRUE(runUntil([] { return runningLayer<CLoadingScene>() != nullptr; }, 5));
    EXPECT_EQ(prefs()->getIntegerForKey("xifp"), 0);
}

// Needs no fixture, since isNextDay() and dayNumber() are called on the class with plain values.
TEST(ShellAttendanceDays, ConsecutiveDaysFollowTheCalendar) {
    struct Case {
        int last, today;
        bool next;
    };
    // Adding 1 to the number is not enough: 31 January 2024 is 1240031 and 1 February is 1240101.
    // Numbers that are no calendar date must be refused, such as 1240131 and 1240132, which would
    // be days 31 and 32 of February.
    const Case cases[] = {
        {dayNumberOf(2024, 3, 4), dayNumberOf(2024, 3, 5), true},
        {dayNumberOf(2024, 1, 31), dayNumberOf(2024, 2, 1), true},   // month end
        {dayNumberOf(2023, 12, 31), dayNumberOf(2024, 1, 1), true},  // year end
        {dayNumberOf(2024, 2, 28), dayNumberOf(2024, 2, 29), true},  // leap day
        {dayNumberOf(2024, 2, 29), dayNumberOf(2024, 3, 1), true},
        {dayNumberOf(2023, 2, 28), dayNumberOf(2023, 3, 1), true},
        {dayNumberOf(2024, 2, 28), dayNumberOf(2024, 3, 1), false},  // skips the leap day
        {dayNumberOf(2024, 4, 30), dayNumberOf(2024, 5, 2), false},  // a gap
        {dayNumberOf(2024, 3, 5), dayNumberOf(2024, 3, 4), false},   // clock set back
        {dayNumberOf(2024, 3, 5), dayNumberOf(2024, 3, 5), false},
        {0, dayNumberOf(2024, 3, 5), false},                             // never recorded
        {dayNumberOf(2024, 2, 1) + 30, dayNumberOf(2024, 3, 1), false},  // "31 February" is no date
        {1240132, 1240201, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLoadingScene::isNextDay(c.last, c.today), c.next) << c.last << " -> " << c.today;
    // Checks the stored format against a literal, so a slip shared with the helper above would not
    // go unnoticed.
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    EXPECT_EQ(CLoadingScene::dayNumber(t), 1240205);
}

// Covers the three outcomes of a start: the day after the stored one adds 1 up to 7, the same day
// changes nothing, and a gap or an earlier date begins again at 1.
TEST_F(ShellStartupTest, AttendanceCountsConsecutiveStartsUpToSeven) {
    struct Case {
        const char* what;
        int64_t now;
        // The day number and the count as stored before the start; countAfter is what the start
        // must leave behind.
        int last, count;
        int countAfter;
    };
    const Case cases[] = {
        {"yesterday", utc(2024, 3, 5), dayNumberOf(2024, 3, 4), 3, 4},
        {"capped", utc(2024, 3, 5), dayNumberOf(2024, 3, 4), 7, 7},
        {"same day", utc(2024, 3, 5), dayNumberOf(2024, 3, 5), 5, 5},
        {"across a month end", utc(2024, 3, 1), dayNumberOf(2024, 2, 29), 2, 3},
        {"clock set back a day", utc(2024, 3, 4), dayNumberOf(2024, 3, 5), 4, 1},
        {"after a gap", utc(2024, 3, 9), dayNumberOf(2024, 3, 5), 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clockSet(c.now);
        // The case before has stored 1 here. Without resetting it the scene would go on to the map
        // and reachIntro() would time out.
        prefs()->setIntegerForKey("xifp", 0);
        prefs()->setIntegerForKey("Activity_DailyAttendance", c.last);
        prefs()->setIntegerForKey("Activity_WhichDay", c.count);
        runScene(CLoadingScene::scene());
        ASSERT_TRUE(reachIntro());
        EXPECT_EQ(prefs()->getIntegerForKey("Activity_WhichDay"), c.countAfter);
        const int today = CLoadingScene::dayNumber(engine::Clock::localTime(c.now));
        // Today is stored in each case, even when the clock was set back, so the next start is
        // measured from this one.
        EXPECT_EQ(prefs()->getIntegerForKey("Activity_DailyAttendance"), today);
    }
}

// Going to the background pauses the music, stops the animation and asks the director to end.
// Coming back restarts the animation regardless of xms, while the music depends on it.
TEST_F(ShellStartupTest, BackgroundEndsTheRunAndForegroundResumesOnlyWithMusicOn) {
    UtilTools::setIntegerForKey("xms", 1);
    AudioEngine::getInstance()->playBackgroundMusic("music/bg.mp3", true);
    game.applicationDidEnterBackground();
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPaused());

    UtilTools::setIntegerForKey("xms", 0);
    game.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPaused()) << "music switched off stays quiet";

    // The music is still paused from the background call, so a second foreground call with the
    // switch on is enough to resume it.
    UtilTools::setIntegerForKey("xms", 1);
    game.applicationWillEnterForeground();
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

// A page view of four pages 1226 wide, at the window's left edge.
class ShellPageViewTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Scene* scene = Scene::create();
        view = CPageViewSon::create();
        // The value divides the page width and is no percentage: a drag of 1226 / 8 = 153.25 turns
        // the page.
        view->setScrollPercent(8.0);
        view->setContentSize(Size(1226, 600));
        for (int i = 0; i < 4; ++i) view->addPage(ui::Layout::create());
        // Counts each event the view reports. The counter is not cleared within a test, so compare
        // it with a value taken beforehand.
        view->addEventListener([this](Ref*, ui::PageViewEventType) { ++events; });
        scene->addChild(view);
        runScene(scene);
    }
    // Drags from x = 1000 by `dx` and lets the pages settle.
    void dragBy(float dx) {
        drag(Vec2(1000, 300), Vec2(1000 + dx, 300), 0.2);
        runSeconds(0.5);
    }
    CPageViewSon* view = nullptr;
    int events = 0;
};

// Drags the view across both sides of the threshold and past both ends. Each drag starts from the
// page the one before it left, so the order of the steps matters.
TEST_F(ShellPageViewTest, AnEighthOfThePageTurnsItAndTheEndsBounceBack) {
    // A new view divides by 2, so half a page would be needed without the setting made in SetUp.
    EXPECT_DOUBLE_EQ(CPageViewSon::create()->getScrollPercent(), 2.0);
    // Exactly the threshold, which must count as enough. 153.25 and the end point 846.75 are both
    // exact as floats, so rounding cannot push the drag below it.
    dragBy(-153.25f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1) << "a drag of width / 8 turns the page";
    dragBy(-150);
    EXPECT_EQ(view->getCurrentPageIndex(), 1) << "a shorter drag snaps back";
    EXPECT_FLOAT_EQ(view->getCurrentPageOffset(), 0);
    dragBy(200);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    dragBy(300);
    EXPECT_EQ(view->getCurrentPageIndex(), 0) << "nothing before the first page";
    EXPECT_FLOAT_EQ(view->getCurrentPageOffset(), 0);
    view->setCurrentPageIndex(3);
    // Taken after the jump to page 3, so an event from the jump itself is not counted as part of
    // the bounce.
    const int before = events;
    dragBy(-400);
    EXPECT_EQ(view->getCurrentPageIndex(), 3) << "nothing after the last page";
    EXPECT_FLOAT_EQ(view->getCurrentPageOffset(), 0);
    EXPECT_EQ(events, before + 1) << "a bounce back still reports the page";
}

// With no pages there is no neighbour to turn to and no page to settle on; the drag must pass
// without a crash and the index must read 0.
TEST_F(ShellPageViewTest, NoPagesNothingHappens) {
    view->removeAllPages();
    dragBy(-400);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
}

// The package is handed out once per set of saves: losing or damaging the
// preference file used to repeat the first run and double the gold.
TEST_F(ShellStartupTest, LostOrDamagedPreferencesNeverHandOutThePackageTwice) {
    // Marks a later run while the package flag is still unset, so this start hands out the goods
    // and sets up the state that both cases must keep.
    prefs()->setIntegerForKey("xifp", 1);
    ASSERT_NE(startMain(), nullptr);
    ASSERT_EQ(player().usergold, 1000 + CStartingGoods::kGold);
    const std::string path = writableDir() + "/" + Preferences::kFileName;
    struct Case {
        const char* title;
        bool damaged;  // else gone with its previous copy
    };
    for (const Case& c : {Case{"damaged", true}, Case{"deleted", false}}) {
        SCOPED_TRACE(c.title);
        // Writes the preferences out, so that each round begins with a complete file to damage or
        // delete.
        ASSERT_TRUE(prefs()->flush());
        if (c.damaged) {
            // Overwrites the main file and leaves its ".prev" copy in place, unlike the other
            // case, which removes both.
            writeFile(Preferences::kFileName, "\x7f garbage");
        } else {
            std::filesystem::remove(path);
            std::filesystem::remove(path + ".prev");
        }
        // The loaded preferences must go as well, or the next start would work from memory and
        // never meet the damaged file.
        Preferences::reset();
        runScene(CLoadingScene::scene());
        ASSERT_TRUE(reachMain()) << "no intro pages for a game under way";
        // With both files deleted these values cannot have been read from them, so the start has
        // to set them again itself while leaving the gold alone.
        EXPECT_EQ(prefs()->getIntegerForKey("xifp"), 1);
        EXPECT_TRUE(prefs()->getBoolForKey("isFirst_newPlayerPackage"));
        EXPECT_EQ(player().usergold, 1000 + CStartingGoods::kGold) << "no second package";
        EXPECT_FALSE(runningLayer<CMainGameScene>()->isGuideShowing());
    }
}

TEST_F(ShellStartupTest, AReturningPlayerSkipsTheLogoWithAClickOrAKeyAFirstOneDoesNot) {
    struct Case {
        const char* name;
        int firstRunDone;
        bool useKey;
        bool skips;
    };
    // A new player's click must be ignored, while a returning player may use either input. xifp is
    // what tells them apart.
    for (const Case& c : {Case{"new player, click", 0, false, false}, Case{"returning, click", 1, false, true},
                          Case{"returning, key", 1, true, true}}) {
        SCOPED_TRACE(c.name);
        prefs()->setIntegerForKey("xifp", c.firstRunDone);
        runScene(CLogoScene::createScene());
        // Lets the logo scene become the running one before the input arrives.
        ASSERT_TRUE(runFrames(2));
        ASSERT_TRUE(c.useKey ? key(KeyCode::Space) : tap(640, 360));
        // The logo's own loop takes seconds; a skip starts the 1 s cross-fade at once.
        ASSERT_TRUE(runSeconds(1.2));
        // After 1.2 s the 1 s fade is over and a skipped logo is gone. For the new player the logo
        // must still be running, so both directions are checked.
        EXPECT_EQ(runningLayer<CLogoScene>() == nullptr, c.skips);
    }
}
