/*
 * Splits keyword text into lines and tokens and converts the values that follow a keyword. Load
 * reads the rest of a stream into memory and passes it to LoadText, which wraps each line in a
 * LINE and offers its tokens to the dispatcher. The dispatcher calls the Read functions, which
 * take values from that same LINE and so move the cursor that the loop continues from.
 */
#include "scene/records/keyword_file.h"

#include "scene/records/keyword_file_factory.h"

#include <locale.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/base/fatal_error.h"
#include "core/text/text.h"

namespace FARSH_LOAD {
namespace {

locale_t CLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool IsOneOf(char ch, const char* set) {
    // strchr also finds the terminating zero of the set, so '\0' has to be excluded first.
    return ch != '\0' && std::strchr(set, ch) != nullptr;
}

// The format must take the keyword, the file name and the line number, in that order.
[[noreturn]] void RaiseMissing(const char* format, const char* keyword, const LINE& line) {
    OXLIN_THROW(FL_EXCEPTION(CORE::STRING().Format(format, keyword, line.File().c_str(), line.Number())));
}

// Characters of the line starting at text: up to CR, LF or the end.
int LineLength(const char* text, const char* end) {
    const char* p = text;
    while (p < end && *p != '\r' && *p != '\n' && *p != '\0') ++p;
    return static_cast<int>(p - text);
}

// Bytes of the terminator at p: CR LF counts as one terminator.
int TerminatorLength(const char* p, const char* end) {
    if (p >= end)
        return 0;
    if (*p == '\r' && p + 1 < end && p[1] == '\n')
        return 2;
    return 1;
}

}  // namespace

// The length must not exceed MAX_LINE, which LoadText checks beforehand. The first ';' ends the
// line, quoted or not: "VisDist1 = 150 ; comment" keeps 15 characters. The file name is held by
// reference and must outlive the line.
LINE::LINE(const char* text, int length, int number, const CORE::STRING& file)
    : length_(length), number_(number), file_(file) {
    std::memcpy(text_, text, static_cast<std::size_t>(length));
    text_[length] = '\0';
    if (const char* comment = std::strchr(text_, ';')) {
        length_ = static_cast<int>(comment - text_);
        text_[length_] = '\0';
    }
}

// Cuts the token out in place by writing a zero over the separator behind it, so the pointer is
// valid as long as the LINE is. In "VisDist1 = 150" the first call leaves the cursor at 9, and the
// second skips to 11 and returns "150".
const char* LINE::Next(const char* separators) {
    while (cursor_ < length_ && IsOneOf(text_[cursor_], separators)) ++cursor_;
    if (cursor_ >= length_)
        return nullptr;
    const int start = cursor_;
    while (cursor_ < length_ && !IsOneOf(text_[cursor_], separators)) ++cursor_;
    if (cursor_ < length_)
        text_[cursor_++] = '\0';
    return text_ + start;
}

bool LINE::NextQuoted(CORE::STRING& out) {
    int open = cursor_;
    while (open < length_ && !IsOneOf(text_[open], QUOTES)) ++open;
    // The closing quote must be the same character as the opening one, so "it's" in double quotes
    // stays whole. Without an opening quote, close starts beyond length_ and the result is false,
    // with the cursor unmoved.
    int close = open + 1;
    while (close < length_ && text_[close] != text_[open]) ++close;
    if (close >= length_)
        return false;
    out = CORE::STRING::FromBytes(close - open - 1, text_ + open + 1);
    cursor_ = close + 1;
    return true;
}

void LoadText(DISPATCHER dispatcher, const char* text, int size, const CORE::STRING& file) {
    const char* end = text + size;
    int number = 1;
    for (const char* p = text; p < end; ++number) {
        const int length = LineLength(p, end);
        // Checked before LINE is constructed, since that copies the text into a fixed buffer.
        if (length > MAX_LINE) {
            OXLIN_THROW(FL_EXCEPTION(CORE::STRING().Format(
                "Line longer than %d characters, file: %s string #%d", MAX_LINE, file.c_str(), number)));
        }
        LINE line(p, length, number, file);
        // Only tokens that no reader has consumed come back here, so values are not mistaken for
        // keywords.
        while (const char* token = line.Next())
            if (!dispatcher(token, line))
                CORE::FatalError("Unrecognized key word, file: %s, string %d", file.c_str(), number);
        p += length;
        // An empty line has length 0 but a terminator of at least 1, so the loop always advances.
        // Taking CR LF as 2 keeps the line numbers right.
        p += TerminatorLength(p, end);
    }
}

void Load(DISPATCHER dispatcher, VFS::ISTREAM& stream) {
    const CORE::STRING file = stream.GetName();
    const int size = stream.GetSize() - stream.Tell();
    if (size <= 0)
        return;
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(size)]);
    stream.ReadExactly(buffer.get(), size);
    LoadText(dispatcher, buffer.get(), size, file);
}

// On a different keyword the line is left untouched, so a table can try its readers one after
// another on the same token.
int ReadInt(const char* keyword, const char* token, LINE& line, int& out) {
    if (CORE::StrICmp(keyword, token) != 0)
        return 0;
    const char* value = line.Next();
    if (!value)
        RaiseMissing("There is not %s value, file: %s string #%d", keyword, line);
    out = ToInt(value);
    return 1;
}

int ReadValue(const char* keyword, const char* token, LINE& line, float& out) {
    if (CORE::StrICmp(keyword, token) != 0)
        return 0;
    const char* value = line.Next();
    if (!value)
        RaiseMissing("There is not %s, file: %s string #%d", keyword, line);
    out = ToFloat(value);
    return 1;
}

int ReadVector3(const char* keyword, const char* token, LINE& line, VECTOR3& out) {
    if (CORE::StrICmp(keyword, token) != 0)
        return 0;
    static const char* const missing[3] = {"There is not x %s component, file: %s string #%d",
                                           "There is not y %s component, file: %s string #%d",
                                           "There is not z %s component, file: %s string #%d"};
    float* components[3] = {&out.x, &out.y, &out.z};
    // Brackets and commas are separators, so "(1, 2, 3)" gives three tokens. Components are stored
    // as they are read: when z is missing, x and y have already been changed.
    for (int i = 0; i < 3; ++i) {
        const char* value = line.Next();
        if (!value)
            RaiseMissing(missing[i], keyword, line);
        *components[i] = ToFloat(value);
    }
    return 1;
}

int ReadString(const char* keyword, const char* token, LINE& line, CORE::STRING& out) {
    if (CORE::StrICmp(keyword, token) != 0)
        return 0;
    if (!line.NextQuoted(out))
        RaiseMissing("There is not %s, file: %s string #%d", keyword, line);
    return 1;
}

int ToInt(const char* text) {
    const long value = strtol_l(text, nullptr, 10, CLocale());
    // Where long is wider than int, values are clamped instead of truncated: "3000000000" gives
    // 2147483647.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float ToFloat(const char* text) {
    return static_cast<float>(strtod_l(text, nullptr, CLocale()));
}

}  // namespace FARSH_LOAD

namespace REGISTRY {

void RaiseNoBinarySections(VFS::ISTREAM& stream) {
    OXLIN_THROW(
        FARSH_LOAD::FL_EXCEPTION(stream.GetFullName() + ": binary keyword file has no section readers"));
}

}  // namespace REGISTRY
