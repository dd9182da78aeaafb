/*
 * Runs per-frame callbacks and keyed timers, with the owner's address as identity. Each frame
 * update first runs functions posted from other threads, then the per-frame callbacks in ascending
 * priority, then the timers. Callbacks may schedule or unschedule anything, so while updating_ is
 * set removals only mark entries and new per-frame entries wait in pendingUpdates_; compact
 * applies both once the frame is over. The vectors own the entries and the two index maps hold
 * plain pointers to them.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are sums of floats; a timer due within this much fires now.
constexpr double kEpsilon = 1e-6;
}  // namespace

// One keyed timer. elapsed collects time towards the delay while useDelay is set, and towards the
// interval afterwards. generation goes up whenever the timer is scheduled or unscheduled, which is
// how the firing loop notices that a callback changed its own timer.
struct Scheduler::Timer {
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned executed = 0;
    double elapsed = 0;
    bool useDelay = false;
    bool removed = false;
    unsigned generation = 0;
};

// The timers of one owner with their common pause state. An entry may exist without timers just to
// remember a pause.
struct Scheduler::Target {
    void* target = nullptr;
    bool paused = false;
    bool removed = false;
    std::vector<std::unique_ptr<Timer>> timers;
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    Callback callback;
    bool paused = false;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Hides entries already marked removed, so callers treat an owner emptied during this frame as
// unknown even though its entry is still allocated.
Scheduler::Target* Scheduler::findTarget(void* target) const {
    auto it = targetIndex_.find(target);
    return it == targetIndex_.end() || it->second->removed ? nullptr : it->second;
}

// paused applies to a new or revived entry; a live one keeps its present state. The index holds
// one entry per owner and compact erases it by address, so a second entry for the same owner would
// lose its index when the first was compacted.
Scheduler::Target& Scheduler::targetFor(void* target, bool paused) {
    if (Target* t = findTarget(target)) return *t;
    auto it = targetIndex_.find(target);
    if (it != targetIndex_.end()) {
        // Emptied earlier this frame and not compacted yet: reuse it.
        Target* t = it->second;
        t->removed = false;
        t->paused = paused;
        return *t;
    }
    auto t = std::make_unique<Target>();
    t->target = target;
    t->paused = paused;
    Target* raw = t.get();
    targets_.push_back(std::move(t));
    targetIndex_[target] = raw;
    return *raw;
}

// A key names one timer per target: scheduling it again restarts that timer with the new settings,
// even if it was marked removed earlier in the frame. repeat counts the runs after the first, so 2
// gives three calls. Negative intervals and delays are treated as 0.
void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback) return;
    Target& t = targetFor(target, paused);
    Timer* timer = nullptr;
    for (auto& tm : t.timers)
        if (tm->key == key) timer = tm.get();
    if (!timer) {
        t.timers.push_back(std::make_unique<Timer>());
        timer = t.timers.back().get();
        timer->key = key;
    }
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->executed = 0;
    timer->elapsed = 0;
    timer->useDelay = delay > 0;
    timer->removed = false;
    ++timer->generation;
}

// Marks the timer rather than erasing it, because the call may come from that timer's own callback
// while update still holds a pointer to it.
void Scheduler::unschedule(const std::string& key, void* target) {
    Target* t = findTarget(target);
    if (!t) return;
    for (auto& tm : t->timers)
        if (tm->key == key && !tm->removed) {
            tm->removed = true;
            ++tm->generation;
            needsCompact_ = true;
        }
    if (!updating_) compact();
}

// Covers keyed timers only; the per-frame callback has its own entry and is ended by
// unscheduleUpdate.
void Scheduler::unscheduleAllForTarget(void* target) {
    // The whole entry goes, pause mark included: the target may be dying, and
    // a new one at the same address must not inherit anything.
    if (Target* t = findTarget(target)) {
        for (auto& tm : t->timers) {
            tm->removed = true;
            ++tm->generation;
        }
        t->removed = true;
        needsCompact_ = true;
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& t : targets_) {
        for (auto& tm : t->timers) {
            tm->removed = true;
            ++tm->generation;
        }
        // With the pause cleared, compact can drop the emptied entries, so owners that were paused
        // are forgotten too.
        t->paused = false;
    }
    for (auto& u : updates_) u->removed = true;
    for (auto& u : pendingUpdates_) u->removed = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    Target* t = findTarget(target);
    if (!t) return false;
    for (auto& tm : t->timers)
        if (tm->key == key && !tm->removed) return true;
    return false;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const Callback& callback) {
    if (!callback) return;
    auto it = updateIndex_.find(target);
    if (it != updateIndex_.end() && !it->second->removed) {
        // With the same priority only the callback is swapped, and the entry keeps its place and
        // pause state. Another priority needs a new position, so the old entry is marked removed
        // and a new one is made.
        if (it->second->priority == priority) {
            it->second->callback = callback;
            return;
        }
        it->second->removed = true;
    }
    // A target's pause applies to its update too.
    if (Target* t = findTarget(target)) paused = t->paused;
    auto e = std::make_unique<UpdateEntry>();
    e->target = target;
    e->priority = priority;
    e->callback = callback;
    e->paused = paused;
    // Stored before the entry is moved into a vector; moving a unique_ptr leaves the object at the
    // same address.
    updateIndex_[target] = e.get();
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& u) { return p < u->priority; });
    if (updating_) {
        // Joins next frame: keep the order but do not run this frame.
        pendingUpdates_.push_back(std::move(e));
        // compact returns early without this flag, and it is the step that moves the waiting entry
        // into updates_.
        needsCompact_ = true;
    } else {
        updates_.insert(pos, std::move(e));
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = updateIndex_.find(target);
    if (it == updateIndex_.end()) return;
    it->second->removed = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

bool Scheduler::hasUpdate(void* target) const {
    auto it = updateIndex_.find(target);
    return it != updateIndex_.end() && !it->second->removed;
}

void Scheduler::pauseTarget(void* target) {
    // Remember the pause even without timers, so timers added later start paused.
    targetFor(target, true).paused = true;
    auto it = updateIndex_.find(target);
    if (it != updateIndex_.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (Target* t = findTarget(target)) {
        t->paused = false;
        // An entry without timers existed only to hold the pause, so it has no further use.
        if (t->timers.empty()) {
            t->removed = true;
            needsCompact_ = true;
        }
    }
    auto it = updateIndex_.find(target);
    if (it != updateIndex_.end()) it->second->paused = false;
    if (!updating_ && needsCompact_) compact();
}

bool Scheduler::isTargetPaused(void* target) const {
    Target* t = findTarget(target);
    return t && t->paused;
}

// Callable from any thread: the mutex guards this queue, and the rest of the scheduler is not
// locked.
void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard lock(mainThreadMutex_);
    mainThreadFunctions_.push_back(std::move(fn));
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& t : targets_)
        for (auto& tm : t->timers)
            if (!tm->removed) ++n;
    return n;
}

// Does the erasing that was put off during the frame. Timers go first, since a target counts as
// empty only once its marked timers are gone; an empty but paused one stays, to keep its pause.
void Scheduler::compact() {
    if (!needsCompact_ || updating_) return;
    needsCompact_ = false;
    for (auto& t : targets_) std::erase_if(t->timers, [](const std::unique_ptr<Timer>& tm) { return tm->removed; });
    for (auto& t : targets_)
        if (t->timers.empty() && !t->paused) t->removed = true;
    std::erase_if(targets_, [this](const std::unique_ptr<Target>& t) {
        if (!t->removed) return false;
        targetIndex_.erase(t->target);
        return true;
    });
    for (auto& e : pendingUpdates_) {
        if (e->removed) continue;
        auto pos = std::upper_bound(updates_.begin(), updates_.end(), e->priority,
                                    [](int p, const std::unique_ptr<UpdateEntry>& u) { return p < u->priority; });
        updates_.insert(pos, std::move(e));
    }
    pendingUpdates_.clear();
    std::erase_if(updates_, [this](const std::unique_ptr<UpdateEntry>& u) {
        if (!u->removed) return false;
        auto it = updateIndex_.find(u->target);
        // After a change of priority the index already points at the newer entry, which must not
        // lose its place when the old one is erased.
        if (it != updateIndex_.end() && it->second == u.get()) updateIndex_.erase(it);
        return true;
    });
}

void Scheduler::update(float frameDt) {
    std::vector<std::function<void()>> fns;
    {
        // The queue is swapped out under the lock and run outside it, so a function can post
        // another without deadlock; that one runs next frame. updating_ is still false here, so
        // per-frame callbacks scheduled by these functions take part in this frame.
        std::lock_guard lock(mainThreadMutex_);
        fns.swap(mainThreadFunctions_);
    }
    for (auto& f : fns) f();

    double dt = double(frameDt) * timeScale_;
    updating_ = true;

    size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* u = updates_[i].get();
        if (u->removed || u->paused) continue;
        Callback cb = u->callback;  // the entry may be replaced from inside
        cb(static_cast<float>(dt));
    }

    // Counted after the per-frame callbacks, so a target added by one of them already gets its
    // timers run this frame, while a target added by a timer waits for the next.
    size_t targetCount = targets_.size();
    for (size_t i = 0; i < targetCount; ++i) {
        Target* t = targets_[i].get();
        if (t->removed || t->paused) continue;
        size_t timerCount = t->timers.size();
        for (size_t j = 0; j < timerCount && !t->removed && !t->paused; ++j) {
            Timer* tm = t->timers[j].get();
            if (tm->removed) continue;
            tm->elapsed += dt;
            const unsigned gen = tm->generation;
            // Fires as often as the elapsed time allows. With interval 0.5 and a frame of 1.2 the
            // callback runs twice with 0.5 each, and 0.2 is carried over. Time left after a delay
            // likewise counts towards the first interval.
            for (;;) {
                float arg;
                if (tm->useDelay) {
                    if (tm->elapsed + kEpsilon < tm->delay) break;
                    tm->elapsed -= tm->delay;
                    tm->useDelay = false;
                    arg = static_cast<float>(tm->delay);
                } else if (tm->interval <= 0) {
                    arg = static_cast<float>(dt);
                    tm->elapsed = 0;
                } else {
                    if (tm->elapsed + kEpsilon < tm->interval) break;
                    tm->elapsed -= tm->interval;
                    arg = static_cast<float>(tm->interval);
                }
                ++tm->executed;
                // executed already includes this run: with repeat 2 the third call makes 3 > 2
                // true and is the last.
                bool last = tm->repeat != kRepeatForever && tm->executed > tm->repeat;
                Callback cb = tm->callback;  // survives an unschedule from inside
                cb(arg);
                // tm and t may still be read after the callback because compact does nothing while
                // updating_ is set. A changed generation means the callback rescheduled or
                // unscheduled this timer, so its new state must be left alone.
                if (tm->generation != gen || t->removed || t->paused) break;
                if (last) {
                    tm->removed = true;
                    needsCompact_ = true;
                    break;
                }
                // Without this a timer with no interval would loop forever, as no elapsed time is
                // used up.
                if (tm->interval <= 0) break;  // once per frame
            }
        }
    }

    updating_ = false;
    compact();
}

}  // namespace engine
