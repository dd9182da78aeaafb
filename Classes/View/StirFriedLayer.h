#pragma once
// The stir-fry workshop over the main scene: three boilers drawn by their
// state (locked, idle with a bubble now and then, frying with the stirring
// hand and a fire, finished with the harvest sign), the unlock dialog, and the
// ways to the material panel, brushing, upgrade, the processing shop and
// warehouse and the laboratory. The rules are CWorkshop's.
#include "Data/CItemProperty.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Event;
class Touch;
enum class KeyCode;
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine

class CStirFriedLayer : public engine::Layer {
public:
    static constexpr const char* kName = "workshop";
    // Where the map puts it: on the UI layer, over the player panel like every
    // full-window screen; the material panel (same z-order, added later) and
    // the laboratory come over it.
    static constexpr int kUILayerZ = 18;
    // Children of the workshop: boiler decorations, the unlock dialog, the
    // upgrade screen, the brushing panel, the collected-tea fly-up.
    static constexpr int kDecorationTag = 100;
    static constexpr int kDialogTag = 2;
    static constexpr int kUpgradeLayerTag = 1;
    static constexpr int kBrushLayerTag = 201;
    static constexpr int kFlyUpTag = 300;
    static constexpr int kMaterialZ = 18;
    static constexpr int kLaboratoryZ = 20;

    // A new workshop (autoreleased), or null. Only the map's building makes one.
    static CStirFriedLayer* create();
    // The open workshop, or null: other screens look it up, never create it.
    static CStirFriedLayer* getInstance();
    bool init() override;
    void onEnter() override;

    virtual engine::ui::ImageView* getStirFriedLayerBg() const { return m_pStirFriedLayerBg; }
    virtual void setStirFriedLayerBg(engine::ui::ImageView* bg) { m_pStirFriedLayerBg = bg; }
    virtual int getCurBoilerKey() const { return m_curBoilerKey; }
    virtual void setCurBoilerKey(int key) { m_curBoilerKey = key; }
    virtual engine::EventListenerTouchOneByOne* getListener() const { return m_pListener.get(); }
    virtual void setListener(engine::EventListenerTouchOneByOne* listener);

    // Reloads the boilers from the save file.
    void writeBoilerStateMap();
    void onAddBoiler();
    // Reload and redraw, after another screen changed a boiler.
    void refresh();
    // Finishes the fries whose time is up; redraws when one did.
    void __onIsHarvest();
    const ItemMap& getBoilerStateMap() const { return m_boilerStateMap; }
    boilerState boilerOf(int key) const;
    engine::ui::ImageView* boilerImage(int key) const;

    // Leaves for the map (also the back key).
    void __onReturn();

protected:
    CStirFriedLayer() = default;
    ~CStirFriedLayer() override;

private:
    void __onMessageShow();
    void __onBoilers(int key);
    void __collect(int key);
    void __openUnlock(int key);
    void __onUnlockBtnOK(int key);
    void __onUnlockBtnCancel();
    void __onGoShop();
    void __onGoStore();
    void __onBrush();
    void __onUpdata();
    void __onGoLaborary();
    void __onKey(engine::KeyCode key, engine::Event* event);
    bool __onTouchBegan(engine::Touch* touch, engine::Event* event);
    void __drawFrying(int key, const boilerState& b, engine::ui::ImageView* image);

    engine::ui::ImageView* m_pStirFriedLayerBg = nullptr;
    int m_curBoilerKey = 1;
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_pListener;
    engine::RefPtr<engine::EventListenerKeyboard> m_pKeys;
    ItemMap m_boilerStateMap;
    engine::Size m_winSize;
    int m_unlockGold = 0;
    bool m_isFirstShow = true;
    int m_bubbleBoilerKey = 1;
    bool m_bLeaving = false;
};
