#include "Model/Seed/CSeed.h"

#include <cstdio>

#include "Data/CDataRW.h"
#include "Data/SafeSum.h"
#include "Model/Seed/CSeedPromptStatus.h"
#include "Model/Seed/PlantationSupport.h"
#include "View/GameManager.h"
#include "View/LandLayer.h"
#include "View/RoleLayer.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

using plantation::addExperience;
using plantation::writeLandSeed;

CSeed* CSeed::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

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

CSeed::S_SeedInfo CSeed::makeSeedInfo(const storemessage& row, const landBenefit& benefit, double now) {
    S_SeedInfo info;
    info.key = std::to_string(row.key);
    info.name = row.name;
    info.toBud = row.toBud * benefit.shortenTimeRatio;
    info.toSeeding = row.toSeeding * benefit.shortenTimeRatio;
    info.toPlant = row.toPlant * benefit.shortenTimeRatio;
    info.toPlantAgain = row.repeningTime2 * benefit.shortenTimeRatio;
    info.seasonCount = row.seasonCount;
    info.teaNum = data::clampToInt(row.teaNum * benefit.productRatio);
    info.income = row.income;
    info.experience = data::clampToInt(row.empirical * benefit.experienceRatio);
    info.growState = kPlanted;
    info.nowSeason = 1;
    info.picKey = row.key;
    info.timeChange = now;
    info.status = 0;
    return info;
}

int CSeed::stageForElapsed(const S_SeedInfo& info, double elapsedHours) {
    const double e = elapsedHours;
    if (info.toBud <= e && e < info.toSeeding) return kBud;
    if (info.toSeeding <= e && e < info.toPlant) return kSeedling;
    if (e >= info.toPlant) return kRipe;
    return -1;
}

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

CLand* CSeed::getLand() const { return dynamic_cast<CLand*>(getParent()); }

CSeedPromptStatus* CSeed::attachPromptStatus(int status) {
    auto* bubble = CSeedPromptStatus::createWithSpriteFrameName(statusFrameName(status));
    if (!bubble) return nullptr;
    // Over the crown of the bush: its hit area reaches down over the bush itself.
    const Size size = getContentSize();
    bubble->setPosition(Vec2(size.width / 2, size.height * 0.8f + bubble->getContentSize().height / 2));
    bubble->runPropmtAction();
    addChild(bubble, 1);
    m_pPromptStatus = bubble;
    return bubble;
}

void CSeed::updateStatusAfterClickPromptStatus() { __updateState(0); }

void CSeed::__updateState(float) {
    if (m_pSeedInfo.growState == kWithered) return;
    const double elapsed = (static_cast<double>(Clock::now()) - m_pSeedInfo.timeChange) / 3600.0;
    const int target = stageForElapsed(m_pSeedInfo, elapsed);
    // Stages never go back, not even when the wall clock is set back.
    if (target < 0 || target <= m_pSeedInfo.growState) return;
    m_pSeedInfo.growState = target;
    if (target == kRipe) m_pSeedInfo.status = kStatusRipe;
    __changeSkin();
    __updateLandSeedMessageToLocal();
}

void CSeed::__changeSkin() {
    setSpriteFrame(bushFrameName(m_pSeedInfo.picKey, m_pSeedInfo.growState));
    if (m_pPromptStatus) {
        if (m_pSeedInfo.status >= 1) m_pPromptStatus->setSpriteFrame(statusFrameName(m_pSeedInfo.status));
    } else if (m_pSeedInfo.growState == kRipe) {
        attachPromptStatus(kStatusRipe);
    }
}

bool CSeed::__updateLandSeedMessageToLocal() {
    const landseedmessage stored = CDataRW::readLandSeedMessage(m_pSeedInfo.key);
    plantation::logLine("__updateLandSeedMessageToLocal",
                        "landseed.key = %s,pSeedInfo.key = %s,landseed.status = %d,m_pSeedInfo.status =%d, "
                        "m_pSeedInfo.growState = %d",
                        stored.key.c_str(), m_pSeedInfo.key.c_str(), stored.status, m_pSeedInfo.status,
                        m_pSeedInfo.growState);
    return writeLandSeed(m_pSeedInfo);
}

void CSeed::__resetSeedInfoAgainWithChange() { m_pSeedInfo = CDataRW::readLandSeedMessage(m_pSeedInfo.key); }

bool CSeed::updateSeedInfoWithPropmStatusClicked() {
    // Clearing removes this bush from its plot; keep it alive until we are done.
    RefPtr<CSeed> keep(this);
    landseedmessage record = m_pSeedInfo;
    record.growState = 0;
    record.status = 0;
    record.timeChange = static_cast<double>(Clock::now());

    bool harvest = false;
    if (m_pSeedInfo.growState == kRipe) {
        record.growState = kWithered;
        record.status = kStatusWithered;
        harvest = true;
    } else if (m_pSeedInfo.growState == kWithered) {
        CLand* land = getLand();
        const bool cleared = land && CDataRW::deletelandSeedData(m_pSeedInfo.key) &&
                             CDataRW::writeLandMessage(land->getIndex(), "landSeed", std::string("null"),
                                                       CDataRW::ValueKind::Text);
        if (cleared) {
            land->setSeed(nullptr);
            land->setSeedKey("null");
            if (!CDataRW::writeLandMessage(land->getIndex(), "landstate", kLandEmpty, CDataRW::ValueKind::Integer))
                return false;
            land->setStatus(kLandEmpty);
            CLandLayer* layer = CGameManager::getInstance()->getLandLayer();
            m_pPromptStatus = nullptr;
            removeFromParent();
            if (layer) layer->changePromptStatusPostion(land);
            addExperience(0, 2);
            return true;
        }
        plantation::logLine("updateSeedInfoWithPropmStatusClicked", "delete droop plant failed");
    }

    if (!writeLandSeed(record)) return false;
    __resetSeedInfoAgainWithChange();
    __changeSkin();
    if (harvest) {
        __playHarvestEffect();
        __gainToBagPlant();
    }
    return true;
}

bool CSeed::__gainToBagPlant() {
    const bagplantmessage entry = CDataRW::readBagPlantMessage(m_pSeedInfo.picKey);
    const plantmessage plant = CDataRW::readPlantMessage(m_pSeedInfo.picKey);
    bagplantmessage leaves;
    leaves.name = plant.name;
    leaves.level = plant.level;
    leaves.key = m_pSeedInfo.picKey;  // the bag entry's key even if the catalogue lacks the tea
    // A huge stock stops growing at the top of the range instead of wrapping.
    leaves.num = entry.num < 1 ? m_pSeedInfo.teaNum : data::addSaturated(entry.num, m_pSeedInfo.teaNum);
    leaves.price = m_pSeedInfo.income;
    leaves.lock = entry.num < 1 ? 0 : entry.lock;
    ItemRef holder(CItemProperty::create());
    holder->setBagplantmessage(leaves);
    ItemMap map;
    map[m_pSeedInfo.picKey] = holder;
    const bool written = CDataRW::writeBagPlantDataToJson(map);
    plantation::logLine("__gainToBagPlant", "m_pSeedInfo.picKey = %d", m_pSeedInfo.picKey);
    if (written) addExperience(1, m_pSeedInfo.experience);
    return written;
}

void CSeed::__playHarvestEffect() {
    CLand* land = getLand();
    if (!land) return;
    const Size size = land->getContentSize();
    const std::string tea = std::to_string(m_pSeedInfo.picKey) + ".png";

    if (Node* picture = plantation::frameSprite(tea)) {
        picture->setScale(0.4f);
        plantation::addOverPlot(land, picture, Vec2(size.width / 2, size.height / 2 + 25));
        Random::seed(Clock::now());
        const float drift = Random::next() % 2 == 0 ? -50.0f : 50.0f;
        picture->runAction(Sequence::create(
            {EaseExponentialOut::create(MoveBy::create(0.15f, Vec2(0, 25))),
             Spawn::create({EaseBounceIn::create(MoveBy::create(0.3f, Vec2(0, -50))),
                            MoveBy::create(0.45f, Vec2(drift, 0))}),
             FadeOut::create(0.3f), RemoveSelf::create()}));
    }
    if (Node* picture = plantation::frameSprite(tea)) {
        picture->setScale(0.4f);
        plantation::rewardRow(land, picture, m_pSeedInfo.teaNum, 0.4f, 0.8f);
    }
    if (Node* picture = plantation::frameSprite("iv_StirHavestExp.png")) {
        picture->setScale(0.8f);
        plantation::rewardRow(land, picture, m_pSeedInfo.experience, 0.7f, 0.8f);
    }
}
