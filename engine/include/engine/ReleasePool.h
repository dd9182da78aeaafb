#pragma once
// Objects handed over by autorelease. The director drains the pool at the end
// of every frame: each entry is released once per time it was added.
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class ReleasePool {
public:
    static ReleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every pooled object, including objects autoreleased while
    // draining (their destructors may autorelease more).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    ReleasePool() = default;
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

}  // namespace engine
