#include "base/param_string.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using GAME::PARAM_STRING;

struct GROUP_CASE {
    const char* text;
    const char* group;
    const char* key;
    float expected;
};

TEST(ParamString, ReadsKeysOfTheSelectedGroup) {
    const GROUP_CASE cases[] = {
        {"(Speed=2.3,Dir=180)", nullptr, "Speed", 2.3f},
        {"(Speed=2.3,Dir=180)", nullptr, "Dir", 180.0f},
        {"Speed(Min=2,Max=6,Time=12),Rotate(Time=24)", "Speed", "Time", 12.0f},
        {"Speed(Min=2,Max=6,Time=12),Rotate(Time=24)", "Rotate", "Time", 24.0f},
        {"Speed(Min=2,Max=6,Time=12),Rotate(Time=24)", nullptr, "Max", 6.0f},
        // The value runs to the next comma; spaces before a number are skipped.
        {"( Speed = 7 ,Dir=1)", nullptr, "Speed", 7.0f},
        // A malformed number reads as 0, a trailing rest is ignored.
        {"(Speed=abc)", nullptr, "Speed", 0.0f},
        {"(Speed=4km)", nullptr, "Speed", 4.0f},
        // The key's first occurrence: "Time" inside "SpeedTime" counts.
        {"(SpeedTime=5,Time=9)", nullptr, "Time", 5.0f},
    };
    for (const GROUP_CASE& c : cases) {
        PARAM_STRING p;
        p.Parse(c.text);
        ASSERT_TRUE(p.SelectGroup(c.group)) << c.text;
        EXPECT_FLOAT_EQ(p.GetFloat(c.key, -1.0f), c.expected) << c.text << " " << c.key;
    }
}

TEST(ParamString, MissingPartsGiveTheDefault) {
    PARAM_STRING p;
    p.Parse("Speed(Min=2");  // no closing bracket: no group
    EXPECT_FALSE(p.SelectGroup("Speed"));
    EXPECT_EQ(p.GetInt("Min", 17), 17);
    p.Parse("(Speed=2,Dir=1)");
    EXPECT_FLOAT_EQ(p.GetFloat("Speed", 5.0f), 5.0f) << "no group selected yet";
    EXPECT_FALSE(p.SelectGroup("Rotate"));
    ASSERT_TRUE(p.SelectGroup(nullptr));
    EXPECT_EQ(p.GetInt("Time", 24), 24);  // no key
    p.Parse("(Speed,Dir=3)");
    ASSERT_TRUE(p.SelectGroup(nullptr));
    // The "=" after the key's occurrence belongs to the next key: atoi reads 3.
    EXPECT_EQ(p.GetInt("Speed", -1), 3);
    p.Parse("(Dir=1)Speed=4");
    ASSERT_TRUE(p.SelectGroup(nullptr));
    EXPECT_EQ(p.GetInt("Speed", -1), -1) << "keys outside the group do not count";
    p.Parse("");
    EXPECT_FALSE(p.SelectGroup(nullptr));
    EXPECT_FLOAT_EQ(p.GetFloat("Speed", 0.5f), 0.5f);
}

TEST(ParamString, IntegersSaturateInsteadOfOverflowing) {
    PARAM_STRING p;
    p.Parse("(A=99999999999,B=-99999999999,C=-12)");
    ASSERT_TRUE(p.SelectGroup(nullptr));
    EXPECT_EQ(p.GetInt("A", 0), INT32_MAX);
    EXPECT_EQ(p.GetInt("B", 0), INT32_MIN);
    EXPECT_EQ(p.GetInt("C", 0), -12);
}

}  // namespace
