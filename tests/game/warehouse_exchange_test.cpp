// The currency window of the player panel's "+" buttons: gold packages paid in
// diamonds, refused when the diamonds are short, and the diamond packages that
// only say they are not open yet.
#include "View/ActivityLayer.h"
#include "View/BuyGDLayer.h"
#include "View/ChineseWord.h"
#include "View/RoleLayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "shell_fixture.h"

using namespace engine;

namespace {

// Drives the currency window the way a player does, through taps on real widgets, and then judges
// the result by player data, open windows and notice texts. Each round opens the window from the
// player panel with openWith(), taps a package with press(), and looks the window up again with
// window(), since a tap may have closed it. Gold packages either change both balances and close
// the window or leave everything as it was. Diamond cards close the window and open the activities
// window instead. The last test builds the window directly, without a running scene.
class WarehouseExchangeTest : public ShellFixture {
protected:
    // Opens the window with the panel's "+" beside the gold (15) or the diamonds (16).
    CBuyGDLayer* openWith(int plusTag) {
        // The main scene must be running before this, because the tap goes to a widget of its role
        // layer. A null result covers a missing layer, a tap that did not land and a window that
        // did not open.
        CRoleLayer* role = CGameManager::getInstance()->getRoleLayer();
        if (!role || !tapOn(ui::findWidgetByTag(role, plusTag))) return nullptr;
        runFrames(1);
        return window();
    }
    static CBuyGDLayer* window() {
        // Found by type among the direct children of the UI layer, so null is how the tests see
        // that the window has closed.
        for (Node* child : ui()->getChildren())
            if (auto* w = dynamic_cast<CBuyGDLayer*>(child)) return w;
        return nullptr;
    }
    bool press(int tag) {
        // The tag is looked up below the window's main image. True only says that the tap landed;
        // what it caused is left to the caller, so a refused purchase also returns true.
        CBuyGDLayer* w = window();
        if (!w || !tapOn(ui::findWidgetByTag(w->getMainImage(), tag))) return false;
        runFrames(1);
        return true;
    }
    // The texts of the timed notices on the UI layer (boxes at z-order 32 and 33).
    static std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (Node* child : ui()->getChildren()) {
            // The z-order picks out the notice boxes and tag 1 the text inside them. The whole
            // list is returned so that a test can also prove that there is no second notice, or
            // none at all.
            if (child->getLocalZOrder() != 32 && child->getLocalZOrder() != 33) continue;
            if (auto* t = dynamic_cast<ui::Text*>(child->getChildByTag(1))) out.push_back(t->getString());
        }
        return out;
    }
};

TEST_F(WarehouseExchangeTest, GoldPackagesCostTheirTagInDiamondsOrAreRefused) {
    struct {
        int diamonds, package;
        // The package number is both its tag and its price. 25 diamonds buy 10 (15 left) or 20 (5
        // left) but not 30, while exactly 30 diamonds do buy 30 and leave 0.
        bool bought;
    } cases[] = {{25, 10, true}, {25, 20, true}, {25, 30, false}, {30, 30, true}};
    ASSERT_NE(startMainLaterRun(), nullptr);
    for (auto& c : cases) {
        SCOPED_TRACE(c.package);
        // Balances are set afresh in each round, so the gold and diamonds left by the previous
        // purchase do not count in the next one.
        setPlayer(5, 1000, c.diamonds);
        CGameManager::getInstance()->getRoleLayer()->refresh();
        CBuyGDLayer* w = openWith(15);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getForm(), BUY_GD_GOLD);
        EXPECT_EQ(w->getLocalZOrder(), 30);
        EXPECT_EQ(w->getPosition(), Vec2(640, 360));
        ASSERT_TRUE(press(c.package));
        if (c.bought) {
            EXPECT_EQ(player().userdiamond, c.diamonds - c.package);
            // Each diamond brings 1000 gold: package 20 takes the player from 1000 to 21000.
            EXPECT_EQ(player().usergold, 1000 + c.package * 1000);
            EXPECT_EQ(window(), nullptr) << "a purchase closes the window";
            EXPECT_EQ(notices(),
                      std::vector<std::string>{"兑换成功，获得 " + std::to_string(c.package * 1000) + " 金币"});
            // The next round compares the complete notice list, so a notice still on screen from
            // this purchase would make it fail.
            runSeconds(1.1);
        } else {
            EXPECT_EQ(player().userdiamond, c.diamonds);
            EXPECT_EQ(player().usergold, 1000);
            EXPECT_EQ(window(), w) << "it stays for a smaller package";
            EXPECT_EQ(notices(), std::vector<std::string>{ChineseWord::getInstance()->getWord44()});
            EXPECT_TRUE(log().contains("Diamond is not enough!!!!"));
            // Once the notice has gone: the tips do nothing, the return button closes.
            runSeconds(3.5);
            ASSERT_TRUE(press(201));
            EXPECT_EQ(window(), w);
            ASSERT_TRUE(press(5));
            EXPECT_EQ(window(), nullptr);
        }
    }
}

TEST_F(WarehouseExchangeTest, DiamondCardsLeadToTheAttendanceWhereDiamondsAreEarned) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    setPlayer(5, 1000, 25);
    // Taken after setPlayer(), so the comparison at the end covers only what the cards do.
    const std::string user = readFile("userdata.json");
    for (int tag : {10, 30, 50, 100}) {
        SCOPED_TRACE(tag);
        CBuyGDLayer* w = openWith(16);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getForm(), BUY_GD_DIAMOND);
        ASSERT_TRUE(press(tag));
        runFrames(1);
        EXPECT_EQ(window(), nullptr) << "the card closes the window";
        EXPECT_TRUE(notices().empty()) << "no 'not open yet'";
        // Starts at null in every round, so a match must come from the children present after this
        // card's tap.
        CActivityLayer* activities = nullptr;
        for (Node* c : ui()->getChildren())
            if (auto* a = dynamic_cast<CActivityLayer*>(c)) activities = a;
        ASSERT_NE(activities, nullptr) << "the activities window is open";
        // Removed before the next card, otherwise the window of this round would satisfy the check
        // of the following one.
        activities->removeFromParent();
    }
    EXPECT_EQ(readFile("userdata.json"), user) << "nothing is bought";
}

TEST_F(WarehouseExchangeTest, AnUnknownFormBuildsAnEmptyWindow) {
    loadAtlases();
    // 7 stands for a form the window does not build. create() still returns an object, but with no
    // children and a null main image, so the result must be checked before anything is looked up
    // in it.
    CBuyGDLayer* w = CBuyGDLayer::create(static_cast<BuyGDLayerGD>(7));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getChildrenCount(), 0u);
    EXPECT_EQ(w->getMainImage(), nullptr);
}

}  // namespace
