// One JSON object a line: fields in the order written, texts escaped,
// numbers in one fixed form.

#include "testbed/json_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using TESTBED::JSON_LINE;

TEST(JsonLine, FieldsStandInTheOrderWrittenOnOneLine) {
    // Six significant digits cut 424.5071 to 424.507, while -2000.0 loses its fraction altogether.
    const double place[3] = {-2000.0, 424.5071, 99.01};
    const std::string line = JSON_LINE()
                                 .Whole("frame", 100)
                                 .Text("name", "Fighter One(0)")
                                 .Flag("player", true)
                                 .Numbers("position", place, 3)
                                 .Number("heading", 0.25)
                                 .Done();
    EXPECT_EQ(line,
              "{\"frame\":100,\"name\":\"Fighter One(0)\",\"player\":true,\"position\":[-2000,424.507,99.01],"
              "\"heading\":0.25}");
    // An object without fields still closes properly, with no stray comma.
    EXPECT_EQ(JSON_LINE().Done(), "{}");
}

TEST(JsonLine, TextsAreEscapedSoThatNoNameBreaksItsLine) {
    struct CASE {
        const char* text;
        const char* quoted;
    };
    for (const CASE& c : {CASE{"plain", "\"plain\""}, CASE{"a \"b\"", "\"a \\\"b\\\"\""},
                          CASE{"back\\slash", "\"back\\\\slash\""}, CASE{"two\nlines", "\"two\\u000alines\""},
                          CASE{"tab\tend\r", "\"tab\\u0009end\\u000d\""}}) {
        EXPECT_EQ(JSON_LINE::Quoted(c.text), c.quoted) << c.text;
    }
}

TEST(JsonLine, NumbersHaveSixSignificantDigitsAndNoNegativeZero) {
    struct CASE {
        double value;
        const char* text;
    };
    // 244.81834 keeps six digits as 244.818, and 1e7 would need eight, so it turns to exponent
    // form. JSON has no way to write NaN or infinity, so both become null and the line can still
    // be parsed.
    for (const CASE& c : {CASE{0.0, "0"}, CASE{-0.0, "0"}, CASE{1.0, "1"}, CASE{0.1234567, "0.123457"},
                          CASE{244.81834, "244.818"}, CASE{-3.0571e-14, "-3.0571e-14"}, CASE{1e7, "1e+07"},
                          CASE{std::numeric_limits<double>::quiet_NaN(), "null"},
                          CASE{std::numeric_limits<double>::infinity(), "null"}}) {
        EXPECT_EQ(JSON_LINE::FormatNumber(c.value), c.text) << c.value;
    }
}

}  // namespace
