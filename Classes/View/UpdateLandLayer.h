#pragma once
// Upgrading one plot of a land type to the next: red to black and black to
// brown land for gold, brown to gold land for diamonds. The first plot of each
// source type in the plot file is the candidate.
#include <array>

#include "engine/Layer.h"

namespace engine::ui {
class ImageView;
class Widget;
enum class TouchEventType;
}  // namespace engine::ui

class CUpdateLandLayer : public engine::Layer {
public:
    static constexpr int kConfirmBoxTag = 200;
    static constexpr int kConfirmBarrierTag = 201;
    static constexpr int kNoCandidate = -1;

    static CUpdateLandLayer* create();
    bool init() override;

    // Id of the plot the upgrade (0, 1 or 2) would change; kNoCandidate when none is offered.
    int getCandidate(int upgrade) const { return m_candidates[static_cast<size_t>(upgrade)]; }

protected:
    CUpdateLandLayer() = default;

private:
    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onUpdateLand(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onOKUpdateGoldLand(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onCancelUpdateGoldLand(engine::Ref* sender, engine::ui::TouchEventType type);
    // Charges the price shown and, once paid, raises the candidate plot; false when nothing changed.
    bool __upgrade(int upgrade);

    std::array<int, 3> m_candidates{};
    engine::ui::ImageView* m_pBg = nullptr;
    engine::Size m_winSize;
};
