/*
 * Each non-null pointer held stands for one retain, given back by the destructor or when the
 * handle is reassigned. Copies and raw pointers take a new reference, while moves carry the
 * existing one across and leave the source null, so the count stays the same. The raw pointer from
 * get or the implicit conversion is not retained and is good only while some owner remains.
 */
#pragma once
// Owning handle to a reference-counted object: retains on take, releases on drop.
#include <cstddef>
#include <utility>

#include "engine/Ref.h"

namespace engine {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(static_cast<T*>(o.get())) {}
    ~RefPtr() {
        if (p_) p_->release();
    }

    RefPtr& operator=(const RefPtr& o) {
        if (this != &o) reset(o.p_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset(T* p = nullptr) {
        if (p) p->retain();  // first, in case p == p_
        // The new pointer is stored before the old object is released, so a destructor that
        // reaches this handle finds the new value.
        T* old = std::exchange(p_, p);
        if (old) old->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

// Wraps a freshly created object, taking over its creation reference.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    RefPtr<T> r(new T(std::forward<Args>(args)...));
    // The count is 2 here, 1 from new and 1 from the handle; this drop leaves r as the owner.
    r->release();
    return r;
}

}  // namespace engine
