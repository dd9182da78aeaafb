#pragma once
// The modal dialog that sells part or all of one bag row, or locks it against
// selling. The warehouse opens it for a leaves or seed cell; the processing
// warehouse for a tool or a finished-tea cell, which it only shows.
#include <string>
#include <vector>

#include "Data/CItemProperty.h"
#include "Model/CBag.h"
#include "Model/CSale.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Node;
class Ref;
enum class KeyCode;
namespace ui {
class ImageView;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

enum StoreParentType {
    STORE_PARENT_STORE = 0,       // CStoreScene
    STORE_PARENT_STIR_STORE = 1,  // CStirStoreScene
};

// What the dialog needs of every warehouse that opens it; the dialog is added
// to the warehouse's layer and finds it as its parent.
class CSellParent {
public:
    virtual ~CSellParent() = default;
    // The warehouse's current tab.
    virtual int getType() const = 0;
    virtual void setIsKeyBoradListener(bool enabled) = 0;
};

// The leaves and seed warehouse.
class CStoreSellParent : public CSellParent {
public:
    // Bag rows as the warehouse last read them (plants: tab 0, seeds: tab 1).
    virtual const ItemMap& getPlantMap() const = 0;
    virtual const ItemMap& getSeedMap() const = 0;
    // Rebuild a tab's grid and total from the bag files.
    virtual void addPlant() = 0;
    virtual void addVirSeed() = 0;
    // Shows the current tab's total and lays out the scroll bar.
    virtual void addTpAndGd() = 0;
    virtual void IVscrollToPage() = 0;
    // Fades out the notice (tag 10), then removes it and the barrier (tag 2).
    virtual void removeMessageBox() = 0;
};

// The processing warehouse: tools (tab 0) and finished tea (tab 3).
class CStirStoreSellParent : public CSellParent {
public:
    virtual const ItemMap& getW_StirToolsMap() const = 0;
    virtual const ItemMap& getW_StirTeaMap() const = 0;
    // The catalogue price finished tea of a key is valued at.
    virtual int teaPrice(int key) const = 0;
    // After a sale of finished tea: rebuild, and show the notice.
    virtual void teaSold(const std::string& notice) = 0;
};

// Leaves (tab 0) and seed (tab 1) rows of the bag have the same members; the
// warehouse and its dialog handle both in the seed row's form.
namespace bagrow {
CBag::Kind kindOf(int tab);
bagseedmessage of(int tab, const CItemProperty& item);
void put(int tab, CItemProperty& item, const bagseedmessage& row);
// The row of `key` as the bag file holds it now (num 0 when absent).
bagseedmessage read(int tab, int key);
}  // namespace bagrow

class CSellLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "pictures/sellUI/NewUI_1.ExportJson";
    // Tags in the parent.
    static constexpr int kBarrierTag = 2;
    static constexpr int kNoticeTag = 10;
    static constexpr int kNoticeZ = 10;
    // The plant that sells for experience instead of gold.
    static constexpr int kExperiencePlantKey = CSale::kExperiencePlantKey;
    static constexpr int kTeaPrice = 100;
    static constexpr float kRepeatDelay = 1.0f;
    static constexpr float kRepeatInterval = 0.1f;
    // How far the lock picture slides between its two ends.
    static constexpr float kLockTravel = 130;
    static constexpr float kLockSlide = 0.3f;

    // Warehouse form (parent type 0). Autoreleased, or null; the widgets are
    // built when the dialog enters the stage.
    static CSellLayer* create(int key);
    // Processing-warehouse form.
    static CSellLayer* create(int key, int productionLevel, StoreParentType parentType);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // A black text of size 30 on "messagebox_bg.png", centred in the window,
    // added to `owner` at z-order 10 with tag 10 (the warehouse fades it).
    static engine::Node* addMessageBox(engine::Node* owner, const std::string& text);

    virtual engine::ui::ImageView* getIv_bg() const { return m_pIv_bg; }
    virtual void setIv_bg(engine::ui::ImageView* bg) { m_pIv_bg = bg; }
    virtual int getKey() const { return m_key; }
    virtual void setKey(int key) { m_key = key; }
    virtual int getPruductionLevel() const { return m_pruductionLevel; }
    virtual void setPruductionLevel(int level) { m_pruductionLevel = level; }
    virtual int getPrice() const { return m_price; }
    virtual void setPrice(int price) { m_price = price; }
    virtual int getMaxNum() const { return m_maxNum; }
    virtual void setMaxNum(int num) { m_maxNum = num; }
    virtual StoreParentType getParent_Type() const { return m_parentType; }
    virtual void setParent_Type(StoreParentType type) { m_parentType = type; }

    // The chosen quantity and what it is worth.
    int getNum() const { return m_num; }
    long long getTotal() const;
    bool isLocked() const { return m_bLocked; }

    // Fills from the warehouse's row of the key (current tab).
    void addStoreResources();
    // Fills from the processing warehouse's tool or finished-tea row.
    void addStirStoreTools();
    void addStirStoreTea();

protected:
    CSellLayer(int key, int productionLevel, StoreParentType parentType);
    ~CSellLayer() override;

private:
    void __initResources();
    void __showNumbers();
    void __applyLockState();
    void __setQuantityButtons();

    void __onAddOrSubNum(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onAddOrSub(float dt);
    // One step of plus or minus; false when the quantity could not move.
    bool __stepNum(bool plus);
    void __stopRepeat();
    void __onLockImageView(engine::Ref* sender, engine::ui::TouchEventType type);
    void __writeLock();
    void __onSellBtnClick(engine::Ref* sender, engine::ui::TouchEventType type);
    bool __sell();
    bool __sellTea();
    void __onRemoveSelf(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onKeyboard(engine::KeyCode key, engine::Event* event);
    void __close();
    CSellParent* __parent() const;
    CStoreSellParent* __storeParent() const;
    CStirStoreSellParent* __stirStoreParent() const;

    engine::ui::ImageView* m_pIv_bg = nullptr;
    int m_key = 0;
    int m_pruductionLevel = 0;
    int m_price = 0;
    int m_maxNum = 0;
    // Finished tea: the catalogue price its value is counted from (0 otherwise).
    int m_teaPrice = 0;
    StoreParentType m_parentType = STORE_PARENT_STORE;
    engine::ui::Widget* m_pLastBtn = nullptr;
    engine::ui::Widget* m_pPlus = nullptr;
    engine::ui::Widget* m_pMinus = nullptr;
    engine::ui::Widget* m_pSell = nullptr;
    engine::ui::Widget* m_pLockSwitch = nullptr;
    engine::ui::ImageView* m_pLockPicture = nullptr;
    engine::ui::Widget* m_pLockedHint = nullptr;
    int m_num = 0;
    // The tab of the warehouse when the dialog was filled.
    int m_tab = -1;
    bool m_bLocked = false;
    bool m_bLockedAtOpen = false;
    bool m_bLockMoving = false;
    bool m_bSold = false;
    bool m_bClosing = false;
    bool m_bBuilt = false;
    engine::RefPtr<engine::EventListenerKeyboard> m_pKeyboardListener;
    engine::Size m_winSize;
    engine::Vec2 m_visibleOrigin;
};
