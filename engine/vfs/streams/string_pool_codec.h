#pragma once

// The string codecs of the string-pool headers that the stream layer keeps
// inside files on file systems without native pools and class names.
//
// Binary string: one byte L = length + 1 (read as signed), then the
// characters and a zero byte; at most 126 characters.
// Quoted string (text headers): the characters between double quotes, with
// 0x07..0x0D written as \a \b \t \n \v \f \r and the double quote,
// apostrophe, question mark and backslash written after a backslash; a
// backslash before any other byte stands for itself. At most 8,188
// characters, before and after escaping.

#include <string>

#include "core/text/strings.h"

namespace VFS {

inline constexpr int BINARY_POOL_STRING_LIMIT = 126;
inline constexpr int QUOTED_POOL_STRING_LIMIT = 8188;
// The longest class name a text header holds (the reader's 512-byte buffer).
inline constexpr int TEXT_CLASS_NAME_LIMIT = 511;

// Bytes in memory that a header reader consumes.
class BYTE_CURSOR {
public:
    BYTE_CURSOR(const unsigned char* begin, const unsigned char* end) : next_(begin), end_(end) {}

    // The next byte; false at the end.
    bool Get(unsigned char& byte) {
        if (next_ == end_) {
            exhausted_ = true;
            return false;
        }
        byte = *next_++;
        return true;
    }
    // Whether count more bytes are there.
    bool Has(int count) {
        if (count <= Left())
            return true;
        exhausted_ = true;
        return false;
    }
    // Consumes byte when it is next.
    bool Expect(unsigned char byte) {
        unsigned char got;
        return Get(got) && got == byte;
    }
    // Consumes count bytes (count <= Left()).
    const unsigned char* Take(int count) {
        const unsigned char* start = next_;
        next_ += count;
        return start;
    }
    int Left() const { return static_cast<int>(end_ - next_); }
    const unsigned char* Position() const { return next_; }
    // Whether a Get or Has asked for more bytes than there were: a reader
    // that holds only the start of a file then knows that more would help.
    bool Exhausted() const { return exhausted_; }

private:
    const unsigned char* next_;
    const unsigned char* end_;
    bool exhausted_ = false;
};

// Reads a binary string; false (nothing usable) for a length byte below 1
// or a string that runs past the end.
bool ReadBinaryPoolString(BYTE_CURSOR& in, CORE::STRING& out);
// Appends the binary form of text (at most BINARY_POOL_STRING_LIMIT
// characters; the caller checks).
void AppendBinaryPoolString(std::string& out, const CORE::STRING& text);

// Reads a quoted string whose opening quote is consumed, up to its closing
// quote. Raises CORE::IOException "%s: unexpected end of SP" at the end of
// the bytes, "%s: \"%s\": string is too long to be fit in string pool" past
// the limit (name: the file's full name).
CORE::STRING ReadQuotedPoolString(BYTE_CURSOR& in, const CORE::STRING& name);
// Appends the escaped text and the closing quote (the caller has written the
// opening one); an escaped form longer than the limit raises the
// "too long" error.
void WriteQuotedPoolString(std::string& out, const CORE::STRING& text, const CORE::STRING& name);

// The first 64 characters of a text, with "..." when it is longer: a long
// string named in a message leaves room for the rest of the message.
CORE::STRING MessageExcerpt(const char* text);

}  // namespace VFS
