#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

// Base of shared engine objects (files, streams, folders, textures, loaders...).
// The count starts at 0; GCPTR holders add and release references, and the
// last release calls the virtual Destroy, which deletes the object unless a
// class that lives in a pool or cache overrides it. Destroying an object that
// still has references is a fatal error naming the object's class. Counts are
// plain integers: the objects are used on one thread.
class REFERENCEABLE {
public:
    REFERENCEABLE() = default;
    // A copy is a new object: it starts without references.
    REFERENCEABLE(const REFERENCEABLE&) {}
    REFERENCEABLE& operator=(const REFERENCEABLE&) { return *this; }
    virtual ~REFERENCEABLE();

    // Called when the count drops to 0.
    virtual void Destroy();

    void AddRef() const {
        ++refs_;
        type_ = &typeid(*this);
    }
    // Count - 1; at 0 the object is destroyed.
    void Release() const;
    int GetRefCount() const { return refs_; }

private:
    mutable std::int32_t refs_ = 0;
    // The dynamic type at the latest AddRef. The destructor's check runs after
    // the derived parts are gone, when typeid(*this) only says REFERENCEABLE.
    mutable const std::type_info* type_ = nullptr;
};

// Release that ignores null.
void ReleaseReferenceable(const REFERENCEABLE* object);

// Counted pointer. Assignment adds the new reference before releasing the old
// one, so assigning a pointer to itself keeps the object alive.
template <class T>
class GCPTR {
public:
    GCPTR() = default;
    GCPTR(std::nullptr_t) {}
    GCPTR(T* object) : object_(object) { AddRefTo(object_); }
    GCPTR(const GCPTR& other) : GCPTR(other.object_) {}
    GCPTR(GCPTR&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    GCPTR(const GCPTR<U>& other) : GCPTR(other.Get()) {}
    ~GCPTR() { ReleaseFrom(object_); }

    GCPTR& operator=(const GCPTR& other) { return CopyAssign(other); }
    GCPTR& operator=(GCPTR&& other) noexcept {
        if (this != &other) {
            ReleaseFrom(object_);
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    GCPTR& operator=(T* object) { return Assign(object); }

    GCPTR& Assign(T* object) {
        AddRefTo(object);
        T* old = object_;
        object_ = object;
        ReleaseFrom(old);
        return *this;
    }
    GCPTR& CopyAssign(const GCPTR& other) { return Assign(other.object_); }

    // Drops the held reference and leaves the pointer null.
    void Release() { ReleaseFrom(std::exchange(object_, nullptr)); }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }

private:
    static void AddRefTo(T* object) {
        if (object)
            object->AddRef();
    }
    static void ReleaseFrom(T* object) {
        if (object)
            object->Release();
    }

    T* object_ = nullptr;
};

// Counted pointer to a const object.
template <class T>
using GCCPTR = GCPTR<const T>;

// A value word paired with a counted reference: copies copy the value and add
// a reference; destruction releases it.
struct REFERENCE_HANDLE {
    std::uintptr_t value = 0;
    GCPTR<REFERENCEABLE> object;
};
