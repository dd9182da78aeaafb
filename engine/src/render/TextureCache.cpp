/*
 * Loads pictures into textures and keeps them by full path, at once through addImage or in the
 * background through addImageAsync. A background request waits in waiting_ while its path goes
 * through jobs_ to a worker, or to the main thread on a single core. The decoded image returns
 * through done_, and processCompletions makes the texture, moves the requests to ready_ and runs
 * the callbacks. mutex_ guards jobs_, done_, busy_ and stopping_; textures_, waiting_ and ready_
 * are used without it, so the public methods belong on one thread.
 */
#include "engine/TextureCache.h"

#include <sched.h>

#include <algorithm>
#include <chrono>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

// Cores this process may run on (the affinity mask, not the machine's count).
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

// With a single core a worker would only compete with the main thread, so decoding starts out
// there.
TextureCache::TextureCache() : mainThreadDecoding_(usableCores() == 1) {}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that a worker cannot miss it between testing its wait condition
        // and going to sleep. A decode already running is finished before the join returns.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    for (std::thread& t : workers_) t.join();
}

std::string TextureCache::keyFor(const std::string& path) const {
    return path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string full = keyFor(path);
    if (full.empty()) {
        Log::error("cannot find picture %s", path.c_str());
        return nullptr;
    }
    if (auto it = textures_.find(full); it != textures_.end()) return it->second.get();
    Image image;
    std::string error;
    if (!loadImageFile(full, image, &error)) {
        Log::error("cannot load picture %s", error.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(std::move(image), full);
    textures_[full] = texture;
    return texture;
}

// The key is used as given, not resolved to a file path, and a texture already stored under it is
// replaced.
Texture* TextureCache::addImage(Image image, const std::string& key) {
    Texture* texture = Texture::create(std::move(image), key);
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    Director* director = Director::getInstance();
    // The frame number delays the callback to a later frame, and the reset count lets
    // processCompletions drop callers from before a director reset.
    Request request{nextRequestId_++, path, std::move(callback), director->getTotalFrames(), director->getResetCount()};
    const std::string full = keyFor(path);
    if (full.empty()) {
        Log::error("cannot find picture %s", path.c_str());
        // An empty path stands for failure. The callback gets its null from processCompletions
        // like other answers, not from inside this call.
        ready_.emplace_back(std::string(), std::move(request));
    } else if (textures_.count(full)) {
        ready_.emplace_back(full, std::move(request));
    } else {
        auto& queue = waiting_[full];
        queue.push_back(std::move(request));
        // Only the first request for a picture queues a job and later ones join its list: three
        // requests for one file mean one decode and three callbacks.
        if (queue.size() == 1) {
            if (!mainThreadDecoding_) startWorkers();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                jobs_.push_back(full);
            }
            wake_.notify_one();
        }
    }
    armPump();
}

// Needed after each request, since processCompletions unschedules itself once nothing is waiting
// or ready.
void TextureCache::armPump() {
    Director::getInstance()->getScheduler()->scheduleUpdate(
        this, -1000, false, [](float) { TextureCache::getInstance()->processCompletions(); });
}

void TextureCache::startWorkers() {
    if (!workers_.empty()) return;
    prepareDecoding();
    // One core is left to the main thread; at least two workers so that a
    // big picture does not hold up the small ones behind it.
    const unsigned cores = usableCores();
    // With 1 core this gives 2 workers, with 4 cores 3, and with 16 cores 15 is cut to 4.
    unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 2u, 4u);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    while (true) {
        std::string full;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Workers started earlier leave the queue alone while the main thread decodes.
            wake_.wait(lock, [this] { return stopping_ || (!jobs_.empty() && !mainThreadDecoding_); });
            if (stopping_) return;
            full = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised under the same lock that takes the job, and lowered together with storing the
            // result. Otherwise waitForDecodes could see an empty queue and no busy worker while a
            // picture is still in hand.
            ++busy_;
        }
        Done done{full, {}, {}};
        // Decoding runs outside the lock, so the main thread can queue more work and other workers
        // can take jobs meanwhile.
        loadImageFile(full, done.image, &done.error);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back(std::move(done));
            --busy_;
        }
        idle_.notify_all();
    }
}

void TextureCache::setMainThreadDecoding(bool onMainThread) {
    bool queued;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mainThreadDecoding_ = onMainThread;
        queued = !jobs_.empty();
    }
    // Jobs queued during main thread decoding may have no workers yet, or workers that sleep
    // through the flag, so both are handled. Switching the other way lets a running worker finish
    // its picture.
    if (!onMainThread && queued) {
        startWorkers();
        wake_.notify_all();
    }
}

// Returns false only when the queue was empty. A failed decode still returns true and leaves an
// empty image with its error in done_.
bool TextureCache::decodeOneHere() {
    std::string full;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.empty()) return false;
        full = std::move(jobs_.front());
        jobs_.pop_front();
    }
    Done done{full, {}, {}};
    loadImageFile(full, done.image, &done.error);
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(std::move(done));
    return true;
}

void TextureCache::processCompletions() {
    const uint64_t frame = Director::getInstance()->getTotalFrames();
    if (mainThreadDecoding_) {
        // Pictures one after another while the frame has time left (at least
        // one a frame): a frame that took its whole interval does not wait
        // for the next, so loading goes as fast as one after another.
        const auto start = std::chrono::steady_clock::now();
        const auto budget = std::chrono::duration<double>(Director::getInstance()->getAnimationInterval());
        // The decode comes first in the test, which gives at least one picture a frame. With a
        // budget of 16 ms and pictures of 10 ms, the second starts at 10 ms and the loop ends at
        // 20.
        while (decodeOneHere() && std::chrono::steady_clock::now() - start < budget) {}
    }
    if (const uint64_t resets = Director::getInstance()->getResetCount(); resets != lastResets_) {
        // The director was reset: whoever asked before it is gone, so nobody
        // of then is called; requests made since keep their callbacks.
        auto forget = [resets](Request& r) {
            if (r.resets == resets) return;
            r.callback = nullptr;
            // A zero stamp keeps an old, possibly higher frame number from holding the request
            // back below.
            r.frame = 0;
        };
        for (auto& [full, request] : ready_) forget(request);
        for (auto& [full, queue] : waiting_)
            for (Request& r : queue) forget(r);
        lastResets_ = resets;
    }
    std::vector<Done> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole list in one swap keeps the lock short; textures are made without it.
        finished.swap(done_);
    }
    // A finished decode becomes a cached texture at once; its requests are
    // answered from the cache, now or (if made this very frame) next frame.
    for (Done& d : finished) {
        auto it = waiting_.find(d.fullPath);
        // An empty image marks a failed decode. Its requests move to ready_ with an empty path and
        // so receive null.
        if (d.image.empty()) {
            Log::error("cannot load picture %s", d.error.c_str());
            if (it != waiting_.end()) {
                for (Request& r : it->second) ready_.emplace_back(std::string(), std::move(r));
                waiting_.erase(it);
            }
            continue;
        }
        // If addImage loaded the same file in the meantime, its texture stays and this copy is
        // dropped, so that pointers already handed out remain the cached ones.
        if (!textures_.count(d.fullPath)) textures_[d.fullPath] = Texture::create(std::move(d.image), d.fullPath);
        if (it != waiting_.end()) {
            for (Request& r : it->second) ready_.emplace_back(d.fullPath, std::move(r));
            waiting_.erase(it);
        }
    }

    // Callbacks are collected first and run after ready_ is settled, because they may call back
    // into this cache. The RefPtr keeps each texture alive even if an earlier callback empties the
    // cache.
    std::vector<std::pair<RefPtr<Texture>, Callback>> calls;
    std::vector<std::pair<std::string, Request>> later;
    for (auto& [full, request] : ready_) {
        // A request made in frame 100 is answered in frame 101 at the earliest, even when the
        // picture was cached already.
        if (request.frame >= frame) {
            later.emplace_back(full, std::move(request));
            continue;
        }
        Texture* texture = nullptr;
        if (!full.empty()) {
            auto t = textures_.find(full);
            if (t != textures_.end()) {
                texture = t->second.get();
            } else {
                // Removed from the cache since it was loaded: load it again.
                auto& queue = waiting_[full];
                queue.push_back(std::move(request));
                if (queue.size() == 1) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    jobs_.push_back(full);
                    wake_.notify_one();
                }
                continue;
            }
        }
        calls.emplace_back(texture, std::move(request.callback));
    }
    ready_ = std::move(later);

    for (auto& [texture, callback] : calls)
        if (callback) callback(texture.get());

    // Tested after the callbacks, since they may have added requests that still need this update.
    if (waiting_.empty() && ready_.empty()) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

// Only the callbacks are dropped. The decode goes on and the picture still ends up in the cache.
void TextureCache::unbindImageAsync(const std::string& path) {
    const std::string full = keyFor(path);
    for (auto& [key, queue] : waiting_)
        for (Request& r : queue)
            if (r.path == path || (!full.empty() && key == full)) r.callback = nullptr;
    for (auto& [key, r] : ready_)
        if (r.path == path || (!full.empty() && key == full)) r.callback = nullptr;
}

void TextureCache::unbindAllImageAsync() {
    for (auto& [key, queue] : waiting_)
        for (Request& r : queue) r.callback = nullptr;
    for (auto& [key, r] : ready_) r.callback = nullptr;
}

// Waits for decoding only: the results stay in done_ and no callback runs until
// processCompletions.
void TextureCache::waitForDecodes() {
    // Everything queued is decoded before the next frame either way, so a run
    // on virtual time sees the same frames on one core as on several.
    if (mainThreadDecoding_)
        while (decodeOneHere()) {}
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && busy_ == 0); });
}

size_t TextureCache::pendingAsyncCount() const {
    size_t n = ready_.size();
    for (const auto& [key, queue] : waiting_) n += queue.size();
    return n;
}

// The raw key comes first, for textures stored under a key that is not a file path.
Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    if (it == textures_.end()) it = textures_.find(keyFor(path));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (textures_.erase(path) == 0) textures_.erase(keyFor(path));
}

// A count of 1 means that nobody but the cache holds the texture.
void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
}

// Pending requests survive this: one that finds its texture gone is decoded again by
// processCompletions.
void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
