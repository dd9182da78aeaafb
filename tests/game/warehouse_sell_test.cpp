// The sell dialog: filled from the warehouse row, quantity from 1 to the owned
// count, sales for gold or experience written to the bag, the lock switch and
// the warehouse rebuild it causes, and the processing warehouse's show-only forms.
#include <climits>
#include <filesystem>
#include <fstream>

#include "View/ChineseWord.h"
#include "View/SceneFactory.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/ui/Button.h"
#include "warehouse_fixture.h"

using namespace engine;

namespace {

// Follows one row through the sell dialog: opening, changing the quantity, selling, and the
// rebuild of the warehouse behind it. Tests write a bag, open the dialog from a cell, act on its
// parts by tag and compare labels, player data and the file. A sale takes pieces from the bag
// first and credits only what came out, so the file may differ from what the dialog showed. A lock
// is saved at once but reaches the grid when the dialog closes. The last test puts the dialog on a
// stand-alone parent that supplies tools and tea in place of bag rows.
constexpr int kPlus = 11, kMinus = 12, kSell = 13, kNum = 20, kTotal = 21;

class WarehouseSellTest : public WarehouseFixture {
protected:
    // Needs an open dialog. The tests that tap past a limit ignore the result on purpose, since a
    // disabled button may not take the tap.
    bool tapPart(int tag) {
        if (!tapOn(part(tag))) return false;
        runFrames(1);
        return true;
    }
    // The wait lets the switch reach its end position, which is compared with kLockTravel.
    bool toggleLock() {
        if (!tapPart(65)) return false;
        runSeconds(0.4);
        return true;
    }
};

TEST_F(WarehouseSellTest, OpensOnTheWholeRowWithButtonsByTheCount) {
    plants({{1, 1, 12, 0, "云雾绿茶鲜叶"}, {2, 5, 10}, {120, 4, 200}});
    ASSERT_NE(openWarehouse(), nullptr);
    struct {
        int key;
        const char* num;
        const char* total;
        bool minus, plus;
    } cases[] = {{1, "1", "12", false, false}, {2, "5", "50", true, false}, {120, "4", "800", true, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NE(openSell(STORE_PLANT, c.key), nullptr);
        EXPECT_EQ(label(kNum), c.num);
        EXPECT_EQ(label(kTotal), c.total);
        EXPECT_EQ(enabled(kMinus), c.minus);
        EXPECT_EQ(enabled(kPlus), c.plus);
        EXPECT_TRUE(enabled(kSell));
        // Label 54 shows the number owned; it equals the quantity here because nothing has been
        // changed yet.
        EXPECT_EQ(label(54), c.num);
        EXPECT_EQ(label(55), std::to_string(player().usergold)) << "the player's gold";
        EXPECT_EQ(label(52), "Lv.3");
        EXPECT_FALSE(part(66)->isVisible());
        EXPECT_EQ(dynamic_cast<ui::ImageView*>(part(61))->getImageName(), "unLock_small.png");
        // The experience plant's price and total are in experience.
        const bool experience = dynamic_cast<ui::ImageView*>(part(70))->getImageName() == "iv_StirHavestExp.png";
        EXPECT_EQ(experience, c.key == 120);
        // Part 70 belongs to the price and part 71 to the total. Both icons must change together,
        // or the two figures would seem to be in different units.
        EXPECT_EQ(dynamic_cast<ui::ImageView*>(part(71))->getImageName() == "iv_StirHavestExp.png", c.key == 120);
        EXPECT_EQ(dialog()->getPosition(), Vec2(640, 360));
        // The next case taps another cell, so this dialog has to be closed first.
        ASSERT_TRUE(closeDialog());
        EXPECT_EQ(dialog(), nullptr);
    }
    ASSERT_NE(openSell(STORE_PLANT, 1), nullptr);
    EXPECT_EQ(label(51), "云雾绿茶鲜叶");
    EXPECT_EQ(label(53), "12");
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(part(7))->getImageName(), "1.png");
}

TEST_F(WarehouseSellTest, QuantityRunsFromOneToTheCountAndRepeatsWhileHeld) {
    plants({{2, 5, 10}});
    ASSERT_NE(openWarehouse(), nullptr);
    ASSERT_NE(openSell(STORE_PLANT, 2), nullptr);
    ASSERT_TRUE(tapPart(kMinus));
    // One step down from the five the dialog opened with, and the total follows at once: 4 × 10.
    EXPECT_EQ(label(kNum), "4");
    EXPECT_EQ(label(kTotal), "40");
    EXPECT_TRUE(enabled(kPlus));

    // Held: one step at once, then every 0.1 s after a second, until 1.
    const Vec2 at = centreOf(part(kMinus));
    Input::touchBegan(1, at);
    runFrames(1);
    // The first step comes with the touch itself, from 4 to 3, before any waiting time.
    EXPECT_EQ(label(kNum), "3");
    runSeconds(0.9);
    EXPECT_EQ(label(kNum), "3");
    runSeconds(0.15);
    // About 1.05 s after the touch only the first repeat has run. The check at 0.9 s and this one
    // fix the delay from both sides.
    EXPECT_EQ(label(kNum), "2");
    runSeconds(1.0);
    // A single repeat reaches 1. The others that fall within this second must change nothing.
    EXPECT_EQ(label(kNum), "1") << "no wrap-around";
    EXPECT_FALSE(enabled(kMinus));
    Input::touchEnded(1, at);
    runFrames(1);

    // Plus up to the count, where it stops.
    for (int i = 0; i < 6; ++i) tapPart(kPlus);
    EXPECT_EQ(label(kNum), "5");
    EXPECT_EQ(label(kTotal), "50");
    EXPECT_FALSE(enabled(kPlus));
    EXPECT_TRUE(enabled(kMinus));

    // Moving off to the wrong side stops the repeat.
    const Vec2 minusAt = centreOf(part(kMinus));
    Input::touchBegan(2, minusAt);
    runFrames(1);
    // The move goes to the right, away from the minus side.
    Input::touchMoved(2, minusAt + Vec2(part(kMinus)->getContentSize().width * 0.4f, 0));
    runSeconds(1.5);
    // The touch took one step, 5 to 4. A repeat still running would have begun after a second and
    // gone on down within the 1.5 s.
    EXPECT_EQ(label(kNum), "4");
    Input::touchEnded(2, minusAt);
    runFrames(1);
}

TEST_F(WarehouseSellTest, SellingPartThenAllOfARowCreditsGoldAndRebuilds) {
    plants({{2, 5, 10, 0, "信阳毛尖鲜叶"}, {3, 1, 1}});
    ASSERT_NE(openWarehouse(), nullptr);
    const int gold = player().usergold;
    ASSERT_NE(openSell(STORE_PLANT, 2), nullptr);
    // Two steps down from 5, so three pieces are sold and two stay in the bag.
    tapPart(kMinus);
    tapPart(kMinus);
    ASSERT_TRUE(pressSell());
    ChineseWord* w = ChineseWord::getInstance();
    EXPECT_EQ(player().usergold, gold + 30);
    EXPECT_EQ(plantRow(2).num, 2);
    // The notice is put together from count, name and sum, so it shows that the sale used the
    // chosen quantity, not the full row.
    EXPECT_EQ(noticeText(), w->getWord10() + "3" + w->getWord9() + "信阳毛尖鲜叶" + w->getWord4() + "30");
    EXPECT_EQ(cellOf(STORE_PLANT, 2)->getChildByName<ui::Text>(CImageViewSon::kBottomName)->getString(), "2");
    // 2 × 10 for the rest of this row and 1 × 1 for row 3.
    EXPECT_EQ(totalText(), "21");
    runSeconds(1.6);
    // After a sale the dialog goes without a tap on its close button, and the warehouse gets its
    // barrier removed and its back key returned.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kBarrierTag), nullptr);
    EXPECT_TRUE(store()->getIsKeyBoradListener());

    ASSERT_NE(openSell(STORE_PLANT, 2), nullptr);
    ASSERT_TRUE(pressSell());
    // The dialog opens on the two pieces left, so 20 is added to the earlier 30.
    EXPECT_EQ(player().usergold, gold + 50);
    EXPECT_EQ(plantRow(2).num, 0);
    // A row sold down to 0 disappears from the grid and does not stay as an empty cell.
    EXPECT_EQ(keysOf(STORE_PLANT), (std::vector<int>{3}));
    EXPECT_EQ(totalText(), "1");
}

TEST_F(WarehouseSellTest, SeedsSellForGoldAndTheExperiencePlantForExperience) {
    plants({{120, 4, 200}});
    seeds({{3, 3, 5, 0, "碧螺春"}});
    ASSERT_NE(openWarehouse(), nullptr);
    // A new player (no experience yet) at a level that 800 does not finish.
    setPlayer(16, player().usergold, player().userdiamond);
    ASSERT_EQ(player().userex, 0);
    const int gold = player().usergold;
    ASSERT_NE(openSell(STORE_PLANT, 120), nullptr);
    ASSERT_TRUE(pressSell());
    // The experience plant must leave the gold alone; the seed sale below checks the same for
    // experience.
    EXPECT_EQ(player().usergold, gold);
    EXPECT_EQ(player().userex, 800);
    EXPECT_EQ(noticeText(), ChineseWord::getInstance()->getWord68() + "800");
    EXPECT_EQ(plantRow(120).num, 0);
    // The dialog and its notice have to be gone before another cell can be tapped.
    runSeconds(1.6);

    ASSERT_NE(openSell(STORE_SEED, 3), nullptr);
    ASSERT_TRUE(pressSell());
    EXPECT_EQ(player().usergold, gold + 15);
    EXPECT_EQ(player().userex, 800);
    EXPECT_EQ(seedRow(3).num, 0);
    EXPECT_TRUE(keysOf(STORE_SEED).empty());
}

TEST_F(WarehouseSellTest, TheSellButtonActsAsTheFingerGoesDownAndOnlyOnce) {
    plants({{2, 5, 10}});
    ASSERT_NE(openWarehouse(), nullptr);
    const int gold = player().usergold;
    ASSERT_NE(openSell(STORE_PLANT, 2), nullptr);
    const Vec2 at = centreOf(part(kSell));
    Input::touchBegan(1, at);
    runFrames(1);
    // Checked before the finger is lifted, which proves that the sale belongs to the touch going
    // down.
    EXPECT_EQ(player().usergold, gold + 50);
    Input::touchEnded(1, at);
    runFrames(1);
    // A second press at the same place while the first sale is still being shown. Another sale
    // would raise the gold again or find the row empty.
    Input::touchBegan(2, at);
    runFrames(1);
    Input::touchEnded(2, at);
    runSeconds(2);
    EXPECT_EQ(player().usergold, gold + 50);
}

TEST_F(WarehouseSellTest, ASaleCreditsOnlyWhatTheBagGaveUp) {
    plants({{2, 5, 10}, {4, 3, INT_MAX / 2}});
    ASSERT_NE(openWarehouse(), nullptr);
    const int gold = player().usergold;

    // Two of the five were sold elsewhere since the warehouse read the bag.
    ASSERT_NE(openSell(STORE_PLANT, 2), nullptr);
    // The dialog still shows five pieces while the file now holds two. Row 4 is written again
    // because the whole file is replaced.
    plants({{2, 2, 10}, {4, 3, INT_MAX / 2}});
    ASSERT_TRUE(pressSell());
    // 2 × 10: two pieces came out of the bag, so two are paid and not the five on display.
    EXPECT_EQ(player().usergold, gold + 20);
    EXPECT_EQ(plantRow(2).num, 0);
    EXPECT_EQ(noticeText().substr(noticeText().size() - 2), "20");
    runSeconds(1.6);

    // Worth more than the 32-bit range: refused, nothing taken, the dialog stays.
    ASSERT_NE(openSell(STORE_PLANT, 4), nullptr);
    // 3 × 1073741823 = 3221225469, which an int cannot hold. The label has to show it in full,
    // although the sale itself is refused.
    EXPECT_EQ(label(kTotal), std::to_string(3LL * (INT_MAX / 2)));
    const std::string bag = readFile("bagplantdata.json");
    ASSERT_TRUE(pressSell());
    // Comparing the whole text shows that the row was not taken out and written back in another
    // form.
    EXPECT_EQ(readFile("bagplantdata.json"), bag);
    EXPECT_EQ(player().usergold, gold + 20);
    ASSERT_NE(dialog(), nullptr);

    // Fewer fit, but the gold cannot hold them: the row goes back as it was.
    tapPart(kMinus);
    tapPart(kMinus);
    // One piece is worth 1073741823 and fits an int, but the player has room for only 5 more gold.
    // This reaches the refusal by the player data and not the one by the size of the sum.
    setPlayer(player().userlevel, INT_MAX - 5, player().userdiamond);
    ASSERT_TRUE(pressSell());
    EXPECT_EQ(player().usergold, INT_MAX - 5);
    EXPECT_EQ(plantRow(4).num, 3);
    // The price is compared too, so that the row returns complete and not only with its count.
    EXPECT_EQ(plantRow(4).price, INT_MAX / 2);
    EXPECT_NE(dialog(), nullptr);
    // The dialog must stay usable after a refusal, so that the player can try again or close it.
    EXPECT_TRUE(enabled(kSell));
}

TEST_F(WarehouseSellTest, ALockedRowOpensShutAndUnlockingRebuildsTheWarehouseOnClose) {
    plants({{2, 4, 10, 1}});
    ASSERT_NE(openWarehouse(), nullptr);
    // The only row is locked, so its 40 does not count yet.
    EXPECT_EQ(totalText(), "0");
    ASSERT_NE(openSell(STORE_PLANT, 2), nullptr);
    EXPECT_TRUE(part(66)->isVisible());
    EXPECT_FALSE(enabled(kPlus));
    EXPECT_FALSE(enabled(kMinus));
    EXPECT_FALSE(enabled(kSell));
    // Kept before the switch moves, as the starting point for the comparison with kLockTravel.
    const float lockedX = part(61)->getPositionX();

    ASSERT_TRUE(toggleLock());
    EXPECT_FALSE(part(66)->isVisible());
    EXPECT_TRUE(enabled(kSell));
    EXPECT_TRUE(enabled(kMinus));
    EXPECT_FALSE(enabled(kPlus)) << "the quantity is the whole count";
    EXPECT_FLOAT_EQ(part(61)->getPositionX(), lockedX + CSellLayer::kLockTravel);
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(part(61))->getImageName(), "unLock_small.png");
    EXPECT_EQ(plantRow(2).lock, 0) << "written at once";
    EXPECT_TRUE(lockShown(STORE_PLANT, 2)) << "the grid waits for the close";

    ASSERT_TRUE(closeDialog());
    EXPECT_FALSE(lockShown(STORE_PLANT, 2));
    // Closing brings the unlocked row into the total: 4 × 10.
    EXPECT_EQ(totalText(), "40");
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kBarrierTag), nullptr);
}

TEST_F(WarehouseSellTest, LockingAndUnlockingAgainLeavesTheGridAsItWas) {
    seeds({{3, 3, 5}});
    ASSERT_NE(openWarehouse(), nullptr);
    ASSERT_TRUE(chooseTab(STORE_SEED));
    // Held, so that a rebuilt cell cannot take its address.
    RefPtr<CImageViewSon> before(cellOf(STORE_SEED, 3));
    ASSERT_NE(openSell(STORE_SEED, 3), nullptr);
    ASSERT_TRUE(toggleLock());
    EXPECT_EQ(seedRow(3).lock, 1);
    EXPECT_FALSE(enabled(kSell));
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(part(61))->getImageName(), "luck_small.png");
    // The second toggle returns the lock to its value at opening, so closing finds no difference
    // to show and need not rebuild.
    ASSERT_TRUE(toggleLock());
    EXPECT_EQ(seedRow(3).lock, 0);
    ASSERT_TRUE(closeDialog());
    // The same address means the same cell, because the held reference keeps the old object alive.
    EXPECT_EQ(cellOf(STORE_SEED, 3), before.get()) << "no rebuild";

    // Locked and left locked: the rebuilt grid and total show it.
    ASSERT_NE(openSell(STORE_SEED, 3), nullptr);
    ASSERT_TRUE(toggleLock());
    ASSERT_TRUE(closeDialog());
    // Now the lock differs from its value at opening, so the close has replaced the cell.
    EXPECT_NE(cellOf(STORE_SEED, 3), before.get());
    EXPECT_TRUE(lockShown(STORE_SEED, 3));
    EXPECT_EQ(totalText(), "0");
}

TEST_F(WarehouseSellTest, ADialogThatCannotBeBuiltLeavesTheWarehouseUsable) {
    plants({{2, 5, 10}});
    ASSERT_NE(openWarehouse(), nullptr);
    // A damaged dialog layout found before the shipped one.
    const std::string over = writableDir() + "/assets-over";
    std::filesystem::create_directories(over + "/pictures/sellUI");
    std::ofstream(over + "/pictures/sellUI/NewUI_1.ExportJson") << "{ not a layout";
    // Added only after the warehouse is open, so that the damaged file affects the dialog and not
    // the scene under it.
    FileUtils::getInstance()->addSearchPath(over, true);
    // Tapped directly and not through openSell(), whose null result could also mean a tap that
    // missed.
    ASSERT_TRUE(tapOn(cellOf(STORE_PLANT, 2)));
    runSeconds(0.3);
    EXPECT_EQ(dialog(), nullptr);
    // Opening a dialog puts up the barrier and turns the back key off. When no dialog appears,
    // both must be undone, or the player would be stuck.
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kBarrierTag), nullptr);
    EXPECT_TRUE(store()->getIsKeyBoradListener());
    EXPECT_EQ(plantRow(2).num, 5);
}

// A processing warehouse of the test's own: tools on tab 0, finished tea on tab 3.
class FakeStirStore : public Layer, public CStirStoreSellParent {
public:
    static FakeStirStore* create() { return initOrDelete(new FakeStirStore()); }
    // Tells the dialog which tab is in front. The test sets the type before it opens a dialog.
    int getType() const override { return type; }
    void setIsKeyBoradListener(bool enabled) override { keys = enabled; }
    const ItemMap& getW_StirToolsMap() const override { return tools; }
    const ItemMap& getW_StirTeaMap() const override { return teas; }
    // A fixed base price, so that the price shown depends only on the factor for the quality.
    int teaPrice(int) const override { return 100; }
    void teaSold(const std::string&) override {}
    int type = 0;
    // Holds the last value passed to setIsKeyBoradListener(), so the test can see that the back
    // key is given back when the dialog is removed.
    bool keys = true;
    ItemMap tools, teas;
};

TEST_F(WarehouseSellTest, TheProcessingWarehouseShowsToolsOnlyAndPricesTeaByItsQuality) {
    loadAtlases();
    FakeStirStore* store = FakeStirStore::create();
    // Key 3 with six pieces at 40 each, which makes the total of 240 expected below.
    bagUpdateTools tool{3, "炒茶手套", 6, 40, 0};
    ItemRef toolItem(CItemProperty::create());
    toolItem->setBagUpdateTools(tool);
    store->tools[3] = toolItem;
    bagStirFriedProduction tea{};
    // Everything else in the tea is zero, so with level2 set to 7 only quality 2 owns any pieces.
    tea.key = 8;
    tea.name = "铁观音";
    tea.level2 = 7;
    ItemRef teaItem(CItemProperty::create());
    teaItem->setBagStirFriedProduction(tea);
    store->teas[8] = teaItem;
    runScene(sceneWith(store));
    runFrames(1);

    auto open = [&](int key, int level) {
        CSellLayer* sell = CSellLayer::create(key, level, STORE_PARENT_STIR_STORE);
        sell->setPosition(Vec2(640, 360));
        store->addChild(sell, 3, 3);
        runFrames(1);
        return sell;
    };
    // The fixture's label() and part() search the dialog of a CStoreScene. There is none here, so
    // these helpers take the dialog as an argument.
    auto text = [](CSellLayer* sell, int tag) { return textIn(sell, tag); };
    auto widget = [](CSellLayer* sell, int tag) { return ui::findWidgetByTag(sell, tag); };

    CSellLayer* sell = open(3, 0);
    EXPECT_EQ(text(sell, kNum), "6");
    EXPECT_EQ(text(sell, kTotal), "240");
    // A tool has no level, and the label must be blank and not keep the text of the layout.
    EXPECT_EQ(text(sell, 52), "");
    EXPECT_EQ(text(sell, 51), "炒茶手套");
    // Tools are only shown, so neither the sale nor the lock takes touches.
    EXPECT_FALSE(widget(sell, kSell)->isTouchEnabled());
    EXPECT_FALSE(widget(sell, 65)->isTouchEnabled());
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(widget(sell, 7))->getImageName(), "stirFriedTools3.png");
    sell->removeFromParent();
    EXPECT_TRUE(store->keys);

    // Changed after the first dialog is gone and before the next one opens, so that the key is
    // looked up among the teas.
    store->type = 3;
    sell = open(8, 2);
    EXPECT_EQ(text(sell, kNum), "7");
    // 100 × 1.05 a unit at quality 2.
    EXPECT_EQ(text(sell, 53), "105");
    // 7 × 105: the total is built on the price after the quality factor, not on the base price of
    // 100.
    EXPECT_EQ(text(sell, kTotal), "735");
    EXPECT_EQ(text(sell, 52), "Lv.8");
    EXPECT_FALSE(widget(sell, 65)->isTouchEnabled());
    auto* picture = dynamic_cast<ui::ImageView*>(widget(sell, 7));
    EXPECT_EQ(picture->getImageName(), "teaProduct8.png");
    EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
    ASSERT_EQ(picture->getChildrenCount(), 1u);
    // The badge on the picture carries the number of the quality, here 2.
    EXPECT_EQ(dynamic_cast<ui::ImageView*>(picture->getChildren()[0])->getImageName(), "iv_teaLevelTip2.png");
    // The quantity still works; a level outside 1..5 owns nothing.
    ASSERT_TRUE(tapOn(widget(sell, kMinus)));
    runFrames(1);
    // One piece fewer: 6 × 105.
    EXPECT_EQ(text(sell, kTotal), "630");
    sell->removeFromParent();
    sell = open(8, 6);
    EXPECT_EQ(text(sell, kNum), "0");
}

}  // namespace
