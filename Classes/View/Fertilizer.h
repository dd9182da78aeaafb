#pragma once
// The panel of a growing bush: its name, the time left in its stage with a
// bar, the growth fertilizers of the bag, and removing the bush.
#include <map>

#include "Data/CItemProperty.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine::ui {
class ImageView;
class ListView;
class LoadingBar;
class Text;
class Button;
class Widget;
enum class TouchEventType;
}  // namespace engine::ui

class CSeed;

class CFertilizer : public engine::Layer {
public:
    static constexpr int kLayoutTag = 1;
    static constexpr int kConfirmTag = 2;

    static CFertilizer* create();
    bool init() override;

    virtual engine::ui::ImageView* getIv_bg() const { return m_pIv_bg; }
    virtual void setIv_bg(engine::ui::ImageView* bg) { m_pIv_bg = bg; }
    virtual engine::ui::ImageView* getIv_messageBg() const { return m_pIv_messageBg; }
    virtual void setIv_messageBg(engine::ui::ImageView* bg) { m_pIv_messageBg = bg; }

    // Rebuilds the rows of growth fertilizers in the bag.
    void addFertilizer();

    // Seconds and percent shown by the last refresh (for tests).
    int getSecondsLeft() const { return m_secondsLeft; }
    int getStageLength() const { return m_stageLength; }

protected:
    CFertilizer() = default;

private:
    void __onIsState();
    void __onUpdateOmeMin(float dt);
    void __onUseFertilizer(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onRemovePlant(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBtnOKClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onBtnCancelClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void __onGoShop(engine::Ref* sender, engine::ui::TouchEventType type);
    void __close();

    engine::ui::ImageView* m_pIv_bg = nullptr;
    engine::ui::ImageView* m_pIv_messageBg = nullptr;
    engine::RefPtr<CSeed> m_pSeed;
    std::map<int, ItemRef> m_fertilizers;
    int m_stageLength = 0;
    int m_secondsLeft = 0;
    bool m_bIsFirstRefresh = true;
};
