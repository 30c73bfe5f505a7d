#pragma once

#include <compare>
#include <cstdarg>

#include "core/text/text_handle.h"

namespace CORE {

// The engine's 8-bit text: one pointer wide, pointing straight at its
// zero-terminated characters, sharing its buffer between copies until one of
// them is modified (copy on write).
class STRING : public TEXT_HANDLE<char> {
public:
    // The shared empty string.
    STRING() noexcept = default;
    // An empty string with a private buffer of that capacity (0: the shared empty string).
    explicit STRING(int capacity);
    // Copy of a zero-terminated text (null counts as empty), capacity max(length, minCapacity).
    STRING(const char* text, int minCapacity = 0);
    // count copies of ch.
    STRING(char ch, int count, int minCapacity = 0);
    // The first count characters of text (copying stops early at a terminator).
    static STRING FromBytes(int count, const char* text);

    // Copies and assignments from a STRING share the buffer (one count more).
    // Empty, then Append of the text (null counts as empty).
    STRING& operator=(const char* text);

    // --- access (also c_str, const char*, Length, IsEmpty, [] and GetAt) ---
    // Characters the buffer holds before it must grow (terminator excluded).
    int Capacity() const noexcept;

    // --- modification (each gives the string a private buffer first) ---
    // Appends n characters of text (text may point into this string).
    STRING& Append(const char* text, int n);
    STRING& operator+=(const char* text);
    STRING& operator+=(char ch);
    STRING& operator+=(const STRING& other);
    // Shared buffer: becomes the shared empty string; private buffer: truncated, capacity kept.
    void Empty();
    // Points at the shared empty string and releases the old buffer.
    void DetachToEmpty();
    // position must be below Length().
    void SetAt(int position, char ch);
    // Writable characters of a private buffer (length unchanged).
    char* GetBuffer();
    // Writable buffer with room for at least minCapacity characters plus terminator;
    // call ReleaseBuffer after writing to set the length.
    char* GetBuffer(int minCapacity);
    // Sets the length after writing through GetBuffer: the given length, or the
    // text up to its terminator when -1 (clamped to the buffer).
    void ReleaseBuffer(int newLength = -1);
    // Inserts count copies of ch at position (clamped to 0..length); returns the new length.
    int Insert(int position, char ch, int count = 1);
    // Removes up to count characters at position (below 0: 0); returns the new length.
    int Delete(int position, int count = 1);
    // In place through the code-page 1251 upper/lower case tables.
    void MakeUpper();
    void MakeLower();
    // printf-style formatting into this string (any length); returns a copy.
    STRING Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    STRING FormatV(const char* format, va_list args);

    // --- extraction and search ---
    // Negative position/count count as 0; empty when position > length.
    STRING Mid(int position, int count) const;
    STRING MidToEnd(int position) const;
    STRING Left(int count) const;
    STRING Right(int count) const;
    // Index or -1 (-1 also when start >= length).
    int Find(char ch, int start = 0) const;
    int FindText(const char* text, int start = 0) const;
    int ReverseFind(char ch) const;
    // -1, 0 or 1, byte-wise over unsigned bytes.
    int Compare(const char* text) const;
    // StrICmp: code-page 1251 case rules.
    int CompareNoCase(const char* text) const;
};

// Concatenations: a new string holding the left operand followed by the right.
STRING operator+(const STRING& left, const char* right);
STRING operator+(const STRING& left, const STRING& right);
STRING StringPlusChar(const STRING& left, char right);
STRING StringConcat(const char* left, const STRING& right);
inline STRING operator+(const STRING& left, char right) {
    return StringPlusChar(left, right);
}
inline STRING operator+(const char* left, const STRING& right) {
    return StringConcat(left, right);
}

// Copy-constructs a STRING at address (nothing when address is null).
void ConstructStringAt(void* address, const STRING& string);

// Exact, case-sensitive comparisons (null const char* counts as empty), so that
// STRING works as a key of ordered and hashed containers.
bool operator==(const STRING& a, const STRING& b) noexcept;
bool operator==(const STRING& a, const char* b) noexcept;
std::strong_ordering operator<=>(const STRING& a, const STRING& b) noexcept;
std::strong_ordering operator<=>(const STRING& a, const char* b) noexcept;

// Hash functor for unordered containers (HashString of the text).
struct STRING_HASHER {
    unsigned operator()(const STRING& s) const noexcept;
};

}  // namespace CORE
