#pragma once
// The player panel in the top-left corner: level, experience, gold and
// diamonds. It is also the one place through which those values change.
#include <cstdint>

#include "Model/CPlayer.h"
#include "engine/Layer.h"

namespace engine {
class Node;
namespace ui {
class Button;
class ImageView;
class LoadingBar;
class Text;
class Widget;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class CRoleLayer : public engine::Layer {
public:
    static constexpr int kMaxLevel = CPlayer::kMaxLevel;

    static CRoleLayer* create();
    bool init() override;

    virtual engine::ui::Widget* getRolePhotoBg() const { return m_pRolePhotoBg; }
    virtual void setRolePhotoBg(engine::ui::Widget* w) { m_pRolePhotoBg = w; }
    virtual engine::ui::Widget* getRoleExpBg() const { return m_pRoleExpBg; }
    virtual void setRoleExpBg(engine::ui::Widget* w) { m_pRoleExpBg = w; }
    virtual engine::ui::Widget* getRoleGoldBg() const { return m_pRoleGoldBg; }
    virtual void setRoleGoldBg(engine::ui::Widget* w) { m_pRoleGoldBg = w; }
    virtual engine::ui::Widget* getRoleStoneBg() const { return m_pRoleStoneBg; }
    virtual void setRoleStoneBg(engine::ui::Widget* w) { m_pRoleStoneBg = w; }

    // Adds experience, gold and diamonds (negative takes away) through the
    // player model and shows the result; refuses (false, nothing saved) a
    // currency that would go below 0 or a value that would leave the 32-bit range.
    bool headChangeData(int experience, int gold, int diamond, bool goldNotice, bool diamondNotice);
    bool headChangeStone(int diamond, bool notice);
    // The shortage notice of a change the model refused (model operations
    // charge through CPlayer and leave the telling to the panel).
    void showRefusal(CPlayer::Refusal refusal, bool goldNotice, bool diamondNotice);

    // Re-reads the player record into the texts and the bar.
    void refresh();
    bool isFolded() const { return m_bIsFolded; }

    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void update(float dt) override;

protected:
    CRoleLayer() = default;
    ~CRoleLayer() override;

private:
    bool __initParams();
    void __onBuyGold(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBuyDiamond(engine::Ref* sender, engine::ui::TouchEventType type);
    void __showShortage(int word);
    void __showExperience(int experience, int required);
    void __setFoldButtonsEnabled(bool buy, bool head);
    void __show(const CPlayer::State& s, int required);

    engine::ui::Widget* m_pRolePhotoBg = nullptr;
    engine::ui::Widget* m_pRoleExpBg = nullptr;
    engine::ui::Widget* m_pRoleGoldBg = nullptr;
    engine::ui::Widget* m_pRoleStoneBg = nullptr;
    engine::ui::Button* m_pBuyGold = nullptr;
    engine::ui::Button* m_pBuyDiamond = nullptr;
    engine::ui::LoadingBar* m_pExpBar = nullptr;
    engine::ui::Text* m_pExpText = nullptr;
    engine::ui::Text* m_pLevelText = nullptr;
    engine::ui::Text* m_pGoldText = nullptr;
    engine::ui::Text* m_pStoneText = nullptr;
    engine::Vec2 m_expHome;
    engine::Vec2 m_goldHome;
    engine::Vec2 m_stoneHome;
    engine::Size m_winSize;
    bool m_bIsFolded = false;
    std::uint64_t m_shownRevision = 0;
};
