/*
 * Supplies the scene helpers as free functions that keep no state of their own: the caller passes
 * in the chosen tab, the shown grid, the pop flag or the key listener, and the helper updates it.
 * Nodes are found again by tag, so the tags given when a barrier, notice or grid is added must be
 * the ones used to remove or refresh it. Dialogs and notices leave through an action whose last
 * step takes them and their barrier down together. A grid's empty text is a separate label beside
 * the grid, tied to it by a fixed tag offset.
 */
#include "View/TradeSceneSupport.h"

#include "UtilTools/MusicManager.h"
#include "View/ImageViewSon.h"
#include "View/PageViewSon.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Label.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

namespace trade {

ui::Widget* addCentredLayout(Node* parent, const char* file, const Vec2& centre, int z, int tag) {
    ui::Widget* layout = ui::LayoutReader::load(file);
    if (!layout) return nullptr;
    layout->setAnchorPoint(Vec2(0.5f, 0.5f));
    layout->setPosition(centre);
    parent->addChild(layout, z, tag);
    return layout;
}

void addBarrier(Node* scene, const Vec2& centre, int tag) {
    addCentredLayout(scene, kBarrierFile, centre, kBarrierZ, tag);
}

// The barrier goes up before make runs, so it is already a child of the scene while the dialog is
// being built. If make returns null it is taken down again, otherwise the scene would stay
// blocked.
bool openDialog(Node* scene, const Vec2& touch, const Vec2& centre, int barrierTag, int dialogTag,
                const std::function<Node*()>& make) {
    addBarrier(scene, centre, barrierTag);
    Node* dialog = make();
    if (!dialog) {
        scene->removeChildByTag(barrierTag);
        return false;
    }
    dialog->setAnchorPoint(Vec2(0, 0));
    // The touch is in world space while the dialog becomes a child of the scene, so the point is
    // converted before use.
    dialog->setPosition(scene->convertToNodeSpace(touch));
    dialog->setScale(kDialogStartScale);
    scene->addChild(dialog, kDialogZ, dialogTag);
    // Move and growth run side by side for the same time, so the dialog reaches its full size just
    // as it arrives at the centre.
    dialog->runAction(
        Spawn::create({MoveTo::create(kDialogOpenSeconds, centre), ScaleTo::create(kDialogOpenSeconds, 1.0f)}));
    return true;
}

void fadeOutNotice(Node* scene, int noticeTag, int barrierTag) {
    Node* notice = scene->getChildByTag(noticeTag);
    if (!notice) return;
    // The barrier stays up for the whole fade. The callback captures the scene separately because
    // the notice may be gone once it has left its parent.
    notice->runAction(
        Sequence::create({FadeOut::create(kNoticeFadeSeconds), CallFunc::create([scene, notice, barrierTag]() {
                              notice->removeFromParent();
                              scene->removeChildByTag(barrierTag);
                          })}));
}

// The old tab is released before the new one is blocked, so passing the tab already chosen leaves
// it dimmed and deaf. A null chosen, as before the first choice, is allowed; tapped must not be
// null.
void chooseTab(ui::Widget*& chosen, ui::Widget* tapped) {
    if (chosen) {
        chosen->setTouchEnabled(true);
        chosen->setBright(true);
    }
    tapped->setTouchEnabled(false);
    tapped->setBright(false);
    chosen = tapped;
}

CPageViewSon* addGrid(Node* bg, float x, float y, bool visible, int tag,
                      std::function<void(Ref*, ui::PageViewEventType)> onTurn) {
    CPageViewSon* view = itemgrid::createGridView();
    if (!view) return nullptr;
    view->setAnchorPoint(Vec2(0, 0));
    view->setPosition(Vec2(x, y));
    view->setVisible(visible);
    view->addEventListener(std::move(onTurn));
    // A visible grid starts at z-order 1 and a hidden one at 0, the same values showGrid gives
    // them later.
    bg->addChild(view, visible ? 1 : 0, tag);
    return view;
}

namespace {
// A grid with tag 12 has its text under tag 5012, so grids on one background need distinct tags
// and other children must keep off the shifted ones.
constexpr int kEmptyTextTagOffset = 5000;
Label* emptyTextOf(Node* bg, CPageViewSon* grid) {
    return grid ? dynamic_cast<Label*>(bg->getChildByTag(grid->getTag() + kEmptyTextTagOffset)) : nullptr;
}
}  // namespace

// The next grid must not be null. When it is already the shown one nothing is hidden first, and
// only its order, visibility and empty text are set again.
void showGrid(Node* bg, CPageViewSon*& shown, CPageViewSon* next) {
    if (shown && shown != next) {
        bg->reorderChild(shown, 0);
        shown->setVisible(false);
        if (Label* text = emptyTextOf(bg, shown)) text->setVisible(false);
    }
    bg->reorderChild(next, 1);
    next->setVisible(true);
    shown = next;
    // Comes after setVisible, because the refresh reads the grid's visibility.
    refreshEmptyText(bg, next);
}

// The label is made on the first call and reused afterwards, when only its string changes.
void setEmptyText(Node* bg, CPageViewSon* grid, const std::string& text) {
    if (!bg || !grid) return;
    Label* label = emptyTextOf(bg, grid);
    if (!label) {
        const Size size = grid->getContentSize();
        label = Label::create(text, "", 30, Size(size.width * 0.8f, 0), TextHAlignment::Center);
        label->setColor(Color3B(107, 43, 31));
        // Adding half the size to the position gives the middle only for a grid anchored at its
        // lower-left corner, as addGrid sets it. A grid 400 by 300 at (50, 20) has its text at
        // (250, 170).
        label->setPosition(grid->getPosition() + Vec2(size.width / 2, size.height / 2));
        bg->addChild(label, 2, grid->getTag() + kEmptyTextTagOffset);
    }
    label->setString(text);
    refreshEmptyText(bg, grid);
}

// Nothing calls this when cells come or go, so whoever fills or clears a grid must call it
// afterwards.
void refreshEmptyText(Node* bg, CPageViewSon* grid) {
    Label* label = emptyTextOf(bg, grid);
    if (!label) return;
    bool empty = true;
    // One page with a child is enough to hide the text; a grid with no pages at all counts as
    // empty.
    for (ui::Widget* page : grid->getPages()) empty = empty && page->getChildren().empty();
    label->setVisible(grid->isVisible() && empty);
}

void popOnce(bool& popping) {
    if (popping) return;
    MusicManager::playEffect(MusicManager::kClick);
    // The flag is set before the pop and is not cleared here, so later calls with the same flag do
    // nothing.
    popping = true;
    Director::getInstance()->popScene();
}

// The caller keeps the returned reference and hands it to stopListening to end the listening
// early.
RefPtr<EventListenerKeyboard> listenToKeys(Node* owner, std::function<void(KeyCode, Event*)> onKey) {
    RefPtr<EventListenerKeyboard> listener = EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onKey);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), owner);
    return listener;
}

void stopListening(RefPtr<EventListenerKeyboard>& listener) {
    if (!listener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    // Clearing the caller's reference makes a second call return at once.
    listener = nullptr;
}

void setLabel(ui::Widget* root, int tag, const std::string& text) {
    ui::Widget* w = ui::findWidgetByTag(root, tag);
    if (auto* label = dynamic_cast<ui::Text*>(w))
        label->setString(text);
    else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(w))
        atlas->setString(text);
}

void setPicture(ui::Widget* root, int tag, const std::string& picture) {
    if (auto* image = dynamic_cast<ui::ImageView*>(ui::findWidgetByTag(root, tag))) image->loadTexture(picture);
}

// The allowed range reaches a full button width to one side of the anchor point. For a button 60
// by 40, plus accepts x from 0 to 60 and minus from -60 to 0, both with y from -20 to 20, edges
// included.
bool keepsRepeating(const ui::Widget* button, bool plus) {
    const Size size = button->getContentSize();
    const Vec2 p = button->convertToNodeSpaceAR(button->getTouchMovePosition());
    const float left = plus ? 0 : -size.width, right = plus ? size.width : 0;
    return !(p.x < left || p.x > right || p.y < -size.height / 2 || p.y > size.height / 2);
}

void fitName(ui::Widget* cell) {
    constexpr float kNameMargin = 10;
    auto* name = cell->getChildByName<ui::Text>(CImageViewSon::kNameName);
    if (!name) return;
    const float room = cell->getContentSize().width - kNameMargin;
    const float width = name->getContentSize().width;
    // In a cell 120 wide the room is 110, so a name 220 wide is drawn at scale 0.5. The test on
    // room keeps a very narrow cell from giving a zero or negative scale.
    if (width > room && room > 0) name->setScale(room / width);
}

void addLockOverlay(ui::Widget* cell, bool locked, int imageTag, int boxTag,
                    std::function<void(Ref*, ui::CheckBoxEventType)> onEvent) {
    ui::ImageView* image = ui::ImageView::create("luck_small.png");
    ui::CheckBox* box = ui::CheckBox::create("null_small.png", "unLock_small.png");
    const Size cellSize = cell->getContentSize();
    const Size boxSize = box->getContentSize();
    // Both pieces use the lower-left anchor, so subtracting the switch's size puts its far corner
    // on the cell's top-right corner.
    const Vec2 corner(cellSize.width - boxSize.width, cellSize.height - boxSize.height);
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(corner);
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(corner);
    box->setTouchEnabled(true);
    image->setVisible(locked);
    box->setSelected(!locked);
    // Attached after the starting state is set, so setting that state cannot reach the handler.
    box->addEventListener(std::move(onEvent));
    cell->addChild(image, 1, imageTag);
    cell->addChild(box, 2, boxTag);
}

// Runs on the dialog itself and looks its parent up only when the shrinking ends. The barrier goes
// first, because the dialog has no parent to ask once it is removed.
void shrinkAway(Node* dialog, float seconds, int barrierTag) {
    dialog->runAction(Sequence::create({ScaleTo::create(seconds, 0.0001f), CallFunc::create([dialog, barrierTag]() {
                                            if (Node* parent = dialog->getParent())
                                                parent->removeChildByTag(barrierTag);
                                            dialog->removeFromParent();
                                        })}));
}

}  // namespace trade
