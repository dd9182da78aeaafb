#pragma once
// A menu entry drawn with pictures (any nodes): the normal one, the one shown
// while a touch holds it, and the one shown while disabled. Its size is the
// normal picture's; it is anchored at its middle.
#include <functional>

#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

class MenuItemSprite : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    // Null without a normal picture. Pictures missing otherwise show the normal one.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return isSelected_; }

    // Touch feedback and firing, driven by the menu.
    virtual void selected();
    virtual void unselected();
    virtual void activate();

    // Whether `worldPoint` lies on the item.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItemSprite() = default;
    ~MenuItemSprite() override = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> normal_, selected_, disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool isSelected_ = false;
};

}  // namespace engine
