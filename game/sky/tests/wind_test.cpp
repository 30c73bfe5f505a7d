/*
 * Checks the wind models from the outside: by name, by parameter string and by clock value. Winds
 * are made through the lookup functions and driven with Update, and the tests then read the public
 * speed, direction and vector. Expected values follow from periods of 2^Time milliseconds, so a
 * quarter of a period is a quarter turn. The models register themselves through static objects, so
 * no set-up is needed before a lookup.
 */
#include "sky/wind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "base/wind_names.h"

namespace {

using SKY::CreateWindByName;

// The names the definition reader lets through are exactly the models made here.
TEST(Wind, TheDefinitionsWindNamesAreExactlyTheModels) {
    // The count and the second loop work together: the count shows a model too many or too few,
    // and the loop shows a listed name that has no model.
    int models = 0;
    for (const SKY::WIND_FACTORY* f = SKY::WIND_FACTORY::First(); f != nullptr; f = f->Next()) {
        EXPECT_TRUE(GAME::IsWindModelName(f->Name().c_str())) << f->Name().c_str();
        ++models;
    }
    EXPECT_EQ(models, static_cast<int>(GAME::kWindModelNames.size()));
    for (const char* name : GAME::kWindModelNames) EXPECT_TRUE(SKY::IsKnownWindName(name)) << name;
}

// The speed here is the one expected after clamping, so it can differ from the one in the
// parameters: 45 becomes 30 and -3 becomes 0.
struct CONSTANT_CASE {
    const char* name;
    const char* parameters;
    float speed, x, y;
};

// Dir is a compass angle, clockwise from +y: 90 blows towards +x, 180 towards -y and 270 towards
// -x.
TEST(Wind, ConstantWindsFromTheirParameters) {
    const CONSTANT_CASE cases[] = {
        {"Constant", "(Speed=2.3,Dir=180)", 2.3f, 0.0f, -2.3f},
        {"cOnStAnT", "(Speed=2.3,Dir=180)", 2.3f, 0.0f, -2.3f},
        {"CONSTANT", "(Speed=45,Dir=90)", 30.0f, 30.0f, 0.0f},
        {"Constant", "(Speed=-3,Dir=90)", 0.0f, 0.0f, 0.0f},
        {"Constant", "(Speed=3.0,Dir=270)", 3.0f, -3.0f, 0.0f},
        {"Constant", "", 0.0f, 0.0f, 0.0f},
        {"RotateConstant", "", 0.0f, 0.0f, 0.0f},
        {"Rotate", "", 0.0f, 0.0f, 0.0f},
    };
    for (const CONSTANT_CASE& c : cases) {
        auto wind = CreateWindByName(c.name, c.parameters);
        ASSERT_NE(wind, nullptr) << c.name;
        // The clock value is arbitrary. A constant wind ignores it, and the two turning models
        // have speed 0 here, so their vector is zero at any phase.
        wind->Update(123456);
        EXPECT_NEAR(wind->speed, c.speed, 1e-5f) << c.name << c.parameters;
        EXPECT_NEAR(wind->vector[0], c.x, 1e-5f) << c.name << c.parameters;
        EXPECT_NEAR(wind->vector[1], c.y, 1e-5f) << c.name << c.parameters;
    }
}

// Time=10 gives a period of 1024 ms: 256 is a quarter turn, 512 a half, and 1024 and 1280 repeat 0
// and 256. The clock values jump back and forth because an update depends on the given clock and
// not on the one before.
TEST(Wind, RotateConstantTurnsOncePerPeriod) {
    auto wind = CreateWindByName("RotateConstant", "(Speed=10,Time=10)");
    ASSERT_NE(wind, nullptr);
    struct AT {
        std::uint32_t clock;
        float x, y;
    };
    for (const AT& at : {AT{0, 10, 0}, AT{1024, 10, 0}, AT{256, 0, 10}, AT{1280, 0, 10}, AT{512, -10, 0}}) {
        wind->Update(at.clock);
        EXPECT_NEAR(wind->vector[0], at.x, 1e-4f) << at.clock;
        EXPECT_NEAR(wind->vector[1], at.y, 1e-4f) << at.clock;
        EXPECT_FLOAT_EQ(wind->speed, 10.0f);
    }
    // A clone runs on independently.
    auto copy = wind->Clone();
    // The two are set to different phases before either is read, so shared state would show in one
    // of the results.
    copy->Update(256);
    wind->Update(0);
    EXPECT_NEAR(copy->vector[1], 10.0f, 1e-4f);
    EXPECT_NEAR(wind->vector[1], 0.0f, 1e-4f);
}

// Min=2 and Max=6 give a mean of 4 and a half range of 2. With Time=12 the period is 4096 ms, so
// the speed is 6 at 0, 2 at 2048 and 6 again at 4096.
TEST(Wind, RotateSwingsBetweenMaxAndMin) {
    auto wind = CreateWindByName("Rotate", "Speed(Min=2,Max=6,Time=12),Rotate(Time=24)");
    ASSERT_NE(wind, nullptr);
    // Read before any Update: a new wind already carries the speed of clock 0.
    EXPECT_FLOAT_EQ(wind->speed, 6.0f);
    for (const auto& [clock, speed] : {std::pair{0u, 6.0f}, std::pair{2048u, 2.0f}, std::pair{4096u, 6.0f}}) {
        wind->Update(clock);
        EXPECT_NEAR(wind->speed, speed, 1e-4f) << clock;
    }
    // Without a "Speed" group the "Rotate" group is still read: calm, turning.
    auto calm = CreateWindByName("Rotate", "Rotate(Time=4)");
    calm->Update(4);
    EXPECT_FLOAT_EQ(calm->speed, 0.0f);
    // The direction is tested because the vector of a calm wind is zero whichever way it turns.
    // Time=4 is a period of 16 ms, so clock 4 is a quarter turn.
    EXPECT_NEAR(calm->direction[1], 1.0f, 1e-4f);
}

TEST(Wind, UnknownNamesGiveNullAndTheMissionACalmWind) {
    EXPECT_EQ(CreateWindByName("Gale", "(Speed=5)"), nullptr);
    EXPECT_EQ(CreateWindByName(nullptr, "(Speed=5)"), nullptr);
    EXPECT_FALSE(SKY::IsKnownWindName("Gale"));
    EXPECT_TRUE(SKY::IsKnownWindName("rotate"));
    auto current = SKY::CreateCurrentWind("Gale", "(Speed=5)");
    ASSERT_NE(current, nullptr);
    current->Update(1000);
    EXPECT_FLOAT_EQ(current->speed, 0.0f);
    EXPECT_FLOAT_EQ(current->vector[0], 0.0f);
    EXPECT_FLOAT_EQ(current->vector[1], 0.0f);
}

TEST(Wind, PeriodsPastThirtyBitsAreClamped) {
    EXPECT_EQ(SKY::PeriodMask(10), 1023u);
    // 31 is cut to 30, while 42 first loses its upper bits (42 & 31 = 10) and so gives the mask of
    // 10.
    EXPECT_EQ(SKY::PeriodMask(31), (1u << 30) - 1u);
    EXPECT_EQ(SKY::PeriodMask(42), 1023u);  // shift counts wrap modulo 32
    EXPECT_GT(SKY::PeriodStep(31), 0.0f);
    auto wind = CreateWindByName("RotateConstant", "(Speed=5,Time=31)");
    // The highest clock value leaves the largest masked phase, close to a full turn, where the
    // direction must still have a length of about 1.
    wind->Update(0xFFFFFFFFu);
    EXPECT_TRUE(std::isfinite(wind->vector[0]));
    EXPECT_NEAR(std::hypot(wind->vector[0], wind->vector[1]), 5.0f, 1e-3f);
}

}  // namespace
