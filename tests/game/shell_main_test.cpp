// The main scene: its layers, the guide and the starting goods, the back key,
// the menu and the navigation buttons.
#include <algorithm>
#include <climits>

#include "Layouts/AnnouncementLayout.h"
#include "View/ChineseWord.h"
#include "View/GameLayer.h"
#include "View/MenuLayer.h"
#include "View/ModalDialog.h"
#include "View/RoleLayer.h"
#include "View/SaveRepairNotice.h"
#include "View/SceneLinks.h"
#include "View/Store.h"
#include "View/TeaKnowledgeLayer.h"
#include "View/TeaTestLayer.h"
#include "View/UpdateLandLayer.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "shell_fixture.h"

using namespace engine;

namespace {
// Plays through the main scene headless and checks its layers, the guide, the starting goods, the
// keys and buttons, and the notice about broken save files. A test builds the scene with
// startMain(), or with startMainLaterRun() when package and guide should stay away, and stored
// state or broken files have to be in place before that call. Screens opened from the map land on
// the UI layer, where the tests know them by tag or by z order, or are pushed as scenes of their
// own. Slides and notices need time, so tests step frames or seconds before they look.
std::vector<Node*> childrenAt(Node* parent, int z) {
    std::vector<Node*> out;
    for (Node* c : parent->getChildren())
        if (c->getLocalZOrder() == z) out.push_back(c);
    return out;
}

template <class T>
T* childOf(Node* parent) {
    for (Node* c : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
}  // namespace

using ShellMainTest = ShellFixture;

TEST_F(ShellMainTest, LayersSitAtTheirPlacesAndAreRegistered) {
    CMainGameScene* game = startMainLaterRun();
    ASSERT_NE(game, nullptr);
    CGameManager* reg = CGameManager::getInstance();
    ASSERT_NE(reg->getUILayer(), nullptr);
    EXPECT_EQ(reg->getUILayer()->getParent(), game);
    EXPECT_EQ(reg->getUILayer()->getLocalZOrder(), 11);
    ASSERT_NE(reg->getGameLayer(), nullptr);
    EXPECT_EQ(static_cast<Node*>(reg->getGameLayer())->getLocalZOrder(), 10);
    ASSERT_NE(reg->getRoleLayer(), nullptr);
    EXPECT_EQ(static_cast<Node*>(reg->getRoleLayer())->getLocalZOrder(), 17);
    EXPECT_EQ(static_cast<Node*>(reg->getRoleLayer())->getPosition(), Vec2(0, 720));
    ASSERT_NE(reg->getMenuLayer(), nullptr);
    EXPECT_EQ(static_cast<Node*>(reg->getMenuLayer())->getLocalZOrder(), 12);
    EXPECT_EQ(static_cast<Node*>(reg->getMenuLayer())->getPosition(), Vec2(1280, 0));
    EXPECT_NE(reg->getLandLayer(), nullptr);
    EXPECT_NE(reg->getStore(), nullptr);

    // The three buttons stack down from the top-right corner without overlapping.
    float top = 720;
    // Listed from top to bottom, which the check below depends on. The nodes carry their picture's
    // file name as node name.
    for (const char* name : {"iv_teaKnowledge.png", "iv_enterExam.png", "btn_updateLandNormal.png"}) {
        Node* b = ui()->getChildByName(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->getLocalZOrder(), 1);
        Rect r = b->getBoundingBox();
        EXPECT_FLOAT_EQ(r.origin.x + r.size.width, 1280) << name;
        EXPECT_FLOAT_EQ(r.origin.y + r.size.height, top) << name;
        // The next button has to start exactly where this one ends, so a gap fails the test just
        // as an overlap does.
        top = r.origin.y;
    }
    EXPECT_FALSE(game->isGuideShowing());
}

TEST_F(ShellMainTest, GuideStepsThroughTenPicturesThenThePackage) {
    // The flag has to be set before the scene is built. startMain() is used here because the
    // variant for a later run marks the package as already handed out, and the guide is meant to
    // end with it.
    CGameManager::getInstance()->setBisGuide(true);
    CMainGameScene* game = startMain();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->isGuideShowing());
    // All three guide sprites share z 35 and one class, so only their order tells them apart:
    // picture, arrow, girl.
    auto sprites = childrenAt(ui(), 35);
    ASSERT_EQ(sprites.size(), 3u);
    auto* picture = dynamic_cast<Sprite*>(sprites[0]);
    auto* arrow = dynamic_cast<Sprite*>(sprites[1]);
    auto* girl = dynamic_cast<Sprite*>(sprites[2]);
    ASSERT_TRUE(picture && arrow && girl);
    // Frames come from the shared cache, so comparing pointers is enough to tell which picture
    // shows.
    auto frame = [](int n) {
        return SpriteFrameCache::getInstance()->findSpriteFrame("guide" + std::to_string(n) + ".png");
    };
    EXPECT_EQ(picture->getSpriteFrame(), frame(1));
    EXPECT_FLOAT_EQ(picture->getScale(), 1.5f);
    // On the 1280 by 720 screen this is the point (320, 216).
    EXPECT_EQ(girl->getPosition(), Vec2(0.25f * 1280, 0.3f * 720));

    struct Step {
        Vec2 picture;
        bool arrowShown;
        Vec2 girl;
        Vec2 arrow;  // where the arrow stands, beside what the picture names
        float rotation;
    };
    const Vec2 plot(704, 504), book(1140, 662), shop(768, 475), test(1140, 547), upgrade(1140, 439), store(1075, 389);
    // Row i holds what shows after tap i + 1. Picture and girl are fractions of the screen, the
    // arrow is in points: the first row puts the picture at (768, 360) and the girl at (448, 288).
    // In the third row the arrow is hidden, but its place is still checked and stays at the plot.
    const Step steps[] = {
        {{0.6f, 0.5f}, true, {0.35f, 0.4f}, plot, 180},   {{0.45f, 0.5f}, true, {0.25f, 0.4f}, plot, 180},
        {{0.45f, 0.5f}, false, {0.25f, 0.4f}, plot, 180}, {{0.7f, 0.55f}, true, {0.45f, 0.45f}, {499, 533}, 180},
        {{0.7f, 0.55f}, true, {0.45f, 0.45f}, book, 90},  {{0.55f, 0.4f}, true, {0.35f, 0.3f}, shop, 0},
        {{0.55f, 0.4f}, true, {0.35f, 0.3f}, test, 90},   {{0.6f, 0.4f}, true, {0.35f, 0.3f}, upgrade, 90},
        {{0.6f, 0.5f}, true, {0.4f, 0.4f}, store, 0},
    };
    // Nine taps lead from picture 1 to picture 10: i = 0 expects frame 2, i = 8 expects frame 10.
    // The tenth tap, after the loop, ends the pictures.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(tap(900, 600));
        EXPECT_EQ(picture->getSpriteFrame(), frame(i + 2));
        EXPECT_EQ(picture->getPosition(), Vec2(steps[i].picture.x * 1280, steps[i].picture.y * 720));
        EXPECT_EQ(arrow->isVisible(), steps[i].arrowShown);
        EXPECT_EQ(girl->getPosition(), Vec2(steps[i].girl.x * 1280, steps[i].girl.y * 720));
        // The arrow moves to what the picture names and bounces there.
        EXPECT_NEAR(arrow->getPosition().x, steps[i].arrow.x, 16);
        // The slack of 16 points is for the bounce, because the test does not fix at which point
        // of the swing the arrow is seen.
        EXPECT_NEAR(arrow->getPosition().y, steps[i].arrow.y, 16);
        EXPECT_FLOAT_EQ(arrow->getRotation(), steps[i].rotation);
    }
    ASSERT_EQ(game->getPackage(), nullptr);
    ASSERT_TRUE(tap(900, 600));  // the tenth
    // The three sprites have left the UI layer, so the pointers taken above must not be used from
    // here on.
    EXPECT_TRUE(childrenAt(ui(), 35).empty());
    ASSERT_NE(game->getPackage(), nullptr);
    EXPECT_EQ(game->getPackage()->getLocalZOrder(), 36);
    // A tap in the corner, beside the package's button: it must neither close the package nor end
    // the guide.
    ASSERT_TRUE(tap(50, 50));  // the barrier still catches the map's touches
    EXPECT_TRUE(game->isGuideShowing());
    EXPECT_NE(game->getPackage(), nullptr);

    // Only taking the package ends the guide. The touch barrier at z 34 has to go with it, or the
    // map would stay blocked.
    ASSERT_TRUE(tapOn(named(game->getPackage(), "btn_newKnow")));
    EXPECT_EQ(game->getPackage(), nullptr);
    EXPECT_FALSE(game->isGuideShowing());
    EXPECT_TRUE(childrenAt(ui(), 34).empty());
}

TEST_F(ShellMainTest, StartingGoodsComeOnceWithFiveSeedsAndFiveFertilizers) {
    ASSERT_NE(startMain(), nullptr);
    // Building the first scene sets this flag, and it is what keeps the second scene at the end of
    // the test from giving the goods again.
    EXPECT_TRUE(prefs()->getBoolForKey("isFirst_newPlayerPackage"));
    // The package adds 30000 gold to the 1000 a new save starts with.
    EXPECT_EQ(player().usergold, 31000);
    EXPECT_EQ(player().userdiamond, 120);

    ItemMap seeds;
    ASSERT_TRUE(CDataRW::readBagSeedDataToMap(seeds));
    std::vector<int> keys;
    for (auto& [key, item] : seeds) {
        keys.push_back(key);
        bagseedmessage s = item->getBagseedmessage();
        // The shop row under the same key is the reference for price, level and name. Halving is
        // in whole numbers: a shop price of 7 gives 3, and one of 30 gives 15, which is cut to 5.
        storemessage row = CDataRW::readStoreMessage(key);
        EXPECT_EQ(s.num, 20) << key;
        // Half the shop price, never more than 5: the package is for planting.
        EXPECT_EQ(s.price, std::min(row.price / 2, 5)) << key;
        EXPECT_EQ(s.level, row.level) << key;
        EXPECT_EQ(s.name, row.name) << key;
        EXPECT_EQ(s.lock, 0) << key;
    }
    // Comparing the whole list of keys catches a seed too many as well as a missing one.
    EXPECT_EQ(keys, (std::vector<int>{5, 8, 10, 12, 110}));

    ItemMap fertilizers;
    ASSERT_TRUE(CDataRW::readBagFertilizerDataToMap(fertilizers));
    ASSERT_EQ(fertilizers.size(), 5u);
    for (int key = 1; key <= 5; ++key) {
        // Asked first because indexing the map with a missing key would add an entry instead of
        // failing.
        ASSERT_TRUE(fertilizers.count(key)) << key;
        bagFertilizer f = fertilizers[key]->getBagFertilizer();
        storeFettilizer row = CDataRW::readStoreFertilizerMessage(key);
        EXPECT_EQ(f.num, 10);
        EXPECT_EQ(f.name, row.name);
        EXPECT_DOUBLE_EQ(f.curtailTime, row.curtailTime);
        EXPECT_EQ(f.price, row.price);
    }

    // The main scene built again (a later run) hands out nothing more.
    runScene(CMainGameScene::scene());
    runFrames(2);
    // The gold stands for the whole package here: a second handout would bring it to 61000.
    EXPECT_EQ(player().usergold, 31000);
}

TEST_F(ShellMainTest, StartingGoodsRefusedByThePanelLeaveTheBagAlone) {
    // The save files have to exist before the player's gold can be set. startMain() calls create()
    // again, and the gold written here must survive that.
    CDataRW::create();
    // The sum would pass the largest int by 29900, so the gold has to be refused and not wrapped
    // to a negative number.
    setPlayer(1, INT_MAX - 100, 20);  // 30000 more gold would leave the 32-bit range
    const std::string bagBefore = readFile("bagseeddata.json");
    ASSERT_NE(startMain(), nullptr);
    EXPECT_EQ(player().usergold, INT_MAX - 100);
    // Comparing the file's full text shows that the seeds are not handed out when the gold was
    // refused, so the package never arrives in part.
    EXPECT_EQ(readFile("bagseeddata.json"), bagBefore);
}

TEST_F(ShellMainTest, BackKeyClosesThePanelThenCyclesTheExitDialog) {
    CMainGameScene* game = startMainLaterRun();
    ASSERT_NE(game, nullptr);
    CStore* store = CGameManager::getInstance()->getStore();
    CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer();
    ASSERT_TRUE(store && menu);

    // Sets up the state of an open store panel, visible with the menu hidden, so the back key has
    // both to undo.
    store->setVisible(true);
    menu->hideState();
    ASSERT_TRUE(keyBack());
    EXPECT_FALSE(store->isVisible());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(ui()->getChildByTag(13), nullptr) << "the panel alone closes";

    // Back closes the window on top; only with none open does it bring the exit dialog.
    ui()->addChild(CModalDialog::create(CModalDialog::kSettings, 0), 13, 12);
    // One press closes one thing. The exit dialog has to wait for the next press, when nothing
    // else is open.
    ASSERT_TRUE(keyBack());
    EXPECT_EQ(ui()->getChildByTag(12), nullptr);
    EXPECT_EQ(ui()->getChildByTag(13), nullptr) << "no exit dialog over a closing window";
    ASSERT_TRUE(keyBack());
    Node* exit = ui()->getChildByTag(13);
    ASSERT_NE(exit, nullptr);
    // The back key puts the dialog at 37, higher than the settings do, and sets the flag that
    // marks it as its own.
    EXPECT_EQ(exit->getLocalZOrder(), 37);
    EXPECT_EQ(exit->getPosition(), Vec2(640, 360));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(game->getExitDialogFlag(), 1);

    // With the dialog up, the same key acts as "stay": it removes the dialog, brings the menu back
    // and clears the flag.
    ASSERT_TRUE(keyBack());
    EXPECT_EQ(ui()->getChildByTag(13), nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(game->getExitDialogFlag(), 0);

    // Closed with its own "stay", the dialog comes back with the very next back key.
    ASSERT_TRUE(keyBack());
    // The dialog's widgets can be looked up only after it has had a frame to build.
    runFrames(1);
    ASSERT_TRUE(tapOn(named(ui()->getChildByTag(13), "no")));
    EXPECT_EQ(ui()->getChildByTag(13), nullptr);
    EXPECT_TRUE(menu->isVisible());
    // A flag still at 1 after "no" could make this press count as closing a dialog that is already
    // gone, and the player would have to press twice.
    ASSERT_TRUE(keyBack());
    EXPECT_NE(ui()->getChildByTag(13), nullptr);

    // A screen that takes the back key for itself switches the map's keys off.
    ASSERT_TRUE(keyBack());
    game->setIsOnEventKeyboard(false);
    // keyBack() still answers true here, so its result does not tell whether the scene acted on
    // the key. The missing dialog does.
    ASSERT_TRUE(keyBack());
    EXPECT_EQ(ui()->getChildByTag(13), nullptr);
    game->setIsOnEventKeyboard(true);
}

TEST_F(ShellMainTest, MenuUnfoldsIgnoresASecondTapMidwayAndFolds) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer();
    ui::Button* toggle = menu->getToggleButton();
    ui::Button* setting = menu->getSettingButton();
    ui::Button* notice = menu->getAnnouncementButton();
    // Folded, the other buttons lie on the toggle, so its position is the reference for both the
    // slide out and the way back.
    const Vec2 home = toggle->getPosition();
    EXPECT_FALSE(shown(setting));
    EXPECT_FALSE(shown(notice));

    ASSERT_TRUE(tapOn(toggle));
    EXPECT_TRUE(menu->isExpanded());
    EXPECT_TRUE(shown(setting));
    runSeconds(0.3);
    ASSERT_TRUE(tapOn(toggle));  // mid-animation: ignored
    EXPECT_TRUE(menu->isExpanded());
    runSeconds(1.0);
    // The buttons stand 130 points apart to the left of the toggle, so the second one is at 260.
    EXPECT_EQ(setting->getPosition(), Vec2(home.x - 130, home.y));
    EXPECT_EQ(notice->getPosition(), Vec2(home.x - 260, home.y));
    EXPECT_TRUE(setting->isTouchEnabled());

    ASSERT_TRUE(tapOn(toggle));
    EXPECT_FALSE(menu->isExpanded());
    // Folding switches touches off at once, while the button is hidden only when the slide has
    // ended. Otherwise a button on its way in could still be pressed.
    EXPECT_FALSE(setting->isTouchEnabled());
    runSeconds(1.3);
    EXPECT_FALSE(shown(setting));
    EXPECT_EQ(setting->getPosition(), home);
    EXPECT_TRUE(toggle->isTouchEnabled());

    // Folding without animation, mid-slide, leaves a usable toggle.
    ASSERT_TRUE(tapOn(toggle));
    runSeconds(0.2);
    // updateState() comes 0.2 seconds into the slide and has to finish the job alone: the button
    // hidden and the toggle taking touches again, with no animation left to do it.
    menu->updateState();
    EXPECT_FALSE(menu->isExpanded());
    EXPECT_FALSE(shown(setting));
    EXPECT_TRUE(toggle->isTouchEnabled());
    menu->hideState();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(toggle->isTouchEnabled());
    // The menu comes back folded, whatever it looked like before it was hidden.
    menu->visibleState();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(toggle->isTouchEnabled());
    EXPECT_FALSE(shown(setting));
}

TEST_F(ShellMainTest, MenuOpensTheSettingsAndTheAnnouncement) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer();
    ASSERT_TRUE(tapOn(menu->getToggleButton()));
    // The slide has to end first, because the buttons are tapped at the place where they are
    // drawn.
    runSeconds(1.3);
    ASSERT_TRUE(tapOn(menu->getSettingButton()));
    Node* settings = ui()->getChildByTag(12);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getLocalZOrder(), CModalDialog::kMinZOrder) << "over the player panel";
    // Opening a window folds the menu, so the toggle has to be tapped again before the
    // announcement can be reached.
    EXPECT_FALSE(menu->isExpanded());
    EXPECT_FALSE(shown(menu->getSettingButton()));
    runFrames(1);
    ASSERT_TRUE(tapOn(named(settings, "closebt")));
    EXPECT_EQ(ui()->getChildByTag(12), nullptr);

    ASSERT_TRUE(tapOn(menu->getToggleButton()));
    runSeconds(1.3);
    ASSERT_TRUE(tapOn(menu->getAnnouncementButton()));
    ASSERT_TRUE(menu->isAnnouncementOpen());
    auto panels = childrenAt(ui(), 19);
    ASSERT_EQ(panels.size(), 1u);
    // This panel's widgets are found by the tags of its layout, not by name as in the modal
    // dialogs.
    auto* list = dynamic_cast<ui::ListView*>(ui::findWidgetByTag(panels[0], layout::announcement::tag::contentList));
    ASSERT_NE(list, nullptr);
    auto* text = dynamic_cast<ui::Text*>(list->getItem(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), CDataRW::readAnnouncementContent().content1);
    ASSERT_TRUE(tapOn(ui::findWidgetByTag(panels[0], layout::announcement::tag::close)));
    EXPECT_FALSE(menu->isAnnouncementOpen());
    EXPECT_TRUE(childrenAt(ui(), 19).empty());
}

TEST_F(ShellMainTest, NavigationButtonsOpenTheirScreens) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    ASSERT_TRUE(tapOn(ui()->getChildByName("btn_updateLandNormal.png")));
    auto upgrades = childrenAt(ui(), 19);
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_NE(dynamic_cast<CUpdateLandLayer*>(upgrades[0]), nullptr);
    // Taken away by hand, so that it cannot catch the tap meant for the next button.
    upgrades[0]->removeFromParent();

    // The knowledge book and the tea-art grades, both over the map at 23.
    ASSERT_TRUE(tapOn(ui()->getChildByName("iv_teaKnowledge.png")));
    auto book = childrenAt(ui(), 23);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_NE(dynamic_cast<CTeaKnowledgeLayer*>(book[0]), nullptr);
    // Book and grades share z 23, so a book left open would make the next list two long.
    book[0]->removeFromParent();
    ASSERT_TRUE(tapOn(ui()->getChildByName("iv_enterExam.png")));
    auto grades = childrenAt(ui(), 23);
    ASSERT_EQ(grades.size(), 1u);
    EXPECT_NE(dynamic_cast<CTeaTestLayer*>(grades[0]), nullptr);
}

TEST_F(ShellMainTest, ShopAndWarehouseArePushedOverTheMapAndLeaveBack) {
    ASSERT_NE(startMainLaterRun(), nullptr);
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        if (which == 0)
            scenelinks::pushShopScene(1);
        else
            scenelinks::pushStoreScene();
        runSeconds(0.5);
        // Two scenes on the stack mean the map was kept underneath and not replaced.
        EXPECT_EQ(Director::getInstance()->getSceneStackSize(), 2u);
        Scene* running = Director::getInstance()->getRunningScene();
        // A child named "back" marks a placeholder screen, which is left once by its button and,
        // after being pushed again, once by the back key. A screen without that child is popped
        // directly, since the test knows no button of it.
        if (Node* back = running->getChildByName("back")) {
            // A screen still to come: its back button and the back key both return.
            ASSERT_TRUE(tapOn(back));
            runFrames(2);
            ASSERT_NE(main(), nullptr);
            if (which == 0)
                scenelinks::pushShopScene(1);
            else
                scenelinks::pushStoreScene();
            runSeconds(0.5);
            ASSERT_TRUE(keyBack());
        } else {
            Director::getInstance()->popScene();
        }
        // The pop takes effect as frames run. Finding the main scene again also readies the stack
        // for the second round.
        runFrames(2);
        ASSERT_NE(main(), nullptr);
    }
}

namespace {
// Every text on the UI layer's timed notices.
std::vector<std::string> noticeTexts() {
    std::vector<std::string> out;
    // A notice is known by a text under tag 1; children without one are passed over. Unlike a
    // search by z order, this collects all of them, so the tests can count notices.
    for (Node* c : CGameManager::getInstance()->getUILayer()->getChildren())
        if (auto* t = dynamic_cast<ui::Text*>(c->getChildByTag(1))) out.push_back(t->getString());
    return out;
}
}  // namespace

// A save file broken between two runs is named to the player once, with the
// name its bytes were kept under, and the game plays on with a working file.
TEST_F(ShellMainTest, ABrokenSaveFileIsNamedOnceWhenTheMapOpens) {
    // The JSON stops in the middle of a record. It has to be written before the scene starts,
    // because the save files are read on the way there.
    writeFile("bagplantdata.json", "[{\"key\":7,");
    ASSERT_NE(startMainLaterRun(), nullptr);
    std::vector<std::string> texts = noticeTexts();
    ASSERT_EQ(texts.size(), 1u);
    // The search stops at ".broken-" because the rest of the kept file's name is not fixed.
    EXPECT_NE(texts[0].find("bagplantdata.json 已损坏，原文件另存为 bagplantdata.json.broken-"), std::string::npos)
        << texts[0];
    EXPECT_NE(texts[0].find("初始内容"), std::string::npos) << "no earlier version to go back to";
    // Long enough for the notice to run out. Otherwise the check after the second scene could not
    // tell an old notice from a repeated one.
    runSeconds(6);
    EXPECT_TRUE(noticeTexts().empty());

    runScene(CMainGameScene::scene());
    runFrames(2);
    EXPECT_TRUE(noticeTexts().empty()) << "told once";
}

// Needs no fixture, because the text is made from the arguments alone.
TEST(SaveRepairText, OneFileOrSeveral) {
    // The third field tells whether an earlier save could be brought back. It is true for the
    // first file and false for the second, so both outcomes occur in the mixed case.
    CDataRW::Repair a{"userdata.json", "userdata.json.broken-1", true, "x"};
    CDataRW::Repair b{"landdata.json", "landdata.json.broken-1", false, "x"};
    EXPECT_EQ(saveRepairText({a}, "", false),
              "存档文件 userdata.json 已损坏，原文件另存为 userdata.json.broken-1，已恢复为上一次保存的内容。");
    EXPECT_EQ(saveRepairText({}, "", false), "");
    // Two repairs and the preferences file make three. With several files the text lists the
    // names, gives one pattern for the kept copies and mentions both outcomes, instead of a
    // sentence for each file.
    EXPECT_EQ(saveRepairText({a, b}, "preferences.txt.broken-1", true),
              "3 个存档文件已损坏（userdata.json、landdata.json、preferences.txt），原文件另存为“文件名.broken-日期”，"
              "已恢复为上一次保存的内容或初始内容。");
}
