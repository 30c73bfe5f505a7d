/*
 * Wraps text to a width and folds double-byte characters into single bytes, following the Japanese
 * rules for where a line may break. WrapNextLine takes words from a buffer until one does not fit,
 * asks FindLineBreak for a break inside that word, and leaves the rest for the next call. The
 * breaking code steps by MbCharLength, so that no pair of bytes is split; outside Japanese mode a
 * character is one byte.
 */
#include "dialogs/text/multibyte_text.h"

#include <cstring>
#include <iterator>
#include <string>

#include "dialogs/drawing.h"
#include "dialogs/toolkit_host.h"
#include "platform/system/codepage.h"

namespace UI {
namespace {

// Characters that must not end a line (opening brackets and currency).
constexpr unsigned char kNoEndSingle[] = {0x24, 0x28, 0x5B, 0x5C, 0x7B, 0xA2};
// Lead byte high, trail byte low, as InSet puts them together.
constexpr unsigned short kNoEndDouble[] = {0x8165, 0x8167, 0x8169, 0x816B, 0x816D, 0x816F, 0x8171,
                                           0x8173, 0x8175, 0x8177, 0x8179, 0x818F, 0x8190, 0x8192};
// Characters that must not begin a line (closing brackets, punctuation,
// small kana).
constexpr unsigned char kNoStartSingle[] = {0x21, 0x25, 0x29, 0x2C, 0x2E, 0x3A, 0x3B, 0x3F, 0x5D,
                                            0x7D, 0xA1, 0xA3, 0xA4, 0xA5, 0xDE, 0xDF, 0xA7, 0xA8,
                                            0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0};
constexpr unsigned short kNoStartDouble[] = {
    0x8141, 0x8142, 0x8143, 0x8144, 0x8145, 0x8146, 0x8147, 0x8148, 0x8149, 0x814A, 0x814B, 0x8152,
    0x8153, 0x8154, 0x8155, 0x8158, 0x815B, 0x8166, 0x8168, 0x816A, 0x816C, 0x816E, 0x8170, 0x8172,
    0x8174, 0x8176, 0x8178, 0x817A, 0x818B, 0x818C, 0x818D, 0x818E, 0x8191, 0x8193, 0x81F1, 0x829F,
    0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3, 0x82E5, 0x82EC, 0x8340, 0x8342, 0x8344,
    0x8346, 0x8348, 0x8362, 0x8383, 0x8385, 0x8387, 0x838E, 0x8395, 0x8396};

template <class T, std::size_t N>
bool Contains(const T (&set)[N], unsigned value) {
    for (const T v : set)
        if (v == value)
            return true;
    return false;
}

bool InSet(const char* p, const unsigned char* single, std::size_t singles, const unsigned short* pairs,
           std::size_t doubles) {
    const int n = MbCharLength(p);
    if (n == 0)
        return false;
    const auto b0 = static_cast<unsigned char>(p[0]);
    if (n == 1)
        return std::memchr(single, b0, singles) != nullptr;
    const unsigned code = static_cast<unsigned>(b0) << 8 | static_cast<unsigned char>(p[1]);
    for (std::size_t i = 0; i < doubles; ++i)
        if (pairs[i] == code)
            return true;
    return false;
}

// Comparing bytes is enough in double-byte text, since neither value can be a trail byte there. A
// line feed is not a blank and stays part of its word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int Width(const std::string& text, int font) {
    return Host().TextWidth(font, text.c_str());
}

// Shared by SetWrapText and the WrapNextLine without a buffer argument, so a second SetWrapText
// replaces text that is still being read.
CORE::STRING& WrapBuffer() {
    static CORE::STRING buffer;
    return buffer;
}

std::size_t LeadingBlanks(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

}  // namespace

int MbCharLength(const char* text) {
    if (text == nullptr || *text == '\0')
        return 0;
    // text[1] may be read because text[0] is not the end. A lead byte without a trail byte counts
    // as one character, so a loop over the text still advances.
    if (JapaneseMode() && platform::IsJapaneseLeadByte(static_cast<unsigned char>(text[0])) &&
        platform::IsJapaneseTrailByte(static_cast<unsigned char>(text[1])))
        return 2;
    return 1;
}

// Walks from the start, since a trail byte can look like a character of its own and a step back
// could land inside a pair. For a pair followed by a letter, at 3 gives 2 and at 2 gives 0; at 0
// gives 0.
int MbPreviousChar(const char* text, int at) {
    int start = 0;
    for (int i = 0; i < at;) {
        start = i;
        const int n = MbCharLength(text + i);
        if (n == 0)
            break;
        i += n;
    }
    return start;
}

bool ToSingleByteText(CORE::STRING& out, const char* text) {
    // Cleared first, so that false leaves out empty; text must therefore not point into out.
    out = "";
    if (!JapaneseMode() || text == nullptr || *text == '\0')
        return false;
    const int length = static_cast<int>(std::strlen(text));
    std::u16string wide(static_cast<std::size_t>(length) + 1, u'\0');
    const int units =
        platform::MultiByteToWide(platform::kCodePageJapanese, text, length, wide.data(), length + 1);
    wide.resize(static_cast<std::size_t>(units));
    for (char16_t& c : wide) c = platform::BestFitNarrow(c);
    std::string bytes(wide.size() * 2 + 1, '\0');
    const int n =
        platform::WideToMultiByte(wide.data(), units, bytes.data(), static_cast<int>(bytes.size()), 1);
    bytes.resize(static_cast<std::size_t>(n));
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // One byte outside 32..127 refuses the whole text, and NormalizeDoubleByteText then keeps
        // the character as it was.
        if (b < 32 || b > 127)
            return false;
    }
    out = bytes.c_str();
    return !bytes.empty();
}

void NormalizeDoubleByteText(CORE::STRING& out, int& outCursor, const char* text, int cursor) {
    if (!JapaneseMode()) {
        out = text;
        outCursor = cursor;
        return;
    }
    std::string result;
    int mapped = 0;
    for (int i = 0; text[i] != '\0';) {
        const int n = MbCharLength(text + i);
        const std::string one(text + i, static_cast<std::size_t>(n));
        CORE::STRING narrow;
        if (n == 2 && ToSingleByteText(narrow, one.c_str()))
            result += narrow.c_str();
        else
            result += one;
        i += n;
        // The cursor goes to the new end of the last character that ended at or before it. For a
        // pair folded to one byte and then a letter, cursor 2 becomes 1, 3 becomes 2, and 1,
        // inside the pair, becomes 0.
        if (i <= cursor)
            mapped = static_cast<int>(result.size());
    }
    out = result.c_str();
    outCursor = mapped;
}

bool IsNoLineEndChar(const char* p) {
    return InSet(p, kNoEndSingle, sizeof kNoEndSingle, kNoEndDouble, std::size(kNoEndDouble));
}

bool IsNoLineStartChar(const char* p) {
    return InSet(p, kNoStartSingle, sizeof kNoStartSingle, kNoStartDouble, std::size(kNoStartDouble));
}

// Returns a byte offset in text, or 0 for no break. The prefix takes up room but is not itself
// broken.
int FindLineBreak(const char* prefix, const char* text, int width, int font) {
    std::string line = prefix != nullptr ? prefix : "";
    const int length = static_cast<int>(std::strlen(text));
    int b = 0;
    for (int i = 0; i < length;) {
        const int n = MbCharLength(text + i);
        line.append(text + i, static_cast<std::size_t>(n));
        if (Width(line, font) > width)
            break;
        i += n;
        // Only the end of a double-byte character is proposed, so this loop offers no break within
        // a run of single bytes.
        if (n == 2)
            b = i;
    }
    // Backs up while the break would leave a forbidden character at the end or start of a line.
    // Take three pairs, the third a closing bracket, with room for two: 4 would start the next
    // line with the bracket, so the break moves to 2.
    while (b > 0) {
        const int start = MbPreviousChar(text, b);
        if (b - start == 1 && text[start] == ' ')
            break;
        const bool badStart = b < length && IsNoLineStartChar(text + b);
        if (!badStart && !IsNoLineEndChar(text + start))
            break;
        b = start;
    }
    return b;
}

int CountFittingBytes(const char* text, int width, int font) {
    std::string run;
    int i = 0;
    while (text[i] != '\0') {
        const int n = MbCharLength(text + i);
        run.append(text + i, static_cast<std::size_t>(n));
        if (Width(run, font) > width)
            break;
        i += n;
    }
    return i;
}

void SetWrapText(const char* text) {
    int cursor = 0;
    NormalizeDoubleByteText(WrapBuffer(), cursor, text, 0);
}

int WrapNextLine(CORE::STRING& out, int width, int font) {
    return WrapNextLine(WrapBuffer(), out, width, font);
}

// Words are joined with one blank, whatever stood between them. With 8 per character and a width
// of 40, "ab cd ef" gives "ab cd" and leaves "ef". 0 means that no word was left, and out is then
// unchanged.
int WrapNextLine(CORE::STRING& buffer, CORE::STRING& out, int width, int font) {
    TrimLeadingBlanks(buffer);
    std::string word = NextWord(buffer.c_str()).c_str();
    if (word.empty())
        return 0;
    std::string line;
    bool hasWord = false;
    for (;;) {
        const std::string prefix = hasWord ? line + " " : line;
        const std::string candidate = prefix + word;
        if (Width(candidate, font) <= width) {
            line = candidate;
            hasWord = true;
            // A word leaves the buffer only once it fits, so one that does not is still there for
            // the next call.
            SkipWord(buffer);
            word = NextWord(buffer.c_str()).c_str();
            if (word.empty()) {
                out = line.c_str();
                buffer = "";
                return 1;
            }
            continue;
        }
        const int b = FindLineBreak(prefix.c_str(), word.c_str(), width, font);
        int take = 0;
        // A break inside the word puts its first b bytes on this line. Without one, the whole word
        // waits for the next line if this one already has a word.
        if (b != 0 && b != static_cast<int>(word.size())) {
            out = (prefix + word.substr(0, static_cast<std::size_t>(b))).c_str();
            take = b;
        } else if (hasWord) {
            out = line.c_str();
            return 1;
        } else {
            // A word wider than the line: what fits, and never nothing, so
            // that a caller looping until no line is left always ends.
            take = CountFittingBytes(word.c_str(), width, font);
            if (take == 0)
                take = MbCharLength(word.c_str());
            out = word.substr(0, static_cast<std::size_t>(take)).c_str();
        }
        // take counts from the word's first byte, so no blank may stand before it when the buffer
        // is cut.
        TrimLeadingBlanks(buffer);
        buffer = std::string(buffer.c_str()).substr(static_cast<std::size_t>(take)).c_str();
        return 1;
    }
}

CORE::STRING NextWord(const char* text) {
    const std::string s = text != nullptr ? text : "";
    const std::size_t begin = LeadingBlanks(s);
    std::size_t end = begin;
    while (end < s.size() && !IsBlank(s[end])) ++end;
    return CORE::STRING(s.substr(begin, end - begin).c_str());
}

void TrimLeadingBlanks(CORE::STRING& text) {
    const std::string s = text.c_str();
    text = s.substr(LeadingBlanks(s)).c_str();
}

void SkipWord(CORE::STRING& text) {
    std::string s = text.c_str();
    std::size_t i = LeadingBlanks(s);
    while (i < s.size() && !IsBlank(s[i])) ++i;
    while (i < s.size() && IsBlank(s[i])) ++i;
    text = s.substr(i).c_str();
}

// Works on a copy, not on the shared buffer. For "ab  cd" with room for one word, 2 bytes remain,
// so the result is 4: the word and both blanks. Text of blanks alone returns its full length.
int JapaneseLineLength(const char* text, int width, int font) {
    CORE::STRING buffer = text;
    CORE::STRING line;
    const int before = static_cast<int>(std::strlen(text));
    if (WrapNextLine(buffer, line, width, font) == 0)
        return before;
    // What the line took is what left the buffer; the blanks before the
    // next line go with it.
    TrimLeadingBlanks(buffer);
    return before - static_cast<int>(std::strlen(buffer.c_str()));
}

}  // namespace UI
