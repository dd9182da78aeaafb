// The player panel: the one way gold, diamonds and experience change.
#include <climits>

#include "Layouts/RoleLayout.h"
#include "View/LevelUpBanner.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "plantation_fixture.h"

using namespace engine;

// Drives the role panel in a running scene through headChangeData and headChangeStone, and
// compares their boolean answer, the saved player and the panel's texts and bar. A test writes the
// starting figures with setValues, makes a change, and reads the result back through player(). A
// change is made whole or not at all: a refused one leaves gold, diamonds and experience as they
// were. Two further tests cover folding the panel and the level-up banner.
class PlantationRoleTest : public PlantationFixture {
protected:
    void SetUp() override {
        PlantationFixture::SetUp();
        writeFreePlots(1);
        ASSERT_TRUE(start());
    }
    // The scene is already running when this is called, so the change under test has to start from
    // the saved file. The figures on the panel are not refreshed here.
    void setValues(int level, int ex, int gold, int diamond) {
        char json[256];
        std::snprintf(json, sizeof json,
                      "{\"chinese\":[{\"userid\":1,\"userlevel\":%d,\"userex\":%d,\"usergold\":%d,\"TongScore\":0,"
                      "\"YinScore\":0,\"JinScore\":0,\"BaiJinScore\":0,\"userdiamond\":%d,\"VIPExp\":0}]}",
                      level, ex, gold, diamond);
        writeFile("userdata.json", json);
    }
    // A missing widget gives "?", which fails the comparison without a crash; bar() answers -1 for
    // the same reason.
    static std::string text(int tag) {
        auto* t = dynamic_cast<ui::Text*>(ui::findWidgetByTag(role(), tag));
        return t ? t->getString() : "?";
    }
    static float bar() {
        auto* b = dynamic_cast<ui::LoadingBar*>(ui::findWidgetByTag(role(), layout::role::tag::expBar));
        return b ? b->getPercent() : -1;
    }
    static bool noticeShows(const std::string& word) { return findText(ui(), word); }
    // Searches depth first for an exact match, from `root` itself, which must not be null.
    // Visibility is not looked at, so a notice counts as gone only when its node has left the tree
    // or its text has changed.
    static bool findText(Node* root, const std::string& s) {
        if (auto* t = dynamic_cast<ui::Text*>(root); t && t->getString() == s) return true;
        if (auto* l = dynamic_cast<Label*>(root); l && l->getString() == s) return true;
        for (Node* c : root->getChildren())
            if (findText(c, s)) return true;
        return false;
    }
};

TEST_F(PlantationRoleTest, RefusedPurchasesShowTheirNoticeAndSaveNothing) {
    const std::string gold = ChineseWord::getInstance()->getWord43();
    const std::string diamonds = ChineseWord::getInstance()->getWord44();
    setValues(3, 5, 100, 10);
    EXPECT_FALSE(role()->headChangeData(0, -150, 0, true, true));
    EXPECT_TRUE(noticeShows(gold));
    EXPECT_FALSE(noticeShows(diamonds));
    EXPECT_EQ(player().usergold, 100);
    runSeconds(3.5);
    EXPECT_FALSE(noticeShows(gold)) << "the notice holds 3 s";

    // Both short: only the gold notice.
    EXPECT_FALSE(role()->headChangeData(5, -150, -20, true, true));
    EXPECT_TRUE(noticeShows(gold));
    EXPECT_FALSE(noticeShows(diamonds));
    runSeconds(3.5);
    EXPECT_FALSE(role()->headChangeStone(-11, true));
    EXPECT_TRUE(noticeShows(diamonds));
    runSeconds(3.5);
    EXPECT_FALSE(role()->headChangeData(0, 0, -11, false, false));
    EXPECT_FALSE(noticeShows(diamonds)) << "no notice when the caller asks for none";
    const usermessage after = player();
    // Still 5, so the 5 experience asked for along with the unaffordable 150 gold and 20 diamonds
    // was not saved on its own.
    EXPECT_EQ(after.userex, 5);
    EXPECT_EQ(after.usergold, 100);
    EXPECT_EQ(after.userdiamond, 10);
}

TEST_F(PlantationRoleTest, ChangesAreSavedAndShown) {
    setValues(3, 5, 100, 10);
    // Spending down to exactly zero is allowed: 100 - 100 gold here, and 10 + 7 - 17 diamonds over
    // both calls.
    ASSERT_TRUE(role()->headChangeData(4, -100, 7, true, true));
    ASSERT_TRUE(role()->headChangeStone(-17, true));
    const usermessage u = player();
    EXPECT_EQ(u.userex, 9);
    EXPECT_EQ(u.usergold, 0);
    EXPECT_EQ(u.userdiamond, 0);
    EXPECT_EQ(text(18), "0");
    EXPECT_EQ(text(19), "0");
    EXPECT_EQ(text(17), "9/" + std::to_string(CDataRW::readLeveMessage(3)));
}

TEST_F(PlantationRoleTest, ChangesThatWouldLeaveTheNumberRangeAreRefused) {
    setValues(3, 5, INT_MAX - 5, INT_MAX - 1);
    // INT_MAX - 5 + 10 would pass the top of int by 5; the two diamond gains below would pass it
    // by 1.
    EXPECT_FALSE(role()->headChangeData(0, 10, 0, true, true));
    EXPECT_FALSE(role()->headChangeData(0, 0, 2, true, true));
    EXPECT_FALSE(role()->headChangeStone(2, true));
    EXPECT_FALSE(role()->headChangeData(INT_MAX, 0, 0, true, true));
    usermessage u = player();
    EXPECT_EQ(u.usergold, INT_MAX - 5);
    EXPECT_EQ(u.userdiamond, INT_MAX - 1);
    EXPECT_EQ(u.userex, 5);
    // Filling both up to exactly INT_MAX is still accepted.
    EXPECT_TRUE(role()->headChangeData(0, 5, 1, true, true));
    EXPECT_EQ(player().usergold, INT_MAX);
    EXPECT_EQ(player().userdiamond, INT_MAX);
}

TEST_F(PlantationRoleTest, AGainAcrossSeveralLevelsCarriesTheSurplusOver) {
    const int r5 = CDataRW::readLeveMessage(5), r6 = CDataRW::readLeveMessage(6), r7 = CDataRW::readLeveMessage(7);
    setValues(5, r5 - 10, 0, 0);
    // 10 completes level 5, r6 completes level 6, and 40 are left for level 7.
    ASSERT_TRUE(role()->headChangeData(10 + r6 + 40, 0, 0, true, true));
    EXPECT_EQ(player().userlevel, 7);
    EXPECT_EQ(player().userex, 40);
    EXPECT_EQ(text(20), "7");
    EXPECT_EQ(text(17), "40/" + std::to_string(r7));
    // The percentage is cut to a whole number: with a requirement of 300, 40 / 300 would show as
    // 13, not 13.33.
    EXPECT_FLOAT_EQ(bar(), static_cast<float>(static_cast<int>(40.0 / r7 * 100)));
}

TEST_F(PlantationRoleTest, AtLevelOneHundredExperienceStaysAtItsRequirement) {
    const int r100 = CDataRW::readLeveMessage(100);
    // With a requirement of 0 the gain below would be 0 as well, and the test would show nothing.
    ASSERT_GT(r100, 0);
    // From 99 the gain also has to cross into the last level; from 100 there is no level left to
    // reach. Both must end at r100, with the surplus dropped.
    for (int start : {99, 100}) {
        setValues(start, 0, 0, 0);
        ASSERT_TRUE(role()->headChangeData(r100 * 5, 0, 0, true, true));
        EXPECT_EQ(player().userlevel, 100) << start;
        EXPECT_EQ(player().userex, r100) << start;
        EXPECT_EQ(text(17), std::to_string(r100) + "/" + std::to_string(r100));
        EXPECT_FLOAT_EQ(bar(), 100);
    }
}

TEST_F(PlantationRoleTest, HeadButtonFoldsAndUnfoldsAndIgnoresTapsWhileMoving) {
    Node* head = ui::findWidgetByTag(role(), layout::role::tag::head);
    Node* gold = ui::findWidgetByTag(role(), layout::role::tag::goldBox);
    Node* stone = ui::findWidgetByTag(role(), layout::role::tag::stoneBox);
    // Noted before the first tap, because the panel must come back to exactly these places after
    // unfolding.
    const Vec2 goldHome = gold->getPosition(), stoneHome = stone->getPosition();
    ASSERT_TRUE(tapOn(head));
    ASSERT_TRUE(tapOn(head));  // during the move: ignored
    runSeconds(0.5);
    EXPECT_TRUE(role()->isFolded());
    EXPECT_FALSE(gold->isVisible());
    EXPECT_FALSE(stone->isVisible());

    ASSERT_TRUE(tapOn(head));
    runSeconds(0.5);
    EXPECT_FALSE(role()->isFolded());
    EXPECT_TRUE(stone->isVisible());
    EXPECT_EQ(gold->getPosition(), goldHome);
    EXPECT_EQ(stone->getPosition(), stoneHome);
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(ui::findWidgetByTag(role(), layout::role::tag::buyGold))->isEnabled());
}

TEST_F(PlantationRoleTest, ALevelUpIsAnnouncedWithWhatTheLevelOpensAndFadesByItself) {
    UtilTools::setIntegerForKey(MusicManager::kEffectKey, 1);
    setValues(7, 0, 100, 10);
    ASSERT_TRUE(role()->headChangeData(CPlayer::requiredFor(7), 0, 0, true, true));  // exactly level 8
    // No time is run between the gain and this lookup, so the banner must be up when
    // headChangeData returns. The pointer must not be used after the four seconds below, when the
    // banner is gone.
    auto* banner = dynamic_cast<CLevelUpBanner*>(ui()->getChildByTag(CLevelUpBanner::kTag));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getLevel(), 8);
    EXPECT_TRUE(findText(banner, "Lv.8"));
    auto* opens = dynamic_cast<Label*>(banner->getChildByTag(2));
    ASSERT_NE(opens, nullptr);
    EXPECT_EQ(opens->getString(), "新种子：滇红　可开垦新土地　可升级土地");
    EXPECT_EQ(AudioEngine::getInstance()->getLastEffectPath(), CLevelUpBanner::kSound);

    // A gain within the level is no moment.
    runSeconds(4);
    EXPECT_EQ(ui()->getChildByTag(CLevelUpBanner::kTag), nullptr) << "the banner removes itself";
    ASSERT_TRUE(role()->headChangeData(5, 0, 0, true, true));
    EXPECT_EQ(ui()->getChildByTag(CLevelUpBanner::kTag), nullptr);
}
