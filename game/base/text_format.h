#pragma once

// Filling the placeholders of data texts (bug-table patterns, game texts).
// A data text is never a format string: a placeholder (%s, %d, %i, %u, %x,
// %c with optional flags and width; %f, %e, %g with optional flags, width
// and precision; and %%) takes the argument at its place
// in order and is filled only when that argument is of its kind; every other
// placeholder, and one whose argument is missing or of another kind, is
// printed as it stands.

#include <cstdint>
#include <initializer_list>

#include "core/text/strings.h"

namespace GAME {

class TEXT_ARG {
public:
    TEXT_ARG(const char* text) : text_(text != nullptr ? text : ""), isText_(true) {}
    TEXT_ARG(const CORE::STRING& text) : TEXT_ARG(text.c_str()) {}
    TEXT_ARG(int value) : number_(value) {}
    TEXT_ARG(unsigned value) : number_(value) {}
    TEXT_ARG(long value) : number_(value) {}
    TEXT_ARG(double value) : real_(value), isReal_(true) {}

    bool IsText() const { return isText_; }
    bool IsReal() const { return isReal_; }
    const char* Text() const { return text_; }
    std::int64_t Number() const { return number_; }
    double Real() const { return real_; }

private:
    const char* text_ = nullptr;
    std::int64_t number_ = 0;
    double real_ = 0.0;
    bool isText_ = false;
    bool isReal_ = false;
};

CORE::STRING FillText(const char* pattern, std::initializer_list<TEXT_ARG> args);

// FillText cut to at most limit - 1 bytes (the fixed buffers of reports).
CORE::STRING FillTextBounded(int limit, const char* pattern, std::initializer_list<TEXT_ARG> args);

// The first limit - 1 bytes of the text.
CORE::STRING Truncated(const char* text, int limit);

}  // namespace GAME
