/*
 * Lets the player pick a tea and a quantity for one boiler and starts the fry. Selecting a plant,
 * changing the quantity and buying what is missing all end in the same three steps:
 * __onAddMetiralsNum makes a new plan and sets the lacking flags, __onResoucesAllBtn checks
 * whether the boiler may fry the plant, and isEnableStirFried combines both into the fry button.
 * Later steps read or undo what earlier ones set, so their order must stay. A started fry
 * refreshes the workshop and closes the panel.
 */
#include "View/StirFriedMaterialLayer.h"

#include <iterator>

#include "Data/CDataRW.h"
#include "Layouts/StirFriedMaterialLayout.h"
#include "Model/CPlayer.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/ImageViewSon.h"
#include "View/Notice.h"
#include "View/ProcessingSupport.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "View/StirFriedLayer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"

using namespace engine;
using processing::setActive;
using processing::setText;

namespace {

namespace tags = layout::stir_fried_material::tag;

// The tabs, in the order of their lists.
constexpr int kTabs[] = {tags::tab61, tags::tab62, tags::tab63, tags::tab64, tags::tab65, tags::tab66, tags::tab67};
// The index of a tab is also the index of its list: 0 holds plants of all types, 1 to 6 hold the
// plants of that typeKey. The check turns a tab added without changing kTabCount into a compile
// error.
static_assert(std::size(kTabs) == CStirFriedMaterialLayer::kTabCount);
int tabIndex(int tag) {
    for (int i = 0; i < CStirFriedMaterialLayer::kTabCount; ++i)
        if (kTabs[i] == tag) return i;
    return -1;
}
constexpr const char* kEnoughBg = "iv_plantBg.png";
constexpr const char* kLessBg = "iv_plantLessBg.png";
// The count must be above this: 4 leaves in the bag still give the kLessBg cell, 5 give kEnoughBg.
constexpr int kPlentyOfLeaves = 4;

std::string num(int v) { return itemtext::format("%d", v); }

}  // namespace

CStirFriedMaterialLayer* CStirFriedMaterialLayer::create(int boilerKey, int key) {
    return initOrDelete(new CStirFriedMaterialLayer(boilerKey, key));
}

bool CStirFriedMaterialLayer::init() {
    if (!Layer::init()) return false;
    setName(kName);
    m_winSize = Director::getInstance()->getWinSize();
    // The order matters: the boiler's limits are read before the buttons depend on them, and the
    // lists need the background found by __onResoucePlantBtn. A missing layout or background makes
    // init fail.
    if (!__onResoucesMap() || !__onResoucePlantBtn()) return false;
    addAllTeasToList();
    __onResoucesDetail();
    __onAddMetiralsNum();
    __onResoucesAllBtn();
    isEnableStirFried();
    return true;
}

void CStirFriedMaterialLayer::onExit() {
    // The workshop may be gone or already closed when this panel exits; getInstance is then null
    // and there is nothing to re-enable.
    if (CStirFriedLayer* workshop = CStirFriedLayer::getInstance())
        if (ui::Widget* back = ui::findWidgetByTag(workshop->getStirFriedLayerBg(), tags::close))
            back->setTouchEnabled(true);
    Layer::onExit();
}

bool CStirFriedMaterialLayer::__onResoucesMap() {
    CDataRW::readStoreDataToMap(m_seedMap);
    CDataRW::readTechnologyBook(m_bookMap);
    const boilerState b = CWorkshop::boiler(m_boilerKey);
    m_boilerStyle = CWorkshop::style(b.boilerLevel);
    // At least 1, so a style without a usable num still leaves a quantity of 1, with both minus
    // and plus off.
    m_maxStirFriedCount = std::max(1, m_boilerStyle.num);
    return true;
}

bool CStirFriedMaterialLayer::__onResoucePlantBtn() {
    ui::Widget* layout = ui::LayoutReader::load(layout::stir_fried_material::kFile);
    if (!layout) return false;
    layout->setAnchorPoint(Vec2(0.5f, 0.5f));
    layout->setPosition(Vec2(0, 0));
    addChild(layout);
    m_pBg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(layout, tags::panel));
    if (!m_pBg) return false;
    processing::bind(m_pBg, tags::close, [this] { removeFromParentAndCleanup(true); });
    for (int i = 0; i < kTabCount; ++i) {
        // The handler needs the tab that bind returns, so bind gets an empty one and the listener
        // below does the work when the touch ends.
        ui::Widget* tab = processing::bind(m_pBg, kTabs[i], [] {});
        if (!tab) continue;
        tab->addTouchEventListener([this, tab](Ref*, ui::TouchEventType t) {
            if (t != ui::TouchEventType::ENDED) return;
            MusicManager::playEffect(MusicManager::kClick);
            __onBtnPlantClick(tab);
        });
        if (i == 0) {
            m_pCurTab = tab;
            setActive(tab, false);
        }
    }
    processing::bind(m_pBg, tags::minus, [this] { __onAddOrSub(tags::minus); });
    processing::bind(m_pBg, tags::plus, [this] { __onAddOrSub(tags::plus); });
    processing::bind(m_pBg, tags::buyLeaves, [this] { __onBuyPlantOrBook(tags::buyLeaves); });
    processing::bind(m_pBg, tags::buyBook, [this] { __onBuyPlantOrBook(tags::buyBook); });
    processing::bind(m_pBg, tags::fry, [this] { __onBtnStirFried(); });
    return true;
}

// Finds a list by its tag, so it gives null until addAllTeasToList has attached them.
ui::ListView* CStirFriedMaterialLayer::getList(int index) const {
    return m_pBg ? m_pBg->getChildByTag<ui::ListView>(kListTagBase + index) : nullptr;
}

// List 0 is searched because it has a cell for each plant shown, whatever its type.
CImageViewSon* CStirFriedMaterialLayer::cellOf(int key) const {
    ui::ListView* all = getList(0);
    if (!all) return nullptr;
    for (ui::Widget* item : all->getItems())
        if (auto* cell = dynamic_cast<CImageViewSon*>(item); cell && cell->getkey() == key) return cell;
    return nullptr;
}

void CStirFriedMaterialLayer::addAllTeasToList() {
    ui::ListView* lists[kTabCount] = {};
    for (int i = 0; i < kTabCount; ++i) {
        ui::ListView* list = ui::ListView::create();
        list->setDirection(ui::ListView::Direction::VERTICAL);
        list->setContentSize(Size(172, 500));
        list->setItemsMargin(10);
        list->setBounceEnabled(true);
        list->setTouchEnabled(true);
        list->setPosition(Vec2(162, 80));
        list->setVisible(i == 0);
        lists[i] = list;
    }
    CDataRW::readPlantDataToMap(m_plantMap);
    for (const auto& [key, item] : m_plantMap) {
        // Leaving the loop here relies on the map running in ascending key order.
        if (key > kLastPlantKey) break;
        const plantmessage plant = item->getPlantMessage();
        const int have = CDataRW::readBagPlantMessage(key).num;
        const char* bg = have > kPlentyOfLeaves ? kEnoughBg : kLessBg;
        // A cell can have only one parent, so a plant gets two: one for the list of its type and
        // one for list 0. With typeKey 3 they go into lists 3 and 0; a typeKey outside 1 to 6
        // leaves just the one in list 0.
        for (int copy = 0; copy < 2; ++copy) {
            ui::ListView* into =
                copy == 1 ? lists[0] : (plant.typeKey >= 1 && plant.typeKey <= 6 ? lists[plant.typeKey] : nullptr);
            if (!into) continue;
            CImageViewSon* cell = CImageViewSon::create(SHOW_CAPTION, key, bg, plant.name, 0, 0, 0, plant.instruction);
            if (!cell) continue;
            cell->setTouchEnabled(true);
            cell->addTouchEventListener([this, cell](Ref*, ui::TouchEventType t) {
                if (t != ui::TouchEventType::ENDED) return;
                MusicManager::playEffect(MusicManager::kClick);
                __select(cell);
            });
            into->pushBackCustomItem(cell);
        }
    }
    // The tags set here are what getList looks for, so cellOf below works only after this line.
    for (int i = 0; i < kTabCount; ++i) m_pBg->addChild(lists[i], i == 0 ? 2 : 1, kListTagBase + i);
    m_pCurList = lists[0];
    if (CImageViewSon* chosen = cellOf(m_curPlantKey)) __select(chosen);
}

void CStirFriedMaterialLayer::__select(CImageViewSon* cell) {
    // There is a single marker; taking it off the old cell first keeps two cells from looking
    // chosen.
    if (m_pSelected) m_pSelected->removeFromParent();
    m_pSelected = ui::ImageView::create("iv_selected.png");
    m_pSelected->setAnchorPoint(Vec2(1, 0.5f));
    const Size s = cell->getContentSize();
    m_pSelected->setPosition(Vec2(s.width, s.height / 2));
    cell->addChild(m_pSelected, 5);
    // Touching the chosen plant again just moves the marker, perhaps to its cell in another list.
    // The plan is compared too, so that a key set before a plan was made for it still gets its
    // details.
    if (m_curPlantKey == cell->getkey() && m_plan.plant == m_curPlantKey) return;
    m_curPlantKey = cell->getkey();
    __onResoucesDetail();
    __onAddMetiralsNum();
    __onResoucesAllBtn();
    isEnableStirFried();
}

void CStirFriedMaterialLayer::__onResoucesDetail() {
    // The pictures follow the plant key: key 5 shows teaProduct5.png, 5.png and book5.png. A key
    // missing from one of the maps gives an empty name.
    processing::setPicture(m_pBg, tags::product, itemtext::format("teaProduct%d.png", m_curPlantKey));
    processing::setPicture(m_pBg, tags::leafPicture, itemtext::format("%d.png", m_curPlantKey));
    processing::setPicture(m_pBg, tags::bookPicture, itemtext::format("book%d.png", m_curPlantKey));
    auto seed = m_seedMap.find(m_curPlantKey);
    auto plant = m_plantMap.find(m_curPlantKey);
    auto book = m_bookMap.find(m_curPlantKey);
    setText(m_pBg, tags::productName, seed != m_seedMap.end() ? seed->second->getStoremessage().name : "");
    setText(m_pBg, tags::leafName, plant != m_plantMap.end() ? plant->second->getPlantMessage().name : "");
    setText(m_pBg, tags::bookName, book != m_bookMap.end() ? book->second->getTechnologyBook().name : "");
}

void CStirFriedMaterialLayer::__onAddMetiralsNum() {
    // Planned anew on each call, so the shortages shown follow purchases and spending since the
    // last one.
    m_plan = CWorkshop::plan(m_curPlantKey, m_stirFriedCount);
    setText(m_pBg, tags::quantity, num(m_stirFriedCount));
    setText(m_pBg, tags::teaCount, num(m_stirFriedCount));
    setText(m_pBg, tags::time, processing::hoursMinutes(m_plan.minutes));
    setText(m_pBg, tags::leavesNeeded, num(m_plan.leaves));
    setText(m_pBg, tags::leavesMissing, num(m_plan.leavesMissing));
    setText(m_pBg, tags::booksNeeded, num(m_plan.books));
    setText(m_pBg, tags::booksMissing, num(m_plan.booksMissing));
    setText(m_pBg, tags::fee, num(m_plan.gold));
    setText(m_pBg, tags::goldMissing, num(m_plan.goldMissing));
    setText(m_pBg, tags::value, std::to_string(m_plan.value));
    setActive(m_pBg, tags::fillGold, false);
    m_isPlantLacking = m_plan.leavesMissing > 0;
    m_isBookLacking = m_plan.booksMissing > 0;
    // A lack of gold does not turn off the fry button; __onBtnStirFried tells the player about it
    // when pressed.
    m_isGoldLacking = m_plan.goldMissing > 0;
    // A pack size of 0 or less: the leaves cannot be bought here.
    auto plant = m_plantMap.find(m_curPlantKey);
    const bool buyable = plant != m_plantMap.end() && plant->second->getPlantMessage().buyNum > 0;
    setActive(m_pBg, tags::buyLeaves, m_isPlantLacking && buyable);
    setActive(m_pBg, tags::buyBook, m_isBookLacking && m_bookMap.count(m_curPlantKey) > 0);
}

void CStirFriedMaterialLayer::__onResoucesAllBtn() {
    setActive(m_pBg, tags::autoFill, false);
    setActive(m_pBg, tags::tips, false);
    ui::Widget* weak = ui::findWidgetByTag(m_pBg, tags::boilerTooWeak);
    // The limit itself is included: with a levelLimit of 12, plant 12 may be fried and plant 13
    // may not. A style with key 0 allows nothing.
    m_isAllowed = m_boilerStyle.key != 0 && m_curPlantKey <= m_boilerStyle.levelLimit;
    if (weak) weak->setVisible(!m_isAllowed);
    if (!m_isAllowed) {
        // __onAddMetiralsNum may have just turned the buy buttons on. They are turned off again
        // here, which works only if this method runs after it.
        for (int tag : {tags::minus, tags::plus, tags::buyLeaves, tags::buyBook}) setActive(m_pBg, tag, false);
        if (ui::Widget* hint = ui::findWidgetByTag(m_pBg, tags::lackHint)) hint->setVisible(false);
        return;
    }
    // At a quantity of 1 minus is off, and at m_maxStirFriedCount plus is off.
    setActive(m_pBg, tags::minus, m_stirFriedCount > 1);
    setActive(m_pBg, tags::plus, m_stirFriedCount < m_maxStirFriedCount);
}

void CStirFriedMaterialLayer::isEnableStirFried() {
    const bool lacking = m_isPlantLacking || m_isBookLacking;
    if (ui::Widget* hint = ui::findWidgetByTag(m_pBg, tags::lackHint)) hint->setVisible(lacking && m_isAllowed);
    setActive(m_pBg, tags::fry, !lacking && m_isAllowed);
}

void CStirFriedMaterialLayer::__onBtnPlantClick(ui::Widget* tab) {
    const int index = tabIndex(tab->getTag());
    // Looked up before anything changes, so a tab without a list leaves the current one in view.
    ui::ListView* next = getList(index);
    if (!next) return;
    if (m_pCurTab) setActive(m_pCurTab, true);
    if (m_pCurList) {
        m_pCurList->setLocalZOrder(1);
        m_pCurList->setVisible(false);
    }
    setActive(tab, false);
    m_pCurTab = tab;
    next->setLocalZOrder(2);
    next->setVisible(true);
    m_pCurList = next;
}

void CStirFriedMaterialLayer::__onAddOrSub(int tag) {
    if (!m_isAllowed) return;
    // The limits are tested here as well as in the buttons' state: with a maximum of 5, plus at 5
    // leaves the quantity at 5.
    if (tag == tags::minus && m_stirFriedCount > 1)
        --m_stirFriedCount;
    else if (tag == tags::plus && m_stirFriedCount < m_maxStirFriedCount)
        ++m_stirFriedCount;
    __onAddMetiralsNum();
    __onResoucesAllBtn();
    isEnableStirFried();
}

void CStirFriedMaterialLayer::__onBuyPlantOrBook(int tag) {
    if (getChildByTag(ConfirmBoxParams{}.boxTag)) return;
    ChineseWord* w = ChineseWord::getInstance();
    std::string text;
    if (tag == tags::buyLeaves) {
        auto plant = m_plantMap.find(m_curPlantKey);
        if (plant == m_plantMap.end()) return;
        const plantmessage p = plant->second->getPlantMessage();
        // Zero packs means there is nothing to buy, and no box opens. Two packs of 5 leaves would
        // be offered as 10 leaves for twice kDiamondsPerPack.
        m_buyPackCount = CWorkshop::packsFor(m_plan.leavesMissing, p.buyNum);
        if (m_buyPackCount == 0) return;
        text = w->getWord16() + num(m_buyPackCount * CWorkshop::kDiamondsPerPack) + w->getWord19() + w->getWord22() +
               w->getWord21() + num(m_buyPackCount * p.buyNum) + w->getWord23() + p.name + w->getWord20();
    } else {
        auto book = m_bookMap.find(m_curPlantKey);
        if (book == m_bookMap.end() || m_plan.booksMissing <= 0) return;
        const technologyBook b = book->second->getTechnologyBook();
        // Books are priced singly, in gold: 3 missing at 200 each make 600.
        text = w->getWord16() + num(m_plan.booksMissing * b.buyPrice) + w->getWord17() + w->getWord21() +
               num(m_plan.booksMissing) + w->getWord18() + b.name + w->getWord20();
    }
    ConfirmBoxParams params;
    params.boxPosition = Vec2(0, 0);
    showConfirmBox(
        this, text, [this, tag] { __onMessageBoxOK(tag); }, [this] { removeConfirmBox(this); }, params);
}

void CStirFriedMaterialLayer::__onMessageBoxOK(int tag) {
    removeConfirmBox(this);
    ChineseWord* w = ChineseWord::getInstance();
    if (tag == tags::buyLeaves) {
        int packs = 0;
        // The purchase works from the missing leaves and reports through packs how many packs it
        // took; the notice uses that number and not m_buyPackCount from the question.
        const CWorkshop::Refusal r = CWorkshop::buyLeaves(m_curPlantKey, m_plan.leavesMissing, &packs);
        if (r == CWorkshop::Refusal::Diamonds) {
            Log::info("%s", "diamond is not enough!!!!");
            processing::tellShortage(false, true);
            return;
        }
        if (r != CWorkshop::Refusal::None) return;
        if (CImageViewSon* cell = cellOf(m_curPlantKey)) cell->loadTexture(kEnoughBg);
        __notice(w->getWord24() + num(packs * CWorkshop::kDiamondsPerPack), 1.0f, 1.0f);
    } else {
        int paid = 0;
        const int count = m_plan.booksMissing;
        const CWorkshop::Refusal r = CWorkshop::buyBooks(m_curPlantKey, count, &paid);
        if (r == CWorkshop::Refusal::Gold) return processing::tellShortage(true, false);
        if (r != CWorkshop::Refusal::None) return;
        __notice(w->getWord1() + num(paid), 1.0f, 1.0f);
    }
    // Makes a new plan with the goods just bought, so that the buy buttons and the fry button
    // match the new stock.
    __onAddMetiralsNum();
    __onResoucesAllBtn();
    isEnableStirFried();
}

void CStirFriedMaterialLayer::__onBtnStirFried() {
    // Gold may have been spent since the last plan, so the plan is redone before the check.
    __onAddMetiralsNum();
    if (m_isGoldLacking) {
        __notice(ChineseWord::getInstance()->getWord47(), 3.0f, 0.0f);
        return;
    }
    // startFry decides for itself and can still refuse after the check above. The panel then stays
    // open with its numbers and buttons brought up to date.
    const CWorkshop::Refusal r =
        CWorkshop::startFry(m_boilerKey, m_curPlantKey, m_stirFriedCount, static_cast<double>(Clock::now()));
    if (r != CWorkshop::Refusal::None) {
        Log::error("%s : %s", "CStirFriedMaterialLayer::__onBtnStirFried", CWorkshop::describe(r));
        if (r == CWorkshop::Refusal::Gold) __notice(ChineseWord::getInstance()->getWord47(), 3.0f, 0.0f);
        __onAddMetiralsNum();
        __onResoucesAllBtn();
        isEnableStirFried();
        return;
    }
    // The panel lies on the UI layer, and closing it does not make the workshop enter again, so
    // the redraw has to be asked for here. The removal comes last because it may destroy the
    // panel.
    if (CStirFriedLayer* workshop = CStirFriedLayer::getInstance()) workshop->refresh();
    removeFromParentAndCleanup(true);
}

void CStirFriedMaterialLayer::__notice(const std::string& text, float hold, float fade) {
    processing::notice(this, text, Vec2(0, 0), hold, fade);
}
