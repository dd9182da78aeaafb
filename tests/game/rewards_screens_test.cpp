// The reward windows inside the real main scene: reached from the button row,
// the hive and the map's box, driven by taps, and checked in the saves.
#include "Layouts/ActivityLayout.h"
#include "Layouts/BeeLayout.h"
#include "Layouts/OpenBoxLayout.h"
#include "Layouts/VipLayout.h"
#include "Model/CActivities.h"
#include "Model/CAwardBox.h"
#include "Model/CPlayer.h"
#include "Model/CRewardGoods.h"
#include "Model/CVIP.h"
#include "View/ActivityLayer.h"
#include "View/BeeLayer.h"
#include "View/BuyGDLayer.h"
#include "View/ChineseWord.h"
#include "View/FriendLayer.h"
#include "View/GameLayer.h"
#include "View/OpenBoxLayer.h"
#include "View/VIPLayer.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "shell_fixture.h"

using namespace engine;
namespace activityUi = layout::activity;
namespace vipUi = layout::vip::tag;
namespace beeUi = layout::bee::tag;
namespace boxUi = layout::open_box::tag;

// The windows are children of the UI layer and are found there by type. A test writes its saves,
// starts the main scene and then taps, so both the screens and the stored files can be checked.
class RewardsScreensTest : public ShellFixture {
protected:
    // The saves exist before a test writes its own, as after a first run.
    void SetUp() override {
        ShellFixture::SetUp();
        CDataRW::create();
    }
    // Gives the first window of the type, or null when none is open. Ask again after a window may
    // have closed; an older pointer can be dead by then.
    template <class T>
    static T* openWindow() {
        for (Node* child : ui()->getChildren())
            if (auto* w = dynamic_cast<T*>(child)) return w;
        return nullptr;
    }
    bool tapButton(const char* name) { return tapOn(named(ui(), name)); }
    // A missing parent becomes a missing target here and not a null dereference, so a window that
    // failed to open can be passed in.
    bool tapTag(Node* in, int tag) { return tapOn(in ? ui::findWidgetByTag(in, tag) : nullptr); }
    // The marker text makes a missing widget differ from a text that is merely empty.
    static std::string textOf(Node* in, int tag) {
        auto* t = in ? dynamic_cast<ui::Text*>(ui::findWidgetByTag(in, tag)) : nullptr;
        return t ? t->getString() : "<none>";
    }
    // The confirm box's OK button.
    bool tapConfirmOk(Node* owner) {
        // The confirm box is a direct child of the window that asked, under tag 200, and its
        // button is found by name.
        Node* box = owner ? owner->getChildByTag(200) : nullptr;
        return box && tapOn(ui::findWidgetByName(box, "ok"));
    }
    static CGameLayer* map() { return CGameManager::getInstance()->getGameLayer(); }
    // Null while no box stands on the map, so the same call serves for checking and for tapping.
    static Node* mapBox() { return map()->getSpriteBg()->getChildByTag(CGameLayer::kBoxTag); }
    // Replaces the whole fertilizer bag with a single row of key 9, with the count set between two
    // pieces of raw JSON.
    static void giveKeys(int n) {
        writeBag(R"([{"key":9,"name":"宝箱钥匙","curtailTime":1.0,"price":20,"num":)" + std::to_string(n) +
                 R"(,"instruction":"","type":3}])");
    }
    static void writeBag(const std::string& json);
};

// Writes the file itself and tells no screen about it, so a window shows the new count only when
// it next reads the bag.
void RewardsScreensTest::writeBag(const std::string& json) {
    engine::FileUtils::getInstance()->writeFileAtomically(
        engine::FileUtils::getInstance()->getWritablePath() + "bagfertilizer.json", json);
}

TEST_F(RewardsScreensTest, TheButtonRowOpensEachWindowAndNothingSaysNotOpenYet) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    const char* const row[] = {CMainGameScene::kActivityButton, CMainGameScene::kDayExamButton,
                               CMainGameScene::kVIPButton, CMainGameScene::kFriendButton};
    // In the bottom-left corner, clear of the player panel at the top and of each other.
    Rect last;
    // Checked from left to right: each button has to begin where the one before it ends, or
    // further right.
    for (const char* name : row) {
        Node* button = named(ui(), name);
        ASSERT_TRUE(shown(button)) << name;
        const Rect r = button->getWorldBoundingBox();
        EXPECT_LT(r.maxY(), 130) << name;
        EXPECT_LT(r.maxX(), 520) << name;
        // The first button has no neighbour yet; the empty rectangle is recognised by its width of
        // 0.
        if (last.size.width > 0) {
            EXPECT_GE(r.minX(), last.maxX()) << name;
        }
        last = r;
    }
    ASSERT_TRUE(tapButton(CMainGameScene::kActivityButton));
    ASSERT_NE(openWindow<CActivityLayer>(), nullptr);
    // Each window is taken down by hand, so the next tap meets the button row and not the window.
    openWindow<CActivityLayer>()->removeFromParent();
    ASSERT_TRUE(tapButton(CMainGameScene::kVIPButton));
    ASSERT_NE(openWindow<CVIPLayer>(), nullptr);
    openWindow<CVIPLayer>()->removeFromParent();
    // The hive belongs to the map's background and not to the UI layer, so it is looked up there.
    ASSERT_TRUE(tapOn(named(map()->getSpriteBg(), "btn_honeycomb.png")));
    ASSERT_NE(openWindow<CBeeLayer>(), nullptr);
    openWindow<CBeeLayer>()->removeFromParent();
    // The first box appears about 10 seconds after the start; the extra half second leaves some
    // room.
    runSeconds(10.5);
    ASSERT_TRUE(tapOn(mapBox()));
    ASSERT_NE(openWindow<COpenBoxLayer>(), nullptr);
    ASSERT_TRUE(tapOn(mapBox())) << "the box can still be seen under the window's dim";
    int windows = 0;
    // Each match adds 1, so the second tap on the box must not have opened another window.
    for (Node* child : ui()->getChildren()) windows += dynamic_cast<COpenBoxLayer*>(child) != nullptr;
    EXPECT_EQ(windows, 1);
}

TEST_F(RewardsScreensTest, ActivityBadgeAndPackagesFollowThePlayer) {
    // Level 9 lies between two packages: 5 can be taken and 10 can't.
    setPlayer(9, 0, 0);
    ASSERT_NE(startMainLaterRun(), nullptr);
    Node* enter = ui()->getChildByTag(CActivityLayer::kEnterButtonTag);
    ASSERT_NE(enter, nullptr);
    // The image name is read anew on each call, so the same lambda shows the badge before and
    // after each change.
    auto badge = [&] {
        return dynamic_cast<ui::ImageView*>(enter->getChildByTag(CActivityLayer::kBadgeTag))->getImageName();
    };
    EXPECT_EQ(badge(), "iv_ableReceive.png") << "the level-5 package waits";
    ASSERT_TRUE(tapOn(enter));
    CActivityLayer* window = openWindow<CActivityLayer>();
    ASSERT_NE(window, nullptr);
    // Activity 3 is the one with the level packages, so its panel is opened before a package
    // button is tapped.
    ASSERT_TRUE(tapOn(window->activityButton(3)));
    ui::Button* ten = window->packageButton(10);
    ASSERT_NE(ten, nullptr);
    // A package that is still closed has its button, but the button takes no touch.
    EXPECT_FALSE(ten->isTouchEnabled()) << "closed at level 9";
    ASSERT_TRUE(tapOn(window->packageButton(5)));
    runSeconds(1.2);
    EXPECT_EQ(window->packageButton(5)->getTitleText(), ChineseWord::getInstance()->getWord51());
    EXPECT_EQ(player().usergold, 1000);
    // The remaining activities are opened too, because an unseen one would keep the badge lit even
    // with no award waiting.
    for (int key : {2, 3, 4, 5}) ASSERT_TRUE(tapOn(window->activityButton(key))) << key;
    EXPECT_EQ(badge(), "null_small.png") << "everything seen and taken";

    // Reaching level 10 opens the next package and the badge says so.
    setPlayer(10, 0, 0);
    // The new level is set in the save first. The small change made through CPlayer then gives the
    // running screens something to react to.
    CPlayer::change(0, 1, 0);
    runSeconds(1.1);
    EXPECT_EQ(badge(), "iv_ableReceive.png");
}

TEST_F(RewardsScreensTest, PackagesOfAnyLevelGetTheirOwnButton) {
    // Levels 3 and 7 are not in the usual steps, so the buttons have to be made from the rows
    // themselves. The gold amounts 7 and 70 tell which package was paid.
    writeFile(
        "bagLevelPackage.json",
        R"([{"levelKey":3,"fertilizerKey":1,"fertilizerName":"a","fertilizerNum":1,"goldNum":7,"expNum":1,"isReceive":0},)"
        R"({"levelKey":7,"fertilizerKey":1,"fertilizerName":"a","fertilizerNum":1,"goldNum":70,"expNum":1,"isReceive":0}])");
    setPlayer(7, 0, 0);
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(tapButton(CMainGameScene::kActivityButton));
    CActivityLayer* window = openWindow<CActivityLayer>();
    ASSERT_TRUE(tapOn(window->activityButton(3)));
    ASSERT_TRUE(tapOn(window->packageButton(7)));
    runSeconds(1.2);
    EXPECT_EQ(player().usergold, 70);
    EXPECT_EQ(window->packageButton(7)->getTitleText(), ChineseWord::getInstance()->getWord51());
    // Taking the level-7 package must leave the level-3 one still to be taken.
    EXPECT_TRUE(window->packageButton(3)->isTouchEnabled());
}

TEST_F(RewardsScreensTest, AttendanceCellsShowTheDayAndTheAwardIsTakenOnce) {
    // The last counted day is yesterday and was day 2, so start-up has to arrive at day 3.
    prefs()->setIntegerForKey(CAttendance::kLastDayKey, rewards::dayNumberOf(clockNow() - 86400));
    prefs()->setIntegerForKey(CAttendance::kWhichDayKey, 2);
    setPlayer(3, 0, 0);
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(tapButton(CMainGameScene::kActivityButton));
    CActivityLayer* window = openWindow<CActivityLayer>();
    EXPECT_EQ(window->getWhichDay(), 3);
    ASSERT_TRUE(tapOn(window->activityButton(4)));
    Node* panel = named(window, activityUi::name::panel400);  // tag 400 is also the level-90 package button
    const int days[] = {activityUi::tag::day1, activityUi::tag::day2, activityUi::tag::day3, activityUi::tag::day4,
                        activityUi::tag::day5, activityUi::tag::day6, activityUi::tag::day7};
    for (int k = 1; k <= 7; ++k) {
        const Color3B c = ui::findWidgetByTag(panel, days[k - 1])->getColor();
        // Only the cell of the current day keeps its full red value of 255; the other six must
        // differ from it.
        EXPECT_EQ(c.r == 255, k == 3) << k;
    }
    ASSERT_TRUE(tapTag(panel, activityUi::tag::receiveDaily));
    EXPECT_EQ(player().usergold, 1000) << "day 3's award";
    // The second tap waits for the notice to pass, so it is the attendance record that has to
    // refuse it.
    runSeconds(2.2);
    ASSERT_TRUE(tapTag(panel, activityUi::tag::receiveDaily));
    EXPECT_EQ(player().usergold, 1000);
}

TEST_F(RewardsScreensTest, VIPBoughtThroughTheConfirmBoxAndShortDiamondsOpenTheExchange) {
    // One diamond short of the monthly price.
    setPlayer(3, 0, 279);
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(tapButton(CMainGameScene::kVIPButton));
    CVIPLayer* vip = openWindow<CVIPLayer>();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(textOf(vip, vipUi::status), ChineseWord::getInstance()->getWord56());
    // Without a VIP level the award button takes no touch.
    EXPECT_FALSE(ui::findWidgetByTag(vip, vipUi::receiveAward)->isTouchEnabled());
    ASSERT_TRUE(tapTag(ui::findWidgetByTag(vip, vipUi::main), vipUi::registerButton));
    ASSERT_TRUE(tapTag(ui::findWidgetByTag(vip, vipUi::registerPanel), vipUi::month));
    ASSERT_TRUE(tapConfirmOk(vip));
    // The exchange window is looked for two frames after OK and not in the same call.
    runFrames(2);
    EXPECT_NE(openWindow<CBuyGDLayer>(), nullptr);
    EXPECT_EQ(player().userdiamond, 279);
    openWindow<CBuyGDLayer>()->removeFromParent();

    setPlayer(3, 0, 280);
    // The register panel is still open after the failed purchase, so the month can be tapped again
    // at once.
    ASSERT_TRUE(tapTag(ui::findWidgetByTag(vip, vipUi::registerPanel), vipUi::month));
    ASSERT_TRUE(tapConfirmOk(vip));
    runFrames(2);
    EXPECT_EQ(player().userdiamond, 0);
    // The 10 experience given at purchase reach level 1 straight away, which also opens the daily
    // award tapped below.
    EXPECT_EQ(vip->getVIPLevel(), 1);
    EXPECT_TRUE(vip->isMembershipRunning());
    const int gold = player().usergold;
    ASSERT_TRUE(tapTag(ui::findWidgetByTag(vip, vipUi::main), vipUi::receiveAward));
    EXPECT_EQ(player().usergold, gold + CDataRW::readVIPAwardData(1).awardNum1);
    runSeconds(2.2);
    ASSERT_TRUE(tapTag(ui::findWidgetByTag(vip, vipUi::main), vipUi::receiveAward));
    // The same sum as after the first tap: the second award of the day is refused.
    EXPECT_EQ(player().usergold, gold + CDataRW::readVIPAwardData(1).awardNum1);
}

TEST_F(RewardsScreensTest, HiveSellsThreeOfSevenHoney) {
    writeFile("bagOnLine.json", R"([{"honeycombLevel":1,"honeyNum":7,"order":0,"dayDate":0}])");
    setPlayer(3, 0, 0);
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(tapOn(named(map()->getSpriteBg(), "btn_honeycomb.png")));
    CBeeLayer* hive = openWindow<CBeeLayer>();
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(textOf(hive, beeUi::honey), "7");
    ASSERT_TRUE(tapTag(hive, beeUi::sell));
    Node* sell = ui::findWidgetByTag(hive, beeUi::sellDialog);
    // The dialog starts with the whole stock, 7 x 10 gold.
    EXPECT_EQ(textOf(sell, beeUi::total), "70");
    // Four taps on minus bring 7 down to 3.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tapTag(sell, beeUi::minus));
    EXPECT_EQ(textOf(sell, beeUi::quantity), "3");
    ASSERT_TRUE(tapTag(sell, beeUi::sellNow));
    ASSERT_TRUE(tapTag(sell, beeUi::sellNow)) << "a second tap while the notice shows sells nothing";
    EXPECT_EQ(player().usergold, 30);
    // The sale is checked in the player's gold, in the stored honey and in the text of the open
    // window.
    EXPECT_EQ(CDataRW::readBagOnLine().honeyNum, 4);
    EXPECT_EQ(textOf(hive, beeUi::honey), "4");
}

TEST_F(RewardsScreensTest, BoxSoldOnceAndTheNextComesTenSecondsLaterAlsoAcrossARestart) {
    setPlayer(3, 0, 0);
    ASSERT_NE(startMainLaterRun(), nullptr);
    runSeconds(10.5);
    ASSERT_NE(mapBox(), nullptr);
    ASSERT_TRUE(tapOn(mapBox()));
    COpenBoxLayer* box = openWindow<COpenBoxLayer>();
    ASSERT_TRUE(tapTag(box, boxUi::sell));
    ASSERT_TRUE(tapTag(ui::findWidgetByTag(box, boxUi::sellPanel), boxUi::sellOk));
    EXPECT_EQ(player().usergold, 500);
    // The box leaves the map at the moment of sale, not when the window closes.
    EXPECT_EQ(mapBox(), nullptr);
    EXPECT_TRUE(shown(ui::findWidgetByTag(box, boxUi::messagePanel)));
    // The message panel covers the sale panel; its OK, even tapped again, pays nothing more.
    Node* ok = ui::findWidgetByTag(ui::findWidgetByTag(box, boxUi::sellPanel), boxUi::sellOk);
    ASSERT_NE(ok, nullptr);
    // The button is switched off after the sale, and the model no longer has a box either, so a
    // repeated tap has nothing to sell.
    EXPECT_FALSE(static_cast<ui::Widget*>(ok)->isTouchEnabled());
    EXPECT_FALSE(CAwardBox::onMap());

    // A restart 4 s later: the box comes when the 10 s are up, not sooner, not twice.
    runSeconds(4);
    // The manager and the preferences are both reset, so the time the box left can only come from
    // disk.
    CGameManager::getInstance()->reset();
    Preferences::reset();
    ASSERT_NE(startMain(), nullptr);
    // 4 seconds before the restart and 5 after it make 9, one short of the wait of 10.
    runSeconds(5);
    EXPECT_EQ(mapBox(), nullptr);
    // Now 10.5 seconds have passed since the sale.
    runSeconds(1.5);
    ASSERT_NE(mapBox(), nullptr);
    int boxes = 0;
    // Every child with the box tag is counted, since getChildByTag would hide a second one behind
    // the first.
    for (Node* c : map()->getSpriteBg()->getChildren()) boxes += c->getTag() == CGameLayer::kBoxTag;
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(player().usergold, 500);
}

TEST_F(RewardsScreensTest, BoxOpenedWithTheOneKeyThenTheWindowGoes) {
    setPlayer(3, 0, 0);
    ASSERT_NE(startMainLaterRun(), nullptr);
    // The bag is written while the scene runs; the window reads the count when it is opened by the
    // tap.
    giveKeys(1);
    runSeconds(10.5);
    ASSERT_TRUE(tapOn(mapBox()));
    COpenBoxLayer* box = openWindow<COpenBoxLayer>();
    EXPECT_EQ(textOf(box, boxUi::keys), "1");
    ASSERT_TRUE(tapTag(box, boxUi::open));
    ASSERT_TRUE(tapTag(ui::findWidgetByTag(box, boxUi::openPanel), boxUi::openNow));
    EXPECT_EQ(CAwardBox::keys(), 0);
    EXPECT_EQ(mapBox(), nullptr);
    // After a successful opening the window closes by itself within this time.
    runSeconds(2.2);
    EXPECT_EQ(openWindow<COpenBoxLayer>(), nullptr);
    // With the 2.2 seconds above this makes 10.7 since the box was opened, enough for the next
    // one.
    runSeconds(8.5);
    ASSERT_TRUE(tapOn(mapBox()));
    box = openWindow<COpenBoxLayer>();
    EXPECT_EQ(textOf(box, boxUi::keys), "0");
    EXPECT_FALSE(static_cast<ui::Widget*>(ui::findWidgetByTag(box, boxUi::openNow))->isTouchEnabled())
        << "no key, no opening";
}

TEST_F(RewardsScreensTest, FriendsStripHoldsThirtyNamesAndKeepsTouchesFromTheMap) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(tapButton(CMainGameScene::kFriendButton));
    // The strip slides in, so its place is checked only after half a second.
    runSeconds(0.5);
    CFriendLayer* strip = CGameManager::getInstance()->getFriendLayer();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->getList()->getItemCount(), 30u);
    for (int i = 0; i < 30; ++i) {
        char want[16];
        // Two digits with a leading zero, counted from 1: Friend01 to Friend30.
        std::snprintf(want, sizeof want, "Friend%02d", i + 1);
        auto* text = dynamic_cast<ui::Text*>(strip->getList()->getItem(i)->getChildren().front());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), want);
    }
    // Fully slid in, the strip stands exactly its own height up.
    EXPECT_NEAR(strip->getPositionY(), strip->getHeight(), 0.5);
    // A drag along the strip scrolls it and leaves the map where it was.
    const Vec2 before = map()->getMapOffset();
    ASSERT_TRUE(drag(Vec2(900, 60), Vec2(400, 60), 0.3));
    EXPECT_EQ(map()->getMapOffset().x, before.x);
    EXPECT_EQ(map()->getMapOffset().y, before.y);
    // The list must have moved; otherwise a drag that reached nothing would also leave the map
    // still.
    EXPECT_NE(strip->getList()->getInnerContainerPosition().x, 0);

    // The same button closes the strip, and once it has slid away the manager must no longer point
    // to it.
    ASSERT_TRUE(tapButton(CMainGameScene::kFriendButton));
    runSeconds(0.5);
    EXPECT_EQ(CGameManager::getInstance()->getFriendLayer(), nullptr);
}
