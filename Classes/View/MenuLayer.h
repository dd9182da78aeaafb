#pragma once
// The pop-out menu in the bottom-right corner: settings and announcement.
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine::ui {
class Button;
class Widget;
enum class TouchEventType;
}  // namespace engine::ui

class CMenuLayer : public engine::Layer {
public:
    static CMenuLayer* create();
    bool init() override;

    // Folds the menu back without animation.
    void updateState();
    // Folds it and hides the whole menu, touch off.
    void hideState();
    // Shows the menu folded, touch on.
    void visibleState();
    bool isExpanded() const { return m_bIsExpanded; }
    bool isAnnouncementOpen() const { return m_pAnnouncementPanel && m_pAnnouncementPanel->getParent(); }
    engine::ui::Button* getToggleButton() const { return m_pToggle; }
    engine::ui::Button* getSettingButton() const { return m_pSetting; }
    engine::ui::Button* getAnnouncementButton() const { return m_pAnnouncement; }

private:
    CMenuLayer() = default;
    void __itemChoice(engine::Ref* sender, engine::ui::TouchEventType type);
    void __setting(engine::Ref* sender, engine::ui::TouchEventType type);
    void __Announcement(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onAnnReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __updateLand(engine::Ref* sender, engine::ui::TouchEventType type);
    // Both pop-out buttons back on the toggle, hidden and untouchable; the toggle usable.
    void __foldAway();

    bool m_bIsExpanded = false;
    engine::ui::Button* m_pToggle = nullptr;
    engine::ui::Button* m_pSetting = nullptr;
    engine::ui::Button* m_pAnnouncement = nullptr;
    engine::RefPtr<engine::Node> m_pAnnouncementPanel;
};
