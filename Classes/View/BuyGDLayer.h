#pragma once
// The currency window of the player panel's "+" buttons: diamonds into gold
// in three fixed packages, or the diamond packages (not open yet: they say so).
#include "Layouts/BuyDiamondLayout.h"
#include "Layouts/BuyGoldLayout.h"
#include "engine/Layer.h"

namespace engine {
class Ref;
namespace ui {
class ImageView;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

enum BuyGDLayerGD : int {
    BUY_GD_GOLD = 0,
    BUY_GD_DIAMOND = 1,
};

class CBuyGDLayer : public engine::Layer {
public:
    static constexpr const char* kGoldLayout = layout::buy_gold::kFile;
    static constexpr const char* kDiamondLayout = layout::buy_diamond::kFile;
    // Gold a diamond buys; a gold package's button tag is its price in diamonds.
    static constexpr int kGoldPerDiamond = 1000;
    // Where the callers put it on the UI layer.
    static constexpr int kZOrder = 30;

    // Autoreleased, or null. The caller places it at the window centre.
    static CBuyGDLayer* create(BuyGDLayerGD form);
    using engine::Layer::init;
    virtual bool init(BuyGDLayerGD form);

    int getForm() const { return m_form; }
    engine::ui::ImageView* getMainImage() const { return m_pMainImage; }

protected:
    CBuyGDLayer() = default;

private:
    bool __initResouces();
    void __onReturn(engine::Ref* sender, engine::ui::TouchEventType type);
    void __sellDiamond(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoToSee(engine::Ref* sender, engine::ui::TouchEventType type);
    void __sellRMB(engine::Ref* sender, engine::ui::TouchEventType type);

    int m_form = BUY_GD_GOLD;
    engine::Size m_winSize;
    engine::ui::ImageView* m_pMainImage = nullptr;
};
