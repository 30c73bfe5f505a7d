#pragma once

// ARRAY<T>: the engine's dynamic array. All its work is done once, for raw
// bytes, by ARRAY_BASE; element construction, destruction, copying and
// relocation go through the element type's traits (element_traits.h).
//
// Growth: only single-element insertion and InsertN grow geometrically. With
// grow step 0 a full array of capacity c grows by c/8 + c/2 + 32 elements on
// insertion (32 slots for the first element); with a step of n elements it
// grows by n. Resize, Reserve, AppendRange and AssignRange allocate exactly
// what they need. An array that never allocated, or was resized to 0, owns no
// storage.
//
// Positions and counts are not checked; callers keep them within the array.
// Element addresses change whenever the array reallocates.

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "core/containers/element_traits.h"

namespace CORE {

// What ARRAY_BASE knows of an element type: one static object per type.
struct ARRAY_ELEMENT_TYPE {
    int size;
    int alignment;
    const ELEMENT_TRAITS* traits;
};

class ARRAY_BASE {
public:
    ARRAY_BASE(const ARRAY_BASE&) = delete;

    int Count() const { return static_cast<int>((end_ - begin_) / type_->size); }
    bool IsEmpty() const { return end_ == begin_; }
    int Capacity() const { return static_cast<int>((capacityEnd_ - begin_) / type_->size); }
    // Grow step in elements (0: automatic growth).
    int GrowStep() const { return growStep_; }
    // True when the array owns a storage block.
    bool HasStorage() const { return begin_ != nullptr; }

    // Destroys all elements; the storage is kept.
    void Clear();
    // Sets the grow step in elements (0: automatic growth).
    void SetGrowStep(int n) { growStep_ = n; }
    // Count becomes n: 0 or above the capacity reallocates to exactly n slots
    // (0 frees the storage); below the count destroys the surplus; within the
    // capacity default-constructs the new elements.
    void Resize(int n);
    void ResizeWithStep(int n, int step);
    // Count and capacity both become n.
    void SetCountExact(int n);
    // Ensures room for n more elements without further allocation.
    void Reserve(int n);
    // Capacity becomes the count (an empty array frees its storage).
    void ShrinkToFit();
    // Destroys all elements and frees the storage.
    void ReleaseArrayStorage();
    // Destroys the elements [first, last) and closes the gap.
    void EraseRange(int first, int last);
    void Erase(int index) { EraseRange(index, index + 1); }

protected:
    ARRAY_BASE(const ARRAY_ELEMENT_TYPE& type, int count, int growStep);
    ARRAY_BASE(const ARRAY_ELEMENT_TYPE& type, const ARRAY_BASE& other);
    ARRAY_BASE(ARRAY_BASE&& other) noexcept;
    ~ARRAY_BASE() { ReleaseArrayStorage(); }
    ARRAY_BASE& operator=(const ARRAY_BASE& other);
    ARRAY_BASE& operator=(ARRAY_BASE&& other) noexcept;

    // Copies the grow step and the elements of other.
    void CopyFrom(const ARRAY_BASE& other);
    // Makes the array a copy of the n elements at first.
    void AssignRange(const void* first, int n);
    // Appends copies of the n elements at first (which may lie in this array).
    void AppendRange(const void* first, int n);
    // Opens one unconstructed slot at index and returns it; the caller
    // constructs the element there.
    void* Insert(int index);
    // Opens n default-constructed elements at index and returns the first.
    void* InsertN(int index, int n);

    void* Data() const { return begin_; }
    void* DataEnd() const { return end_; }

private:
    std::byte* Slot(int index) const { return begin_ + static_cast<std::ptrdiff_t>(index) * type_->size; }
    const ELEMENT_TRAITS& Traits() const { return *type_->traits; }
    std::byte* AllocateSlots(int n) const;
    void FreeSlots(std::byte* block) const;
    // Moves the elements to a new block of `capacity` slots, leaving a gap of
    // gapCount slots at gapIndex (the count does not include the gap).
    void Reallocate(int capacity, int gapIndex, int gapCount);
    void TakeStorage(ARRAY_BASE& other) noexcept;

    const ARRAY_ELEMENT_TYPE* type_;
    std::byte* begin_ = nullptr;
    std::byte* end_ = nullptr;
    std::byte* capacityEnd_ = nullptr;
    int growStep_ = 0;
};

// The static description of T for ARRAY_BASE.
template <class T, class TRAITS>
const ARRAY_ELEMENT_TYPE& ArrayElementType() {
    static_assert(sizeof(T) <= 0x7fffffff);
    static const ARRAY_ELEMENT_TYPE type{static_cast<int>(sizeof(T)), static_cast<int>(alignof(T)),
                                         &TRAITS::Instance()};
    return type;
}

template <class T, class TRAITS = TRAITS_OF<T>>
class ARRAY : public ARRAY_BASE {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    // count default-constructed elements; growStep in elements (0: automatic).
    explicit ARRAY(int count = 0, int growStep = 0) : ARRAY_BASE(Type(), count, growStep) {
        if (count != 0) {
            RequireDefaultConstructible();
        }
    }
    ARRAY(std::initializer_list<T> values) : ARRAY_BASE(Type(), 0, 0) {
        AppendRange(values.begin(), values.end());
    }
    ARRAY(const ARRAY& other) : ARRAY_BASE(Type(), other) { RequireCopyable(); }
    ARRAY(ARRAY&& other) noexcept = default;
    ARRAY& operator=(const ARRAY& other) {
        RequireCopyable();
        ARRAY_BASE::operator=(other);
        return *this;
    }
    ARRAY& operator=(ARRAY&& other) noexcept = default;
    ~ARRAY() = default;

    T* begin() { return static_cast<T*>(Data()); }
    T* end() { return static_cast<T*>(DataEnd()); }
    const T* begin() const { return static_cast<const T*>(Data()); }
    const T* end() const { return static_cast<const T*>(DataEnd()); }
    T* data() { return begin(); }
    const T* data() const { return begin(); }

    T& operator[](int index) { return begin()[index]; }
    const T& operator[](int index) const { return begin()[index]; }
    T& At(int index) { return begin()[index]; }
    const T& At(int index) const { return begin()[index]; }
    T& Last() { return end()[-1]; }
    const T& Last() const { return end()[-1]; }
    int IndexOf(const T* element) const { return static_cast<int>(element - begin()); }

    // Inserts a copy of value at index and returns the new element. value may
    // be an element of this array.
    template <class U>
    T& Insert(int index, U&& value) {
        if (Contains(&value)) {
            T copy(std::forward<U>(value));
            return *::new (ARRAY_BASE::Insert(index)) T(std::move(copy));
        }
        return *::new (ARRAY_BASE::Insert(index)) T(std::forward<U>(value));
    }
    // Constructs an element in place at index.
    template <class... ARGS>
    T& Emplace(int index, ARGS&&... args) {
        T value(std::forward<ARGS>(args)...);
        return *::new (ARRAY_BASE::Insert(index)) T(std::move(value));
    }
    template <class U>
    T& Add(U&& value) {
        return Insert(Count(), std::forward<U>(value));
    }
    // Opens n default-constructed elements at index; returns the first.
    T* InsertN(int index, int n) {
        RequireDefaultConstructible();
        return static_cast<T*>(ARRAY_BASE::InsertN(index, n));
    }
    void AppendRange(const T* first, const T* last) {
        RequireCopyable();
        ARRAY_BASE::AppendRange(first, static_cast<int>(last - first));
    }
    void AssignRange(const T* first, const T* last) {
        RequireCopyable();
        ARRAY_BASE::AssignRange(first, static_cast<int>(last - first));
    }
    void Resize(int n) {
        RequireDefaultConstructible();
        ARRAY_BASE::Resize(n);
    }
    void ResizeWithStep(int n, int step) {
        RequireDefaultConstructible();
        ARRAY_BASE::ResizeWithStep(n, step);
    }
    void SetCountExact(int n) {
        RequireDefaultConstructible();
        ARRAY_BASE::SetCountExact(n);
    }
    // Erases the element at position and returns the element that follows it.
    T* Erase(T* position) {
        const int index = IndexOf(position);
        ARRAY_BASE::Erase(index);
        return begin() + index;
    }
    using ARRAY_BASE::Erase;

private:
    static const ARRAY_ELEMENT_TYPE& Type() { return ArrayElementType<T, TRAITS>(); }
    static constexpr void RequireCopyable() {
        static_assert(std::is_copy_assignable_v<T> && std::is_default_constructible_v<T>,
                      "copying an ARRAY needs default-constructible, copy-assignable elements");
    }
    static constexpr void RequireDefaultConstructible() {
        static_assert(std::is_default_constructible_v<T>, "this ARRAY operation constructs elements");
    }
    bool Contains(const void* p) const {
        const auto q = reinterpret_cast<std::uintptr_t>(p);
        return q >= reinterpret_cast<std::uintptr_t>(begin()) && q < reinterpret_cast<std::uintptr_t>(end());
    }
};

// Releases an array held as a member of a controller: its elements are
// destroyed and its storage freed, before the controller's other members go.
template <class T, class TRAITS>
void ReleaseInnerArray(ARRAY<T, TRAITS>& array) {
    array.ReleaseArrayStorage();
}

}  // namespace CORE
