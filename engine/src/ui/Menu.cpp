/*
 * Lets a finger press one of a group of menu items. The touch listener set up in init follows a
 * single touch: it picks an item when the touch begins, switches its pressed look as the finger
 * moves off and back on, and activates it if the finger lifts over it. touchId_ is -1 while no
 * touch is followed, and tracked_ holds the pressed item.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/MenuItemSprite.h"
#include "engine/Touch.h"

namespace engine {

Menu::~Menu() = default;

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItemSprite*> items) {
    return createWithArray(std::vector<MenuItemSprite*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItemSprite*>& items) {
    auto* m = new Menu();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    for (MenuItemSprite* item : items)
        if (item) m->addChild(item);
    return autoreleased(m);
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setPosition(Vec2(0, 0));
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) {
        // Returning false leaves the touch to other listeners; a second finger is refused while
        // the first is still followed.
        if (touchId_ >= 0 || !enabled_ || !isRunning() || !isVisibleInTree()) return false;
        MenuItemSprite* item = itemAt(t->getLocation());
        if (!item) return false;
        touchId_ = t->getId();
        tracked_ = item;
        item->selected();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        if (t->getId() != touchId_ || !tracked_) return;
        bool over = tracked_->containsWorldPoint(t->getLocation());
        if (over != tracked_->isSelected()) over ? tracked_->selected() : tracked_->unselected();
    };
    listener_->onTouchEnded = [this](Touch* t, Event*) {
        if (t->getId() != touchId_) return;
        // The touch state is cleared before activate runs, so the menu is ready for a new touch
        // whatever the callback does. The local reference keeps the item alive meanwhile.
        RefPtr<MenuItemSprite> item = std::move(tracked_);
        touchId_ = -1;
        if (!item) return;
        item->unselected();
        // The item may have been disabled, hidden or removed from the menu since the touch began,
        // so all of this is checked again.
        if (item->isEnabled() && item->isVisibleInTree() && item->getParent() == this &&
            item->containsWorldPoint(t->getLocation()))
            item->activate();
    };
    listener_->onTouchCancelled = [this](Touch* t, Event*) {
        if (t->getId() != touchId_) return;
        if (tracked_) tracked_->unselected();
        tracked_ = nullptr;
        touchId_ = -1;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

// The topmost enabled, visible item under the point.
MenuItemSprite* Menu::itemAt(const Vec2& worldPoint) const {
    const auto& kids = getChildren();
    // Children are tried from last to first. Disabled items are passed over, so an enabled one
    // beneath can still be hit.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemSprite*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

void Menu::onExit() {
    if (tracked_) tracked_->unselected();
    tracked_ = nullptr;
    // An id left over from an interrupted touch would make onTouchBegan refuse every touch after
    // the menu is shown again.
    touchId_ = -1;
    Layer::onExit();
}

}  // namespace engine
