/*
 * Walks the command line and matches each argument that begins with a dash against a fixed table
 * of names and number kinds. The text after the equals sign goes through a strict parse for its
 * kind. The first argument that fails ends the walk and becomes the message; unknown switches pass
 * unremarked.
 */
#include "shell/switch_values.h"

#include <strings.h>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

enum class KIND { WholeFromZero, WholeFromOne, Whole, Number };

struct NUMERIC_SWITCH {
    const char* name;
    KIND kind;
};

// The switches the program reads as numbers.
constexpr NUMERIC_SWITCH kSwitches[] = {
    {"framelimit", KIND::WholeFromZero},
    {"fixedframe", KIND::WholeFromOne},
    {"winw", KIND::WholeFromOne},
    {"winh", KIND::WholeFromOne},
    {"jpegquality", KIND::WholeFromZero},
    {"maxbitmapside", KIND::WholeFromZero},
    {"d8softlightsnum", KIND::WholeFromZero},
    {"vfslog", KIND::Whole},
    {"vfs_maxupgradegap", KIND::Whole},
    {"mftappendsize", KIND::Whole},
    {"mftcreationsize", KIND::Whole},
    {"o6scs", KIND::Whole},
    {"o6xcs", KIND::Whole},
    {"intersection_controller_epsilon", KIND::Number},
};

bool Reads(const char* text, KIND kind) {
    // Without this test an empty text would pass as 0: strtol converts nothing and leaves end on
    // the terminator.
    if (*text == '\0' || std::strchr(" \t\n", *text) != nullptr)
        return false;
    char* end = nullptr;
    // The conversions set errno on overflow but never clear it, so an older error would refuse a
    // good value.
    errno = 0;
    if (kind == KIND::Number) {
        const double value = std::strtod(text, &end);
        // strtod also reads "inf" and "nan" without an error, hence the finite test.
        return errno == 0 && *end == '\0' && std::isfinite(value);
    }
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    // Where long has 64 bits, 3000000000 converts without an error yet does not fit an int.
    if (value < INT_MIN || value > INT_MAX)
        return false;
    if (kind == KIND::WholeFromZero)
        return value >= 0;
    if (kind == KIND::WholeFromOne)
        return value >= 1;
    return true;
}

const char* Expected(KIND kind) {
    switch (kind) {
        case KIND::WholeFromZero:
            return "a whole number from 0 up";
        case KIND::WholeFromOne:
            return "a whole number from 1 up";
        case KIND::Whole:
            return "a whole number";
        default:
            return "a number";
    }
}

}  // namespace

std::string CheckSwitchValues(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument == nullptr || argument[0] != '-')
            continue;
        for (const NUMERIC_SWITCH& known : kSwitches) {
            const std::size_t length = std::strlen(known.name);
            if (strncasecmp(argument + 1, known.name, length) != 0)
                continue;
            const char* rest = argument + 1 + length;
            if (*rest != '\0' && *rest != '=')
                continue;  // a switch of another name ("-winwx")
            // A bare "-winw" gives an empty value and is refused, as is "-winw=0", since 0 is
            // below 1.
            const char* value = *rest == '=' ? rest + 1 : rest;
            if (!Reads(value, known.kind))
                return std::string("Bad value of the switch -") + known.name + ": \"" + value + "\" (" +
                       Expected(known.kind) + " is expected)";
        }
    }
    return {};
}
