// The bags, the shop offer and the warehouse sale without a scene: the 32-bit
// refusal, the gates and quantity rule, and purchases and sales that either
// land whole or leave every save file as it was.
#include "Model/CBag.h"
#include "Model/COffer.h"
#include "Model/CSale.h"
#include "model_fixture.h"

using modeltest::ModelTest;

// The sums in these tests start from the 1000 gold that the base fixture gives the player, so 970
// after a purchase means 30 was charged. Change that starting sum and several expectations here
// move with it.
class TradeModel : public ModelTest {
protected:
    // The shop's row of a gold seed of level `level` at `price`.
    static ItemRef seedRow(int key, int level, int price) {
        // Callers pass the returned row to make through get() on a temporary, so this reference is
        // released when that statement ends, while the offer is used afterwards. An offer
        // therefore cannot count on the caller to keep the row alive.
        storemessage seed;
        seed.key = key;
        seed.level = level;
        seed.price = price;
        seed.income = 6;
        seed.name = "云雾绿茶";
        ItemRef row(CItemProperty::create());
        row->setStoremessage(seed);
        return row;
    }
};

// The bag starts 2 below INT_MAX: adding 3 would overflow by one and is refused, while adding 2
// lands exactly on the limit and must pass.
TEST_F(TradeModel, BagCountsStayInsideTheNumberRange) {
    putSave("bagseeddata.json", "[" + bagRow(1, INT_MAX - 2) + "]\n");
    bagseedmessage fresh;
    fresh.key = 1;
    EXPECT_EQ(CBag::addSeeds(fresh, 3).refusal, CBag::Refusal::Range);
    // A refused add must not be clamped to the maximum; the old count stays.
    EXPECT_EQ(CBag::count(CBag::Kind::Seed, 1), INT_MAX - 2);
    const CBag::Result up = CBag::addSeeds(fresh, 2);
    ASSERT_TRUE(up.ok);
    EXPECT_EQ(up.count, INT_MAX);

    // Leaves go through a separate call, so the same limit is checked again from a row that is
    // already full.
    putSave("bagplantdata.json", "[" + bagRow(4, INT_MAX) + "]\n");
    bagplantmessage leaves;
    leaves.key = 4;
    EXPECT_EQ(CBag::addLeaves(leaves, 1).refusal, CBag::Refusal::Range);
    EXPECT_EQ(CBag::count(CBag::Kind::Leaf, 4), INT_MAX);
}

// Asking for 3 of 2 is Short, while a key without a row is Missing, so callers can tell the two
// apart. Neither may touch a save file.
TEST_F(TradeModel, TakingRefusesMoreThanTheBagHoldsAndEmptiesARowAtZero) {
    putSave("bagseeddata.json", "[" + bagRow(1, 2) + "]\n");
    const auto before = saves();
    EXPECT_EQ(CBag::take(CBag::Kind::Seed, 1, 3).refusal, CBag::Refusal::Short);
    EXPECT_EQ(CBag::take(CBag::Kind::Seed, 9, 1).refusal, CBag::Refusal::Missing);
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});
    ASSERT_TRUE(CBag::take(CBag::Kind::Seed, 1, 2).ok);
    // The rows are read back instead of the count, because a count of 0 would not show whether the
    // row itself was removed.
    ItemMap bag;
    CDataRW::readBagSeedDataToMap(bag);
    EXPECT_TRUE(bag.empty());
}

TEST_F(TradeModel, OfferGatesComeInTheirOrder) {
    // Row two fails all three gates at once and must report tea art; row three fails level and
    // money and must report level. The diamond rows pass with tea art 0, and a level 30 seed opens
    // at player level 13, so on that tab the seed's own level does not count.
    const struct {
        const char* name;
        int tab, itemLevel, teaArt, playerLevel, money;
        COffer::Gate gate;
    } cases[] = {
        {"gold seed open", 0, 3, 5, 4, 100, COffer::Gate::None},
        {"tea art first", 0, 3, 2, 1, 0, COffer::Gate::TeaArt},
        {"then the level", 0, 3, 5, 2, 0, COffer::Gate::Level},
        {"then the money", 0, 3, 5, 4, 9, COffer::Gate::Money},
        {"diamond seed below 13", 1, 1, 0, 12, 100, COffer::Gate::Level},
        {"diamond seed from 13", 1, 30, 0, 13, 100, COffer::Gate::None},
        {"diamond seed short", 1, 1, 0, 13, 9, COffer::Gate::Money},
    };
    for (const auto& c : cases) {
        const COffer offer =
            COffer::make(COffer::Shop::Plantation, c.tab, 1, seedRow(1, c.itemLevel, 10).get(), c.teaArt);
        // Only the currency of the tab is filled and the other stays 0, so a gate that read the
        // wrong purse would fail the open cases.
        CPlayer::State player;
        player.level = c.playerLevel;
        player.gold = c.tab == 0 ? c.money : 0;
        player.diamonds = c.tab == 1 ? c.money : 0;
        EXPECT_EQ(offer.openingGate(player), c.gate) << c.name;
    }
    // An unknown tab with no row still yields an offer object; known() is how a caller finds out
    // it cannot be used.
    EXPECT_FALSE(COffer::make(COffer::Shop::Plantation, 3, 1, nullptr, 0).known());
    // The quantity wraps round between 1 and 100: up from 100 gives 1, and down from 1 gives 100.
    EXPECT_EQ(COffer::step(100, true), 1);
    EXPECT_EQ(COffer::step(1, false), 100);
    EXPECT_EQ(COffer::step(7, true), 8);
}

// Three seeds at 10 cost 30, and both halves are read back from the saves: the gold and the bag
// row.
TEST_F(TradeModel, APurchaseChargesAndFillsTheBagTogether) {
    const COffer offer = COffer::make(COffer::Shop::Plantation, 0, 1, seedRow(1, 1, 10).get(), 5);
    const COffer::Purchase p = offer.buy(3);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.total, 30);
    EXPECT_EQ(player().gold, 970);
    const bagseedmessage row = CDataRW::readBagSeedMessage(1);
    EXPECT_EQ(row.num, 3);
    EXPECT_EQ(row.price, 5);  // half the price back in the warehouse
}

TEST_F(TradeModel, ARefusedPurchaseWritesNothing) {
    const COffer offer = COffer::make(COffer::Shop::Plantation, 0, 1, seedRow(1, 1, 10).get(), 5);
    // Each row breaks one condition. 29 gold is one short of 3 × 10; a bag at INT_MAX - 1 cannot
    // take 3 more although the gold suffices; and 101 is one above the largest quantity, with gold
    // to spare.
    const struct {
        const char* name;
        int gold;
        std::string bag;
        int quantity;
        COffer::Refusal refusal;
    } cases[] = {
        {"gold short", 29, "[]\n", 3, COffer::Refusal::Player},
        {"bag full: the charge is dropped too", 1000, "[" + bagRow(1, INT_MAX - 1) + "]\n", 3, COffer::Refusal::Bag},
        {"bag unreadable", 1000, "{ not json", 3, COffer::Refusal::Store},
        {"quantity beyond the dialog", 100000, "[]\n", 101, COffer::Refusal::Quantity},
    };
    for (const auto& c : cases) {
        // Player and bag are laid afresh before the snapshot, so a difference found afterwards can
        // only come from buy.
        setPlayer(10, 0, c.gold, 50);
        putSave("bagseeddata.json", c.bag);
        const auto before = saves();
        const COffer::Purchase p = offer.buy(c.quantity);
        EXPECT_FALSE(p.ok) << c.name;
        EXPECT_EQ(p.refusal, c.refusal) << c.name;
        EXPECT_EQ(changedSince(before), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(TradeModel, ASaleTakesTheGoodsAndCreditsTheGoldTogether) {
    // The row being sold stands second in the file, so the sale has to find it by key and not by
    // position. Four leaves at 3 give 12 gold and leave 6.
    putSave("bagplantdata.json", "[" + bagRow(2, 1, 7) + "," + bagRow(1, 10, 3) + "]\n");
    const CSale::Result sale = CSale::sell(CBag::Kind::Leaf, 1, 4);
    ASSERT_TRUE(sale.ok);
    EXPECT_EQ(sale.amount, 12);
    EXPECT_EQ(player().gold, 1012);
    EXPECT_EQ(CBag::count(CBag::Kind::Leaf, 1), 6);
    // More than the bag holds sells what is left.
    EXPECT_EQ(CSale::sell(CBag::Kind::Leaf, 1, 50).sold, 6);
}

TEST_F(TradeModel, ARefusedSaleLeavesTheBagRowWhereItWas) {
    // Ten leaves are asked for each time. At price 3 they earn 30, which does not fit above
    // INT_MAX - 5; at INT_MAX / 5 each, the product is about twice INT_MAX and must be caught
    // before it is credited.
    const struct {
        const char* name;
        int gold;
        std::string row;
        CSale::Refusal refusal;
    } cases[] = {
        {"credit beyond the number range", INT_MAX - 5, bagRow(1, 10, 3), CSale::Refusal::Player},
        {"locked row", 0, bagRow(1, 10, 3, 1), CSale::Refusal::Locked},
        {"worth more than can be counted", 0, bagRow(1, 1000, INT_MAX / 5), CSale::Refusal::Range},
    };
    for (const auto& c : cases) {
        setPlayer(10, 0, c.gold, 50);
        // A second row follows the one under test, so removing the row and appending it again
        // after a failed credit would change the order and show up as a changed file.
        putSave("bagplantdata.json", "[" + c.row + "," + bagRow(2, 5, 1) + "]\n");
        const auto before = saves();
        const CSale::Result sale = CSale::sell(CBag::Kind::Leaf, 1, 10);
        EXPECT_FALSE(sale.ok) << c.name;
        EXPECT_EQ(sale.refusal, c.refusal) << c.name;
        EXPECT_EQ(changedSince(before), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(TradeModel, SellingAllTakesEveryUnlockedGoldRowOrNothing) {
    // Two gold rows, a locked one and the plant that sells for experience.
    const std::string bag = "[" + bagRow(1, 10, 3) + "," + bagRow(2, 4, 5) + "," + bagRow(3, 9, 7, 1) + "," +
                            bagRow(CSale::kExperiencePlantKey, 2, 60) + "]\n";
    putSave("bagplantdata.json", bag);
    const CSale::Result all = CSale::sellAll(CBag::Kind::Leaf);
    ASSERT_TRUE(all.ok);
    // sold counts rows here, not leaves: two rows went, holding 14 leaves between them.
    EXPECT_EQ(all.sold, 2);
    EXPECT_EQ(all.amount, 10 * 3 + 4 * 5);
    EXPECT_EQ(player().gold, 1000 + 50);
    EXPECT_EQ(CBag::count(CBag::Kind::Leaf, 1), 0);
    EXPECT_EQ(CBag::count(CBag::Kind::Leaf, 3), 9) << "locked";
    EXPECT_EQ(CBag::count(CBag::Kind::Leaf, CSale::kExperiencePlantKey), 2) << "sold for experience, by itself";
    // The locked row and the experience plant are still in the bag, yet a bag without sellable
    // rows is answered as NotInBag.
    EXPECT_EQ(CSale::sellAll(CBag::Kind::Leaf).refusal, CSale::Refusal::NotInBag) << "nothing left to sell";

    // A credit the player cannot take leaves every row where it was.
    setPlayer(10, 0, INT_MAX - 5, 50);
    // The same bag is laid again because the first sale emptied two of its rows; its 50 gold no
    // longer fits above INT_MAX - 5.
    putSave("bagplantdata.json", bag);
    const auto before = saves();
    EXPECT_EQ(CSale::sellAll(CBag::Kind::Leaf).refusal, CSale::Refusal::Player);
    EXPECT_EQ(changedSince(before), std::vector<std::string>{});
}
