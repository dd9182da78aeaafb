/*
 * Builds a swipeable row of full-screen pictures with numbered indicators beneath, and leaves on a
 * swipe beyond the last one. onEnter builds the content once, and from then on page events drive
 * both the highlight and the exit. The symble set by the caller decides whether leaving replaces
 * the scene or pops it.
 */
#include "View/AboutUsScene.h"

#include <string>

#include "UtilTools/MusicManager.h"
#include "View/GameManager.h"
#include "View/MainGameScene.h"
#include "View/PageViewSon.h"
#include "View/SceneFactory.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TransitionFadeTR.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {
constexpr double kScrollPercent = 8.0;
constexpr uint8_t kDimIndicator = 100;
}  // namespace

Scene* CAboutUsScene::createScene() { return sceneWith(create()); }

CAboutUsScene* CAboutUsScene::create() { return initOrDelete(new CAboutUsScene()); }

bool CAboutUsScene::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    return true;
}

void CAboutUsScene::onEnter() {
    Layer::onEnter();
    // onEnter can run again for the same layer, and a second build would duplicate the pages and
    // indicators.
    if (m_bBuilt) return;
    m_bBuilt = true;
    __initResources();
}

void CAboutUsScene::__initResources() {
    CGameManager::getInstance()->setBisGuide(true);
    const float w = m_winSize.width, h = m_winSize.height;
    // The contents are laid out for 1280 x 720 and stretched to the window, separately in each
    // direction.
    setScale(w / 1280, h / 720);

    m_pIndicators = ui::Layout::create();
    addChild(m_pIndicators, 500);

    m_pPageView = CPageViewSon::create();
    m_pPageView->setScrollPercent(kScrollPercent);
    m_pPageView->setContentSize(Size(1280, 720));
    m_pPageView->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pPageView->setPosition(Vec2(w / 2, h / 2));

    for (int i = 1; i <= m_pageCount; ++i) {
        ui::Layout* page = ui::Layout::create();
        page->setContentSize(Size(1280, 720));
        page->setBackgroundImage("pictures/aboutUs/pic" + std::to_string(i) + ".jpg");
        m_pPageView->addPage(page);

        ui::Button* indicator = ui::Button::create("indexBG.png");
        indicator->setOpacity(kDimIndicator);
        indicator->setTitleText(std::to_string(i));
        indicator->setTitleFontSize(30);
        indicator->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Four indicators 80 apart span 240, so they are centred: at w = 1280 they stand at x 520,
        // 600, 680 and 760. At h = 720 their y is 144.
        indicator->setPosition(Vec2((w - 240) / 2 + static_cast<float>(80 * (i - 1)), 144 - (720 - h) / 2));
        // The tag is the page index plus one, which is how __highlight's callers find the
        // indicator.
        m_pIndicators->addChild(indicator, 2, i);
    }
    __highlight(dynamic_cast<ui::Button*>(m_pIndicators->getChildByTag(m_currentPage + 1)));
    m_pIndicators->addChild(m_pPageView);
    // Connected last, so building the pages cannot set off the click or the leaving test.
    m_pPageView->addEventListener([this](Ref*, ui::PageViewEventType) { __onPageEvent(); });
}

// Resets the earlier indicator before taking the new one. A null argument leaves none highlighted.
void CAboutUsScene::__highlight(ui::Button* indicator) {
    if (m_pCurIndicator) {
        m_pCurIndicator->setScale(1.0f);
        m_pCurIndicator->setOpacity(kDimIndicator);
    }
    m_pCurIndicator = indicator;
    if (m_pCurIndicator) {
        m_pCurIndicator->setScale(1.1f);
        m_pCurIndicator->setOpacity(255);
    }
}

void CAboutUsScene::__onPageEvent() {
    MusicManager::playEffect(MusicManager::kClick);
    m_previousPage = m_currentPage;
    m_currentPage = static_cast<int>(m_pPageView->getCurrentPageIndex());
    const bool swipedOnwards = m_pPageView->getTouchEndPosition().x < m_pPageView->getTouchBeganPosition().x;
    // An event that leaves the index unchanged on the last page means the swipe went past the end.
    // Arriving there changes 2 to 3 and stays; the next leftward swipe gives 3 and 3 and leaves.
    if (m_currentPage == m_pageCount - 1 && m_previousPage == m_currentPage && swipedOnwards) __leave();
    __highlight(dynamic_cast<ui::Button*>(m_pIndicators->getChildByTag(m_currentPage + 1)));
}

void CAboutUsScene::__leave() {
    // Further page events can arrive during the one-second fade and must not change scenes twice.
    if (m_bLeaving) return;
    m_bLeaving = true;
    auto* director = Director::getInstance();
    if (m_symble == 0) {
        if (Scene* main = CMainGameScene::scene()) director->replaceScene(TransitionFadeTR::create(1.0f, main));
    } else {
        director->popScene();
    }
}
