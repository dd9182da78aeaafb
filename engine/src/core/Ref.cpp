#include "engine/Ref.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ReleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++refCount_; }

void Ref::release() {
    if (refCount_ == 0) {
        // Releasing a dead object is a memory fault; stop before it spreads.
        std::fprintf(stderr, "engine: release of an object with no references\n");
        std::abort();
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::getInstance()->addObject(this);
    return this;
}

ReleasePool* ReleasePool::getInstance() {
    static ReleasePool pool;
    return &pool;
}

void ReleasePool::addObject(Ref* object) { objects_.push_back(object); }

void ReleasePool::clear() {
    if (clearing_) return;
    clearing_ = true;
    // Destructors may autorelease again; keep draining until nothing is left.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* r : batch) r->release();
    }
    clearing_ = false;
}

bool ReleasePool::contains(const Ref* object) const {
    for (const Ref* r : objects_)
        if (r == object) return true;
    return false;
}

}  // namespace engine
