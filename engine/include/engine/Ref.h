#pragma once
// Intrusive reference counting. A new object starts with one reference owned
// by its creator; factories hand that reference to the release pool
// (autorelease) so the object dies at the end of the frame unless someone
// retained it meanwhile.
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the current release pool. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned refCount_ = 1;
};

// Typed autorelease for factories: `return autoreleased(new Foo)`.
template <class T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace engine
