/*
 * Keeps the panel of one frying boiler up to date and passes the player's choices on to CWorkshop.
 * The panel stores the boiler's key but not its state, which is read again for each redraw. init()
 * wires the brush button, lists the tools and starts a one-second timer on __onShowLeftTime().
 * Using a tool and brushing both go through CWorkshop, refresh the workshop layer if there is one,
 * and end in __onShowLeftTime(), so the check that closes the panel sits in one place.
 */
#include "View/BrushBoilerLayer.h"

#include <cmath>
#include <cstdio>

#include "Data/CDataRW.h"
#include "Layouts/BrushBoilerLayout.h"
#include "Model/CWorkshop.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/ImageViewSon.h"
#include "View/Notice.h"
#include "View/ProcessingSupport.h"
#include "View/SceneFactory.h"
#include "View/StirFriedLayer.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

namespace tags = layout::brush_boiler::tag;

constexpr const char* kTimer = "CBrushBoilerLayer::__onShowLeftTime";
constexpr const char* kTeaParticle = "particle/teaParticle/teaParticle.plist";
constexpr const char* kTeaTexture = "particle/teaParticle/teaParticle.png";

double now() { return static_cast<double>(Clock::now()); }

// The tea leaves a tool stirs up over the boiler; gone when they have settled.
void playToolEffect(CStirFriedLayer* workshop, int boilerKey, int level) {
    ui::ImageView* boiler = workshop->boilerImage(boilerKey);
    ParticleBatchNode* batch = ParticleBatchNode::create(kTeaTexture, 500);
    ParticleSystem* effect = ParticleSystem::create(kTeaParticle);
    if (!boiler || !batch || !effect) return;
    // Level 7 has its own fit: the leaves spread flatter and a little wider, and start 122 above
    // the boiler's position instead of 140.
    const bool top = level == 7;
    effect->setScaleX(top ? 0.7f : 0.65f);
    effect->setScaleY(top ? 0.3f : 0.45f);
    effect->setAutoRemoveOnFinish(true);
    batch->addChild(effect);
    batch->setPosition(boiler->getPosition() + Vec2(0, top ? 122 : 140));
    workshop->addChild(batch, 3);
    // setAutoRemoveOnFinish() covers the effect only, so the batch node needs its own end. A leaf
    // born at the last moment of emission lives up to life + lifeVar longer: with 1 s, 0.5 s and
    // 0.2 s the batch goes after 1.8 s. A negative duration gives no end to wait for, so 3 s is
    // used.
    const ParticleConfig& config = effect->getConfig();
    const float lasts = config.duration >= 0 ? config.duration + config.life + config.lifeVar + 0.1f : 3.0f;
    batch->runAction(Sequence::create({DelayTime::create(lasts), RemoveSelf::create()}));
}

}  // namespace

CBrushBoilerLayer* CBrushBoilerLayer::create(int boilerKey) { return initOrDelete(new CBrushBoilerLayer(boilerKey)); }

bool CBrushBoilerLayer::init() {
    if (!Layer::init()) return false;
    ui::Widget* layout = ui::LayoutReader::load(layout::brush_boiler::kFile);
    if (!layout) return false;
    layout->setAnchorPoint(Vec2(1, 0));
    layout->setPosition(Vec2(1280, 0));
    addChild(layout);
    m_pBrushBoilerBg = ui::findWidgetByTag(layout, tags::panel);
    if (!m_pBrushBoilerBg) return false;
    const boilerState b = CWorkshop::boiler(m_boilerKey);
    processing::setText(m_pBrushBoilerBg, tags::teaName, CDataRW::readStoreMessage(b.stirFriedPlant).name);
    processing::bind(m_pBrushBoilerBg, tags::brush, [this] { __onBtnBrush(); });
    addTools();
    // Fills in the time at once instead of waiting for the first tick. A boiler that is no longer
    // frying already starts closing the panel here.
    __onShowLeftTime();
    schedule([this](float) { __onShowLeftTime(); }, 1.0f, kTimer);
    return true;
}

ui::Widget* CBrushBoilerLayer::useButton(int toolKey) const {
    auto it = m_useButtons.find(toolKey);
    return it == m_useButtons.end() ? nullptr : it->second;
}

void CBrushBoilerLayer::__onShowLeftTime() {
    CStirFriedLayer* workshop = CStirFriedLayer::getInstance();
    const boilerState b = workshop ? workshop->boilerOf(m_boilerKey) : CWorkshop::boiler(m_boilerKey);
    if (b.stirFriedState != CWorkshop::Frying) {
        // Not from inside a handler of the panel's own buttons.
        if (!m_bClosing) {
            // The timer, a used tool and the brush can all arrive here before the queued action
            // has run; the flag lets only the first of them queue a removal.
            m_bClosing = true;
            runAction(RemoveSelf::create());
        }
        return;
    }
    processing::setText(m_pBrushBoilerBg, tags::timeLeft, processing::clockText(CWorkshop::remaining(b, now())));
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(ui::findWidgetByTag(m_pBrushBoilerBg, tags::progress)))
        bar->setPercent(static_cast<float>(CWorkshop::percentDone(b, now())));
}

void CBrushBoilerLayer::addTools() {
    auto* list = dynamic_cast<ui::ListView*>(ui::findWidgetByTag(m_pBrushBoilerBg, tags::toolList));
    ui::Widget* empty = ui::findWidgetByTag(m_pBrushBoilerBg, tags::noTools);
    if (!list) return;
    // The map holds plain pointers to buttons inside the rows, so it is emptied together with the
    // list; otherwise useButton() could return a button that is gone.
    list->removeAllItems();
    m_useButtons.clear();
    bool any = false;
    for (int key = CWorkshop::kFirstSpeedToolKey; key <= CWorkshop::kLastSpeedToolKey; ++key) {
        const bagUpdateTools stock = CDataRW::readBagUpdateToolsMessage(key);
        if (stock.num <= 0) continue;
        const updateTools tool = CDataRW::readUpdateToolsMessage(key);
        CImageViewSon* cell = CImageViewSon::create(SHOW_LIST_ROW, key, itemtext::format("stirFriedTools%d.png", key),
                                                    tool.name, 0, 0, stock.num, tool.instruction);
        if (!cell) continue;
        // The row has room for the effect beside the use button, not for the whole description.
        if (auto* code = cell->getChildByName<ui::Text>(CImageViewSon::kCodeName)) {
            char effect[64];
            // shortenRate is a fraction, so 0.15 reads "-15%". It is rounded, not cut, because a
            // product such as 0.29 * 100 can land just below 29 and would then show as 28.
            std::snprintf(effect, sizeof effect, "-%d%%  -%s", static_cast<int>(std::lround(tool.shortenRate * 100)),
                          processing::clockText(tool.shortenTime).c_str());
            code->setString(effect);
        }
        ui::Button* use = ui::Button::create("btn_useNormal.png");
        const Size cs = cell->getContentSize();
        use->setAnchorPoint(Vec2(0.5f, 0));
        // The anchor is the middle of the button's bottom edge, so half its width is taken off to
        // bring its right edge to the row's: a 100 wide button in a 400 wide row sits at x 350.
        use->setPosition(Vec2(cs.width - use->getContentSize().width / 2, cs.height / 30));
        use->addTouchEventListener([this, key](Ref*, ui::TouchEventType t) {
            if (t != ui::TouchEventType::ENDED) return;
            MusicManager::playEffect(MusicManager::kClick);
            __onUseTools(key);
        });
        cell->addChild(use, 3);
        m_useButtons[key] = use;
        list->pushBackCustomItem(cell);
        any = true;
    }
    if (empty) empty->setVisible(!any);
    // The shop button is taken away on each call and added again only for an empty list, so
    // repeated calls neither stack buttons nor leave one beside new rows.
    m_pBrushBoilerBg->removeChildByTag(kGoShopTag);
    if (!any && empty) {
        ui::Button* go = ui::Button::create("btn_goShopNormal.png");
        go->setPosition(empty->getPosition() + Vec2(0, 60));
        go->addTouchEventListener([](Ref*, ui::TouchEventType t) {
            if (t != ui::TouchEventType::ENDED) return;
            MusicManager::playEffect(MusicManager::kClick);
            processing::pushShop();
        });
        m_pBrushBoilerBg->addChild(go, 3, kGoShopTag);
    }
}

void CBrushBoilerLayer::__onUseTools(int toolKey) {
    const boilerState before = CWorkshop::boiler(m_boilerKey);
    const CWorkshop::Refusal r = CWorkshop::useTool(m_boilerKey, toolKey, now());
    // On a refusal no effect plays and the workshop is not refreshed; the rows are only built
    // again from the stock, which may no longer match what was listed.
    if (r != CWorkshop::Refusal::None) {
        Log::error("%s : %s", "CBrushBoilerLayer::__onUseTools", CWorkshop::describe(r));
        addTools();
        return;
    }
    if (CStirFriedLayer* workshop = CStirFriedLayer::getInstance()) {
        playToolEffect(workshop, m_boilerKey, before.boilerLevel);
        workshop->refresh();
        workshop->__onIsHarvest();
    }
    addTools();
    // If the tool ended the fry, this starts closing the panel now instead of at the next tick.
    __onShowLeftTime();
}

// The box is the panel's own, so it closes with the panel; its barrier keeps
// touches off the workshop while it is open.
void CBrushBoilerLayer::__onBtnBrush() {
    if (m_bConfirmOpen) return;
    ConfirmBoxParams p;
    p.barrierTag = kConfirmTag;
    p.boxTag = kConfirmTag;
    p.boxPosition = Vec2(640, 360);
    showConfirmBox(
        this, ChineseWord::getInstance()->getWord15(), [this] { __onMessageBoxOK(); },
        [this] { __onMessageBoxCancle(); }, p);
    m_bConfirmOpen = true;
}

// The barrier and the box share kConfirmTag and removeChildByTag() takes one child a call, hence
// the loop until none is left. The flag makes a second call do nothing and lets __onBtnBrush()
// open a new box.
void CBrushBoilerLayer::__closeConfirm() {
    if (!m_bConfirmOpen) return;
    m_bConfirmOpen = false;
    while (getChildByTag(kConfirmTag)) removeChildByTag(kConfirmTag, true);
}

void CBrushBoilerLayer::__onMessageBoxOK() {
    __closeConfirm();
    onBrush();
}

void CBrushBoilerLayer::__onMessageBoxCancle() { __closeConfirm(); }

void CBrushBoilerLayer::onBrush() {
    // Asked again: the fry may have finished while the box was open.
    const CWorkshop::Refusal r = CWorkshop::brush(m_boilerKey);
    if (r != CWorkshop::Refusal::None) Log::error("%s : %s", "CBrushBoilerLayer::onBrush", CWorkshop::describe(r));
    // Refreshed after a refusal too: the boiler may have changed while the box was open, and the
    // call below then closes the panel.
    if (CStirFriedLayer* workshop = CStirFriedLayer::getInstance()) workshop->refresh();
    __onShowLeftTime();
}
