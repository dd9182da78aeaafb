#include "View/BoilerUpdateLayer.h"

#include "Data/CDataRW.h"
#include "Model/CWorkshop.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/ImageViewSon.h"
#include "View/Notice.h"
#include "View/ProcessingSupport.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "View/StirFriedLayer.h"
#include <algorithm>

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

constexpr int kBgTag = 4;
constexpr int kUpgradeTag = 5;
constexpr int kNextTag = 53;
constexpr int kPreviousTag = 54;
constexpr int kCloseTag = 25;
constexpr int kBuyStoneTag = 47;
constexpr int kBuyBookTag = 48;
constexpr int kCurrentPictureTag = 30;
constexpr int kNextPictureTag = 31;
constexpr int kBoilerNameTag = 55;
constexpr int kBooksMissingTag = 42;
constexpr int kBooksNeededTag = 36;
constexpr int kChanceTag = 84;
constexpr int kGoldMissingTag = 43;
constexpr int kGoldNeededTag = 37;
constexpr int kLevelNextTag = 22;
constexpr int kLevelNowTag = 14;
constexpr int kLimitNextTag = 24;
constexpr int kLimitNowTag = 16;
constexpr int kNameNextTag = 21;
constexpr int kNameNowTag = 13;
constexpr int kQualityNextTag = 82;
constexpr int kQualityNowTag = 80;
constexpr int kRubyLabelTag = 56;
constexpr int kSapphireLabelTag = 32;
constexpr int kStonePictureTag = 27;
constexpr int kStonesMissingTag = 41;
constexpr int kStonesNeededTag = 35;
constexpr int kUnitsNextTag = 23;
constexpr int kUnitsNowTag = 15;

std::string num(int v) { return itemtext::format("%d", v); }

}  // namespace

CBoilerUpdateLayer* CBoilerUpdateLayer::create(int boilerKey) { return initOrDelete(new CBoilerUpdateLayer(boilerKey)); }

bool CBoilerUpdateLayer::init() {
    if (!Layer::init()) return false;
    ui::Widget* layout = ui::LayoutReader::load(kLayoutFile);
    if (!layout) return false;
    layout->setAnchorPoint(Vec2(0, 0));
    layout->setPosition(Vec2(0, 0));
    addChild(layout);
    m_pBg = ui::findWidgetByTag(layout, kBgTag);
    if (!m_pBg) return false;
    processing::bind(m_pBg, kCloseTag, [this] { removeFromParentAndCleanup(true); });
    processing::bind(m_pBg, kNextTag, [this] { __onAddOrSubBoiler(1); });
    processing::bind(m_pBg, kPreviousTag, [this] { __onAddOrSubBoiler(-1); });
    processing::bind(m_pBg, kUpgradeTag, [this] { __onUpdateBoiler(); });
    processing::bind(m_pBg, kBuyStoneTag, [this] { __onBuyNeed(kBuyStoneTag); });
    processing::bind(m_pBg, kBuyBookTag, [this] { __onBuyNeed(kBuyBookTag); });
    if (m_curBoilerKey < 1 || m_curBoilerKey > CWorkshop::kBoilerCount) m_curBoilerKey = 1;
    addUpdateBoiler(true);
    return true;
}

void CBoilerUpdateLayer::__onAddOrSubBoiler(int step) {
    if (m_bEffect) return;
    const int n = CWorkshop::kBoilerCount;
    m_curBoilerKey = (m_curBoilerKey - 1 + step + n) % n + 1;
    // Paging backwards skips locked boilers backwards too.
    for (int i = 0; i < n && CWorkshop::boiler(m_curBoilerKey).stirFriedState == CWorkshop::Locked; ++i)
        m_curBoilerKey = (m_curBoilerKey - 1 + (step < 0 ? -1 : 1) + n) % n + 1;
    addUpdateBoiler(true);
}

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
    m_curBoilerKey = key;
    if (enableButton) setActive(m_pBg, kUpgradeTag, true);

    const boilerStyle now = CWorkshop::style(b.boilerLevel);
    setText(m_pBg, kBoilerNameTag, b.name);
    processing::setPicture(m_pBg, kCurrentPictureTag, itemtext::format("boiler%d.png", b.boilerLevel));
    setText(m_pBg, kNameNowTag, now.name);
    setText(m_pBg, kLevelNowTag, num(b.boilerLevel));
    setText(m_pBg, kUnitsNowTag, num(now.num));
    setText(m_pBg, kLimitNowTag, num(now.levelLimit));
    setText(m_pBg, kQualityNowTag, now.quality);

    // Every flag from the records now, so a shortage made good shows at once.
    const CWorkshop::Requirements q = CWorkshop::requirements(key);
    m_isMaxLevel = q.maxLevel;
    m_isBookLacking = q.booksMissing > 0;
    m_isGoldLacking = q.goldMissing > 0;
    m_isRubyLacking = q.stoneKey == CWorkshop::kRubyKey && q.stonesMissing > 0;
    m_isSapphireLacking = q.stoneKey == CWorkshop::kSapphireKey && q.stonesMissing > 0;
    const bool ruby = q.stoneKey == CWorkshop::kRubyKey;
    if (ui::Widget* w = ui::findWidgetByTag(m_pBg, kRubyLabelTag)) w->setVisible(ruby);
    if (ui::Widget* w = ui::findWidgetByTag(m_pBg, kSapphireLabelTag)) w->setVisible(!ruby);
    processing::setPicture(m_pBg, kStonePictureTag, ruby ? "iv_redStone.png" : "iv_blueStone.png");
    if (m_isMaxLevel) {
        processing::setPicture(m_pBg, kNextPictureTag, itemtext::format("boiler%d.png", b.boilerLevel));
        setText(m_pBg, kNameNextTag, now.name);
        setText(m_pBg, kLevelNextTag, num(b.boilerLevel));
        setText(m_pBg, kUnitsNextTag, num(now.num));
        setText(m_pBg, kLimitNextTag, num(now.levelLimit));
        setText(m_pBg, kQualityNextTag, now.quality);
        setText(m_pBg, kChanceTag, "100%");
        for (int tag : {kStonesNeededTag, kBooksNeededTag, kGoldNeededTag, kStonesMissingTag, kBooksMissingTag, kGoldMissingTag}) setText(m_pBg, tag, "0");
        for (int tag : {kBuyStoneTag, kBuyBookTag, kUpgradeTag}) setActive(m_pBg, tag, false);
        return true;
    }
    const boilerStyle& next = q.next;
    processing::setPicture(m_pBg, kNextPictureTag, itemtext::format("boiler%d.png", next.key));
    setText(m_pBg, kNameNextTag, next.name);
    setText(m_pBg, kLevelNextTag, num(next.key));
    setText(m_pBg, kUnitsNextTag, num(next.num));
    setText(m_pBg, kLimitNextTag, num(next.levelLimit));
    setText(m_pBg, kQualityNextTag, next.quality);
    setText(m_pBg, kChanceTag, itemtext::format("%d%%", static_cast<int>(next.updateRate * 100 + 1e-9)));
    setText(m_pBg, kBooksNeededTag, num(next.technologBook));
    setText(m_pBg, kBooksMissingTag, num(q.booksMissing));
    setActive(m_pBg, kBuyBookTag, m_isBookLacking && !m_bEffect);
    setText(m_pBg, kGoldNeededTag, num(next.needGold));
    setText(m_pBg, kGoldMissingTag, num(q.goldMissing));
    setText(m_pBg, kStonesNeededTag, num(q.stonesNeeded));
    setText(m_pBg, kStonesMissingTag, num(q.stonesMissing));
    setActive(m_pBg, kBuyStoneTag, q.stonesMissing > 0 && !m_bEffect);
    return true;
}

void CBoilerUpdateLayer::__notice(const std::string& text) { processing::notice(this, text, Vec2(640, 360), 3.0f, 0.0f, 28); }

void CBoilerUpdateLayer::__onUpdateBoiler() {
    if (m_bEffect) return;
    addUpdateBoiler(false);
    ChineseWord* w = ChineseWord::getInstance();
    if (m_isMaxLevel) return __notice(w->getWord49());
    if (isLacking()) return __notice(w->getWord48());
    updateEffect(m_curBoilerKey);
}

void CBoilerUpdateLayer::__lock(bool locked) {
    m_bEffect = locked;
    for (int tag : {kUpgradeTag, kNextTag, kPreviousTag, kBuyStoneTag, kBuyBookTag}) setActive(m_pBg, tag, !locked);
}

// The effect's timing is the layer's own, so the draw and the unlocking happen
// even where an effect picture is missing.
void CBoilerUpdateLayer::updateEffect(int boilerKey) {
    __lock(true);
    constexpr float kFrame = 0.1f;
    constexpr int kFirstHalf = 18;
    constexpr float kRestSeconds = 3.0f;
    for (int tag : {kCurrentPictureTag, kNextPictureTag}) {
        ui::Widget* picture = ui::findWidgetByTag(m_pBg, tag);
        Sprite* effect = Sprite::createWithSpriteFrameName("updateEffect1.png");
        if (!picture || !effect) continue;
        effect->setAnchorPoint(Vec2(0.45f, 0.4f));
        effect->setPosition(picture->getPosition());
        m_pBg->addChild(effect, 10, kEffectTag);
        effect->runAction(Sequence::create({Animate::create(processing::frames("updateEffect", kFirstHalf, kFrame)),
                                            Animate::create(processing::frames("updateEffect", 36, kFrame, 19, kFirstHalf)),
                                            RemoveSelf::create()}));
    }
    runAction(Sequence::create({DelayTime::create(kFirstHalf * kFrame),
                                CallFunc::create([this, boilerKey] { beforeUpdateWrite(boilerKey); }),
                                DelayTime::create(std::max(kRestSeconds, kFirstHalf * kFrame)), CallFunc::create([this] {
                                    while (m_pBg->getChildByTag(kEffectTag)) m_pBg->removeChildByTag(kEffectTag);
                                    __lock(false);
                                    addUpdateBoiler(!m_isMaxLevel);
                                })}));
}

void CBoilerUpdateLayer::beforeUpdateWrite(int boilerKey) {
    const CWorkshop::Upgrade u = CWorkshop::upgrade(boilerKey, Random::nextDouble());
    if (u.refusal != CWorkshop::Refusal::None) {
        Log::error("%s : %s", "CBoilerUpdateLayer::beforeUpdateWrite", CWorkshop::describe(u.refusal));
        addUpdateBoiler(false);
        return;
    }
    ui::Widget* button = ui::findWidgetByTag(m_pBg, kUpgradeTag);
    const char* prefix = u.succeeded ? "updateSuccess" : "updateFailed";
    if (Sprite* result = Sprite::createWithSpriteFrameName(std::string(prefix) + "1.png"); result && button) {
        result->setPosition(button->getPosition());
        m_pBg->addChild(result, 11);
        result->runAction(Sequence::create(
            {Animate::create(processing::frames(prefix, u.succeeded ? 15 : 14, 0.2f)), RemoveSelf::create()}));
    }
    if (u.succeeded)
        if (CStirFriedLayer* workshop = CStirFriedLayer::getInstance()) workshop->refresh();
    addUpdateBoiler(false);
    __lock(true);
}

void CBoilerUpdateLayer::__onBuyNeed(int tag) {
    if (m_bEffect || getChildByTag(ConfirmBoxParams{}.boxTag)) return;
    const CWorkshop::Requirements q = CWorkshop::requirements(m_curBoilerKey);
    const bool stone = tag == kBuyStoneTag;
    const int toolKey = stone ? q.stoneKey : CWorkshop::kUpgradeBookKey;
    const int count = stone ? q.stonesMissing : q.booksMissing;
    if (toolKey == 0 || count <= 0) return;
    const updateTools tool = CDataRW::readUpdateToolsMessage(toolKey);
    ChineseWord* w = ChineseWord::getInstance();
    const std::string text = w->getWord16() + num(count * tool.buyDiamond) + w->getWord19() + w->getWord22() +
                             w->getWord21() + num(count) + (stone ? w->getWord19() : w->getWord18()) + tool.name +
                             w->getWord20();
    ConfirmBoxParams p;
    showConfirmBox(this, text, [this, tag, toolKey, count] { __onBuy(tag, toolKey, count); },
                   [this] { removeConfirmBox(this); }, p);
}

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
