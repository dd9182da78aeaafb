#pragma once
// The award box window: the four possible awards, opening the box with a box
// key for one of them, or selling it unopened for 500 gold.
#include "Data/CItemProperty.h"
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Ref;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class COpenBoxLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 27;
    static constexpr const char* kName = "openBoxLayer";

    static COpenBoxLayer* create();
    bool init() override;

    int getBoxLevel() const { return m_boxLevel; }

private:
    COpenBoxLayer() = default;
    bool __initResouces();
    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onMessageRet(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onOpenBox(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onReturn2(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onOpenBox2(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSellBox(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSellCancel(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onSellOK(engine::Ref* sender, engine::ui::TouchEventType type);
    void __sellBox();
    void __disableActions();

    engine::ui::Widget* m_pMainPanel = nullptr;
    engine::ui::Widget* m_pOpenPanel = nullptr;
    engine::ui::Widget* m_pSellPanel = nullptr;
    engine::ui::Widget* m_pMessagePanel = nullptr;
    ItemHashMap m_awards;
    int m_boxLevel = 1;
    bool m_bIsDone = false;
};
