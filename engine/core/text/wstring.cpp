/*
 * Builds, edits, compares and converts 16-bit strings, leaving the buffer work to the text_buffer
 * functions. Appending, assignment from a plain text and formatting all end in Append, while the
 * comparison operators all end in CompareUnits. The two code page conversions call the platform
 * twice, first for the size and then for the characters.
 */
#include "core/text/wstring.h"

#include <string>

#include "core/text/text_buffer.h"
#include "core/text/wide_format.h"
#include "platform/system/codepage.h"

namespace CORE {

namespace tb = text_buffer;

namespace {

// -1, 0 or 1 by unit value; null counts as empty.
int CompareUnits(const char16_t* a, const char16_t* b) noexcept {
    // The same pointer on both sides, or null on both, is equal without reading a unit.
    if (a == b) {
        return 0;
    }
    a = a != nullptr ? a : u"";
    b = b != nullptr ? b : u"";
    // Stops at the first difference or at the end of a: "ab" against "abc" stops with 0 against
    // 'c' and gives -1. Units are compared, not code points, so U+1F600, stored as 0xD83D 0xDE00,
    // sorts before U+FF5E.
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

}  // namespace

WSTRING::WSTRING(int capacity) : TEXT_HANDLE(tb::NewBuffer<char16_t>(capacity)) {}

WSTRING::WSTRING(const char16_t* text, int minCapacity)
    : TEXT_HANDLE(tb::FromUnits(text, tb::TextLength(text), minCapacity)) {}

WSTRING::WSTRING(char16_t ch, int count, int minCapacity) : TEXT_HANDLE(tb::Repeat(ch, count, minCapacity)) {}

WSTRING WSTRING::FromChars(int count, const char16_t* text) {
    WSTRING result;
    result.Reset(tb::FromUnits(text, count, 0));
    return result;
}

WSTRING& WSTRING::operator=(const char16_t* text) {
    // A text inside this string's own characters, terminator included, could be lost in Empty
    // before Append reads it, so it is first copied into a temporary.
    if (text >= m_text && text <= m_text + Length()) {
        return *this = WSTRING(text);
    }
    Empty();
    return Append(text, tb::TextLength(text));
}

WSTRING& WSTRING::Append(const char16_t* text, int n) {
    tb::Append(m_text, text, n);
    return *this;
}

WSTRING& WSTRING::operator+=(const WSTRING& other) {
    return Append(other.m_text, other.Length());
}

WSTRING& WSTRING::operator+=(const char16_t* text) {
    return Append(text, tb::TextLength(text));
}

WSTRING& WSTRING::operator+=(char16_t ch) {
    return Append(&ch, 1);
}

void WSTRING::Empty() {
    tb::Truncate(m_text);
}

void WSTRING::DetachToEmpty() {
    tb::DetachToEmpty(m_text);
}

char16_t* WSTRING::GetBuffer() {
    tb::MakePrivate(m_text);
    return m_text;
}

WSTRING WSTRING::Mid(int position, int count) const {
    WSTRING result;
    result.Reset(tb::Mid(m_text, position, count));
    return result;
}

WSTRING WSTRING::Left(int count) const {
    return Mid(0, count);
}

int WSTRING::Compare(const char16_t* text) const {
    return CompareUnits(m_text, text);
}

WSTRING WSTRING::Format(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    WSTRING result = FormatV(format, args);
    va_end(args);
    return result;
}

WSTRING WSTRING::FormatV(const char16_t* format, va_list args) {
    // The whole result is built before Empty runs, so the format and its arguments may point into
    // this string.
    std::u16string text = FormatWideText(format, args);
    Empty();
    Append(text.data(), static_cast<int>(text.size()));
    return *this;
}

bool operator==(const WSTRING& a, const WSTRING& b) noexcept {
    // Different lengths settle the answer before any character is read.
    return a.Length() == b.Length() && a.Compare(b.c_str()) == 0;
}

bool operator==(const WSTRING& a, const char16_t* b) noexcept {
    return a.Compare(b) == 0;
}

std::strong_ordering operator<=>(const WSTRING& a, const WSTRING& b) noexcept {
    return a.Compare(b) <=> 0;
}

std::strong_ordering operator<=>(const WSTRING& a, const char16_t* b) noexcept {
    return a.Compare(b) <=> 0;
}

WSTRING StringToWide(const STRING& text) {
    int size = platform::MultiByteToWide(text.c_str(), text.Length(), nullptr, 0);
    if (size == 0) {
        return WSTRING();
    }
    WSTRING result(size);
    char16_t* units = result.GetBuffer();
    int written = platform::MultiByteToWide(text.c_str(), text.Length(), units, size);
    // WSTRING(size) gave room but length 0, and writing through units does not change that; the
    // count from the second call becomes the length.
    tb::SetLength(units, written);
    return result;
}

STRING WideToString(const WSTRING& text) {
    int size = platform::WideToMultiByte(text.c_str(), text.Length(), nullptr, 0);
    if (size == 0) {
        return STRING();
    }
    STRING result(size);
    char* bytes = result.GetBuffer(size);
    int written = platform::WideToMultiByte(text.c_str(), text.Length(), bytes, size);
    // Sets the length to the bytes written, as SetLength does in StringToWide.
    result.ReleaseBuffer(written);
    return result;
}

}  // namespace CORE
