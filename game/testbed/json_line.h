#pragma once

// One JSON object on one line, written field by field in the order given:
// names and texts escaped, numbers in fixed formats (so the same state reads
// the same bytes on every run), arrays of numbers.

#include <string>

namespace TESTBED {

class JSON_LINE {
public:
    JSON_LINE& Text(const char* name, const std::string& value);
    JSON_LINE& Whole(const char* name, long long value);
    JSON_LINE& Flag(const char* name, bool value);
    // Six significant digits at most (-0 and non-finite values as 0 and null).
    JSON_LINE& Number(const char* name, double value);
    JSON_LINE& Numbers(const char* name, const double* values, int count);
    // The object's text, without the line end.
    std::string Done() const { return text_ + "}"; }

    // The text as a JSON string, quotes included.
    static std::string Quoted(const std::string& text);
    static std::string FormatNumber(double value);

private:
    void Name(const char* name);
    std::string text_ = "{";
};

}  // namespace TESTBED
