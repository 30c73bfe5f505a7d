/*
 * Reads value texts into numbers and writes their sum as text. Each number carries a double, plus
 * an exact 64-bit integer when the text allows one; the sum uses the integers if both sides have
 * them and the result fits, otherwise the doubles. A difference is formed by negating one operand
 * before adding.
 */
#include "console/language/value_arithmetic.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace CONSOLE {

namespace {

// Integers up to this magnitude are exact in a double.
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53

CORE::STRING FormatReal(double value) {
    char buffer[64];
    // Whole values are written here because to_chars picks the shorter form and would turn 100000
    // into "1e+05".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < kExactIntegerLimit) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    *result.ptr = '\0';
    return buffer;
}

}  // namespace

CONSOLE_NUMBER ReadConsoleNumber(const char* text) {
    CONSOLE_NUMBER number;
    number.real = std::atof(text);
    const char* start = text;
    while (std::isspace(static_cast<unsigned char>(*start))) ++start;
    const char* digits = (*start == '+' || *start == '-') ? start + 1 : start;
    // Without a digit strtoll stops at once, and an empty text would then pass the end test below
    // as a whole 0.
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return number;
    char* end = nullptr;
    errno = 0;
    const long long integer = std::strtoll(start, &end, 10);
    if (errno == 0 && *end == '\0') {
        number.whole = true;
        number.integer = integer;
    }
    return number;
}

CONSOLE_NUMBER NegateConsoleNumber(const CONSOLE_NUMBER& number) {
    CONSOLE_NUMBER negated;
    negated.real = -number.real;
    // LLONG_MIN has no positive counterpart in 64 bits, so its negation is kept only as a double.
    negated.whole = number.whole && number.integer != LLONG_MIN;
    negated.integer = negated.whole ? -number.integer : 0;
    return negated;
}

CORE::STRING AddConsoleNumbers(const CONSOLE_NUMBER& a, const CONSOLE_NUMBER& b) {
    long long sum = 0;
    if (a.whole && b.whole && !__builtin_add_overflow(a.integer, b.integer, &sum)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lld", sum);
        return buffer;
    }
    return FormatReal(a.real + b.real);
}

}  // namespace CONSOLE
