#pragma once
// The activities window: a list of activities on the left, each showing its
// panel on the right (level packages, daily attendance, the tea-exam
// invitation); it also keeps the badge of the main scene's activities button.
#include <map>

#include "Data/Records.h"
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Ref;
namespace ui {
class Button;
class ImageView;
class ListView;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class CActivityLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 21;
    // The main scene's activities button on the UI layer, and its badge.
    static constexpr int kEnterButtonTag = 1001;
    static constexpr int kBadgeTag = 1;
    static constexpr int kActivityTagBase = 50;
    static constexpr int kPackageTagBase = 310;

    static CActivityLayer* create();
    bool init() override;

    // Refreshes the badge on the main scene's activities button; needs no window.
    static void __initBtnEnterActivity();

    engine::ui::Widget* getCurrentPanel() const { return m_pCurPanel; }
    engine::ui::Button* packageButton(int level) const;
    engine::ui::Button* activityButton(int key) const;
    int getWhichDay() const { return m_whichDay; }

private:
    CActivityLayer() = default;
    bool __initResources();
    void __initListView();
    void __initLevelPackage();
    void __initReLevelPackage();
    void __initDailyAttendance();
    void __initTeaExam();
    void __btnActivity(engine::Ref* sender, engine::ui::TouchEventType type);
    void __ReceivePackage(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onReceiveDaily(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onJoinExam(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);

    engine::Size m_winSize;
    engine::ui::ImageView* m_pBackground = nullptr;
    engine::ui::Button* m_pSelected = nullptr;
    engine::ui::Widget* m_pCurPanel = nullptr;
    std::map<int, engine::ui::Button*> m_activityButtons;
    std::map<int, engine::ui::Button*> m_packageButtons;
    std::map<int, bagLevelPackage> m_packages;
    int m_whichDay = 1;
    bool m_bIsReceivedToday = false;
};
