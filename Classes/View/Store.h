#pragma once
// The planting panel at the right edge of the map: one row per kind of seed in
// the bag, each with a grow button that plants on the selected plot. With no
// seeds in the bag it offers a way to the shop instead.
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/ui/Layout.h"

namespace engine::ui {
class Button;
class ImageView;
class ListView;
class Text;
enum class TouchEventType;
}  // namespace engine::ui

// 0 lists seeds; the game only ever builds that kind.
using SeedOrBoilerStyle = int;

class CStoreItem : public engine::ui::Layout {
public:
    // One bag entry as a row shows it (the bag record without its lock).
    struct S_StoreItemData {
        std::string name;
        int num = 0;
        int price = 0;
        int level = 0;
        int key = 0;
    };

    static constexpr int kCountTag = 10;
    static constexpr const char* kButtonName = "store_ui_item";

    static CStoreItem* create();
    bool init() override;

    virtual S_StoreItemData getStoreItemData() const { return m_storeItemData; }
    virtual void setStoreItemData(const S_StoreItemData& data) { m_storeItemData = data; }

    // Builds the row's pictures and texts from its data.
    void addResources(SeedOrBoilerStyle style);

    // The grow button (for tests and scripts).
    engine::ui::Button* getGrowButton() const { return m_pGrowButton; }

protected:
    CStoreItem() = default;

private:
    void __onButtonSeedClicked(engine::Ref* sender, engine::ui::TouchEventType type);
    void __updateStoreItemDataAndUI();

    S_StoreItemData m_storeItemData;
    engine::ui::Button* m_pItemButton = nullptr;  // children of this row
    engine::ui::Button* m_pGrowButton = nullptr;
    engine::ui::Text* m_pCountText = nullptr;
};

class CStore : public engine::Layer {
public:
    static CStore* create();
    bool init() override;
    ~CStore() override;

    virtual std::vector<engine::RefPtr<CStoreItem>> getListViewData() const { return m_listViewData; }
    virtual void setListViewData(const std::vector<engine::RefPtr<CStoreItem>>& rows) { m_listViewData = rows; }
    virtual engine::ui::ListView* getListViewSelf() const { return m_pListViewSelf; }
    virtual SeedOrBoilerStyle getseedOrBoilerStyle() const { return m_seedOrBoilerStyle; }
    virtual void setseedOrBoilerStyle(SeedOrBoilerStyle style) { m_seedOrBoilerStyle = style; }
    virtual engine::ui::ImageView* getStoreBg() const { return m_pStoreBg; }
    virtual void setStoreBg(engine::ui::ImageView* bg) { m_pStoreBg = bg; }

    // Showing moves the panel on screen, hides the free-plot bubble and adds or
    // removes the shop button; hiding parks it off screen.
    void setVisible(bool visible) override;
    void onEnter() override;

    // Adds the shop button when the bag has no seeds, removes it when it has.
    void showGoShopButton();
    // Takes a row out of the panel once its last seed is planted.
    void removeRow(CStoreItem* row);

    engine::ui::Button* getGoShopButton() const { return m_pGoShopButton; }

protected:
    CStore() = default;

private:
    void __initListViewData();
    void __updateListViewData();
    void __onGoShopButtonClicked(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::ui::ImageView* m_pStoreBg = nullptr;      // a child of this layer
    engine::ui::ListView* m_pListViewSelf = nullptr;  // a child of the background
    engine::ui::Button* m_pGoShopButton = nullptr;    // a child of the background, or null
    std::vector<engine::RefPtr<CStoreItem>> m_listViewData;
    SeedOrBoilerStyle m_seedOrBoilerStyle = 0;
};
