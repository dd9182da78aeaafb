/*
 * Shows a boiler beside its next level with the cost of getting there, and runs the upgrade and
 * the purchase of missing materials. addUpdateBoiler is the centre: paging, buying and upgrading
 * all end in it, and it rebuilds the texts, shortage flags and buttons from CWorkshop's records.
 * An upgrade passes from __onUpdateBoiler, which checks the flags, to updateEffect, which locks
 * the buttons and times the steps, and then to beforeUpdateWrite, which makes the draw. While
 * m_bEffect is set, paging, buying and a second upgrade are refused.
 */
#include "View/BoilerUpdateLayer.h"

#include <algorithm>
#include "Data/CDataRW.h"
#include "Layouts/BoilerUpdateLayout.h"
#include "Model/CWorkshop.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/ImageViewSon.h"
#include "View/Notice.h"
#include "View/ProcessingSupport.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "View/StirFriedLayer.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using namespace engine;
using processing::setActive;
using processing::setText;

namespace {

namespace tags = layout::boiler_update::tag;

std::string num(int v) { return itemtext::format("%d", v); }

// A column of the comparison: a boiler's picture and figures.
struct Column {
    // Layout tags, not values: showColumn fills either side of the comparison through the same
    // code, given kNow or kNext.
    int picture, name, level, units, limit, quality;
};
constexpr Column kNow{tags::current, tags::nameNow, tags::levelNow, tags::unitsNow, tags::limitNow, tags::qualityNow};
constexpr Column kNext{tags::nextLevel, tags::nameNext,  tags::levelNext,
                       tags::unitsNext, tags::limitNext, tags::qualityNext};

void showColumn(engine::Node* bg, const Column& c, int level, const boilerStyle& style) {
    processing::setPicture(bg, c.picture, itemtext::format("boiler%d.png", level));
    setText(bg, c.name, style.name);
    setText(bg, c.level, num(level));
    setText(bg, c.units, num(style.num));
    setText(bg, c.limit, num(style.levelLimit));
    setText(bg, c.quality, style.quality);
}

}  // namespace

CBoilerUpdateLayer* CBoilerUpdateLayer::create(int boilerKey) {
    return initOrDelete(new CBoilerUpdateLayer(boilerKey));
}

bool CBoilerUpdateLayer::init() {
    if (!Layer::init()) return false;
    ui::Widget* layout = ui::LayoutReader::load(layout::boiler_update::kFile);
    if (!layout) return false;
    layout->setAnchorPoint(Vec2(0, 0));
    layout->setPosition(Vec2(0, 0));
    addChild(layout);
    m_pBg = ui::findWidgetByTag(layout, tags::panel);
    if (!m_pBg) return false;
    processing::bind(m_pBg, tags::close, [this] { removeFromParentAndCleanup(true); });
    processing::bind(m_pBg, tags::next, [this] { __onAddOrSubBoiler(1); });
    processing::bind(m_pBg, tags::previous, [this] { __onAddOrSubBoiler(-1); });
    processing::bind(m_pBg, tags::upgrade, [this] { __onUpdateBoiler(); });
    processing::bind(m_pBg, tags::buyStones, [this] { __onBuyNeed(tags::buyStones); });
    processing::bind(m_pBg, tags::buyBooks, [this] { __onBuyNeed(tags::buyBooks); });
    // Boiler keys run from 1 to kBoilerCount; an outside key falls back to 1 before the first
    // drawing, which looks the boiler up by it.
    if (m_curBoilerKey < 1 || m_curBoilerKey > CWorkshop::kBoilerCount) m_curBoilerKey = 1;
    addUpdateBoiler(true);
    return true;
}

void CBoilerUpdateLayer::__onAddOrSubBoiler(int step) {
    if (m_bEffect) return;
    const int n = CWorkshop::kBoilerCount;
    // Keys are 1-based, so the wrap is done on key - 1. Adding n keeps the left side of % from
    // going negative: with 4 boilers, stepping back from 1 gives (0 - 1 + 4) % 4 + 1 = 4, and
    // stepping on from 4 gives 1.
    m_curBoilerKey = (m_curBoilerKey - 1 + step + n) % n + 1;
    // Paging backwards skips locked boilers backwards too.
    for (int i = 0; i < n && CWorkshop::boiler(m_curBoilerKey).stirFriedState == CWorkshop::Locked; ++i)
        m_curBoilerKey = (m_curBoilerKey - 1 + (step < 0 ? -1 : 1) + n) % n + 1;
    addUpdateBoiler(true);
}

// Draws the current boiler, moving forwards past locked ones for at most n steps. If none is
// unlocked, or the record has key 0, the panel is hidden and false is returned. Passing false for
// enableButton leaves the upgrade button as it was, which a redraw during the effect relies on.
bool CBoilerUpdateLayer::addUpdateBoiler(bool enableButton) {
    const int n = CWorkshop::kBoilerCount;
    int key = m_curBoilerKey;
    boilerState b = CWorkshop::boiler(key);
    for (int i = 0; i < n && b.stirFriedState == CWorkshop::Locked; ++i) {
        key = key % n + 1;
        b = CWorkshop::boiler(key);
    }
    if (b.stirFriedState == CWorkshop::Locked || b.key == 0) {
        m_pBg->setVisible(false);
        return false;
    }
    m_pBg->setVisible(true);
    // Stored only once a usable boiler is found, so later purchases and upgrades act on the one
    // shown.
    m_curBoilerKey = key;
    if (enableButton) setActive(m_pBg, tags::upgrade, true);

    const boilerStyle now = CWorkshop::style(b.boilerLevel);
    setText(m_pBg, tags::boilerName, b.name);
    showColumn(m_pBg, kNow, b.boilerLevel, now);

    // Every flag from the records now, so a shortage made good shows at once.
    const CWorkshop::Requirements q = CWorkshop::requirements(key);
    m_isMaxLevel = q.maxLevel;
    m_isBookLacking = q.booksMissing > 0;
    m_isGoldLacking = q.goldMissing > 0;
    m_isRubyLacking = q.stoneKey == CWorkshop::kRubyKey && q.stonesMissing > 0;
    m_isSapphireLacking = q.stoneKey == CWorkshop::kSapphireKey && q.stonesMissing > 0;
    const bool ruby = q.stoneKey == CWorkshop::kRubyKey;
    if (ui::Widget* w = ui::findWidgetByTag(m_pBg, tags::rubyLabel)) w->setVisible(ruby);
    // Any stone other than the ruby shows the sapphire label and the blue picture.
    if (ui::Widget* w = ui::findWidgetByTag(m_pBg, tags::sapphireLabel)) w->setVisible(!ruby);
    processing::setPicture(m_pBg, tags::stone, ruby ? "iv_redStone.png" : "iv_blueStone.png");
    // With no next level, both columns show the present one, the costs read 0 and the three
    // buttons go off, whatever enableButton says.
    if (m_isMaxLevel) {
        showColumn(m_pBg, kNext, b.boilerLevel, now);
        setText(m_pBg, tags::chance, "100%");
        for (int tag : {tags::stonesNeeded, tags::booksNeeded, tags::goldNeeded, tags::stonesMissing,
                        tags::booksMissing, tags::goldMissing})
            setText(m_pBg, tag, "0");
        for (int tag : {tags::buyStones, tags::buyBooks, tags::upgrade}) setActive(m_pBg, tag, false);
        return true;
    }
    const boilerStyle& next = q.next;
    showColumn(m_pBg, kNext, next.key, next);
    // The cast cuts off decimals, and the small addition makes up for binary rounding: 0.29 * 100
    // in double is 28.999999999999996, which would otherwise show as 28%.
    setText(m_pBg, tags::chance, itemtext::format("%d%%", static_cast<int>(next.updateRate * 100 + 1e-9)));
    setText(m_pBg, tags::booksNeeded, num(next.technologBook));
    setText(m_pBg, tags::booksMissing, num(q.booksMissing));
    // A buy button is active just when something is missing and no effect is running.
    setActive(m_pBg, tags::buyBooks, m_isBookLacking && !m_bEffect);
    setText(m_pBg, tags::goldNeeded, num(next.needGold));
    setText(m_pBg, tags::goldMissing, num(q.goldMissing));
    setText(m_pBg, tags::stonesNeeded, num(q.stonesNeeded));
    setText(m_pBg, tags::stonesMissing, num(q.stonesMissing));
    setActive(m_pBg, tags::buyStones, q.stonesMissing > 0 && !m_bEffect);
    return true;
}

void CBoilerUpdateLayer::__notice(const std::string& text) {
    processing::notice(this, text, Vec2(640, 360), 3.0f, 0.0f, 28);
}

void CBoilerUpdateLayer::__onUpdateBoiler() {
    if (m_bEffect) return;
    // Refreshes the flags tested below, as the records may have changed since the last drawing.
    addUpdateBoiler(false);
    ChineseWord* w = ChineseWord::getInstance();
    if (m_isMaxLevel) return __notice(w->getWord49());
    if (isLacking()) return __notice(w->getWord48());
    updateEffect(m_curBoilerKey);
}

// Unlocking turns on all five buttons regardless of shortages, so addUpdateBoiler must follow to
// switch off those that do not apply. The close button is not locked.
void CBoilerUpdateLayer::__lock(bool locked) {
    m_bEffect = locked;
    for (int tag : {tags::upgrade, tags::next, tags::previous, tags::buyStones, tags::buyBooks})
        setActive(m_pBg, tag, !locked);
}

// The effect's timing is the layer's own, so the draw and the unlocking happen
// even where an effect picture is missing.
void CBoilerUpdateLayer::updateEffect(int boilerKey) {
    __lock(true);
    constexpr float kFrame = 0.1f;
    constexpr int kFirstHalf = 18;
    constexpr float kRestSeconds = 3.0f;
    for (int tag : {tags::current, tags::nextLevel}) {
        ui::Widget* picture = ui::findWidgetByTag(m_pBg, tag);
        Sprite* effect = Sprite::createWithSpriteFrameName("updateEffect1.png");
        if (!picture || !effect) continue;
        effect->setAnchorPoint(Vec2(0.45f, 0.4f));
        effect->setPosition(picture->getPosition());
        m_pBg->addChild(effect, 10, kEffectTag);
        effect->runAction(Sequence::create(
            {Animate::create(processing::frames("updateEffect", kFirstHalf, kFrame)),
             Animate::create(processing::frames("updateEffect", 36, kFrame, 19, kFirstHalf)), RemoveSelf::create()}));
    }
    // The draw comes after 18 * 0.1 = 1.8 seconds, and the unlocking max(3.0, 1.8) = 3.0 seconds
    // later, 4.8 in total.
    runAction(Sequence::create(
        {DelayTime::create(kFirstHalf * kFrame), CallFunc::create([this, boilerKey] { beforeUpdateWrite(boilerKey); }),
         DelayTime::create(std::max(kRestSeconds, kFirstHalf * kFrame)), CallFunc::create([this] {
             while (m_pBg->getChildByTag(kEffectTag)) m_pBg->removeChildByTag(kEffectTag);
             __lock(false);
             // Must come after the unlocking, since it reads m_bEffect to decide on the buy
             // buttons.
             addUpdateBoiler(!m_isMaxLevel);
         })}));
}

// Runs in the middle of the effect. On a refusal it logs and redraws without a result picture; the
// buttons stay locked until the last step of updateEffect.
void CBoilerUpdateLayer::beforeUpdateWrite(int boilerKey) {
    const CWorkshop::Upgrade u = CWorkshop::upgrade(boilerKey, Random::nextDouble());
    if (u.refusal != CWorkshop::Refusal::None) {
        Log::error("%s : %s", "CBoilerUpdateLayer::beforeUpdateWrite", CWorkshop::describe(u.refusal));
        addUpdateBoiler(false);
        return;
    }
    ui::Widget* button = ui::findWidgetByTag(m_pBg, tags::upgrade);
    const char* prefix = u.succeeded ? "updateSuccess" : "updateFailed";
    if (Sprite* result = Sprite::createWithSpriteFrameName(std::string(prefix) + "1.png"); result && button) {
        result->setPosition(button->getPosition());
        m_pBg->addChild(result, 11);
        // Success plays 15 * 0.2 = 3.0 seconds and failure 2.8, so both fit in the pause before
        // unlocking. Order 11 puts the result above the effects at 10.
        result->runAction(Sequence::create(
            {Animate::create(processing::frames(prefix, u.succeeded ? 15 : 14, 0.2f)), RemoveSelf::create()}));
    }
    if (u.succeeded)
        if (CStirFriedLayer* workshop = CStirFriedLayer::getInstance()) workshop->refresh();
    addUpdateBoiler(false);
    __lock(true);
}

// Offers exactly the missing amount, so 3 missing stones at 5 diamonds each are quoted at 15.
// Nothing happens while a confirm box is already open or when nothing is lacking.
void CBoilerUpdateLayer::__onBuyNeed(int tag) {
    if (m_bEffect || getChildByTag(ConfirmBoxParams{}.boxTag)) return;
    const CWorkshop::Requirements q = CWorkshop::requirements(m_curBoilerKey);
    const bool stone = tag == tags::buyStones;
    const int toolKey = stone ? q.stoneKey : CWorkshop::kUpgradeBookKey;
    const int count = stone ? q.stonesMissing : q.booksMissing;
    if (toolKey == 0 || count <= 0) return;
    const updateTools tool = CDataRW::readUpdateToolsMessage(toolKey);
    ChineseWord* w = ChineseWord::getInstance();
    const std::string text = w->getWord16() + num(count * tool.buyDiamond) + w->getWord19() + w->getWord22() +
                             w->getWord21() + num(count) + (stone ? w->getWord19() : w->getWord18()) + tool.name +
                             w->getWord20();
    ConfirmBoxParams p;
    showConfirmBox(
        this, text, [this, tag, toolKey, count] { __onBuy(tag, toolKey, count); }, [this] { removeConfirmBox(this); },
        p);
}

// Closes the confirm box first, whatever the outcome. Too few diamonds leads to the shortage
// message; after a purchase the redraw recounts what is missing and turns the upgrade button on,
// unless the boiler is at its top level.
void CBoilerUpdateLayer::__onBuy(int, int toolKey, int count) {
    removeConfirmBox(this);
    const updateTools tool = CDataRW::readUpdateToolsMessage(toolKey);
    const CWorkshop::Refusal r = CWorkshop::buyTool(toolKey, count);
    if (r == CWorkshop::Refusal::Diamonds) {
        Log::info("%s", "diamond is not enough!!!!!");
        return processing::tellShortage(false, true);
    }
    if (r != CWorkshop::Refusal::None) return;
    processing::notice(this, ChineseWord::getInstance()->getWord24() + num(count * tool.buyDiamond), Vec2(640, 360));
    addUpdateBoiler(true);
}
