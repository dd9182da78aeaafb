#pragma once
// The goods cell of every shop, warehouse and item list: a picture widget that
// lays out its own background, picture and texts by a show type and remembers
// which catalogue item it shows, so a tap handler can read the key back.
//
// Also here: the item grid (six cells a row, two rows a page, on the pages of
// a CPageViewSon) and the scroll bar under it, shared by every grid screen.
#include <string>

#include "engine/ui/ImageView.h"

namespace engine::ui {
class PageView;
}
class CPageViewSon;

// Passed around as a plain int; values outside 0..8 give a bare cell.
enum ImageViewShowType {
    SHOW_GOLD_PRICE = 0,         // shop, virtual seeds: gold price, level, red name above the shop level
    SHOW_DIAMOND_PRICE_TAG = 1,  // shop, true seeds and tools: diamond price, code text top left
    SHOW_BAG_SEED = 2,           // warehouse, seeds: count and level
    SHOW_BAG_PLANT = 3,          // warehouse, leaves: count (experience icon for key 120) and level
    SHOW_LIST_ROW = 4,           // fertilizer list, brushing tools: a list row
    SHOW_DIAMOND_PRICE = 5,      // processing shop, tools
    SHOW_BAG_COUNT = 6,          // processing warehouse, tools
    SHOW_BAG_TEA = 7,            // processing warehouse, finished tea: quality badge, half-size picture
    SHOW_CAPTION = 8,            // the picture is the background, the name centred on it
};

class CImageViewSon : public engine::ui::ImageView {
public:
    // Names of the parts, for finding them again (tests, overlays).
    static constexpr const char* kPictureName = "picture";
    static constexpr const char* kNameName = "name";
    static constexpr const char* kBottomName = "bottom";
    static constexpr const char* kIconName = "icon";
    static constexpr const char* kTopLeftName = "topLeft";
    static constexpr const char* kCodeName = "code";
    static constexpr const char* kHintName = "hint";

    // Autoreleased, or null when the base widget failed to initialise.
    // `picture` is a sprite-frame name; in type 0 `count` is the shop's
    // tea-art level (names above it turn red).
    static CImageViewSon* create(int showType, int key, const std::string& picture, const std::string& name, int level,
                                 int price, int count, const std::string& code);

    virtual bool initWithShowType(int showType, int key, const std::string& picture, const std::string& name, int level,
                                  int price, int count, const std::string& code);

    virtual int getToolsLevel() const { return m_toolsLevel; }
    virtual void setToolsLevel(int level) { m_toolsLevel = level; }
    virtual int getkey() const { return m_key; }
    virtual void setkey(int key) { m_key = key; }
    virtual const std::string& getCode() const { return m_code; }
    virtual void setCode(const std::string& code) { m_code = code; }
    virtual int getProductionLevel() const { return m_productionLevel; }
    virtual void setProductionLevel(int level) { m_productionLevel = level; }

protected:
    CImageViewSon() = default;

private:
    void __buildPriced(int showType, const std::string& picture, const std::string& name, int level, int price,
                       int count, const std::string& code);
    void __buildListRow(const std::string& picture, const std::string& name, int count, const std::string& code);
    void __buildCaption(const std::string& picture, const std::string& name);

    int m_toolsLevel = 0;
    int m_key = 1;
    std::string m_code;
    int m_productionLevel = 0;
};

// Texts and pictures that cells and dialogs of the shops share.
namespace itemtext {
// printf-style with one int ("Lv.%d", "%d.png").
std::string format(const char* fmt, int value);
// printf-style with hours and a unit ("-%0.1lf%s" gives "-0.5小时").
std::string hours(const char* fmt, double value, const std::string& unit);
// A tool's picture by its type (1 fertilizer, 2 experience, 3 box key); "" for others.
std::string toolPicture(int type, int key);
}  // namespace itemtext

// The item grid: pages of 6 x 2 cells on a 1226 x 380 page view.
namespace itemgrid {

constexpr int kColumns = 6;
constexpr int kRows = 2;
constexpr float kWidth = 1226;
constexpr float kHeight = 380;
constexpr double kScrollPercent = 8.0;
constexpr float kColumnGap = 26;
constexpr float kRowGap = 6;
constexpr float kLeft = 50;
constexpr float kBottom = 5;
// Tag of the scroll bar's slide, so a new turn replaces an unfinished one.
constexpr int kScrollBarActionTag = 0x5c801;

// A page view of the grid's size and scroll percent, with no pages yet
// (autoreleased). The decoration tabs stay like this.
CPageViewSon* createGridView();

// Places cells one after another: fills the upper row left to right, then the
// lower, then opens a new page. Making a placer adds the first (empty) page,
// so a grid that gets no cells still shows one page.
class Placer {
public:
    explicit Placer(engine::ui::PageView* view);
    // Anchors the cell at (0, 0), positions it and adds it to the current page.
    void add(engine::ui::Widget* cell);
    int placed() const { return m_placed; }

private:
    engine::ui::PageView* m_view;
    engine::ui::Widget* m_page = nullptr;
    int m_column = 1;
    int m_row = 1;
    int m_placed = 0;
};

// Position of a cell of size w x h at column c (1..6), row r (1 upper, 2 lower).
engine::Vec2 cellPosition(int column, int row, float cellWidth, float cellHeight);

// The scroll bar under a grid: one page-width share of the bar per page,
// at the current page's share. With no pages it spans its whole picture.
void layoutScrollBar(engine::Node* bar, engine::ui::PageView* view, float left, float y);
// Slides the bar to the view's current page in 0.1 s (after a page turn);
// nothing for a view without pages.
void slideScrollBar(engine::Node* bar, engine::ui::PageView* view, float left);

}  // namespace itemgrid
