#pragma once
// The four small dialogs of the main scene, chosen by type: land extension,
// settings, exit and about. Each carries its type as its tag so the back key
// can find it; the content is built when the dialog enters the stage.
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class CModalDialog : public engine::Layer {
public:
    static constexpr unsigned kLandExtension = 11;
    static constexpr unsigned kSettings = 12;
    static constexpr unsigned kExit = 13;
    static constexpr unsigned kAbout = 14;
    // Above the player panel (17), under the notices (31).
    static constexpr int kMinZOrder = 19;

    // `value` is the plot to open for the land-extension dialog, else 0.
    static CModalDialog* create(unsigned type, int value);
    bool init() override;
    void onEnter() override;

    unsigned getType() const { return m_type; }
    int getValue() const { return m_value; }
    // The layout's root once built, or null.
    engine::ui::Widget* getRoot() const { return m_pRoot; }

private:
    CModalDialog(unsigned type, int value);
    void __initParams() {}
    void __initResourece();
    void __initLandExtension();
    void __initSettings();
    void __bind(const char* name, void (CModalDialog::*handler)(engine::Ref*, engine::ui::TouchEventType));
    // Removes the dialog and brings the menu back.
    void __close();
    // Opens another dialog in this one's place (the settings dialog's about and exit).
    void __replaceWith(unsigned type, int z);

    void __okClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __knowClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __closeClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __musicselectedEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void __effectselectedEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void __aboutEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void __exitEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void __exitOkEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void __exitNoEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onPlay(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::Size m_winSize;
    unsigned m_type;
    int m_value;
    engine::ui::Button* m_pMusicSwitch = nullptr;
    engine::ui::Button* m_pEffectSwitch = nullptr;
    engine::ui::Widget* m_pRoot = nullptr;
    bool m_bBuilt = false;
    bool m_bDone = false;
};
