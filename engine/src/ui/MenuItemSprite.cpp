/*
 * A menu item that shows one of up to three image nodes, depending on whether it is enabled and
 * selected. The images are its children and stay attached; setters and state changes end in
 * updateImages(), which switches their visibility. activate() runs the callback, and the item's
 * size comes from the normal image.
 */
#include "engine/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) return nullptr;
    auto* item = new MenuItemSprite();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->callback_ = std::move(callback);
    return autoreleased(item);
}

// Detaches the old image, then takes the new one from any parent it has and pins its lower left
// corner to the item's origin. Null just empties the slot.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        if (image->getParent()) image->removeFromParent();
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image, -1);  // below anything the game adds inside the item
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Clearing the normal image leaves the last size in place.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

// Without a disabled image a disabled item shows the normal one, never the selected one.
void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && isSelected_ && selected_)
        shown = selected_;
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) isSelected_ = false;
    updateImages();
}

void MenuItemSprite::selected() {
    isSelected_ = true;
    updateImages();
}

void MenuItemSprite::unselected() {
    isSelected_ = false;
    updateImages();
}

void MenuItemSprite::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last reference to the item or replace callback_, so both the item
    // and a copy of the callback are held during the call.
    RefPtr<MenuItemSprite> keep(this);
    Callback cb = callback_;
    cb(this);
}

bool MenuItemSprite::containsWorldPoint(const Vec2& worldPoint) const {
    return Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine
