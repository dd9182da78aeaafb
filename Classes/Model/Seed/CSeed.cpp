/*
 * Draws one bush from a cached model record and swaps its picture and bubble when that record
 * changes. A one-second tick and taps on the bubble both ask CPlantation to do the work, and the
 * view changes only after the model reports success. Stored results come back through showStored,
 * which replaces the record before the skin is redrawn from it. Clearing a withered bush ends at
 * the host plot instead, so that path needs a parent that implements CSeedHost.
 */
#include "Model/Seed/CSeed.h"

#include <cstdio>
#include <iterator>

#include "Model/Seed/CSeedPromptStatus.h"
#include "Model/Seed/PlantationSupport.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

CSeed* CSeed::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// The new object holds one reference: success hands it to the autorelease pool, so a caller who
// keeps the bush must parent or retain it, while a failed init drops it here.
CSeed* CSeed::createWithSpriteFrame(SpriteFrame* frame) {
    auto* seed = new CSeed();
    if (seed->initWithSpriteFrame(frame)) return autoreleased(seed);
    seed->release();
    return nullptr;
}

bool CSeed::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    schedule([this](float dt) { __updateState(dt); }, 1.0f, "CSeed::__updateState");
    return true;
}

// Picture key 3 at growth state 2 gives "s3_2.png"; 48 bytes hold any two ints in this pattern.
std::string CSeed::bushFrameName(int picKey, int growState) {
    char name[48];
    std::snprintf(name, sizeof name, "s%d_%d.png", picKey, growState);
    return name;
}

std::string CSeed::statusFrameName(int status) {
    char name[32];
    std::snprintf(name, sizeof name, "s_status%d.png", status);
    return name;
}

// Null when the bush has no parent or the parent is not a CSeedHost, so callers must check.
CSeedHost* CSeed::__host() const { return dynamic_cast<CSeedHost*>(getParent()); }

CSeedPromptStatus* CSeed::attachPromptStatus(int status) {
    auto* bubble = CSeedPromptStatus::createWithSpriteFrameName(statusFrameName(status));
    if (!bubble) return nullptr;
    // Over the crown of the bush: its hit area reaches down over the bush itself.
    bubble->setPosition(bubbleHome(bubble->getContentSize().height));
    bubble->runPropmtAction();
    addChild(bubble, 1);
    m_pPromptStatus = bubble;
    return bubble;
}

Vec2 CSeed::bubbleHome(float bubbleHeight) const {
    // How high the crown reaches in the frame at each stage: sprout, bud, seedling, ripe, withered.
    constexpr float kCrown[] = {0.4f, 0.55f, 0.7f, 0.8f, 0.6f};
    // The stage is an index into kCrown, so a new stage needs an entry there; values outside the
    // table use 0.8. At stage 3, a frame 100 high and a bubble 40 high give y = 100 × 0.8 + 20 =
    // 100.
    const int stage = m_pSeedInfo.growState;
    const float crown = stage >= 0 && stage < static_cast<int>(std::size(kCrown)) ? kCrown[stage] : 0.8f;
    const Size size = getContentSize();
    return Vec2(size.width / 2, size.height * crown + bubbleHeight / 2);
}

void CSeed::updateStatusAfterClickPromptStatus() { __updateState(0); }

// The elapsed tick time is ignored because growth is worked out from the clock, so late or skipped
// ticks lose nothing.
void CSeed::__updateState(float) {
    const double now = static_cast<double>(Clock::now());
    // growTo tries the growth on a copy, leaving the shown record untouched and avoiding a call to
    // advance on ticks where nothing changes.
    S_SeedInfo grown = m_pSeedInfo;
    if (!CPlantation::growTo(grown, now)) return;
    const CPlantation::Result r = CPlantation::advance(m_pSeedInfo.key, now);
    // Unsaved growth is not shown; the next tick tries again.
    if (r.ok) showStored(r.bush);
}

void CSeed::showStored(const S_SeedInfo& info) {
    m_pSeedInfo = info;
    __changeSkin();
}

void CSeed::__changeSkin() {
    setSpriteFrame(bushFrameName(m_pSeedInfo.picKey, m_pSeedInfo.growState));
    // An existing bubble is reused with a new picture, and a status below 1 leaves its picture
    // alone; a new bubble is made here only for a ripe bush.
    if (m_pPromptStatus) {
        if (m_pSeedInfo.status >= 1) m_pPromptStatus->setSpriteFrame(statusFrameName(m_pSeedInfo.status));
    } else if (m_pSeedInfo.growState == kRipe) {
        attachPromptStatus(kStatusRipe);
    }
}

bool CSeed::updateSeedInfoWithPropmStatusClicked() {
    // Clearing removes this bush from its plot; keep it alive until we are done.
    RefPtr<CSeed> keep(this);
    const double now = static_cast<double>(Clock::now());
    if (m_pSeedInfo.growState == kWithered) {
        CSeedHost* host = __host();
        if (!host) return false;
        const CPlantation::Result r = CPlantation::clear(host->plotIndex(), now);
        if (!r.ok) {
            plantation::logLine("updateSeedInfoWithPropmStatusClicked", "delete droop plant failed");
            return false;
        }
        // Forgotten before the host is told, so code run from onBushCleared does not find the old
        // bubble through this bush.
        m_pPromptStatus = nullptr;
        host->onBushCleared(this);
        return true;
    }
    if (m_pSeedInfo.growState != kRipe) return false;
    const CPlantation::Result r = CPlantation::harvest(m_pSeedInfo.key, now);
    if (!r.ok) return false;
    showStored(r.bush);
    __playHarvestEffect(r.leaves, r.bush.experience);
    return true;
}

// The effects are added to the plot rather than the bush; without a parent nothing is played,
// though the harvest is already stored.
void CSeed::__playHarvestEffect(int leaves, int experience) {
    Node* land = getParent();
    if (!land) return;
    const Size size = land->getContentSize();
    const std::string tea = std::to_string(m_pSeedInfo.picKey) + ".png";

    if (Node* picture = plantation::frameSprite(tea)) {
        picture->setScale(0.4f);
        plantation::addOverPlot(land, picture, Vec2(size.width / 2, size.height / 2 + 25));
        // Drifts left or right at random. The spawn lasts as long as its longer move, so the
        // picture lives 0.15 + 0.45 + 0.3 = 0.9 seconds, ends 25 below its start and then removes
        // itself.
        const float drift = Random::next() % 2 == 0 ? -50.0f : 50.0f;
        picture->runAction(Sequence::create({EaseExponentialOut::create(MoveBy::create(0.15f, Vec2(0, 25))),
                                             Spawn::create({EaseBounceIn::create(MoveBy::create(0.3f, Vec2(0, -50))),
                                                            MoveBy::create(0.45f, Vec2(drift, 0))}),
                                             FadeOut::create(0.3f), RemoveSelf::create()}));
    }
    if (Node* picture = plantation::frameSprite(tea)) {
        picture->setScale(0.4f);
        plantation::rewardRow(land, picture, leaves, 0.4f, 0.8f);
    }
    if (Node* picture = plantation::frameSprite("iv_StirHavestExp.png")) {
        picture->setScale(0.8f);
        plantation::rewardRow(land, picture, experience, 0.7f, 0.8f);
    }
}
