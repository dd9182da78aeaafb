/*
 * Builds the currency window from one of two layouts and wires its buttons by tag. In the gold
 * form a package button hands an exchange to the player panel, and the window closes only if that
 * accepts it. In the diamond form a package button opens the activities window in this one's
 * place. Handlers act on the ENDED touch, so a press that is dragged away does nothing.
 */
#include "View/BuyGDLayer.h"

#include <climits>

#include "Layouts/BuyDiamondLayout.h"
#include "Layouts/BuyGoldLayout.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/Notice.h"
#include "View/RoleLayer.h"
#include "View/SceneLinks.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;
using ui::TouchEventType;

namespace {

// Both layouts share the panel and its return button; a package button's tag is its amount.
namespace gold = layout::buy_gold::tag;
namespace diamond = layout::buy_diamond::tag;
// The code looks up the panel and the return button by the gold layout's tags in both forms; a
// diamond layout with other tags stops the build here instead of failing at run time.
static_assert(gold::panel == diamond::panel && gold::close == diamond::close);
constexpr int kMainImageTag = gold::panel;
constexpr int kReturnTag = gold::close;
constexpr int kGoldPackages[] = {gold::pack10, gold::pack20, gold::pack30};
constexpr int kTipButtons[] = {gold::tip201, gold::tip202, gold::tip203, gold::tip204, gold::tip205};
// Where the main scene puts the activities window.
constexpr int kActivityZ = 21;
constexpr int kDiamondPackages[] = {diamond::pack10, diamond::pack30, diamond::pack50, diamond::pack100};

}  // namespace

// init() takes the form, so creation is spelled out here: a failed init() drops the reference that
// new gave, a good one is handed to autorelease.
CBuyGDLayer* CBuyGDLayer::create(BuyGDLayerGD form) {
    auto* layer = new CBuyGDLayer();
    if (layer->init(form)) return autoreleased(layer);
    layer->release();
    return nullptr;
}

bool CBuyGDLayer::init(BuyGDLayerGD form) {
    if (!Layer::init()) return false;
    m_form = form;
    m_winSize = Director::getInstance()->getWinSize();
    return __initResouces();
}

bool CBuyGDLayer::__initResouces() {
    const bool gold = m_form == BUY_GD_GOLD;
    // This still counts as success: create() returns an empty layer and getMainImage() stays null,
    // whereas a layout that fails to load makes create() return null.
    if (!gold && m_form != BUY_GD_DIAMOND) return true;  // an unknown form shows nothing
    ui::Widget* root = ui::LayoutReader::load(gold ? kGoldLayout : kDiamondLayout);
    if (!root) return false;
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(root);
    m_pMainImage = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, kMainImageTag));
    if (!m_pMainImage) {
        Log::error("%s : %s", "CBuyGDLayer::__initResouces", "the layout has no main image 4");
        return false;
    }
    // Ties a button to a member handler. A tag the layout lacks is passed over, so a missing
    // button does not stop the window from opening.
    auto bind = [this](int tag, void (CBuyGDLayer::*handler)(Ref*, TouchEventType)) {
        if (ui::Widget* button = ui::findWidgetByTag(m_pMainImage, tag))
            button->addTouchEventListener([this, handler](Ref* s, TouchEventType t) { (this->*handler)(s, t); });
    };
    bind(kReturnTag, &CBuyGDLayer::__onReturn);
    if (gold) {
        for (int tag : kGoldPackages) bind(tag, &CBuyGDLayer::__sellDiamond);
        for (int tag : kTipButtons) bind(tag, &CBuyGDLayer::__onGoToSee);
    } else {
        for (int tag : kDiamondPackages) bind(tag, &CBuyGDLayer::__sellRMB);
    }
    return true;
}

void CBuyGDLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    removeFromParentAndCleanup(true);
}

void CBuyGDLayer::__sellDiamond(Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (type != TouchEventType::ENDED || !button) return;
    MusicManager::playEffect(MusicManager::kClick);
    const int diamonds = button->getTag();
    // Above INT_MAX / 1000 = 2147483 the gold would overflow an int. A negative tag would turn the
    // exchange round, taking gold and giving diamonds. A tag of 10 passes and becomes +10000 gold
    // and -10 diamonds.
    if (diamonds <= 0 || diamonds > INT_MAX / kGoldPerDiamond) return;
    CRoleLayer* role = CGameManager::getInstance()->getRoleLayer();
    if (!role) {
        Log::error("%s : %s", "CBuyGDLayer::__sellDiamond", "no player panel to exchange through");
        return;
    }
    // The panel refuses (with its diamond notice) when the player has too few.
    if (!role->headChangeData(0, diamonds * kGoldPerDiamond, -diamonds, true, true)) {
        // The window stays open, so a smaller package can still be chosen.
        Log::info("Diamond is not enough!!!!");
        return;
    }
    // Removal may free this layer, so the notice is built from the local amount and no member is
    // read after this.
    removeFromParentAndCleanup(true);
    showTimedNotice("兑换成功，获得 " + std::to_string(diamonds * kGoldPerDiamond) + " 金币");
}

void CBuyGDLayer::__onGoToSee(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
}

void CBuyGDLayer::__sellRMB(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Diamonds are not sold: they are earned by daily attendance, so the card
    // leads to the activities window where it is taken.
    Node* ui = CGameManager::getInstance()->getUILayer();
    Node* activities = ui ? scenelinks::createScreenLayer(scenelinks::ScreenLayer::Activity) : nullptr;
    // With no UI layer or no activities window the player keeps this window rather than ending up
    // with neither.
    if (!activities) return;
    activities->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
    ui->addChild(activities, kActivityZ);
    // Comes last because m_winSize is still needed to place the activities window.
    removeFromParentAndCleanup(true);
}
