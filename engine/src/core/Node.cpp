/*
 * Implements the scene-graph node: a tree whose parents retain their children and keep them sorted
 * by local z, the order visit relies on when it draws. Setters only mark the local matrix dirty;
 * it is rebuilt on the next read, and world matrices are multiplied up the parent chain on demand.
 * onEnter and onExit switch a subtree between running and stopped, and timers or actions started
 * on a stopped node are registered paused until onEnter resumes them. The node passes its own
 * address as the key to the director's scheduler, action manager and event dispatcher, so its
 * destructor has to deregister it there.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }

}  // namespace

Node::Node() = default;

// A child may outlive its parent if someone else retains it, so its parent_ is cleared before the
// release; otherwise it would point at freed memory. The services below know this node by address,
// and an entry left behind would call into a dead object or be inherited by a new node allocated
// at the same address.
Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
    Director* d = Director::getInstance();
    d->getScheduler()->unscheduleAllForTarget(this);
    d->getScheduler()->unscheduleUpdate(this);
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    auto* n = new Node();
    // On failure the node has not yet been handed to autoreleased, so a plain delete is the right
    // way to drop it.
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    return autoreleased(n);
}

bool Node::init() { return true; }

// ---- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

// The other overloads end here. A refused child is logged and left with its present parent and z;
// an accepted one is retained, and that reference is given back in removeChild or in the
// destructor.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        Log::error("addChild: null child");
        return;
    }
    if (child->parent_ || child == this) {
        Log::error("addChild: the node already has a parent");
        return;
    }
    // Walks from this node up to the root. A cycle would make the upward loops, such as the one in
    // getNodeToWorldTransform, run forever.
    for (Node* p = this; p; p = p->parent_)
        if (p == child) {
            Log::error("addChild: a node cannot be added below itself");
            return;
        }
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    // A child added to a running node is entered at once; otherwise it waits for the parent's
    // onEnter. While a transition is still under way transitionDone_ is false, and the child gets
    // its second callback later, when onEnterTransitionDidFinish walks the tree.
    if (running_) {
        child->onEnter();
        if (transitionDone_) child->onEnterTransitionDidFinish();
    }
}

// Keeps children_ sorted by z. upper_bound places the child after those of equal z, so among
// equals the later one is drawn later: inserting z 0 into z values -1, 0, 5 gives -1, 0, new 0, 5.
void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const Node* n) { return zz < n->localZOrder_; });
    children_.insert(pos, child);
}

// Looks at direct children only, and the first match in z order wins when tags repeat.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// The exit callbacks and cleanup run while the child is still attached, so they can reach the
// parent through parent_. The release comes last because it may delete the child.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may have changed the children; look again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A callback already removed the child, and with it the parent's reference; releasing again
    // would drop one that this node does not own.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }
void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

// Goes through removeChild so that each child gets its callbacks. Rereading back() on each turn
// also picks up children added by those callbacks.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) removeChild(children_.back(), cleanup);
}

// Moves the child without exit or enter callbacks and without touching its reference count. Even
// with an unchanged z it ends up after its equals, so setLocalZOrder with the same value brings a
// node in front of siblings of that z.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    children_.erase(it);
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

// Retains before releasing: if the same object is set again and this node holds the last
// reference, the opposite order would delete it.
void Node::setUserObject(Ref* object) {
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// ---- geometry

void Node::markTransformDirty() {
    // Only this node's matrix is cached, relative to its parent, so descendants need no
    // invalidation when it moves. The cache is rebuilt on the next getNodeToParentTransform.
    transformDirty_ = true;
    onTransformChanged();
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    size_ = size;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    scaleX_ = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy) {
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// Multiplies upwards until the first ancestor that does not cascade, the counterpart of visit
// handing 255 to the children of such a node. Each step truncates: 200 under a parent of 128 gives
// 200 * 128 / 255 = 100.
uint8_t Node::getDisplayedOpacity() const {
    unsigned o = opacity_;
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) o = o * p->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

Color3B Node::getDisplayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// ---- transforms

AffineTransform Node::getNodeToParentTransform() const {
    // Builds scale, then rotation, then translation, and caches the result until the next setter.
    // Positive degrees turn the x axis towards negative y: at 90, (1, 0) maps to (0, -1), which is
    // clockwise with y pointing up.
    if (!transformDirty_) return transform_;
    float sx = scaleX_, sy = scaleY_;
    float c = 1, s = 0;
    if (rotation_ != 0) {
        float rad = rotation_ * static_cast<float>(std::numbers::pi) / 180.0f;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    AffineTransform t;
    t.a = c * sx;
    t.b = -s * sx;
    t.c = s * sy;
    t.d = c * sy;
    Vec2 ap = ignoreAnchor_ ? Vec2() : getAnchorPointInPoints();
    // Chosen so that the anchor point lands on position_. With position (100, 50), scale 2, no
    // rotation and the anchor at (10, 10) points, tx is 100 - 20 = 80 and ty is 50 - 20 = 30; the
    // anchor then maps to 2 * 10 + 80 = 100 and 2 * 10 + 30 = 50.
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    transform_ = t;
    transformDirty_ = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    // Matrices are joined from the node outwards, the same order as in visit. Swapping the
    // operands of concat would apply a parent's scale and rotation before the child's.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
// Measured from the anchor point instead of the node's origin; convertToWorldSpaceAR adds the same
// offset before converting, so the two undo each other.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// Covers the node's own content size; children that stick out of it are not included.
Rect Node::getBoundingBox() const { return getNodeToParentTransform().applyRect(Rect(Vec2(), size_)); }
Rect Node::getWorldBoundingBox() const { return getNodeToWorldTransform().applyRect(Rect(Vec2(), size_)); }

// ---- life cycle

void Node::onEnter() {
    // Set before the children are entered, so that an addChild made from a callback sees a running
    // parent and enters the new child itself.
    running_ = true;
    resume();
    std::vector<Node*> copy = children_;
    // The running check skips a child that a sibling's callback removed and added back, since
    // addChild has already entered it.
    for (Node* c : copy)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionDone_ = true;
    std::vector<Node*> copy = children_;
    for (Node* c : copy)
        if (c->parent_ == this && c->running_) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> copy = children_;
    for (Node* c : copy)
        if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
    // Timers and actions are suspended, not deleted, so a node that enters again carries on where
    // it stopped; cleanup is what drops them for good.
    pause();
    running_ = false;
    transitionDone_ = false;
    std::vector<Node*> copy = children_;
    for (Node* c : copy)
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    // Drops actions, timers and the per-frame update for the whole subtree. Event listeners are
    // left registered here and go with the destructor.
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    std::vector<Node*> copy = children_;
    for (Node* c : copy)
        if (c->parent_ == this) c->cleanup();
}

// The scheduler pauses this node's own timers, not those of its children; on exit each child
// pauses itself through its own onExit.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::error("runAction: null action");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and the resume in onEnter starts
    // it.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

// ---- timers

void Node::scheduleUpdate(int priority) {
    // The lambda holds a bare pointer to this node, so the entry must be gone before the node is;
    // the destructor's unscheduleUpdate sees to that.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::schedule(const ScheduleFunc& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::schedule(const ScheduleFunc& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

// repeat counts the runs after the first, so 0 means a single call. With delay 2 the callback
// fires once after two seconds and receives 2 as its argument.
void Node::scheduleOnce(const ScheduleFunc& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, const_cast<Node*>(this)); }

// ---- drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity, Color3B parentColor) {
    // An invisible node hides its whole subtree, since the children are reached only through this
    // call.
    if (!visible_ || !renderer) return;
    AffineTransform world = getNodeToParentTransform().concat(parentToWorld);
    uint8_t opacity = static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    Color3B color{static_cast<uint8_t>(unsigned(color_.r) * parentColor.r / 255),
                  static_cast<uint8_t>(unsigned(color_.g) * parentColor.g / 255),
                  static_cast<uint8_t>(unsigned(color_.b) * parentColor.b / 255)};
    // A node that does not cascade passes on the neutral value, so its children start again from
    // their own opacity or colour.
    uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    Color3B childColor = cascadeColor_ ? color : Color3B::white();
    bool clip = clipsChildren();
    // Pushed before the first child and popped after the last, so the clip covers the children on
    // both sides as well as this node's own drawing.
    if (clip) renderer->pushClip(world.applyRect(clipRect()));
    // One index serves both loops: the first stops at the first child with z of 0 or more, this
    // node draws, and the second goes on from there. This depends on children_ being sorted by z.
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, childOpacity, childColor);
    draw(*renderer, world, opacity, color);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, childOpacity, childColor);
    if (clip) renderer->popClip();
}

}  // namespace engine
