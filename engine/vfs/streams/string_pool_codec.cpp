/*
 * Converts pool strings between memory and the two header forms, binary and quoted. The readers
 * take bytes from a BYTE_CURSOR and leave it just after the string, so a header parser can call
 * them in sequence; the writers append to a header being built. When bytes run out the cursor
 * remembers it, which lets the caller tell a head that is too short from a malformed string.
 */
#include "vfs/streams/string_pool_codec.h"

#include "vfs/exceptions.h"

namespace VFS {

namespace {

// Escaped second letters of the bytes 0x07..0x0D.
constexpr char CONTROL_LETTERS[] = "abtnvfr";

// The letter that stands for byte after a backslash, or 0 when the byte is written as it is.
char EscapeLetter(unsigned char byte) {
    // The letters stand in byte order, so the offset from 0x07 picks one: 0x0A gives index 3, the
    // letter n.
    if (byte >= 0x07 && byte <= 0x0D)
        return CONTROL_LETTERS[byte - 0x07];
    if (byte == '"' || byte == '\'' || byte == '?' || byte == '\\')
        return static_cast<char>(byte);
    return 0;
}

// The byte a backslash and letter stand for, or -1 when the pair stands for itself.
int UnescapedByte(unsigned char letter) {
    for (int i = 0; CONTROL_LETTERS[i]; ++i) {
        if (CONTROL_LETTERS[i] == letter)
            return 0x07 + i;
    }
    if (letter == '"' || letter == '\'' || letter == '?' || letter == '\\')
        return letter;
    return -1;
}

[[noreturn]] void RaiseTooLong(const CORE::STRING& name, const char* text) {
    RaiseIOError("%s: \"%s\": string is too long to be fit in string pool", name.c_str(),
                 MessageExcerpt(text).c_str());
}

}  // namespace

CORE::STRING MessageExcerpt(const char* text) {
    constexpr int LIMIT = 64;
    // The byte at LIMIT is looked at only when 64 characters were taken, so a shorter text is not
    // read past its end.
    CORE::STRING excerpt = CORE::STRING::FromBytes(LIMIT, text);
    if (excerpt.Length() == LIMIT && text[LIMIT] != '\0')
        excerpt += "...";
    return excerpt;
}

bool ReadBinaryPoolString(BYTE_CURSOR& in, CORE::STRING& out) {
    unsigned char lengthByte;
    if (!in.Get(lengthByte))
        return false;
    // As a signed byte 0x80 and above turn negative and are refused with 0; 127 is the largest
    // length, 126 characters and the zero byte.
    const int length = static_cast<signed char>(lengthByte);
    if (length < 1 || !in.Has(length))
        return false;
    const unsigned char* characters = in.Take(length);
    out = CORE::STRING::FromBytes(length - 1, reinterpret_cast<const char*>(characters));
    return true;
}

void AppendBinaryPoolString(std::string& out, const CORE::STRING& text) {
    out += static_cast<char>(text.Length() + 1);
    out.append(text.c_str(), static_cast<size_t>(text.Length()));
    out += '\0';
}

CORE::STRING ReadQuotedPoolString(BYTE_CURSOR& in, const CORE::STRING& name) {
    std::string text;
    for (;;) {
        unsigned char byte;
        if (!in.Get(byte))
            RaiseIOError("%s: unexpected end of SP", name.c_str());
        if (byte == '"')
            break;
        if (byte == '\\') {
            unsigned char letter;
            if (!in.Get(letter))
                RaiseIOError("%s: unexpected end of SP", name.c_str());
            const int decoded = UnescapedByte(letter);
            if (decoded < 0) {
                // An unknown pair keeps its backslash and adds two bytes to the text.
                text += '\\';
                text += static_cast<char>(letter);
            } else {
                text += static_cast<char>(decoded);
            }
        } else {
            text += static_cast<char>(byte);
        }
        // Checked on each pass, so a missing closing quote cannot make the text grow without
        // bound.
        if (static_cast<int>(text.size()) > QUOTED_POOL_STRING_LIMIT)
            RaiseTooLong(name, text.c_str());
    }
    return CORE::STRING::FromBytes(static_cast<int>(text.size()), text.data());
}

void WriteQuotedPoolString(std::string& out, const CORE::STRING& text, const CORE::STRING& name) {
    const size_t start = out.size();
    for (int i = 0; i < text.Length(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const char letter = EscapeLetter(byte);
        if (letter) {
            out += '\\';
            out += letter;
        } else {
            out += static_cast<char>(byte);
        }
    }
    // The limit counts escaped bytes: 4,094 quotes become 8,188 and fit, 4,095 do not. The partial
    // text is removed before raising.
    if (out.size() - start > static_cast<size_t>(QUOTED_POOL_STRING_LIMIT)) {
        out.resize(start);
        RaiseTooLong(name, text.c_str());
    }
    out += '"';
}

}  // namespace VFS
