/*
 * Expands the placeholders of a data text into a new string without handing the pattern itself to
 * printf. FillText walks the pattern once, copies the plain stretches and parses each placeholder
 * by hand. A placeholder reaches the Append helpers only when its shape is known and the next
 * argument is of its kind; anything else is copied through literally. Truncated and
 * FillTextBounded then cut finished text to a byte limit.
 */
#include "base/text_format.h"

#include <cstdio>
#include <cstring>

namespace GAME {

namespace {

// Zero counts as a flag, so leading zeros are used up before the width and don't count towards its
// three digits.
bool IsFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

// Prints a number for the conversion with the placeholder's flags and width.
void AppendNumber(CORE::STRING& out, const char* spec, int specLength, char conversion, std::int64_t value) {
    char format[32];
    // For "%05d" specLength is 4, so the two characters "05" are kept and the format built below
    // is "%05lld".
    const int flags = specLength - 2;  // between '%' and the conversion
    // The ll is needed because the value is passed as 64 bits whatever integer type the argument
    // began as.
    std::snprintf(format, sizeof format, "%%%.*sll%c", flags, spec + 1, conversion == 'i' ? 'd' : conversion);
    char digits[64];
    if (conversion == 'u' || conversion == 'x' || conversion == 'X')
        std::snprintf(digits, sizeof digits, format, static_cast<unsigned long long>(value));
    else
        std::snprintf(digits, sizeof digits, format, static_cast<long long>(value));
    out += digits;
}

// Prints a floating-point number for the conversion with the placeholder's
// flags, width and precision (the digits are bounded by the parser).
void AppendReal(CORE::STRING& out, const char* spec, int specLength, double value) {
    char format[32];
    std::snprintf(format, sizeof format, "%.*s", specLength, spec);
    char digits[512];
    std::snprintf(digits, sizeof digits, format, value);
    out += digits;
}

// Pads by hand, so the text's length isn't bound by a local buffer. "%-6s" with "abc" gives "abc"
// and three blanks; a text longer than the width is written whole.
void AppendText(CORE::STRING& out, const char* spec, int specLength, const char* text) {
    int width = 0;
    bool left = false;
    for (int i = 1; i < specLength - 1; ++i) {
        if (spec[i] == '-')
            left = true;
        else if (spec[i] >= '0' && spec[i] <= '9')
            width = width * 10 + (spec[i] - '0');
    }
    const int length = static_cast<int>(std::strlen(text));
    const CORE::STRING pad(' ', width > length ? width - length : 0);
    if (!left)
        out += pad;
    out += text;
    if (left)
        out += pad;
}

}  // namespace

CORE::STRING FillText(const char* pattern, std::initializer_list<TEXT_ARG> args) {
    CORE::STRING out;
    const TEXT_ARG* next = args.begin();
    const char* p = pattern != nullptr ? pattern : "";
    while (*p != 0) {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            out += p;
            break;
        }
        out.Append(p, static_cast<int>(percent - p));
        // A doubled percent sign uses up no argument.
        if (percent[1] == '%') {
            out += '%';
            p = percent + 2;
            continue;
        }
        const char* q = percent + 1;
        while (IsFlag(*q)) ++q;
        // At most three width digits are taken. In "%1234d" the 4 lands in the conversion's place,
        // so "%1234" is printed as it stands and "d" follows as plain text.
        int widthDigits = 0;
        while (*q >= '0' && *q <= '9' && widthDigits < 3) ++q, ++widthDigits;
        // A precision belongs to the floating-point kinds only.
        const char* precision = q;
        if (*q == '.') {
            ++q;
            int precisionDigits = 0;
            while (*q >= '0' && *q <= '9' && precisionDigits < 2) ++q, ++precisionDigits;
        }
        const char conversion = *q;
        const int specLength = static_cast<int>(q - percent) + 1;
        // strchr also finds the terminating zero, so the end of the pattern has to be excluded
        // explicitly, here and for wantsNumber.
        const bool wantsReal = conversion != 0 && std::strchr("feEgG", conversion) != nullptr;
        const bool hasPrecision = q != precision;
        const bool wantsText = conversion == 's' && !hasPrecision;
        const bool wantsNumber =
            std::strchr("diuxXc", conversion) != nullptr && conversion != 0 && !hasPrecision;
        const bool wants = wantsText || wantsNumber || wantsReal;
        // A number is an argument that is neither text nor real, so these two comparisons settle
        // all three kinds.
        const bool fills =
            wants && next != args.end() && next->IsText() == wantsText && next->IsReal() == wantsReal;
        // With the arguments "a" and "b", "%d %s" becomes "%d b": the mismatched "a" is passed
        // over so that "b" still meets its own placeholder.
        if (wants && next != args.end() && !fills)
            ++next;  // each placeholder has its argument's place, filled or not
        if (fills) {
            if (wantsReal)
                AppendReal(out, percent, specLength, next->Real());
            else if (wantsText)
                AppendText(out, percent, specLength, next->Text());
            else if (conversion == 'c')
                out += static_cast<char>(next->Number());
            else
                AppendNumber(out, percent, specLength, conversion, next->Number());
            ++next;
            p = q + 1;
        } else {
            // Not ours to fill: printed as it stands.
            out.Append(percent, conversion != 0 ? specLength : specLength - 1);
            p = conversion != 0 ? q + 1 : q;
        }
    }
    return out;
}

// The limit includes room for a terminator and must be at least 1: with limit 5, "abcd" stays
// whole and "abcde" becomes "abcd".
CORE::STRING Truncated(const char* text, int limit) {
    const int length = static_cast<int>(std::strlen(text));
    return length < limit ? CORE::STRING(text) : CORE::STRING::FromBytes(limit - 1, text);
}

CORE::STRING FillTextBounded(int limit, const char* pattern, std::initializer_list<TEXT_ARG> args) {
    const CORE::STRING full = FillText(pattern, args);
    return full.Length() < limit ? full : Truncated(full.c_str(), limit);
}

}  // namespace GAME
