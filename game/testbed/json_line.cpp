/*
 * Builds one JSON object as a growing string that starts at the opening brace. Each field method
 * has Name write the separator and the key, appends its value and returns the object so that calls
 * chain. Done closes a copy, so the line itself stays open.
 */
#include "testbed/json_line.h"

#include <cmath>
#include <cstdio>

namespace TESTBED {

std::string JSON_LINE::Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // A signed char would make bytes from 0x80 up negative, and the control-character test
        // below would catch them.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JSON_LINE::FormatNumber(double value) {
    // JSON has no number for infinity or NaN.
    if (!std::isfinite(value))
        return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    const std::string written = text;
    // Only a written "-0" loses its sign; -1e-9 stays "-1e-09".
    return written == "-0" ? "0" : written;
}

void JSON_LINE::Name(const char* name) {
    // A length of 1 is the brace alone, so the first field gets no comma.
    if (text_.size() > 1)
        text_ += ',';
    text_ += Quoted(name);
    text_ += ':';
}

JSON_LINE& JSON_LINE::Text(const char* name, const std::string& value) {
    Name(name);
    text_ += Quoted(value);
    return *this;
}

JSON_LINE& JSON_LINE::Whole(const char* name, long long value) {
    Name(name);
    text_ += std::to_string(value);
    return *this;
}

JSON_LINE& JSON_LINE::Flag(const char* name, bool value) {
    Name(name);
    text_ += value ? "true" : "false";
    return *this;
}

JSON_LINE& JSON_LINE::Number(const char* name, double value) {
    Name(name);
    text_ += FormatNumber(value);
    return *this;
}

JSON_LINE& JSON_LINE::Numbers(const char* name, const double* values, int count) {
    Name(name);
    text_ += '[';
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text_ += ',';
        text_ += FormatNumber(values[i]);
    }
    text_ += ']';
    return *this;
}

}  // namespace TESTBED
