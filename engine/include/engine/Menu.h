#pragma once
// Holds menu items and fires one when a touch that began on it ends on it.
// While the finger is on the item it shows its selected picture; sliding off
// unselects it, sliding back selects it again. Touches that begin on an item
// are taken (and kept from lower listeners); others pass through. Positioned
// by its bottom-left corner, (0, 0) by default.
#include <initializer_list>
#include <vector>

#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {

class EventListenerTouchOneByOne;
class MenuItemSprite;
class Touch;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItemSprite*> items);
    static Menu* createWithArray(const std::vector<MenuItemSprite*>& items);
    bool init() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onExit() override;

protected:
    Menu() = default;
    ~Menu() override;

private:
    MenuItemSprite* itemAt(const Vec2& worldPoint) const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItemSprite> tracked_;
    int touchId_ = -1;
    bool enabled_ = true;
};

}  // namespace engine
