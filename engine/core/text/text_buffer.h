#pragma once

// Buffer management shared by STRING and WSTRING: both point straight at their
// characters with a TEXT_HEADER in front. Only strings.cpp and wstring.cpp
// include this file.

#include <cstring>

#include "core/text/text_handle.h"

namespace CORE::text_buffer {

// A fresh private buffer for `capacity` characters plus terminator, counted
// once, empty; capacity 0 gives the shared empty buffer.
void* Allocate(int capacity, int unitSize);

template <class C>
inline TEXT_HEADER* HeaderOf(const C* text) noexcept {
    return reinterpret_cast<TEXT_HEADER*>(const_cast<C*>(text)) - 1;
}

template <class C>
inline C* NewBuffer(int capacity) {
    return static_cast<C*>(Allocate(capacity, sizeof(C)));
}

template <class C>
inline C* Empty() noexcept {
    return reinterpret_cast<C*>(SharedEmptyText());
}

template <class C>
inline int TextLength(const C* text) noexcept {
    if (text == nullptr) {
        return 0;
    }
    const C* end = text;
    while (*end != 0) {
        ++end;
    }
    return static_cast<int>(end - text);
}

template <class C>
inline void SetLength(C* text, int length) noexcept {
    HeaderOf(text)->length = length;
    text[length] = 0;
}

// Replaces text by `fresh` and releases the old buffer.
template <class C>
inline void Replace(C*& text, C* fresh) noexcept {
    C* old = text;
    text = fresh;
    ReleaseTextBuffer(old);
}

// A new buffer of the given capacity holding `length` characters of `source`.
template <class C>
inline C* CopyOf(const C* source, int length, int capacity) {
    C* fresh = NewBuffer<C>(capacity);
    if (length > 0) {
        std::memcpy(fresh, source, length * sizeof(C));
        SetLength(fresh, length);
    }
    return fresh;
}

// Builds a buffer from `count` characters of text, stopping early at a terminator.
template <class C>
inline C* FromUnits(const C* text, int count, int minCapacity) {
    int length = 0;
    if (text != nullptr) {
        while (length < count && text[length] != 0) {
            ++length;
        }
    }
    return CopyOf(text, length, length > minCapacity ? length : minCapacity);
}

template <class C>
inline C* Repeat(C ch, int count, int minCapacity) {
    if (count < 0) {
        count = 0;
    }
    C* fresh = NewBuffer<C>(count > minCapacity ? count : minCapacity);
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            fresh[i] = ch;
        }
        SetLength(fresh, count);
    }
    return fresh;
}

// Gives text a buffer of its own (a shared buffer is replaced by a private copy).
template <class C>
inline void MakePrivate(C*& text) {
    TEXT_HEADER* header = HeaderOf(text);
    if (header->refs != 1 || header->capacity == 0) {
        if (header->length == 0) {
            Replace(text, Empty<C>());
        } else {
            Replace(text, CopyOf(text, header->length, header->length));
        }
    }
}

// Ensures a private buffer with room for minCapacity characters plus terminator.
template <class C>
inline void Reserve(C*& text, int minCapacity) {
    TEXT_HEADER* header = HeaderOf(text);
    if (header->refs != 1 || header->capacity == 0 || minCapacity >= header->capacity) {
        int length = header->length;
        Replace(text, CopyOf(text, length, minCapacity > length ? minCapacity : length));
    }
}

template <class C>
inline void Append(C*& text, const C* source, int n) {
    if (n <= 0 || source == nullptr) {
        return;
    }
    TEXT_HEADER* header = HeaderOf(text);
    int length = header->length;
    if (header->refs != 1 || header->capacity == 0 || length + n >= header->capacity) {
        // Exact growth; the source may lie in the old buffer, so copy before releasing it.
        C* fresh = CopyOf(text, length, length + n);
        std::memcpy(fresh + length, source, n * sizeof(C));
        SetLength(fresh, length + n);
        Replace(text, fresh);
        return;
    }
    std::memmove(text + length, source, n * sizeof(C));
    SetLength(text, length + n);
}

template <class C>
inline void DetachToEmpty(C*& text) noexcept {
    Replace(text, Empty<C>());
}

template <class C>
inline void Truncate(C*& text) noexcept {
    TEXT_HEADER* header = HeaderOf(text);
    if (header->refs != 1 || header->capacity == 0) {
        DetachToEmpty(text);
    } else {
        SetLength(text, 0);
    }
}

template <class C>
inline C* Mid(const C* text, int position, int count) {
    int length = HeaderOf(text)->length;
    if (position < 0) {
        position = 0;
    }
    if (count < 0) {
        count = 0;
    }
    if (position > length) {
        return Empty<C>();
    }
    if (count > length - position) {
        count = length - position;
    }
    return CopyOf(text + position, count, count);
}

template <class C>
inline int Insert(C*& text, int position, C ch, int count) {
    TEXT_HEADER* header = HeaderOf(text);
    int length = header->length;
    if (count <= 0) {
        return length;
    }
    position = position < 0 ? 0 : (position > length ? length : position);
    int newLength = length + count;
    if (header->refs == 1 && header->capacity > newLength) {
        std::memmove(text + position + count, text + position, (length - position + 1) * sizeof(C));
    } else {
        C* fresh = CopyOf(text, position, newLength);
        std::memcpy(fresh + position + count, text + position, (length - position) * sizeof(C));
        Replace(text, fresh);
    }
    for (int i = 0; i < count; ++i) {
        text[position + i] = ch;
    }
    SetLength(text, newLength);
    return newLength;
}

template <class C>
inline int Delete(C*& text, int position, int count) {
    TEXT_HEADER* header = HeaderOf(text);
    int length = header->length;
    if (position < 0) {
        position = 0;
    }
    if (count <= 0 || position >= length) {
        return length;
    }
    if (count > length - position) {
        count = length - position;
    }
    int newLength = length - count;
    if (header->refs == 1) {
        std::memmove(text + position, text + position + count, (length - position - count + 1) * sizeof(C));
        header->length = newLength;
    } else {
        C* fresh = CopyOf(text, position, newLength);
        std::memcpy(fresh + position, text + position + count, (newLength - position) * sizeof(C));
        SetLength(fresh, newLength);
        Replace(text, fresh);
    }
    return newLength;
}

}  // namespace CORE::text_buffer
