/*
 * Formats texts, characters and integers as padded items and passes the characters straight to a
 * sink, holding none back. Each item writer works out its full length, then calls PadBefore,
 * writes the item and calls PadAfter. Those two share the width: PadBefore only reads it and
 * PadAfter clears it, so they must run in that order with the same length. Flags, fill character
 * and minimumDigits stay in force until the caller changes them.
 */
#include "base/text_stream.h"

#include <cstring>

namespace STDOIT::IO {

namespace {

constexpr std::uint32_t kChunk = 64;

// The digits of value in base (8, 10 or 16), most significant first, into
// the end of buffer; answers the first digit.
char* FormatDigits(std::uint32_t value, std::uint32_t base, const char* digits, char* end) {
    // Filled backwards from the end, without a terminator, so callers take the length as end minus
    // the answer. The do loop runs at least once, which makes 0 come out as one digit.
    char* p = end;
    do {
        *--p = digits[value % base];
        value /= base;
    } while (value != 0);
    return p;
}

}  // namespace

OTSTREAM::~OTSTREAM() {
    // The sink is used here for the last time, so it must outlive the stream.
    sink_->Flush();
}

void OTSTREAM::SetFill(char character) {
    // Through unsigned char, a character above 127 isn't sign-extended into the other bytes before
    // the multiplication.
    const std::uint32_t byte = static_cast<unsigned char>(character);
    fill_ = byte * 0x01010101u;
}

void OTSTREAM::WriteRepeated(char character, std::uint32_t count) {
    char block[kChunk];
    std::memset(block, character, sizeof block);
    while (count > 0) {
        // A count of 150 goes out as writes of 64, 64 and 22.
        const std::uint32_t n = count < kChunk ? count : kChunk;
        Write(block, static_cast<int>(n));
        count -= n;
    }
}

void OTSTREAM::WriteFill(std::uint32_t count) {
    WriteRepeated(GetFill(), count);
}

void OTSTREAM::PadBefore(int length) {
    const auto itemLength = static_cast<std::uint32_t>(length);
    if (itemLength >= width || (flags & kLeft) != 0)
        return;
    std::uint32_t padding = width - itemLength;
    // Centring rounds down here and up in PadAfter: an item of 5 in a width of 10 gets 2 fill
    // characters before it and 3 after.
    if ((flags & kCentred) != 0)
        padding /= 2;
    WriteFill(padding);
}

void OTSTREAM::PadAfter(int length) {
    const std::uint32_t oldWidth = width;
    // Cleared before the early return, so an item that fills or exceeds its field uses up the
    // width too.
    width = 0;
    const auto itemLength = static_cast<std::uint32_t>(length);
    if (itemLength >= oldWidth || (flags & (kLeft | kCentred)) == 0)
        return;
    std::uint32_t padding = oldWidth - itemLength;
    if ((flags & kCentred) != 0)
        padding = (padding + 1) / 2;
    WriteFill(padding);
}

void OTSTREAM::WritePadded(const char* characters, int length) {
    if (length <= 0)
        return;
    PadBefore(length);
    Write(characters, length);
    PadAfter(length);
}

OTSTREAM& OTSTREAM::operator<<(const char* text) {
    if (text != nullptr)
        WritePadded(text, static_cast<int>(std::strlen(text)));
    return *this;
}

OTSTREAM& OTSTREAM::PutChar(char character) {
    WritePadded(&character, 1);
    return *this;
}

// The sign travels apart from the bits because only decimal output uses it; in hexadecimal -1
// prints as FFFFFFFF under the initial flags.
OTSTREAM& OTSTREAM::WriteInt(std::int32_t value) {
    return WriteUnsigned(static_cast<std::uint32_t>(value), value < 0);
}

OTSTREAM& OTSTREAM::WriteUnsigned(std::uint32_t value, bool negative) {
    static const char kUpper[] = "0123456789ABCDEF";
    static const char kLower[] = "0123456789abcdef";
    char buffer[16];
    char* const end = buffer + sizeof buffer;
    const char* prefix = "";
    char* digits = nullptr;
    if ((flags & kHex) != 0) {
        if ((flags & kShowBase) != 0)
            prefix = "0x";
        digits = FormatDigits(value, 16, (flags & kUpperCase) != 0 ? kUpper : kLower, end);
    } else if (value == 0) {
        digits = FormatDigits(0, 10, kUpper, end);
    } else if ((flags & kOctal) != 0) {
        if ((flags & kShowBase) != 0)
            prefix = "0";
        digits = FormatDigits(value, 8, kUpper, end);
    } else {
        if (negative) {
            prefix = "-";
            // Unsigned negation also holds for the smallest value: the bits 0x80000000 give
            // 2147483648.
            value = 0u - value;
        } else if ((flags & kShowPlus) != 0) {
            prefix = "+";
        }
        digits = FormatDigits(value, 10, kUpper, end);
    }
    const auto digitCount = static_cast<std::uint32_t>(end - digits);
    // The prefix doesn't count as a digit: -7 with minimumDigits 4 is "-0007", an item of length 5
    // for the padding.
    const std::uint32_t zeros = minimumDigits > digitCount ? minimumDigits - digitCount : 0;
    const auto prefixLength = static_cast<std::uint32_t>(std::strlen(prefix));
    const auto itemLength = static_cast<int>(digitCount + zeros + prefixLength);
    PadBefore(itemLength);
    if (prefixLength > 0)
        Write(prefix, static_cast<int>(prefixLength));
    WriteRepeated('0', zeros);
    Write(digits, static_cast<int>(digitCount));
    PadAfter(itemLength);
    return *this;
}

OTSTREAM& OTSTREAM::EndLine() {
    // A width left pending would otherwise put fill characters around the line feed.
    width = 0;
    PutChar('\n');
    Flush();
    return *this;
}

}  // namespace STDOIT::IO
