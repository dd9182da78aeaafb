/*
 * Builds a strip with a background picture and a sideways list of numbered entries, all in
 * __initResources, which init runs once.
 */
#include "View/FriendLayer.h"

#include <cstdio>

#include "View/SceneFactory.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;

CFriendLayer* CFriendLayer::create() { return initOrDelete(new CFriendLayer()); }

bool CFriendLayer::init() {
    if (!Layer::init()) return false;
    return __initResources();
}

bool CFriendLayer::__initResources() {
    ui::ImageView* bg = ui::ImageView::create("lv_friendBg.png");
    if (!bg) return false;
    bg->setTouchEnabled(true);
    // With the top left corner on the layer's origin the whole strip hangs below it; the stored
    // height tells how far the layer must rise to show it all.
    bg->setAnchorPoint(Vec2(0, 1));
    bg->setPosition(Vec2(0, 0));
    addChild(bg);
    const Size size = bg->getContentSize();
    setHeight(size.height);

    m_pList = ui::ListView::create();
    m_pList->setDirection(ui::ListView::Direction::HORIZONTAL);
    m_pList->setGravity(ui::ListView::Gravity::CENTER_VERTICAL);
    m_pList->setItemsMargin(15);
    // Leaves 30 free on each side: a background 900 wide gives a list 840 wide, starting at 30.
    m_pList->setContentSize(Size(size.width - 60, size.height));
    m_pList->setPosition(Vec2(30, 0));
    for (int i = 1; i <= kFriends; ++i) {
        ui::ImageView* entry = ui::ImageView::create("iv_friendBg.png");
        char name[16];
        // Two digits with a leading zero, "Friend01" to "Friend30", which fits the 16 bytes.
        std::snprintf(name, sizeof name, "Friend%02d", i);
        ui::Text* text = ui::Text::create(name, "", 23);
        text->setTextColor(Color3B(107, 43, 31));
        const Size e = entry->getContentSize();
        text->setPosition(Vec2(e.width / 2, e.height / 4));
        entry->addChild(text);
        m_pList->pushBackCustomItem(entry);
    }
    bg->addChild(m_pList);
    return true;
}
