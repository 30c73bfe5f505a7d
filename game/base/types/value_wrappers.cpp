/*
 * Converts member values between memory, text and streams. Numbers and flags both go through the
 * decimal reader, which never fails: text without digits simply counts as 0, so only the flag
 * reader can reject its input. The table lookups scan until the entry with a null name, so a table
 * without one would be read past its end. Strings have two stream forms, and the stream's
 * capabilities choose between them on writing and again on reading.
 */
#include "base/types/value_wrappers.h"

#include <cstdint>

#include "core/base/byte_order.h"
#include "core/base/fatal_error.h"
#include "core/text/text.h"
#include "vfs/file_interfaces.h"
#include "vfs/streams/stream_records.h"

namespace OTI {

namespace {

bool IsSpace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool IsOneOf(const CORE::STRING& text, const char* a, const char* b, const char* c) {
    return text.CompareNoCase(a) == 0 || text.CompareNoCase(b) == 0 || text.CompareNoCase(c) == 0;
}

bool UsesStringPool(std::uint32_t capabilities) {
    return (capabilities & VFS::NATIVE_STRING_POOLS) != 0;
}

}  // namespace

int DecimalValue(const char* text) {
    while (IsSpace(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    // Unsigned, because signed overflow would be undefined in C++. For "-2147483648" the digits
    // give 2147483648 and 0u - value keeps that bit pattern, which is the lowest int.
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

int FlagValue(const CORE::STRING& text) {
    // The number test accepts leading digits, so "2x" gives 1. "00" and an empty text are neither
    // nonzero nor exactly "0" and end in the fatal error.
    if (IsOneOf(text, "YES", "TRUE", "ON") || DecimalValue(text.c_str()) != 0)
        return 1;
    if (IsOneOf(text, "NO", "FALSE", "OFF") || text.Compare("0") == 0)
        return 0;
    CORE::FatalError("[%s]: is not a boolean constant\n", text.c_str());
}

const char* NameOfValue(const VALUE_NAME* table, int value) {
    for (; table->name; ++table) {
        if (table->value == value)
            return table->name;
    }
    return nullptr;
}

bool ValueOfName(const VALUE_NAME* table, const char* text, int& value) {
    for (; table->name; ++table) {
        if (CORE::StrICmp(table->name, text) == 0) {
            value = table->value;
            return true;
        }
    }
    return false;
}

CORE::STRING INT_TEXT_WRAPPER::ToText(const int& value) const {
    return CORE::STRING().Format("%d", value);
}

void INT_TEXT_WRAPPER::FromText(int& value, const CORE::STRING& text) const {
    value = DecimalValue(text.c_str());
}

CORE::STRING BOOL_TEXT_WRAPPER::ToText(const int& value) const {
    return value ? "TRUE" : "FALSE";
}

void BOOL_TEXT_WRAPPER::FromText(int& value, const CORE::STRING& text) const {
    value = FlagValue(text);
}

CORE::STRING STRING_TEXT_WRAPPER::ToText(const CORE::STRING& value) const {
    CORE::STRING text("\"");
    text += value;
    text += '"';
    return text;
}

void STRING_TEXT_WRAPPER::FromText(CORE::STRING& value, const CORE::STRING& text) const {
    const int length = text.Length();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    // Just the outer pair goes: "a"b" between quotes comes back with its inner quote, which is
    // what ToText needs for a round trip.
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"')
        value = text.Mid(1, length - 2);
    else
        value = text;
}

void STRING_BINARY_WRAPPER::Reset(CORE::STRING& value) const {
    value = CORE::STRING();
}

void STRING_BINARY_WRAPPER::Write(const CORE::STRING& value, const GCPTR<VFS::OSTREAM>& stream) const {
    if (!UsesStringPool(stream->GetCapabilities())) {
        VFS::STREAM::WriteCountedString(*stream, value);
        return;
    }
    // The pool word is stored in little-endian order, so the bytes do not depend on the machine.
    unsigned char word[4];
    CORE::StoreLEInt32(word, stream->WritePoolString(value));
    stream->Write(word, 4);
}

void STRING_BINARY_WRAPPER::Read(CORE::STRING& value, const GCPTR<VFS::ISTREAM>& stream) const {
    // The reading stream must report the same pool capability as the stream that was written to,
    // since nothing in the data tells the two forms apart.
    value = UsesStringPool(stream->GetCapabilities()) ? VFS::STREAM::ReadString(*stream)
                                                      : VFS::STREAM::ReadCountedString(*stream);
}

}  // namespace OTI
