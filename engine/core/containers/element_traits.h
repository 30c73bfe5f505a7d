#pragma once

// Element operations of ARRAY. The array itself is written once for raw bytes;
// everything it does to elements goes through one of these singletons:
//   FALSE_TYPE_TRAITS   plain data: construction and destruction do nothing,
//                       moves and copies are single memory moves;
//   SUPER_TRAITS<T>     any other type, through T's own constructors,
//                       assignment and destructor;
//   TRAITS_OF<STRING>   STRING, relocated bitwise (it is one pointer).
// TRAITS_OF<T> picks the right one for T.

#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

namespace CORE {

class STRING;

// Range operations on raw element storage. All ranges are [first, last) byte
// addresses of whole elements.
class ELEMENT_TRAITS {
public:
    // Destroys the elements.
    virtual void DestroyRange(void* first, void* last) const = 0;
    // Relocates the elements to destination, which holds no live elements
    // (except those of the source range itself when the two overlap); the
    // source range is left without live elements.
    virtual void MoveRange(void* destination, void* first, void* last) const = 0;
    // Default-constructs elements in raw storage.
    virtual void ConstructRange(void* first, void* last) const = 0;
    // Assigns the source elements one by one over the live elements at destination.
    virtual void CopyRange(void* destination, const void* first, const void* last) const = 0;

protected:
    constexpr ELEMENT_TRAITS() = default;
    ~ELEMENT_TRAITS() = default;

    // memmove of the bytes [first, last) to destination (nothing for an empty range).
    static void MoveBytes(void* destination, const void* first, const void* last) {
        if (first != last) {
            std::memmove(destination, first,
                         static_cast<std::size_t>(static_cast<const std::byte*>(last) -
                                                  static_cast<const std::byte*>(first)));
        }
    }
};

// Plain data.
class FALSE_TYPE_TRAITS final : public ELEMENT_TRAITS {
public:
    constexpr FALSE_TYPE_TRAITS() = default;
    static const ELEMENT_TRAITS& Instance();

    void DestroyRange(void*, void*) const override {}
    void MoveRange(void* destination, void* first, void* last) const override {
        MoveBytes(destination, first, last);
    }
    void ConstructRange(void*, void*) const override {}
    void CopyRange(void* destination, const void* first, const void* last) const override {
        MoveBytes(destination, first, last);
    }
};

// Element operations through T's own default constructor, copy assignment,
// move constructor and destructor. T need not be copyable or default
// constructible; the array operations that need those check it when compiled.
template <class T>
class SUPER_TRAITS final : public ELEMENT_TRAITS {
public:
    constexpr SUPER_TRAITS() = default;
    static const ELEMENT_TRAITS& Instance();

    void DestroyRange(void* first, void* last) const override {
        for (T* p = Cast(first); p != Cast(last); ++p) {
            p->~T();
        }
    }

    void MoveRange(void* destination, void* first, void* last) const override {
        if constexpr (std::is_trivially_copyable_v<T>) {
            MoveBytes(destination, first, last);
        } else {
            T* to = Cast(destination);
            T* from = Cast(first);
            T* end = Cast(last);
            if (to == from) {
                return;
            }
            // Walk so that no element is overwritten before it has moved:
            // forward when moving down, backward when moving up.
            if (to < from) {
                for (; from != end; ++from, ++to) {
                    Relocate(to, from);
                }
            } else {
                to += end - from;
                while (end != from) {
                    Relocate(--to, --end);
                }
            }
        }
    }

    void ConstructRange(void* first, void* last) const override {
        if constexpr (std::is_default_constructible_v<T>) {
            for (T* p = Cast(first); p != Cast(last); ++p) {
                ::new (static_cast<void*>(p)) T();
            }
        } else {
            std::terminate();  // unreachable: the array operations that construct require it
        }
    }

    void CopyRange(void* destination, const void* first, const void* last) const override {
        if constexpr (std::is_copy_assignable_v<T>) {
            T* to = Cast(destination);
            for (const T* p = static_cast<const T*>(first); p != static_cast<const T*>(last); ++p, ++to) {
                *to = *p;
            }
        } else {
            std::terminate();  // unreachable: the array operations that copy require it
        }
    }

private:
    static T* Cast(void* p) { return static_cast<T*>(p); }
    static void Relocate(T* to, T* from) {
        ::new (static_cast<void*>(to)) T(std::move(*from));
        from->~T();
    }
};

template <class T>
const ELEMENT_TRAITS& SUPER_TRAITS<T>::Instance() {
    static constexpr SUPER_TRAITS<T> instance;
    return instance;
}

// The traits an ARRAY<T> uses by default.
template <class T>
struct TRAITS_OF {
    static const ELEMENT_TRAITS& Instance() {
        if constexpr (std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T> &&
                      std::is_trivially_destructible_v<T>) {
            return FALSE_TYPE_TRAITS::Instance();
        } else {
            return SUPER_TRAITS<T>::Instance();
        }
    }
};

// STRING: released on destruction, empty when constructed, assigned (sharing
// the buffer) when copied, and relocated bitwise. Defined in string_traits.cpp.
template <>
struct TRAITS_OF<STRING> {
    class STRING_TRAITS;
    static const ELEMENT_TRAITS& Instance();
};

}  // namespace CORE
