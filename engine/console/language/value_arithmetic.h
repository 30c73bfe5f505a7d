#pragma once

// The arithmetic of the console's inc, dec, add and sub on value texts.
// Whole numbers stay whole and exact ("999999" + 1 is "1000000"); any other
// value is computed in double precision and written in the shortest form
// that reads back as the same double ("2.50" + 0 is "2.5", "1234567.25" + 1
// is "1234568.25").

#include "core/text/strings.h"

namespace CONSOLE {

struct CONSOLE_NUMBER {
    bool whole = false;     // the text is an integer within 64 bits
    long long integer = 0;  // its value when whole
    double real = 0;        // the value (atof of the text)
};

// The number a value text stands for: whole for an optional sign and digits
// only (leading white space allowed); anything else counts as atof reads it.
CONSOLE_NUMBER ReadConsoleNumber(const char* text);
CONSOLE_NUMBER NegateConsoleNumber(const CONSOLE_NUMBER& number);
// The sum written as a value text.
CORE::STRING AddConsoleNumbers(const CONSOLE_NUMBER& a, const CONSOLE_NUMBER& b);

}  // namespace CONSOLE
