#pragma once
// The scrolling, zoomable plantation map under every panel of the main scene:
// background with dog and waterwheel, the buildings, the land layer, bees and
// the award box. One finger pans it, two fingers zoom it.
#include <vector>

#include "engine/Types.h"

#include "Data/CItemProperty.h"
#include "engine/Layer.h"

namespace engine {
class Event;
class Sprite;
class Touch;
namespace ui {
class Button;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class CGameLayer : public engine::Layer {
public:
    static constexpr float kMinScale = 1.0f;
    static constexpr float kMaxScale = 2.0f;
    static constexpr int kBeeZOrder = 100;
    static constexpr int kBoxTag = 100;

    static CGameLayer* create();
    bool init() override;

    virtual engine::Sprite* getSpriteBg() const { return m_pSpriteBg; }
    virtual void setSpriteBg(engine::Sprite* bg) { m_pSpriteBg = bg; }

    // Called by the award box screen once a box was sold or opened: the next one comes 10 s later.
    void __onPreAppearBox();

    float getCurScale() const { return m_curScale; }
    int getBeeLimit() const { return m_beeLimit; }
    int getAwardRowCount() const { return m_awardRowCount; }
    int getRunBeeCount() const { return m_runBeeCount; }
    int getHoneycombLevel() const { return m_honeycombLevel; }
    bool isBeeTimerRunning() const;
    // How far the map is panned from the centred position.
    engine::Vec2 getMapOffset() const;
    // Bee sprites on the map now.
    std::vector<engine::Sprite*> bees() const;
    // Where the buildings and their signs are drawn, in world space.
    std::vector<engine::Rect> buildingBoxesInWorld() const;

protected:
    CGameLayer() = default;
    // Leaves the registry without a dangling map.
    ~CGameLayer() override;

private:
    bool __initParams();
    bool __initResources();
    void __initBee();

    void __onShopButtonClicked(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onStoreButtonClicked(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onFryButtonClicked(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onHoneycombButtonClicked(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBoxButtonClicked(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBeeClicked(engine::Ref* sender, engine::ui::TouchEventType type);

    void __onOneMit(float dt);
    void __onOneMit2();
    void __onAppearBox(float dt);
    void __onAppearBox2();

    void __onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void __onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void __onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    engine::Vec2 __clampToBounds(const engine::Vec2& position) const;
    void __setMapOffset(const engine::Vec2& offset);
    void __setPinchFrom(const engine::Vec2& p1, const engine::Vec2& p2);
    // The gold of the award row of `level` with `order`, or 0.
    int __beeGold(int level, int order) const;
    void __takeLevelRows(int level);

    engine::Size m_winSize;
    engine::Size m_bgSize;
    engine::Sprite* m_pSpriteBg = nullptr;  // a child of this layer
    float m_curScale = 1.0f;
    double m_pinchDistance = 0;
    float m_pinchOffsetX = 0;
    float m_pinchOffsetY = 0;
    bool m_bIsPinch = false;
    int m_honeycombLevel = 0;
    int m_beeLimit = 0;
    int m_awardRowCount = 0;
    int m_runBeeCount = 0;
    ItemHashMap m_awardRows;
};
