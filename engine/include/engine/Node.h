#pragma once
// A node of the scene graph. Coordinates: origin bottom-left, y up, in design
// space. Rotation is in degrees, clockwise. A parent retains its children.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class Renderer;
class SpriteFrame;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    using ScheduleFunc = std::function<void(float)>;

    static Node* create();
    virtual bool init();

    // ---- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Children in drawing order: by local z, ties in the order they were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    Node* getParent() const { return parent_; }

    // `cleanup` stops the removed node's actions and timers (recursively).
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // A reordered child goes after the children that already have its z.
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // ---- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Anchor in units of the content size: (0,0) bottom-left, (1,1) top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return size_; }
    // When set, the position names the bottom-left corner rather than the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setScale(float scale);
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // ---- appearance (opacity and colour cascade to children when enabled)
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor too.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Opacity and colour as drawn, after the ancestors' cascade.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // ---- transforms
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // Content rectangle in the parent's space / in world space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // ---- life cycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pauses / resumes this node's actions, timers and event listeners.
    virtual void pause();
    virtual void resume();

    // ---- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- timers. `repeat` counts runs after the first (kRepeatForever: no end).
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    void schedule(const ScheduleFunc& callback, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(const ScheduleFunc& callback, float interval, const std::string& key);
    void scheduleOnce(const ScheduleFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // ---- drawing
    // Walks this subtree: computes each node's world transform and cascaded
    // opacity and colour and draws in z order (negative z below the node).
    // A null renderer draws nothing.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity = 255,
                       Color3B parentColor = Color3B::white());
    virtual void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity, Color3B color) {}
    // Clipping: when true, children are drawn (and hit-tested by widgets)
    // inside clipRect(), given in this node's space.
    virtual bool clipsChildren() const { return false; }
    virtual Rect clipRect() const { return Rect(Vec2(), size_); }

    // Frame animation hooks; sprites show the frame they are given.
    virtual void setDisplayFrame(SpriteFrame* frame) {}
    virtual SpriteFrame* getDisplayFrame() const { return nullptr; }

protected:
    Node();
    ~Node() override;
    // Called on transform-affecting changes; subclasses may cache.
    virtual void onTransformChanged() {}

private:
    void insertChild(Node* child, int z);
    void markTransformDirty();
    void detachChild(size_t index, bool cleanup);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    int localZOrder_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool running_ = false;
    bool transitionDone_ = false;
    bool ignoreAnchor_ = false;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
};

}  // namespace engine
