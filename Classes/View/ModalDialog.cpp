/*
 * Shows one of four modal dialogs, chosen by m_type: land extension, settings, exit and about.
 * create only stores the type and value; the layout is loaded and its widgets are bound to
 * handlers when the dialog first enters the stage. From there a dialog leaves through __close,
 * which brings the menu back, or through __replaceWith, which puts another type in its place. Both
 * check and set m_bDone, so a dialog leaves only once however many touches arrive. For a land
 * extension m_value is the plot's index, and the purchase itself is made by CPlantation.
 */
#include "View/ModalDialog.h"

#include <string>

#include "Data/CDataRW.h"
#include "Layouts/AboutLayout.h"
#include "Layouts/ExitDialogLayout.h"
#include "Layouts/LandExtendLayout.h"
#include "Layouts/SettingsLayout.h"
#include "Model/CPlantation.h"
#include "UtilTools/MusicManager.h"
#include "View/AboutUsScene.h"
#include "View/GameManager.h"
#include "View/LandLayer.h"
#include "View/MenuLayer.h"
#include "View/Notice.h"
#include "View/RoleLayer.h"
#include "View/SceneFactory.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui::TouchEventType;

namespace {
// Index of the last plot, which has no next plot to refresh after it is opened.
constexpr int kLastPlot = 23;
const Color3B kMetColor{58, 112, 40};
const Color3B kMissingColor{196, 52, 36};

// A new dialog type needs a case here, in rootNameOf and in the switch of __initResourece.
const char* layoutOf(unsigned type) {
    switch (type) {
        case CModalDialog::kLandExtension:
            return layout::land_extend::kFile;
        case CModalDialog::kSettings:
            return layout::settings::kFile;
        case CModalDialog::kExit:
            return layout::exit_dialog::kFile;
        case CModalDialog::kAbout:
            return layout::about::kFile;
        default:
            return nullptr;
    }
}

const char* rootNameOf(unsigned type) {
    switch (type) {
        case CModalDialog::kLandExtension:
            return layout::land_extend::name::dialogbg;
        case CModalDialog::kSettings:
            return layout::settings::name::bg;
        case CModalDialog::kExit:
            return layout::exit_dialog::name::exitbg;
        case CModalDialog::kAbout:
            return layout::about::name::aboutbg;
        default:
            return "";
    }
}

// One picture fills all three slots, so the button's look depends on the switch alone and not on
// whether it is pressed.
void showSwitch(ui::Button* button, bool on) {
    if (!button) return;
    const char* picture = MusicManager::pictureFor(on);
    button->loadTextures(picture, picture, picture);
}

void menuVisible() {
    if (CMenuLayer* menu = CGameManager::getInstance()->getMenuLayer()) menu->visibleState();
}

void setShown(ui::Widget* widget, bool shown) {
    if (!widget) return;
    widget->setVisible(shown);
}

// Visibility, touch and the enabled state change together, so a button hidden for one variant of a
// dialog cannot be pressed. A null widget is skipped, as in setShown.
void setUsable(ui::Widget* button, bool usable) {
    if (!button) return;
    button->setVisible(usable);
    button->setTouchEnabled(usable);
    button->setEnabled(usable);
}

// Changes a plot's type in the save file and on the map.
}  // namespace

CModalDialog::CModalDialog(unsigned type, int value) : m_type(type), m_value(value) {}

CModalDialog* CModalDialog::create(unsigned type, int value) { return initOrDelete(new CModalDialog(type, value)); }

bool CModalDialog::init() {
    if (!Layer::init()) return false;
    m_winSize = Director::getInstance()->getWinSize();
    __initParams();
    return true;
}

void CModalDialog::onEnter() {
    Layer::onEnter();
    // A dialog is modal: its dimmed, touch-taking backdrop lies over the player
    // panel and the navigation buttons, wherever its opener put it.
    if (getLocalZOrder() < kMinZOrder) setLocalZOrder(kMinZOrder);
    // onEnter runs again whenever the dialog returns to the stage, for instance when the scene
    // pushed by __onPlay is popped. Without this flag a second layout would be added over the
    // first.
    if (m_bBuilt) return;
    m_bBuilt = true;
    __initResourece();
}

void CModalDialog::__initResourece() {
    const char* file = layoutOf(m_type);
    if (!file) return;  // an unknown type stays an empty layer
    ui::Widget* layout = ui::LayoutReader::load(file);
    if (!layout) return;
    // Centred on the layer's own origin, so the opener sets the middle of the dialog by
    // positioning the layer.
    layout->setAnchorPoint(Vec2(0.5f, 0.5f));
    layout->setPosition(Vec2(0, 0));
    addChild(layout);
    // Must be set before the switch below, because __bind and both init methods search under
    // m_pRoot.
    m_pRoot = ui::findWidgetByName(layout, rootNameOf(m_type));
    if (!m_pRoot) {
        Log::error("%s : %s", "CModalDialog::__initResourece", (std::string(file) + " has no root widget").c_str());
        return;
    }
    switch (m_type) {
        case kLandExtension:
            __initLandExtension();
            break;
        case kSettings:
            __initSettings();
            break;
        case kExit:
            __bind(layout::exit_dialog::name::yes, &CModalDialog::__exitOkEvent);
            __bind(layout::exit_dialog::name::no, &CModalDialog::__exitNoEvent);
            break;
        case kAbout:
            __bind(layout::about::name::aboutexitbt, &CModalDialog::__exitNoEvent);
            __bind(layout::about::name::produce, &CModalDialog::__onPlay);
            break;
        default:
            break;
    }
}

// Connects a named widget to a member function. A missing widget is logged and skipped, and the
// other buttons still get their handlers. The widget belongs to this dialog's own tree, which is
// why the listener can hold a plain this.
void CModalDialog::__bind(const char* name, void (CModalDialog::*handler)(Ref*, TouchEventType)) {
    ui::Widget* widget = ui::findWidgetByName(m_pRoot, name);
    if (!widget) {
        Log::error("%s : %s", "CModalDialog::__bind", (std::string("no widget ") + name).c_str());
        return;
    }
    widget->addTouchEventListener(
        [this, handler](Ref* sender, TouchEventType type) { (this->*handler)(sender, type); });
}

void CModalDialog::__initLandExtension() {
    namespace names = layout::land_extend::name;
    // Works out level, price and what is met from the saved plot and the current player. It only
    // decides what is shown: __okClick asks the model again, so a change in between is judged at
    // the time of purchase.
    const CPlantation::Extension offer = CPlantation::extension(CDataRW::readLandMessage(m_value), CPlayer::current());

    ui::Widget* picture = ui::findWidgetByName(m_pRoot, names::littelland);
    ui::Widget* lack = ui::findWidgetByName(m_pRoot, names::titel);
    ui::Widget* ok = ui::findWidgetByName(m_pRoot, names::ok);
    ui::Widget* cancel = ui::findWidgetByName(m_pRoot, names::cancel);
    ui::Widget* know = ui::findWidgetByName(m_pRoot, names::extandknow);
    // Everything that differs between the two variants is switched off first; each branch then
    // turns on just its own widgets.
    setShown(picture, false);
    setShown(lack, false);
    for (ui::Widget* b : {ok, cancel, know}) setUsable(b, false);

    if (!offer.affordable()) {
        setShown(lack, true);
        setUsable(know, true);
        __bind(names::extandknow, &CModalDialog::__knowClick);
    } else {
        setShown(picture, true);
        setUsable(ok, true);
        setUsable(cancel, true);
        __bind(names::ok, &CModalDialog::__okClick);
        // Cancelling and acknowledging do the same thing, a click and a close, so they share a
        // handler.
        __bind(names::cancel, &CModalDialog::__knowClick);
    }
    // Each requirement in the palette: green when met, red when it is the one missing.
    auto mark = [](ui::Text* text, bool met) { text->setTextColor(met ? kMetColor : kMissingColor); };
    // Both texts are filled in whichever variant is shown. With level 5 reached but too little
    // gold, "Lv.5" is green and the price red.
    if (auto* lv = dynamic_cast<ui::Text*>(ui::findWidgetByName(m_pRoot, names::lvtext))) {
        lv->setString("Lv." + std::to_string(offer.level));
        mark(lv, offer.levelMet);
    }
    if (auto* gold = dynamic_cast<ui::Text*>(ui::findWidgetByName(m_pRoot, names::goldtext))) {
        gold->setString(std::to_string(offer.price));
        mark(gold, offer.goldMet);
    }
}

void CModalDialog::__initSettings() {
    // Kept as members because the toggle handlers redraw them. A widget that is not a button gives
    // null here, which showSwitch ignores.
    m_pMusicSwitch = dynamic_cast<ui::Button*>(ui::findWidgetByName(m_pRoot, layout::settings::name::musicbt));
    m_pEffectSwitch = dynamic_cast<ui::Button*>(ui::findWidgetByName(m_pRoot, layout::settings::name::effet));
    showSwitch(m_pMusicSwitch, MusicManager::isMusicSwitchOn());
    showSwitch(m_pEffectSwitch, MusicManager::isEffectSwitchOn());
    __bind(layout::settings::name::closebt, &CModalDialog::__closeClick);
    __bind(layout::settings::name::musicbt, &CModalDialog::__musicselectedEvent);
    __bind(layout::settings::name::effet, &CModalDialog::__effectselectedEvent);
    __bind(layout::settings::name::aboutbt, &CModalDialog::__aboutEvent);
    __bind(layout::settings::name::exitbt, &CModalDialog::__exitEvent);
}

void CModalDialog::__close() {
    if (m_bDone) return;
    m_bDone = true;
    // Removal can drop the last reference to the dialog, so this one keeps it alive until the
    // method returns.
    RefPtr<CModalDialog> keep(this);
    removeFromParentAndCleanup(true);
    menuVisible();
}

// Opens the next dialog on the UI layer, or on this dialog's parent when there is none. With
// neither, it returns before setting m_bDone and the dialog stays usable. The menu is not brought
// back here; the exit and about dialogs do that when they close through __exitNoEvent. A z below
// kMinZOrder is raised in onEnter.
void CModalDialog::__replaceWith(unsigned type, int z) {
    if (m_bDone) return;
    Layer* ui = CGameManager::getInstance()->getUILayer();
    Node* parent = ui ? ui : getParent();
    if (!parent) return;
    m_bDone = true;
    RefPtr<CModalDialog> keep(this);
    if (CModalDialog* next = CModalDialog::create(type, 0)) {
        next->setTag(static_cast<int>(type));
        next->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
        parent->addChild(next, z);
    }
    removeFromParentAndCleanup(true);
}

void CModalDialog::__okClick(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED || m_bDone) return;
    // Holds the dialog through the notices and map updates, so __close still has a live object at
    // the end.
    RefPtr<CModalDialog> keep(this);
    const int index = m_value;
    // The model charges first: a refused charge leaves the plot closed.
    const CPlantation::Result r = CPlantation::extend(index);
    CGameManager* manager = CGameManager::getInstance();
    if (!r.ok) {
        Log::info("%s : %s", "CModalDialog::__okClick", "the plot stays closed");
        // A refusal that concerns the player is shown by the role layer with its reason. Other
        // refusals, and the case without a role layer, get the general notice.
        if (CRoleLayer* role = manager->getRoleLayer(); role && r.refusal == CPlantation::Refusal::Player)
            role->showRefusal(r.player.refusal, true, true);
        else
            showTimedNotice("土地没有开垦成功，请再试一次");
    } else if (CLandLayer* layer = manager->getLandLayer()) {
        showTimedNotice("新土地开垦好了，可以种茶了！");
        // Opening a plot also affects the one after it: for index 5, plots 5 and 6 are refreshed
        // and the prompt moves to 6. For index 23 only plot 23 is refreshed and the prompt is not
        // moved.
        layer->updateLandInfoByIndex(index);
        if (index < kLastPlot) {
            layer->updateLandInfoByIndex(index + 1);
            layer->changePromptStatusPostion(layer->landAt(index + 1));
        }
    }
    __close();
}

// The press gives the sound and the release closes. A touch that finishes in another way, such as
// a cancelled one, leaves the dialog open.
void CModalDialog::__knowClick(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN)
        MusicManager::playEffect(MusicManager::kClick);
    else if (type == TouchEventType::ENDED)
        __close();
}

void CModalDialog::__closeClick(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN)
        MusicManager::playEffect(MusicManager::kClick);
    else if (type == TouchEventType::ENDED)
        __close();
}

void CModalDialog::__musicselectedEvent(Ref*, TouchEventType type) {
    // Flips on the press, not the release, and draws the state the toggle call returns, so picture
    // and setting stay in step.
    if (type == TouchEventType::BEGAN) showSwitch(m_pMusicSwitch, MusicManager::toggleMusicSwitch());
}

void CModalDialog::__effectselectedEvent(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN) showSwitch(m_pEffectSwitch, MusicManager::toggleEffectSwitch());
}

void CModalDialog::__aboutEvent(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN)
        MusicManager::playEffect(MusicManager::kClick);
    else if (type == TouchEventType::ENDED)
        __replaceWith(kAbout, 14);
}

void CModalDialog::__exitEvent(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN)
        MusicManager::playEffect(MusicManager::kClick);
    else if (type == TouchEventType::ENDED)
        __replaceWith(kExit, 13);
}

void CModalDialog::__exitOkEvent(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN)
        MusicManager::playEffect("music/16.ogg");
    else if (type == TouchEventType::ENDED)
        Director::getInstance()->end();
}

// Serves both the "no" button of the exit dialog and the close button of the about dialog.
void CModalDialog::__exitNoEvent(Ref*, TouchEventType type) {
    if (type == TouchEventType::BEGAN)
        MusicManager::playEffect(MusicManager::kClick);
    else if (type == TouchEventType::ENDED)
        __close();
}

void CModalDialog::__onPlay(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MusicManager::playEffect(MusicManager::kClick);
    CAboutUsScene* pages = CAboutUsScene::create();
    if (!pages) return;
    pages->setSymble(1);
    // Pushed, not replaced: the game scene with this dialog still open waits underneath and
    // returns when the pages are popped.
    if (Scene* scene = sceneWith(pages)) Director::getInstance()->pushScene(scene);
}
