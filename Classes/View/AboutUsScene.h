#pragma once
// The four intro pages: after the loading scene on the first run (symble 0),
// or pushed from the about dialog (symble 1). A swipe past the last page
// leaves them.
#include <vector>

#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Scene;
namespace ui {
class Button;
class Layout;
}  // namespace ui
}  // namespace engine
class CPageViewSon;

class CAboutUsScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static CAboutUsScene* create();
    bool init() override;
    void onEnter() override;

    virtual int getSymble() const { return m_symble; }
    virtual void setSymble(int symble) { m_symble = symble; }

    static constexpr int kPageCount = 4;
    CPageViewSon* getPageView() const { return m_pPageView; }

private:
    CAboutUsScene() = default;
    void __initResources();
    void __onPageEvent();
    void __highlight(engine::ui::Button* indicator);
    void __leave();

    int m_symble = 0;
    int m_previousPage = 0;
    int m_currentPage = 0;
    int m_pageCount = kPageCount;
    engine::ui::Button* m_pCurIndicator = nullptr;
    engine::ui::Layout* m_pIndicators = nullptr;
    CPageViewSon* m_pPageView = nullptr;
    engine::Size m_winSize;
    bool m_bBuilt = false;
    bool m_bLeaving = false;
};
