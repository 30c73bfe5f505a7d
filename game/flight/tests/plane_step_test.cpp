#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

// A plane simulated here, flying, over the basic type with an airframe good
// for 400 m/s and +8 / -4 g.
class PlaneStep : public ::testing::Test {
protected:
    void SetUp() override {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("maxDiveSpeed", 400);
        w.Set("gLimitPositive", 8);
        w.Set("gLimitNegative", -4);
        image_ = FLIGHT_TESTING::Image(w);
        data_ = FLIGHT_TESTING::View(image_);
        ASSERT_TRUE(model_.Setup(&data_));
        model_.simMode = 3;
        model_.flightState = 1;
    }

    std::string image_;
    PLN_PHYS_DATA data_;
    PLN_PHYS model_;
};

TEST_F(PlaneStep, AFailedSetUpAnswersFalse) {
    GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
    GAMEDATA::PHYS_MOUNTING unknown;
    unknown.type = 13;
    w.SetMounting(unknown);
    const std::string image = FLIGHT_TESTING::Image(w);
    const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
    PLN_PHYS failed;
    ASSERT_FALSE(failed.Setup(&data));
    failed.simMode = 3;
    EXPECT_FALSE(failed.Step());
    failed.simMode = 0;
    EXPECT_FALSE(failed.StepReplica());
    EXPECT_TRUE(model_.Step());
}

TEST_F(PlaneStep, NegativeGAccumulator) {
    const struct {
        int option, level;
        float load, start, expected;
    } cases[] = {
        {0, 0, -1.0f, 50.0f, 0.0f},    {1, 0, 1.0f, 10.0f, 8.2f},  {1, 0, 1.0f, 1.0f, 0.0f},
        {1, 0, -1.0f, 0.0f, 1.1f},     {1, 1, -1.0f, 0.0f, 0.66f}, {1, 2, -1.0f, 0.0f, 0.22f},
        {1, 0, -1.0f, 799.5f, 800.0f},
    };
    for (const auto& c : cases) {
        model_.negativeGEngineStall = c.option;
        model_.level = c.level;
        model_.negativeGLoad = c.start;
        model_.loadFactor = c.load;
        model_.Step();
        EXPECT_NEAR(model_.negativeGLoad, c.expected, 1e-4f) << c.option << " " << c.level << " " << c.load;
    }
}

TEST_F(PlaneStep, DropTanksEvenOutFirst) {
    const float cases[][4] = {{10.0f, 4.0f, 7.0f, 4.0f}, {5.0f, 5.0f, 3.5f, 3.5f}, {4.0f, 10.0f, 4.0f, 7.0f}};
    for (const auto& c : cases) {
        model_.dropTankFuel[0] = c[0];
        model_.dropTankFuel[2] = c[1];
        model_.BurnFuelMass(3.0f);
        EXPECT_FLOAT_EQ(model_.dropTankFuel[0], c[2]);
        EXPECT_FLOAT_EQ(model_.dropTankFuel[2], c[3]);
    }
    // Past the drop tanks the groups give in order: A, then B.
    for (float& tank : model_.dropTankFuel) tank = 0.0f;
    model_.fuelGroupContent[0] = 2.0f;
    model_.fuelGroupContent[1] = 2.0f;
    model_.fuelGroupContent[2] = model_.fuelGroupContent[3] = 0.0f;
    model_.BurnFuelMass(3.0f);
    EXPECT_FLOAT_EQ(model_.fuelGroupContent[0], 0.0f);
    EXPECT_FLOAT_EQ(model_.fuelGroupContent[1], 1.0f);
    EXPECT_FLOAT_EQ(model_.totalFuel, 1.0f);
}

TEST_F(PlaneStep, APilotsDeathTakesControlAtOnce) {
    model_.stateFlags = PLN_STATE::kPilotWounded;
    model_.pilotHealth = 0.0005f;
    model_.crewAlive = 1;
    model_.Step();
    EXPECT_EQ(
        model_.stateFlags & (PLN_STATE::kOutOfControl | PLN_STATE::kPilotDead | PLN_STATE::kPilotWounded),
        PLN_STATE::kOutOfControl | PLN_STATE::kPilotDead);
    EXPECT_EQ(model_.condition, 0.0f);
    EXPECT_EQ(model_.crewAlive, 0);
}

TEST_F(PlaneStep, TwoMinutesOfFireEndTheFlight) {
    for (const bool invulnerable : {false, true}) {
        model_.ResetState();
        model_.simMode = 3;
        model_.flightState = 1;
        model_.invulnerable = invulnerable;
        model_.stateFlags = 0x100;
        bool goesOn = true;
        int steps = 0;
        while (goesOn && steps < 6100) {
            // Held at 2,000 m, far from the ground, where it falls at most at about
            // 285 m/s indicated: only the fire ends this flight.
            model_.worldPosition[1] = 2000.0;
            goesOn = model_.Step();
            ++steps;
        }
        EXPECT_EQ(model_.condition, 0.0f) << invulnerable;
        EXPECT_EQ(model_.stateFlags & PLN_STATE::kAirframeBroken, 0u) << invulnerable;
        if (invulnerable) {
            EXPECT_TRUE(goesOn);
            EXPECT_EQ(model_.stateFlags & PLN_STATE::kFlightOver, 0u);
        } else {
            EXPECT_EQ(steps, 6001);  // the step after the 6000th ends it
            EXPECT_NE(model_.stateFlags & PLN_STATE::kFlightOver, 0u);
            EXPECT_NE(model_.stateFlags & PLN_STATE::kPilotDead, 0u);
        }
    }
}

TEST_F(PlaneStep, ExtrapolationKeepsTheStepLengthAndTheGround) {
    model_.simMode = 0;
    for (const int n : {-10, 3, 300}) {
        model_.worldPosition[1] = 1.0;
        model_.groundVelocity = VECTOR3{0.0f, -10.0f, 50.0f};
        model_.Extrapolate(n);
        EXPECT_EQ(model_.stepLength, 0.02f) << n;
        EXPECT_GE(model_.worldPosition[1], 0.0) << n;
    }
    EXPECT_EQ(model_.groundVelocity.y, 0.0f);
    // Dead reckoning between the full replica steps.
    model_.stepCount = 0;
    model_.worldPosition[2] = 0.0;
    model_.groundVelocity = VECTOR3{0.0f, 0.0f, 50.0f};
    EXPECT_TRUE(model_.StepReplica());
    EXPECT_DOUBLE_EQ(model_.worldPosition[2], static_cast<double>(0.02f * 50.0f));
}

TEST(PlaneStepRuns, FiveHundredStepsStayFinite) {
    const char* fields[] = {"emptyMass", "wingArea",   "span",       "stallSpeed",   "cruiseSpeed",
                            "liftSlope", "machFactor", "refForward", "zeroLiftDrag", "finLiftFactor"};
    const double values[] = {0.0, -1.0, 1e30};
    for (const char* field : fields) {
        for (const double value : values) {
            GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
            w.Set(field, value);
            const std::string image = FLIGHT_TESTING::Image(w);
            const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
            PLN_PHYS model;
            if (!model.Setup(&data))
                continue;  // refused at set-up
            model.simMode = 3;
            model.flightState = 1;
            model.worldPosition[1] = 1000.0;
            model.SetForwardSpeed(100.0f);
            for (int step = 0; step < 500 && model.Step(); ++step) model.ComputeWingForces();
            for (const float v :
                 {model.mass, model.weight, model.airDensity, model.mach, model.dynamicPressure, model.lift,
                  model.drag, model.finSideForce, model.loadFactor, model.trueAirspeed})
                EXPECT_TRUE(std::isfinite(v)) << field << " " << value;
            EXPECT_TRUE(std::isfinite(model.referencePoint[0]) && std::isfinite(model.referencePoint[2]))
                << field << " " << value;
        }
    }
}

}  // namespace
