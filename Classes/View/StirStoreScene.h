/*
 * Declares a warehouse layer that also serves its sell dialog as a CStirStoreSellParent. The
 * dialog reads the tool and tea maps and the price of a tea through that interface and reports a
 * sale with teaSold, which reloads the tea. Widgets, maps and totals are filled on entry, so the
 * getters give null or empty results before then.
 */
#pragma once
// The processing warehouse: a scene pushed over the workshop with the owned
// processing tools (lock switches, shown only) and the finished tea by quality,
// the value of the current tab, and the sell dialog for a cell (finished tea
// sells there at its quality's value).
#include "Data/CItemProperty.h"
#include "View/SellLayer.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Scene;
enum class KeyCode;
namespace ui {
class CheckBox;
class ImageView;
class Layout;
class Widget;
enum class CheckBoxEventType;
}  // namespace ui
}  // namespace engine
class CPageViewSon;

// The values are indexes: they select the entry in m_totals, are added to kFirstGridTag, and must
// follow the order of kTabs in the source file.
enum StirStoreTpye {
    STIR_STORE_TOOLS = 0,
    STIR_STORE_MATERIALS = 1,
    STIR_STORE_DECORATE = 2,
    STIR_STORE_TEA = 3,
};

class CStirStoreScene : public engine::Layer, public CStirStoreSellParent {
public:
    static constexpr const char* kName = "processingWarehouse";
    static constexpr int kLayoutTag = 1;
    static constexpr int kBarrierTag = 2;
    static constexpr int kSellLayerTag = 3;
    static constexpr int kNoticeTag = 10;
    // The grid of a tab has this tag plus the tab's index, so the four tags from 301 to 304 must
    // stay free among the background's children.
    static constexpr int kFirstGridTag = 301;
    static constexpr int kTabCount = 4;
    // The two lock tags are used inside a cell, so they do not clash with kLayoutTag and
    // kBarrierTag, which have the same numbers on the scene.
    static constexpr int kLockImageTag = 1;
    static constexpr int kLockBoxTag = 2;

    static engine::Scene* createScene();
    static CStirStoreScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual engine::ui::ImageView* getIv_bg() const { return m_pIv_bg; }
    virtual void setIv_bg(engine::ui::ImageView* bg) { m_pIv_bg = bg; }
    virtual engine::ui::Layout* getIvBtnStirStore() const { return m_pIvBtnStirStore; }
    virtual void setIvBtnStirStore(engine::ui::Layout* bar) { m_pIvBtnStirStore = bar; }
    int getType() const override { return m_type; }
    virtual void setType(StirStoreTpye type) { m_type = type; }
    virtual bool getIsKeyBoradListener() const { return m_bIsKeyBoradListener; }
    void setIsKeyBoradListener(bool enabled) override { m_bIsKeyBoradListener = enabled; }

    const ItemMap& getW_StirToolsMap() const override { return m_toolsMap; }
    const ItemMap& getW_StirMaterialMap() const { return m_materialMap; }
    const ItemMap& getW_StirDecorateMap() const { return m_decorateMap; }
    const ItemMap& getW_StirTeaMap() const override { return m_teaMap; }
    int teaPrice(int key) const override;
    void teaSold(const std::string& notice) override;

    // An index out of range gives 0 instead of reading past the array.
    long long getTotal(int tab) const { return tab >= 0 && tab < kTabCount ? m_totals[tab] : 0; }
    CPageViewSon* getPageView(int tab) const;

    void addTools();
    void addTea();
    void addTpAndGd();

protected:
    CStirStoreScene();
    ~CStirStoreScene() override;

private:
    bool __initResources();
    void __addLockOverlay(engine::ui::Widget* cell, bool locked);
    void __onChechBoxEvent(engine::Ref* sender, engine::ui::CheckBoxEventType type);
    void __onBtnClick(engine::ui::Widget* tab);
    void __onAddSellLayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onKeyboard(engine::KeyCode key, engine::Event* event);

    // Points into the layout, which owns the widget; cleared and found again at each entry.
    engine::ui::ImageView* m_pIv_bg = nullptr;
    engine::ui::Layout* m_pIvBtnStirStore = nullptr;
    StirStoreTpye m_type = STIR_STORE_TOOLS;
    bool m_bIsKeyBoradListener = true;
    bool m_bPopping = false;
    engine::Size m_winSize;
    // Needs its own reference, because it is taken out of the old background at each entry and
    // would otherwise be released.
    engine::RefPtr<engine::ui::ImageView> m_pScrollBar;
    engine::RefPtr<engine::EventListenerKeyboard> m_pKeyboardListener;
    engine::ui::Widget* m_pSelectedBtn = nullptr;
    CPageViewSon* m_pCurPageView = nullptr;
    ItemMap m_toolsMap;
    ItemMap m_materialMap;
    ItemMap m_decorateMap;
    ItemMap m_teaMap;
    // Store rows by tea key, used for prices; loaded by addTea when there is tea.
    ItemMap m_storeMap;
    // One value for each tab, in 64 bits since a count times a price can exceed an int. Tabs that
    // nothing fills stay at 0.
    long long m_totals[kTabCount] = {};
};
