#pragma once
// The laboratory: one page per product, the recipe of the product shown (tea
// of given quality levels and gold) with what is still missing, composing one
// unit with its animation, exchanging every whole lot, and the rules panel.
// Turning to a product's page makes it the product shown. Rules: CLaboratory.
#include "Data/CItemProperty.h"
#include "engine/Layer.h"

namespace engine::ui {
class Widget;
class PageView;
}  // namespace engine::ui

class CLaboraryLayer : public engine::Layer {
public:
    static constexpr const char* kName = "laboratory";
    static constexpr int kMaxMaterialRows = 4;

    static CLaboraryLayer* create();
    bool init() override;

    int getCurProductKey() const { return m_curProductKey; }
    engine::ui::Widget* getBackground() const { return m_pBg; }
    engine::ui::Widget* getInputPanel() const { return m_pInput; }
    engine::ui::Widget* getRulePanel() const { return m_pRule; }
    engine::ui::PageView* getPageView() const;
    bool isComposing() const { return m_bComposing; }

    void __initMap();
    // Shows a product's recipe (as a page turn does).
    void showProduct(int productKey);

private:
    CLaboraryLayer() = default;
    bool __initResources();
    void __onCompose();
    void __composeStep();
    void __onExchange();
    void __onSubmit();
    void __onRule();
    void __showPanel(engine::ui::Widget* panel, bool shown);

    int m_curProductKey = 1;
    bool m_isFirstInit = true;
    bool m_bComposing = false;
    ItemMap m_laboraryDataMap;
    engine::ui::Widget* m_pBg = nullptr;
    engine::ui::Widget* m_pInput = nullptr;
    engine::ui::Widget* m_pRule = nullptr;
};
