// The warehouse: grids from the bag files, lock switches and the totals they
// change, sell-all on either tab with its confirmation, and the ways back.
#include <climits>

#include "Layouts/StoreLayout.h"
#include "View/ChineseWord.h"
#include "engine/ui/PageView.h"
#include "warehouse_fixture.h"

using namespace engine;

namespace {

// Exercises the warehouse grid as a whole: page layout, lock boxes, totals and selling a complete
// tab. Tests write the bag rows, open the scene, act through its buttons and then compare three
// places that must agree: the cells and total on screen, the maps and totals held by the scene,
// and the saved files. A sale of everything runs from the button through a confirmation to the
// credit and the rebuilt grid. It is worked out from the bag at the moment of confirming, not from
// the total shown. Rows changed behind an open warehouse need addPlant() and addTpAndGd() before
// the screen follows.
class WarehouseSceneTest : public WarehouseFixture {
protected:
    // Reports only that the tap landed. Depending on the tab's total, either the confirmation or
    // the hint follows, and the caller checks which.
    bool tapSellAll() {
        if (!tapOn(ui::findWidgetByTag(store()->getIv_bg(), layout::store::tag::sellAll))) return false;
        runFrames(2);
        return true;
    }
    // Tag 5 confirms and tag 6 cancels. Null while no confirmation is open.
    static ui::Widget* confirmButton(int tag) {
        Node* confirm = store()->getChildByTag(CStoreScene::kConfirmTag);
        return confirm ? ui::findWidgetByTag(static_cast<ui::Widget*>(confirm), tag) : nullptr;
    }
    // Also true when the sale is then refused, so gold and rows have to be compared afterwards.
    bool confirmSellAll() {
        if (!tapSellAll() || !tapOn(confirmButton(5))) return false;
        runFrames(2);
        return true;
    }
    // Taps the box on the cell itself, without the dialog. The tests bring the cell's tab to the
    // front first.
    bool toggleLock(int tab, int key) {
        if (!tapOn(lockBox(tab, key))) return false;
        runFrames(1);
        return true;
    }
};

TEST_F(WarehouseSceneTest, GridsFollowAscendingKeysWithTheirLocksAndTotals) {
    // Key 120 sells for experience: shown, but never part of the gold total.
    plants({{9, 2, 7}, {1, 12, 12}, {120, 4, 200}, {5, 4, 10, 1}});
    seeds({{3, 3, 5}, {2, 2, 7, 1}});
    ASSERT_NE(openWarehouse(), nullptr);
    // The rows were written as 9, 1, 120, 5, so this order comes from the warehouse and not from
    // the file.
    EXPECT_EQ(keysOf(STORE_PLANT), (std::vector<int>{1, 5, 9, 120}));
    EXPECT_EQ(keysOf(STORE_SEED), (std::vector<int>{2, 3}));
    // Key 9 gives 2 × 7 = 14 and key 1 gives 12 × 12 = 144. Key 5 is locked, so its 40 is left
    // out.
    EXPECT_EQ(store()->getPlantTotal(), 14 + 144);
    // Only key 3 counts, 3 × 5 = 15; key 2 is locked.
    EXPECT_EQ(store()->getSeedTotal(), 15);
    EXPECT_EQ(totalText(), "158");

    struct {
        int tab, key;
        bool locked;
    } locks[] = {{STORE_PLANT, 1, false},
                 {STORE_PLANT, 5, true},
                 {STORE_PLANT, 120, false},
                 {STORE_SEED, 2, true},
                 {STORE_SEED, 3, false}};
    for (auto& l : locks) {
        SCOPED_TRACE(l.key);
        ASSERT_NE(lockBox(l.tab, l.key), nullptr);
        // The box and the lock image work in opposite senses, so both are checked for each row.
        EXPECT_EQ(lockBox(l.tab, l.key)->isSelected(), !l.locked);
        EXPECT_EQ(lockShown(l.tab, l.key), l.locked);
    }
    CImageViewSon* cell = cellOf(STORE_PLANT, 1);
    // The cell shows the number owned at its bottom, here 12, which is also the price of this row.
    EXPECT_EQ(cell->getChildByName<ui::Text>(CImageViewSon::kBottomName)->getString(), "12");
    EXPECT_EQ(cell->getChildByName<ui::ImageView>(CImageViewSon::kPictureName)->getImageName(), "1.png");
    EXPECT_EQ(cellOf(STORE_PLANT, 120)->getChildByName<ui::ImageView>(CImageViewSon::kIconName)->getImageName(),
              "iv_StirHavestExp.png");

    // The seed tab: its grid comes forward with its own total.
    ASSERT_TRUE(chooseTab(STORE_SEED));
    EXPECT_EQ(totalText(), "15");
    EXPECT_TRUE(store()->getPageView(STORE_SEED)->isVisible());
    EXPECT_FALSE(store()->getPageView(STORE_PLANT)->isVisible());
    EXPECT_EQ(store()->getCurrentPageView(), store()->getPageView(STORE_SEED));
    ASSERT_TRUE(chooseTab(STORE_PLANT));
    // Coming back must bring up the leaves total again and not keep the 15 of the seed tab.
    EXPECT_EQ(totalText(), "158");
}

TEST_F(WarehouseSceneTest, AThirteenthRowOpensASecondPageAndHalvesTheBar) {
    std::vector<Row> rows;
    // A page takes twelve cells, so key 13 is the first one on page index 1.
    for (int key = 1; key <= 13; ++key) rows.push_back({key, 1, 1});
    plants(rows);
    seeds({});
    ASSERT_NE(openWarehouse(), nullptr);
    CPageViewSon* view = store()->getPageView(STORE_PLANT);
    ASSERT_EQ(view->getPageCount(), 2u);
    EXPECT_EQ(cellOf(STORE_PLANT, 13)->getParent(), view->getPage(1));
    ui::ImageView* bar = store()->getScrollBar();
    // The bar's scale is one part per page: two pages give a half.
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.5f);
    EXPECT_EQ(bar->getPosition(), Vec2(27, 105));

    const Rect r = view->getWorldBoundingBox();
    const float y = r.origin.y + r.size.height / 2;
    // A quick pull of 400 to the left turns to the next page. The second that follows lets the
    // page come to rest before its index is read.
    drag(Vec2(r.origin.x + 900, y), Vec2(r.origin.x + 500, y), 0.2);
    runSeconds(1.0);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    // The content size does not include the scale, so half of it is the bar's visible width and
    // one step for two pages. With a width of 800, x would go from 27 to 427.
    EXPECT_FLOAT_EQ(bar->getPositionX(), 27 + bar->getContentSize().width / 2);

    // An empty tab still has its one page: a full bar at the start.
    ASSERT_TRUE(chooseTab(STORE_SEED));
    EXPECT_EQ(store()->getPageView(STORE_SEED)->getPageCount(), 1u);
    // The bar is shared by both tabs, so changing tab must undo the half scale and the shifted
    // position left by the leaves.
    EXPECT_EQ(bar->getScaleX(), 1.0f);
    EXPECT_EQ(bar->getPosition(), Vec2(27, 105));
    EXPECT_EQ(totalText(), "0");
}

TEST_F(WarehouseSceneTest, LockSwitchesMoveTheTotalAndReachTheBagFile) {
    plants({{1, 4, 10}, {2, 3, 5}, {120, 4, 200}});
    seeds({{7, 2, 9}});
    ASSERT_NE(openWarehouse(), nullptr);
    // 4 × 10 + 3 × 5 = 55, without the experience plant's 800. Locking key 1 takes its 40 away and
    // leaves 15.
    EXPECT_EQ(totalText(), "55");

    ASSERT_TRUE(toggleLock(STORE_PLANT, 1));
    EXPECT_EQ(totalText(), "15");
    EXPECT_EQ(store()->getPlantTotal(), 15);
    EXPECT_TRUE(lockShown(STORE_PLANT, 1));
    EXPECT_EQ(plantRow(1).lock, 1);
    EXPECT_EQ(plantRow(1).num, 4) << "only the lock changes";
    // The lock is kept in the scene's own map as well as in the file, and the two must not drift
    // apart.
    EXPECT_EQ(store()->getPlantMap().at(1)->getBagplantmessage().lock, 1);

    ASSERT_TRUE(toggleLock(STORE_PLANT, 1));
    EXPECT_EQ(totalText(), "55");
    EXPECT_FALSE(lockShown(STORE_PLANT, 1));
    EXPECT_EQ(plantRow(1).lock, 0);

    // The experience plant locks like any other but never moves the total.
    ASSERT_TRUE(toggleLock(STORE_PLANT, 120));
    EXPECT_EQ(totalText(), "55");
    EXPECT_EQ(plantRow(120).lock, 1);

    // Seeds lock in their own file.
    ASSERT_TRUE(chooseTab(STORE_SEED));
    ASSERT_TRUE(toggleLock(STORE_SEED, 7));
    EXPECT_EQ(totalText(), "0");
    EXPECT_EQ(seedRow(7).lock, 1);
    // Key 7 exists only as a seed. Locking it must not create a plant row with the same key.
    EXPECT_EQ(plantRow(7).num, 0);
}

TEST_F(WarehouseSceneTest, SellAllOnTheLeavesTabSparesLockedRowsAndTheExperiencePlant) {
    plants({{1, 12, 12}, {5, 4, 10, 1}, {120, 4, 200}, {9, 2, 7}});
    ASSERT_NE(openWarehouse(), nullptr);
    // Read before the sale, so the test checks the difference and does not depend on the player's
    // starting gold.
    const int gold = player().usergold;
    ASSERT_TRUE(confirmSellAll());

    EXPECT_EQ(player().usergold, gold + 144 + 14);
    // The notice names the sum credited, 144 + 14 = 158.
    EXPECT_EQ(noticeText(), ChineseWord::getInstance()->getWord11() + "158");
    EXPECT_EQ(plantRow(1).num, 0);
    EXPECT_EQ(plantRow(9).num, 0);
    EXPECT_EQ(plantRow(5).num, 4);
    EXPECT_EQ(plantRow(120).num, 4);
    EXPECT_EQ(keysOf(STORE_PLANT), (std::vector<int>{5, 120}));
    // Rows 5 and 120 are still in the grid, but one is locked and the other is not sold for gold.
    EXPECT_EQ(totalText(), "0");
    // The barrier stays up together with the notice.
    ASSERT_NE(store()->getChildByTag(CStoreScene::kBarrierTag), nullptr);

    // The notice fades and takes the barrier with it.
    runSeconds(1.6);
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kNoticeTag), nullptr);
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kBarrierTag), nullptr);
}

TEST_F(WarehouseSceneTest, SellAllOnTheSeedTabSellsOnlyItsUnlockedRows) {
    plants({{1, 12, 12}});
    seeds({{3, 3, 5}, {2, 2, 7, 1}});
    ASSERT_NE(openWarehouse(), nullptr);
    ASSERT_TRUE(chooseTab(STORE_SEED));
    const int gold = player().usergold;
    ASSERT_TRUE(confirmSellAll());
    // Three seeds at 5 each. The locked seed row would have added 14.
    EXPECT_EQ(player().usergold, gold + 15);
    EXPECT_EQ(seedRow(3).num, 0);
    EXPECT_EQ(seedRow(2).num, 2);
    EXPECT_EQ(plantRow(1).num, 12) << "the leaves tab is not touched";
    EXPECT_EQ(keysOf(STORE_SEED), (std::vector<int>{2}));
}

TEST_F(WarehouseSceneTest, NothingToSellOnlyBlinksTheHintAndCancelSellsNothing) {
    // One row is locked and the other sells for experience, so the gold total is 0 although the
    // bag is not empty.
    plants({{5, 4, 10, 1}, {120, 4, 200}});
    seeds({{3, 3, 5}});
    ASSERT_NE(openWarehouse(), nullptr);
    // Both files are kept as text before the first tap, so that any write by the hint or by Cancel
    // would show up at the end.
    const std::string leaves = readFile("bagplantdata.json");
    const std::string user = readFile("userdata.json");
    Node* hint = ui::findWidgetByTag(store()->getIv_bg(), CStoreScene::kHintTextTag);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->isVisible());

    ASSERT_TRUE(tapSellAll());
    EXPECT_TRUE(hint->isVisible());
    // With a total of 0 there is nothing to confirm, and the hint appears in place of the
    // question.
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kConfirmTag), nullptr);
    runSeconds(1.1);
    EXPECT_FALSE(hint->isVisible());

    // A total to sell asks first; Cancel leaves everything as it was.
    ASSERT_TRUE(chooseTab(STORE_SEED));
    ASSERT_TRUE(tapSellAll());
    ASSERT_NE(store()->getChildByTag(CStoreScene::kConfirmTag), nullptr);
    // Tag 6 is Cancel. The seed tab had a total of 15, so this is a sale that could have gone
    // through.
    ASSERT_TRUE(tapOn(confirmButton(6)));
    runFrames(2);
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kConfirmTag), nullptr);
    EXPECT_EQ(seedRow(3).num, 3);
    EXPECT_EQ(readFile("bagplantdata.json"), leaves);
    EXPECT_EQ(readFile("userdata.json"), user);
}

TEST_F(WarehouseSceneTest, SellAllCreditsWhatTheBagHoldsAndNeverWraps) {
    plants({{1, 12, 12}, {2, 3, 10}});
    ASSERT_NE(openWarehouse(), nullptr);
    // 12 × 12 + 3 × 10 = 174, the value on screen before the file changes.
    EXPECT_EQ(totalText(), "174");
    // The bag changed after the grid was built: row 2 went, row 1 holds 5.
    plants({{1, 5, 12}});
    const int gold = player().usergold;
    ASSERT_TRUE(confirmSellAll());
    // 5 × 12 = 60: the credit follows the rows in the file, not the 174 still shown.
    EXPECT_EQ(player().usergold, gold + 60);
    EXPECT_EQ(noticeText(), ChineseWord::getInstance()->getWord11() + "60");
    runSeconds(1.6);

    // Rows worth more than the 32-bit range together are not sold at once.
    plants({{1, 2, INT_MAX / 2 + 1}, {2, 1, 1}});
    // The file was written directly, so the grid and then the total are rebuilt by hand before
    // either is checked.
    store()->addPlant();
    store()->addTpAndGd();
    // INT_MAX / 2 + 1 is 1073741824. Two of them make 2147483648, one more than an int can hold,
    // and the second row adds 1. The 2LL makes the expected value 64 bits wide.
    EXPECT_EQ(totalText(), std::to_string(2LL * (INT_MAX / 2 + 1) + 1)) << "the total does not wrap either";
    std::string before = readFile("bagplantdata.json");
    ASSERT_TRUE(confirmSellAll());
    EXPECT_EQ(readFile("bagplantdata.json"), before);
    EXPECT_EQ(player().usergold, gold + 60);
    // A refused sale shows no notice that would take the barrier away later, so the barrier has to
    // be gone already.
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kBarrierTag), nullptr);

    // Gold that cannot take the sale: the player panel refuses, the rows stay.
    setPlayer(player().userlevel, INT_MAX - 10, player().userdiamond);
    plants({{1, 2, 6}});
    store()->addPlant();
    store()->addTpAndGd();
    ASSERT_TRUE(confirmSellAll());
    EXPECT_EQ(player().usergold, INT_MAX - 10);
    // Nothing may be lost when the credit fails: the file, the grid and the total still show the
    // two pieces.
    EXPECT_EQ(plantRow(1).num, 2);
    EXPECT_EQ(keysOf(STORE_PLANT), (std::vector<int>{1}));
    EXPECT_EQ(totalText(), "12");
}

TEST_F(WarehouseSceneTest, BackButtonAndBackKeyReturnToTheMapButNotPastAnOpenDialog) {
    plants({{1, 2, 3}});
    ASSERT_NE(openWarehouse(), nullptr);
    ASSERT_NE(openSell(STORE_PLANT, 1), nullptr);
    // The warehouse stops listening while the dialog is open, otherwise one press of the back key
    // would close the dialog and leave the warehouse too.
    EXPECT_FALSE(store()->getIsKeyBoradListener());
    ASSERT_TRUE(keyBack());
    runSeconds(0.3);
    EXPECT_EQ(dialog(), nullptr) << "the back key closes the dialog";
    EXPECT_NE(store(), nullptr) << "and only the dialog";
    EXPECT_EQ(store()->getChildByTag(CStoreScene::kBarrierTag), nullptr);
    EXPECT_TRUE(store()->getIsKeyBoradListener());

    ASSERT_TRUE(keyBack());
    runSeconds(0.5);
    // A stack of one means that the warehouse was popped and the main scene below it is running
    // again, not a second copy pushed on top.
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
    ASSERT_NE(main(), nullptr);

    // Opened a second time, so that the button on screen is tested as its own way back.
    scenelinks::pushStoreScene();
    runSeconds(0.5);
    ASSERT_NE(store(), nullptr);
    ASSERT_TRUE(tapOn(ui::findWidgetByTag(store()->getIv_bg(), layout::store::tag::back)));
    runSeconds(0.5);
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
    ASSERT_NE(main(), nullptr);
}

}  // namespace
