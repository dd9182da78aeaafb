/*
 * Offers up to three land upgrades, one for each step from type 2 to 5, and carries out the one
 * tapped. init reads the upgrade table, the plots and the player, then shows for each step its
 * figures and either a button or a mark telling why there is none. The plot behind a button is
 * kept in m_candidates, at the same index as its row in kUpgrades. A tap finds the row again from
 * the button's tag; a gold step goes straight to __upgrade, while the diamond step asks through a
 * confirm box first. The layer removes itself after a successful upgrade and stays open after a
 * refused one.
 */
#include "View/UpdateLandLayer.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Data/CDataRW.h"
#include "Model/CPlantation.h"
#include "UtilTools/MusicManager.h"
#include "View/ChineseWord.h"
#include "View/GameManager.h"
#include "View/LandLayer.h"
#include "View/Notice.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kLayout = "pictures/updateLandUI/updateLandUI_1.ExportJson";
constexpr const char* kUpgradeSound = "music/13.ogg";
constexpr int kTagBg = 4;
constexpr int kTagReturn = 28;

// One step between land types, with the layout tags of the widgets that show it. The tags must
// match the layout, as a widget that isn't found is skipped without a message.
struct Upgrade {
    int fromType;
    int toType;
    int levelText;
    int priceText;
    int levelLowMark;  // also where the upgrade button goes
    int moneyLowMark;
    int noLandMark;
    int buttonTag;
    bool diamonds;
};

// The row index is shared with m_candidates and with decided in init. Row 2 is the one paid in
// diamonds and __onOKUpdateGoldLand names it by number, so the order of the rows must stay.
constexpr Upgrade kUpgrades[3] = {
    {2, 3, 5, 6, 15, 17, 30, 101, false},
    {3, 4, 8, 10, 19, 21, 26, 102, false},
    {4, 5, 12, 14, 23, 25, 27, 103, true},
};

// Turns a tag back into a row index: 102 gives 1, a tag of no row gives -1.
int upgradeForButton(int tag) {
    for (int i = 0; i < 3; ++i)
        if (kUpgrades[i].buttonTag == tag) return i;
    return -1;
}

// Gives null both when the tag is missing and when the widget is of another class, so one check at
// the caller covers both.
template <class W>
W* childOf(Node* root, int tag) {
    return dynamic_cast<W*>(ui::findWidgetByTag(root, tag));
}

void showMark(Node* bg, int tag) {
    if (auto* mark = ui::findWidgetByTag(bg, tag)) mark->setVisible(true);
}

// The whole text as a non-negative decimal number, or -1.
int parsePrice(const std::string& text) {
    // strtol would give 0 for an empty text with end on the terminator, which would pass as a
    // price of 0.
    if (text.empty()) return -1;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be used up: "120" gives 120, while "120g" stops at the g and gives -1.
    // The range is checked while the value is still a long, before the cast narrows it.
    if (*end != '\0' || value < 0 || value > INT_MAX) return -1;
    return static_cast<int>(value);
}

}  // namespace

CUpdateLandLayer* CUpdateLandLayer::create() { return initOrDelete(new CUpdateLandLayer()); }

bool CUpdateLandLayer::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    // The array starts out as zeros, and __upgrade would take 0 for a plot id, so each entry is
    // set to kNoCandidate before anything is offered.
    m_candidates.fill(kNoCandidate);
    ui::Widget* root = ui::LayoutReader::load(kLayout);
    if (!root) return false;
    root->setAnchorPoint(Vec2(0.5f, 0.5f));
    root->setPosition(Vec2(0, 0));
    addChild(root);
    m_pBg = childOf<ui::ImageView>(root, kTagBg);
    if (!m_pBg) return false;
    if (auto* back = childOf<ui::Button>(m_pBg, kTagReturn))
        back->addTouchEventListener([this](Ref* s, TouchEventType t) { __onReturn(s, t); });

    ItemMap table;
    CDataRW::readUpdateLandDataToMap(table);
    ItemList lands;
    CDataRW::addLandDataToVector(lands);
    const usermessage user = CDataRW::readUserMessage(CGameManager::getInstance()->getUserId());

    // Fills in the level and price of a step whether or not it can be bought; a missing text
    // widget is passed over.
    auto showFigures = [&](const Upgrade& up, const updateLandData& row) {
        char text[32];
        std::snprintf(text, sizeof text, "Lv.%d", CPlantation::upgradeLevel(row, up.toType));
        if (auto* level = childOf<ui::Text>(m_pBg, up.levelText)) level->setString(text);
        if (auto* price = childOf<ui::Text>(m_pBg, up.priceText))
            price->setString(std::to_string(CPlantation::upgradePrice(row, up.toType)));
    };

    // Marks the steps whose first matching plot has been met. With plot types 2, 3, 2 the first
    // two plots settle steps 0 and 1, and the third is skipped.
    bool decided[3] = {false, false, false};
    for (const auto& land : lands) {
        const landmessage plot = land->getLandMessage();
        for (int i = 0; i < 3; ++i) {
            const Upgrade& up = kUpgrades[i];
            if (decided[i] || plot.type != up.fromType) continue;
            // Set before the checks below, so a plot that fails them still settles its step and no
            // later plot of that type is tried.
            decided[i] = true;
            const auto row = table.find(plot.id);
            if (row == table.end()) {
                // Without its figures the plot cannot be offered.
                Log::error("%s : %s %d", "CUpdateLandLayer::init", "no upgrade figures for plot", plot.id);
                showMark(m_pBg, up.noLandMark);
                continue;
            }
            const updateLandData figures = row->second->getUpdateLandData();
            showFigures(up, figures);
            const int money = up.diamonds ? user.userdiamond : user.usergold;
            // Level comes before money, so a player short of both sees just the level mark.
            // Meeting a figure exactly is enough: level 12 passes a required 12, and 500 gold pays
            // a price of 500.
            if (user.userlevel < CPlantation::upgradeLevel(figures, up.toType)) {
                showMark(m_pBg, up.levelLowMark);
            } else if (money >= CPlantation::upgradePrice(figures, up.toType)) {
                m_candidates[static_cast<size_t>(i)] = plot.id;
                ui::Button* button = ui::Button::create("btn_inUpdateLandNormal.png", "btn_inUpdateLandSelected.png");
                // The button takes the place of the level mark, which stays unshown in this
                // branch.
                Node* place = ui::findWidgetByTag(m_pBg, up.levelLowMark);
                if (place) button->setPosition(place->getPosition());
                button->addTouchEventListener([this](Ref* s, TouchEventType t) { __onUpdateLand(s, t); });
                // The tag is what __onUpdateLand uses to find the row, so it must be the buttonTag
                // of this step.
                m_pBg->addChild(button, 1, up.buttonTag);
            } else {
                showMark(m_pBg, up.moneyLowMark);
            }
        }
    }
    // Steps for which the player has no plot of the source type. There is no plot id to look up,
    // so the figures come from row 0 of the table; without that row the layout's own texts stay.
    for (int i = 0; i < 3; ++i) {
        if (decided[i]) continue;
        const auto row = table.find(0);
        if (row != table.end()) showFigures(kUpgrades[i], row->second->getUpdateLandData());
        showMark(m_pBg, kUpgrades[i].noLandMark);
    }
    return true;
}

// Relies on an index from 0 to 2. The verdict belongs to CPlantation::upgrade: init judged level
// and money once, at opening, and its result may no longer hold at the tap.
bool CUpdateLandLayer::__upgrade(int upgrade) {
    const Upgrade& up = kUpgrades[upgrade];
    const int id = m_candidates[static_cast<size_t>(upgrade)];
    if (id == kNoCandidate) {
        Log::error("%s : %s", "__upgrade", "no plot for this upgrade");
        return false;
    }
    // The model charges first and works out the price from the table itself.
    const CPlantation::Result r = CPlantation::upgrade(id, up.toType);
    if (!r.ok) {
        Log::info("%s : %s", "__upgrade", "the plot stays as it was");
        CRoleLayer* role = CGameManager::getInstance()->getRoleLayer();
        // A refusal that concerns the player is shown on the role layer; other refusals end up in
        // the log alone.
        if (role && r.refusal == CPlantation::Refusal::Player) role->showRefusal(r.player.refusal, true, true);
        return false;
    }
    // The land layer shows the same plot, so it is told to refresh it once the model has changed.
    if (CLandLayer* lands = CGameManager::getInstance()->getLandLayer()) lands->updateLandInfoByIndex(id);
    return true;
}

void CUpdateLandLayer::__onUpdateLand(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    // Removing the layer from its parent may drop the last reference to it while this handler is
    // still running; keep holds it until the return.
    RefPtr<CUpdateLandLayer> keep(this);
    MusicManager::playEffect(kUpgradeSound);
    auto* button = dynamic_cast<Node*>(sender);
    const int upgrade = button ? upgradeForButton(button->getTag()) : -1;
    if (upgrade < 0) return;
    if (!kUpgrades[upgrade].diamonds) {
        if (__upgrade(upgrade)) removeFromParent();
        return;
    }
    // A child with this tag means the question is already open, so a second tap doesn't stack
    // another box on it.
    if (getChildByTag(kConfirmBoxTag)) return;
    auto* priceText = childOf<ui::Text>(m_pBg, kUpgrades[upgrade].priceText);
    ChineseWord* words = ChineseWord::getInstance();
    char text[256];
    // The price is taken from the text on screen, so the question names the figure the player saw.
    // It serves the wording alone, since __upgrade passes no price to the model.
    std::snprintf(text, sizeof text, "%s%d%s%s", words->getWord16().c_str(),
                  priceText ? parsePrice(priceText->getString()) : 0, words->getWord19().c_str(),
                  words->getWord22().c_str());
    ConfirmBoxParams params;
    params.boxPosition = Vec2(0, 0);
    showConfirmBox(
        this, text, [this] { __onOKUpdateGoldLand(this, TouchEventType::ENDED); },
        [this] { __onCancelUpdateGoldLand(this, TouchEventType::ENDED); }, params);
}

// Called from the confirm box, not from a button, which is why the caller passes ENDED itself to
// get past the check below.
void CUpdateLandLayer::__onOKUpdateGoldLand(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    RefPtr<CUpdateLandLayer> keep(this);
    MusicManager::playEffect(MusicManager::kClick);
    ConfirmBoxParams params;
    params.boxPosition = Vec2(0, 0);
    removeConfirmBox(this, params);
    // Row 2 is the diamond step, the one that opens the box. A refusal leaves the layer open with
    // the box gone.
    if (__upgrade(2)) removeFromParent();
}

void CUpdateLandLayer::__onCancelUpdateGoldLand(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    ConfirmBoxParams params;
    params.boxPosition = Vec2(0, 0);
    removeConfirmBox(this, params);
}

void CUpdateLandLayer::__onReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    // Comes last because the layer may be destroyed by it, and no member is touched afterwards.
    removeFromParent();
}
