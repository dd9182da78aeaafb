#pragma once
// Frame-time callbacks: per-frame updates (by priority, lowest first) and
// keyed timers per target. Everything runs on the main thread; work from other
// threads is handed over with performFunctionInMainThread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer fires first after `delay` (or after `interval` when delay is 0),
    // then every `interval`, 1 + `repeat` times in all. A frame longer than
    // the interval fires it once per interval passed. Interval 0 fires every
    // frame. Scheduling an existing key replaces its timing.
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key) {
        schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // Per-frame update for a target (one per target).
    void scheduleUpdate(void* target, int priority, bool paused, const Callback& callback);
    void unscheduleUpdate(void* target);
    bool hasUpdate(void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Frame-time multiplier (1 = normal).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Thread-safe: runs `fn` at the start of the next update on the main thread.
    void performFunctionInMainThread(std::function<void()> fn);

    void update(float dt);

    size_t timerCount() const;

private:
    struct Timer;
    struct Target;
    struct UpdateEntry;
    Target* findTarget(void* target) const;
    Target& targetFor(void* target, bool paused);
    void compact();

    std::vector<std::unique_ptr<Target>> targets_;  // in creation order
    std::unordered_map<void*, Target*> targetIndex_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by priority, stable
    std::unordered_map<void*, UpdateEntry*> updateIndex_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;  // added while updating
    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadFunctions_;
    float timeScale_ = 1.0f;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
