#pragma once
// The 24 land plots of the plantation on an isometric grid: placing them,
// restoring their bushes, routing touches to the plot under the finger, the
// free-plot bubble, planting and the shake harvest.
#include <cstdint>
#include <string>
#include <vector>

#include "Model/Seed/CSeed.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace engine {
class Event;
class Touch;
struct Acceleration;
}  // namespace engine

class CSeedPromptStatus;

enum ELandState { kLandEmpty = 0, kLandPlanted = 1 };
// 0 closed, 1 can be opened, 2 and above usable (the type picks the land benefit row).
enum ELandType { kLandClosed = 0, kLandOpenable = 1, kLandUsable = 2 };

class CLand : public engine::Sprite, public CSeedHost {
public:
    static constexpr int kHighlightTag = 1000;

    static CLand* createWithSpriteFrameName(const std::string& name);

    virtual engine::Rect getAtlasRect() const { return m_atlasRect; }
    virtual void setAtlasRect(const engine::Rect& rect) { m_atlasRect = rect; }
    virtual int getStatus() const { return m_status; }
    virtual void setStatus(int status) { m_status = status; }
    virtual int getType() const { return m_type; }
    virtual void setType(int type) { m_type = type; }
    virtual int16_t getIndex() const { return m_index; }
    virtual void setIndex(int16_t index) { m_index = index; }
    virtual CSeed* getSeed() const { return m_pSeed; }
    virtual void setSeed(CSeed* seed) { m_pSeed = seed; }
    virtual std::string getSeedKey() const { return m_seedKey; }
    virtual void setSeedKey(const std::string& key) { m_seedKey = key; }

    // Usable (type 2 or more) and empty.
    bool isFree() const { return m_type >= kLandUsable && m_status == kLandEmpty; }
    bool hasSeedKey() const { return !m_seedKey.empty() && m_seedKey != "null"; }

    // Plants a bush that arrives with its fresh growth state; true when saved.
    bool addSeedToLand(CSeed* seed);
    // Plants one seed of that key from the bag (the model takes it); true when saved.
    bool plantFromBag(int seedKey);
    // Restores the bush named by the seed key from the save file.
    void initLandSeed();
    void runPromptAction();
    void stopPromptAction();
    void onTouchBeganCustom(engine::Touch* touch, engine::Event* event);
    // Called by the bush when the model has cleared it from this plot.
    void forgetSeed();
    int plotIndex() const override { return m_index; }
    void onBushCleared(CSeed* seed) override;

protected:
    CLand() = default;

private:
    void __adoptPlanted(CSeed* seed, const CSeed::S_SeedInfo& stored);
    void __showPlantExperience();

    engine::Rect m_atlasRect;
    int m_status = kLandEmpty;
    int m_type = kLandClosed;
    int16_t m_index = 0;
    CSeed* m_pSeed = nullptr;                       // a child of this plot
    engine::RefPtr<engine::Node> m_pHighlightOver;  // on the land layer, over the bushes
    std::string m_seedKey = "null";
};

class CLandLayer : public engine::Layer {
public:
    static constexpr int kPlotCount = 24;
    static constexpr int kCommonCount = 18;
    static constexpr int kPromptZOrder = 24;

    static CLandLayer* create();
    bool init() override;
    void onEnter() override;

    virtual CLand* getCurLand() const { return m_pCurLand; }
    virtual CSeedPromptStatus* getCurPromptStatus() const { return m_pCurPromptStatus; }
    // The free plot the free-plot bubble points at, or null.
    CLand* getPromptLand() const { return m_pPromptLand; }
    virtual int getLandRows() const { return m_landRows; }
    virtual int getLandLines() const { return m_landLines; }
    virtual const std::vector<engine::RefPtr<CLand>>& getLandVectorCommon() const { return m_landVectorCommon; }
    virtual const std::vector<engine::RefPtr<CLand>>& getmLandVectorSpecial() const { return m_landVectorSpecial; }

    void changePromptStatusPostion(CLand* land);
    // Makes `land` the current plot and the only one marked.
    void choosePlot(CLand* land);
    // Stops every plot's highlight.
    void clearHighlights();
    // The planting panel went away: the free-plot bubble shows again and no plot stays marked.
    void onPlantingPanelClosed();
    // Moves bubbles apart so none covers another bubble or a building; each
    // stays as near its bush or plot as it can.
    void arrangeBubbles();
    void updateLandInfoByIndex(int index);
    bool isCanShowPromptStatus() const;
    bool isCanHideStoreUI() const;
    // Adds `experience` through the player panel; `kind` only tells the callers apart.
    void addEx(int kind, int experience);

    // The plot with that index (0-23), or null.
    CLand* landAt(int index) const;
    // The plot under a point in world space, by the same rules as a touch; null for none.
    CLand* hitLand(const engine::Vec2& worldPoint) const;
    // Harvests every ripe bush, common plots first; what a shake does.
    int harvestAllRipe();

protected:
    CLandLayer() = default;
    ~CLandLayer() override;

private:
    bool __initParams();
    bool __initResources();
    void __initLands();
    bool __onTouchBegan(engine::Touch* touch, engine::Event* event);
    void __onAcceleration(const engine::Acceleration& acc, engine::Event* event);
    static engine::Vec2 __plotCentre(int index, const engine::Size& window);

    CLand* m_pCurLand = nullptr;
    CLand* m_pPreLand = nullptr;
    CLand* m_pPromptLand = nullptr;
    std::vector<float> m_bubbleLayout;                // what the bubbles were last arranged for
    CSeedPromptStatus* m_pCurPromptStatus = nullptr;  // a child of this layer
    int m_landRows = 4;
    int m_landLines = 6;
    std::vector<engine::RefPtr<CLand>> m_landVectorCommon;
    std::vector<engine::RefPtr<CLand>> m_landVectorSpecial;
};
