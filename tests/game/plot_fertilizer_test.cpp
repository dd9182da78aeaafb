// The fertilizer panel: time left and bar of the bush's stage, the growth
// fertilizers of the bag, using one, removing the bush, the way to the shop.
#include "View/ImageViewSon.h"
#include "View/ModalDialog.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "plot_fixture.h"

using namespace engine;

namespace {
// Tags below the panel background. The confirm box numbers its own buttons 5 and 6, so
// kRemoveButton means the remove button only when the search starts at the panel background.
constexpr int kTimeText = 8, kBar = 14, kList = 9, kNoFertilizerText = 18, kShopButton = 19, kRemoveButton = 5;
}

// Opens the fertilizer panel by tapping a planted plot and follows what its buttons do to the
// panel, the bag and the bush record. Lands, bush and bag are written before openPanel() starts
// the scene; the clock is then pinned, because time left and bar depend on the bush's timeChange
// and the current time. Using a fertilizer moves timeChange further into the past, in the saved
// record and in the seed on the plot alike. Other tests cover the ways the panel closes.
class PlotFertilizer : public PlotFixture {
protected:
    // Plot 0 holds a bud (stage 1) that reaches 5 h at seedling and 8 h ripe,
    // planted three hours before the game starts.
    void SetUp() override {
        PlotFixture::SetUp();
        writeLands({{2, 1, "0_3"}, {2, 0, ""}});
        // Three hours after planting lies between the bud at 2 h and the seedling at 5 h, which
        // agrees with growState 1.
        writeFile("landseeddata.json", array({bushJson("0_3", 3, 1, 2.0, 5.0, 8.0, kStartTime - 3 * 3600.0)}));
    }
    // Opens the panel with the clock exactly at the start time.
    CFertilizer* openPanel() {
        if (!startMainLaterRun()) return nullptr;
        clockSet(kStartTime);
        if (!tapPlot(0)) return nullptr;
        return fertilizer();
    }
    static ui::ImageView* panelBg(CFertilizer* panel) { return panel ? panel->getIv_bg() : nullptr; }
    static float barPercent(CFertilizer* panel) {
        auto* bar = tagged<ui::LoadingBar>(panelBg(panel), kBar);
        return bar ? bar->getPercent() : -1;
    }
    static ui::ListView* list(CFertilizer* panel) { return tagged<ui::ListView>(panelBg(panel), kList); }
    // Keys in the order of the rows. The panel and its list must exist, and a row of another class
    // throws std::bad_cast from the reference cast.
    static std::vector<int> rowKeys(CFertilizer* panel) {
        std::vector<int> keys;
        for (ui::Widget* row : list(panel)->getItems()) keys.push_back(dynamic_cast<CImageViewSon&>(*row).getkey());
        return keys;
    }
    // The first button directly below the row with that key, or null when no such row has one.
    static ui::Widget* useButton(CFertilizer* panel, int key) {
        for (ui::Widget* row : list(panel)->getItems())
            if (dynamic_cast<CImageViewSon&>(*row).getkey() == key)
                for (Node* child : row->getChildren())
                    if (auto* button = dynamic_cast<ui::Button*>(child)) return button;
        return nullptr;
    }
};

TEST_F(PlotFertilizer, TimeLeftAndBarFollowTheStageAndAFertilizerMovesThemOn) {
    writeFile("bagfertilizer.json",
              array({fertilizerJson(6, 100.0, 5, 2), fertilizerJson(4, 1.5, 2, 1), fertilizerJson(2, 0.5, 1, 1)}));
    CFertilizer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textOf(panelBg(panel), 6), "碧螺春");
    EXPECT_EQ(textOf(panelBg(panel), kTimeText), "02:00");
    // Stage 1 runs from 2 h to 5 h and 3 h have passed: 2 h are left, and the bar stands at 1/3,
    // cut to 33.
    EXPECT_FLOAT_EQ(barPercent(panel), 33);
    // Growth fertilizers only, by key; the experience book (type 2) is not one.
    EXPECT_EQ(rowKeys(panel), (std::vector<int>{2, 4}));
    EXPECT_FALSE(shown(tagged<ui::Text>(panelBg(panel), kNoFertilizerText)));

    // The clock is set back so that time spent opening the panel cannot turn 00:30 into 00:29.
    clockSet(kStartTime);
    ASSERT_TRUE(tapOn(useButton(panel, 4)));
    EXPECT_EQ(textOf(panelBg(panel), kTimeText), "00:30");
    // With 1.5 h added, 4.5 h count as passed: 0.5 h is left, and 2.5 of the stage's 3 h make 83.
    EXPECT_FLOAT_EQ(barPercent(panel), 83);
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(4).num, 1);
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(2).num, 1);
    EXPECT_DOUBLE_EQ(CDataRW::readLandSeedMessage("0_3").timeChange, kStartTime - 3 * 3600.0 - 5400);
    EXPECT_DOUBLE_EQ(plot(0)->getSeed()->getSeedInfo().timeChange, kStartTime - 3 * 3600.0 - 5400);

    // The panel keeps counting on its own.
    clockAdvance(90);
    runSeconds(1.1);
    // 1800 - 90 = 1710 s are 28.5 minutes, and the part of a minute is dropped.
    EXPECT_EQ(textOf(panelBg(panel), kTimeText), "00:28");
}

TEST_F(PlotFertilizer, TheLastGrowthFertilizerLeavesTheShopHintAndTheShopButton) {
    writeFile("bagfertilizer.json", array({fertilizerJson(2, 0.5, 1, 1), fertilizerJson(7, 500.0, 3, 2)}));
    CFertilizer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(rowKeys(panel), (std::vector<int>{2}));
    ui::Button* shop = tagged<ui::Button>(panelBg(panel), kShopButton);
    EXPECT_FALSE(shown(shop));

    ASSERT_TRUE(tapOn(useButton(panel, 2)));
    // The bag still holds three of key 7, but type 2 gets no row, so the hint and the shop button
    // must appear all the same.
    EXPECT_TRUE(rowKeys(panel).empty());
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(2).num, 0);
    EXPECT_TRUE(shown(tagged<ui::Text>(panelBg(panel), kNoFertilizerText)));
    ASSERT_TRUE(shown(shop));
    EXPECT_TRUE(shop->isTouchEnabled());

    Scene* mainScene = Director::getInstance()->getRunningScene();
    ASSERT_TRUE(tapOn(shop));
    runSeconds(0.5);
    EXPECT_NE(Director::getInstance()->getRunningScene(), mainScene);
    EXPECT_EQ(fertilizer(), nullptr);
    EXPECT_TRUE(CGameManager::getInstance()->getMenuLayer()->isVisible());
}

TEST_F(PlotFertilizer, NoFertilizerIsTakenWhenTheCurrentPlotHasNoBush) {
    writeFile("bagfertilizer.json", array({fertilizerJson(4, 1.5, 2, 1)}));
    CFertilizer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    const std::string bushes = readFile("landseeddata.json");
    // The selection moves on to the free plot while the panel is open.
    lands()->changePromptStatusPostion(plot(1));
    ASSERT_EQ(lands()->getCurLand(), plot(1));

    ASSERT_TRUE(tapOn(useButton(panel, 4)));
    // A refused use must not charge the bag: the count is still 2, and the bush file is the same
    // to the letter.
    EXPECT_EQ(CDataRW::readBagFertilizerMessage(4).num, 2);
    EXPECT_EQ(readFile("landseeddata.json"), bushes);
    EXPECT_EQ(rowKeys(panel), (std::vector<int>{4}));
}

TEST_F(PlotFertilizer, ABushThatRipensClosesThePanelAtTheNextTick) {
    writeFile("bagfertilizer.json", array({fertilizerJson(4, 1.5, 2, 1)}));
    CFertilizer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Hidden here so that the last check shows that closing the panel brings the menu back.
    CGameManager::getInstance()->getMenuLayer()->hideState();
    // 3 h + 5 h + 10 s is just past the 8 h at which the bush is ripe.
    clockAdvance(5 * 3600 + 10);
    runSeconds(2.5);
    EXPECT_EQ(fertilizer(), nullptr);
    // It is not enough that the manager no longer knows the panel; it must have left the UI layer
    // too.
    for (Node* child : CGameManager::getInstance()->getUILayer()->getChildren())
        EXPECT_EQ(dynamic_cast<CFertilizer*>(child), nullptr);
    EXPECT_TRUE(CGameManager::getInstance()->getMenuLayer()->isVisible());
}

TEST_F(PlotFertilizer, RemovingTheBushAsksFirstThenFreesThePlot) {
    writeFile("bagfertilizer.json", array({fertilizerJson(4, 1.5, 2, 1)}));
    CFertilizer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(plot(0)->getChildByTag(CLand::kHighlightTag), nullptr);
    ASSERT_TRUE(tapOn(tagged<ui::Button>(panelBg(panel), kRemoveButton)));
    Node* confirm = panel->getChildByTag(CFertilizer::kConfirmTag);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(tapOn(tagged<ui::Button>(confirm, 6)));  // cancel
    EXPECT_EQ(panel->getChildByTag(CFertilizer::kConfirmTag), nullptr);
    EXPECT_EQ(fertilizer(), panel);
    EXPECT_EQ(CDataRW::readLandMessage(0).landstate, 1);

    ASSERT_TRUE(tapOn(tagged<ui::Button>(panelBg(panel), kRemoveButton)));
    // The cancelled box has been removed, so the new one must be looked up again.
    confirm = panel->getChildByTag(CFertilizer::kConfirmTag);
    ASSERT_TRUE(tapOn(tagged<ui::Button>(confirm, 5)));  // OK
    EXPECT_EQ(fertilizer(), nullptr);
    const landmessage land = CDataRW::readLandMessage(0);
    EXPECT_EQ(land.landstate, 0);
    EXPECT_EQ(land.landSeed, "");
    EXPECT_EQ(CDataRW::readLandSeedMessage("0_3").key, "");
    EXPECT_EQ(plot(0)->getSeed(), nullptr);
    EXPECT_TRUE(plot(0)->isFree());
    EXPECT_EQ(lands()->getCurLand(), plot(0));
    EXPECT_EQ(plot(0)->getChildByTag(CLand::kHighlightTag), nullptr) << "the removed bush's plot stops blinking";
    EXPECT_TRUE(CGameManager::getInstance()->getMenuLayer()->isVisible());
}

TEST_F(PlotFertilizer, TheBackKeyClosesThePanelAndOpensNoExitDialogOverIt) {
    CFertilizer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(keyBack());
    runFrames(1);
    EXPECT_EQ(fertilizer(), nullptr);
    // One key press closes one thing: the exit dialog, found by its kExit value as tag, must not
    // follow.
    EXPECT_EQ(ui()->getChildByTag(static_cast<int>(CModalDialog::kExit)), nullptr);
}
