// The land upgrade layer: which plot each upgrade offers, what it shows when
// the player falls short, paying first, and the gold land's confirm box.
#include "View/UpdateLandLayer.h"
#include "engine/ui/Button.h"
#include "plot_fixture.h"

using namespace engine;

namespace {

// The widget tags of one upgrade row: its two texts, the three marks for a low level, too little
// money and no suitable plot, and its button.
struct Row {
    int levelText, priceText, levelLow, moneyLow, noLand, button;
};
// The index here is the one getCandidate takes: 0 turns type 2 into 3, 1 turns type 3 into 4, and
// 2 turns type 4 into 5.
constexpr Row kRows[3] = {{5, 6, 15, 17, 30, 101}, {8, 10, 19, 21, 26, 102}, {12, 14, 23, 25, 27, 103}};

// The table is keyed by plot index, so figures(7) holds the limits and prices for plot 7. A
// missing key gives a default-made record instead of going through the end iterator.
updateLandData figures(int key) {
    ItemMap table;
    CDataRW::readUpdateLandDataToMap(table);
    const auto it = table.find(key);
    return it == table.end() ? updateLandData{} : it->second->getUpdateLandData();
}

}  // namespace

// The layer is a child of the UI layer, so the main scene must have been started before open is
// called. Widgets are then found by their tags below the background, which has tag 4.
class PlotUpdateLand : public PlotFixture {
protected:
    // Plots 0-6 red, black, gold and the rest ordinary land in file order.
    void writePlantation() { writeLands({{3}, {4}, {5}, {5}, {5}, {5}, {5}, {2}, {5}, {2}, {3}, {4}}); }
    // The layer as the main scene's upgrade button opens it.
    CUpdateLandLayer* open() {
        // Null means that the button was not found, the tap failed or no layer appeared. If an
        // older layer is still attached, the search below returns whichever comes first.
        Node* button = named(CGameManager::getInstance()->getUILayer(), "btn_updateLandNormal.png");
        if (!button || !tapOn(button)) return nullptr;
        for (Node* child : CGameManager::getInstance()->getUILayer()->getChildren())
            if (auto* layer = dynamic_cast<CUpdateLandLayer*>(child)) return layer;
        return nullptr;
    }
    static Node* bg(CUpdateLandLayer* layer) { return engine::ui::findWidgetByTag(layer, 4); }
    static bool markShown(CUpdateLandLayer* layer, int tag) {
        return shown(engine::ui::findWidgetByTag(bg(layer), tag));
    }
    // An upgrade that can't be had has no button at all, so the tests read null as not offered.
    static ui::Button* button(CUpdateLandLayer* layer, int tag) {
        return dynamic_cast<ui::Button*>(bg(layer)->getChildByTag(tag));
    }
    // Asks the layer itself, so the layer must still be alive. Tests that expect it to close hold
    // a RefPtr to it first.
    static bool isOpen(CUpdateLandLayer* layer) { return layer->getParent() != nullptr; }
};

TEST_F(PlotUpdateLand, EachUpgradeOffersTheFirstPlotOfItsTypeThenTheNext) {
    writePlantation();
    ASSERT_NE(startMainLaterRun(), nullptr);
    // Rich and high enough for all three upgrades, so only the plot types decide the candidates.
    setPlayer(100, 10000000, 1000);
    CUpdateLandLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // Type 2 is found first at plot 7, type 3 at plot 0 and type 4 at plot 1.
    EXPECT_EQ(layer->getCandidate(0), 7);
    EXPECT_EQ(layer->getCandidate(1), 0);
    EXPECT_EQ(layer->getCandidate(2), 1);
    const updateLandData row7 = figures(7);
    EXPECT_EQ(textOf(bg(layer), 5), "Lv." + std::to_string(row7.RLandLevelLimit));
    EXPECT_EQ(textOf(bg(layer), 6), std::to_string(row7.RLandGold));
    // Each row shows the figures of its own candidate, so the gold land row reads plot 1 and not
    // plot 7.
    EXPECT_EQ(textOf(bg(layer), 14), std::to_string(figures(1).GLandGold));
    for (const Row& r : kRows) EXPECT_NE(button(layer, r.button), nullptr) << r.button;

    // A paid upgrade takes the layer off its parent; without this reference the isOpen call below
    // could touch a deleted object.
    RefPtr<CUpdateLandLayer> keep(layer);
    ASSERT_TRUE(tapOn(button(layer, 101)));
    EXPECT_FALSE(isOpen(layer));
    EXPECT_EQ(CDataRW::readLandMessage(7).type, 3);
    EXPECT_EQ(plot(7)->getType(), 3);
    EXPECT_EQ(player().usergold, 10000000 - row7.RLandGold);

    CUpdateLandLayer* again = open();
    ASSERT_NE(again, nullptr);
    // Plot 7 is now type 3, so the next plot of type 2 is 9. The second row keeps plot 0, which
    // comes before plot 7.
    EXPECT_EQ(again->getCandidate(0), 9);
    EXPECT_EQ(again->getCandidate(1), 0);
}

TEST_F(PlotUpdateLand, TheButtonNeedsBothTheLevelAndTheMoney) {
    writePlantation();
    ASSERT_NE(startMainLaterRun(), nullptr);
    const updateLandData row = figures(7);
    // The limits are tried exactly and one below. When both level and gold are short, as in the
    // last case, only the level mark shows.
    struct Case {
        int level, gold;
        bool button, levelLow, moneyLow;
    } cases[] = {
        {row.RLandLevelLimit, row.RLandGold, true, false, false},
        {row.RLandLevelLimit, row.RLandGold - 1, false, false, true},
        {row.RLandLevelLimit - 1, row.RLandGold * 10, false, true, false},
        {row.RLandLevelLimit - 1, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " gold " << c.gold);
        // The player is set before the layer opens because the buttons are made at opening and
        // don't follow later changes.
        setPlayer(c.level, c.gold, 0);
        CUpdateLandLayer* layer = open();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(button(layer, 101) != nullptr, c.button);
        EXPECT_EQ(markShown(layer, 15), c.levelLow);
        EXPECT_EQ(markShown(layer, 17), c.moneyLow);
        EXPECT_FALSE(markShown(layer, 30));
        // Removed by hand so that the next open call can't find this layer again.
        layer->removeFromParent();
    }
    // Exactly enough gold: the upgrade leaves none.
    setPlayer(row.RLandLevelLimit, row.RLandGold, 0);
    CUpdateLandLayer* layer = open();
    ASSERT_TRUE(tapOn(button(layer, 101)));
    EXPECT_EQ(player().usergold, 0);
    EXPECT_EQ(CDataRW::readLandMessage(7).type, 3);
}

TEST_F(PlotUpdateLand, WithNoPlotOfASourceTypeTheRowShowsTheDefaultFigures) {
    // Twelve plots of type 5 leave nothing of type 2, 3 or 4 to start from.
    writeLands(std::vector<Plot>(12, Plot{5}));
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(100, 10000000, 1000);
    CUpdateLandLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // With no candidate the texts fall back to the figures of row 0.
    const updateLandData row0 = figures(0);
    EXPECT_EQ(textOf(bg(layer), 5), "Lv." + std::to_string(row0.RLandLevelLimit));
    EXPECT_EQ(textOf(bg(layer), 10), std::to_string(row0.BLandGold));
    EXPECT_EQ(textOf(bg(layer), 14), std::to_string(row0.GLandGold));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layer->getCandidate(i), CUpdateLandLayer::kNoCandidate);
        EXPECT_TRUE(markShown(layer, kRows[i].noLand));
        EXPECT_FALSE(markShown(layer, kRows[i].levelLow));
        EXPECT_EQ(button(layer, kRows[i].button), nullptr);
    }
}

TEST_F(PlotUpdateLand, GoldLandAsksFirstAndCancelChangesNothing) {
    writePlantation();
    ASSERT_NE(startMainLaterRun(), nullptr);
    const int price = figures(1).GLandGold;
    // No gold at all and 5 diamonds over the price: gold land is paid in diamonds alone, and 5
    // must be left at the end.
    setPlayer(100, 0, price + 5);
    CUpdateLandLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(tapOn(button(layer, 103)));
    Node* box = layer->getChildByTag(CUpdateLandLayer::kConfirmBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(showsText(box, "确定花费" + std::to_string(price) + "颗钻石"));

    ASSERT_TRUE(tapConfirmCancel(box));
    EXPECT_EQ(layer->getChildByTag(CUpdateLandLayer::kConfirmBoxTag), nullptr);
    // The box and its barrier are separate children of the layer, so each is checked to be gone.
    EXPECT_EQ(layer->getChildByTag(CUpdateLandLayer::kConfirmBarrierTag), nullptr);
    EXPECT_TRUE(isOpen(layer));
    EXPECT_EQ(CDataRW::readLandMessage(1).type, 4);
    EXPECT_EQ(player().userdiamond, price + 5);

    RefPtr<CUpdateLandLayer> keep(layer);
    // After a cancel the same button has to bring the box up again.
    ASSERT_TRUE(tapOn(button(layer, 103)));
    ASSERT_TRUE(tapConfirmOk(layer->getChildByTag(CUpdateLandLayer::kConfirmBoxTag)));
    EXPECT_FALSE(isOpen(layer));
    EXPECT_EQ(CDataRW::readLandMessage(1).type, 5);
    EXPECT_EQ(plot(1)->getType(), 5);
    EXPECT_EQ(player().userdiamond, 5);
}

TEST_F(PlotUpdateLand, ARefusedChargeLeavesThePlotAsItWas) {
    writePlantation();
    ASSERT_NE(startMainLaterRun(), nullptr);
    const updateLandData row = figures(7);
    // Exactly enough of both currencies, so that both buttons exist when the layer opens.
    setPlayer(100, row.RLandGold, figures(1).GLandGold);
    CUpdateLandLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // The money is spent elsewhere while the layer is open.
    setPlayer(100, row.RLandGold - 1, 0);
    // The role layer takes up the lower balance, while the upgrade layer keeps the buttons it made
    // earlier.
    CGameManager::getInstance()->getRoleLayer()->refresh();

    // The button is still there although the player is now 1 gold short, so the charge has to
    // check the balance again.
    ASSERT_TRUE(tapOn(button(layer, 101)));
    // The save and the plot on the map are both checked: neither may change before the payment has
    // gone through.
    EXPECT_EQ(CDataRW::readLandMessage(7).type, 2);
    EXPECT_EQ(plot(7)->getType(), 2);
    EXPECT_EQ(player().usergold, row.RLandGold - 1);
    EXPECT_TRUE(showsText(engine::Director::getInstance()->getRunningScene(), "余额不足！"));
    EXPECT_TRUE(isOpen(layer));

    // Lets the first notice pass before the second refusal is tried.
    runSeconds(3);
    ASSERT_TRUE(tapOn(button(layer, 103)));
    // With diamonds the refusal comes only after OK, because the box appears before the charge is
    // tried.
    ASSERT_TRUE(tapConfirmOk(layer->getChildByTag(CUpdateLandLayer::kConfirmBoxTag)));
    EXPECT_EQ(CDataRW::readLandMessage(1).type, 4);
    EXPECT_EQ(player().userdiamond, 0);
    EXPECT_TRUE(showsText(engine::Director::getInstance()->getRunningScene(), "钻石不足！"));
}
