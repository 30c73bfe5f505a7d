// The console wrappers: how each kind reads its text and prints its value.

#include "console/language/wrappers.h"

#include <gtest/gtest.h>

#include <string>

#include "core/runtime/settings.h"

namespace {

// Returns std::string, so EXPECT_EQ compares characters and the text outlives the local STRING it
// was read into.
std::string ValueText(const CONSOLE::VARIABLE_WRAPPER& wrapper) {
    CORE::STRING value;
    wrapper.GetValue(value);
    return value.c_str();
}

TEST(WrappersTest, BoolReadsTrueOnAndNonZeroNumbers) {
    struct CASE {
        const char* text;
        int expected;
    };
    // 4294967296 is 2^32, whose low 32 bits are all zero, so a read cut to 32 bits would give 0
    // and fail the row. "yes" is neither an accepted word nor a number, so it reads as 0.
    const CASE cases[] = {{"ON", 1},    {"True", 1}, {"2", 1}, {"-1", 1},  {"4294967296", 1}, {"off", 0},
                          {"false", 0}, {"0", 0},    {"", 0},  {"yes", 0}, {"no", 0}};
    // Starts at 7, neither 0 nor 1, so the first row passes only if Invoke really stores a 1.
    int flag = 7;
    CONSOLE::BOOL_WRAPPER wrapper(&flag);
    for (const CASE& c : cases) {
        wrapper.Invoke(c.text);
        EXPECT_EQ(flag, c.expected) << c.text;
        EXPECT_EQ(ValueText(wrapper), c.expected ? "TRUE" : "FALSE");
    }
}

TEST(WrappersTest, NumbersParseAndPrintInTheirForms) {
    float f = 0;
    CONSOLE::FP_NUMERIC_WRAPPER<float> fw(&f);
    int i = 0;
    CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int> iw(&i);
    unsigned u = 0;
    CONSOLE::INTEGRAL_NUMERIC_WRAPPER<unsigned> uw(&u);
    struct CASE {
        CONSOLE::VARIABLE_WRAPPER* wrapper;
        const char* text;
        const char* printed;
    };
    // Floats print with few digits and no trailing zeros, so 10000000 becomes 1e+07. Integers stop
    // at the first character that is not a digit (12abc gives 12). 4000000000 lies above the int
    // maximum, so the unsigned kind must not saturate there, and -1 wraps to 2^32 - 1.
    const CASE cases[] = {
        {&fw, "0.1", "0.1"},
        {&fw, "10000000", "1e+07"},
        {&fw, "2.50", "2.5"},
        {&fw, "abc", "0"},
        {&iw, "12abc", "12"},
        {&iw, "-7", "-7"},
        {&iw, "99999999999", "2147483647"},  // a 32-bit atol saturates
        {&uw, "4000000000", "4000000000"},
        {&uw, "-1", "4294967295"},
    };
    for (const CASE& c : cases) {
        c.wrapper->Invoke(c.text);
        EXPECT_EQ(ValueText(*c.wrapper), c.printed) << c.text;
    }
    // The last row left -1 in u; this checks the variable itself, not only its printed form.
    EXPECT_EQ(u, 4294967295u);
}

TEST(WrappersTest, ColourChannelsRoundTripThroughTheirByteForm) {
    float rgb[3] = {0.5f, 0.5f, 0.5f};
    CONSOLE::FRGB_WRAPPER wrapper(rgb);
    wrapper.Invoke("(255,128,0)");
    EXPECT_NEAR(rgb[0], 1.0f, 1e-6f);
    EXPECT_LT(rgb[0], 1.0f);  // the scale is just under 1/255
    EXPECT_NEAR(rgb[1], 0.502f, 1e-3f);
    EXPECT_EQ(rgb[2], 0.0f);
    EXPECT_EQ(ValueText(wrapper), "(255,128,0)");
    // Tries every byte value, because a scale just under 1/255 could bring a channel back one
    // lower when the fraction is dropped on printing.
    for (int channel = 0; channel <= 255; ++channel) {
        const std::string text = "(" + std::to_string(channel) + ",0,0)";
        wrapper.Invoke(text.c_str());
        EXPECT_EQ(ValueText(wrapper), text);
    }
}

TEST(WrappersTest, ColoursAndVectorsWithFewerThanThreeNumbersKeepTheirValue) {
    float rgb[3] = {1.0f, 0.0f, 0.5f};
    CONSOLE::FRGB_WRAPPER colour(rgb);
    VECTOR3 v{1, 2, 3};
    CONSOLE::VECTOR3_WRAPPER vector(&v);
    // The third text has three numbers but no parentheses, and it too must leave the targets
    // alone.
    for (const char* text : {"(10,20)", "", "10,20,30", "(a,b,c)"}) {
        colour.Invoke(text);
        vector.Invoke(text);
        // The initial 0.5 gives 0.5 * 255 = 127.5, printed as 127.
        EXPECT_EQ(ValueText(colour), "(255,0,127)") << text;
        EXPECT_EQ(ValueText(vector), "(1,2,3)") << text;
    }
    vector.Invoke("(0.5,-2,1e3)");
    EXPECT_EQ(ValueText(vector), "(0.5,-2,1000)");
}

// Targets of the function-pointer kinds.
CORE::STRING g_text = "fixed";
// At namespace scope so that the lambdas below need no capture; a capturing lambda does not
// convert to a function pointer.
VECTOR3 g_vector{0, 0, 0};
int g_setterCalls = 0;

TEST(WrappersTest, FunctionKinds) {
    // The setter drops its text, so Invoke cannot change what the getter answers.
    CONSOLE::BIFUNCTIONAL_WRAPPER readOnly([](const CORE::STRING&) {}, [] { return g_text; });
    readOnly.Invoke("other");
    EXPECT_EQ(ValueText(readOnly), "fixed");

    CONSOLE::BIFUNCTIONAL_VECTOR3_WRAPPER vector(
        [](const VECTOR3& v) {
            g_vector = v;
            ++g_setterCalls;
        },
        [] { return g_vector; });
    // Two numbers do not make a vector, so the setter must not run at all.
    vector.Invoke("(1,2)");
    EXPECT_EQ(g_setterCalls, 0);
    vector.Invoke("(1,2,3)");
    EXPECT_EQ(ValueText(vector), "(1,2,3)");

    CONSOLE::FUNCTIONAL_STRING_ARRAY_WRAPPER list([] { return CORE::ARRAY<CORE::STRING>{"a", "b c"}; });
    list.Invoke("ignored");
    EXPECT_EQ(ValueText(list), "'a', 'b c'");

    CONSOLE::SETTINGSTRING_WRAPPER setting("t_console_setting");
    EXPECT_EQ(ValueText(setting), "");
    setting.Invoke("on");
    // Reads the settings store directly, to show that Invoke wrote there and not just into the
    // wrapper.
    EXPECT_EQ(std::string(CORE::GetSetting("t_console_setting", "")), "on");
    EXPECT_EQ(ValueText(setting), "on");
}

TEST(WrappersTest, ClonesAreIndependentCopies) {
    CONSOLE::AUTOSTRING_WRAPPER original("one");
    CONSOLE::FUNCTION_WRAPPER* copy = original.Clone();
    copy->Invoke("two");
    EXPECT_EQ(ValueText(original), "one");
    // Clone answers the base type FUNCTION_WRAPPER, while ValueText needs a VARIABLE_WRAPPER,
    // hence the cast.
    EXPECT_EQ(ValueText(*dynamic_cast<CONSOLE::VARIABLE_WRAPPER*>(copy)), "two");
    delete copy;
}

}  // namespace
