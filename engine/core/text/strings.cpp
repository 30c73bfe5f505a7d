/*
 * Builds the 8-bit string's operations mostly from the text_buffer templates, which work on the
 * bare pointer m_text and find the count, capacity and length in the header in front of it. New
 * buffers arrive counted once and are handed to the handle without another count. Modifying
 * methods replace a shared buffer before writing, so other strings on it keep their text. Raw
 * writes through GetBuffer that change the length need ReleaseBuffer afterwards, because copies
 * and appends go by the stored length.
 */
#include "core/text/strings.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/text/text.h"
#include "core/text/text_buffer.h"

namespace CORE {

namespace tb = text_buffer;

STRING::STRING(int capacity) : TEXT_HANDLE(tb::NewBuffer<char>(capacity)) {}

STRING::STRING(const char* text, int minCapacity)
    : TEXT_HANDLE(tb::FromUnits(text, tb::TextLength(text), minCapacity)) {}

STRING::STRING(char ch, int count, int minCapacity) : TEXT_HANDLE(tb::Repeat(ch, count, minCapacity)) {}

STRING STRING::FromBytes(int count, const char* text) {
    STRING result;
    result.Reset(tb::FromUnits(text, count, 0));
    return result;
}

STRING& STRING::operator=(const char* text) {
    // A pointer at the terminator counts as own text too. Without this branch Empty would put a
    // terminator at m_text[0], and s = s.c_str() on a private buffer would then measure length 0
    // and lose the text.
    if (text >= m_text && text <= m_text + Length()) {
        // Assigning part of our own text: copy it before emptying.
        return *this = STRING(text);
    }
    Empty();
    return Append(text, tb::TextLength(text));
}

int STRING::Capacity() const noexcept {
    int capacity = Header()->capacity;
    return capacity > 0 ? capacity - 1 : 0;
}

STRING& STRING::Append(const char* text, int n) {
    tb::Append(m_text, text, n);
    return *this;
}

STRING& STRING::operator+=(const char* text) {
    return Append(text, tb::TextLength(text));
}

STRING& STRING::operator+=(char ch) {
    return Append(&ch, 1);
}

STRING& STRING::operator+=(const STRING& other) {
    return Append(other.m_text, other.Length());
}

void STRING::Empty() {
    tb::Truncate(m_text);
}

void STRING::DetachToEmpty() {
    tb::DetachToEmpty(m_text);
}

void STRING::SetAt(int position, char ch) {
    tb::MakePrivate(m_text);
    m_text[position] = ch;
}

char* STRING::GetBuffer() {
    tb::MakePrivate(m_text);
    return m_text;
}

char* STRING::GetBuffer(int minCapacity) {
    tb::Reserve(m_text, minCapacity);
    return m_text;
}

void STRING::ReleaseBuffer(int newLength) {
    // The shared empty buffer must not be written, not even its length, since other empty strings
    // read the same header.
    if (Header()->capacity == 0) {
        return;
    }
    int limit = Header()->capacity - 1;
    if (newLength < 0) {
        // The search stops at limit, so an unterminated write still gives a length inside the
        // buffer.
        newLength = static_cast<int>(strnlen(m_text, limit));
    }
    tb::SetLength(m_text, newLength < limit ? newLength : limit);
}

int STRING::Insert(int position, char ch, int count) {
    return tb::Insert(m_text, position, ch, count);
}

int STRING::Delete(int position, int count) {
    return tb::Delete(m_text, position, count);
}

void STRING::MakeUpper() {
    tb::MakePrivate(m_text);
    UpperInPlace(m_text);
}

void STRING::MakeLower() {
    tb::MakePrivate(m_text);
    LowerInPlace(m_text);
}

STRING STRING::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    STRING result = FormatV(format, args);
    va_end(args);
    return result;
}

STRING STRING::FormatV(const char* format, va_list args) {
    // Most texts fit the local buffer; longer ones are formatted again into a
    // buffer of exactly the needed size (nothing is cut off).
    char local[4096];
    va_list again;
    va_copy(again, args);
    // Formatting finishes before this string is touched, so an argument may point into its own
    // text.
    int n = std::vsnprintf(local, sizeof local, format, args);
    if (n < 0) {
        n = 0;
    }
    // n leaves out the terminator: 4095 characters still fit the local buffer, 4096 take the
    // second pass, which reads from again because args is used up.
    if (n < static_cast<int>(sizeof local)) {
        Empty();
        Append(local, n);
    } else {
        char* fresh = tb::NewBuffer<char>(n);
        std::vsnprintf(fresh, static_cast<std::size_t>(n) + 1, format, again);
        tb::SetLength(fresh, n);
        tb::Replace(m_text, fresh);
    }
    va_end(again);
    return *this;
}

STRING STRING::Mid(int position, int count) const {
    STRING result;
    result.Reset(tb::Mid(m_text, position, count));
    return result;
}

STRING STRING::MidToEnd(int position) const {
    return Mid(position, Length() - position);
}

STRING STRING::Left(int count) const {
    return Mid(0, count);
}

STRING STRING::Right(int count) const {
    // Leans on Mid's clamping: Right(6) of a 4-character text asks for Mid(-2, 6), which becomes
    // position 0 and count 4. A negative count gives a position beyond the length and so an empty
    // string.
    return Mid(Length() - count, count);
}

int STRING::Find(char ch, int start) const {
    if (start < 0) {
        start = 0;
    }
    if (start >= Length()) {
        return -1;
    }
    const void* hit = std::memchr(m_text + start, ch, Length() - start);
    return hit != nullptr ? static_cast<int>(static_cast<const char*>(hit) - m_text) : -1;
}

int STRING::FindText(const char* text, int start) const {
    if (start < 0) {
        start = 0;
    }
    // Unlike in Find, start may equal the length, because an empty text is found there.
    if (start > Length() || text == nullptr) {
        return -1;
    }
    const char* hit = std::strstr(m_text + start, text);
    return hit != nullptr ? static_cast<int>(hit - m_text) : -1;
}

int STRING::ReverseFind(char ch) const {
    for (int i = Length() - 1; i >= 0; --i) {
        if (m_text[i] == ch) {
            return i;
        }
    }
    return -1;
}

int STRING::Compare(const char* text) const {
    if (text == m_text) {
        return 0;
    }
    int order = std::strcmp(m_text, text != nullptr ? text : "");  // unsigned bytes
    return (order > 0) - (order < 0);
}

int STRING::CompareNoCase(const char* text) const {
    return text == m_text ? 0 : StrICmp(m_text, text);
}

STRING operator+(const STRING& left, const char* right) {
    // The copy shares left's buffer; appending then sees a second reference and builds a new
    // buffer of the joint length, leaving left unchanged.
    STRING result(left);
    return result += right;
}

STRING operator+(const STRING& left, const STRING& right) {
    STRING result(left);
    return result += right;
}

STRING StringPlusChar(const STRING& left, char right) {
    STRING result(left);
    return result += right;
}

STRING StringConcat(const char* left, const STRING& right) {
    STRING result(left);
    return result += right;
}

void ConstructStringAt(void* address, const STRING& string) {
    if (address != nullptr) {
        // Adds a reference that is dropped only when the caller runs the destructor of the object
        // at address.
        new (address) STRING(string);
    }
}

bool operator==(const STRING& a, const STRING& b) noexcept {
    // Comparing the lengths first keeps memcmp inside both texts. Zero bytes within the stored
    // length count here, whereas Compare stops at the first one.
    return a.Length() == b.Length() && std::memcmp(a.c_str(), b.c_str(), a.Length()) == 0;
}

bool operator==(const STRING& a, const char* b) noexcept {
    return a.Compare(b) == 0;
}

std::strong_ordering operator<=>(const STRING& a, const STRING& b) noexcept {
    // Over the stored lengths, consistent with operator==.
    int shorter = a.Length() < b.Length() ? a.Length() : b.Length();
    int order = std::memcmp(a.c_str(), b.c_str(), shorter);
    return order != 0 ? order <=> 0 : a.Length() <=> b.Length();
}

std::strong_ordering operator<=>(const STRING& a, const char* b) noexcept {
    return a.Compare(b) <=> 0;
}

unsigned STRING_HASHER::operator()(const STRING& s) const noexcept {
    // The hash stops at the first zero byte, so equal strings still get equal hashes, while
    // strings differing only after it collide.
    return HashString(s.c_str());
}

}  // namespace CORE
