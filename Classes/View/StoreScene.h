#pragma once
// The warehouse: a full-screen scene pushed over the plantation, showing the
// bag's harvested leaves and seeds as item cells with a lock switch each, the
// sell value of the unlocked goods of the tab, a sell-all with confirmation,
// and the sell dialog for a tapped cell.
#include "Data/CItemProperty.h"
#include "Layouts/SellAllConfirmLayout.h"
#include "Layouts/StoreLayout.h"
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
enum class PageViewEventType;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine
class CPageViewSon;

enum StoreTpye {
    STORE_PLANT = 0,
    STORE_SEED = 1,
};

class CStoreScene : public engine::Layer, public CStoreSellParent {
public:
    static constexpr const char* kLayoutFile = layout::store::kFile;
    static constexpr const char* kConfirmFile = layout::sell_all_confirm::kFile;
    // The warehouse's node name in its scene (scripts find it by this).
    static constexpr const char* kName = "warehouse";
    // Tags in the warehouse layer: the layout, the barrier, the sell dialog,
    // the sell-all confirmation and the notices.
    static constexpr int kLayoutTag = 1;
    static constexpr int kBarrierTag = 2;
    static constexpr int kSellLayerTag = 3;
    static constexpr int kConfirmTag = 10;
    static constexpr int kNoticeTag = 10;
    // Tags in the background: grids, the scroll bar; in a cell: the lock
    // picture and the lock switch.
    static constexpr int kPlantGridTag = 100;
    static constexpr int kSeedGridTag = 200;
    static constexpr int kScrollBarTag = 2;
    static constexpr int kLockImageTag = 1;
    static constexpr int kLockBoxTag = 2;
    static constexpr int kTotalTextTag = layout::store::tag::total;
    static constexpr int kHintTextTag = layout::store::tag::nothingToSell;
    // This plant is sold for experience: it never counts in the total and is
    // left out of sell-all.
    static constexpr int kExperiencePlantKey = CSellLayer::kExperiencePlantKey;
    static constexpr float kGridX = 27;
    static constexpr float kGridY = 120;
    static constexpr float kScrollBarX = 27;
    static constexpr float kScrollBarY = 105;

    // A scene holding one warehouse, or null.
    static engine::Scene* createScene();
    static CStoreScene* create();
    bool init() override;
    // Built anew every time it enters the stage, from the bag files.
    void onEnter() override;
    void onExit() override;

    virtual engine::ui::ImageView* getIv_bg() const { return m_pIv_bg; }
    virtual void setIv_bg(engine::ui::ImageView* bg) { m_pIv_bg = bg; }
    virtual engine::ui::Layout* getIvBtnStore() const { return m_pIvBtnStore; }
    virtual void setIvBtnStore(engine::ui::Layout* bar) { m_pIvBtnStore = bar; }
    int getType() const override { return m_type; }
    virtual void setType(StoreTpye type) { m_type = type; }
    virtual bool getIsKeyBoradListener() const { return m_bIsKeyBoradListener; }
    void setIsKeyBoradListener(bool enabled) override { m_bIsKeyBoradListener = enabled; }

    const ItemMap& getPlantMap() const override { return m_plantMap; }
    const ItemMap& getSeedMap() const override { return m_seedMap; }
    // Sell value of the unlocked rows of a tab, as last built or toggled.
    long long getPlantTotal() const { return m_plantTotal; }
    long long getSeedTotal() const { return m_seedTotal; }
    // The grid of a tab (0 plants, 1 seeds), or null.
    CPageViewSon* getPageView(int tab) const;
    CPageViewSon* getCurrentPageView() const { return m_pCurPageView; }
    engine::ui::ImageView* getScrollBar() const { return m_pScrollBar.get(); }

    void addPlant() override;
    void addVirSeed() override;
    void addTpAndGd() override;
    void IVscrollToPage() override;
    void removeMessageBox() override;

protected:
    CStoreScene();
    ~CStoreScene() override;

private:
    bool __initResources();
    CPageViewSon* __addGrid(int tag, bool visible);
    void __fillGrid(int tab);
    void __addLockOverlay(engine::ui::Widget* cell, bool locked);
    engine::Vec2 __centre() const;
    long long& __total(int tab);
    ItemMap& __map(int tab);
    void __showTotal();
    void __showNotice(const std::string& text);
    bool __sellAll(long long& credited);

    void __onChechBoxEvent(engine::Ref* sender, engine::ui::CheckBoxEventType type);
    void __onBtnClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onPageViewEvent(engine::Ref* sender, engine::ui::PageViewEventType type);
    void __onSellAll(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBtnOK(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBtnCancel(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onAddSellLayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onPopScene(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onKeyboard(engine::KeyCode key, engine::Event* event);

    engine::ui::ImageView* m_pIv_bg = nullptr;
    engine::ui::Layout* m_pIvBtnStore = nullptr;
    StoreTpye m_type = STORE_PLANT;
    bool m_bIsKeyBoradListener = true;
    bool m_bPopping = false;
    engine::Size m_winSize;
    engine::RefPtr<engine::ui::ImageView> m_pScrollBar;
    ItemMap m_seedMap;
    ItemMap m_plantMap;
    engine::ui::Widget* m_pSelectedBtn = nullptr;
    CPageViewSon* m_pCurPageView = nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> m_pKeyboardListener;
    long long m_plantTotal = 0;
    long long m_seedTotal = 0;
};
