/*
 * Runs actions on nodes, grouped in one entry per target that keeps the target retained while it
 * has actions. A per-frame update steps the actions of unpaused entries and stops those that are
 * done. Removal only empties an action's slot; compact() later deletes empty slots and entries and
 * releases their targets. During an update compaction is put off to the end, because step() may
 * run code that adds or removes actions while the loops hold indices into the lists.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

// entries_ owns each Entry through a unique_ptr and index_ points at it, so its address stays the
// same when entries_ grows.
struct ActionManager::Entry {
    Node* target = nullptr;               // retained while the entry lives
    std::vector<RefPtr<Action>> actions;  // null slots are removed actions
    bool paused = false;
    bool removed = false;
};

namespace {

// Removed while running: the action is told so, after leaving its slot.
void drop(RefPtr<Action>& slot) {
    // The slot is emptied before stop() runs, so a call back into the manager no longer finds the
    // action, while the local reference keeps it alive. An action without a target has already
    // stopped and is not stopped again.
    RefPtr<Action> a = std::move(slot);
    slot = nullptr;
    if (a && a->getTarget()) a->stop();
}

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() || it->second->removed ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action holds one target and one elapsed time, so it cannot serve two runs at once.
    if (action->getTarget()) {
        Log::error("runAction: the action is already running; run a clone() instead");
        return;
    }
    Entry* e = find(target);
    if (!e) {
        auto it = index_.find(target);
        if (it != index_.end()) {
            e = it->second;  // emptied this frame, not yet compacted
            e->removed = false;
        } else {
            auto owned = std::make_unique<Entry>();
            e = owned.get();
            e->target = target;
            target->retain();
            entries_.push_back(std::move(owned));
            index_[target] = e;
        }
        // The paused argument counts only when the target had no entry; an action joining an
        // existing entry follows that entry's paused state.
        e->paused = paused;
    }
    // Stored first, so the manager holds a reference before the action's own start code runs.
    e->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The original target is used because it remains set after the action has stopped.
    Node* target = action->getOriginalTarget();
    Entry* e = target ? find(target) : nullptr;
    if (!e) return;
    for (size_t k = 0; k < e->actions.size(); ++k)
        if (e->actions[k].get() == action) {
            drop(e->actions[k]);
            needsCompact_ = true;
            break;
        }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t k = 0; k < e->actions.size(); ++k) drop(e->actions[k]);
    needsCompact_ = true;
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) { removeByTag(tag, target, false); }

void ActionManager::removeAllActionsByTag(int tag, Node* target) { removeByTag(tag, target, true); }

// Without all, only the match added earliest goes, since slots keep the order of adding.
void ActionManager::removeByTag(int tag, Node* target, bool all) {
    Entry* e = find(target);
    if (!e) return;
    for (size_t k = 0; k < e->actions.size(); ++k)
        if (e->actions[k] && e->actions[k]->getTag() == tag) {
            drop(e->actions[k]);
            needsCompact_ = true;
            if (!all) break;
        }
    compact();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < entries_.size(); ++i)
        for (size_t k = 0; k < entries_[i]->actions.size(); ++k) drop(entries_[i]->actions[k]);
    needsCompact_ = true;
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (auto& a : e->actions)
        if (a && a->getTag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    // Counts filled slots, because size() would include removed actions until the next compaction.
    // Paused actions count too.
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](auto& a) { return a; }));
}

// Does nothing for a target without actions, and the pause is not remembered for actions added
// later.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::compact() {
    // needsCompact_ stays set when this returns during an update, so the call at the end of
    // update() does the work.
    if (!needsCompact_ || updating_) return;
    needsCompact_ = false;
    std::vector<Node*> toRelease;
    for (auto& e : entries_) {
        std::erase_if(e->actions, [](const RefPtr<Action>& a) { return !a; });
        if (e->actions.empty()) e->removed = true;
    }
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& e) {
        if (!e->removed) return false;
        index_.erase(e->target);
        toRelease.push_back(e->target);
        return true;
    });
    // Last: a released target may be destroyed and call back in here.
    for (Node* n : toRelease) n->release();
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Both counts are taken before their loops, so an action added during this update gets its
    // first step in the next one.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->removed || e->paused) continue;
        size_t n = e->actions.size();
        for (size_t j = 0; j < n && !e->removed && !e->paused; ++j) {
            RefPtr<Action> a = e->actions[j];  // alive even if removed while stepping
            if (!a) continue;
            a->step(dt);
            if (!e->actions[j] || e->actions[j] != a) continue;  // removed meanwhile
            if (a->isDone()) {
                // Cleared before stop(), so that code called from there sees the action as gone;
                // the local reference keeps it alive.
                e->actions[j].reset();
                needsCompact_ = true;
                a->stop();
            }
        }
        if (!needsCompact_)
            for (auto& a : e->actions)
                if (!a) needsCompact_ = true;
    }
    updating_ = false;
    compact();
}

}  // namespace engine
