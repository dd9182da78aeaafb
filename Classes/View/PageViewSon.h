#pragma once
// The game's page view: a drag past a fraction of the page width (width /
// scroll percent) turns the page, instead of the usual half page.
#include "engine/ui/PageView.h"

class CPageViewSon : public engine::ui::PageView {
public:
    static CPageViewSon* create();
    bool init() override;

    void handleReleaseLogic(const engine::Vec2& touchPoint) override;
    virtual double getScrollPercent() const { return m_scrollPercent; }
    virtual void setScrollPercent(double percent) { m_scrollPercent = percent; }

protected:
    CPageViewSon() = default;

private:
    double m_scrollPercent = 2.0;
};
