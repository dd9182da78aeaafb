// The shop: its tabs built from the catalogues, header and tea-art level,
// the scroll bar, and the ways back to the map.
#include <string>
#include <vector>

#include "engine/ui/PageView.h"
#include "shop_fixture.h"

using namespace engine;

namespace {

class ShopSceneTest : public ShopFixture {
protected:
    static std::vector<int> keysOf(int tab) {
        std::vector<int> keys;
        for (CImageViewSon* cell : cells(shop()->getPageView(tab))) keys.push_back(cell->getkey());
        return keys;
    }
    static ui::ImageView* bar() { return shop()->getSprite_gunDongTiao(); }
    static ui::Widget* findWidgetByTagOrNull(int tag) { return ui::findWidgetByTag(shop()->getIv_bg(), tag); }
};

TEST_F(ShopSceneTest, TabsHoldTheirCataloguesRows) {
    // Keys up to 100 are virtual seeds; 101 is on no tab.
    overrideCatalogue("storedata.json", seedCatalogue({seedRow(100, 3, 9), seedRow(1, 1, 8), seedRow(101, 2, 7)}));
    ASSERT_NE(openShop(), nullptr);
    EXPECT_EQ(keysOf(SHOP_VIRTUAL_SEED), (std::vector<int>{1, 100}));
    std::vector<int> trueSeeds;
    for (int key = 110; key <= 120; ++key) trueSeeds.push_back(key);
    EXPECT_EQ(keysOf(SHOP_TRUE_SEED), trueSeeds);
    for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(cellOf(tab, 101), nullptr) << tab;
    // The seed map still holds every row, for the dialog.
    EXPECT_EQ(shop()->getSeedMap().count(101), 1u);

    // Tools in key order, with their pictures and top-left texts by type.
    EXPECT_EQ(keysOf(SHOP_TOOLS), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    struct {
        int key;
        const char* picture;
        const char* code;
    } tools[] = {{2, "fertilizer2.png", "-0.5小时"}, {7, "experience7.png", "500"}, {9, "boxKey9.png", "1"}};
    for (auto& t : tools) {
        CImageViewSon* cell = cellOf(SHOP_TOOLS, t.key);
        ASSERT_NE(cell, nullptr) << t.key;
        EXPECT_EQ(cell->getChildByName<ui::ImageView>(CImageViewSon::kPictureName)->getImageName(), t.picture);
        EXPECT_EQ(cell->getChildByName<ui::Text>(CImageViewSon::kTopLeftName)->getString(), t.code);
        EXPECT_TRUE(cell->isTouchEnabled());
    }
    // Decoration: a grid without pages.
    EXPECT_EQ(shop()->getPageView(SHOP_DECORATE)->getPageCount(), 0u);
    EXPECT_TRUE(shop()->getPageView(SHOP_VIRTUAL_SEED)->isVisible());
    for (int tab = 1; tab < 4; ++tab) EXPECT_FALSE(shop()->getPageView(tab)->isVisible()) << tab;
}

TEST_F(ShopSceneTest, ThirteenSeedsMakeTwoPagesAndAHalfBar) {
    std::vector<std::string> rows;
    for (int key = 1; key <= 13; ++key) rows.push_back(seedRow(key, 1, 5));
    overrideCatalogue("storedata.json", seedCatalogue(rows));
    ASSERT_NE(openShop(), nullptr);
    CPageViewSon* view = shop()->getPageView(SHOP_VIRTUAL_SEED);
    ASSERT_EQ(view->getPageCount(), 2u);
    CImageViewSon* thirteenth = cellOf(SHOP_VIRTUAL_SEED, 13);
    EXPECT_EQ(thirteenth->getParent(), view->getPage(1));
    EXPECT_EQ(thirteenth->getPosition(), Vec2(50, 189));
    EXPECT_FLOAT_EQ(bar()->getScaleX(), 0.5f);
    EXPECT_EQ(bar()->getPosition(), Vec2(27, 20));

    // Paging on: the bar follows into the second half.
    const Rect r = view->getWorldBoundingBox();
    const float y = r.origin.y + r.size.height / 2;
    drag(Vec2(r.origin.x + 900, y), Vec2(r.origin.x + 500, y), 0.2);
    runSeconds(1.0);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(bar()->getPositionX(), 27 + bar()->getContentSize().width / 2);

    // The decoration tab has no pages: a full bar at the start.
    ASSERT_TRUE(chooseTab(SHOP_DECORATE));
    EXPECT_EQ(bar()->getScaleX(), 1.0f);
    EXPECT_EQ(bar()->getPosition(), Vec2(27, 20));
}

TEST_F(ShopSceneTest, TabButtonsSwitchGridsAndDimTheChosenOne) {
    ASSERT_NE(openShop(), nullptr);
    EXPECT_FALSE(tabButton(0)->isBright());
    EXPECT_FALSE(tabButton(0)->isTouchEnabled());
    ASSERT_TRUE(chooseTab(SHOP_TOOLS));
    EXPECT_TRUE(tabButton(0)->isBright());
    EXPECT_TRUE(tabButton(0)->isTouchEnabled());
    EXPECT_FALSE(tabButton(2)->isBright());
    EXPECT_FALSE(tabButton(2)->isTouchEnabled());
    EXPECT_EQ(shop()->getCurrentPageView(), shop()->getPageView(SHOP_TOOLS));
    EXPECT_TRUE(shop()->getPageView(SHOP_TOOLS)->isVisible());
    EXPECT_FALSE(shop()->getPageView(SHOP_VIRTUAL_SEED)->isVisible());
    // Nine tools fit one page.
    EXPECT_EQ(bar()->getScaleX(), 1.0f);
    ASSERT_TRUE(chooseTab(SHOP_VIRTUAL_SEED));
    EXPECT_FALSE(shop()->getPageView(SHOP_TOOLS)->isVisible());
    EXPECT_FLOAT_EQ(bar()->getScaleX(), 0.5f);  // twenty shipped seeds
}

TEST_F(ShopSceneTest, TeaArtLevelComesFromTheHighestPassedGrade) {
    struct {
        int tong, yin, jin, baiJin;
        int level;
    } cases[] = {
        {0, 0, 0, 61, 100},                        // BaiJin alone counts
        {0, 0, 61, 59, 34},                        // 59 is not a pass
        {0, 60, 0, 0, 28},                         // 60 passes, as the quiz said
        {61, 0, 0, 0, 20},  {59, 59, 59, 59, 10},  // nothing passed: the fresh shop's 10
    };
    ASSERT_NE(startMainLaterRun(), nullptr);
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        setScores(c.tong, c.yin, c.jin, c.baiJin);
        ASSERT_NE(pushShop(), nullptr);
        EXPECT_EQ(shop()->getToolsLevel(), c.level);
        // Seeds above the tea-art level have red names.
        for (CImageViewSon* cell : cells(shop()->getPageView(SHOP_VIRTUAL_SEED))) {
            const int level = shop()->getSeedMap().at(cell->getkey())->getStoremessage().level;
            const Color3B colour = cell->getChildByName<ui::Text>(CImageViewSon::kNameName)->getTextColor();
            EXPECT_EQ((colour == Color3B{255, 0, 0}), level > c.level) << cell->getkey();
        }
        Director::getInstance()->popScene();
        runSeconds(0.1);
    }
}

TEST_F(ShopSceneTest, HeaderShowsLevelAndGold) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(7, 4321, 5);
    ASSERT_NE(pushShop(), nullptr);
    EXPECT_EQ(textOf(shop()->getIv_bg(), 2), "Lv.7");
    EXPECT_EQ(textOf(shop()->getIv_bg(), 3), "4321");
    EXPECT_EQ(findWidgetByTagOrNull(29), nullptr);  // the processing shop's tabs are gone
}

TEST_F(ShopSceneTest, BackButtonAndBackKeyReturnToTheMapOnce) {
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "back key" : "back button");
        if (!main()) {
            ASSERT_NE(startMainLaterRun(), nullptr);
        }
        ASSERT_NE(pushShop(), nullptr);
        ASSERT_EQ(Director::getInstance()->getSceneStackSize(), 2u);
        if (useKey) {
            // Twice before the switch: the map must not go with the shop.
            Input::keyPressed(KeyCode::Back);
            Input::keyReleased(KeyCode::Back);
            Input::keyPressed(KeyCode::Back);
            Input::keyReleased(KeyCode::Back);
            runFrames(1);
        } else {
            ASSERT_TRUE(tapOn(findWidgetByTagOrNull(4)));
        }
        runSeconds(0.2);
        EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
        EXPECT_NE(main(), nullptr);
    }
}

TEST_F(ShopSceneTest, BackKeyWaitsWhileTheBuyDialogIsOpen) {
    ASSERT_NE(openShop(), nullptr);
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);
    EXPECT_FALSE(shop()->getIsKeyBoradListener());
    ASSERT_NE(shop()->getChildByTag(CShopScene::kBarrierTag), nullptr);
    // The key closes the dialog, not the shop.
    ASSERT_TRUE(keyBack());
    runSeconds(0.3);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(shop()->getChildByTag(CShopScene::kBarrierTag), nullptr);
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 2u);
    EXPECT_TRUE(shop()->getIsKeyBoradListener());
    // Now it leaves.
    ASSERT_TRUE(keyBack());
    runSeconds(0.2);
    EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 1u);
}

}  // namespace
