#pragma once
// The loading scene: a progress bar while the atlases load, the first-run
// preferences and music, and the daily-attendance counter; then the intro
// pages (first run) or the main scene.
#include <ctime>

#include "engine/Layer.h"
#include "engine/Types.h"

namespace engine {
class Scene;
class Texture;
namespace ui {
class ImageView;
class LoadingBar;
}  // namespace ui
}  // namespace engine

class CLoadingScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static CLoadingScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    static constexpr int kAtlasCount = 18;
    // Texture and sprite-frame list of each atlas, in loading order.
    static const char* const kAtlasTextures[kAtlasCount];
    static const char* const kAtlasPlists[kAtlasCount];

    // Local date as years-since-1900 * 10000 + month-from-0 * 100 + day of month.
    static int dayNumber(const std::tm& date);
    // Whether `today` is the calendar day after `last`, both day numbers; month
    // and year ends count as consecutive. Malformed numbers are never consecutive.
    static bool isNextDay(int last, int today);

    int getLoadedCount() const { return m_loadedCount; }

private:
    CLoadingScene() = default;
    void __initParams();
    void __initResources();
    void __loadingCallBack(engine::Texture* texture);
    void __initActivityDaily();
    // The bar runs smoothly to what is loaded; the next screen comes once it is full.
    void __fillBar(float dt);
    void __leave();

    int m_loadedCount = 0;
    int m_totalCount = kAtlasCount;
    engine::ui::LoadingBar* m_pLoadingBar = nullptr;
    engine::ui::ImageView* m_pStartHint = nullptr;
    engine::ui::ImageView* m_pLoadingFrame = nullptr;
    engine::Size m_winSize;
    bool m_bStarted = false;
    bool m_bLoaded = false;
    bool m_bLeft = false;
    float m_shownPercent = 0;
};
