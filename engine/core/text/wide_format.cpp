/*
 * Expands a UTF-16 printf format: FormatWideText copies plain characters, ReadSpec parses what
 * follows a '%', and AppendConversion fetches the argument and appends its text. Numbers are
 * printed by the narrow snprintf from a rebuilt specification and widened; text and characters are
 * padded here. A single va_list is passed by reference through the helpers, so arguments must be
 * fetched in format order and with the type the caller passed, or later conversions read the wrong
 * ones.
 */
#include "core/text/wide_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/system/codepage.h"

namespace CORE {

namespace {

enum class WIDTH_MODIFIER {
    None,
    Char,
    Short,
    Long,
    LongLong,
    LongDouble,
    IntMax,
    Size,
    PtrDiff,
    Wide,
    Int32
};

// One conversion specification after '%'.
struct SPEC {
    std::string flags;
    // -1 means not given, which differs from 0: precision 0 cuts a text to nothing.
    int width = -1;
    int precision = -1;
    WIDTH_MODIFIER modifier = WIDTH_MODIFIER::None;
    char conversion = 0;
    bool LeftAligned() const { return flags.find('-') != std::string::npos; }
};

bool IsAsciiIn(char16_t ch, const char* set) {
    // Tested before narrowing, because the cast drops the high byte: 0x0164 would otherwise pass
    // as 0x64, the letter d.
    if (ch == 0 || ch > 0x7F) {
        return false;
    }
    for (; *set != 0; ++set) {
        if (*set == static_cast<char>(ch)) {
            return true;
        }
    }
    return false;
}

int ReadNumber(const char16_t*& p) {
    int value = 0;
    while (*p >= u'0' && *p <= u'9') {
        // Stops growing at nine digits so that the int cannot overflow, yet still steps over the
        // rest: "12345678901" gives 123456789.
        if (value < 100000000) {
            value = value * 10 + (*p - u'0');
        }
        ++p;
    }
    return value;
}

bool StartsWith(const char16_t* p, const char16_t* prefix) {
    for (; *prefix != 0; ++p, ++prefix) {
        if (*p != *prefix) {
            return false;
        }
    }
    return true;
}

WIDTH_MODIFIER ReadModifier(const char16_t*& p) {
    struct ENTRY {
        const char16_t* text;
        int size;
        WIDTH_MODIFIER modifier;
    };
    // "hh" and "ll" must precede "h" and "l"; otherwise "%lld" would leave an l where ReadSpec
    // expects the conversion letter.
    static const ENTRY kModifiers[] = {
        {u"hh", 2, WIDTH_MODIFIER::Char},      {u"h", 1, WIDTH_MODIFIER::Short},
        {u"ll", 2, WIDTH_MODIFIER::LongLong},  {u"l", 1, WIDTH_MODIFIER::Long},
        {u"L", 1, WIDTH_MODIFIER::LongDouble}, {u"j", 1, WIDTH_MODIFIER::IntMax},
        {u"z", 1, WIDTH_MODIFIER::Size},       {u"t", 1, WIDTH_MODIFIER::PtrDiff},
        {u"w", 1, WIDTH_MODIFIER::Wide},       {u"I64", 3, WIDTH_MODIFIER::LongLong},
        {u"I32", 3, WIDTH_MODIFIER::Int32},
    };
    for (const ENTRY& entry : kModifiers) {
        if (StartsWith(p, entry.text)) {
            p += entry.size;
            return entry.modifier;
        }
    }
    return WIDTH_MODIFIER::None;
}

// The C printf specification for a numeric conversion of `spec`.
std::string NarrowSpec(const SPEC& spec, const char* lengthModifier) {
    // Width and precision from '*' are plain numbers by now, so snprintf needs just the value.
    // "%-8I64d" comes out as "%-8lld".
    std::string text = "%" + spec.flags;
    if (spec.width >= 0) {
        text += std::to_string(spec.width);
    }
    if (spec.precision >= 0) {
        text += "." + std::to_string(spec.precision);
    }
    text += lengthModifier;
    text += spec.conversion;
    return text;
}

void AppendAscii(std::u16string& out, const std::string& text) {
    for (char ch : text) {
        out += static_cast<char16_t>(static_cast<unsigned char>(ch));
    }
}

template <class T>
void AppendNumber(std::u16string& out, const SPEC& spec, const char* lengthModifier, T value) {
    std::string format = NarrowSpec(spec, lengthModifier);
    // The first pass only measures. An empty result is possible, as "%.0d" of 0 prints nothing.
    int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size <= 0) {
        return;
    }
    std::string text(size, '\0');
    std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
    AppendAscii(out, text);
}

std::u16string NarrowToWide(const char* text, int length) {
    int size = platform::MultiByteToWide(text, length, nullptr, 0);
    std::u16string wide(size, u'\0');
    platform::MultiByteToWide(text, length, wide.data(), size);
    return wide;
}

// Appends text (after precision) padded with spaces to the width.
void AppendPadded(std::u16string& out, const SPEC& spec, std::u16string text) {
    // The cut comes before the padding, so width 6 and precision 3 turn "abcdef" into three spaces
    // and "abc". Both count UTF-16 units.
    if (spec.precision >= 0 && static_cast<int>(text.size()) > spec.precision) {
        text.resize(spec.precision);
    }
    // The int comparison keeps an absent width of -1 from becoming a huge unsigned number.
    std::size_t pad = spec.width > static_cast<int>(text.size()) ? spec.width - text.size() : 0;
    if (spec.LeftAligned()) {
        out += text;
        out.append(pad, u' ');
    } else {
        out.append(pad, u' ');
        out += text;
    }
}

bool NarrowText(const SPEC& spec) {
    // An explicit modifier outranks the letter: h means narrow, l and w mean wide. Without one of
    // these "%s" takes char16_t text and "%S" takes char text.
    bool upper = spec.conversion == 'S' || spec.conversion == 'C';
    if (spec.modifier == WIDTH_MODIFIER::Short) {
        return true;
    }
    if (spec.modifier == WIDTH_MODIFIER::Long || spec.modifier == WIDTH_MODIFIER::Wide) {
        return false;
    }
    return upper;
}

void AppendInteger(std::u16string& out, const SPEC& spec, va_list& args) {
    bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
    switch (spec.modifier) {
        case WIDTH_MODIFIER::Long:
            return isSigned ? AppendNumber(out, spec, "l", va_arg(args, long))
                            : AppendNumber(out, spec, "l", va_arg(args, unsigned long));
        case WIDTH_MODIFIER::LongLong:
            return isSigned ? AppendNumber(out, spec, "ll", va_arg(args, long long))
                            : AppendNumber(out, spec, "ll", va_arg(args, unsigned long long));
        case WIDTH_MODIFIER::IntMax:
            return isSigned ? AppendNumber(out, spec, "j", va_arg(args, std::intmax_t))
                            : AppendNumber(out, spec, "j", va_arg(args, std::uintmax_t));
        case WIDTH_MODIFIER::Size:
            return isSigned ? AppendNumber(out, spec, "z", va_arg(args, std::ptrdiff_t))
                            : AppendNumber(out, spec, "z", va_arg(args, std::size_t));
        case WIDTH_MODIFIER::PtrDiff:
            return AppendNumber(out, spec, "t", va_arg(args, std::ptrdiff_t));
        case WIDTH_MODIFIER::Char:
            // Arguments narrower than int arrive promoted to int; the hh in the specification
            // makes snprintf convert the value back.
            return AppendNumber(out, spec, "hh", va_arg(args, int));
        case WIDTH_MODIFIER::Short:
            return AppendNumber(out, spec, "h", va_arg(args, int));
        // Int32 and Wide read a plain int, just like no modifier.
        default:
            return isSigned ? AppendNumber(out, spec, "", va_arg(args, int))
                            : AppendNumber(out, spec, "", va_arg(args, unsigned));
    }
}

void AppendText(std::u16string& out, const SPEC& spec, va_list& args) {
    if (NarrowText(spec)) {
        const char* text = va_arg(args, const char*);
        return AppendPadded(out, spec, NarrowToWide(text != nullptr ? text : "(null)", -1));
    }
    const char16_t* text = va_arg(args, const char16_t*);
    // "(null)" goes through the same cut and padding, so a null text under "%.3s" gives "(nu".
    AppendPadded(out, spec, text != nullptr ? std::u16string(text) : std::u16string(u"(null)"));
}

void AppendCharacter(std::u16string& out, const SPEC& spec, va_list& args) {
    int value = va_arg(args, int);
    SPEC padOnly = spec;
    // Precision does not apply to characters; if it were kept, "%.0c" would cut the character
    // away.
    padOnly.precision = -1;
    if (NarrowText(spec)) {
        char narrow = static_cast<char>(value);
        return AppendPadded(out, padOnly, NarrowToWide(&narrow, 1));
    }
    AppendPadded(out, padOnly, std::u16string(1, static_cast<char16_t>(value)));
}

// Reads flags, width, precision and modifier after '%'; false when no
// conversion letter follows.
bool ReadSpec(const char16_t*& p, SPEC& spec, va_list& args) {
    // '0' is taken as a flag here, so "%08d" gives the flag 0 and width 8.
    while (IsAsciiIn(*p, "-+ #0")) {
        spec.flags += static_cast<char>(*p++);
    }
    if (*p == u'*') {
        ++p;
        spec.width = va_arg(args, int);
        // As in C, a negative '*' width means left-aligned: -5 becomes the '-' flag and width 5.
        if (spec.width < 0) {
            spec.flags += '-';
            spec.width = -spec.width;
        }
    } else if (*p >= u'0' && *p <= u'9') {
        spec.width = ReadNumber(p);
    }
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            ++p;
            spec.precision = va_arg(args, int);
            spec.precision = spec.precision < 0 ? -1 : spec.precision;
        } else {
            // A '.' without digits reads as precision 0.
            spec.precision = ReadNumber(p);
        }
    }
    spec.modifier = ReadModifier(p);
    if (!IsAsciiIn(*p, "diuoxXcsSCpfFeEgGaAn")) {
        return false;
    }
    spec.conversion = static_cast<char>(*p++);
    return true;
}

void AppendConversion(std::u16string& out, const SPEC& spec, va_list& args) {
    switch (spec.conversion) {
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            return AppendInteger(out, spec, args);
        case 'c':
        case 'C':
            return AppendCharacter(out, spec, args);
        case 's':
        case 'S':
            return AppendText(out, spec, args);
        case 'p':
            return AppendNumber(out, spec, "", va_arg(args, void*));
        // The pointer is still fetched so that the next conversion finds its own argument.
        case 'n':
            // Writing through an argument pointer is never done.
            va_arg(args, void*);
            return;
        // Only the floating-point letters are left here, since ReadSpec lets no others through; a
        // float argument arrives as double.
        default:
            if (spec.modifier == WIDTH_MODIFIER::LongDouble) {
                return AppendNumber(out, spec, "L", va_arg(args, long double));
            }
            return AppendNumber(out, spec, "", va_arg(args, double));
    }
}

}  // namespace

std::u16string FormatWideText(const char16_t* format, va_list args) {
    std::u16string out;
    va_list list;
    // The copy leaves the caller's list unread and gives a real va_list to pass by reference;
    // where va_list is an array type, the parameter itself is only a pointer.
    va_copy(list, args);
    for (const char16_t* p = format; p != nullptr && *p != 0;) {
        if (*p != u'%') {
            out += *p++;
            continue;
        }
        const char16_t* start = p++;
        if (*p == u'%') {
            out += u'%';
            ++p;
            continue;
        }
        SPEC spec;
        if (!ReadSpec(p, spec, list)) {
            // A sequence without a valid conversion letter is copied as written: "%5q" outputs
            // "%5" here, and the q follows as a plain character.
            out.append(start, p);
            continue;
        }
        AppendConversion(out, spec, list);
    }
    va_end(list);
    return out;
}

}  // namespace CORE
