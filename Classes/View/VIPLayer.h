#pragma once
// The VIP window: membership status and VIP experience, the VIP level with
// its progress bar, the daily VIP award, the privileges of each level, and
// the registration panel for 30-day and 365-day memberships.
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Ref;
namespace ui {
class ImageView;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class CVIPLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 28;

    static CVIPLayer* create();
    bool init() override;

    int getVIPLevel() const { return m_curVIPLevel; }
    bool isMembershipRunning() const { return m_bIsRunning; }
    bool isAwardTaken() const { return m_bIsAwardTaken; }

private:
    CVIPLayer() = default;
    bool __initResouces();
    void __initVIPExp();
    void __initVIPLevel();
    void __initVIPAward();
    void __initAwardButton();
    void __initVIPPrivilege();
    void __showPrivilege(int level);
    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onReturn2(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onRegisterVIP(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onShowVIPList(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onAllVIPClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onRegisterVIPMY(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onRegisterVIPMY2();
    void __onReceiveAward(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::Size m_winSize;
    engine::ui::ImageView* m_pMainPanel = nullptr;
    engine::ui::ImageView* m_pRegisterPanel = nullptr;
    engine::ui::Widget* m_pLevelList = nullptr;
    bool m_bIsListOpen = false;
    bool m_bIsRunning = false;
    bool m_bIsAwardTaken = false;
    bool m_bIsAffordable = false;
    int m_curVIPLevel = 0;
    int m_chosen = 0;
};
