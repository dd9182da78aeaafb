/*
 * Runs a pop-out menu: a toggle button slides a settings and an announcement button out to its
 * left and back, and each of those two opens a panel on the game manager's UI layer. init must
 * find all three buttons before a touch handler can run. m_bIsExpanded changes when a slide
 * starts, not when it ends, so updateState and hideState can also fold a menu that is still
 * opening. Settings opens a CModalDialog, whose normal close calls visibleState here; the
 * announcement panel is both built and closed in this class.
 */
#include "View/MenuLayer.h"

#include "Data/CDataRW.h"
#include "Layouts/AnnouncementLayout.h"
#include "Layouts/ItemChoiceLayout.h"
#include "UtilTools/MusicManager.h"
#include "View/GameManager.h"
#include "View/ModalDialog.h"
#include "View/SceneFactory.h"
#include "View/Store.h"
#include "View/UpdateLandLayer.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EaseElasticIn.h"
#include "engine/EaseElasticOut.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {
const char* const kLayout = layout::item_choice::kFile;
const char* const kAnnouncementLayout = layout::announcement::kFile;
constexpr float kFoldSeconds = 1.2f;
constexpr int kSettingsZ = 13;
constexpr int kAnnouncementZ = 19;
constexpr int kUpdateLandZ = 19;

Vec2 windowCentre() {
    Size win = Director::getInstance()->getWinSize();
    return Vec2(win.width / 2, win.height / 2);
}

// Skips a null button, so hideState and visibleState can run before init has looked the three up.
void setButtonTouch(ui::Button* button, bool on) {
    if (button) button->setTouchEnabled(on);
}
}  // namespace

CMenuLayer* CMenuLayer::create() { return initOrDelete(new CMenuLayer()); }

bool CMenuLayer::init() {
    if (!Layer::init()) return false;
    ui::Widget* root = ui::LayoutReader::load(kLayout);
    if (!root) return false;
    // The layout's bottom-right corner lies on the layer's origin, so the whole menu extends to
    // the left of and above the point where the layer is placed.
    root->setAnchorPoint(Vec2(1, 0));
    root->setPosition(Vec2(0, 0));
    addChild(root);

    m_pToggle = dynamic_cast<ui::Button*>(ui::findWidgetByName(root, layout::item_choice::name::btn_itemChose));
    m_pSetting = dynamic_cast<ui::Button*>(ui::findWidgetByName(root, layout::item_choice::name::btn_setting));
    m_pAnnouncement =
        dynamic_cast<ui::Button*>(ui::findWidgetByName(root, layout::item_choice::name::btn_Announcement));
    // The casts above give null for a missing widget and for one of another type. All three are
    // required because __itemChoice and __foldAway use them unchecked.
    if (!m_pToggle || !m_pSetting || !m_pAnnouncement) {
        Log::error("%s : %s", "CMenuLayer::init", "menu layout lacks one of its three buttons");
        return false;
    }
    m_pToggle->addTouchEventListener([this](Ref* s, TouchEventType t) { __itemChoice(s, t); });
    m_pSetting->addTouchEventListener([this](Ref* s, TouchEventType t) { __setting(s, t); });
    m_pAnnouncement->addTouchEventListener([this](Ref* s, TouchEventType t) { __Announcement(s, t); });
    // Hidden but not moved: the first slide starts from where the layout put the buttons, later
    // ones from the toggle.
    for (ui::Button* b : {m_pSetting, m_pAnnouncement}) {
        b->setVisible(false);
        b->setTouchEnabled(false);
    }
    return true;
}

// A press clicks and, when the store is showing, hides it and brings the menu back; the slide
// itself waits for the release. The toggle takes no touch while the buttons move, so a second tap
// cannot start the opposite slide on top of the first.
void CMenuLayer::__itemChoice(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        MusicManager::playEffect(MusicManager::kClick);
        CStore* store = CGameManager::getInstance()->getStore();
        if (store && store->isVisible()) {
            store->setVisible(false);
            visibleState();
        }
        return;
    }
    if (type != TouchEventType::ENDED) return;

    // The toggle stays put and is the reference for both directions. With it at x = 700, settings
    // slides to 570 and announcement to 440, both at the toggle's height.
    const Vec2 home = m_pToggle->getPosition();
    if (!m_bIsExpanded) {
        m_pToggle->setTouchEnabled(false);
        m_pSetting->setVisible(true);
        m_pAnnouncement->setVisible(true);
        m_pSetting->runAction(EaseElasticOut::create(MoveTo::create(kFoldSeconds, Vec2(home.x - 130, home.y))));
        // Both slides last kFoldSeconds, so one callback after this one serves the pair.
        m_pAnnouncement->runAction(Sequence::create(
            {EaseElasticOut::create(MoveTo::create(kFoldSeconds, Vec2(home.x - 260, home.y))), CallFunc::create([this] {
                 for (ui::Button* b : {m_pToggle, m_pSetting, m_pAnnouncement}) b->setTouchEnabled(true);
             })}));
        m_bIsExpanded = true;
    } else {
        for (ui::Button* b : {m_pToggle, m_pSetting, m_pAnnouncement}) b->setTouchEnabled(false);
        m_pSetting->runAction(EaseElasticIn::create(MoveTo::create(kFoldSeconds, home)));
        // The two buttons stay visible until they are back on the toggle, and only then does the
        // toggle take touch again.
        m_pAnnouncement->runAction(
            Sequence::create({EaseElasticIn::create(MoveTo::create(kFoldSeconds, home)), CallFunc::create([this] {
                                  m_pSetting->setVisible(false);
                                  m_pAnnouncement->setVisible(false);
                                  m_pToggle->setTouchEnabled(true);
                              })}));
        m_bIsExpanded = false;
    }
}

void CMenuLayer::__foldAway() {
    const Vec2 home = m_pToggle->getPosition();
    for (ui::Button* b : {m_pSetting, m_pAnnouncement}) {
        // Stop before placing: a MoveTo still running would pull the button off the toggle on the
        // next frame. This also drops the callback that would turn touch on for all three.
        b->stopAllActions();
        b->setPosition(home);
        b->setVisible(false);
        b->setTouchEnabled(false);
    }
    // A fold during the opening slide would otherwise leave the toggle dead.
    m_pToggle->setTouchEnabled(true);
    m_bIsExpanded = false;
}

void CMenuLayer::__setting(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN) {
        MusicManager::playEffect(MusicManager::kClick);
        return;
    }
    if (type != TouchEventType::ENDED) return;
    Layer* ui = CGameManager::getInstance()->getUILayer();
    // The dialog carries its type as its tag, so one that is already on the UI layer blocks a
    // second. The menu folds in either case.
    if (ui && !ui->getChildByTag(CModalDialog::kSettings)) {
        if (CModalDialog* dialog = CModalDialog::create(CModalDialog::kSettings, 0)) {
            dialog->setTag(CModalDialog::kSettings);
            dialog->setPosition(windowCentre());
            ui->addChild(dialog, kSettingsZ);
        }
    }
    __foldAway();
}

void CMenuLayer::__Announcement(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    Layer* ui = CGameManager::getInstance()->getUILayer();
    if (!ui || isAnnouncementOpen()) return;
    ui::Widget* panel = ui::LayoutReader::load(kAnnouncementLayout);
    if (!panel) return;
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setPosition(windowCentre());
    ui->addChild(panel, kAnnouncementZ);
    // isAnnouncementOpen tests this reference and the panel's parent, so a panel taken off the UI
    // layer by other means counts as closed although the pointer is still set.
    m_pAnnouncementPanel.reset(panel);

    ui::Widget* image = ui::findWidgetByTag(panel, layout::announcement::tag::panel);
    if (auto* close =
            dynamic_cast<ui::Button*>(image ? ui::findWidgetByTag(image, layout::announcement::tag::close) : nullptr))
        close->addTouchEventListener([this](Ref* s, TouchEventType t) { __onAnnReturn(s, t); });
    auto* list = dynamic_cast<ui::ListView*>(image ? ui::findWidgetByTag(image, layout::announcement::tag::contentList)
                                                   : nullptr);
    announcementContent content = CDataRW::readAnnouncementContent();
    if (auto* text = dynamic_cast<ui::Text*>(list ? list->getItem(0) : nullptr)) text->setString(content.content1);
    // Passed as an argument, so a percent sign in the announcement is not read as a format.
    Log::info("%s", content.content1.c_str());
}

void CMenuLayer::__onAnnReturn(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    if (isAnnouncementOpen()) m_pAnnouncementPanel->removeFromParentAndCleanup(true);
    m_pAnnouncementPanel.reset();
}

void CMenuLayer::__updateLand(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    Layer* ui = CGameManager::getInstance()->getUILayer();
    if (!ui) return;
    if (CUpdateLandLayer* layer = CUpdateLandLayer::create()) {
        layer->setPosition(windowCentre());
        ui->addChild(layer, kUpdateLandZ);
    }
}

void CMenuLayer::updateState() {
    // A closing slide has already cleared the flag and is left to finish by itself.
    if (m_bIsExpanded) __foldAway();
}

void CMenuLayer::hideState() {
    // Folding first leaves m_bIsExpanded false, so the next tap after visibleState opens the menu.
    updateState();
    setVisible(false);
    for (ui::Button* b : {m_pToggle, m_pSetting, m_pAnnouncement}) setButtonTouch(b, false);
}

// Changes neither m_bIsExpanded nor the button positions, so the fold has to come first, as in
// hideState and __setting.
void CMenuLayer::visibleState() {
    setVisible(true);
    for (ui::Button* b : {m_pToggle, m_pSetting, m_pAnnouncement}) setButtonTouch(b, true);
    if (m_pSetting) m_pSetting->setVisible(false);
    if (m_pAnnouncement) m_pAnnouncement->setVisible(false);
}
