/*
 * Shows the dialog for buying a number of one shop item and carries out the purchase. It is built
 * on the first onEnter(), not in init(), because the catalogue, the open tab and the tools level
 * come from the parent node. COffer supplies the price, the currency, the opening gate and the
 * purchase itself; the layer turns these into labels, warnings and the state of the buy button.
 * Changes of quantity go through __stepNum(). A purchase runs from __onBuyBtnClick() through
 * __buy() to __showNotice(), after which the dialog shrinks away.
 */
#include "View/BuyLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "Data/CDataRW.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/ImageViewSon.h"
#include "View/Notice.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "View/TradeSceneSupport.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {

constexpr const char* kLayoutFile = "pictures/buyUI/NewUI_1.ExportJson";
constexpr int kBgTag = 10;
constexpr int kCloseTag = 11;
constexpr int kBuyTag = 12;
constexpr int kPlusTag = 13;
constexpr int kMinusTag = 14;
constexpr int kNumTag = 21;
constexpr int kNameTag = 23;
constexpr int kLevelTag = 24;
constexpr int kTimeTag = 25;
constexpr int kTime2Tag = 26;
constexpr int kIncomeTag = 27;
constexpr int kExpTag = 28;
constexpr int kUserLevelTag = 29;
constexpr int kUserGoldTag = 30;
constexpr int kPictureTag = 31;
constexpr int kTotalTag = 34;
constexpr int kNotEnoughTag = 36;
constexpr int kFrameTag = 37;
constexpr int kInstructionTag = 40;
constexpr int kCurrencyTag = 45;
constexpr float kCloseSeconds = 0.2f;
constexpr float kBlinkSeconds = 0.5f;
constexpr const char* kRepeatKey = "CBuyLayer.repeat";
constexpr const char* kDiamondIcon = "iv_roleStone.png";

using itemtext::format;
using trade::setLabel;
using trade::setPicture;

void setPictureNamed(ui::Widget* root, const char* name, const std::string& picture) {
    if (auto* image = dynamic_cast<ui::ImageView*>(ui::findWidgetByName(root, name))) image->loadTexture(picture);
}

// The icons in front of the item's info lines (time, second time, income or price,
// experience), by name, with the tag of the line each stands for.
struct LineIcon {
    const char* name;
    int textTag;
};
constexpr LineIcon kLineIcons[] = {
    {"timeIcon", kTimeTag}, {"secondTimeIcon", kTime2Tag}, {"incomeIcon", kIncomeTag}, {"experienceIcon", kExpTag}};

// A line this kind of item leaves empty loses its icon too.
void hideIconsOfEmptyLines(ui::Widget* bg) {
    for (const LineIcon& line : kLineIcons) {
        ui::Widget* icon = ui::findWidgetByName(bg, line.name);
        auto* text = dynamic_cast<ui::Text*>(ui::findWidgetByTag(bg, line.textTag));
        if (icon && text) icon->setVisible(!text->getString().empty());
    }
}

// Whole hours as they are; the quick seeds ripen in parts of an hour, which
// cut to whole hours would all read "0".
std::string ripeningHours(double hours) {
    // Turns a number of hours into text without needless zeros: 6 gives "6", 2.5 gives "2.5" and
    // 1.25 stays as it is. A value that is not finite gives "0".
    if (!std::isfinite(hours)) return "0";
    if (hours == std::trunc(hours) || std::fabs(hours) >= 1e9) return std::to_string(static_cast<long long>(hours));
    // With two decimals there is always a point for the zero-stripping to stop at, so zeros before
    // it survive: 10.001 becomes "10.00", then "10." and, with the point dropped, "10".
    std::string text = itemtext::hours("%.2f%s", hours, "");
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A value too small for two decimals, such as 0.004, has shrunk to "0" by now. Exact zero was
    // answered above, so this is raised to "0.01" to keep it from reading as no time.
    return text == "0" || text == "-0" ? "0.01" : text;
}

// Under an hour the quick seeds read in minutes ("2分钟" rather than "0.03小时").
std::string ripeningTime(double hours, const std::string& hourWord) {
    // Half an hour reads as 30 minutes. 0.005 hours is 0.3 minutes and would round to 0, so the
    // result is held at 1 or more. Exact zero falls through to the hour text.
    if (std::isfinite(hours) && hours > 0 && hours < 1)
        return std::to_string(std::max(1L, std::lround(hours * 60))) + "分钟";
    return ripeningHours(hours) + hourWord;
}

}  // namespace

CBuyLayer::CBuyLayer(int key, ParentType parentType) : m_parentType(parentType), m_key(key) {}

CBuyLayer::~CBuyLayer() = default;

CBuyLayer* CBuyLayer::create(int key, ParentType parentType) { return initOrDelete(new CBuyLayer(key, parentType)); }

bool CBuyLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    return true;
}

// onEnter() can run again when the node comes back on stage; the flag keeps the layout, the
// listener and the offer from being set up twice.
void CBuyLayer::onEnter() {
    Layer::onEnter();
    if (m_bBuilt) return;
    m_bBuilt = true;
    __initResources();
}

// Runs however the dialog goes, by purchase, close button or with its parent, so this is where the
// repeat timer and the key listener end and the two shop screens get their key flag set to true
// again.
void CBuyLayer::onExit() {
    __stopRepeat();
    if (m_parentType == PARENT_SHOP || m_parentType == PARENT_STIR_FRIED_SHOP) {
        if (CBuyParent* parent = __parent()) parent->setIsKeyBoradListener(true);
    }
    trade::stopListening(m_pKeyboardListener);
    Layer::onExit();
}

// Null without a parent or when the parent is no CBuyParent, so callers test the result before
// using it.
CBuyParent* CBuyLayer::__parent() const { return dynamic_cast<CBuyParent*>(getParent()); }

// -1 matches none of the tabs compared in this code, so without a shop parent no fill method is
// chosen.
int CBuyLayer::__tab() const {
    CBuyParent* parent = __parent();
    return parent ? parent->getType() : -1;
}

// The catalogue owns the item. The pointer is looked up again for each use and is not kept, and it
// is null when m_key is not in the catalogue.
const CItemProperty* CBuyLayer::__item() const {
    auto it = m_catalogue.find(m_key);
    return it == m_catalogue.end() ? nullptr : it->second.get();
}

// Four separate reasons can hold the purchase back. __stepNum() lifts only the money block; the
// other three stay once set. Code that changes one of them has to call __updateBuyButton() for the
// button to follow.
bool CBuyLayer::isBuyEnabled() const { return !m_bOpeningBlock && !m_bMoneyBlock && !m_bBought && !m_bClosing; }

void CBuyLayer::__updateBuyButton() {
    if (!m_pBuyBtn) return;
    m_pBuyBtn->setTouchEnabled(isBuyEnabled());
    m_pBuyBtn->setBright(isBuyEnabled());
}

// --- building ----------------------------------------------------------------

void CBuyLayer::__initResources() {
    // Registered before the layout is loaded, so the Back key can close the dialog even if loading
    // fails and there is no close button.
    m_pKeyboardListener = trade::listenToKeys(this, [this](KeyCode key, Event* event) { __onKeyboard(key, event); });

    ui::Widget* layout = trade::addCentredLayout(this, kLayoutFile, Vec2(0, 0), 1, 1);
    if (!layout) {
        m_bOpeningBlock = true;
        return;
    }
    m_pIv_bg = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(layout, kBgTag));
    ui::Widget* root = m_pIv_bg ? static_cast<ui::Widget*>(m_pIv_bg) : layout;
    if (ui::Widget* close = ui::findWidgetByTag(root, kCloseTag))
        close->addTouchEventListener([this](Ref* s, TouchEventType t) { __onRemoveSelf(s, t); });
    // Both buttons share one handler, which tells them apart by tag.
    for (int tag : {kPlusTag, kMinusTag})
        if (ui::Widget* button = ui::findWidgetByTag(root, tag))
            button->addTouchEventListener([this](Ref* s, TouchEventType t) { __onAddOrSubNum(s, t); });
    m_pBuyBtn = dynamic_cast<ui::Button*>(ui::findWidgetByTag(root, kBuyTag));
    if (m_pBuyBtn) m_pBuyBtn->addTouchEventListener([this](Ref* s, TouchEventType t) { __onBuyBtnClick(s, t); });
    m_pFrame = ui::findWidgetByTag(root, kFrameTag);
    m_pNotEnough = ui::findWidgetByTag(root, kNotEnoughTag);

    // The order from here matters: __item() searches m_catalogue, the offer is made from that
    // item, and getUserInfo() and the fill methods then read the offer and m_unitPrice.
    if (CBuyParent* parent = __parent()) m_catalogue = parent->getCatalogueMap(parent->getType());
    const int tab = __tab();
    CBuyParent* parent = __parent();
    m_offer = COffer::make(m_parentType == PARENT_SHOP ? COffer::Shop::Plantation : COffer::Shop::Processing, tab,
                           m_key, __item(), parent ? parent->getToolsLevel() : 0);
    m_unitPrice = m_offer.unitPrice();
    getUserInfo();

    const bool known = __item() != nullptr;
    // On the plantation shop's tab 3 and the processing shop's tab 1 a missing item is not logged
    // as an error. The dialog still opens there, with buying blocked below.
    if (!known && !(m_parentType == PARENT_SHOP && tab == 3) && !(m_parentType == PARENT_STIR_FRIED_SHOP && tab == 1))
        Log::error("%s : %s", "CBuyLayer::__initResources", format("item %d is not in the shop", m_key).c_str());
    if (m_parentType == PARENT_SHOP) {
        // Each fill method uses __item() without a test, so "known" has to hold before one is
        // called.
        if (tab == 0 && known) __fillVirtualSeed();
        if (tab == 1 && known) __fillTrueSeed();
        if (tab == 2 && known) __fillTools();
    } else if (m_parentType == PARENT_STIR_FRIED_SHOP && tab == 0 && known) {
        __fillStirFriedTools();
    }
    // An item missing from the catalogue or from the offer has nothing to sell, so the block is
    // set directly and no gate is asked.
    if (known && m_offer.known())
        __openingCheck();
    else
        m_bOpeningBlock = true;
    if (m_pIv_bg) hideIconsOfEmptyLines(m_pIv_bg);
    __updateBuyButton();
}

void CBuyLayer::getUserInfo() {
    const CPlayer::State player = CPlayer::current();
    setLabel(m_pIv_bg, kUserLevelTag, format("Lv.%d", player.level));
    // The balance shown is the one the item is paid from.
    m_money = m_offer.money(player);
    setLabel(m_pIv_bg, kUserGoldTag, format("%d", m_money));
    // Gold needs no change here; the picture is swapped only for goods paid in diamonds.
    if (m_offer.currency() == COffer::Currency::Diamonds) setPictureNamed(m_pIv_bg, "playerCurrencyIcon", kDiamondIcon);
}

// The labels start at one piece, so the first total is the unit price; __stepNum() rewrites both.
void CBuyLayer::__fillCommon(const std::string& picture) {
    setLabel(m_pIv_bg, kNumTag, "1");
    setLabel(m_pIv_bg, kTotalTag, format("%d", m_unitPrice));
    if (m_pFrame) {
        setPicture(m_pFrame, kPictureTag, picture);
        // Item pictures are drawn for the grid cells; the dialog's frame is larger.
        if (ui::Widget* image = ui::findWidgetByTag(m_pFrame, kPictureTag)) image->setScale(1.5f);
    }
}

void CBuyLayer::__fillVirtualSeed() {
    const storemessage seed = __item()->getStoremessage();
    ChineseWord* words = ChineseWord::getInstance();
    __fillCommon(format("%d.png", m_key));
    setLabel(m_pIv_bg, kNameTag, seed.name);
    setLabel(m_pIv_bg, kLevelTag, format("Lv.%d", seed.level));
    // Each figure says what it is: first ripening, each later season, the yield
    // and its price a leaf, the experience a harvest and the seasons.
    setLabel(m_pIv_bg, kTimeTag, "成熟 " + ripeningTime(seed.repeningTime1, words->getWord3()));
    setLabel(m_pIv_bg, kTime2Tag, "再熟 " + ripeningTime(seed.repeningTime2, words->getWord3()));
    // A yield of 5 at 20 a leaf reads "产5片 每片20".
    setLabel(m_pIv_bg, kIncomeTag, format("产%d片", seed.teaNum) + format(" 每片%d", seed.income));
    setLabel(m_pIv_bg, kExpTag, format("经验%d", seed.empirical) + format(" 共%d季", seed.seasonCount));
    if (auto* text = dynamic_cast<ui::Text*>(ui::findWidgetByTag(m_pIv_bg, kInstructionTag))) {
        text->setString(seed.instruction);
        text->setFontSize(25);
    }
}

// Shows the same lines as a virtual seed; only the currency picture differs.
void CBuyLayer::__fillTrueSeed() {
    __fillVirtualSeed();
    setPicture(m_pIv_bg, kCurrencyTag, kDiamondIcon);
}

void CBuyLayer::__fillTools() {
    const storeFettilizer tool = __item()->getStoreFettilizer();
    setPicture(m_pIv_bg, kCurrencyTag, kDiamondIcon);
    // The type decides which lines have a meaning: 1 shows the time saved, 2 the experience, 3
    // neither. Lines set to empty text also lose their icon later, in hideIconsOfEmptyLines().
    switch (tool.type) {
        case 1:
            setLabel(m_pIv_bg, kTimeTag,
                     itemtext::hours("缩短%0.1f%s", tool.curtailTime, ChineseWord::getInstance()->getWord3()));
            setLabel(m_pIv_bg, kExpTag, "");
            break;
        case 2:
            // For this type curtailTime carries experience, not hours, and is printed without
            // decimals: 50 reads "经验50".
            setLabel(m_pIv_bg, kExpTag, itemtext::hours("经验%0.0lf%s", tool.curtailTime, ""));
            setLabel(m_pIv_bg, kTimeTag, "");
            break;
        case 3:
            setLabel(m_pIv_bg, kTimeTag, "");
            setLabel(m_pIv_bg, kExpTag, "");
            break;
        default:
            break;  // the layout's own lines stay
    }
    const std::string picture = itemtext::toolPicture(tool.type, m_key);
    setLabel(m_pIv_bg, kNumTag, "1");
    setLabel(m_pIv_bg, kTotalTag, format("%d", m_unitPrice));
    // toolPicture() can come back empty, and then the picture already in the layout stays. That is
    // why the number, total and picture are set here and not through __fillCommon().
    if (m_pFrame && !picture.empty()) setPicture(m_pFrame, kPictureTag, picture);
    setLabel(m_pIv_bg, kNameTag, tool.name);
    setLabel(m_pIv_bg, kLevelTag, "");
    setLabel(m_pIv_bg, kTime2Tag, "");
    setLabel(m_pIv_bg, kIncomeTag, format("单价%d", tool.price));
    setPictureNamed(m_pIv_bg, "incomeIcon", kDiamondIcon);  // that line is the price here
    setLabel(m_pIv_bg, kInstructionTag, tool.instruction);
}

void CBuyLayer::__fillStirFriedTools() {
    const updateTools tool = __item()->getUpdateTools();
    __fillCommon(format("stirFriedTools%d.png", m_key));
    setPicture(m_pIv_bg, kCurrencyTag, kDiamondIcon);
    setLabel(m_pIv_bg, kInstructionTag, tool.instruction);
    setLabel(m_pIv_bg, kNameTag, tool.name);
    // These tools have no level, times or experience to show; with the lines empty, only the price
    // keeps its icon.
    for (int tag : {kLevelTag, kTimeTag, kTime2Tag, kExpTag}) setLabel(m_pIv_bg, tag, "");
    setLabel(m_pIv_bg, kIncomeTag, format("单价%d", tool.buyDiamond));
    setPictureNamed(m_pIv_bg, "incomeIcon", kDiamondIcon);  // that line is the price here
}

// Asks the offer for one gate and shows one warning for it, so a player who fails several sees
// only the one COffer reports.
void CBuyLayer::__openingCheck() {
    const char* warning = nullptr;
    switch (m_offer.openingGate(CPlayer::current())) {
        case COffer::Gate::TeaArt:
            warning = "iv_teaArtLevelLess.png";
            break;
        case COffer::Gate::Level:
            warning = "iv_levelLess.png";
            break;
        case COffer::Gate::Money:
            warning = m_offer.kind() == COffer::Kind::Tool || m_offer.kind() == COffer::Kind::DiamondSeed
                          ? "iv_DiamondLess.png"
                          : "iv_moneyLess.png";
            // Records the money as already short, so __stepNum() does not lay a second warning
            // over this one.
            if (m_offer.kind() == COffer::Kind::GoldSeed) m_bIsAffordable = false;
            break;
        case COffer::Gate::None:
            break;
    }
    if (!warning) return;
    // Nothing lifts this block again, so changing the quantity cannot bring the buy button back.
    m_bOpeningBlock = true;
    // Added without a tag of its own: __stepNum() removes its warning by kWarningTag and must
    // leave this one in place.
    __addWarning(warning, Node::kInvalidTag);
}

// The anchor and the position put the picture in the frame's lower right corner. Without a frame
// no picture appears, but the block set by the caller still holds.
void CBuyLayer::__addWarning(const std::string& picture, int tag) {
    if (!m_pFrame) return;
    ui::ImageView* warning = ui::ImageView::create(picture);
    warning->setAnchorPoint(Vec2(1, 0));
    warning->setPosition(Vec2(m_pFrame->getContentSize().width, 0));
    m_pFrame->addChild(warning, 1, tag);
}

// Only the plantation shop's first tab is answered with the gold warning; the rest get the diamond
// one.
const char* CBuyLayer::__moneyWarning() const {
    return m_parentType == PARENT_SHOP && __tab() == 0 ? "iv_moneyLess.png" : "iv_DiamondLess.png";
}

// --- quantity ----------------------------------------------------------------

void CBuyLayer::__stepNum(bool plus) {
    m_num = COffer::step(m_num, plus);
    // Held as long long, because a large quantity times the price may not fit an int.
    const long long total = m_offer.total(m_num);
    // Acts only when the total crosses the balance. With 100 in hand, going from 90 to 120 adds
    // the warning and blocks buying, going on to 150 adds nothing more, and coming back to 90
    // removes both.
    if (m_bIsAffordable && m_money < total) {
        m_bMoneyBlock = true;
        __addWarning(__moneyWarning(), kWarningTag);
        m_bIsAffordable = false;
    } else if (!m_bIsAffordable && m_money >= total) {
        if (m_pFrame) m_pFrame->removeChildByTag(kWarningTag);
        m_bMoneyBlock = false;
        m_bIsAffordable = true;
    }
    setLabel(m_pIv_bg, kNumTag, format("%d", m_num));
    setLabel(m_pIv_bg, kTotalTag, std::to_string(total));
    __updateBuyButton();
}

void CBuyLayer::__onAddOrSubNum(Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    switch (type) {
        case TouchEventType::BEGAN:
            MusicManager::playEffect(MusicManager::kClick);
            // One step is taken on touch-down and the repeat starts only after kRepeatDelay, so a
            // short tap changes the number once and a held button keeps counting.
            __stepNum(button->getTag() == kPlusTag);
            // The timer's callback carries no sender; it reads the direction from this pointer.
            m_pLastBtn = button;
            schedule([this](float dt) { __onAddOrSub(dt); }, kRepeatInterval, Node::kRepeatForever, kRepeatDelay,
                     kRepeatKey);
            break;
        case TouchEventType::MOVED:
            if (!trade::keepsRepeating(button, button->getTag() == kPlusTag)) __stopRepeat();
            break;
        // A cancelled touch has to stop the timer as well, or the number would go on changing with
        // no finger on the button.
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            __stopRepeat();
            break;
    }
}

void CBuyLayer::__onAddOrSub(float) {
    if (m_pLastBtn) __stepNum(m_pLastBtn->getTag() == kPlusTag);
}

// Also called by the purchase, the closing and onExit(), which do not know whether a repeat is
// running.
void CBuyLayer::__stopRepeat() {
    unschedule(kRepeatKey);
    m_pLastBtn = nullptr;
}

// --- buying ------------------------------------------------------------------

void CBuyLayer::__onBuyBtnClick(Ref*, TouchEventType type) {
    // The state is asked again here and not left to the disabled button alone, since this is the
    // last check before the purchase.
    if (type != TouchEventType::ENDED || !isBuyEnabled()) return;
    MusicManager::playEffect(MusicManager::kClick);
    // The number must stand still from here on, because it is read for the purchase, for the total
    // and for the notice.
    __stopRepeat();
    std::string prefix, itemName;
    // A refused purchase leaves the dialog open and its flags as they were, so the player can
    // lower the number and try again.
    if (!__buy(prefix, itemName)) return;
    const long long total = m_offer.total(m_num);
    // Both flags are set before the shrinking starts. During those 0.2 s another press fails
    // isBuyEnabled() and Back returns early from __close(), so nothing is bought or closed twice.
    m_bBought = true;
    m_bClosing = true;
    __updateBuyButton();
    __showNotice(prefix, total, itemName);
    runAction(Sequence::create({ScaleTo::create(kCloseSeconds, 0.0001f), RemoveSelf::create()}));
}

// Returns true when the purchase went through. The prefix is filled in either way, the item name
// only on success, so the caller may use the name only after true.
bool CBuyLayer::__buy(std::string& prefix, std::string& itemName) {
    ChineseWord* words = ChineseWord::getInstance();
    prefix = m_offer.kind() == COffer::Kind::GoldSeed ? words->getWord1() : words->getWord24();
    const COffer::Purchase p = m_offer.buy(m_num);
    if (p.ok) {
        itemName = p.itemName;
        return true;
    }
    // Short of money (or a price beyond counting): the panel says why and the hint blinks.
    if (p.refusal == COffer::Refusal::Player || p.refusal == COffer::Refusal::Range) {
        // Only a Player refusal carries a reason the player panel can show; for Range just the
        // hint blinks. Other refusals return false without a message.
        if (p.refusal == COffer::Refusal::Player)
            if (CRoleLayer* role = CGameManager::getInstance()->getRoleLayer())
                role->showRefusal(p.player.refusal, true, true);
        __notEnough();
    }
    return false;
}

void CBuyLayer::__showNotice(const std::string& prefix, long long total, const std::string& itemName) {
    // The notice hangs on the parent, not on this layer, which is about to shrink and be removed.
    Node* parent = getParent();
    if (!parent) return;
    ChineseWord* words = ChineseWord::getInstance();
    const std::string text =
        prefix + std::to_string(total) + words->getWord2() + format("%d", m_num) + words->getWord9() + itemName;
    ui::ImageView* box = ui::ImageView::create("messagebox_bg.png");
    const Size size = box->getContentSize();
    ui::Text* label = ui::Text::create(text, "", 30);
    label->setTextColor(Color3B{0, 0, 0});
    fitTextInBox(label, size);
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    box->addChild(label);
    // The window centre is converted into the parent's own coordinates, so the box is centred even
    // if the parent is not at the origin.
    box->setPosition(parent->convertToNodeSpace(Vec2(m_winSize.width / 2, m_winSize.height / 2)));
    // Clears the notice of an earlier purchase, so that two boxes do not lie on top of each other.
    parent->removeChildByTag(kNoticeTag);
    parent->addChild(box, kNoticeZ, kNoticeTag);
    if (CBuyParent* shop = __parent()) {
        shop->removeMessageBox();
        // Lets the shop behind the dialog show the balance left after the purchase.
        shop->getUserInfo();
    }
}

void CBuyLayer::__notEnough() {
    if (!m_pNotEnough) return;
    // A new press may interrupt a running blink. Stopping it and restoring full opacity starts the
    // next one clean instead of from a half-faded picture; it then lasts 1 s and hides again.
    m_pNotEnough->stopAllActions();
    m_pNotEnough->setOpacity(255);
    m_pNotEnough->runAction(Sequence::create(
        {Show::create(), FadeOut::create(kBlinkSeconds), FadeIn::create(kBlinkSeconds), Hide::create()}));
}

// --- closing -----------------------------------------------------------------

void CBuyLayer::__onRemoveSelf(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    __close();
}

void CBuyLayer::__onKeyboard(KeyCode key, Event* event) {
    if (key != KeyCode::Back) return;
    // Stopped here so that one press of Back closes this dialog only and does not also reach
    // listeners behind it.
    if (event) event->stopPropagation();
    __close();
}

void CBuyLayer::__close() {
    if (m_bClosing) return;
    // Set before __updateBuyButton(), which reads it through isBuyEnabled() and so turns the buy
    // button off while the dialog shrinks.
    m_bClosing = true;
    MusicManager::playEffect(MusicManager::kClick);
    __stopRepeat();
    __updateBuyButton();
    trade::shrinkAway(this, kCloseSeconds, kBarrierTag);
}
