// The road car's motion law, its trailers behind it and its exhaust.

#include <gtest/gtest.h>

#include <cmath>

#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"
#include "units/tests/roadcar_fixtures.h"
#include "world/testing/recording_smoke_sources.h"

namespace {

using namespace AI;
using ROADCAR_TESTING::ROADCAR_TEST;

using RoadCarMotion = ROADCAR_TEST;

// Cars get their throttle and steering set directly and are stepped by hand, so each expected
// speed follows from the step law. Step changes the speed, MovingUpdate also carries the car and
// its trailers along, and exhaust and engine sound have updates of their own that must follow the
// move to see the new speed. The exhaust and sound tests use local recorders, so what the cars
// hold there has to end before the test returns.
TEST_F(RoadCarMotion, FullThrottleClimbsByItsStepOvershootsByATenthOfAPercentAndSettles) {
    ROADCAR* car = MakeCar(truck);
    car->throttle() = 1.0f;
    float last = 0.0f;
    // The target is 10. While the gap is wide each step adds the same 1.5015, so six steps reach
    // 9.009.
    for (int i = 0; i < 6; ++i) {
        car->Step(kCarStep);
        EXPECT_NEAR(car->Speed() - last, 1.5015f, 1e-4f) << "step " << i;
        last = car->Speed();
    }
    // The gap left is 0.991, less than a full step. The next step covers 1.001 times the gap and
    // lands at 10.000991.
    const float gap = 10.0f - last;
    car->Step(kCarStep);
    EXPECT_NEAR(car->Speed(), 10.0f + 0.001f * gap, 1e-5f);
    // By the same factor each further step leaves a thousandth of the last error with its sign
    // turned, so five are plenty.
    for (int i = 0; i < 5; ++i) car->Step(kCarStep);
    EXPECT_NEAR(car->Speed(), 10.0f, 1e-5f);
}

// From 10, six steps of 1.5015 leave 0.991. A seventh would end near -0.51, but the speed is held
// at zero for that step.
TEST_F(RoadCarMotion, AReversalStopsAtExactlyZeroBeforeMovingBackwards) {
    ROADCAR* car = MakeCar(truck);
    car->throttle() = 1.0f;
    for (int i = 0; i < 20; ++i) car->Step(kCarStep);
    car->throttle() = -1.0f;
    float previous = car->Speed();
    // The loop ends on the first speed that isn't positive, so previous keeps the last forward
    // speed and the exact zero can be checked after it.
    while (car->Speed() > 0.0f) {
        previous = car->Speed();
        car->Step(kCarStep);
        EXPECT_LE(previous - car->Speed(), 1.5015f + 1e-4f);
    }
    EXPECT_EQ(car->Speed(), 0.0f) << "the step that would change sign";
    EXPECT_GT(previous, 0.0f);
    car->Step(kCarStep);
    EXPECT_LT(car->Speed(), 0.0f) << "only the next step goes backwards";
}

TEST_F(RoadCarMotion, BelowTheStandingSpeedNothingMovesEvenSteering) {
    ROADCAR* car = MakeCar(truck, VECTOR3{5, 5, 0});
    ASSERT_EQ(trailer->CreateUnit(car, 1, "cartrailer"), car);
    car->Activate();
    car->steering() = 1.0f;
    car->throttle() = 0.0005f;  // a target speed of 0.005
    // These are copies taken after activation, which already sets the car's height. A reference
    // would follow the car and compare it with itself.
    const CAR_POSE carBefore = car->Pose();
    const CAR_POSE trailerBefore = car->TrailerAt(0)->Pose();
    for (int i = 0; i < 10; ++i) car->Step(kCarStep);
    EXPECT_LT(std::fabs(car->Speed()), kCarStandSpeed);
    // Exact equality is meant: below the standing speed the pose is left alone, not moved by a
    // tiny amount.
    EXPECT_EQ(car->Pose().position.x, carBefore.position.x);
    EXPECT_EQ(car->Pose().position.y, carBefore.position.y);
    EXPECT_EQ(car->Pose().forward.x, carBefore.forward.x);
    EXPECT_EQ(car->TrailerAt(0)->Pose().position.y, trailerBefore.position.y);
    EXPECT_EQ(car->TrailerAt(0)->Pose().forward.x, trailerBefore.forward.x);
}

TEST_F(RoadCarMotion, ATrailerBehindACarDrivingStraightKeepsItsDirectionAndHitch) {
    ROADCAR* car = MakeCar(truck);
    trailer->CreateUnit(car, 2, "cartrailer");
    car->Activate();
    car->throttle() = 1.0f;
    // A hundred updates give the car time to reach full speed, so drift in direction or hitch
    // would have added up by the checks.
    for (int i = 0; i < 100; ++i) car->MovingUpdate();
    EXPECT_GT(car->Pose().position.y, 10.0f);
    for (int i = 0; i < 2; ++i) {
        const CAR_POSE& t = car->TrailerAt(i)->Pose();
        EXPECT_NEAR(t.forward.x, 0.0f, 1e-6f);
        EXPECT_NEAR(t.forward.y, 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(t.position.z, 2.0f) << "on the ground";
    }
    // Hitched behind: the truck's rear 3 + 0.1 + the trailer's front 2.
    EXPECT_NEAR(car->Pose().position.y - car->TrailerAt(0)->Pose().position.y, 5.1f, 1e-3f);
    // The second trailer hangs on the first, not on the car. Trailers have the truck's lengths, so
    // the distance is again 3 + 0.1 + 2.
    EXPECT_NEAR(car->TrailerAt(0)->Pose().position.y - car->TrailerAt(1)->Pose().position.y, 5.1f, 1e-3f);
}

// The start at x 110 is inside the deck's range of 100 to 120, so activation picks the deck's 7
// over the ground's 2. The car faces along y at first, which makes a positive forward x a turn to
// the right.
TEST_F(RoadCarMotion, ACarTurningRightSwingsItsTrailerAfterItAndSitsOnTheBridgeDeck) {
    ROADCAR* car = MakeCar(truck, VECTOR3{110, 0, 0});
    trailer->CreateUnit(car, 1, "cartrailer");
    car->Activate();
    EXPECT_FLOAT_EQ(car->Pose().position.z, 7.0f) << "the deck's height";
    car->throttle() = 0.5f;
    car->steering() = 1.0f;
    for (int i = 0; i < 50; ++i) car->MovingUpdate();
    EXPECT_GT(car->Pose().forward.x, 0.2f) << "clockwise seen from above";
    const float trailerTurn = car->TrailerAt(0)->Pose().forward.x;
    EXPECT_GT(trailerTurn, 0.0f);
    EXPECT_LT(trailerTurn, car->Pose().forward.x) << "it follows behind the car's turn";
}

// Starting and stopping have different limits, so a speed between 4 and 5 km/h keeps the exhaust
// as it was and it doesn't flicker.
TEST_F(RoadCarMotion, TheExhaustStartsAbove5KmhStopsBelow4AndNeverShowsReversing) {
    GAME_TESTING::RECORDING_SMOKE_SOURCES smokes;
    RoadCarServices().smokes = &smokes;
    ROADCAR* car = MakeCar(truck);
    car->Activate();
    car->throttle() = 0.15f;  // 1.5 m/s = 5.4 km/h
    // One step is enough: the gap of 1.5 gives 1.5015 m/s, just over 5.4 km/h.
    car->Step(kCarStep);
    car->UpdateExhaust();
    EXPECT_TRUE(car->HasExhaust());
    car->throttle() = 0.1f;  // 3.6 km/h
    for (int i = 0; i < 5; ++i) car->Step(kCarStep), car->UpdateExhaust();
    EXPECT_FALSE(car->HasExhaust());
    // The recorder keeps released sources in its list, so a count of one here and after reversing
    // shows that no second source was made.
    ASSERT_EQ(smokes.made.size(), 1u);
    EXPECT_TRUE(smokes.made[0]->released);
    car->throttle() = -1.0f;
    for (int i = 0; i < 20; ++i) car->Step(kCarStep), car->UpdateExhaust();
    EXPECT_LT(car->Speed(), -2.0f);
    EXPECT_FALSE(car->HasExhaust());
    EXPECT_EQ(smokes.made.size(), 1u);
    // The recorder is a local of this test, so the cars have to go before it does and not in the
    // later teardown.
    TakeBackCars();
}

// As with the exhaust, the start and stop limits differ, but here the speed counts without its
// sign.
TEST_F(RoadCarMotion, TheEngineSoundsAbove4KmhEitherWayAndFallsSilentBelow1) {
    SOUND_TESTING::COUNTING_CHANNELS channels;
    static const unsigned char kBytes[4] = {};
    GAME::SOUND::DefineSound(ROADCAR::kEngineSound,
                             GAME::SOUND::DEFINITION{10.0f, 500.0f, 1.0f / 490.0f, 1, 0, 1.0f},
                             GAME::SOUND::WAVE{kBytes, 4});
    ROADCAR* car = MakeCar(truck);
    car->Activate();
    struct STEP {
        float throttle;
        int steps;
        bool sounding;
    };
    // 1 m/s forward is under 4 km/h; reversing at 3 m/s sounds too; at rest it stops.
    const STEP steps[] = {
        {0.1f, 20, false}, {1.0f, 20, true}, {0.0f, 20, false}, {-1.0f, 20, true}, {0.0f, 20, false}};
    // The car keeps its speed from one row to the next, so the order of the rows matters: each
    // rest at zero throttle ends the sound that the row before it started.
    for (const STEP& step : steps) {
        car->throttle() = step.throttle;
        for (int i = 0; i < step.steps; ++i) {
            car->MovingUpdate();
            car->UpdateEngineSound();
        }
        EXPECT_EQ(car->EngineSounding(), step.sounding) << "throttle " << step.throttle;
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), step.sounding ? 1 : 0);
    }
    // The sound is started again so that Deactivate has a playing source to end.
    car->throttle() = 1.0f;
    for (int i = 0; i < 20; ++i) car->MovingUpdate(), car->UpdateEngineSound();
    car->Deactivate();
    EXPECT_FALSE(car->EngineSounding()) << "silent once out of the world";
    EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0);
    // Sources and sound definitions outlive the test's objects unless cleared. The sources go
    // first, as they play the defined sounds.
    GAME::SOUND::DeleteAllSources();
    GAME::SOUND::ClearSounds();
}

}  // namespace
