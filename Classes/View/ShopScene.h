#pragma once
// The seed and tool shop: a full-screen scene pushed over the plantation, with
// four tabs of item cells built from the catalogues, the player's level and
// gold, and the buy dialog for a tapped cell.
#include "Data/CItemProperty.h"
#include "Layouts/ShopLayout.h"
#include "View/BuyLayer.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class Scene;
enum class KeyCode;
namespace ui {
class ImageView;
class Layout;
class PageView;
class Widget;
enum class PageViewEventType;
}  // namespace ui
}  // namespace engine
class CPageViewSon;

enum ShopTpye {
    SHOP_VIRTUAL_SEED = 0,
    SHOP_TRUE_SEED = 1,
    SHOP_TOOLS = 2,
    SHOP_DECORATE = 3,
};

class CShopScene : public engine::Layer, public CBuyParent {
public:
    static constexpr const char* kLayoutFile = layout::shop::kFile;
    // The shop's node name in its scene (scripts find it by this).
    static constexpr const char* kName = "shop";
    // Tags: the layout in the scene, the barrier and the dialog over it, the
    // purchase notice; the grids in the background (tab t has (t + 1) * 100).
    static constexpr int kLayoutTag = 1;
    static constexpr int kBarrierTag = 2;
    static constexpr int kBuyLayerTag = 3;
    static constexpr int kNoticeTag = 10;
    static constexpr int kFirstGridTag = 100;
    // Seeds with keys from here on are not on the virtual-seed tab.
    static constexpr int kFirstTrueSeedKey = 101;
    static constexpr int kTrueSeedFrom = 110;
    static constexpr int kTrueSeedTo = 120;
    static constexpr float kGridX = 27;
    static constexpr float kGridY = 30;
    static constexpr float kScrollBarX = 27;
    static constexpr float kScrollBarY = 20;
    // The tea-art level of a player without a passed grade.
    static constexpr int kDefaultToolsLevel = 10;

    // A scene holding one shop, or null.
    static engine::Scene* createScene();
    static CShopScene* create();
    bool init() override;
    void onExit() override;

    // The header (level, gold) and the tea-art level from the grades.
    void getUserInfo() override;
    // Fades out the purchase notice, then removes it and the barrier.
    void removeMessageBox() override;

    virtual engine::ui::ImageView* getIv_bg() const { return m_pIv_bg; }
    virtual void setIv_bg(engine::ui::ImageView* bg) { m_pIv_bg = bg; }
    virtual engine::ui::Layout* getLayShop() const { return m_pLayShop; }
    virtual void setLayShop(engine::ui::Layout* bar) { m_pLayShop = bar; }
    virtual engine::ui::ImageView* getSprite_gunDongTiao() const { return m_pSprite_gunDongTiao.get(); }
    virtual void setSprite_gunDongTiao(engine::ui::ImageView* bar);
    int getType() const override { return m_type; }
    virtual void setType(ShopTpye type) { m_type = type; }
    virtual bool getIsKeyBoradListener() const { return m_bIsKeyBoradListener; }
    void setIsKeyBoradListener(bool enabled) override { m_bIsKeyBoradListener = enabled; }
    int getToolsLevel() const override { return m_toolsLevel; }
    virtual void setToolsLevel(int level) { m_toolsLevel = level; }
    const ItemMap& getCatalogueMap(int tab) const override;

    const ItemMap& getSeedMap() const { return m_seedMap; }
    const ItemMap& getToolsMap() const { return m_toolsMap; }
    const ItemMap& getDecorateMap() const { return m_decorateMap; }
    // The grid of a tab (0..3), or null.
    CPageViewSon* getPageView(int tab) const;
    CPageViewSon* getCurrentPageView() const { return m_pCurPageView; }

    void addVirSeed();
    void addTrueSeed();
    void addTools();
    void addDecorate();
    void addScrollBar();

protected:
    CShopScene();
    ~CShopScene() override;

private:
    bool __initResources();
    CPageViewSon* __addGrid(int tab, bool visible);
    void __addCell(engine::ui::Widget* cell);
    void __onBtnsclick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onPageViewEvent(engine::Ref* sender, engine::ui::PageViewEventType type);
    void __onAddBuyLayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onPopScene(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onKeyboard(engine::KeyCode key, engine::Event* event);

    engine::ui::ImageView* m_pIv_bg = nullptr;
    engine::ui::Layout* m_pLayShop = nullptr;
    engine::RefPtr<engine::ui::ImageView> m_pSprite_gunDongTiao;
    ShopTpye m_type = SHOP_VIRTUAL_SEED;
    bool m_bIsKeyBoradListener = true;
    bool m_bPopping = false;
    int m_toolsLevel = kDefaultToolsLevel;
    engine::RefPtr<engine::EventListenerKeyboard> m_pKeyboardListener;
    engine::Size m_visibleSize;
    engine::ui::Widget* m_pSelectedBtn = nullptr;
    CPageViewSon* m_pCurPageView = nullptr;
    ItemMap m_seedMap;
    ItemMap m_secondMap;
    ItemMap m_toolsMap;
    ItemMap m_decorateMap;
};
