// Item cells of every show type, the item grid and the scroll bar under it.
#include <string>
#include <vector>

#include "View/ChineseWord.h"
#include "engine/Actions.h"
#include "engine/ui/Layout.h"
#include "shop_fixture.h"

using namespace engine;

namespace {

// Builds item cells, grids and the scroll bar directly in an empty running scene, without opening
// the shop. Cells come from one create call whose show type decides which arguments are displayed
// and where, and the tests find the parts again by child name. The grid tests pass cells through a
// Placer, which puts them on pages, and the scroll bar tests then follow the page count and
// current page of such a view.
class ShopCellsTest : public ShopFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the atlases and the scene build on it.
        ShopFixture::SetUp();
        loadAtlases();
        // Cells and pages need a running scene for their frames and actions.
        scene_ = Scene::create();
        runScene(scene_);
    }
    static ui::Text* text(Node* cell, const char* name) { return cell->getChildByName<ui::Text>(name); }
    static ui::ImageView* image(Node* cell, const char* name) { return cell->getChildByName<ui::ImageView>(name); }
    Scene* scene_ = nullptr;
};

// The type and key go into create, and the other fields are what the finished cell must show. The
// key matters for one type: a plant in the bag with key 120 gets a different corner icon from key
// 5.
struct CellCase {
    int type;
    int key;
    const char* background;
    const char* icon;     // corner icon, "" for none
    const char* bottom;   // bottom text
    const char* topLeft;  // top-left text or picture, "" for none
    // True when the cell is anchored at its lower left corner (0, 0).
    bool cornerAnchor;
};

TEST_F(ShopCellsTest, EachShowTypeLaysOutItsParts) {
    // Arguments: picture "5.png", name "茶", level 7, price 30, count 4, code "Lv.9".
    const CellCase cases[] = {
        {SHOW_GOLD_PRICE, 5, "iv_seedBg.png", "price.png", "30", "Lv.7", false},
        {SHOW_DIAMOND_PRICE_TAG, 5, "iv_seedBg.png", "iv_roleStone.png", "30", "Lv.9", false},
        {SHOW_BAG_SEED, 5, "iv_seedBg.png", "num.png", "4", "Lv.7", true},
        {SHOW_BAG_PLANT, 5, "iv_seedBg.png", "num.png", "4", "Lv.7", true},
        {SHOW_BAG_PLANT, 120, "iv_seedBg.png", "iv_StirHavestExp.png", "4", "Lv.7", true},
        {SHOW_DIAMOND_PRICE, 5, "iv_seedBg.png", "iv_roleStone.png", "30", "", true},
        {SHOW_BAG_COUNT, 5, "iv_seedBg.png", "num.png", "4", "", true},
        {SHOW_BAG_TEA, 5, "iv_seedBg.png", "num.png", "4", "iv_teaLevelTip7.png", true},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " key " << c.key);
        // The numbers all differ, so a text reveals its source: 30 is the price, 4 the count, Lv.7
        // is made from the level and Lv.9 is the code passed in.
        CImageViewSon* cell = CImageViewSon::create(c.type, c.key, "5.png", "茶", 7, 30, 4, "Lv.9");
        ASSERT_NE(cell, nullptr);
        scene_->addChild(cell);
        EXPECT_EQ(cell->getkey(), c.key);
        EXPECT_EQ(cell->getImageName(), c.background);
        const Size size = cell->getContentSize();
        EXPECT_EQ(size.width, 172);
        EXPECT_EQ(size.height, 178);
        EXPECT_EQ(cell->getAnchorPoint() == Vec2(0, 0), c.cornerAnchor);

        ui::Text* bottom = text(cell, CImageViewSon::kBottomName);
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(bottom->getString(), c.bottom);
        EXPECT_EQ(bottom->getPosition(), Vec2(size.width / 2, 0));
        ASSERT_NE(image(cell, CImageViewSon::kIconName), nullptr);
        EXPECT_EQ(image(cell, CImageViewSon::kIconName)->getImageName(), c.icon);

        ui::Text* name = text(cell, CImageViewSon::kNameName);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "茶");
        // The name stands on the bottom text (a little higher under a diamond price).
        const float hB = bottom->getContentSize().height;
        const bool higher = c.type == SHOW_DIAMOND_PRICE_TAG || c.type == SHOW_DIAMOND_PRICE;
        EXPECT_FLOAT_EQ(name->getPositionY(), higher ? 1.4f * hB : hB);

        ui::ImageView* picture = image(cell, CImageViewSon::kPictureName);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getImageName(), "5.png");
        // Tea pictures are drawn at half size.
        EXPECT_EQ(picture->getScale(), c.type == SHOW_BAG_TEA ? 0.5f : 1.0f);

        // Looked up as a plain Node because this part is a text for some types and a picture for
        // bag tea. The cast below tells which one it is.
        Node* topLeft = cell->getChildByName(CImageViewSon::kTopLeftName);
        if (std::string(c.topLeft).empty()) {
            EXPECT_EQ(topLeft, nullptr);
        } else {
            ASSERT_NE(topLeft, nullptr);
            // With the anchor at its own top left, the part sits 5 in from the cell's left and top
            // edges: (5, 173) for a height of 178.
            EXPECT_EQ(topLeft->getPosition(), Vec2(5, size.height - 5));
            EXPECT_EQ(topLeft->getAnchorPoint(), Vec2(0, 1));
            if (auto* t = dynamic_cast<ui::Text*>(topLeft))
                EXPECT_EQ(t->getString(), c.topLeft);
            else
                EXPECT_EQ(dynamic_cast<ui::ImageView*>(topLeft)->getImageName(), c.topLeft);
        }
    }
}

TEST_F(ShopCellsTest, ListRowAndCaptionCells) {
    // A list row has its own layout: the code is shown as passed in, and the count of 12 goes to a
    // fixed place instead of the centre of the lower edge.
    CImageViewSon* row = CImageViewSon::create(SHOW_LIST_ROW, 3, "fertilizer3.png", "复合肥", 0, 0, 12, "-1.0小时");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getImageName(), "fertilizer_item.png");
    EXPECT_EQ(row->getAnchorPoint(), Vec2(0, 0));
    const float h = row->getContentSize().height;
    EXPECT_EQ(text(row, CImageViewSon::kNameName)->getPosition(), Vec2(70, h - 10));
    EXPECT_EQ(text(row, CImageViewSon::kNameName)->getFontSize(), 18);
    EXPECT_EQ(text(row, CImageViewSon::kCodeName)->getString(), "-1.0小时");
    EXPECT_EQ(text(row, CImageViewSon::kHintName)->getString(), ChineseWord::getInstance()->getWord14());
    EXPECT_EQ(text(row, CImageViewSon::kBottomName)->getString(), "12");
    EXPECT_EQ(text(row, CImageViewSon::kBottomName)->getPosition(), Vec2(180, 100));
    EXPECT_EQ(image(row, CImageViewSon::kPictureName)->getPosition(), Vec2(70, 60));

    CImageViewSon* caption = CImageViewSon::create(SHOW_CAPTION, 2, "iv_seedBg.png", "第二章", 0, 0, 0, "");
    ASSERT_NE(caption, nullptr);
    // For a caption the picture argument becomes the cell's own background.
    EXPECT_EQ(caption->getImageName(), "iv_seedBg.png");
    ui::Text* name = text(caption, CImageViewSon::kNameName);
    ASSERT_NE(name, nullptr);
    // The middle of a 172 by 178 cell.
    EXPECT_EQ(name->getPosition(), Vec2(86, 89));
    EXPECT_EQ(name->getFontSize(), 20);
}

TEST_F(ShopCellsTest, UnknownShowTypeGivesABareCellWithItsKey) {
    // An unknown type is not a failure: create still returns a cell that remembers its key, but
    // with no parts and no picture, so callers get no null to handle.
    for (int type : {-1, 9, 42}) {
        CImageViewSon* cell = CImageViewSon::create(type, 77, "5.png", "茶", 1, 1, 1, "x");
        ASSERT_NE(cell, nullptr) << type;
        EXPECT_EQ(cell->getkey(), 77);
        EXPECT_TRUE(cell->getChildren().empty());
        EXPECT_TRUE(cell->getImageName().empty());
    }
}

// The comparison is strict: level 10 stays brown at shop level 10 and turns red at 9.
TEST_F(ShopCellsTest, GoldPriceNameTurnsRedAboveTheShopLevel) {
    const Color3B brown{107, 43, 31}, red{255, 0, 0};
    struct {
        int level, shopLevel;
        Color3B colour;
    } cases[] = {{10, 10, brown}, {10, 9, red}, {1, 100, brown}};
    for (auto& c : cases) {
        // For this type the shop's level travels in the count argument, the one that bag cells
        // display as a number.
        CImageViewSon* cell = CImageViewSon::create(SHOW_GOLD_PRICE, 1, "1.png", "茶", c.level, 8, c.shopLevel, "");
        ui::Text* name = text(cell, CImageViewSon::kNameName);
        EXPECT_EQ(name->getTextColor(), c.colour) << c.level << " at shop level " << c.shopLevel;
    }
    // Only the gold-price cell reads the count that way.
    CImageViewSon* bag = CImageViewSon::create(SHOW_BAG_SEED, 1, "1.png", "茶", 10, 8, 1, "");
    EXPECT_EQ(text(bag, CImageViewSon::kNameName)->getTextColor(), brown);
}

TEST_F(ShopCellsTest, GridFillsTwoRowsOfSixThenOpensAPage) {
    CPageViewSon* view = itemgrid::createGridView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), Size(1226, 380));
    EXPECT_EQ(view->getScrollPercent(), 8.0);
    scene_->addChild(view);
    // Making the Placer is enough to have a first page, even if no cell follows.
    itemgrid::Placer grid(view);
    EXPECT_EQ(view->getPageCount(), 1u);  // one empty page before any cell

    std::vector<CImageViewSon*> placed;
    // Two rows of six fill a page, so 13 is the smallest number that needs a second one.
    for (int i = 0; i < 13; ++i) {
        placed.push_back(CImageViewSon::create(SHOW_GOLD_PRICE, i + 1, "1.png", "茶", 1, 1, 1, ""));
        grid.add(placed.back());
    }
    ASSERT_EQ(view->getPageCount(), 2u);
    // Cell i goes to page i / 12 and column i % 6, and to the upper row when i % 12 is below 6.
    // Columns are 198 apart starting at x = 50, so index 11 lands at 5 * 198 + 50 = 1040 in the
    // lower row.
    struct {
        size_t index;
        ssize_t page;
        Vec2 position;
    } expected[] = {
        {0, 0, {50, 189}},                        // column 1, upper row: y = (178 + 6) + 5
        {5, 0, {1040, 189}},                      // column 6: x = 5 * (172 + 26) + 50
        {6, 0, {50, 5}},                          // lower row
        {11, 0, {1040, 5}},  {12, 1, {50, 189}},  // the 13th: next page, column 1, upper row
    };
    for (auto& e : expected) {
        SCOPED_TRACE(e.index);
        CImageViewSon* cell = placed[e.index];
        EXPECT_EQ(cell->getParent(), view->getPage(e.page));
        // A gold-price cell is not created with this anchor. The Placer sets it, and the expected
        // positions are lower left corners because of that.
        EXPECT_EQ(cell->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(cell->getPosition(), e.position);
    }
    // Every cell lies inside its page, the last column included.
    for (CImageViewSon* cell : placed) {
        // The tightest case is the last column of the upper row: right edge 1040 + 172 = 1212 and
        // top 189 + 178 = 367, within a view of 1226 by 380.
        const Rect box = cell->getBoundingBox();
        EXPECT_LE(box.origin.x + box.size.width, itemgrid::kWidth);
        EXPECT_LE(box.origin.y + box.size.height, itemgrid::kHeight);
    }
}

TEST_F(ShopCellsTest, ScrollBarTakesOnePageShareAndSlidesWithThePage) {
    auto* bar = ui::ImageView::create("gunDongTiao.png");
    scene_->addChild(bar);
    // The content size ignores the scale, so w stays the full width of the bar after it has been
    // shrunk.
    const float w = bar->getContentSize().width;
    ASSERT_GT(w, 0);

    // Without pages there is no share to compute, so the bar keeps its full width at the start
    // position.
    CPageViewSon* empty = itemgrid::createGridView();
    scene_->addChild(empty);
    itemgrid::layoutScrollBar(bar, empty, 27, 20);
    EXPECT_EQ(bar->getScaleX(), 1.0f);
    EXPECT_EQ(bar->getPosition(), Vec2(27, 20));
    itemgrid::slideScrollBar(bar, empty, 27);  // nothing to follow
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);

    CPageViewSon* view = itemgrid::createGridView();
    scene_->addChild(view);
    for (int i = 0; i < 3; ++i) view->addPage(ui::Layout::create());
    view->setCurrentPageIndex(2);
    // Layout takes effect at once. With three pages the bar shrinks to a third and, on index 2,
    // starts two thirds of its full width along.
    itemgrid::layoutScrollBar(bar, view, 27, 20);
    EXPECT_FLOAT_EQ(bar->getScaleX(), 1.0f / 3);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 27 + 2 * w / 3);

    // The page index has to change before the slide, which aims at the view's current page.
    view->setCurrentPageIndex(1);
    itemgrid::slideScrollBar(bar, view, 27);
    runSeconds(0.05);
    // The bar moves left from 27 + 2w/3, so any position above the target means that it has not
    // arrived.
    EXPECT_GT(bar->getPositionX(), 27 + w / 3);  // still on its way
    // 0.15 s after the start the slide is over and the bar stands exactly on its target. The
    // height does not change, as slideScrollBar is given no y.
    runSeconds(0.1);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 27 + w / 3);
    EXPECT_EQ(bar->getPositionY(), 20);
}

}  // namespace
