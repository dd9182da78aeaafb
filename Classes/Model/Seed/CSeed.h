#pragma once
// A tea bush on a planted plot: the view of one bush of the plantation model.
// It shows the stage the model gives it and forwards harvests and clearing to
// the model's operations; it saves nothing itself.
#include <string>

#include "Data/Records.h"
#include "Model/CPlantation.h"
#include "engine/Sprite.h"

class CSeed;
class CSeedPromptStatus;

// What a bush needs of the plot it stands on (the plot implements it), so the
// bush view never includes the land view.
class CSeedHost {
public:
    virtual ~CSeedHost() = default;
    virtual int plotIndex() const = 0;
    // The model has cleared this plot's withered bush.
    virtual void onBushCleared(CSeed* seed) = 0;
};

class CSeed : public engine::Sprite {
public:
    // The growth state of one bush, field for field its land-seed record.
    using S_SeedInfo = landseedmessage;

    enum GrowState {
        kPlanted = CPlantation::kPlanted,
        kBud = CPlantation::kBud,
        kSeedling = CPlantation::kSeedling,
        kRipe = CPlantation::kRipe,
        kWithered = CPlantation::kWithered
    };
    enum Status { kStatusRipe = CPlantation::kStatusRipe, kStatusWithered = CPlantation::kStatusWithered };

    // Null (and the engine's missing-frame log line) when the frame is absent.
    static CSeed* createWithSpriteFrameName(const std::string& name);
    static CSeed* createWithSpriteFrame(engine::SpriteFrame* frame);

    // The model's growth rule, under the names the screens know.
    static S_SeedInfo makeSeedInfo(const storemessage& row, const landBenefit& benefit, double now) {
        return CPlantation::makeBush(row, benefit, now);
    }
    static int stageForElapsed(const S_SeedInfo& info, double elapsedHours) {
        return CPlantation::stageForElapsed(info, elapsedHours);
    }
    // "s%d_%d.png" / "s_status%d.png"
    static std::string bushFrameName(int picKey, int growState);
    static std::string statusFrameName(int status);

    virtual S_SeedInfo getSeedInfo() const { return m_pSeedInfo; }
    virtual void setSeedInfo(const S_SeedInfo& info) { m_pSeedInfo = info; }
    virtual CSeedPromptStatus* getPromptStatus() const { return m_pPromptStatus; }
    virtual void setPromptStatus(CSeedPromptStatus* status) { m_pPromptStatus = status; }

    // Creates the bubble for `status` at the top of the bush, bobbing, and keeps it.
    CSeedPromptStatus* attachPromptStatus(int status);
    // Where a bubble of that height rests over the bush's crown, in the bush's space:
    // the pictures share one frame size, but a sprout or a withered bush is lower.
    engine::Vec2 bubbleHome(float bubbleHeight) const;

    // Runs the stage update now (after a bubble tap or a fertilizer moved the reference time).
    void updateStatusAfterClickPromptStatus();
    // Shows a state the model has stored for this bush (pictures and bubble).
    void showStored(const S_SeedInfo& info);
    // Harvests a ripe bush or clears a withered one; true when the model stored it.
    bool updateSeedInfoWithPropmStatusClicked();

protected:
    CSeed() = default;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

private:
    void __updateState(float dt);
    void __changeSkin();
    void __playHarvestEffect(int leaves, int experience);
    CSeedHost* __host() const;

    S_SeedInfo m_pSeedInfo{};
    // A child of this bush (the scene graph owns it); cleared when it is removed.
    CSeedPromptStatus* m_pPromptStatus = nullptr;
};
