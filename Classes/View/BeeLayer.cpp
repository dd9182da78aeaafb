/*
 * Runs the hive window on top of CHoney, which supplies the stock, level and prices; the layer
 * keeps the quantity being sold and the stock seen when the sell panel opened. init loads the
 * layout, finds its three panels, binds the buttons and starts the looping animations. The touch
 * handlers act on the ENDED event alone, so one tap runs a handler once. A sale goes from
 * __onSellHoney, which sets the quantity, through the minus and plus buttons to __onSellHoney2,
 * which asks CHoney to sell and then redraws the main panel.
 */
#include "View/BeeLayer.h"

#include <string>

#include "Data/CDataRW.h"
#include "Layouts/BeeLayout.h"
#include "Model/CHoney.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/Notice.h"
#include "View/RewardWindow.h"
#include "View/SceneFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {

namespace tags = layout::bee::tag;

void click() { MusicManager::playEffect(MusicManager::kClick); }

// The dynamic_cast gives null for a missing tag or a widget of another kind, so such a text is
// skipped and the window still opens.
void setText(ui::Widget* in, int tag, const std::string& s) {
    if (auto* t = dynamic_cast<ui::Text*>(ui::findWidgetByTag(in, tag))) t->setString(s);
}

// One pass lasts count times delay seconds, so 5 frames at 0.3 take 1.5 seconds; repeating is left
// to the caller.
Animation* frames(const std::string& prefix, int count, float delay) {
    return Animation::create(SpriteFrameCache::getInstance()->getFrameSeries(prefix, count), delay, 1);
}
}  // namespace

CBeeLayer* CBeeLayer::create() { return initOrDelete(new CBeeLayer()); }

bool CBeeLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    return __initResouces();
}

// A missing layout or panel returns false, which makes init fail. The panel check has to come
// before the binding and the texts, since later code uses the three pointers without testing them.
bool CBeeLayer::__initResouces() {
    ui::Widget* root = rewardwindow::loadCentred(this, layout::bee::kFile);
    if (!root) return false;
    m_pMainPanel = ui::findWidgetByTag(root, tags::main);
    m_pUpdatePanel = ui::findWidgetByTag(root, tags::upgradeDialog);
    m_pSellPanel = ui::findWidgetByTag(root, tags::sellDialog);
    if (!m_pMainPanel || !m_pUpdatePanel || !m_pSellPanel) {
        Log::error("%s : %s", "CBeeLayer::__initResouces", "the layout lacks a panel");
        return false;
    }
    // The inner lambda runs long after this function has returned, so it holds the handler by
    // value.
    auto bind = [this](ui::Widget* in, int tag, void (CBeeLayer::*handler)(Ref*, TouchEventType)) {
        rewardwindow::bind(in, tag, [this, handler](Ref* s, TouchEventType t) { (this->*handler)(s, t); });
    };
    bind(m_pMainPanel, tags::close, &CBeeLayer::__onReturn);
    bind(m_pMainPanel, tags::sell, &CBeeLayer::__onSellHoney);
    bind(m_pMainPanel, tags::upgrade, &CBeeLayer::__onUpdateHoneycomb);
    bind(m_pUpdatePanel, tags::back, &CBeeLayer::__onUpdateReturn);
    bind(m_pUpdatePanel, tags::ok, &CBeeLayer::__onUpdateOK);
    __refreshHoney();
    setText(m_pMainPanel, tags::description, CDataRW::readChineseWordData(4).content);
    setText(m_pMainPanel, tags::level, std::to_string(CHoney::level()));
    initAllAction();
    return true;
}

// Call this after a change to the stock or level. The sell button needs at least 1 honey, so an
// empty hive cannot open the sell panel.
void CBeeLayer::__refreshHoney() {
    const int honey = CHoney::stock();
    setText(m_pMainPanel, tags::honey, std::to_string(honey));
    setText(m_pMainPanel, tags::level, std::to_string(CHoney::level()));
    rewardwindow::setUsable(ui::findWidgetByTag(m_pMainPanel, tags::sell), honey >= 1);
}

void CBeeLayer::initAllAction() {
    const Size size = m_pMainPanel->getContentSize();
    if (Sprite* plate = Sprite::createWithSpriteFrameName("act_honeycombPlate1.png")) {
        // Anchored at the middle of its top edge, the plate swings like a pendulum. The two turns
        // of 30 and -30 degrees cancel out, so the endless repeat does not drift; a full swing
        // takes 1.4 seconds.
        plate->setAnchorPoint(Vec2(0.5f, 1));
        plate->setPosition(Vec2(size.width / 2, size.height));
        m_pMainPanel->addChild(plate, 2);
        plate->runAction(
            RepeatForever::create(Sequence::create({RotateBy::create(0.7f, 30), RotateBy::create(0.7f, -30)})));
    }
    ui::Widget* frame = ui::findWidgetByTag(m_pMainPanel, tags::honeycomb);
    // Without the honeycomb widget the animations fall back to a point a quarter of the way across
    // the panel, at half its height.
    const Vec2 at = frame ? frame->getPosition() : Vec2(size.width / 4, size.height / 2);
    struct Loop {
        const char* first;
        const char* prefix;
        int count;
        float delay;
        Vec2 offset;
    };
    // Offsets are added to the honeycomb's position: the second sprite sits 30 to the left and 85
    // up. Both loops last 1.5 seconds, 5 frames of 0.3 and 3 of 0.5.
    const Loop loops[] = {{"act_honeycomb1.png", "act_honeycomb", 5, 0.3f, Vec2(0, 10)},
                          {"act_toppeOver1.png", "act_toppeOver", 3, 0.5f, Vec2(-30, 85)}};
    for (const Loop& l : loops) {
        Sprite* s = Sprite::createWithSpriteFrameName(l.first);
        if (!s) continue;
        s->setPosition(at + l.offset);
        m_pMainPanel->addChild(s, 2);
        s->runAction(RepeatForever::create(Animate::create(frames(l.prefix, l.count, l.delay))));
    }
}

void CBeeLayer::__showQuantity() {
    setText(m_pSellPanel, tags::quantity, std::to_string(m_quantity));
    setText(m_pSellPanel, tags::total, std::to_string(m_quantity * CHoney::kPrice));
}

// Reads the stock afresh at each opening and starts with the whole of it selected, so with 12
// honey the panel opens at 12. The price and quantity are written before the panel is shown.
void CBeeLayer::__onSellHoney(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    m_maxHoney = CHoney::stock();
    m_quantity = m_maxHoney;
    setText(m_pSellPanel, tags::unitPrice, std::to_string(CHoney::kPrice));
    __showQuantity();
    m_pSellPanel->setVisible(true);
    m_pSellPanel->setLocalZOrder(2);
    if (m_bIsSellBound) return;
    // Bound once: binding again at each opening would run every tap twice.
    m_bIsSellBound = true;
    auto bind = [this](int tag, void (CBeeLayer::*handler)(Ref*, TouchEventType)) {
        rewardwindow::bind(m_pSellPanel, tag, [this, handler](Ref* s, TouchEventType t) { (this->*handler)(s, t); });
    };
    bind(tags::sellClose, &CBeeLayer::__onSellClose);
    bind(tags::sellNow, &CBeeLayer::__onSellHoney2);
    bind(tags::minus, &CBeeLayer::__onSubHoneyNum);
    bind(tags::plus, &CBeeLayer::__onAddHoneyNum);
}

void CBeeLayer::__onSellClose(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    m_pSellPanel->setVisible(false);
    m_pSellPanel->setLocalZOrder(0);
}

void CBeeLayer::__onSubHoneyNum(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    // The limit is the stock read at the opening, not the present one; CHoney decides the new
    // quantity from the two numbers.
    m_quantity = CHoney::less(m_quantity, m_maxHoney);
    __showQuantity();
}

void CBeeLayer::__onAddHoneyNum(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    m_quantity = CHoney::more(m_quantity, m_maxHoney);
    __showQuantity();
}

// A refused sale is logged and leaves the panel open with its quantity unchanged.
void CBeeLayer::__onSellHoney2(Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (type != TouchEventType::ENDED || !button) return;
    click();
    if (CHoney::sell(m_quantity) != CHoney::Refusal::None) {
        Log::warning("%s : %d honey could not be sold", "CBeeLayer::__onSellHoney2", m_quantity);
        return;
    }
    // The button stays off until the notice's callback runs, otherwise a second tap meanwhile
    // would sell the same quantity again.
    button->setTouchEnabled(false);
    __refreshHoney();
    rewardwindow::notice(this, ChineseWord::getInstance()->getWord55(), false, 1, [this, button](Node* box, Node*) {
        if (box) box->removeFromParentAndCleanup(true);
        m_pSellPanel->setVisible(false);
        m_pSellPanel->setLocalZOrder(0);
        button->setTouchEnabled(true);
    });
}

void CBeeLayer::__onUpdateHoneycomb(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    m_pUpdatePanel->setVisible(true);
    m_pUpdatePanel->setLocalZOrder(2);
}

void CBeeLayer::__onUpdateReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    m_pUpdatePanel->setVisible(false);
    m_pUpdatePanel->setLocalZOrder(0);
}

void CBeeLayer::__onUpdateOK(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    // The price is read before upgrading because it depends on the level; read afterwards, the
    // notice would quote the price of the following upgrade.
    const int price = CHoney::upgradePrice(CHoney::level());
    switch (CHoney::upgrade()) {
        case CHoney::Upgrade::Done:
            __refreshHoney();
            showTimedNotice("花费" + std::to_string(price) + "金币，蜂巢升到" + std::to_string(CHoney::level()) +
                            "级，每天会有更多蜜蜂飞来");
            break;
        case CHoney::Upgrade::Top:
            showTimedNotice("蜂巢已经是最高级了");
            break;
        case CHoney::Upgrade::Gold:
            showTimedNotice("升级需要" + std::to_string(price) + "金币，金币不够");
            break;
        case CHoney::Upgrade::Store:
            break;
    }
    m_pUpdatePanel->setVisible(false);
    m_pUpdatePanel->setLocalZOrder(0);
}

void CBeeLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    click();
    removeFromParentAndCleanup(true);
}
