// Records and their reference-counted holder.
#include <gtest/gtest.h>

#include "Data/CItemProperty.h"
#include "engine/RefPtr.h"
#include "engine/ReleasePool.h"

// Checks that a fresh record holder equals value-initialised records and that setters and getters
// both copy, then that a holder is destroyed only once neither the release pool nor a map retains
// it.
TEST(DataHolder, StartsEmptyAndSetsOnlyWhatItIsGiven) {
    ItemRef h(CItemProperty::create());
    EXPECT_EQ(h->getStoremessage(), storemessage{});
    EXPECT_EQ(h->getLandseedmessage(), landseedmessage{});
    EXPECT_EQ(h->getStoremessage().toBud, 0.0);
    EXPECT_TRUE(h->getpChineseWordData().content.empty());

    storemessage s{};
    s.key = 3;
    s.name = "龙井";
    s.toBud = 1.5;
    h->setStoremessage(s);
    s.name = "changed after setting";
    EXPECT_EQ(h->getStoremessage().name, "龙井");

    storemessage copy = h->getStoremessage();
    copy.price = 99;
    EXPECT_EQ(h->getStoremessage().price, 0);  // a getter hands out a copy
    EXPECT_EQ(h->getBagseedmessage(), bagseedmessage{});
    EXPECT_EQ(h->getpVIPAwardData(), VIPAwardData{});
    engine::ReleasePool::getInstance()->clear();
}

TEST(DataHolder, LivesWhileRetained) {
    static int destroyed = 0;
    struct Probe : CItemProperty {
        ~Probe() override { ++destroyed; }
    };
    destroyed = 0;
    // Both probes enter the pool, but only the second is also held by the map, so clearing the
    // pool brings the count to 1 and clearing the map brings it to 2.
    engine::autoreleased(new Probe());  // nobody keeps it
    ItemMap kept;
    kept[1] = engine::autoreleased(new Probe());
    engine::ReleasePool::getInstance()->clear();
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(kept.size(), 1u);
    kept.clear();
    EXPECT_EQ(destroyed, 2);
}
