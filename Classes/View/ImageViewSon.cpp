/*
 * Builds goods cells and the paged grid they sit in. A show type picks one of three layouts: the
 * priced and counted cell, whose variants come from a small look table, the list row, or the
 * caption; any other value leaves a bare cell. Each layout loads its background first, then places
 * named child texts and pictures relative to that background's size. The grid helpers make a page
 * view, fill it cell by cell through a placer, and size and move a scroll bar according to the
 * view's page count and current page.
 */
#include "View/ImageViewSon.h"

#include <cstdio>

#include "View/ChineseWord.h"
#include "View/PageViewSon.h"
#include "engine/MoveTo.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const Color3B kBrown{107, 43, 31};
const Color3B kRed{255, 0, 0};
constexpr float kTextSize = 30;
constexpr const char* kCellBackground = "iv_seedBg.png";
constexpr const char* kRowBackground = "fertilizer_item.png";
// Texts draw over the item picture, which reaches into the name and the
// top-left line of the small cells.
constexpr int kTextZ = 1;

std::string number(int value) { return std::to_string(value); }

std::string levelText(int level) { return itemtext::format("Lv.%d", level); }

// The cell owns the label once it is added; the returned pointer lets the caller measure it for
// the next part or change its colour from the default brown.
ui::Text* addText(Node* cell, const std::string& text, float size, const Vec2& anchor, const Vec2& position,
                  const char* name) {
    ui::Text* label = ui::Text::create(text, "", size);
    label->setTextColor(kBrown);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setName(name);
    cell->addChild(label, kTextZ);
    return label;
}

// Added without a z-order, so pictures stay below the texts at kTextZ whichever of the two is
// created first.
ui::ImageView* addPicture(Node* cell, const std::string& frame, const Vec2& anchor, const Vec2& position,
                          const char* name) {
    ui::ImageView* picture = ui::ImageView::create(frame);
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    picture->setName(name);
    cell->addChild(picture);
    return picture;
}

// What the priced and counted cell types differ in.
struct PricedLook {
    bool priceAtBottom;  // else the count
    const char* icon;    // corner icon
    bool nameHigher;     // name at 1.4 x the bottom text's height
    bool pictureHigher;  // picture centre at 0.45 H + name height
    enum { None, Level, Code, TeaLevel } topLeft;
    bool halfPicture;
    bool cornerAnchored;  // cell anchor (0, 0)
};

// The rows are filled by position, so reordering the fields of PricedLook changes every row. The
// default row serves the tea cell, which means a new priced type needs a case here as well as in
// initWithShowType; otherwise it would get the tea look.
PricedLook lookOf(int showType, int key) {
    switch (showType) {
        case SHOW_GOLD_PRICE:
            return {true, "price.png", false, false, PricedLook::Level, false, false};
        case SHOW_DIAMOND_PRICE_TAG:
            return {true, "iv_roleStone.png", true, true, PricedLook::Code, false, false};
        case SHOW_BAG_SEED:
            return {false, "num.png", false, false, PricedLook::Level, false, true};
        case SHOW_BAG_PLANT:
            return {false, key == 120 ? "iv_StirHavestExp.png" : "num.png", false, false, PricedLook::Level, false,
                    true};
        case SHOW_DIAMOND_PRICE:
            return {true, "iv_roleStone.png", true, false, PricedLook::None, false, true};
        case SHOW_BAG_COUNT:
            return {false, "num.png", false, false, PricedLook::None, false, true};
        default:
            return {false, "num.png", false, false, PricedLook::TeaLevel, true, true};  // SHOW_BAG_TEA
    }
}

}  // namespace

CImageViewSon* CImageViewSon::create(int showType, int key, const std::string& picture, const std::string& name,
                                     int level, int price, int count, const std::string& code) {
    auto* cell = new CImageViewSon();
    if (cell->initWithShowType(showType, key, picture, name, level, price, count, code)) return autoreleased(cell);
    delete cell;
    return nullptr;
}

bool CImageViewSon::initWithShowType(int showType, int key, const std::string& picture, const std::string& name,
                                     int level, int price, int count, const std::string& code) {
    if (!ImageView::init()) return false;
    // Must precede the build calls: __buildPriced hands m_key to lookOf, where key 120 selects
    // another icon for leaves. A later setkey changes only the stored key, not the parts already
    // built. The code text is drawn but not kept, so getCode stays empty until setCode is called.
    m_key = key;
    switch (showType) {
        case SHOW_GOLD_PRICE:
        case SHOW_DIAMOND_PRICE_TAG:
        case SHOW_BAG_SEED:
        case SHOW_BAG_PLANT:
        case SHOW_DIAMOND_PRICE:
        case SHOW_BAG_COUNT:
        case SHOW_BAG_TEA:
            __buildPriced(showType, picture, name, level, price, count, code);
            break;
        case SHOW_LIST_ROW:
            __buildListRow(picture, name, count, code);
            break;
        case SHOW_CAPTION:
            __buildCaption(picture, name);
            break;
        default:
            break;  // a bare cell that still carries its key
    }
    return true;
}

// Stacks the parts from the bottom up, each placed by the measured height of the one before:
// bottom text, then name, then picture. The order of creation therefore matters.
void CImageViewSon::__buildPriced(int showType, const std::string& picture, const std::string& name, int level,
                                  int price, int count, const std::string& code) {
    const PricedLook look = lookOf(showType, m_key);
    loadTexture(kCellBackground);
    if (look.cornerAnchored) setAnchorPoint(Vec2(0, 0));
    // Read after loadTexture, because the parts are laid out against the background's size.
    const Size size = getContentSize();
    const float w = size.width, h = size.height;

    ui::Text* bottom = addText(this, number(look.priceAtBottom ? price : count), kTextSize, Vec2(0.5f, 0),
                               Vec2(w / 2, 0), kBottomName);
    addPicture(this, look.icon, Vec2(0, 0), Vec2(0, 0), kIconName);
    const float hB = bottom->getContentSize().height;

    // The name sits on top of the bottom text.
    ui::Text* label =
        addText(this, name, kTextSize, Vec2(0.5f, 0), Vec2(w / 2, look.nameHigher ? 1.4f * hB : hB), kNameName);
    // In the gold-price cell `count` is the shop's tea-art level.
    if (showType == SHOW_GOLD_PRICE && count < level) label->setTextColor(kRed);
    // The picture is centred from this height. With h = 200 and hN = 36 the usual centre is 100 +
    // 18 = 118, and the higher one is 90 + 36 = 126.
    const float hN = label->getContentSize().height;

    ui::ImageView* item =
        addPicture(this, picture, Vec2(0.5f, 0.5f),
                   look.pictureHigher ? Vec2(w / 2, 0.45f * h + hN) : Vec2(w / 2, h / 2 + hN / 2), kPictureName);
    if (look.halfPicture) item->setScale(0.5f);

    // Anchored by its own top-left corner, so a text or badge of any size starts 5 units in from
    // the left and top edges and grows right and down.
    const Vec2 topLeftAnchor(0, 1), topLeft(5, h - 5);
    switch (look.topLeft) {
        case PricedLook::Level:
            addText(this, levelText(level), kTextSize, topLeftAnchor, topLeft, kTopLeftName);
            break;
        case PricedLook::Code:
            addText(this, code, kTextSize, topLeftAnchor, topLeft, kTopLeftName);
            break;
        case PricedLook::TeaLevel:
            addPicture(this, itemtext::format("iv_teaLevelTip%d.png", level), topLeftAnchor, topLeft, kTopLeftName);
            break;
        case PricedLook::None:
            break;
    }
}

// Positions are fixed for the row background, except that the name hangs 10 below the top edge.
// The count keeps the name kBottomName although it sits at y = 100, so a lookup by that name finds
// the count here as it does in the counted cells.
void CImageViewSon::__buildListRow(const std::string& picture, const std::string& name, int count,
                                   const std::string& code) {
    loadTexture(kRowBackground);
    setAnchorPoint(Vec2(0, 0));
    const float h = getContentSize().height;
    addText(this, name, 18, Vec2(0.5f, 1), Vec2(70, h - 10), kNameName);
    addPicture(this, picture, Vec2(0.5f, 0.5f), Vec2(70, 60), kPictureName);
    addText(this, code, 16, Vec2(0, 0), Vec2(50, 10), kCodeName);
    addText(this, ChineseWord::getInstance()->getWord14(), 14, Vec2(0, 0.5f), Vec2(180, 80), kHintName);
    addText(this, number(count), 16, Vec2(0, 0.5f), Vec2(180, 100), kBottomName);
}

// The picture becomes the cell's own texture, so there is no child named kPictureName to find.
void CImageViewSon::__buildCaption(const std::string& picture, const std::string& name) {
    loadTexture(picture);
    setAnchorPoint(Vec2(0, 0));
    const Size size = getContentSize();
    addText(this, name, 20, Vec2(0.5f, 0.5f), Vec2(size.width / 2, size.height / 2), kNameName);
}

// --- shared texts -------------------------------------------------------------

namespace itemtext {

// `fmt` must hold exactly one int conversion, since variadic arguments are not converted to fit
// it. Results longer than 95 characters are cut.
std::string format(const char* fmt, int value) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, value);
    return buf;
}

// `fmt` must take the double first and the string second. Results longer than 127 bytes are cut.
std::string hours(const char* fmt, double value, const std::string& unit) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, value, unit.c_str());
    return buf;
}

// The key becomes part of the frame name: type 2 with key 3 gives "experience3.png".
std::string toolPicture(int type, int key) {
    switch (type) {
        case 1:
            return format("fertilizer%d.png", key);
        case 2:
            return format("experience%d.png", key);
        case 3:
            return format("boxKey%d.png", key);
        default:
            return "";
    }
}

}  // namespace itemtext

// --- the item grid -----------------------------------------------------------

namespace itemgrid {

CPageViewSon* createGridView() {
    CPageViewSon* view = CPageViewSon::create();
    if (!view) return nullptr;
    view->setScrollPercent(kScrollPercent);
    view->setContentSize(Size(kWidth, kHeight));
    return view;
}

// Rows count from the top while y grows upward, hence kRows - row. For a 170 x 180 cell, column 2
// of row 1 lands at x = 1 * 196 + 50 = 246, y = 1 * 186 + 5 = 191; row 2 lies at y = 5.
Vec2 cellPosition(int column, int row, float cellWidth, float cellHeight) {
    return Vec2(static_cast<float>(column - 1) * (cellWidth + kColumnGap) + kLeft,
                static_cast<float>(kRows - row) * (cellHeight + kRowGap) + kBottom);
}

// `view` must not be null and has to outlive the placer, which keeps the bare pointer for adding
// later pages.
Placer::Placer(ui::PageView* view) : m_view(view) {
    m_page = ui::Layout::create();
    m_view->addPage(m_page);
}

void Placer::add(ui::Widget* cell) {
    // A null cell takes no slot, so the next one leaves no gap and placed() is not raised.
    if (!cell) return;
    // Wrapping waits until another cell really arrives: the 7th moves to the lower row and the
    // 13th opens page two, while exactly 12 cells leave no empty page behind.
    if (m_column > kColumns) {
        if (m_row == 1) {
            m_row = 2;
        } else {
            m_page = ui::Layout::create();
            m_view->addPage(m_page);
            m_row = 1;
        }
        m_column = 1;
    }
    // The step between slots comes from this cell's own size, so the cells of one grid need equal
    // sizes to line up. The anchor is reset because some show types do not set it to the corner,
    // and the position is meant for the lower-left one.
    const Size size = cell->getContentSize();
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(cellPosition(m_column, m_row, size.width, size.height));
    m_page->addChild(cell);
    ++m_column;
    ++m_placed;
}

namespace {
// The bar's share for one page, and where the current page's share starts.
struct BarSpan {
    float scaleX;
    float x;
};
BarSpan barSpan(const Node* bar, const ui::PageView* view, float left) {
    const size_t pages = view->getPageCount();
    // Avoids dividing by zero and gives the full-width bar at its start.
    if (pages == 0) return {1.0f, left};
    // Has to be the unscaled width, as the bar keeps its 1/n scale between calls. With w = 1200,
    // three pages and page index 1, the scale is 1/3 and x is left + 400.
    const double w = bar->getContentSize().width;
    const double n = static_cast<double>(pages);
    return {static_cast<float>(1.0 / n),
            static_cast<float>(left + w / n * static_cast<double>(view->getCurrentPageIndex()))};
}
}  // namespace

void layoutScrollBar(Node* bar, ui::PageView* view, float left, float y) {
    if (!bar || !view) return;
    const BarSpan span = barSpan(bar, view, left);
    bar->setScaleX(span.scaleX);
    bar->setScaleY(1.0f);
    bar->setPosition(Vec2(span.x, y));
}

// Changes only x; the scale stays as layoutScrollBar set it, so that function has to run again
// when the number of pages changes.
void slideScrollBar(Node* bar, ui::PageView* view, float left) {
    if (!bar || !view || view->getPageCount() == 0) return;
    const BarSpan span = barSpan(bar, view, left);
    // Without this, quick page turns would leave two moves pulling the same bar towards different
    // targets.
    bar->stopActionByTag(kScrollBarActionTag);
    Action* move = MoveTo::create(0.1f, Vec2(span.x, bar->getPositionY()));
    move->setTag(kScrollBarActionTag);
    bar->runAction(move);
}

}  // namespace itemgrid
