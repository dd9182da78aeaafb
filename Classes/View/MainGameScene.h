#pragma once
// The scene that stays for the whole game: the plantation map, the UI layer
// with the player panel, the menu and the navigation buttons; the back key,
// the new-player guide and the starting goods.
#include <cstdint>

#include "engine/EventKeyboard.h"
#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Ref;
class Scene;
class Sprite;
namespace ui {
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine
class CGameManager;

class CMainGameScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static CMainGameScene* create();
    bool init() override;

    // Z-orders and tags on the UI layer that other screens rely on.
    static constexpr int kUILayerZ = 11;
    static constexpr int kGameLayerZ = 10;
    static constexpr int kMenuZ = 12;
    static constexpr int kRoleZ = 17;
    static constexpr int kGuideBarrierZ = 34;
    static constexpr int kGuideSpritesZ = 35;
    static constexpr int kPackageZ = 36;
    static constexpr int kExitDialogZ = 37;
    static constexpr int kFertilizerTag = 15;
    static constexpr int kGuideSteps = 10;
    // The row of reward buttons in the bottom-left corner.
    static constexpr const char* kActivityButton = "btn_enterActivity.png";
    static constexpr const char* kDayExamButton = "btn_enterDayExam.png";
    static constexpr const char* kVIPButton = "btn_enterVIP.png";
    static constexpr const char* kFriendButton = "btn_enterFriend.png";
    static constexpr float kRewardRowMargin = 12;
    static constexpr float kRewardRowGap = 10;

    void initNewPlayerGuider();
    // The starting goods: gold, diamonds, five seeds and five fertilizers.
    bool writeToMap();

    virtual bool getIsOnEventKeyboard() const { return m_bIsOnEventKeyboard; }
    virtual void setIsOnEventKeyboard(bool on) { m_bIsOnEventKeyboard = on; }

    int getExitDialogFlag() const { return m_exitDialogFlag; }
    int getGuideStep() const { return m_guideStep; }
    bool isGuideShowing() const { return m_pGuideBarrier != nullptr; }
    engine::Node* getPackage() const { return m_pPackage; }

protected:
    ~CMainGameScene() override;

private:
    CMainGameScene() = default;
    bool __initParams();
    bool __initResources();
    void __addNavigationButtons();
    void __addRewardButtons();
    void __onKeyReleased(engine::KeyCode key);

    void __onNewPleyerGuider(engine::Ref* sender, engine::ui::TouchEventType type);
    void __initNewPlayerPackage();
    // The starting goods and their flag, in one save; false when refused or already given.
    bool __grantPackage();
    void __placeGuideArrow(const engine::Vec2& at);
    void __onKnow(engine::Ref* sender, engine::ui::TouchEventType type);

    void __onGoTeaKnowledge(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoTest(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onEnterUpdateLand(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoLaborary(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onActivity(engine::Ref* sender, engine::ui::TouchEventType type);
    void __ondayExam(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoVIP(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoFriend(engine::Ref* sender, engine::ui::TouchEventType type);
    // Adds a screen's layer centred on the UI layer, or says the screen is not open yet.
    void __openScreen(engine::Node* layer, int z);
    void __navigate(engine::ui::TouchEventType type, engine::Node* (*make)(), int z, bool click = true);

    CGameManager* m_pManager = nullptr;
    engine::Size m_winSize;
    engine::Layer* m_pUILayer = nullptr;
    int m_exitDialogFlag = 0;
    int m_guideStep = 1;
    engine::ui::Widget* m_pGuideBarrier = nullptr;
    engine::Sprite* m_pGuideGirl = nullptr;
    engine::Sprite* m_pGuideArrow = nullptr;
    engine::Sprite* m_pGuidePicture = nullptr;
    engine::Node* m_pPackage = nullptr;
    bool m_bIsFriendOpen = false;
    std::uint64_t m_badgeRevision = 0;
    bool m_bIsOnEventKeyboard = true;
    bool m_bPackagePending = false;
};
