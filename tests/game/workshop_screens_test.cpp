// The workshop and its screens driven headless over a returning player's main
// scene, with boilers, bags and money of the test's own.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Layouts/BoilerUpdateLayout.h"
#include "Layouts/BrushBoilerLayout.h"
#include "Layouts/LaboratoryLayout.h"
#include "Layouts/SellLayout.h"
#include "Layouts/StirFriedMaterialLayout.h"
#include "Layouts/StoreLayout.h"
#include "Layouts/UnlockBoilerLayout.h"
#include "Model/CProcessingStore.h"
#include "Model/CWorkshop.h"
#include "View/BoilerUpdateLayer.h"
#include "View/BrushBoilerLayer.h"
#include "View/GameLayer.h"
#include "View/ImageViewSon.h"
#include "View/LaboraryLayer.h"
#include "View/ModalDialog.h"
#include "View/PageViewSon.h"
#include "View/ProcessingSupport.h"
#include "View/StirFriedLayer.h"
#include "View/StirFriedMaterialLayer.h"
#include "View/StirFriedShopScene.h"
#include "View/StirStoreScene.h"
#include "View/Store.h"
#include "engine/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "shell_fixture.h"

namespace {

using namespace engine;

// Builds one boiler row as JSON text for boilerState.json. The tests here use state 0 for locked,
// 1 for idle and 2 for frying. The defaults describe a boiler with no tea in it, so only frying
// rows need the last four arguments, with start in the clock's seconds and need as the length of
// the fry.
std::string boiler(int key, int level, int state, int plant = 0, double start = 0, double need = 0, int num = 0) {
    return "{\"key\":" + std::to_string(key) + ",\"name\":\"锅\",\"boilerLevel\":" + std::to_string(level) +
           ",\"stirFriedState\":" + std::to_string(state) + ",\"stirFriedPlant\":" + std::to_string(plant) +
           ",\"startTime\":" + std::to_string(start) + ",\"needTime\":" + std::to_string(need) +
           ",\"stirFriedTeaNum\":" + std::to_string(num) + "}";
}

// Tests put the save rows they need in place, then drive the screens with taps and the back key.
// Checks look at the widgets and at the stored rows, so a screen that shows one thing and saves
// another fails.
class WorkshopScreens : public ShellFixture {
protected:
    // The main scene has to be up before the player is set. The second argument is the gold, 20000
    // here, and tests about a shortage call setPlayer again with their own sum.
    void SetUp() override {
        ShellFixture::SetUp();
        startMainLaterRun();
        setPlayer(5, 20000, 50);
    }
    // Replaces the whole file. Empty arguments are skipped, so one row gives a one-element array
    // without a trailing comma. Call it before openWorkshop(), or call refresh() on the open
    // workshop afterwards, as the brushing test does.
    void boilers(const std::string& a, const std::string& b = "", const std::string& c = "") {
        std::string json = "[" + a;
        for (const std::string& r : {b, c})
            if (!r.empty()) json += "," + r;
        writeFile("boilerState.json", json + "]");
    }
    // Returns null when the tap on the map's building does not land, so callers assert on the
    // result. The two frames let the tap take effect before the instance is looked up.
    CStirFriedLayer* openWorkshop() {
        if (!tapOn(named(CGameManager::getInstance()->getGameLayer(), "gl_fry.png"))) return nullptr;
        runFrames(2);
        return CStirFriedLayer::getInstance();
    }
    // True means that the tap landed, not that a given panel opened. What follows depends on the
    // boiler's state: locked brings the unlock dialog, idle the material panel, frying the
    // brushing panel, and finished collects the tea.
    bool tapBoiler(int key) {
        CStirFriedLayer* w = CStirFriedLayer::getInstance();
        if (!w || !tapOn(w->boilerImage(key))) return false;
        runFrames(2);
        return true;
    }
    // Counts direct children of the workshop that carry the decoration tag, over all boilers
    // together. The workshop must be open, since its instance is used without a check.
    static int decorations() {
        int n = 0;
        for (Node* child : CStirFriedLayer::getInstance()->getChildren())
            if (child->getTag() == CStirFriedLayer::kDecorationTag) ++n;
        return n;
    }
    static std::string text(Node* root, int tag) {
        ui::Widget* w = root ? ui::findWidgetByTag(root, tag) : nullptr;
        if (auto* t = dynamic_cast<ui::Text*>(w)) return t->getString();
        if (auto* a = dynamic_cast<ui::TextAtlas*>(w)) return a->getString();
        return "<none>";
    }
    // The warehouse and the shop are looked up under the running scene, while the panels of the
    // workshop hang under ui() or the workshop itself.
    static Scene* running() { return Director::getInstance()->getRunningScene(); }
};

TEST_F(WorkshopScreens, TheMapsBuildingOpensTheWorkshopOverTheMapAndTheBackKeyReturns) {
    CStirFriedLayer* w = openWorkshop();
    ASSERT_NE(w, nullptr);
    // The workshop is a layer on the main scene's UI, not a scene of its own. The main scene's
    // keyboard flag must therefore be off while it is open, so that the first back key closes the
    // workshop and does not bring up the exit dialog.
    EXPECT_EQ(w->getParent(), ui());
    EXPECT_FALSE(main()->getIsOnEventKeyboard());
    // Nothing under the workshop takes the tap: not the plot, not the map.
    tap(588, 465);
    runFrames(2);
    EXPECT_FALSE(CGameManager::getInstance()->getStore()->isVisible());

    keyBack();
    runSeconds(0.5);
    EXPECT_EQ(CStirFriedLayer::getInstance(), nullptr);
    EXPECT_TRUE(main()->getIsOnEventKeyboard());
    EXPECT_EQ(ui()->getChildByName(CStirFriedLayer::kName), nullptr);
    // The main scene has its back key again: the exit dialog.
    keyBack();
    runFrames(2);
    EXPECT_NE(ui()->getChildByTag(CModalDialog::kExit), nullptr);
}

TEST_F(WorkshopScreens, AFryThatEndedWhileClosedShowsFinishedAndIsCollectedOnce) {
    // Boiler 1 began 4000 s ago and needs 3600 s, so its fry ended 400 s before the workshop
    // opens. Boiler 2 begins now and must still be frying after the one second run below.
    const double start = static_cast<double>(clockNow() - 4000);
    boilers(boiler(1, 1, 2, 6, start, 3600, 3), boiler(2, 2, 2, 6, static_cast<double>(clockNow()), 3600, 1));
    ASSERT_NE(openWorkshop(), nullptr);
    runSeconds(1);
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Finished);
    EXPECT_EQ(CWorkshop::boiler(2).stirFriedState, CWorkshop::Frying);
    // Finished: tea and harvest sign; frying: tea, hand and fire.
    EXPECT_EQ(decorations(), 2 + 3);

    ASSERT_TRUE(tapBoiler(1));
    // The row held three teas of plant 6, and a level 1 boiler's tea arrives in level5. The boiler
    // turns idle in the same touch, which is what rules out collecting twice.
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(6).level5, 3);
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Idle);
    // The second touch finds an idle boiler: the material panel, no second collection.
    ASSERT_TRUE(tapBoiler(1));
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(6).level5, 3);
    auto* panel = ui()->getChildByName<CStirFriedMaterialLayer>(CStirFriedMaterialLayer::kName);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBoilerKey(), 1);
}

TEST_F(WorkshopScreens, TheUnlockDialogKeepsItsBoilerAndNeedsAThousandGold) {
    boilers(boiler(1, 1, 1), boiler(2, 0, 0), boiler(3, 0, 0));
    // One gold short of the price, to test the exact limit.
    setPlayer(5, 999, 0);
    ASSERT_NE(openWorkshop(), nullptr);
    ASSERT_TRUE(tapBoiler(2));
    Node* dialog = CStirFriedLayer::getInstance()->getChildByTag(CStirFriedLayer::kDialogTag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(text(dialog, layout::unlock_boiler::tag::price), "1000");
    // The dialog keeps touches off the boilers behind it.
    tap(980, 300);
    runFrames(2);
    ASSERT_TRUE(tapOn(ui::findWidgetByTag(dialog, layout::unlock_boiler::tag::ok)));
    runFrames(2);
    EXPECT_EQ(CWorkshop::boiler(2).stirFriedState, CWorkshop::Locked);
    EXPECT_EQ(player().usergold, 999);
    // A refusal must leave the dialog up, because the pointer found above is used again for the
    // second try.
    ASSERT_NE(CStirFriedLayer::getInstance()->getChildByTag(CStirFriedLayer::kDialogTag), nullptr);
    // The player panel's shortage notice goes.
    runSeconds(3.2);

    // The gold changes while the dialog is open, so the second OK passes only if the sum is looked
    // at on the tap and not remembered from the opening.
    setPlayer(5, 1000, 0);
    ASSERT_TRUE(tapOn(ui::findWidgetByTag(dialog, layout::unlock_boiler::tag::ok)));
    runFrames(2);
    EXPECT_EQ(CWorkshop::boiler(2).stirFriedState, CWorkshop::Idle);
    // Boiler 3 was locked as well. It stays so, which shows that the purchase went to the boiler
    // that was tapped.
    EXPECT_EQ(CWorkshop::boiler(3).stirFriedState, CWorkshop::Locked);
    EXPECT_EQ(player().usergold, 0);
    EXPECT_EQ(CStirFriedLayer::getInstance()->getChildByTag(CStirFriedLayer::kDialogTag), nullptr);
}

TEST_F(WorkshopScreens, TheMaterialPanelStartsAFryOnItsBoilerAndRefusesWithoutGold) {
    boilers(boiler(1, 1, 1), boiler(2, 0, 0), boiler(3, 0, 0));
    // Nine leaves of plant 3 and the matching book give the panel a cell to choose. The fee is
    // 1000, so 999 gold leaves exactly one missing.
    writeFile("bagplantdata.json", R"([{"key":3,"name":"碧螺春鲜叶","num":9,"price":5,"level":3,"lock":0}])");
    writeFile("bagTechnologyBook.json", R"([{"key":3,"level":3,"name":"书","buyPrice":1100,"num":1}])");
    setPlayer(5, 999, 0);
    ASSERT_NE(openWorkshop(), nullptr);
    ASSERT_TRUE(tapBoiler(1));
    auto* panel = ui()->getChildByName<CStirFriedMaterialLayer>(CStirFriedMaterialLayer::kName);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tapOn(panel->cellOf(3)));
    runFrames(2);
    EXPECT_EQ(panel->getCurPlantKey(), 3);
    EXPECT_EQ(text(panel->getBackground(), layout::stir_fried_material::tag::leavesNeeded), "4");
    EXPECT_EQ(text(panel->getBackground(), layout::stir_fried_material::tag::goldMissing), "1");
    // Not enough gold for the fee: the notice, and nothing taken.
    ASSERT_TRUE(tapOn(named(panel, layout::stir_fried_material::name::fry)));
    runFrames(2);
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Idle);
    // A refused fry must not take the leaves first and fail on the gold afterwards: all nine are
    // still there.
    EXPECT_EQ(CDataRW::readBagPlantMessage(3).num, 9);
    ASSERT_NE(ui()->getChildByName(CStirFriedMaterialLayer::kName), nullptr);
    runSeconds(3.2);

    setPlayer(5, 1000, 0);
    ASSERT_TRUE(tapOn(named(panel, layout::stir_fried_material::name::fry)));
    runFrames(2);
    EXPECT_EQ(ui()->getChildByName(CStirFriedMaterialLayer::kName), nullptr);
    const boilerState b = CWorkshop::boiler(1);
    EXPECT_EQ(b.stirFriedState, CWorkshop::Frying);
    EXPECT_EQ(b.stirFriedPlant, 3);
    // The successful fry takes both costs together: 9 - 4 = 5 leaves stay, and 1000 - 1000 = 0
    // gold.
    EXPECT_EQ(CDataRW::readBagPlantMessage(3).num, 5);
    EXPECT_EQ(player().usergold, 0);
}

TEST_F(WorkshopScreens, AToolThatEndsTheFryFinishesTheBoilerAndThePanelCloses) {
    // Started 100 s ago with 1100 s needed, so 1000 s are left, which the panel shows as 00:16:40.
    boilers(boiler(1, 1, 2, 6, static_cast<double>(clockNow() - 100), 1100, 2));
    writeFile("bagUpdateTools.json", R"([{"key":6,"name":"鼓风风箱","num":1,"sellPrice":6,"isLock":0}])");
    ASSERT_NE(openWorkshop(), nullptr);
    ASSERT_TRUE(tapBoiler(1));
    auto* panel = CStirFriedLayer::getInstance()->getChildByTag<CBrushBoilerLayer>(CStirFriedLayer::kBrushLayerTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel->getBrushBoilerBg(), layout::brush_boiler::tag::timeLeft), "00:16:40");
    ASSERT_NE(panel->useButton(6), nullptr);
    // 1000 s left: halved and ten minutes less leaves nothing.
    ASSERT_TRUE(tapOn(panel->useButton(6)));
    runFrames(2);
    // Half of 1000 s is 500 s, and taking off another 600 s goes below zero, so the boiler must be
    // finished at once and not hold a negative time. The single tool is used up.
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Finished);
    EXPECT_EQ(CDataRW::readBagUpdateToolsMessage(6).num, 0);
    // The panel closes by itself some time after the fry ends, so frames have to run before the
    // workshop can take the next boiler tap.
    runSeconds(1.2);
    EXPECT_EQ(CStirFriedLayer::getInstance()->getChildByTag(CStirFriedLayer::kBrushLayerTag), nullptr);
    // The fry cut short by a tool still yields its full two teas.
    ASSERT_TRUE(tapBoiler(1));
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(6).level5, 2);
}

TEST_F(WorkshopScreens, BrushingAsksFirstAndATouchOutsideClosesThePanel) {
    boilers(boiler(1, 1, 2, 6, static_cast<double>(clockNow()), 3600, 2));
    ASSERT_NE(openWorkshop(), nullptr);
    ASSERT_TRUE(tapBoiler(1));
    auto* panel = CStirFriedLayer::getInstance()->getChildByTag<CBrushBoilerLayer>(CStirFriedLayer::kBrushLayerTag);
    ASSERT_NE(panel, nullptr);
    // No tools: the way to the shop shows.
    EXPECT_NE(panel->getBrushBoilerBg()->getChildByTag(CBrushBoilerLayer::kGoShopTag), nullptr);
    ASSERT_TRUE(tapOn(named(panel, layout::brush_boiler::name::brush)));
    runFrames(2);
    ASSERT_TRUE(panel->isConfirmOpen());
    // A touch on the box keeps the panel; OK empties the boiler.
    ASSERT_TRUE(tapOn(named(panel, "ok")));  // the confirm box's
    runFrames(2);
    // The confirm box's OK empties the boiler at once, while the panel is given a little over a
    // second to go.
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Idle);
    runSeconds(1.2);
    EXPECT_EQ(CStirFriedLayer::getInstance()->getChildByTag(CStirFriedLayer::kBrushLayerTag), nullptr);

    boilers(boiler(1, 1, 2, 6, static_cast<double>(clockNow()), 3600, 2));
    // The new row was written to the file while the workshop was open. Without refresh() the layer
    // would not be told that boiler 1 is frying again.
    CStirFriedLayer::getInstance()->refresh();
    ASSERT_TRUE(tapBoiler(1));
    ASSERT_NE(CStirFriedLayer::getInstance()->getChildByTag(CStirFriedLayer::kBrushLayerTag), nullptr);
    // This point lies outside the panel. Closing that way must leave the fry running, unlike the
    // confirmed brushing above.
    tap(300, 600);
    runFrames(2);
    EXPECT_EQ(CStirFriedLayer::getInstance()->getChildByTag(CStirFriedLayer::kBrushLayerTag), nullptr);
    EXPECT_EQ(CWorkshop::boiler(1).stirFriedState, CWorkshop::Frying);
}

TEST_F(WorkshopScreens, TheUpgradeLocksItsControlsDuringTheEffectAndActsOnTheBoilerOfTheTap) {
    // Three different cases: boiler 1 is to be upgraded, boiler 2 is at another level so a mix-up
    // would show, and boiler 3 is locked so paging has something to skip.
    boilers(boiler(1, 1, 1), boiler(2, 3, 1), boiler(3, 0, 0));
    writeFile(
        "bagUpdateTools.json",
        R"([{"key":1,"name":"图谱","num":5,"sellPrice":2,"isLock":0},{"key":2,"name":"红宝石","num":5,"sellPrice":3,"isLock":0}])");
    ASSERT_NE(openWorkshop(), nullptr);
    ASSERT_TRUE(tapOn(named(CStirFriedLayer::getInstance(), "upgrade")));
    runFrames(2);
    auto* up = CStirFriedLayer::getInstance()->getChildByTag<CBoilerUpdateLayer>(CStirFriedLayer::kUpgradeLayerTag);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->getCurBoilerKey(), 1);
    EXPECT_EQ(text(up->getBackground(), layout::boiler_update::tag::chance), "100%");
    ASSERT_TRUE(tapOn(named(up, layout::boiler_update::name::upgrade)));
    runFrames(2);
    EXPECT_TRUE(up->isEffectPlaying());
    // Paging is locked while the effect plays.
    tapOn(named(up, layout::boiler_update::name::next));
    runFrames(2);
    EXPECT_EQ(up->getCurBoilerKey(), 1);
    // Long enough for the effect to end, after which the result and the controls can be checked.
    runSeconds(8);
    EXPECT_FALSE(up->isEffectPlaying());
    EXPECT_EQ(CWorkshop::boiler(1).boilerLevel, 2);
    EXPECT_EQ(CWorkshop::boiler(2).boilerLevel, 3);
    // Going from level 1 to 2 costs 5000, paid once despite the extra tap during the effect.
    // Boiler 2 keeps level 3.
    EXPECT_EQ(player().usergold, 20000 - 5000);
    // Paging skips the locked boiler 3 and wraps.
    ASSERT_TRUE(tapOn(named(up, layout::boiler_update::name::next)));
    runFrames(2);
    EXPECT_EQ(up->getCurBoilerKey(), 2);
    ASSERT_TRUE(tapOn(named(up, layout::boiler_update::name::next)));
    runFrames(2);
    EXPECT_EQ(up->getCurBoilerKey(), 1);
}

TEST_F(WorkshopScreens, TheProcessingWarehouseTotalsTeaByQualityAndSellsIt) {
    // Tea 6's finished tea at its catalogue price and quality factors.
    const long long price = CProcessingStore::teaPrice(CDataRW::readStoreMessage(6));
    // Casting drops the fraction, as a single sale does. With a price of 50, q1 is 51 (from 51.5)
    // and q5 is 60.
    const long long q1 = static_cast<long long>(static_cast<double>(price) * 1.03),
                    q5 = static_cast<long long>(static_cast<double>(price) * 1.2);
    writeFile("bagStirFriedProduction.json",
              R"([{"key":6,"name":"君山银针","level1":2,"level2":0,"level3":0,"level4":0,"level5":1,"isLock":0}])");
    writeFile(
        "bagUpdateTools.json",
        R"([{"key":1,"name":"图谱","num":2,"sellPrice":2,"isLock":0},{"key":5,"name":"木炭","num":1,"sellPrice":3,"isLock":1}])");
    ASSERT_NE(openWorkshop(), nullptr);
    ASSERT_TRUE(tapOn(named(CStirFriedLayer::getInstance(), "store")));
    runSeconds(0.6);
    auto* store = running()->getChildByName<CStirStoreScene>(CStirStoreScene::kName);
    ASSERT_NE(store, nullptr);
    // Two tools at 2 each make 4. The locked tool's 3 is left out of the sum, yet it still has its
    // own cell, hence two children on the page.
    EXPECT_EQ(store->getTotal(STIR_STORE_TOOLS), 4) << "the locked tool does not count";
    EXPECT_EQ(store->getPageView(STIR_STORE_TOOLS)->getPage(0)->getChildrenCount(), 2u);
    // Two teas are multiplied before the division, so their fractions add up first. With a price
    // of 50 the pair is worth 103, not twice 51. The page has one cell for each quality in stock,
    // here level1 and level5.
    EXPECT_EQ(store->getTotal(STIR_STORE_TEA), 2 * price * 103 / 100 + q5);
    EXPECT_EQ(store->getPageView(STIR_STORE_TEA)->getPage(0)->getChildrenCount(), 2u);

    ASSERT_TRUE(tapOn(named(store, layout::store::name::finishedTeaTab)));
    runFrames(2);
    EXPECT_EQ(text(store->getIv_bg(), layout::store::tag::total), std::to_string(2 * price * 103 / 100 + q5));
    // The first cell is the level1 tea, which the unit price q1 in the sell dialog confirms.
    ASSERT_TRUE(tapOn(store->getPageView(STIR_STORE_TEA)->getPage(0)->getChildren()[0]));
    runSeconds(0.3);
    Node* sell = store->getChildByTag(CStirStoreScene::kSellLayerTag);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(text(sell, layout::sell::tag::unitPrice), std::to_string(q1));
    // One step down from the stack of two, so a single tea is sold and one remains.
    ASSERT_TRUE(tapOn(named(sell, layout::sell::name::minus)));
    ASSERT_TRUE(tapOn(named(sell, layout::sell::name::sell)));
    runSeconds(0.5);
    EXPECT_EQ(CDataRW::readBagStirFriedProductionMessage(6).level1, 1);
    EXPECT_EQ(player().usergold, 20000 + q1);
    // With one tea of each quality left, the total is the plain sum of the two rounded prices.
    EXPECT_EQ(store->getTotal(STIR_STORE_TEA), q1 + q5);
}

TEST_F(WorkshopScreens, ToolsBoughtInTheShopShowInTheBrushingPanelThatSentThePlayer) {
    boilers(boiler(1, 1, 2, 6, static_cast<double>(clockNow()), 3600, 2));
    ASSERT_NE(openWorkshop(), nullptr);
    ASSERT_TRUE(tapBoiler(1));
    // The pointer is used again after the visit to the shop, so the panel has to live on while the
    // shop's scene covers it.
    auto* panel = CStirFriedLayer::getInstance()->getChildByTag<CBrushBoilerLayer>(CStirFriedLayer::kBrushLayerTag);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tapOn(panel->getBrushBoilerBg()->getChildByTag(CBrushBoilerLayer::kGoShopTag)));
    runSeconds(0.6);
    auto* shop = running()->getChildByName<CStirFriedShopScene>(CStirFriedShopScene::kName);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCatalogueMap(STIR_SHOP_TOOLS).size(), 6u);
    // Bought behind the shop's back, as the buy dialog would.
    ASSERT_EQ(CWorkshop::buyTool(4, 2), CWorkshop::Refusal::None);
    keyBack();
    runSeconds(0.6);
    EXPECT_NE(panel->useButton(4), nullptr);
    // The link to the shop is there for a player without tools and must give way once there is one
    // to use.
    EXPECT_EQ(panel->getBrushBoilerBg()->getChildByTag(CBrushBoilerLayer::kGoShopTag), nullptr);
}

TEST_F(WorkshopScreens, TheLaboratoryOpensFromTheWorkshopAndAPageTurnChoosesItsProduct) {
    ASSERT_NE(openWorkshop(), nullptr);
    ASSERT_TRUE(tapOn(named(CStirFriedLayer::getInstance(), "laboratory")));
    runFrames(2);
    auto* lab = ui()->getChildByName<CLaboraryLayer>(CLaboraryLayer::kName);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->getCurProductKey(), 1);
    EXPECT_EQ(text(lab->getBackground(), layout::laboratory::tag::productName), "茶香皂");
    EXPECT_FALSE(ui::findWidgetByTag(lab->getBackground(), layout::laboratory::tag::compose)->isTouchEnabled());
    ui::PageView* pages = lab->getPageView();
    ASSERT_NE(pages, nullptr);
    // The drag runs leftwards at mid-height from 85% to 10% of the width. Taking the ends from the
    // page view's own box keeps the gesture inside it wherever the layout puts it.
    const Rect box = pages->getWorldBoundingBox();
    const float y = box.origin.y + box.size.height / 2;
    drag(Vec2(box.origin.x + box.size.width * 0.85f, y), Vec2(box.origin.x + box.size.width * 0.1f, y), 0.3);
    // The page has to settle before its index and the product chosen by it are read.
    runSeconds(1);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(lab->getCurProductKey(), 2);
    EXPECT_EQ(text(lab->getBackground(), layout::laboratory::tag::productName), "抹茶粉");
    // Product 2 has two rows: the third shows nothing from product 1.
    EXPECT_EQ(text(lab->getBackground(), layout::laboratory::tag::materialMissing3), "");
    keyBack();
    runFrames(2);
    EXPECT_EQ(ui()->getChildByName(CLaboraryLayer::kName), nullptr);
    // One back key closes one layer: the laboratory goes and the workshop under it stays.
    EXPECT_NE(CStirFriedLayer::getInstance(), nullptr);
}

TEST_F(WorkshopScreens, TheProcessingShopShowsTheFirstTwentyFiveToolsByKey) {
    const std::string over = writableDir() + "/assets-over";
    std::filesystem::create_directories(over + "/data");
    std::string tools = "[";
    // The rows run from key 30 down to 1. Taken in file order, the first 25 would be 30 to 6, so
    // finding 1 to 25 proves that the shop orders by key before it cuts.
    for (int key = 30; key >= 1; --key)
        tools += "{\"key\":" + std::to_string(key) + ",\"name\":\"具\",\"buyDiamond\":1,\"instruction\":\"\"," +
                 "\"shortenTime\":0.0,\"shortenRate\":0.0}" + (key > 1 ? "," : "]");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game reads it.
    std::ofstream(over + "/data/updateTools.json") << tools;
    // Placed in front of the other search paths, so this folder's data/updateTools.json is found
    // first.
    FileUtils::getInstance()->addSearchPath(over, true);
    processing::pushShop();
    runSeconds(0.6);
    auto* shop = running()->getChildByName<CStirFriedShopScene>(CStirFriedShopScene::kName);
    ASSERT_NE(shop, nullptr);
    const ItemMap& shown = shop->getCatalogueMap(STIR_SHOP_TOOLS);
    // The size is asserted, not just expected, because begin() and rbegin() below need a map that
    // is not empty.
    ASSERT_EQ(shown.size(), 25u);
    EXPECT_EQ(shown.begin()->first, 1);
    EXPECT_EQ(shown.rbegin()->first, 25);
    // Counts cells over all pages, so a tool that is in the map but was given no cell is noticed.
    size_t cells = 0;
    for (ui::Widget* page : shop->getPageView(STIR_SHOP_TOOLS)->getPages()) cells += page->getChildrenCount();
    EXPECT_EQ(cells, 25u);
}

}  // namespace
