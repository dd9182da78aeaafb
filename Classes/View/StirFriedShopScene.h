/*
 * Declares a shop layer that is at the same time the CBuyParent of its buy dialog. Through the
 * overrides the dialog can reach the current tab, the tools level, the catalogue of a tab and the
 * key flag, without knowing this class.
 */
#pragma once
// The processing shop: upgrade materials and speed-up tools for diamonds,
// pushed over the workshop (or from the brushing panel), with the buy dialog.
#include "Data/CItemProperty.h"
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
class Widget;
}  // namespace ui
}  // namespace engine
class CPageViewSon;

// getType hands these out as plain integers and __onBtnsclick casts an integer back, so the values
// must stay in step with both uses.
enum StirFriedShopTpye {
    STIR_SHOP_TOOLS = 0,
    STIR_SHOP_DECORATE = 1,
};

class CStirFriedShopScene : public engine::Layer, public CBuyParent {
public:
    static constexpr const char* kName = "processingShop";
    static constexpr int kLayoutTag = 1;
    static constexpr int kBarrierTag = 2;
    static constexpr int kBuyLayerTag = 3;
    static constexpr int kNoticeTag = 10;
    // The two grid tags are looked up among the children of m_pIv_bg, while kBuyLayerTag is looked
    // up on the scene layer itself.
    static constexpr int kToolsGridTag = 501;
    static constexpr int kDecorateGridTag = 502;
    static constexpr int kMaxTools = 25;

    static engine::Scene* createScene();
    static CStirFriedShopScene* create();
    bool init() override;
    void onExit() override;

    void getUserInfo() override;
    void removeMessageBox() override;
    int getType() const override { return m_type; }
    virtual void setType(StirFriedShopTpye type) { m_type = type; }
    int getToolsLevel() const override { return m_toolsLevel; }
    virtual void setToolsLevel(int level) { m_toolsLevel = level; }
    virtual bool getIsKeyBoradListener() const { return m_bIsKeyBoradListener; }
    void setIsKeyBoradListener(bool enabled) override { m_bIsKeyBoradListener = enabled; }
    // Returns a reference to a member, so it is valid as long as the scene lives. Any tab other
    // than the tools tab gives the decoration map.
    const ItemMap& getCatalogueMap(int tab) const override {
        return tab == STIR_SHOP_TOOLS ? m_toolsMap : m_decorateMap;
    }

    virtual engine::ui::ImageView* getIv_bg() const { return m_pIv_bg; }
    virtual void setIv_bg(engine::ui::ImageView* bg) { m_pIv_bg = bg; }
    virtual engine::ui::Layout* getLayStirShop() const { return m_pLayStirShop; }
    virtual void setLayStirShop(engine::ui::Layout* bar) { m_pLayStirShop = bar; }
    virtual engine::ui::ImageView* getSprite_gunDongTiao() const { return m_pSprite_gunDongTiao.get(); }
    CPageViewSon* getPageView(int tab) const;

    void addTools();
    void addDecorate();
    void addScrollBar();

protected:
    CStirFriedShopScene();
    ~CStirFriedShopScene() override;

private:
    bool __onResources();
    void __onBtnsclick(engine::ui::Widget* tab);
    void __onAddBuyLayer(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onKeyboard(engine::KeyCode key, engine::Event* event);

    // Set by __onResources and null before it; the widget belongs to the layout's node tree, not
    // to this pointer.
    engine::ui::ImageView* m_pIv_bg = nullptr;
    engine::ui::Layout* m_pLayStirShop = nullptr;
    engine::RefPtr<engine::ui::ImageView> m_pSprite_gunDongTiao;
    StirFriedShopTpye m_type = STIR_SHOP_TOOLS;
    // False while a buy dialog is open; the back key is then ignored.
    bool m_bIsKeyBoradListener = true;
    bool m_bPopping = false;
    int m_toolsLevel = 10;
    engine::Size m_winSize;
    engine::RefPtr<engine::EventListenerKeyboard> m_pKeyboardListener;
    engine::ui::Widget* m_pSelectedBtn = nullptr;
    // The grid in view, which must change together with m_type.
    CPageViewSon* m_pCurPageView = nullptr;
    ItemMap m_toolsMap;
    ItemMap m_decorateMap;
};
