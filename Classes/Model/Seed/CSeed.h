#pragma once
// A tea bush on a planted plot. Its stage is a pure function of the wall-clock
// time elapsed since its reference time, so it catches up after the game was
// closed; every change is written to the land-seed save file at once.
#include <string>

#include "Data/Records.h"
#include "engine/Sprite.h"

class CLand;
class CSeedPromptStatus;

class CSeed : public engine::Sprite {
public:
    // The growth state of one bush, field for field its land-seed record.
    using S_SeedInfo = landseedmessage;

    enum GrowState { kPlanted = 0, kBud = 1, kSeedling = 2, kRipe = 3, kWithered = 4 };
    enum Status { kStatusRipe = 4, kStatusWithered = 5 };

    // Null (and the engine's missing-frame log line) when the frame is absent.
    static CSeed* createWithSpriteFrameName(const std::string& name);
    static CSeed* createWithSpriteFrame(engine::SpriteFrame* frame);

    // A fresh bush's state from its seed catalogue row and the plot type's
    // benefit row; the key is the row key only (the plot prefixes its index).
    static S_SeedInfo makeSeedInfo(const storemessage& row, const landBenefit& benefit, double now);
    // Stage reached after `elapsedHours`, or -1 before the first threshold.
    static int stageForElapsed(const S_SeedInfo& info, double elapsedHours);
    // "s%d_%d.png" / "s_status%d.png"
    static std::string bushFrameName(int picKey, int growState);
    static std::string statusFrameName(int status);

    virtual S_SeedInfo getSeedInfo() const { return m_pSeedInfo; }
    virtual void setSeedInfo(const S_SeedInfo& info) { m_pSeedInfo = info; }
    virtual CSeedPromptStatus* getPromptStatus() const { return m_pPromptStatus; }
    virtual void setPromptStatus(CSeedPromptStatus* status) { m_pPromptStatus = status; }

    // Creates the bubble for `status` at the top of the bush, bobbing, and keeps it.
    CSeedPromptStatus* attachPromptStatus(int status);
    // The plot this bush stands on, or null.
    CLand* getLand() const;

    // Runs the stage update now (after a bubble tap or a fertilizer moved the reference time).
    void updateStatusAfterClickPromptStatus();
    // Harvests a ripe bush or clears a withered one; true when the state was saved.
    bool updateSeedInfoWithPropmStatusClicked();

protected:
    CSeed() = default;
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

private:
    void __updateState(float dt);
    void __changeSkin();
    bool __updateLandSeedMessageToLocal();
    void __resetSeedInfoAgainWithChange();
    bool __gainToBagPlant();
    void __playHarvestEffect();

    S_SeedInfo m_pSeedInfo{};
    // A child of this bush (the scene graph owns it); cleared when it is removed.
    CSeedPromptStatus* m_pPromptStatus = nullptr;
};
