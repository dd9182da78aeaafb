#include "View/TradeSceneSupport.h"

#include "UtilTools/MusicManager.h"
#include "View/PageViewSon.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/ui/LayoutReader.h"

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

bool openDialog(Node* scene, const Vec2& touch, const Vec2& centre, int barrierTag, int dialogTag,
                const std::function<Node*()>& make) {
    addBarrier(scene, centre, barrierTag);
    Node* dialog = make();
    if (!dialog) {
        scene->removeChildByTag(barrierTag);
        return false;
    }
    dialog->setAnchorPoint(Vec2(0, 0));
    dialog->setPosition(scene->convertToNodeSpace(touch));
    dialog->setScale(kDialogStartScale);
    scene->addChild(dialog, kDialogZ, dialogTag);
    dialog->runAction(
        Spawn::create({MoveTo::create(kDialogOpenSeconds, centre), ScaleTo::create(kDialogOpenSeconds, 1.0f)}));
    return true;
}

void fadeOutNotice(Node* scene, int noticeTag, int barrierTag) {
    Node* notice = scene->getChildByTag(noticeTag);
    if (!notice) return;
    notice->runAction(
        Sequence::create({FadeOut::create(kNoticeFadeSeconds), CallFunc::create([scene, notice, barrierTag]() {
                              notice->removeFromParent();
                              scene->removeChildByTag(barrierTag);
                          })}));
}

void chooseTab(ui::Widget*& chosen, ui::Widget* tapped) {
    if (chosen) {
        chosen->setTouchEnabled(true);
        chosen->setBright(true);
    }
    tapped->setTouchEnabled(false);
    tapped->setBright(false);
    chosen = tapped;
}

void showGrid(Node* bg, CPageViewSon*& shown, CPageViewSon* next) {
    if (shown && shown != next) {
        bg->reorderChild(shown, 0);
        shown->setVisible(false);
    }
    bg->reorderChild(next, 1);
    next->setVisible(true);
    shown = next;
}

void popOnce(bool& popping) {
    if (popping) return;
    MusicManager::playEffect(MusicManager::kClick);
    popping = true;
    Director::getInstance()->popScene();
}

RefPtr<EventListenerKeyboard> listenToKeys(Node* owner, std::function<void(KeyCode, Event*)> onKey) {
    RefPtr<EventListenerKeyboard> listener = EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onKey);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), owner);
    return listener;
}

void stopListening(RefPtr<EventListenerKeyboard>& listener) {
    if (!listener) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
}

}  // namespace trade
