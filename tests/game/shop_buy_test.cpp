// The buy dialog: opening checks, quantity buttons, purchases into the bag,
// experience items, its notice and the ways it closes.
#include <climits>
#include <string>

#include "View/ChineseWord.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "shop_fixture.h"

using namespace engine;

namespace {

// Checks the dialog from the outside: taps go to the widgets where they are drawn, and the results
// are read back from labels, warning pictures and the saved player and bag data. A test sets the
// player's state, pushes the shop over the main scene, opens an item with openBuy, changes the
// quantity and taps buy. State set after the shop is pushed does not reach an open dialog, so the
// order matters, and one test relies on it. After a purchase a notice and a barrier stay over the
// shop for about a second and a half, so tests that go on to open another item wait first.
class ShopBuyTest : public ShopFixture {
protected:
    // A returning player with this level and money, in the shop.
    CShopScene* shopFor(int level, int gold, int diamonds) {
        // A failed start comes back as null, so the ASSERT_NE in the caller ends the test before
        // anything touches a missing shop.
        if (!startMainLaterRun()) return nullptr;
        setPlayer(level, gold, diamonds);
        return pushShop();
    }
    // Holding and sliding need raw touch points, because tapOn has no way to keep a finger down.
    static Vec2 centreOf(Node* node) {
        const Rect r = node->getWorldBoundingBox();
        return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }
    // Tap results are dropped here, so callers check the quantity or the outcome afterwards. The
    // dialog opens at 1, so n items take n - 1 presses of plus.
    void pressTimes(bool up, int times) {
        for (int i = 0; i < times; ++i) up ? plus() : minus();
    }
    static bagseedmessage bagSeed(int key) { return CDataRW::readBagSeedMessage(key); }
    static bagFertilizer bagTool(int key) { return CDataRW::readBagFertilizerMessage(key); }
    // Also false when no dialog is open, not just when the button is disabled.
    static bool buyTakesTouches() { return part(12) && part(12)->isTouchEnabled(); }
};

TEST_F(ShopBuyTest, QuantityWrapsAroundAtBothEnds) {
    ASSERT_NE(shopFor(5, 100000, 0), nullptr);
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);  // 8 gold each
    EXPECT_EQ(quantity(), 1);
    EXPECT_EQ(label(34), "8");
    // The count runs from 1 to 100 in a ring: minus at 1 lands on 100 (100 * 8 = 800) and plus at
    // 100 returns to 1.
    ASSERT_TRUE(minus());
    EXPECT_EQ(quantity(), 100);
    EXPECT_EQ(label(34), "800");
    ASSERT_TRUE(plus());
    EXPECT_EQ(quantity(), 1);
    pressTimes(true, 2);
    EXPECT_EQ(quantity(), 3);
    EXPECT_EQ(label(34), "24");
}

TEST_F(ShopBuyTest, HoldingAButtonRepeatsUntilReleasedOrMovedOff) {
    ASSERT_NE(shopFor(5, 100000, 0), nullptr);
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);
    const Vec2 plusAt = centreOf(part(13));
    // No matching touchEnded yet, so the button counts as held while the clock runs.
    Input::touchBegan(1, plusAt);
    runSeconds(0.95);
    EXPECT_EQ(quantity(), 2);  // one step on the press, none before 1 s
    // 1.05 s in total, just past the first repeat at 1 s: 2 becomes 3.
    runSeconds(0.1);
    EXPECT_EQ(quantity(), 3);
    // The hold now lasts 1.35 s, with repeats at 1.1, 1.2 and 1.3 s, which takes 3 to 6.
    runSeconds(0.3);
    EXPECT_EQ(quantity(), 6);  // every 0.1 s
    Input::touchEnded(1, plusAt);
    // Long enough for ten more repeats, so an unchanged count shows that the release stopped them.
    runSeconds(1.0);
    EXPECT_EQ(quantity(), 6);

    // Minus keeps going only on its left: sliding right of its centre stops it.
    Node* minusButton = part(14);
    const Vec2 minusAt = centreOf(minusButton);
    Input::touchBegan(2, minusAt);
    // From 6, the press itself gives 5 and the first repeat at 1 s gives 4.
    runSeconds(1.05);
    EXPECT_EQ(quantity(), 4);
    // The offset is measured from the centre, so 0.4 of the width to the left is still on the
    // button. Repeats at 1.1 and 1.2 s take 4 to 2.
    Input::touchMoved(2, minusAt + Vec2(-minusButton->getContentSize().width * 0.4f, 0));
    runSeconds(0.2);
    EXPECT_EQ(quantity(), 2);  // still on its own side
    // 0.2 of the width is still inside the button's right half, so it is crossing the centre that
    // ends the repeat, not leaving the button.
    Input::touchMoved(2, minusAt + Vec2(minusButton->getContentSize().width * 0.2f, 0));
    runSeconds(1.0);
    EXPECT_EQ(quantity(), 2);
    Input::touchEnded(2, minusAt);
    runFrames(1);

    // Held past 1 the count wraps to 100 and keeps going down.
    Input::touchBegan(3, minusAt);
    // From 2, the press gives 1, the repeat at 1 s wraps to 100 and the one at 1.1 s gives 99.
    runSeconds(1.15);
    EXPECT_EQ(quantity(), 99);
    Input::touchEnded(3, minusAt);
}

// The state the dialog opens in and the one warning expected from it. An empty warning also means
// that the purchase must go through.
struct GateCase {
    const char* what;
    int tab, key, level, gold, diamonds;
    int baiJin;           // a BaiJin pass opens every seed level
    const char* warning;  // "" for none
};

TEST_F(ShopBuyTest, OpeningChecksBlockBuyingForGood) {
    // Each blocked row fails a single check and passes the rest, because the loop expects exactly
    // one warning. Seed 9 shows the pairing: with no passed grade it stops at the tea-art level
    // even for player level 20, and with the BaiJin pass the player level decides, 11 being too
    // low and 12 enough.
    const GateCase cases[] = {
        {"true seed at level 12", SHOP_TRUE_SEED, 110, 12, 0, 1000, 0, "iv_levelLess.png"},
        {"true seed at level 13", SHOP_TRUE_SEED, 110, 13, 0, 1000, 0, ""},
        {"true seed without diamonds", SHOP_TRUE_SEED, 110, 13, 0, 4, 0, "iv_DiamondLess.png"},
        {"seed above the tea-art level", SHOP_VIRTUAL_SEED, 9, 20, 100000, 0, 0, "iv_teaArtLevelLess.png"},
        {"seed above the player level", SHOP_VIRTUAL_SEED, 9, 11, 100000, 0, 61, "iv_levelLess.png"},
        {"seed at the player level", SHOP_VIRTUAL_SEED, 9, 12, 100000, 0, 61, ""},
        {"seed without gold", SHOP_VIRTUAL_SEED, 1, 5, 7, 0, 0, "iv_moneyLess.png"},
        {"tool without diamonds", SHOP_TOOLS, 8, 5, 0, 24, 0, "iv_DiamondLess.png"},
    };
    ASSERT_NE(startMainLaterRun(), nullptr);
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.what);
        setPlayer(c.level, c.gold, c.diamonds);
        // Scores and player must be written before pushShop, since the shop takes its tea-art
        // level from the scores when it opens.
        setScores(0, 0, 0, c.baiJin);
        ASSERT_NE(pushShop(), nullptr);
        ASSERT_NE(openBuy(c.tab, c.key), nullptr);
        const bool blocked = *c.warning != '\0';
        // An empty name matches no picture, so the unblocked rows compare false with false.
        EXPECT_EQ(hasWarning(c.warning), blocked);
        EXPECT_EQ(warnings().size(), blocked ? 1u : 0u);
        // No quantity lifts an opening block.
        for (int i = 0; i < 3 && blocked; ++i) {
            plus();
            EXPECT_FALSE(buyTakesTouches());
        }
        // Comparing the whole file as text catches any change to the player, not just to the
        // balance.
        const std::string before = readFile("userdata.json");
        // The tap has to land even when the button is disabled. Whether it was accepted shows in
        // the file and in the dialog, which closes after a purchase and stays open when blocked.
        ASSERT_TRUE(buy());
        runSeconds(0.3);
        EXPECT_EQ(readFile("userdata.json") == before, blocked);
        EXPECT_EQ(dialog() == nullptr, !blocked);
        // The next row needs a new shop, so this one goes, with its dialog if that is still open.
        Director::getInstance()->popScene();
        runSeconds(0.3);
    }
}

TEST_F(ShopBuyTest, TheDialogNamesItsFiguresAndShowsTheBalanceTheItemIsPaidFrom) {
    ASSERT_NE(shopFor(20, 1234, 56), nullptr);
    // The shop shows both balances.
    EXPECT_EQ(textOf(shop(), 3), "1234");
    EXPECT_EQ(textOf(shop(), 6), "56");
    const struct {
        const char* what;
        int tab, key;
        const char* balance;
        const char* icon;
    } cases[] = {
        {"gold seed", SHOP_VIRTUAL_SEED, 1, "1234", "ic_coin.png"},
        {"diamond seed", SHOP_TRUE_SEED, 110, "56", "iv_roleStone.png"},
        {"tool", SHOP_TOOLS, 8, "56", "iv_roleStone.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openBuy(c.tab, c.key), nullptr);
        EXPECT_EQ(label(30), c.balance);
        auto* icon = dynamic_cast<ui::ImageView*>(ui::findWidgetByName(dialog(), "playerCurrencyIcon"));
        ASSERT_NE(icon, nullptr);
        // A substring match, so a folder in front of the file name does no harm.
        EXPECT_NE(icon->getImageName().find(c.icon), std::string::npos) << icon->getImageName();
        // Popping the scene removes shop and dialog together. The push below gives the next case a
        // clean shop, and the last one serves the seed check after the loop.
        Director::getInstance()->popScene();
        runSeconds(0.3);
        ASSERT_NE(pushShop(), nullptr);
    }
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);  // 2 minutes, 10 leaves at 2, 5 experience, 1 season
    EXPECT_EQ(label(25), "成熟 2分钟");
    EXPECT_EQ(label(27), "产10片 每片2");
    EXPECT_EQ(label(28), "经验5 共1季");
}

TEST_F(ShopBuyTest, MoneyWarningComesAndGoesWithTheQuantity) {
    ASSERT_NE(shopFor(5, 100, 3), nullptr);
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);  // 8 gold: 12 fit, 13 do not
    // Eleven presses from 1 give 12, which costs 96 of the 100 gold. One more makes 104.
    pressTimes(true, 11);
    EXPECT_EQ(quantity(), 12);
    EXPECT_TRUE(warnings().empty());
    ASSERT_TRUE(plus());
    EXPECT_EQ(label(34), "104");
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0], std::make_pair(std::string("iv_moneyLess.png"), CBuyLayer::kWarningTag));
    EXPECT_FALSE(buyTakesTouches());
    ASSERT_TRUE(plus());  // deeper into the red: still one warning
    EXPECT_EQ(warnings().size(), 1u);
    // Back from 14 to 12, which is affordable again, so the warning must go and the button must
    // work.
    pressTimes(false, 2);
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(buyTakesTouches());
    ASSERT_TRUE(buy());
    EXPECT_EQ(player().usergold, 4);
    EXPECT_EQ(bagSeed(1).num, 12);
    runSeconds(1.6);  // the notice's barrier holds the shop until it fades

    // The diamond tabs warn with the diamond picture.
    ASSERT_NE(openBuy(SHOP_TOOLS, 1), nullptr);  // 1 diamond each
    // Quantity 4 costs 4 diamonds and the player has 3.
    pressTimes(true, 3);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0].first, "iv_DiamondLess.png");
}

TEST_F(ShopBuyTest, SeedsGoIntoTheBagAtTheirSellPrice) {
    ASSERT_NE(shopFor(20, 100000, 1000), nullptr);
    struct {
        int tab, key, times;
        int sellPrice;  // of a new bag row
    } cases[] = {
        {SHOP_VIRTUAL_SEED, 2, 3, 6},    // 13 gold: half, rounded down
        {SHOP_VIRTUAL_SEED, 3, 1, 10},   // 20 gold
        {SHOP_TRUE_SEED, 110, 2, 400},   // half its income of 800
        {SHOP_TRUE_SEED, 120, 1, 6000},  // the old tea tree: 200 times its 30 diamonds
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The cases share one player and the balances keep falling, so each purchase is measured
        // against the state just before it.
        const usermessage before = player();
        const storemessage seed = CDataRW::readStoreMessage(c.key);
        ASSERT_NE(openBuy(c.tab, c.key), nullptr);
        pressTimes(true, c.times - 1);
        ASSERT_TRUE(buy());
        runSeconds(0.3);
        const bagseedmessage row = bagSeed(c.key);
        EXPECT_EQ(row.num, c.times);
        EXPECT_EQ(row.price, c.sellPrice);
        EXPECT_EQ(row.level, seed.level);
        EXPECT_EQ(row.name, seed.name);
        EXPECT_EQ(row.lock, 0);
        // The tab decides the currency: virtual seeds cost gold, true seeds diamonds. The other
        // balance must stay as it was.
        const bool gold = c.tab == SHOP_VIRTUAL_SEED;
        EXPECT_EQ(player().usergold, before.usergold - (gold ? seed.price * c.times : 0));
        EXPECT_EQ(player().userdiamond, before.userdiamond - (gold ? 0 : seed.price * c.times));
        runSeconds(1.6);  // the notice and its barrier go
    }
    // A second purchase adds to the row and keeps its price.
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 2), nullptr);
    // Five more on top of the three from the first case make 8.
    pressTimes(true, 4);
    ASSERT_TRUE(buy());
    EXPECT_EQ(bagSeed(2).num, 8);
    EXPECT_EQ(bagSeed(2).price, 6);
}

TEST_F(ShopBuyTest, FertilizersComeSinglyOtherToolsInTens) {
    ASSERT_NE(shopFor(5, 0, 1000), nullptr);
    struct {
        int key, times;
        // The running total in the bag after this purchase, not the amount bought. Key 1 goes 3,
        // then 3 + 2 = 5, and key 9 goes 30, then 30 + 10 = 40.
        int count;
    } buys[] = {{1, 3, 3}, {9, 3, 30}, {1, 2, 5}, {9, 1, 40}};
    for (auto& b : buys) {
        SCOPED_TRACE(b.key);
        ASSERT_NE(openBuy(SHOP_TOOLS, b.key), nullptr);
        pressTimes(true, b.times - 1);
        ASSERT_TRUE(buy());
        // Covers the closing dialog as well as the notice and its barrier, so that the next cell
        // can be tapped.
        runSeconds(1.8);
        const bagFertilizer row = bagTool(b.key);
        EXPECT_EQ(row.num, b.count);
        const storeFettilizer tool = CDataRW::readStoreFertilizerMessage(b.key);
        EXPECT_EQ(row.type, tool.type);
        EXPECT_EQ(row.name, tool.name);
        EXPECT_EQ(row.curtailTime, tool.curtailTime);
    }
    // The price is per step of the quantity, not per piece: 20 diamonds buy ten of key 9. The sum
    // is 3 + 60 + 2 + 20 = 85, leaving 915.
    EXPECT_EQ(player().userdiamond, 1000 - (3 * 1 + 3 * 20 + 2 * 1 + 20));
}

TEST_F(ShopBuyTest, ExperienceItemsAreUsedAtOnce) {
    ASSERT_NE(shopFor(30, 0, 100), nullptr);
    // Starting from 0 experience at level 30, the 300 bought do not reach the next level, so they
    // can be read back unchanged.
    setExperience(30, 0);
    const std::string bag = readFile("bagfertilizer.json");
    ASSERT_NE(openBuy(SHOP_TOOLS, 6), nullptr);  // 100 experience for 2 diamonds
    EXPECT_EQ(label(28), "经验100");
    // Three items give 3 * 100 experience and cost 3 * 2 = 6 diamonds. The bag file must stay the
    // same to the byte.
    pressTimes(true, 2);
    ASSERT_TRUE(buy());
    EXPECT_EQ(player().userex, 300);
    EXPECT_EQ(player().userlevel, 30);
    EXPECT_EQ(player().userdiamond, 94);
    EXPECT_EQ(readFile("bagfertilizer.json"), bag);
}

TEST_F(ShopBuyTest, PurchaseNoticeHeaderAndClosing) {
    ASSERT_NE(shopFor(5, 1000, 0), nullptr);
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);
    pressTimes(true, 2);
    ASSERT_TRUE(buy());
    // The notice hangs on the shop, not on the dialog, so it outlives the dialog that caused it.
    Node* notice = shop()->getChildByTag(CShopScene::kNoticeTag);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(showsText(notice, "花费金币24，购买了3份" + CDataRW::readStoreMessage(1).name));
    EXPECT_EQ(textOf(shop()->getIv_bg(), 3), "976");
    EXPECT_FALSE(buyTakesTouches());  // no second purchase
    runSeconds(0.3);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(shop()->getIsKeyBoradListener());
    // The dialog is gone and the back key listens again, yet the barrier stays for as long as the
    // notice does.
    EXPECT_NE(shop()->getChildByTag(CShopScene::kBarrierTag), nullptr);
    runSeconds(1.3);
    EXPECT_EQ(shop()->getChildByTag(CShopScene::kNoticeTag), nullptr);
    EXPECT_EQ(shop()->getChildByTag(CShopScene::kBarrierTag), nullptr);

    // The close button leaves without buying.
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);
    ASSERT_TRUE(tapOn(part(11)));
    runSeconds(0.3);
    EXPECT_EQ(dialog(), nullptr);
    // With no purchase there is no notice to wait for, so the barrier goes together with the
    // dialog.
    EXPECT_EQ(shop()->getChildByTag(CShopScene::kBarrierTag), nullptr);
    EXPECT_EQ(bagSeed(1).num, 3);
    EXPECT_EQ(player().usergold, 976);
}

TEST_F(ShopBuyTest, PanelRefusalBlinksTheHintAndWritesNothing) {
    ASSERT_NE(shopFor(5, 1000, 0), nullptr);
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);
    // The open dialog still believes in 1000 gold and leaves its button enabled, so the purchase
    // itself has to check the balance again: 3 gold against a price of 8.
    setPlayer(5, 3, 0);  // spent elsewhere while the dialog was open
    const std::string bag = readFile("bagseeddata.json");
    ASSERT_TRUE(buy());
    EXPECT_TRUE(shown(part(36)));
    EXPECT_EQ(readFile("bagseeddata.json"), bag);
    EXPECT_EQ(player().usergold, 3);
    // The panel's shortage notice shows over the shop, not under it on the map.
    EXPECT_TRUE(showsText(Director::getInstance()->getRunningScene(), ChineseWord::getInstance()->getWord43()));
    runSeconds(1.1);
    EXPECT_FALSE(shown(part(36)));
    // A refusal keeps the dialog open and usable once the hint is gone.
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(buyTakesTouches());
}

TEST_F(ShopBuyTest, NothingWrapsTheNumberRange) {
    // A bag row one short of the largest count cannot take three more.
    ASSERT_NE(shopFor(5, 1000, 0), nullptr);
    // INT_MAX - 1 plus 3 would overflow an int. The purchase is refused as a whole, so neither the
    // count nor the gold changes.
    writeFile("bagseeddata.json", "[{\"key\":1,\"name\":\"云雾绿茶\",\"num\":" + std::to_string(INT_MAX - 1) +
                                      ",\"price\":4,\"level\":1,\"lock\":0}]");
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);
    pressTimes(true, 2);
    ASSERT_TRUE(buy());
    EXPECT_EQ(bagSeed(1).num, INT_MAX - 1);
    EXPECT_EQ(player().usergold, 1000);
    ASSERT_NE(dialog(), nullptr);

    // A total beyond the range is shown as it is and cannot be bought.
    Director::getInstance()->popScene();
    runSeconds(0.3);
    // The override has to be in place before the shop is pushed again. One seed at 30000000 is
    // affordable with INT_MAX gold, but a hundred cost 3000000000, above INT_MAX (2147483647).
    overrideCatalogue("storedata.json", seedCatalogue({seedRow(1, 1, 30000000)}));
    setPlayer(5, INT_MAX, 0);
    ASSERT_NE(pushShop(), nullptr);
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);
    EXPECT_TRUE(buyTakesTouches());
    // One step down from 1 wraps to 100, the quickest way to the largest total.
    ASSERT_TRUE(minus());
    // A total held in 32 bits would have wrapped to a negative number here and looked affordable.
    EXPECT_EQ(label(34), "3000000000");
    EXPECT_TRUE(hasWarning("iv_moneyLess.png"));
    EXPECT_FALSE(buyTakesTouches());
}

TEST_F(ShopBuyTest, AFailedBagWriteGivesTheMoneyBack) {
    ASSERT_NE(shopFor(5, 1000, 0), nullptr);
    // Cut off in the middle of a row, so it cannot be parsed as JSON.
    writeFile("bagseeddata.json", "[{\"key\":1,");  // kept for the player, never rewritten
    ASSERT_NE(openBuy(SHOP_VIRTUAL_SEED, 1), nullptr);
    ASSERT_TRUE(buy());
    EXPECT_EQ(readFile("bagseeddata.json"), "[{\"key\":1,");
    // The balance must end where it began, because no seed reached the bag. The dialog stays open
    // and no success notice appears.
    EXPECT_EQ(player().usergold, 1000);
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(shop()->getChildByTag(CShopScene::kNoticeTag), nullptr);
}

}  // namespace
