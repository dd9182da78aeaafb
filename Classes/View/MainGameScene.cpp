/*
 * Assembles the running game: the map as one child, and over it a UI layer that holds the player
 * panel, menu, buttons, guide and windows. Each main part is registered with CGameManager as it is
 * built, and the handlers here look the parts up there again. Buttons go through __navigate() and
 * __openScreen(), which put a fresh screen on the UI layer; the friend panel has its own open and
 * close path. The back key closes one thing per press and offers the exit dialog when nothing it
 * knows is open. For a new player, taps on the guide barrier walk through kGuide and end in the
 * package window, whose button hands over goods still pending.
 */
#include "View/MainGameScene.h"

#include <string>

#include "Data/CDataRW.h"
#include "Layouts/BarrierLayout.h"
#include "Model/CBag.h"
#include "Model/CPlayer.h"
#include "Model/CStartingGoods.h"
#include "UtilTools/MusicManager.h"
#include "View/ActivityLayer.h"
#include "View/ChineseWord.h"
#include "View/Fertilizer.h"
#include "View/GameLayer.h"
#include "View/GameManager.h"
#include "View/LevelUpBanner.h"
#include "View/MenuLayer.h"
#include "View/ModalDialog.h"
#include "View/Notice.h"
#include "View/RoleLayer.h"
#include "View/SaveRepairNotice.h"
#include "View/SceneFactory.h"
#include "View/SceneLinks.h"
#include "View/Store.h"
#include "View/UpdateLandLayer.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Preferences.h"
#include "engine/RefPtr.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

using namespace engine;
using ui::TouchEventType;

namespace {
const char* const kBarrierLayout = layout::barrier::kFile;
constexpr float kFriendSlideSeconds = 0.3f;

// One guide step: the picture shown after a tap, and where things go.
// Fractions of the window; a negative x leaves the thing where it was.
struct GuideStep {
    // Number in the frame name: 2 stands for "guide2.png".
    int picture;
    Vec2 picturePos;
    int arrow;            // 0 leave, 1 show, -1 hide
    float arrowRotation;  // < 0 leaves it
    Vec2 arrowPos;
    Vec2 girlPos;
};
// Works for an x and for a rotation alike, since both are used only when they are 0 or more. The y
// beside a kept x is not read.
constexpr float kKeep = -1;
// The arrow points at what each picture names: the first free plot, a bush's
// bubble, the knowledge book, the shop, the tea test, land upgrade, the warehouse
// (0 points up, 90 right, 180 down).
const GuideStep kGuide[] = {
    {2, {0.6f, 0.5f}, 0, kKeep, {kKeep, 0}, {0.35f, 0.4f}},
    {3, {0.45f, 0.5f}, 0, kKeep, {kKeep, 0}, {0.25f, 0.4f}},
    {4, {kKeep, 0}, -1, kKeep, {kKeep, 0}, {kKeep, 0}},
    {5, {0.7f, 0.55f}, 1, 180, {0.39f, 0.74f}, {0.45f, 0.45f}},
    {6, {0.7f, 0.55f}, 0, 90, {0.89f, 0.92f}, {0.45f, 0.45f}},
    {7, {0.55f, 0.4f}, 0, 0, {0.6f, 0.66f}, {0.35f, 0.3f}},
    {8, {kKeep, 0}, 0, 90, {0.89f, 0.76f}, {kKeep, 0}},
    {9, {0.6f, 0.4f}, 0, 90, {0.89f, 0.61f}, {kKeep, 0}},
    {10, {0.6f, 0.5f}, 0, 0, {0.84f, 0.54f}, {0.4f, 0.4f}},
};

std::string guideFrame(int n) { return "guide" + std::to_string(n) + ".png"; }

void clickSound() { MusicManager::playEffect(MusicManager::kClick); }
}  // namespace

Scene* CMainGameScene::scene() {
    CMainGameScene* layer = create();
    if (!layer) return nullptr;
    Size win = Director::getInstance()->getWinSize();
    layer->setScale(win.width / 1280, win.height / 720);
    return sceneWith(layer);
}

CMainGameScene* CMainGameScene::create() { return initOrDelete(new CMainGameScene()); }

// The listener is held statically by CPlayer and would outlast this scene, so it is taken back
// here.
CMainGameScene::~CMainGameScene() { CPlayer::setLevelUpListener(nullptr); }

bool CMainGameScene::init() {
    if (!Layer::init()) return false;
    return __initParams();
}

bool CMainGameScene::__initParams() {
    // The registry and window size are set before __initResources(), which uses both from its
    // first lines.
    m_pManager = CGameManager::getInstance();
    m_winSize = Director::getInstance()->getWinSize();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event*) { __onKeyReleased(key); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return __initResources();
}

bool CMainGameScene::__initResources() {
    const float w = m_winSize.width, h = m_winSize.height;
    m_pUILayer = Layer::create();
    addChild(m_pUILayer, kUILayerZ);
    // Registered before the other parts are built, and needed by the level-up banner, which finds
    // its parent through the registry.
    m_pManager->setUILayer(m_pUILayer);

    __addNavigationButtons();
    __addRewardButtons();

    CRoleLayer* role = CRoleLayer::create();
    if (!role) {
        Log::error("%s : %s", "CMainGameScene::__initResources", "player panel could not be built");
        return false;
    }
    // The top-left corner of the 1280 x 720 design area centred in the window: (0, 720) at design
    // size, (320, 900) in a 1920 x 1080 window. The menu below takes the opposite corner, (1280,
    // 0) and (1600, 180).
    role->setPosition(Vec2((w - 1280) / 2, (h + 720) / 2));
    m_pUILayer->addChild(role, kRoleZ);
    m_pManager->setRoleLayer(role);
    CPlayer::setLevelUpListener([](int level) { CLevelUpBanner::show(level); });

    CMenuLayer* menu = CMenuLayer::create();
    if (menu) {
        menu->setPosition(Vec2((w + 1280) / 2, (h - 720) / 2));
        m_pUILayer->addChild(menu, kMenuZ);
    }
    // Unlike the player panel and the map, the menu may be missing: null is registered then, and
    // the back key handler checks for it.
    m_pManager->setMenuLayer(menu);

    CGameLayer* map = CGameLayer::create();
    if (!map) {
        Log::error("%s : %s", "CMainGameScene::__initResources", "plantation map could not be built");
        return false;
    }
    addChild(map, kGameLayerZ);
    m_pManager->setGameLayer(map);

    // The guide has to be started before the package is decided on, because the choice below asks
    // whether it is really on screen. If its layout cannot be loaded, the goods are given at once.
    if (m_pManager->getBisGuide()) initNewPlayerGuider();

    // With the guide on screen the goods come with the package's own button, so
    // the panel does not show the gift before it is given; a run that ends before
    // then gives them at its next start.
    if (!CStartingGoods::given()) {
        if (isGuideShowing())
            m_bPackagePending = true;
        else
            __grantPackage();
    }
    showSaveRepairNotice(m_pUILayer);
    return true;
}

bool CMainGameScene::__grantPackage() {
    // Cleared first, so one pending package leads to one grant from the button, however the grant
    // turns out. The panel is refreshed afterwards to show what the player now has.
    m_bPackagePending = false;
    const bool granted = CStartingGoods::grant();
    if (CRoleLayer* role = m_pManager->getRoleLayer()) role->refresh();
    return granted;
}

void CMainGameScene::__addNavigationButtons() {
    struct Nav {
        const char* frame;
        void (CMainGameScene::*handler)(Ref*, TouchEventType);
    };
    // The order in the table is the order on screen, from the top down. Each row pairs a frame
    // with the member function that its button calls.
    const Nav buttons[] = {
        {"iv_teaKnowledge.png", &CMainGameScene::__onGoTeaKnowledge},
        {"iv_enterExam.png", &CMainGameScene::__onGoTest},
        {"btn_updateLandNormal.png", &CMainGameScene::__onEnterUpdateLand},
    };
    // Stacked down from the top-right corner of the design area.
    float top = (m_winSize.height + 720) / 2;
    const float right = (m_winSize.width + 1280) / 2;
    for (const Nav& nav : buttons) {
        ui::Button* button = ui::Button::create(nav.frame);
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        const Size size = button->getContentSize();
        // The anchor is the button's middle, hence the half sizes. With the corner at (1280, 720),
        // a button of 100 x 80 is centred at (1230, 680), and the next one starts at 640.
        button->setPosition(Vec2(right - size.width / 2, top - size.height / 2));
        top -= size.height;
        button->setName(nav.frame);
        auto handler = nav.handler;
        button->addTouchEventListener([this, handler](Ref* s, TouchEventType t) { (this->*handler)(s, t); });
        m_pUILayer->addChild(button, 1);
    }
}

void CMainGameScene::__addRewardButtons() {
    struct Nav {
        const char* frame;
        void (CMainGameScene::*handler)(Ref*, TouchEventType);
    };
    const Nav buttons[] = {
        {kActivityButton, &CMainGameScene::__onActivity},
        {kDayExamButton, &CMainGameScene::__ondayExam},
        {kVIPButton, &CMainGameScene::__onGoVIP},
        {kFriendButton, &CMainGameScene::__onGoFriend},
    };
    // A row along the bottom-left corner of the design area, under the tea
    // rows and away from the buildings, the player panel and the menu.
    float left = (m_winSize.width - 1280) / 2 + kRewardRowMargin;
    const float bottom = (m_winSize.height - 720) / 2 + kRewardRowMargin;
    for (const Nav& nav : buttons) {
        ui::Button* button = ui::Button::create(nav.frame);
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        const Size size = button->getContentSize();
        // Here left is the free edge of the row: a button is centred half its width further on,
        // then the edge moves past it by its full width and the gap, so buttons of different
        // widths do not overlap.
        button->setPosition(Vec2(left + size.width / 2, bottom + size.height / 2));
        left += size.width + kRewardRowGap;
        button->setName(nav.frame);
        auto handler = nav.handler;
        button->addTouchEventListener([this, handler](Ref* s, TouchEventType t) { (this->*handler)(s, t); });
        m_pUILayer->addChild(button, 1);
        // The rest of the loop body is for the activity button alone, which gets a tag and a badge
        // in its top-right corner.
        if (nav.handler != &CMainGameScene::__onActivity) continue;
        button->setTag(CActivityLayer::kEnterButtonTag);
        ui::ImageView* badge = ui::ImageView::create("null_small.png");
        badge->setAnchorPoint(Vec2(1, 1));
        badge->setPosition(Vec2(size.width, size.height));
        button->addChild(badge, 1, CActivityLayer::kBadgeTag);
        // A level-up can open a package: the badge follows the player's changes.
        button->schedule(
            [this](float) {
                if (CPlayer::revision() == m_badgeRevision) return;
                m_badgeRevision = CPlayer::revision();
                CActivityLayer::__initBtnEnterActivity();
            },
            1.0f, "badge");
    }
    // The first state is drawn here, and its revision noted, so the timer has nothing to do until
    // the next change.
    m_badgeRevision = CPlayer::revision();
    CActivityLayer::__initBtnEnterActivity();
}

// ---- back key

void CMainGameScene::__onKeyReleased(KeyCode key) {
    // A screen over the map that handles the back key itself switches these keys off.
    if (key != KeyCode::Back || !m_bIsOnEventKeyboard) return;
    clickSound();
    CMenuLayer* menu = m_pManager->getMenuLayer();
    // Shared ending of the branches that close something: the menu, hidden when the exit dialog
    // opens, comes back.
    auto closed = [menu] {
        if (menu) menu->visibleState();
    };
    CStore* store = m_pManager->getStore();
    // The store is only hidden and stays registered, so being registered does not mean being open;
    // its visibility decides.
    if (store && store->isVisible()) {
        store->setVisible(false);
        return closed();
    }
    // The exit dialog is judged by what is on screen: its own "stay" button closes
    // it too, and the next back key must open it again, not be swallowed.
    if (m_pUILayer->getChildByTag(static_cast<int>(CModalDialog::kExit))) {
        m_exitDialogFlag = 0;
        m_pUILayer->removeChildByTag(static_cast<int>(CModalDialog::kExit), true);
        return closed();
    }
    // Back closes the window on top, it never opens the exit dialog over one.
    if (CFertilizer* fertilizer = m_pManager->getFertilizer()) {
        // Unregistering and removing may each drop a reference, so this one keeps the window alive
        // until both are done.
        RefPtr<CFertilizer> keep(fertilizer);
        m_pManager->setFertilizer(nullptr);
        fertilizer->removeFromParent();
        return closed();
    }
    // Only the first tag found is closed, so with several of these open the order of the list
    // decides and each further press takes the next.
    for (unsigned tag : {CModalDialog::kLandExtension, CModalDialog::kSettings, CModalDialog::kAbout}) {
        if (!m_pUILayer->getChildByTag(static_cast<int>(tag))) continue;
        m_pUILayer->removeChildByTag(static_cast<int>(tag), true);
        return closed();
    }
    m_exitDialogFlag = 1;
    if (CModalDialog* exit = CModalDialog::create(CModalDialog::kExit, 0)) {
        exit->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
        m_pUILayer->addChild(exit, kExitDialogZ, static_cast<int>(CModalDialog::kExit));
    }
    // Counterpart of visibleState() in closed: the menu stays away while the player decides about
    // leaving.
    if (menu) menu->hideState();
}

// ---- new-player guide and package

void CMainGameScene::initNewPlayerGuider() {
    // The barrier doubles as the mark of a guide in progress, so a second call changes nothing. If
    // the layout fails to load it stays null and no guide is shown.
    if (m_pGuideBarrier) return;
    const float w = m_winSize.width, h = m_winSize.height;
    m_pGuideBarrier = ui::LayoutReader::load(kBarrierLayout);
    if (!m_pGuideBarrier) return;
    m_pGuideBarrier->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_pGuideBarrier->setPosition(Vec2(w / 2, h / 2));
    m_pGuideBarrier->addTouchEventListener([this](Ref* s, TouchEventType t) { __onNewPleyerGuider(s, t); });
    m_pUILayer->addChild(m_pGuideBarrier, kGuideBarrierZ);

    m_pGuidePicture = Sprite::createWithSpriteFrameName(guideFrame(m_guideStep));
    m_pGuideArrow = Sprite::createWithSpriteFrameName("arrowhead.png");
    m_pGuideGirl = Sprite::createWithSpriteFrameName("guidGirl.png");
    // A missing frame is replaced by an empty sprite, so the steps can move, turn and hide all
    // three without checking each one.
    if (!m_pGuidePicture) m_pGuidePicture = Sprite::create();
    if (!m_pGuideArrow) m_pGuideArrow = Sprite::create();
    if (!m_pGuideGirl) m_pGuideGirl = Sprite::create();
    m_pGuidePicture->setScale(1.5f);
    m_pGuidePicture->setPosition(Vec2(0.55f * w, 0.4f * h));
    m_pGuideArrow->setRotation(180);
    __placeGuideArrow(Vec2(0.55f * w, 0.7f * h));
    m_pGuideGirl->setPosition(Vec2(0.25f * w, 0.3f * h));
    for (Sprite* s : {m_pGuidePicture, m_pGuideArrow, m_pGuideGirl}) {
        s->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_pUILayer->addChild(s, kGuideSpritesZ);
    }
}

void CMainGameScene::__onNewPleyerGuider(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    clickSound();
    // s is the step just finished: the tap at s = 1 reads kGuide[0] and shows picture 2. The table
    // therefore needs a row for each s from 1 to kGuideSteps - 1, and a change to its length must
    // go with that constant.
    const int s = m_guideStep++;
    // The barrier stays under the package window and still reports taps, which must do nothing
    // once the steps are used up.
    if (s > kGuideSteps || !m_pGuidePicture) return;
    if (s == kGuideSteps) {
        for (Sprite* sprite : {m_pGuidePicture, m_pGuideArrow, m_pGuideGirl}) sprite->removeFromParentAndCleanup(true);
        // The sprites are gone from their parent, so the pointers are cleared; m_pGuidePicture is
        // also tested above as the sign that the guide still has something to move.
        m_pGuidePicture = m_pGuideArrow = m_pGuideGirl = nullptr;
        __initNewPlayerPackage();
        return;
    }
    const GuideStep& step = kGuide[s - 1];
    const float w = m_winSize.width, h = m_winSize.height;
    // If the picture is missing the old one stays, but the positions below are still applied and
    // the guide goes on.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(guideFrame(step.picture)))
        m_pGuidePicture->setSpriteFrame(frame);
    if (step.picturePos.x >= 0) m_pGuidePicture->setPosition(Vec2(step.picturePos.x * w, step.picturePos.y * h));
    // Row 4 hides the arrow and row 5 shows it again, turned to 180 and placed at 0.39 and 0.74 of
    // the window, which is (499.2, 532.8) at 1280 x 720. Later rows use 0 and so leave it visible
    // while they turn and move it.
    if (step.arrow != 0) m_pGuideArrow->setVisible(step.arrow > 0);
    if (step.arrowRotation >= 0) m_pGuideArrow->setRotation(step.arrowRotation);
    if (step.arrowPos.x >= 0) __placeGuideArrow(Vec2(step.arrowPos.x * w, step.arrowPos.y * h));
    if (step.girlPos.x >= 0) m_pGuideGirl->setPosition(Vec2(step.girlPos.x * w, step.girlPos.y * h));
}

void CMainGameScene::__placeGuideArrow(const Vec2& at) {
    // The bounce moves from where it starts, so it starts again from the new place;
    // otherwise the arrow would keep bouncing where the first step put it.
    m_pGuideArrow->stopAllActions();
    m_pGuideArrow->setPosition(at);
    // The two moves cancel out, so each one-second round ends where it began and the arrow does
    // not drift however long a step is left open.
    m_pGuideArrow->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(-15, -15)), MoveBy::create(0.5f, Vec2(15, 15))})));
}

void CMainGameScene::__initNewPlayerPackage() {
    ui::ImageView* image = ui::ImageView::create("iv_newPlayerBg.png");
    image->setAnchorPoint(Vec2(0.5f, 0.5f));
    image->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
    const Size size = image->getContentSize();
    ui::Button* know = ui::Button::create("btn_newKnow.png");
    know->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The button is a child of the picture, so its place is measured from the picture's own
    // corner: halfway across and a tenth of the way up.
    know->setPosition(Vec2(size.width / 2, size.height / 10));
    know->setName("btn_newKnow");
    know->addTouchEventListener([this](Ref* s, TouchEventType t) { __onKnow(s, t); });
    image->addChild(know);
    image->setName("newPlayerPackage");
    m_pUILayer->addChild(image, kPackageZ);
    m_pPackage = image;
}

void CMainGameScene::__onKnow(Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    clickSound();
    // The goods are handed over only if start-up left them pending; when they were given before,
    // the button just closes the window.
    if (m_bPackagePending) __grantPackage();
    if (m_pPackage) m_pPackage->removeFromParentAndCleanup(true);
    // The barrier was kept through the package window so that the map stayed covered; it goes only
    // now, and clearing both pointers ends the guide.
    if (m_pGuideBarrier) m_pGuideBarrier->removeFromParentAndCleanup(true);
    m_pPackage = nullptr;
    m_pGuideBarrier = nullptr;
}

// Only writes the goods and reports the result; the pending mark and the player panel are left to
// __grantPackage().
bool CMainGameScene::writeToMap() { return CStartingGoods::writeGoods(); }

// ---- navigation

void CMainGameScene::__openScreen(Node* layer, int z) {
    // A screen that could not be made is answered with a timed notice, so the tap does not pass
    // without any reply.
    if (!layer) {
        showTimedNotice(ChineseWord::getInstance()->getWord69());
        return;
    }
    layer->setPosition(Vec2(m_winSize.width / 2, m_winSize.height / 2));
    m_pUILayer->addChild(layer, z);
}

// The maker is passed as a function and called only for ENDED, so press and move events build no
// screen. Being a plain function pointer, it cannot carry data of its own.
void CMainGameScene::__navigate(TouchEventType type, Node* (*make)(), int z, bool click) {
    if (type != TouchEventType::ENDED) return;
    if (click) clickSound();
    __openScreen(make(), z);
}

namespace {
// Turns each screen kind into a function of its own without arguments, the form __navigate()
// takes. The updateLandLayer() below does the same for a class created directly.
template <scenelinks::ScreenLayer Which>
Node* screenLayer() {
    return scenelinks::createScreenLayer(Which);
}
Node* updateLandLayer() { return CUpdateLandLayer::create(); }
}  // namespace

using scenelinks::ScreenLayer;
// The number passed by these openers is the z-order within the UI layer and decides which screen
// covers which: land upgrade at 19 lies under the activity window at 21, and the VIP window at 28
// over both.
void CMainGameScene::__onGoTeaKnowledge(Ref*, TouchEventType t) {
    __navigate(t, screenLayer<ScreenLayer::TeaKnowledge>, 23);
}
void CMainGameScene::__onGoTest(Ref*, TouchEventType t) { __navigate(t, screenLayer<ScreenLayer::TeaTest>, 23); }
void CMainGameScene::__onEnterUpdateLand(Ref*, TouchEventType t) { __navigate(t, updateLandLayer, 19); }
void CMainGameScene::__onGoLaborary(Ref*, TouchEventType t) { __navigate(t, screenLayer<ScreenLayer::Laborary>, 20); }
void CMainGameScene::__onActivity(Ref*, TouchEventType t) { __navigate(t, screenLayer<ScreenLayer::Activity>, 21); }
void CMainGameScene::__ondayExam(Ref*, TouchEventType t) { __navigate(t, screenLayer<ScreenLayer::DayExam>, 25); }
// The VIP window is the one opener without the click.
void CMainGameScene::__onGoVIP(Ref*, TouchEventType t) { __navigate(t, screenLayer<ScreenLayer::VIP>, 28, false); }

void CMainGameScene::__onGoFriend(Ref* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    clickSound();
    auto* button = dynamic_cast<ui::Widget*>(sender);
    auto slide = [](Node* node, float y) {
        if (node) node->runAction(MoveTo::create(kFriendSlideSeconds, Vec2(node->getPositionX(), y)));
    };
    // The same button opens and closes the panel, and this flag tells which is due. It changes as
    // soon as a slide starts, not when it ends.
    if (!m_bIsFriendOpen) {
        CFriendLayer* friends = scenelinks::createFriendLayer();
        Node* node = scenelinks::friendLayerNode(friends);
        // The flag is still false here, so the next tap simply tries again.
        if (!node) {
            showTimedNotice(ChineseWord::getInstance()->getWord69());
            return;
        }
        // The button stays off while it moves, because its targets are counted from where it
        // stands: a tap halfway would start from a place in between and leave it off its proper
        // spot.
        if (button) button->setTouchEnabled(false);
        node->setPosition(Vec2(0, 0));
        m_pUILayer->addChild(node, 29);
        m_pManager->setFriendLayer(friends);
        const float height = scenelinks::friendLayerHeight(friends);
        // Panel and button rise by the same height in the same time: with a panel 200 high, the
        // panel goes from 0 to 200 and the button 200 above its place. Closing takes the same 200
        // off again.
        slide(node, height);
        if (button) {
            button->runAction(Sequence::create(
                {MoveTo::create(kFriendSlideSeconds, Vec2(button->getPositionX(), button->getPositionY() + height)),
                 CallFunc::create([button] { button->setTouchEnabled(true); })}));
        }
        m_bIsFriendOpen = true;
        return;
    }
    CFriendLayer* friends = m_pManager->getFriendLayer();
    Node* node = scenelinks::friendLayerNode(friends);
    const float height = scenelinks::friendLayerHeight(friends);
    if (button) button->setTouchEnabled(false);
    slide(node, 0);
    // Runs after the slide, so the panel stays in view on its way down. The panel is looked up
    // again at that moment, then unregistered before it is removed, so the registry does not keep
    // a pointer to a node that is gone.
    auto done = [this, button] {
        Node* open = scenelinks::friendLayerNode(m_pManager->getFriendLayer());
        m_pManager->setFriendLayer(nullptr);
        if (open) open->removeFromParentAndCleanup(true);
        if (button) button->setTouchEnabled(true);
    };
    if (button) {
        button->runAction(Sequence::create(
            {MoveTo::create(kFriendSlideSeconds, Vec2(button->getPositionX(), button->getPositionY() - height)),
             CallFunc::create(done)}));
    } else {
        // Without a button to carry the sequence, this layer waits out the same time, so the panel
        // is still removed only after its slide.
        runAction(Sequence::create({DelayTime::create(kFriendSlideSeconds), CallFunc::create(done)}));
    }
    m_bIsFriendOpen = false;
}
