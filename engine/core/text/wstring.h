#pragma once

#include <compare>
#include <cstdarg>

#include "core/text/strings.h"
#include "core/text/text_handle.h"

namespace CORE {

// The engine's 16-bit text (UTF-16 units): the twin of STRING, with the same
// buffer header, sharing and copy on write.
class WSTRING : public TEXT_HANDLE<char16_t> {
public:
    // The shared empty string.
    WSTRING() noexcept = default;
    // An empty string with a private buffer of that capacity (0: the shared empty string).
    explicit WSTRING(int capacity);
    // Copy of a zero-terminated text (null counts as empty), capacity max(length, minCapacity).
    WSTRING(const char16_t* text, int minCapacity = 0);
    // count copies of ch.
    WSTRING(char16_t ch, int count, int minCapacity = 0);
    // The first count characters of text (copying stops early at a terminator).
    static WSTRING FromChars(int count, const char16_t* text);

    // Copies and assignments from a WSTRING share the buffer.
    WSTRING& operator=(const char16_t* text);

    // Also c_str, const char16_t*, Length, IsEmpty, [] and GetAt.

    // Appends n characters of text (text may point into this string).
    WSTRING& Append(const char16_t* text, int n);
    WSTRING& operator+=(const WSTRING& other);
    WSTRING& operator+=(const char16_t* text);
    WSTRING& operator+=(char16_t ch);
    // Shared buffer: becomes the shared empty string; private buffer: truncated, capacity kept.
    void Empty();
    void DetachToEmpty();
    // Writable characters of a private buffer (length unchanged).
    char16_t* GetBuffer();

    // Negative position/count count as 0; empty when position > length.
    WSTRING Mid(int position, int count) const;
    WSTRING Left(int count) const;
    // -1, 0 or 1 by 16-bit unit value (null counts as empty).
    int Compare(const char16_t* text) const;

    // printf-style formatting into this string (any length); returns a copy.
    // As in the Windows wide printf family: %s and %c take wide text, %S and %C
    // (and %hs, %hc) narrow text in the ANSI code page; %ls, %lc, %ws and %wc wide.
    WSTRING Format(const char16_t* format, ...);
    WSTRING FormatV(const char16_t* format, va_list args);
};

bool operator==(const WSTRING& a, const WSTRING& b) noexcept;
bool operator==(const WSTRING& a, const char16_t* b) noexcept;
std::strong_ordering operator<=>(const WSTRING& a, const WSTRING& b) noexcept;
std::strong_ordering operator<=>(const WSTRING& a, const char16_t* b) noexcept;

// Conversions through the ANSI code page (platform/codepage.h). Each keeps all
// the characters the conversion produces: a double-byte code page may give a
// different count than the source has.
WSTRING StringToWide(const STRING& text);
STRING WideToString(const WSTRING& text);

}  // namespace CORE
