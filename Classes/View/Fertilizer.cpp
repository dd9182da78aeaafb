/*
 * Shows how far the bush on the current plot has grown and lets the player fertilize or remove it.
 * init loads the layout, takes the seed from the plot and calls __onIsState, which works out the
 * time left, starts a one-second tick and closes the panel once the bush is ripe or withered.
 * addFertilizer builds the rows and fills m_fertilizers, where a tap on a row finds its bag record
 * again. Using and removing both go through CPlantation first, and the bush on screen changes only
 * after that reports success.
 */
#include "View/Fertilizer.h"

#include <cstdio>

#include "Data/CDataRW.h"
#include "Model/CPlantation.h"
#include "Model/Seed/CSeed.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/ImageViewSon.h"
#include "View/LandLayer.h"
#include "View/MenuLayer.h"
#include "View/SceneFactory.h"
#include "View/SceneLinks.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystem.h"
#include "engine/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kPanelLayout = "pictures/fertilizerUI/fertilizerUI_1.ExportJson";
constexpr const char* kConfirmLayout = "pictures/fertilizerMessageUI/NewUI_1.ExportJson";
constexpr const char* kParticle = "particle/fertilizerParticle/fertilizerParticle.plist";
constexpr const char* kParticleTexture = "particle/fertilizerParticle/fertilizerParticle.png";
constexpr const char* kUseSound = "music/14.ogg";
constexpr const char* kTickKey = "fertilizerTick";
constexpr int kGrowthFertilizer = 1;
constexpr int kShopFertilizerTab = 1;
constexpr int kEffectZOrder = 100;
constexpr int kTagBushName = 6, kTagRemove = 5, kTagTimeLeft = 8, kTagBar = 14, kTagList = 9;
constexpr int kTagNoFertilizer = 18, kTagGoShop = 19;
// Tags 5 and 6 are also used in the panel. This works because each search starts from its own
// background, m_pIv_bg or m_pIv_messageBg.
constexpr int kTagConfirmBg = 4, kTagConfirmOk = 5, kTagConfirmCancel = 6;

CLandLayer* landLayer() { return CGameManager::getInstance()->getLandLayer(); }
// Null both when there is no land layer and when no plot is current.
CLand* currentLand() {
    CLandLayer* lands = landLayer();
    return lands ? lands->getCurLand() : nullptr;
}
void showMenu() {
    if (CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer()) menu->visibleState();
}

// A list row of one fertilizer: name, picture, the hours it saves and the count in the bag.
CImageViewSon* fertilizerRow(const bagFertilizer& item) {
    char hours[64];
    // A curtailTime of 1.5 gives "-1.5" followed by the unit word; text beyond the buffer is cut
    // off, not written past it.
    std::snprintf(hours, sizeof hours, "-%0.1f%s", item.curtailTime, ChineseWord::getInstance()->getWord3().c_str());
    CImageViewSon* row = CImageViewSon::create(
        SHOW_LIST_ROW, item.key, "fertilizer" + std::to_string(item.key) + ".png", item.name, 0, 0, item.num, hours);
    if (!row) return nullptr;
    // Lifted a little so the picture clears the hours line under it.
    if (Node* picture = ui::findWidgetByName(row, CImageViewSon::kPictureName)) picture->setPositionY(66);
    return row;
}

template <class W>
W* childOf(Node* root, int tag) {
    // A missing tag and a widget of another type both give null, so one check at the caller covers
    // the two cases.
    return dynamic_cast<W*>(ui::findWidgetByTag(root, tag));
}

// The shower of fertilizer over a plot; it clears itself away when it is done.
void playFertilizerEffect(CLand* land) {
    ParticleBatchNode* batch = ParticleBatchNode::create(kParticleTexture, 500);
    ParticleSystem* effect = ParticleSystem::create(kParticle);
    if (!batch || !effect) return;
    // This removes only the particle system; the batch that holds it needs the timed RemoveSelf
    // below.
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(Vec2(land->getContentSize().width / 2, land->getContentSize().height / 2));
    batch->addChild(effect);
    land->addChild(batch, kEffectZOrder);
    const ParticleConfig& config = effect->getConfig();
    // An effect with a negative duration has no end to wait for, so its batch gets no removal.
    if (config.duration >= 0) {
        // A particle born at the very end still lives for up to life + lifeVar. With a duration of
        // 1, a life of 2 and a lifeVar of 0.5 the batch goes after 3.6 s, the last 0.1 being a
        // margin.
        const float lasts = config.duration + config.life + config.lifeVar + 0.1f;
        batch->runAction(Sequence::create({DelayTime::create(lasts), RemoveSelf::create()}));
    }
}

}  // namespace

CFertilizer* CFertilizer::create() { return initOrDelete(new CFertilizer()); }

bool CFertilizer::init() {
    if (!Layer::init()) return false;
    ui::Widget* root = ui::LayoutReader::load(kPanelLayout);
    if (!root) return false;
    root->setAnchorPoint(Vec2(1, 0));
    root->setPosition(Vec2(0, 0));
    addChild(root, 1, kLayoutTag);
    m_pIv_bg = childOf<ui::ImageView>(root, kLayoutTag);
    if (!m_pIv_bg) return false;
    if (auto* remove = childOf<ui::Button>(m_pIv_bg, kTagRemove))
        remove->addTouchEventListener([this](Ref* s, TouchEventType t) { __onRemovePlant(s, t); });

    // Without a current plot the panel still opens, but with no name, no tick and no rows.
    if (CLand* land = currentLand()) {
        m_pSeed = land->getSeed();
        if (m_pSeed) {
            if (auto* name = childOf<ui::Text>(m_pIv_bg, kTagBushName)) name->setString(m_pSeed->getSeedInfo().name);
            __onIsState();
        }
        addFertilizer();
    }
    return true;
}

void CFertilizer::__close() {
    // Leaving the parent may drop the last reference, and callers still have work to do after the
    // close.
    RefPtr<CFertilizer> keep(this);
    // Clears the manager's pointer only if it is this panel, so another one registered since stays
    // known.
    if (CGameManager::getInstance()->getFertilizer() == this) CGameManager::getInstance()->setFertilizer(nullptr);
    removeFromParent();
}

void CFertilizer::__onIsState() {
    auto* bar = childOf<ui::LoadingBar>(m_pIv_bg, kTagBar);
    // A middle value that stands only when there is no seed or no stage length to compute with.
    if (bar) bar->setPercent(50);
    if (!m_pSeed) return;
    const CSeed::S_SeedInfo info = m_pSeed->getSeedInfo();
    const int g = info.growState;
    // These two states have no time left to show, so the menu comes back and the panel closes
    // itself.
    if (g == CSeed::kRipe || g == CSeed::kWithered) {
        showMenu();
        __close();
        return;
    }

    // Seconds since timeChange. The three limits below are counted from that same moment, not from
    // the start of each stage, so a stage's length is the difference of two limits. With toBud 1
    // and toSeeding 3, a bush in kBud has a stage of 10800 - 3600 = 7200 s; after 5400 s it has
    // 5400 s left and the bar stands at 25.
    const int elapsed = static_cast<int>(static_cast<double>(Clock::now()) - info.timeChange);
    const int bud = static_cast<int>(info.toBud * 3600);
    const int seeding = static_cast<int>(info.toSeeding * 3600);
    const int plant = static_cast<int>(info.toPlant * 3600);
    int left = 0;
    switch (g) {
        case CSeed::kPlanted:
            m_stageLength = bud;
            left = bud - elapsed;
            break;
        case CSeed::kBud:
            m_stageLength = seeding - bud;
            left = seeding - elapsed;
            break;
        case CSeed::kSeedling:
            m_stageLength = plant - seeding;
            left = plant - elapsed;
            break;
        default:
            left = 0;
            break;
    }
    // The bush moves to its next stage on its own tick; until then there is no time left, not less.
    if (left < 0) left = 0;
    m_secondsLeft = left;

    // The text is hours and minutes, with the seconds dropped: 5400 s reads "01:30" and 59 s reads
    // "00:00".
    const int minutes = left / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    if (auto* time = childOf<ui::Text>(m_pIv_bg, kTagTimeLeft)) time->setString(text);
    // A stage of length 0 would divide by zero, so the bar then keeps its 50.
    if (bar && m_stageLength != 0)
        bar->setPercent(
            static_cast<float>(static_cast<int>(static_cast<double>(m_stageLength - left) / m_stageLength * 100)));

    // __onIsState is also what the tick calls, so the flag keeps it from scheduling itself anew
    // every second.
    if (m_bIsFirstRefresh) {
        m_bIsFirstRefresh = false;
        schedule([this](float dt) { __onUpdateOmeMin(dt); }, 1.0f, Scheduler::kRepeatForever, 1.0f, kTickKey);
    }
}

void CFertilizer::__onUpdateOmeMin(float) { __onIsState(); }

void CFertilizer::addFertilizer() {
    auto* list = childOf<ui::ListView>(m_pIv_bg, kTagList);
    if (!list) return;
    // The rows and the map are emptied together, so no row is left whose record is gone.
    list->removeAllItems();
    m_fertilizers.clear();
    ItemMap bag;
    CDataRW::readBagFertilizerDataToMap(bag);
    for (const auto& [key, holder] : bag) {
        const bagFertilizer item = holder->getBagFertilizer();
        // A count of 0 or less is nothing to use.
        if (item.type != kGrowthFertilizer || item.num <= 0) continue;
        CImageViewSon* row = fertilizerRow(item);
        if (!row) continue;
        ui::Button* use = ui::Button::create("btn_useNormal.png");
        use->setPosition(Vec2(210, 35));
        use->addTouchEventListener([this](Ref* s, TouchEventType t) { __onUseFertilizer(s, t); });
        // The button must be a direct child of the row, because __onUseFertilizer reads the key
        // from the button's parent.
        row->addChild(use);
        list->pushBackCustomItem(row);
        m_fertilizers[key] = holder;
    }

    // With nothing to use, the hint and the shop button take the place of the list, whose touch is
    // switched off.
    const bool any = !m_fertilizers.empty();
    auto* none = childOf<ui::Text>(m_pIv_bg, kTagNoFertilizer);
    auto* shop = childOf<ui::Button>(m_pIv_bg, kTagGoShop);
    if (none) none->setVisible(!any);
    if (shop) {
        shop->setVisible(!any);
        shop->setTouchEnabled(!any);
        if (!any) shop->addTouchEventListener([this](Ref* s, TouchEventType t) { __onGoShop(s, t); });
    }
    list->setTouchEnabled(any);
}

void CFertilizer::__onUseFertilizer(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    // addFertilizer removes the very row that was tapped, and __onIsState may close the panel, so
    // the panel is held until the handler ends.
    RefPtr<CFertilizer> keep(this);
    MusicManager::playEffect(kUseSound);
    auto* button = dynamic_cast<Node*>(sender);
    auto* row = dynamic_cast<CImageViewSon*>(button ? button->getParent() : nullptr);
    if (!row) return;
    const auto found = m_fertilizers.find(row->getkey());
    if (found == m_fertilizers.end()) return;
    bagFertilizer record = found->second->getBagFertilizer();

    // A fertilizer leaves the bag only when it reaches a bush.
    CLand* land = currentLand();
    CSeed* seed = land ? land->getSeed() : nullptr;
    if (!seed || record.num <= 0) {
        Log::info("%s : %s", "__onUseFertilizer", "no bush on the current plot; the fertilizer stays in the bag");
        return;
    }
    const CPlantation::Result r =
        CPlantation::fertilize(seed->getSeedInfo().key, record.key, static_cast<double>(Clock::now()));
    if (!r.ok) {
        Log::error("%s : %s", "__onUseFertilizer", "the fertilizer could not be used; the bag and the bush stay");
        // The rows are rebuilt from the stored bag, so the counts shown follow what was really
        // kept.
        addFertilizer();
        return;
    }
    playFertilizerEffect(land);
    // The seed must take over the stored bush before __onIsState reads its growth state and times
    // below.
    seed->showStored(r.bush);

    // Makes the next refresh schedule the tick again under the same key.
    m_bIsFirstRefresh = true;
    addFertilizer();
    __onIsState();
}

void CFertilizer::__onRemovePlant(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Only one confirm window at a time: further taps do nothing while it is open.
    if (getChildByTag(kConfirmTag)) return;
    ui::Widget* confirm = ui::LayoutReader::load(kConfirmLayout);
    if (!confirm) return;
    confirm->setAnchorPoint(Vec2(1, 0));
    confirm->setPosition(Vec2(0, 0));
    addChild(confirm, 2, kConfirmTag);
    m_pIv_messageBg = childOf<ui::ImageView>(confirm, kTagConfirmBg);
    if (!m_pIv_messageBg) return;
    if (auto* ok = childOf<ui::Button>(m_pIv_messageBg, kTagConfirmOk))
        ok->addTouchEventListener([this](Ref* s, TouchEventType t) { __onBtnOKClick(s, t); });
    if (auto* cancel = childOf<ui::Button>(m_pIv_messageBg, kTagConfirmCancel))
        cancel->addTouchEventListener([this](Ref* s, TouchEventType t) { __onBtnCancelClick(s, t); });
}

void CFertilizer::__onBtnCancelClick(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    removeChildByTag(kConfirmTag);
    // The picture went with the window, so the pointer must not outlive it.
    m_pIv_messageBg = nullptr;
}

void CFertilizer::__onBtnOKClick(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    // __close takes the panel off the screen halfway through this handler.
    RefPtr<CFertilizer> keep(this);
    MusicManager::playEffect(MusicManager::kClick);
    CLandLayer* lands = landLayer();
    CLand* land = currentLand();
    // A plot here also means lands is not null, since currentLand gets the plot from that same
    // layer.
    if (!land) return;
    const int index = land->getIndex();
    // The removal is stored first. If that fails, only the confirm window closes, and the bush and
    // the panel stay.
    if (!CPlantation::remove(index).ok) {
        Log::error("%s : %s", "__onBtnOKClick", "the plot could not be saved; the bush stays");
        removeChildByTag(kConfirmTag);
        return;
    }

    __close();
    lands->updateLandInfoByIndex(index);
    if (CSeed* seed = land->getSeed()) {
        seed->removeFromParent();
        // The plot must forget the seed once its node is gone, or currentLand()->getSeed() would
        // still offer it for fertilizing.
        land->setSeed(nullptr);
    }
    showMenu();
    land->stopPromptAction();
    lands->changePromptStatusPostion(land);
}

void CFertilizer::__onGoShop(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    scenelinks::pushShopScene(kShopFertilizerTab);
    // The menu was folded away for the panel; the map needs it back on return.
    showMenu();
    __close();
}
