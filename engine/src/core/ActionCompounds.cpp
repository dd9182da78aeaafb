// Actions made of actions: sequence, spawn, repeat, repeat forever, targeted.
#include <algorithm>
#include <cmath>

#include "engine/Actions.h"
#include "engine/Node.h"

namespace engine {

namespace {

// Null entries are dropped, so the result can be shorter than the input or empty; both list-taking
// create() methods check for empty afterwards.
std::vector<RefPtr<FiniteTimeAction>> nonNull(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (auto* a : actions)
        if (a) out.emplace_back(a);
    return out;
}

// Copies each action, or reverses it, in the order given; Sequence::reverse() flips the order
// itself. A reversed entry is null when that action has no reverse, so callers must check for it.
template <class T>
std::vector<FiniteTimeAction*> cloned(const std::vector<RefPtr<T>>& actions, bool reversed) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (auto& a : actions) out.push_back(reversed ? a->reverse() : a->clone());
    return out;
}

}  // namespace

// ---- sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// ends_ holds the running total of the durations, so entry i is the time at which action i ends:
// durations 1, 2 and 0.5 give 1, 3 and 3.5. With no action left after dropping nulls the result is
// null.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto list = nonNull(actions);
    if (list.empty()) return nullptr;
    auto* s = new Sequence();
    double total = 0;
    for (auto& a : list) {
        total += a->getDuration();
        s->ends_.push_back(total);
    }
    s->actions_ = std::move(list);
    s->initWithDuration(static_cast<float>(total));
    return autoreleased(s);
}

Sequence* Sequence::clone() const { return create(cloned(actions_, false)); }

Sequence* Sequence::reverse() const {
    auto list = cloned(actions_, true);
    // This check has to come before create(), which would silently drop the null and build a
    // shorter sequence.
    for (auto* a : list)
        if (!a) return nullptr;
    std::reverse(list.begin(), list.end());
    return create(list);
}

// No child is started here. update() starts each one when its turn comes, so it begins from the
// state its predecessor left.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // At most one child is running: earlier ones were stopped in update() and later ones were not
    // started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = target_;
    if (!target) return;
    // duration_ is the total rounded to float, so the end is taken from ends_ rather than from a
    // product that might fall just short of it.
    double time = t >= 1.0f ? ends_.back() : t * double(duration_);
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_].get();
        double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        bool finishes = t >= 1.0f || time >= ends_[current_];
        // Time can step back, for example under an easing that overshoots. Finished children are
        // not rewound; the sequence waits until time reaches the current child again.
        if (!finishes && time < begin) return;
        if (!currentStarted_) {
            a->startWithTarget(target);
            currentStarted_ = true;
        }
        if (!finishes) {
            // The time lies at or after the child's begin and before its end, so a zero-length
            // child does not get here and the divisor is above zero.
            a->update(static_cast<float>((time - begin) / a->getDuration()));
            return;
        }
        a->update(1.0f);
        a->stop();
        currentStarted_ = false;
        ++current_;
        // A sub-action may have stopped this sequence (remove-self, stop actions).
        if (!target_) return;
    }
}

// ---- spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// The spawn lasts as long as its longest child; shorter ones finish early in update().
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto list = nonNull(actions);
    if (list.empty()) return nullptr;
    auto* s = new Spawn();
    float longest = 0;
    for (auto& a : list) longest = std::max(longest, a->getDuration());
    s->actions_ = std::move(list);
    s->initWithDuration(longest);
    return autoreleased(s);
}

Spawn* Spawn::clone() const { return create(cloned(actions_, false)); }

Spawn* Spawn::reverse() const {
    auto list = cloned(actions_, true);
    for (auto* a : list)
        if (!a) return nullptr;
    return create(list);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

// Stops only the children still running, then marks all as finished so that a further stop() or
// update() leaves them alone.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double time = t * double(duration_);
    // target_ is tested on each pass because a child's update may stop the whole spawn.
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* a = actions_[i].get();
        // Each child runs on its own duration: with children of 1 and 2 seconds, t = 0.75 is time
        // 1.5, so the first is done and the second gets 0.75. A zero-length child is done at time
        // 0, before any division.
        bool done = t >= 1.0f || time >= a->getDuration();
        a->update(done ? 1.0f : static_cast<float>(time / a->getDuration()));
        if (done) {
            // Set before stop(), so a stop() of the spawn set off from there skips this child.
            finished_[i] = true;
            a->stop();
        }
    }
}

// ---- repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    auto* r = new Repeat();
    r->inner_ = action;
    // Zero repetitions count as one.
    r->times_ = std::max(1u, times);
    r->initWithDuration(action->getDuration() * static_cast<float>(r->times_));
    return autoreleased(r);
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    // A full count marks the action as over: update() then returns at once and a second stop()
    // leaves the inner action alone.
    completed_ = times_;
    ActionInterval::stop();
}

// Progress is counted in rounds. With 3 rounds, t = 0.5 gives 1.5: round one gets its final update
// and stop, the inner action restarts and is updated to 0.5. A long frame can complete several
// rounds, each with its own final update.
void Repeat::update(float t) {
    Node* target = target_;
    if (!target || completed_ >= times_) return;
    double progress = t >= 1.0f ? times_ : double(t) * times_;
    while (completed_ < times_ && progress >= completed_ + 1) {
        inner_->update(1.0f);
        inner_->stop();
        ++completed_;
        if (!target_) return;
        // After the last round the inner action stays stopped, keeping its end state on the
        // target.
        if (completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_) inner_->update(static_cast<float>(progress - completed_));
}

// ---- repeat forever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* r = new RepeatForever();
    r->inner_ = action;
    return autoreleased(r);
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// The inner action keeps its own clock, and time beyond its end goes to the next round: a 1 second
// action found at 1.25 is restarted and stepped by 0.25, so the loop does not drift.
void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target) return;
    inner_->step(dt);
    // A zero-length inner action would spin; run it once per frame instead.
    int guard = 0;
    // At most 1000 restarts are made per call, however short the inner action. target_ is checked
    // because the inner action may have stopped this one.
    while (inner_->isDone() && target_ && guard++ < 1000) {
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target);
        if (inner_->getDuration() <= 0 || over <= 0) break;
        inner_->step(static_cast<float>(over));
    }
}

// ---- targeted

TargetedAction::TargetedAction() = default;

TargetedAction::~TargetedAction() {
    if (forcedTarget_) forcedTarget_->release();
}

// The node is retained for the life of this action, so it outlives removal from its parent; the
// destructor releases it.
TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return nullptr;
    auto* t = new TargetedAction();
    t->forcedTarget_ = target;
    target->retain();
    t->action_ = action;
    t->initWithDuration(action->getDuration());
    return autoreleased(t);
}

Node* TargetedAction::getForcedTarget() const { return forcedTarget_; }

TargetedAction* TargetedAction::clone() const { return create(forcedTarget_, action_->clone()); }

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = action_->reverse();
    return r ? create(forcedTarget_, r) : nullptr;
}

// This action is bound to the node it was run on, while the inner one works on the forced target.
void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    action_->startWithTarget(forcedTarget_);
}

void TargetedAction::stop() {
    // The inner action may already have been stopped during its own update; its target tells
    // whether it still runs.
    if (action_->getTarget()) action_->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    if (action_->getTarget()) action_->update(t);
}

}  // namespace engine
