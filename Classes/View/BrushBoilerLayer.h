#pragma once
// The side panel of a frying boiler: the tea, the time left with a progress
// bar, the speed-up tools in stock with a use button each (or the way to the
// processing shop), and the brush that empties the boiler after a
// confirmation. It closes itself once the boiler stops frying.
#include <map>

#include "engine/Layer.h"

namespace engine::ui {
class Widget;
}

class CBrushBoilerLayer : public engine::Layer {
public:
    static constexpr int kGoShopTag = 100;
    // The confirm box's barrier and box.
    static constexpr int kConfirmTag = 2;

    static CBrushBoilerLayer* create(int boilerKey);
    bool init() override;

    virtual engine::ui::Widget* getBrushBoilerBg() const { return m_pBrushBoilerBg; }
    virtual void setBrushBoilerBg(engine::ui::Widget* bg) { m_pBrushBoilerBg = bg; }
    int getBoilerKey() const { return m_boilerKey; }
    // The use button of a listed tool, or null.
    engine::ui::Widget* useButton(int toolKey) const;
    bool isConfirmOpen() const { return m_bConfirmOpen; }

    void addTools();
    void onBrush();
    void __onShowLeftTime();

private:
    explicit CBrushBoilerLayer(int boilerKey) : m_boilerKey(boilerKey) {}
    void __onUseTools(int toolKey);
    void __onBtnBrush();
    void __onMessageBoxOK();
    void __onMessageBoxCancle();
    void __closeConfirm();

    int m_boilerKey;
    engine::ui::Widget* m_pBrushBoilerBg = nullptr;
    std::map<int, engine::ui::Widget*> m_useButtons;
    bool m_bConfirmOpen = false;
    bool m_bClosing = false;
};
