// The text table, the timed notice and the confirm box.
#include "View/ChineseWord.h"
#include "View/Notice.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItemSprite.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "shell_fixture.h"

using namespace engine;

// Fixture with a fresh layer registered as the game's UI layer. Notices shown without a parent
// land there, so the tests find their box at z 32 and their barrier at z 31 by looking through
// that layer's direct children.
class ShellNoticeTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadAtlases();
        Scene* scene = Scene::create();
        uiLayer = Layer::create();
        scene->addChild(uiLayer);
        CGameManager::getInstance()->setUILayer(uiLayer);
        runScene(scene);
    }
    static std::string textOf(Node* box) {
        auto* t = dynamic_cast<ui::Text*>(box ? box->getChildByTag(1) : nullptr);
        return t ? t->getString() : "<none>";
    }
    // Adds up comparisons, each worth 0 or 1. Grandchildren are not counted.
    size_t childrenAt(int z) const {
        size_t n = 0;
        for (Node* c : uiLayer->getChildren()) n += c->getLocalZOrder() == z;
        return n;
    }
    Layer* uiLayer = nullptr;
};

// Walks the numbers 1 to 70 and requires isWordNumber() and the stored text to agree: a number
// that is no word reads as an empty string, a word never does.
TEST_F(ShellNoticeTest, TheTableHoldsEveryWordOfTheLayout) {
    ChineseWord* words = ChineseWord::getInstance();
    int count = 0;
    for (int n = 1; n <= 70; ++n) {
        if (!ChineseWord::isWordNumber(n)) {
            EXPECT_EQ(words->word(n), "") << n;
            continue;
        }
        ++count;
        EXPECT_FALSE(words->word(n).empty()) << "word " << n;
    }
    // 63 words out of 70 numbers leave 7 gaps. Without this total the loop would also pass on a
    // table that disowned every number.
    EXPECT_EQ(count, 63);
    EXPECT_EQ(words->getWord69(), "该功能暂未开放，敬请期待！");
    EXPECT_EQ(words->getWord43(), "余额不足！");
}

// The first notice comes at 0 s and the second at 0.5 s, so their lifetimes overlap and each has
// to run on its own timer.
TEST_F(ShellNoticeTest, TwoNoticesEachLeaveOneSecondAfterTheyCame) {
    // Held so the test can still ask a removed box about its parent.
    RefPtr<Node> first(showTimedNotice("甲"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 32);
    EXPECT_EQ(childrenAt(31), 1u) << "the barrier";
    EXPECT_EQ(textOf(first), "甲");
    runSeconds(0.5);
    RefPtr<Node> second(showTimedNotice("乙"));
    EXPECT_EQ(childrenAt(32), 2u);
    EXPECT_EQ(childrenAt(31), 2u);
    // Now at 1.05 s: the first notice is past its second, the other is 0.55 s old and must still
    // be up.
    runSeconds(0.55);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), uiLayer);
    EXPECT_EQ(childrenAt(31), 1u) << "each notice takes only its own barrier";
    // At 1.55 s the second notice is 1.05 s old, so both layers of nodes must be empty.
    runSeconds(0.5);
    EXPECT_EQ(childrenAt(32), 0u);
    EXPECT_EQ(childrenAt(31), 0u);
}

TEST_F(ShellNoticeTest, VariantsOfTheNotice) {
    TimedNoticeParams fading;
    // The fade follows the hold, so this box lives 2 s in all. At 1.5 s it is half faded but still
    // attached; at 2.1 s it is gone.
    fading.hold = 1.0f;
    fading.fade = 1.0f;
    fading.fontSize = 28;
    fading.color = Color3B{107, 43, 31};
    RefPtr<Node> box(showTimedNotice("丙", fading));
    auto* label = dynamic_cast<ui::Text*>(box->getChildByTag(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), (Color3B{107, 43, 31}));
    runSeconds(1.5);
    EXPECT_EQ(box->getParent(), uiLayer);
    EXPECT_LT(box->getOpacity(), 255);
    runSeconds(0.6);
    EXPECT_EQ(box->getParent(), nullptr);

    // The running-scene form: no barrier, the box tagged 10 at z 10.
    TimedNoticeParams bare;
    bare.parent = Director::getInstance()->getRunningScene();
    bare.withBarrier = false;
    bare.boxZ = 10;
    bare.boxTag = 10;
    RefPtr<Node> sceneBox(showTimedNotice("丁", bare));
    EXPECT_EQ(bare.parent->getChildByTag(10), sceneBox.get());
    // This counts the UI layer, where the faded notice stood, so that notice's barrier must have
    // left as well.
    EXPECT_EQ(childrenAt(31), 0u);

    int completed = 0;
    TimedNoticeParams custom;
    // The handler receives both nodes and detaches them itself. It captures a local by reference,
    // so the notice has to finish within this test; the 1.1 s run below covers its one second.
    custom.onComplete = [&](Node* b, Node* barrier) {
        ++completed;
        b->removeFromParent();
        barrier->removeFromParent();
    };
    showTimedNotice("戊", custom);
    runSeconds(1.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(childrenAt(31), 0u);
}

// The text is read when a notice is made, and setting a number that is no word is ignored rather
// than adding an entry.
TEST_F(ShellNoticeTest, ASetWordChangesWhatLaterNoticesShow) {
    ChineseWord* words = ChineseWord::getInstance();
    // Kept as a copy, so that setting the word cannot change the text to be restored at the end.
    const std::string before = words->getWord55();
    words->setWord55("换了");
    EXPECT_EQ(textOf(showTimedNotice(words->getWord55())), "换了");
    words->setWord(5, "不存在");  // not a word: nothing to change
    EXPECT_EQ(words->word(5), "");
    words->setWord55(before);
}

TEST_F(ShellNoticeTest, ConfirmBoxButtonsAndCancelRemoveExactlyItsTwoParts) {
    Node* keep = Node::create();
    // Shares z 2 with the confirm box but has its own tag, so a removal that went by z-order would
    // take it too and fail the last check.
    uiLayer->addChild(keep, 2, 7);
    int ok = 0, cancel = 0;
    Node* box = showConfirmBox(
        uiLayer, "确定花费", [&] { ++ok; },
        [&] {
            ++cancel;
            removeConfirmBox(uiLayer);
        });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(uiLayer->getChildByTag(200), box);
    ASSERT_NE(uiLayer->getChildByTag(201), nullptr);
    EXPECT_EQ(uiLayer->getChildByTag(201)->getLocalZOrder(), 1);
    EXPECT_EQ(box->getLocalZOrder(), 2);
    runSeconds(0.5);

    // The standard confirm panel: the question, OK and Cancel.
    auto* question = dynamic_cast<ui::Text*>(ui::findWidgetByName(box, "question"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), "确定花费");
    // OK runs its callback and leaves the box up, which is why Cancel can still be tapped
    // afterwards. Closing is up to the callbacks.
    ASSERT_TRUE(tapOn(ui::findWidgetByName(box, "ok")));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    ASSERT_TRUE(tapOn(ui::findWidgetByName(box, "cancel")));
    EXPECT_EQ(cancel, 1);
    // The cancel callback removed the box while its own tap was being handled. Nothing here holds
    // a reference to it, so the checks go by tag and do not touch the old pointer.
    EXPECT_EQ(uiLayer->getChildByTag(200), nullptr);
    EXPECT_EQ(uiLayer->getChildByTag(201), nullptr);
    EXPECT_EQ(uiLayer->getChildByTag(7), keep) << "nothing else of the owner goes";
}
