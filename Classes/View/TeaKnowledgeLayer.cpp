/*
 * Shows a book with a preface, tabbed chapter lists and two-page spreads. Setup loads the layout,
 * fills one list per tab from the chapter summaries, then creates the CKnowledgeBook that keeps
 * the current chapter and pages. Handlers move that book first and then call __showSpread or
 * __showPreface, which write the texts to match it. The z-order of the list area follows the same
 * state: 2 with the preface, 0 while a spread is open.
 */
#include "View/TeaKnowledgeLayer.h"

#include <iterator>

#include "Data/CDataRW.h"
#include "Layouts/TeaKnowledgeLayout.h"
#include "Model/CKnowledgeBook.h"
#include "UtilTools/MusicManager.h"
#include "View/ExamViewSupport.h"
#include "View/ImageViewSon.h"
#include "View/SceneFactory.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::TouchEventType;
using examview::bind;
using examview::setText;
using examview::textOf;

namespace {

namespace tags = layout::tea_knowledge::tag;

// The code under which the preface text is stored; its page 1 fills the left side.
constexpr const char* kPreface = "XU";
constexpr const char* kCellBg = "iv_plantLessBg.png";
// A chapter list's tag is its tab's plus one.
constexpr int kTabs[] = {tags::tab100, tags::tab200, tags::tab300, tags::tab400,
                         tags::tab500, tags::tab600, tags::tab700, tags::tab800};
// Loops up to kTabCount index this table, so a mismatch has to stop the build instead of reading
// past the end.
static_assert(std::size(kTabs) == CTeaKnowledgeLayer::kTabCount);
const Size kListSize(172, 403);
const Vec2 kListPos(220, 30);

}  // namespace

CTeaKnowledgeLayer::CTeaKnowledgeLayer() = default;
CTeaKnowledgeLayer::~CTeaKnowledgeLayer() = default;

CTeaKnowledgeLayer* CTeaKnowledgeLayer::create() { return initOrDelete(new CTeaKnowledgeLayer()); }

bool CTeaKnowledgeLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    return initResources();
}

bool CTeaKnowledgeLayer::initResources() {
    ui::Widget* root = ui::LayoutReader::load(layout::tea_knowledge::kFile);
    if (!root) return false;
    // Centred on the layer's own origin, so the layer's position is where the middle of the book
    // appears.
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(Vec2(0, 0));
    addChild(root);
    m_pBg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tags::book));
    m_pListArea = ui::findWidgetByTag(root, tags::chapterLists);
    // Later code uses both pointers unchecked, so init fails here if either is missing.
    if (!m_pBg || !m_pListArea) return false;
    // Kept because a spread overwrites both titles; __showPreface puts these back.
    m_leftTitle = textOf(m_pBg, tags::leftTitle);
    m_rightTitle = textOf(m_pBg, tags::rightTitle);

    for (int i = 1; i <= kTabCount; ++i)
        bind(m_pListArea, kTabs[i - 1], [this](Ref* s, TouchEventType t) { __onBtnSummary(s, t); });
    // The first tab starts as the chosen one, dimmed and not touchable, to match the first list,
    // which initListView leaves visible.
    m_pCurTab = ui::findWidgetByTag(m_pListArea, tags::tab100);
    if (m_pCurTab) {
        m_pCurTab->setBright(false);
        m_pCurTab->setTouchEnabled(false);
    }
    bind(m_pBg, tags::close, [this](Ref* s, TouchEventType t) { __onReturn(s, t); });
    bind(m_pBg, tags::contents, [this](Ref* s, TouchEventType t) { __onReturnSummary(s, t); });
    // Previous and next share one handler, which tells them apart by tag.
    bind(m_pBg, tags::previous, [this](Ref* s, TouchEventType t) { __onPageUpAndDown(s, t); });
    bind(m_pBg, tags::next, [this](Ref* s, TouchEventType t) { __onPageUpAndDown(s, t); });

    setText(m_pBg, tags::leftPage, CDataRW::readTeaKnowledgeContent(kPreface, 1).content);
    // Has to run before the page counts are taken, since it fills m_summaries.
    initListView();

    // Page counts are read once; the book's paging needs them for every chapter.
    std::map<int, int> pages;
    for (const auto& [key, item] : m_summaries) {
        ItemMap content;
        CDataRW::readTeaKnowledgeContentDataToMap(item->getTeaKnowledgeSummary().code, content);
        pages[key] = static_cast<int>(content.size());
    }
    // The highest key, not the number of chapters. Keys 1, 2 and 5 give 5, and the lookup below
    // then reports 0 pages for 3 and 4. An empty map has no last entry to read, hence the separate
    // 0.
    const int chapters = m_summaries.empty() ? 0 : m_summaries.rbegin()->first;
    // The counts are captured by copy because the book keeps this callback after the local map is
    // gone.
    m_book = std::make_unique<CKnowledgeBook>(chapters, [pages](int key) {
        const auto it = pages.find(key);
        return it == pages.end() ? 0 : it->second;
    });
    return true;
}

void CTeaKnowledgeLayer::initListView() {
    CDataRW::readTeaKnowledgeSummaryDataToMap(m_summaries);
    ui::ListView* lists[kTabCount];
    for (int i = 0; i < kTabCount; ++i) {
        ui::ListView* list = ui::ListView::create();
        list->setDirection(ui::ListView::Direction::VERTICAL);
        list->setContentSize(kListSize);
        list->setItemsMargin(5);
        list->setBounceEnabled(true);
        list->setTouchEnabled(true);
        list->setPosition(kListPos);
        list->setVisible(i == 0);
        lists[i] = list;
    }
    for (const auto& [key, item] : m_summaries) {
        const teaKnowledgeSummary row = item->getTeaKnowledgeSummary();
        // Types run from 1 to kTabCount. A chapter outside that range gets no cell, yet it stays
        // in m_summaries and so still counts for paging.
        if (row.typeKey < 1 || row.typeKey > kTabCount) continue;
        CImageViewSon* cell = CImageViewSon::create(SHOW_CAPTION, key, kCellBg, row.name, 0, 0, 0, row.code);
        if (!cell) continue;
        cell->setCode(row.code);
        cell->setTouchEnabled(true);
        cell->addTouchEventListener([this](Ref* s, TouchEventType t) { __onItemClick(s, t); });
        // Type 1 goes into lists[0], type 8 into lists[7].
        lists[row.typeKey - 1]->pushBackCustomItem(cell);
    }
    // The tag ties a list to its tab: __onBtnSummary looks it up as the tab's tag plus one, so
    // that number must stay free among the list area's children.
    for (int i = 0; i < kTabCount; ++i) m_pListArea->addChild(lists[i], i == 0 ? 2 : 1, kTabs[i] + 1);
    m_pCurList = lists[0];
}

// Draws what the book currently points at without moving it. A key with no summary leaves the old
// texts in place.
void CTeaKnowledgeLayer::__showSpread() {
    const int key = m_book->getSummaryKey();
    const auto row = m_summaries.find(key);
    if (row == m_summaries.end()) return;
    const teaKnowledgeSummary chapter = row->second->getTeaKnowledgeSummary();
    auto page = [&](int number) {
        // Page number 0 means that side has no page, so it is blanked without reading any content.
        return number ? CDataRW::readTeaKnowledgeContent(chapter.code, number).content : std::string();
    };
    setText(m_pBg, tags::leftPage, page(m_book->leftPage()));
    setText(m_pBg, tags::rightPage, page(m_book->rightPage()));
    const std::string title = chapter.typeName + ":" + chapter.name;
    setText(m_pBg, tags::leftTitle, title);
    setText(m_pBg, tags::rightTitle, title);
    Log::info("m_summaryKey = %d,m_contentPageKey = %d", key, m_book->getContentPageKey());
}

void CTeaKnowledgeLayer::returnSummary() {
    // Redraws only when the book reports that it went back.
    if (m_book->returnSummary()) __showPreface();
}

void CTeaKnowledgeLayer::__showPreface() {
    setText(m_pBg, tags::leftPage, CDataRW::readTeaKnowledgeContent(kPreface, 1).content);
    // The preface uses the left side only, so text left over from a spread is cleared here.
    setText(m_pBg, tags::rightPage, "");
    setText(m_pBg, tags::leftTitle, m_leftTitle);
    setText(m_pBg, tags::rightTitle, m_rightTitle);
    // Raises the chapter lists again; opening a chapter or paging forward lowers them to 0.
    m_pListArea->setLocalZOrder(2);
}

void CTeaKnowledgeLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // This can destroy the layer, so nothing after it may touch a member.
    removeFromParentAndCleanup(true);
}

void CTeaKnowledgeLayer::__onReturnSummary(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    returnSummary();
}

void CTeaKnowledgeLayer::__onPageUpAndDown(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    // Any button other than next pages backwards.
    if (button->getTag() == tags::next) {
        // When the book can't move on, the current spread stays as it is.
        if (!m_book->next()) return;
        // Next can also lead out of the preface, where the lists are still raised, so they are
        // lowered before the spread is drawn.
        m_pListArea->setLocalZOrder(0);
        __showSpread();
    } else {
        if (!m_book->previous()) return;
        // Back from the first spread of chapter 1 lands on the preface.
        if (m_book->isSummaryShown()) {
            __showPreface();
            return;
        }
        __showSpread();
    }
}

void CTeaKnowledgeLayer::__onBtnSummary(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    auto* tab = dynamic_cast<ui::Widget*>(sender);
    if (!tab) return;
    // The old tab becomes touchable again before the new one is switched off, so exactly the
    // chosen tab ignores taps.
    if (m_pCurTab) {
        m_pCurTab->setBright(true);
        m_pCurTab->setTouchEnabled(true);
    }
    tab->setBright(false);
    tab->setTouchEnabled(false);
    m_pCurTab = tab;
    if (m_pCurList) {
        m_pCurList->setVisible(false);
        m_pCurList->setLocalZOrder(1);
    }
    auto* list = dynamic_cast<ui::ListView*>(m_pListArea->getChildByTag(tab->getTag() + 1));
    if (list) {
        list->setVisible(true);
        list->setLocalZOrder(2);
    }
    // Stored even when no list was found; the null check above then skips the hiding on the next
    // tap.
    m_pCurList = list;
}

void CTeaKnowledgeLayer::__onItemClick(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // The cell's key is the chapter's key in m_summaries, given to it in initListView.
    if (auto* cell = dynamic_cast<CImageViewSon*>(sender)) openChapter(cell->getkey());
}

void CTeaKnowledgeLayer::openChapter(int key) {
    // The book has to move first, because __showSpread takes the chapter and page numbers from it.
    m_book->openChapter(key);
    m_pListArea->setLocalZOrder(0);
    __showSpread();
}
