#pragma once

// Small ownership helpers used program-wide on top of the engine allocator.

#include <cstddef>

#include "core/memory/allocator.h"

namespace CORE {

// A buffer with its size that may or may not own its bytes (loaded files,
// weapon tables).
struct BUFFER_HOLDER {
    void* buffer = nullptr;
    std::size_t size = 0;
    bool owned = false;

    // Returns an owned buffer to the allocator and empties the holder.
    void Free() noexcept {
        if (owned)
            Deallocate(buffer);
        buffer = nullptr;
        size = 0;
        owned = false;
    }
};

// Releases the block a pointer slot refers to, if any, and clears the slot.
inline void DeletePointee(void*& slot) noexcept {
    Deallocate(slot);
    slot = nullptr;
}

// Deletes the object a pointer slot holds, if any, and clears the slot.
template <class T>
void HolderDelete(T*& slot) noexcept {
    delete slot;
    slot = nullptr;
}

// Deletes an object through its (virtual) destructor; null is ignored.
template <class T>
void DeleteViaVirtualDestructor(T* object) noexcept {
    delete object;
}

// Sole owner of one heap object, deleted with the owner.
template <class T>
class OWNER_PTR {
public:
    OWNER_PTR() noexcept = default;
    explicit OWNER_PTR(T* object) noexcept : object_(object) {}
    OWNER_PTR(OWNER_PTR&& other) noexcept : object_(other.Release()) {}
    OWNER_PTR& operator=(OWNER_PTR&& other) noexcept {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ~OWNER_PTR() { delete object_; }

    void Reset(T* object = nullptr) noexcept {
        T* old = object_;
        object_ = object;
        delete old;
    }
    T* Release() noexcept {
        T* object = object_;
        object_ = nullptr;
        return object;
    }
    T* Get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

}  // namespace CORE
