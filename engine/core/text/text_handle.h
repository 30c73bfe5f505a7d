#pragma once

// The counted buffer behind STRING and WSTRING: both are one pointer to their
// zero-terminated characters, with a TEXT_HEADER in front, and share the buffer
// between copies until one of them is modified.

#include <cstddef>

namespace CORE {

// Header stored immediately before the characters of every text buffer. All
// empty texts share one static buffer of capacity 0, which is never counted
// and never freed.
struct TEXT_HEADER {
    int refs;      // number of strings pointing at this buffer (one thread: a plain count)
    int capacity;  // characters the buffer holds, terminator included; 0 for the shared empty buffer
    int length;    // characters before the terminator
    int reserved;  // keeps the characters 8-byte aligned
};

// Characters of the shared empty buffer (an empty text of either width).
char* SharedEmptyText() noexcept;
// Returns a buffer whose last reference went away.
void FreeTextBuffer(TEXT_HEADER* header) noexcept;

// Drops one reference to the buffer whose characters start at text.
inline void ReleaseTextBuffer(void* text) noexcept {
    TEXT_HEADER* header = static_cast<TEXT_HEADER*>(text) - 1;
    if (header->capacity != 0 && --header->refs == 0) {
        FreeTextBuffer(header);
    }
}

// Ownership of one counted buffer of C: copying shares, destruction releases.
template <class C>
class TEXT_HANDLE {
public:
    const C* c_str() const noexcept { return m_text; }
    operator const C*() const noexcept { return m_text; }
    int Length() const noexcept { return Header()->length; }
    bool IsEmpty() const noexcept { return Header()->length == 0; }
    // Indexed by ptrdiff_t so that no index type makes it ambiguous with the
    // built-in subscript through the pointer conversion.
    C operator[](std::ptrdiff_t index) const noexcept { return m_text[index]; }
    C GetAt(int index) const noexcept { return m_text[index]; }

protected:
    TEXT_HANDLE() noexcept : m_text(reinterpret_cast<C*>(SharedEmptyText())) {}
    explicit TEXT_HANDLE(C* text) noexcept : m_text(text) {}
    TEXT_HANDLE(const TEXT_HANDLE& other) noexcept : m_text(other.m_text) { AddRef(); }
    TEXT_HANDLE(TEXT_HANDLE&& other) noexcept : m_text(other.m_text) {
        other.m_text = reinterpret_cast<C*>(SharedEmptyText());
    }
    TEXT_HANDLE& operator=(const TEXT_HANDLE& other) noexcept {
        other.AddRef();  // first: self-assignment stays safe
        Reset(other.m_text);
        return *this;
    }
    TEXT_HANDLE& operator=(TEXT_HANDLE&& other) noexcept {
        if (this != &other) {
            Reset(other.m_text);
            other.m_text = reinterpret_cast<C*>(SharedEmptyText());
        }
        return *this;
    }
    ~TEXT_HANDLE() { ReleaseTextBuffer(m_text); }

    TEXT_HEADER* Header() const noexcept { return reinterpret_cast<TEXT_HEADER*>(m_text) - 1; }
    void AddRef() const noexcept {
        if (Header()->capacity != 0) {
            ++Header()->refs;
        }
    }
    // Points at text (whose reference the caller hands over) and releases the old buffer.
    void Reset(C* text) noexcept {
        C* old = m_text;
        m_text = text;
        ReleaseTextBuffer(old);
    }

    C* m_text;
};

}  // namespace CORE
