#pragma once
// The boiler upgrade: pages through the unlocked boilers, shows the level now
// and the next one with what the upgrade takes, buys missing books and stones
// for diamonds, and runs the upgrade as a chance draw with its effect. The
// controls stay locked while the effect plays, and the draw acts on the boiler
// that was shown when the button was pressed.
#include "engine/Layer.h"

namespace engine::ui {
class Widget;
}

class CBoilerUpdateLayer : public engine::Layer {
public:
    static constexpr int kEffectTag = 400;

    static CBoilerUpdateLayer* create(int boilerKey = 1);
    bool init() override;

    virtual int getCurBoilerKey() const { return m_curBoilerKey; }
    virtual void setCurBoilerKey(int key) { m_curBoilerKey = key; }
    engine::ui::Widget* getBackground() const { return m_pBg; }
    bool isEffectPlaying() const { return m_bEffect; }
    bool isMaxLevel() const { return m_isMaxLevel; }
    bool isLacking() const { return m_isBookLacking || m_isRubyLacking || m_isSapphireLacking || m_isGoldLacking; }

    // Shows the current boiler (the next unlocked one from it); false when every boiler is locked.
    bool addUpdateBoiler(bool enableButton);

private:
    explicit CBoilerUpdateLayer(int key) : m_curBoilerKey(key) {}
    void __onAddOrSubBoiler(int step);
    void __onUpdateBoiler();
    void updateEffect(int boilerKey);
    void beforeUpdateWrite(int boilerKey);
    void __onBuyNeed(int tag);
    void __onBuy(int tag, int toolKey, int count);
    void __lock(bool locked);
    void __notice(const std::string& text);

    int m_curBoilerKey;
    engine::ui::Widget* m_pBg = nullptr;
    bool m_isBookLacking = false;
    bool m_isRubyLacking = false;
    bool m_isSapphireLacking = false;
    bool m_isGoldLacking = false;
    bool m_isMaxLevel = false;
    bool m_bEffect = false;
};
