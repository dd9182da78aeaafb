/*
 * Declares a layer that works three panels of one loaded layout: the main panel stays up while
 * touch handlers show or hide the sell and upgrade panels.
 */
#pragma once
// The hive window: honey stock and honeycomb level, honey sold for gold in a
// chosen quantity, and an upgrade panel that is not open yet.
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Ref;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class CBeeLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 26;

    static CBeeLayer* create();
    bool init() override;

    int getQuantity() const { return m_quantity; }
    int getMaxHoney() const { return m_maxHoney; }

private:
    CBeeLayer() = default;
    bool __initResouces();
    void initAllAction();
    void __refreshHoney();
    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSellHoney(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSellClose(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSubHoneyNum(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onAddHoneyNum(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSellHoney2(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onUpdateHoneycomb(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onUpdateReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onUpdateOK(engine::Ref* sender, engine::ui::TouchEventType type);
    void __showQuantity();

    engine::Size m_winSize;
    // These point into the loaded layout. init fails unless all three are found, so the handlers
    // use them unchecked.
    engine::ui::Widget* m_pMainPanel = nullptr;
    engine::ui::Widget* m_pUpdatePanel = nullptr;
    engine::ui::Widget* m_pSellPanel = nullptr;
    // Stock as read when the sell panel was last opened; it is passed along with m_quantity
    // whenever the quantity is stepped.
    int m_maxHoney = 0;
    int m_quantity = 0;
    // Set at the first opening of the sell panel, when its four buttons get their handlers.
    bool m_bIsSellBound = false;
};
