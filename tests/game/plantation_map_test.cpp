// The map: bees with their award rows and daily limit, the award box, pan and pinch.
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Input.h"
#include "plantation_fixture.h"

using namespace engine;

// Checks the plantation map by writing save files, starting the scene, and then running game time
// or feeding touches to it. The bee tests settle the award catalogue and the saved bee record
// before start(), then look at the timer, the bees on the map or the saved record. The box and dog
// tests find their nodes under the map's background. PlantationGestureTest adds a two-finger pinch
// to the same fixture and checks scale and offset together, because the range of the pan grows
// with the scale.
class PlantationMapTest : public PlantationFixture {
protected:
    void SetUp() override {
        PlantationFixture::SetUp();
        writeFreePlots(1);
    }
    // Years since 1900, then a zero-based month, then the day: 123, 10 and 14 give 1231014. It has
    // to match the day the game sees, or a saved count would pass for an old one.
    static int today() { return 123 * 10000 + 10 * 100 + 14; }  // 2023-11-14
    void writeBees(int level, int honey, int order, int dayDate) {
        char json[160];
        std::snprintf(json, sizeof json, "[{\"honeycombLevel\":%d,\"honeyNum\":%d,\"order\":%d,\"dayDate\":%d}]", level,
                      honey, order, dayDate);
        writeFile("bagOnLine.json", json);
    }
    // Award rows of level 1: n orders from `first`, gold 10 x order, limit `limit`.
    void writeAwards(int n, int limit, int first) {
        // writeAwards(2, 10, 2) gives orders 2 and 3 with gold 20 and 30, keys 102 and 103. A hive
        // of another level finds no row here.
        std::string json = "[";
        for (int i = first; i < first + n; ++i) {
            char row[128];
            std::snprintf(row, sizeof row, "%s{\"key\":%d,\"level\":1,\"order\":%d,\"gold\":%d,\"upperLimite\":%d}",
                          i > first ? "," : "", 100 + i, i, 10 * i, limit);
            json += row;
        }
        writeFile("onLineAwardData.json", json + "]");
    }
    // The award catalogue is read from the assets: point the search path at a copy.
    void useAwardCatalogue(int n, int limit, int first = 1) {
        const std::string assets = writableDir() + "/assets";
        std::filesystem::create_directories(assets + "/data");
        writeAwards(n, limit, first);
        std::filesystem::rename(writableDir() + "/onLineAwardData.json", assets + "/data/onLineAwardData.json");
        // The moved catalogue stands ahead of the source assets, which still supply the rest. The
        // tests call this before start(), so the scene already finds these rows.
        FileUtils::getInstance()->setSearchPaths({assets, VERDALUNE_SOURCE_ASSETS});
    }
    static std::vector<Sprite*> bees() { return map()->bees(); }
    // Bees may fly behind the panels; this one is held still on open grass first.
    bool tapBee(Sprite* bee) {
        // A running flight could carry the bee off again between placing it and the tap. The tap
        // goes to the bee's first child, not to the bee sprite itself.
        bee->stopAllActions();
        bee->setPosition(Vec2(150, 300));
        return tapOn(bee->getChildren()[0]);
    }
};

TEST_F(PlantationMapTest, BeesComeOncePerMinuteUntilTheDailyLimit) {
    useAwardCatalogue(5, 3);
    // The saved count is already 1, so the bees at 60 s and 120 s are numbers 2 and 3, and two new
    // ones reach the limit of 3.
    writeBees(1, 0, 1, today());
    ASSERT_TRUE(start());
    EXPECT_EQ(map()->getBeeLimit(), 3);
    EXPECT_EQ(map()->getAwardRowCount(), 5);
    ASSERT_TRUE(map()->isBeeTimerRunning());
    runSeconds(59);
    EXPECT_TRUE(bees().empty());
    runSeconds(1.5);
    ASSERT_EQ(bees().size(), 1u);
    EXPECT_EQ(CDataRW::readBagOnLine().order, 2);
    runSeconds(60);
    EXPECT_EQ(bees().size(), 2u);
    EXPECT_EQ(CDataRW::readBagOnLine().order, 3);
    EXPECT_FALSE(map()->isBeeTimerRunning()) << "three bees today is the limit";
    // Each bee lands inside the window.
    for (Sprite* bee : bees()) {
        EXPECT_GE(bee->getPositionX(), 100);
        EXPECT_LT(bee->getPositionX(), 1180);
        EXPECT_LT(bee->getPositionY(), 620 + 40);  // and bobs 40 up
    }
}

TEST_F(PlantationMapTest, YesterdaysFullCountStartsAgainToday) {
    useAwardCatalogue(5, 3);
    // The count equals the limit, but its date is the day before, 1231013. The next bee is number
    // 1 again, while the 4 honey carry over.
    writeBees(1, 4, 3, today() - 1);
    ASSERT_TRUE(start());
    ASSERT_TRUE(map()->isBeeTimerRunning());
    runSeconds(60.5);
    const bagOnLine saved = CDataRW::readBagOnLine();
    EXPECT_EQ(saved.order, 1);
    EXPECT_EQ(saved.dayDate, today());
    EXPECT_EQ(saved.honeyNum, 4);
}

TEST_F(PlantationMapTest, TodaysFullCountStartsNoTimer) {
    useAwardCatalogue(5, 3);
    writeBees(1, 0, 3, today());
    ASSERT_TRUE(start());
    EXPECT_FALSE(map()->isBeeTimerRunning());
}

TEST_F(PlantationMapTest, NoAwardRowsForTheHiveLevelMeansNoBees) {
    useAwardCatalogue(5, 3);
    writeBees(2, 0, 0, 0);
    ASSERT_TRUE(start());
    EXPECT_EQ(map()->getBeeLimit(), 0);
    EXPECT_FALSE(map()->isBeeTimerRunning());
}

TEST_F(PlantationMapTest, TappingABeeGivesItsRowsGoldAndOneHoneyOrOnlyHoneyWithoutARow) {
    useAwardCatalogue(2, 10, 2);  // rows for the run's 2nd and 3rd bee only
    writeBees(1, 0, 0, today());
    ASSERT_TRUE(start());
    const int gold = player().usergold;
    runSeconds(60.5);
    ASSERT_EQ(bees().size(), 1u);
    ASSERT_TRUE(tapBee(bees()[0]));
    runFrames(2);
    EXPECT_TRUE(bees().empty());
    // Bee number 1 has no row, as the rows begin at order 2: honey goes up, gold stays.
    EXPECT_EQ(player().usergold, gold);
    EXPECT_EQ(CDataRW::readBagOnLine().honeyNum, 1);
    runSeconds(60);
    ASSERT_EQ(bees().size(), 1u);
    // Two rows allow two bees, although the limit of 10 is far off and order 3 was not reached.
    EXPECT_FALSE(map()->isBeeTimerRunning()) << "the run's award rows are used up";
    ASSERT_TRUE(tapBee(bees()[0]));
    EXPECT_EQ(player().usergold, gold + 20);
    EXPECT_EQ(CDataRW::readBagOnLine().honeyNum, 2);
}

TEST_F(PlantationMapTest, TheFirstAwardBoxComesTenSecondsAfterTheMapOrAtOnceIfOneWasThere) {
    ASSERT_TRUE(start());
    Node* bg = map()->getSpriteBg();
    EXPECT_EQ(bg->getChildByTag(CGameLayer::kBoxTag), nullptr);
    runSeconds(10.1);
    ASSERT_NE(bg->getChildByTag(CGameLayer::kBoxTag), nullptr);
    EXPECT_EQ(Preferences::getInstance()->getIntegerForKey("isAppearBox"), 1);
    EXPECT_NEAR(bg->getChildByTag(CGameLayer::kBoxTag)->getPositionX(), 0.82 * bg->getContentSize().width, 0.01);

    // The restart keeps the preference saved above, so the box is there before any time runs.
    CGameManager::getInstance()->reset();
    ASSERT_TRUE(start());
    EXPECT_NE(map()->getSpriteBg()->getChildByTag(CGameLayer::kBoxTag), nullptr);
    runSeconds(10.1);
    int boxes = 0;
    for (Node* c : map()->getSpriteBg()->getChildren()) boxes += c->getTag() == CGameLayer::kBoxTag;
    EXPECT_EQ(boxes, 1);
}

TEST_F(PlantationMapTest, TheDogWalksTheRoadAndNeverOverTheHive) {
    ASSERT_TRUE(start());
    Node* dog = map()->getSpriteBg()->getChildByName("dog");
    ASSERT_NE(dog, nullptr);
    Node* hive = map()->getSpriteBg()->getChildByName("btn_honeycomb.png");
    ASSERT_NE(hive, nullptr);
    // Two full walks there and back, looked at every tenth of a second.
    for (int i = 0; i < 150; ++i) {
        EXPECT_FALSE(dog->getWorldBoundingBox().intersects(hive->getWorldBoundingBox())) << i / 10.0 << " s";
        runSeconds(0.1);
    }
}

class PlantationGestureTest : public PlantationMapTest {
protected:
    // Two fingers at distance d around the centre, then one move to distance d2.
    void pinchOnce(float d, float d2, Vec2 centre = Vec2(640, 360)) {
        // The fingers lie symmetrically around the centre, so their midpoint stays put and the
        // whole change, d2 / d, comes in a single move event.
        Input::touchesBegan({{1, centre + Vec2(-d / 2, 0)}, {2, centre + Vec2(d / 2, 0)}});
        runFrames(1);
        Input::touchesMoved({{1, centre + Vec2(-d2 / 2, 0)}, {2, centre + Vec2(d2 / 2, 0)}});
        runFrames(1);
        Input::touchesEnded({{1, centre + Vec2(-d2 / 2, 0)}, {2, centre + Vec2(d2 / 2, 0)}});
        runFrames(1);
    }
};

TEST_F(PlantationGestureTest, PinchScalesWithinOneToTwoAndIgnoresWhatWouldLeaveIt) {
    ASSERT_TRUE(start());
    pinchOnce(200, 380);  // 1.0 -> 1.9
    EXPECT_NEAR(map()->getCurScale(), 1.9f, 1e-4);
    pinchOnce(200, 240);  // 1.9 x 1.2 = 2.28: ignored, not clamped
    EXPECT_NEAR(map()->getCurScale(), 1.9f, 1e-4);
    EXPECT_NEAR(map()->getScale(), 1.9f, 1e-4);
    pinchOnce(380, 200);  // back to 1.0
    EXPECT_NEAR(map()->getCurScale(), 1.0f, 1e-4);
    pinchOnce(200, 150);  // below 1.0: ignored
    EXPECT_NEAR(map()->getCurScale(), 1.0f, 1e-4);
    EXPECT_EQ(map()->getMapOffset(), Vec2(0, 0));
}

TEST_F(PlantationGestureTest, PanIsBoundedByTheScaledBackground) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(drag(Vec2(150, 450), Vec2(350, 500), 0.3));
    EXPECT_EQ(map()->getMapOffset(), Vec2(0, 0)) << "at scale 1 a window-sized map cannot move";

    pinchOnce(200, 400);  // 2.0, centred
    ASSERT_NEAR(map()->getCurScale(), 2.0f, 1e-4);
    // 950 in x is more than the 640 allowed and is held there; 50 in y is within its bound and
    // passes unchanged.
    ASSERT_TRUE(drag(Vec2(150, 450), Vec2(1100, 500), 0.5));
    EXPECT_NEAR(map()->getMapOffset().x, 640, 0.01);  // (2 x 1280 - 1280) / 2
    EXPECT_NEAR(map()->getMapOffset().y, 50, 0.5);
    // 50 - 690 would be -640; the vertical bound is (2 x 720 - 720) / 2 = 360 each way.
    ASSERT_TRUE(drag(Vec2(150, 700), Vec2(150, 10), 0.5));
    EXPECT_NEAR(map()->getMapOffset().y, -360, 0.01);
}

TEST_F(PlantationGestureTest, ZoomKeepsThePointBetweenTheFingersInPlace) {
    ASSERT_TRUE(start());
    // Away from the window's middle: scaling around (640, 360) alone would carry this point 130 to
    // the right. The offset that makes up for it fits the bounds at scale 1.5, which are 320 and
    // 180.
    const Vec2 centre(900, 300);
    const Vec2 before = map()->getSpriteBg()->convertToNodeSpace(centre);
    pinchOnce(200, 300, centre);
    ASSERT_NEAR(map()->getCurScale(), 1.5f, 1e-4);
    const Vec2 after = map()->getSpriteBg()->convertToNodeSpace(centre);
    EXPECT_NEAR(after.x, before.x, 0.5);
    EXPECT_NEAR(after.y, before.y, 0.5);
}
