#pragma once
// The modal dialog that buys one kind of item in a chosen quantity (1 to 100):
// it shows the item's catalogue data, checks level, tea-art level and money,
// takes the money through the player panel and puts the goods in the bag (or
// applies experience at once).
#include <string>

#include "Data/CItemProperty.h"
#include "Model/COffer.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class EventListenerKeyboard;
class Event;
class Ref;
enum class KeyCode;
namespace ui {
class Button;
class ImageView;
class Text;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

enum ParentType {
    PARENT_SHOP = 0,             // CShopScene
    PARENT_STIR_FRIED_SHOP = 1,  // CStirFriedShopScene
};

// What the dialog needs of the shop that opened it. The dialog is added to
// the shop's layer and finds it as its parent.
class CBuyParent {
public:
    virtual ~CBuyParent() = default;
    // The shop's current tab.
    virtual int getType() const = 0;
    // Highest seed level the player's tea-art grade allows.
    virtual int getToolsLevel() const = 0;
    // The catalogue map of a tab (seeds, tools, decoration); every shop keeps
    // the rows it shows there.
    virtual const ItemMap& getCatalogueMap(int tab) const = 0;
    virtual void getUserInfo() = 0;
    virtual void removeMessageBox() = 0;
    virtual void setIsKeyBoradListener(bool enabled) = 0;
};

class CBuyLayer : public engine::Layer {
public:
    static constexpr int kMinNum = COffer::kMinQuantity;
    static constexpr int kMaxNum = COffer::kMaxQuantity;
    // Tags in the parent.
    static constexpr int kNoticeTag = 10;
    static constexpr int kNoticeZ = 10;
    static constexpr int kBarrierTag = 2;
    // Tag of a money warning in the picture frame.
    static constexpr int kWarningTag = 1;
    static constexpr float kRepeatDelay = 1.0f;
    static constexpr float kRepeatInterval = 0.1f;

    // Autoreleased, or null. The widgets are built when it enters the stage.
    static CBuyLayer* create(int key, ParentType parentType);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual engine::ui::ImageView* getIv_bg() const { return m_pIv_bg; }
    virtual void setIv_bg(engine::ui::ImageView* bg) { m_pIv_bg = bg; }
    virtual ParentType getParent_Type() const { return m_parentType; }
    virtual void setParent_Type(ParentType type) { m_parentType = type; }

    // Reads the player record into the dialog's header and the money.
    void getUserInfo();

    int getKey() const { return m_key; }
    int getNum() const { return m_num; }
    int getUnitPrice() const { return m_unitPrice; }
    // Whether the buy button takes touches now.
    bool isBuyEnabled() const;

protected:
    CBuyLayer(int key, ParentType parentType);
    ~CBuyLayer() override;

private:
    void __initResources();
    void __fillVirtualSeed();
    void __fillTrueSeed();
    void __fillTools();
    void __fillStirFriedTools();
    void __fillCommon(const std::string& picture);
    void __openingCheck();
    void __addWarning(const std::string& picture, int tag);
    const char* __moneyWarning() const;
    void __updateBuyButton();

    void __onAddOrSubNum(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onAddOrSub(float dt);
    void __stepNum(bool plus);
    void __stopRepeat();
    void __onBuyBtnClick(engine::Ref* sender, engine::ui::TouchEventType type);
    bool __buy(std::string& prefix, std::string& itemName);
    void __showNotice(const std::string& prefix, long long total, const std::string& itemName);
    void __notEnough();
    void __onRemoveSelf(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onKeyboard(engine::KeyCode key, engine::Event* event);
    void __close();
    CBuyParent* __parent() const;
    const CItemProperty* __item() const;
    int __tab() const;

    engine::ui::ImageView* m_pIv_bg = nullptr;
    ParentType m_parentType = PARENT_SHOP;
    engine::ui::Widget* m_pLastBtn = nullptr;
    engine::ui::Button* m_pBuyBtn = nullptr;
    engine::ui::Widget* m_pFrame = nullptr;
    engine::ui::Widget* m_pNotEnough = nullptr;
    int m_key = 0;
    int m_num = 1;
    int m_unitPrice = 0;
    int m_money = 0;
    COffer m_offer;
    bool m_bIsAffordable = true;
    bool m_bOpeningBlock = false;
    bool m_bMoneyBlock = false;
    bool m_bBought = false;
    bool m_bBuilt = false;
    bool m_bClosing = false;
    engine::RefPtr<engine::EventListenerKeyboard> m_pKeyboardListener;
    // The parent's map for the current tab, copied at build time so a parent
    // rebuilding its grids cannot pull rows from under an open dialog.
    ItemMap m_catalogue;
    engine::Size m_winSize;
};
