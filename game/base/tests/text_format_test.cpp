#include "base/text_format.h"

#include <gtest/gtest.h>

namespace {

struct FILL_CASE {
    const char* pattern;
    const char* expected;
};

TEST(TextFormat, FloatingPointPlaceholdersTakeOnlyFloatingPointArguments) {
    const FILL_CASE cases[] = {
        {"%.1f g", "-3.0 g"}, {"[%6.2f]", "[ -3.00]"}, {"%g", "-3"}, {"%f", "-3.000000"},
        {"%d", "%d"},      // a number placeholder never takes a floating-point argument
        {"%s", "%s"},      // nor does a text placeholder
        {"%.3d", "%.3d"},  // a precision belongs to the floating-point kinds
        {"%.1f%%", "-3.0%"},
    };
    for (const FILL_CASE& c : cases)
        EXPECT_STREQ(GAME::FillText(c.pattern, {-3.0}).c_str(), c.expected) << c.pattern;
}

TEST(TextFormat, OtherKindsDoNotFillAFloatingPointPlaceholder) {
    EXPECT_STREQ(GAME::FillText("%.1f and %d", {5, 7}).c_str(), "%.1f and 7");
    EXPECT_STREQ(GAME::FillText("%.1f", {"text"}).c_str(), "%.1f");
    EXPECT_STREQ(GAME::FillText("%d then %.1f", {2, 5.0}).c_str(), "2 then 5.0");
    // A floating-point placeholder holds its argument's place, filled or not.
    EXPECT_STREQ(GAME::FillText("%f %s", {"x"}).c_str(), "%f %s");
}

}  // namespace
