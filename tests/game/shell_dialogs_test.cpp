// The land-extension, settings, exit and about dialogs.
#include <functional>

#include "Model/Seed/CSeedPromptStatus.h"
#include "View/AboutUsScene.h"
#include "View/ChineseWord.h"
#include "View/LandLayer.h"
#include "View/MenuLayer.h"
#include "View/ModalDialog.h"
#include "View/PageViewSon.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell_fixture.h"

using namespace engine;

// Opens the shell's modal dialogs over a running main scene, works them by taps and checks what
// they leave in the save data, the sound switches and the node tree. SetUp builds the scene for a
// returning player, so neither guide nor starting package gets in the way. A test stores plot,
// player or switch values first and opens the dialog afterwards. The dialog hangs on the UI layer
// under a number as tag, and its widgets are found by name through that tag. After a closing tap,
// a null tag lookup is the sign that the dialog is gone.
class ShellDialogTest : public ShellFixture {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use ui() and the
    // land layer without checking the scene again.
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_NE(startMainLaterRun(), nullptr);
    }
    // Opens a dialog the way its opener does and lets it build.
    CModalDialog* open(unsigned type, int value = 0, int z = 13) {
        CModalDialog* dialog = CModalDialog::create(type, value);
        dialog->setPosition(Vec2(640, 360));
        // The type doubles as the tag, which is how part() finds the dialog again: the land
        // extension is 11, the settings 12 and the exit dialog 13.
        ui()->addChild(dialog, z, static_cast<int>(type));
        runFrames(1);
        return dialog;
    }
    // Looks the dialog up anew on each call, so the result is null once it has closed. tapOn() and
    // shown() answer false for null.
    ui::Widget* part(unsigned type, const std::string& name) {
        Node* dialog = ui()->getChildByTag(static_cast<int>(type));
        return dialog ? named(dialog, name) : nullptr;
    }
    // Makes `index` a plot to be opened for `level` and `gold`.
    static void offerPlot(int index, int level, int gold) {
        // Type 1 marks a plot on offer. A plot that has been opened reads back as 2, and one not
        // yet offered as 0.
        CDataRW::writeLandMessage(index, "type", 1, CDataRW::ValueKind::Integer);
        CDataRW::writeLandMessage(index, "landLv", level, CDataRW::ValueKind::Integer);
        CDataRW::writeLandMessage(index, "landGold", gold, CDataRW::ValueKind::Integer);
        // The map layer is refreshed only after all three fields are written, so it never takes up
        // a half-written offer.
        CGameManager::getInstance()->getLandLayer()->updateLandInfoByIndex(index);
    }
    static int plotType(int index) { return CDataRW::readLandMessage(index).type; }
    // Recognises a notice by its z order, 32 or 33, and reads the text under tag 1. With several
    // such children the last one in the list counts; with none the result is an empty string,
    // which a test can take as "nothing was announced".
    std::string notice() {
        Node* box = nullptr;
        for (Node* c : ui()->getChildren())
            if (c->getLocalZOrder() == 32 || c->getLocalZOrder() == 33) box = c;
        auto* t = dynamic_cast<ui::Text*>(box ? box->getChildByTag(1) : nullptr);
        return t ? t->getString() : "";
    }
};

TEST_F(ShellDialogTest, LandExtensionShowsOpenOrRefusalByLevelAndGold) {
    struct Case {
        const char* what;
        int needLevel, price, level, gold;
        bool canOpen;
    };
    // Each refusal misses by exactly one: level 5 against 6 with gold to spare, then 800 gold
    // against a price of 801. The first case meets both limits exactly, so equality has to count
    // as enough.
    const Case cases[] = {
        {"level and gold just enough", 5, 800, 5, 800, true},
        {"level too low", 6, 800, 5, 5000, false},
        {"gold short", 5, 801, 5, 800, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offerPlot(10, c.needLevel, c.price);
        setPlayer(c.level, c.gold, 20);
        open(CModalDialog::kLandExtension, 10, 0);
        // The two sets of widgets exclude each other: ok, cancel and the small land picture for an
        // opening, title and acknowledge button for a refusal.
        EXPECT_EQ(shown(part(11, "ok")), c.canOpen);
        EXPECT_EQ(shown(part(11, "cancel")), c.canOpen);
        EXPECT_EQ(shown(part(11, "littelland")), c.canOpen);
        EXPECT_EQ(shown(part(11, "titel")), !c.canOpen);
        EXPECT_EQ(shown(part(11, "extandknow")), !c.canOpen);
        auto* lv = dynamic_cast<ui::Text*>(part(11, "lvtext"));
        auto* gold = dynamic_cast<ui::Text*>(part(11, "goldtext"));
        ASSERT_TRUE(lv && gold);
        EXPECT_EQ(lv->getString(), "Lv." + std::to_string(c.needLevel));
        EXPECT_EQ(gold->getString(), std::to_string(c.price));
        const Color3B met{58, 112, 40}, missing{196, 52, 36};
        // Each condition is coloured on its own. In the second case the level shows as missing (5
        // < 6) while the gold still shows as met (5000 >= 800).
        EXPECT_EQ(lv->getColor(), c.level >= c.needLevel ? met : missing);
        EXPECT_EQ(gold->getColor(), c.gold >= c.price ? met : missing);

        // Which button closes the dialog depends on the layout shown. It has to be gone before the
        // next case, which opens another one under the same tag 11.
        ASSERT_TRUE(tapOn(part(11, c.canOpen ? "cancel" : "extandknow")));
        EXPECT_EQ(ui()->getChildByTag(11), nullptr);
        EXPECT_EQ(plotType(10), 1) << "closing changes nothing";
        EXPECT_EQ(player().usergold, c.gold);
        EXPECT_TRUE(CGameManager::getInstance()->getMenuLayer()->isVisible());
    }
}

TEST_F(ShellDialogTest, OpeningAPlotChargesItAndOffersTheNext) {
    CLandLayer* land = CGameManager::getInstance()->getLandLayer();
    struct Case {
        int plot;
        bool offersNext;
    };
    // Plot 23 is the last one, so opening it must not offer a plot 24.
    for (const Case& c : {Case{6, true}, Case{17, true}, Case{23, false}}) {
        SCOPED_TRACE(c.plot);
        offerPlot(c.plot, 1, 500);
        // The gold equals the price, so a correct charge leaves exactly 0.
        setPlayer(3, 500, 20);
        CLand* bubbleOver = land->getCurLand();
        // Taken after the offer is stored. Opening changes the type from 1 to 2, which keeps the
        // file's length, so a longer file would mean an added record.
        const std::string landBefore = readFile("landdata.json");
        open(CModalDialog::kLandExtension, c.plot, 0);
        ASSERT_TRUE(tapOn(part(11, "ok")));
        EXPECT_EQ(ui()->getChildByTag(11), nullptr);
        EXPECT_EQ(player().usergold, 0);
        EXPECT_EQ(plotType(c.plot), 2);
        EXPECT_EQ(land->landAt(c.plot)->getType(), 2) << "the map shows it opened";
        EXPECT_EQ(notice(), "新土地开垦好了，可以种茶了！");
        // The next plot is looked at only after this wait, which leaves time for an offer that
        // comes with a delay. For plot 23 the same wait gives an unwanted offer time to show
        // itself.
        runSeconds(1.1);
        if (c.offersNext) {
            EXPECT_EQ(plotType(c.plot + 1), 1);
            EXPECT_EQ(land->landAt(c.plot + 1)->getType(), 1);
        } else {
            EXPECT_EQ(land->getCurLand(), bubbleOver) << "the last plot moves no bubble";
            EXPECT_EQ(landBefore.size(), readFile("landdata.json").size()) << "no record beyond plot 23";
        }
    }
}

TEST_F(ShellDialogTest, ARefusedChargeGivesNoLandAway) {
    offerPlot(12, 1, 900);
    // Set to 0 beforehand, so that an offer made by mistake would show as 1 below.
    CDataRW::writeLandMessage(13, "type", 0, CDataRW::ValueKind::Integer);
    setPlayer(3, 900, 20);
    // Opened while 900 gold covers the price of 900, so the dialog lays out its ok button. The
    // gold then drops to 899, and the tap has to test it again instead of relying on what was true
    // at opening.
    open(CModalDialog::kLandExtension, 12, 0);
    setPlayer(3, 899, 20);  // spent elsewhere while the dialog was open
    ASSERT_TRUE(tapOn(part(11, "ok")));
    EXPECT_EQ(plotType(12), 1);
    EXPECT_EQ(plotType(13), 0) << "no next plot offered";
    // The charge is all or nothing: the 899 stay untouched.
    EXPECT_EQ(player().usergold, 899);
    EXPECT_EQ(notice(), ChineseWord::getInstance()->getWord43());
    EXPECT_EQ(ui()->getChildByTag(11), nullptr);
}

TEST_F(ShellDialogTest, SettingsSwitchesFollowAndChangeTheStoredSwitches) {
    UtilTools::setIntegerForKey("xms", 1);
    UtilTools::setIntegerForKey("xes", 1);
    // Music has to be running first, otherwise switching it off and on would change nothing that
    // the audio engine can report.
    MusicManager::playBackgroundMusic("music/bg.mp3", true);
    open(CModalDialog::kSettings);
    auto* music = dynamic_cast<ui::Button*>(part(12, "musicbt"));
    auto* effect = dynamic_cast<ui::Button*>(part(12, "effet"));
    ASSERT_TRUE(music && effect);
    EXPECT_EQ(music->getNormalImage(), "dialog/on.png");

    ASSERT_TRUE(tapOn(music));
    EXPECT_EQ(UtilTools::getIntegerForKey("xms"), 0);
    // Switching off pauses the track, and switching on lets it play again.
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPaused());
    EXPECT_EQ(music->getNormalImage(), "dialog/off.png");
    ASSERT_TRUE(tapOn(music));
    EXPECT_EQ(UtilTools::getIntegerForKey("xms"), 1);
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(music->getNormalImage(), "dialog/on.png");

    ASSERT_TRUE(tapOn(effect));
    EXPECT_EQ(UtilTools::getIntegerForKey("xes"), 0);
    EXPECT_EQ(effect->getNormalImage(), "dialog/off.png");
    // Counted after the switch has been turned off, so a sound made by the earlier taps cannot
    // blur the comparison.
    const uint64_t played = AudioEngine::getInstance()->getEffectsPlayedCount();
    ASSERT_TRUE(tapOn(part(12, "closebt")));
    EXPECT_EQ(AudioEngine::getInstance()->getEffectsPlayedCount(), played) << "effects off: silent click";

    // Opened again, the dialog shows what is stored.
    open(CModalDialog::kSettings);
    // The effects were left off and the music on, so a dialog that mixed up the two keys would
    // show the wrong picture on both buttons.
    EXPECT_EQ(dynamic_cast<ui::Button*>(part(12, "effet"))->getNormalImage(), "dialog/off.png");
    EXPECT_EQ(dynamic_cast<ui::Button*>(part(12, "musicbt"))->getNormalImage(), "dialog/on.png");
}

TEST_F(ShellDialogTest, SettingsLeadToTheExitDialogWhoseYesEndsTheRun) {
    open(CModalDialog::kSettings);
    ASSERT_TRUE(tapOn(part(12, "exitbt")));
    EXPECT_EQ(ui()->getChildByTag(12), nullptr);
    Node* exit = ui()->getChildByTag(13);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getLocalZOrder(), CModalDialog::kMinZOrder) << "over the player panel";
    // The exit dialog was added by the settings dialog and not by open(), so it needs its own
    // frame to build before "no" can be found.
    runFrames(1);
    EXPECT_EQ(main()->getExitDialogFlag(), 0) << "only the back key sets the flag";
    ASSERT_TRUE(tapOn(part(13, "no")));
    EXPECT_EQ(ui()->getChildByTag(13), nullptr);

    // Opened at 37, the z order the back key gives it.
    open(CModalDialog::kExit, 0, 37);
    // Checked before the tap, so that the end request can only come from "yes".
    EXPECT_FALSE(Director::getInstance()->isEndRequested());
    tapOn(part(13, "yes"));
    EXPECT_TRUE(Director::getInstance()->isEndRequested());
}

TEST_F(ShellDialogTest, AboutPlaysTheIntroPagesAndComesBackToItself) {
    open(CModalDialog::kSettings);
    ASSERT_TRUE(tapOn(part(12, "aboutbt")));
    Node* about = ui()->getChildByTag(14);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->getLocalZOrder(), CModalDialog::kMinZOrder) << "over the player panel";
    runFrames(1);
    ASSERT_TRUE(tapOn(part(14, "produce")));
    // The change of scene takes effect as frames run, so the running scene is read only after
    // these two.
    runFrames(2);
    auto* pages = dynamic_cast<CAboutUsScene*>(Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getSymble(), 1);
    for (int i = 0; i < 4; ++i) {
        // Each drag goes 300 points to the left, and the pause after it lets the page come to rest
        // before the next one.
        drag(Vec2(800, 360), Vec2(500, 360), 0.25);
        runSeconds(0.6);
    }
    ASSERT_NE(main(), nullptr) << "swiping past the last page returns";
    // The same pointer as before: the main scene was kept underneath with its dialogs and not
    // built again.
    EXPECT_EQ(ui()->getChildByTag(14), about) << "the about dialog is still open";
    ASSERT_TRUE(tapOn(part(14, "aboutexitbt")));
    EXPECT_EQ(ui()->getChildByTag(14), nullptr);
}

TEST_F(ShellDialogTest, AnOpenDialogTakesEveryTouchAroundItAndDimsThePlayerPanelToo) {
    offerPlot(10, 1, 100);
    setPlayer(5, 5000, 20);
    CModalDialog* dialog = open(CModalDialog::kLandExtension, 10, 0);  // where the plot puts it
    // Added at z 0, the dialog has to raise itself above the player panel, or the panel would stay
    // undimmed and keep taking touches.
    EXPECT_GT(dialog->getLocalZOrder(), CMainGameScene::kRoleZ);
    // The navigation button at the top right and a plot of the map stay quiet.
    ASSERT_TRUE(tap(1222, 660));
    ASSERT_TRUE(tap(640, 200));
    runFrames(2);
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(ui()->getChildByTag(11), dialog);
    ASSERT_TRUE(tapOn(part(11, "cancel")));
    EXPECT_EQ(ui()->getChildByTag(11), nullptr) << "the first tap after them reaches the dialog";
}
