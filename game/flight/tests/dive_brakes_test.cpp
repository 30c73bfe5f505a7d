// The dive brakes on FIGHTER1 given them and on FIGHTER1 as built (no
// brakes): out, they add their drag and a pitching moment; on a type
// without them, or kept in, the flight is FIGHTER1's to the bit.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fighter_in_flight.h"
#include "flight/testing/dive_brake_type.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::TEST_PLANE;

class DiveBrakes : public FLIGHT_TESTING::FIGHTER_IN_FLIGHT {
protected:
    void SetUp() override {
        FIGHTER_IN_FLIGHT::SetUp();
        image_ = FLIGHT_TESTING::DiveBrakeImage(*file_.Data());
        ASSERT_FALSE(image_.empty());
        diver_ = FLIGHT_TESTING::View(image_);
    }
    // Cruising at 2,000 m with the brakes out or in, for the steps.
    void Cruise(TEST_PLANE& plane, bool diver, bool out, int steps) {
        Fly(plane, 1, 2000.0, diver ? &diver_ : nullptr);
        plane.stepCount = 61;
        if (out)
            plane.ExtendDiveBrakes();
        EXPECT_EQ(plane.Run(steps), steps);
    }

    std::string image_;
    PLN_PHYS_DATA diver_;
};

TEST_F(DiveBrakes, OnlyATypeWithThemPutsThemOut) {
    TEST_PLANE plain, diver;
    Fly(plain, 1);
    Fly(diver, 1, 2000.0, &diver_);
    EXPECT_EQ(plain.ExtendDiveBrakes(), 0);
    EXPECT_EQ(diver.ExtendDiveBrakes(), 1);
    EXPECT_EQ(diver.RetractDiveBrakes(), 0);
    // The image keeps FIGHTER1's size.
    EXPECT_EQ(image_.size(), file_.Data()->size);
    EXPECT_FALSE(FLIGHT_TESTING::FitDiveBrakes(nullptr, 0));
}

// 250 steps (5 s) at cruise: out, the brakes cost the plane speed and pitch
// its nose up; in, or on FIGHTER1, nothing differs from FIGHTER1 with none.
TEST_F(DiveBrakes, OutTheyHoldThePlaneBackAndPitchIt) {
    constexpr int kSteps = 250;
    TEST_PLANE reference;
    Cruise(reference, false, false, kSteps);
    struct CASE {
        bool diver, out, braked;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.diver ? "diver" : "fighter") + (c.out ? " out" : " in"));
        TEST_PLANE plane;
        Cruise(plane, c.diver, c.out, kSteps);
        ASSERT_EQ(plane.FirstNonFinite(), nullptr);
        if (!c.braked) {
            EXPECT_EQ(std::memcmp(plane.worldPosition, reference.worldPosition, sizeof plane.worldPosition),
                      0);
            EXPECT_EQ(plane.trueAirspeed, reference.trueAirspeed);
            continue;
        }
        // About 114 m/s down to 107, the nose some 10 degrees up.
        EXPECT_LT(plane.trueAirspeed, reference.trueAirspeed - 5.0f);
        EXPECT_GT(plane.attitude.pitchAngle, reference.attitude.pitchAngle + 0.1f);
    }
}

}  // namespace
