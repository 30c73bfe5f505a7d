/*
 * Checks how an aircraft model addresses its engines and what it reports about them. Each test
 * builds a small propeller type in memory, except the last, which turns FIGHTER1 from the mounted
 * archive into a twin and steps it on the ground. Calls ending in At take a slot counted from 0;
 * the others take an engine id, where 0 addresses the engines together. Slots and ids differ, so
 * the tests pair both kinds of call to pin the mapping.
 */
#include <gtest/gtest.h>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/multi_engine_type.h"
#include "flight/testing/test_plane.h"
#include "flight_test_support.h"

namespace {

// n propeller engines with boost to 1.1 and an idle of 0.2.
GAMEDATA::PHYS_DATA_WRITER EngineType(int count) {
    GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(3000);
    w.Set("engineKind", 1);
    w.Set("engineCount", count);
    w.Set("engineSpan", 2);
    w.Set("engineHitPoints", 100);
    // Idle, rated fraction, flow factor, capacity and default load come back as literals in the
    // expected values below, so a change here must be carried into those tests.
    w.Set("groundThrottle", 0.2);
    w.Set("ratedRpmFraction", 0.9);
    w.Set("engineFlowFactor", 0.02);
    w.Set("fuelUseFactor", 1.5);
    w.Set("fuelCapacity", 500);
    w.Set("defaultFuel", 300);
    w.Set("nominalPropSpeed", 240);
    w.Set("boostKind", 1);
    w.Set("boostTime", 60);
    w.Set("boostThrottle", 1.1);
    w.Set("thrustAxial", 1);
    return w;
}

class EngineQueries : public FLIGHT_TESTING::TYPE_TEST {
protected:
    void SetUpEngines(int count) { SetUpModel(EngineType(count)); }
};

TEST_F(EngineQueries, EnginesById) {
    SetUpEngines(4);
    // With four engines, slots 0 to 3 carry ids 1, 2, 5 and 6; the low byte of 0x105 is 5, hence
    // slot 2 again.
    EXPECT_EQ(model_.GetEngineById(5), model_.EngineAt(2));
    EXPECT_EQ(model_.GetEngineById(0x105), model_.EngineAt(2));  // only the low 8 bits count
    EXPECT_EQ(model_.GetEngineById(3), nullptr);
    EXPECT_EQ(model_.GetEngineById(0), nullptr);
    SetUpEngines(3);
    // With three engines the numbering changes: slot 0 has id 7, and id 2 moves from slot 1 to
    // slot 2.
    EXPECT_EQ(model_.GetEngineById(7), model_.EngineAt(0));
    EXPECT_EQ(model_.GetEngineById(2), model_.EngineAt(2));
}

TEST_F(EngineQueries, ThrottleAndBoost) {
    SetUpEngines(2);
    // Only id 1 is asked to start, yet slot 1 also takes the throttle and boost set below.
    ASSERT_TRUE(model_.StartEngine(1));
    // Just above 1 asks for boost, which the engine gives in full.
    EXPECT_FLOAT_EQ(model_.SetThrottle(1.0f, 0), 1.0f);
    EXPECT_FALSE(model_.IsEngineBoostOn(0));
    EXPECT_FLOAT_EQ(model_.SetThrottle(1.05f, 0), 1.1f);
    EXPECT_TRUE(model_.IsEngineBoostOn(0));
    EXPECT_TRUE(model_.IsEngineBoostOn(1));
    EXPECT_FLOAT_EQ(model_.GetEngineThrottleAt(1), 1.1f);
    EXPECT_FLOAT_EQ(model_.SetEngineThrottleAt(0.5f, 1), 0.5f);
    // Id 0 answers the mean over the engines: (1.1 + 0.5) / 2 = 0.8.
    EXPECT_FLOAT_EQ(model_.GetThrottle(0), (1.1f + 0.5f) / 2.0f);
    EXPECT_FLOAT_EQ(model_.SetFullThrottle(0), 1.1f);
    EXPECT_FLOAT_EQ(model_.throttleCommand, 1.1f);
    EXPECT_FLOAT_EQ(model_.SetEngineFullThrottleAt(0), model_.EngineAt(0)->maxThrottle);
    // Bad slots and missing ids answer their neutral values.
    EXPECT_EQ(model_.SetEngineThrottleAt(0.5f, 2), -1.0f);
    EXPECT_EQ(model_.GetEngineSmoothedThrottleAt(-1), -1.0f);
    EXPECT_EQ(model_.SetFullThrottle(5), -1.0f);
    EXPECT_EQ(model_.GetSmoothedThrottle(6), -1.0f);
    EXPECT_EQ(model_.GetEnginePowerAt(9), 0.0f);
    EXPECT_FALSE(model_.StartEngineAt(2));
    EXPECT_FALSE(model_.IsEngineRunningAt(2));
}

TEST_F(EngineQueries, RunningAndStoppedState) {
    SetUpEngines(2);
    EXPECT_TRUE(model_.AreAllEnginesStopped());
    EXPECT_FALSE(model_.IsEngineRunning(0));
    ASSERT_TRUE(model_.StartEngineAt(1));
    EXPECT_TRUE(model_.IsEngineRunning(0));
    // Slot 1 has id 2. For id 0, one running engine is enough to answer running, and one stopped
    // engine is enough to answer stopped, so both can be true at once.
    EXPECT_TRUE(model_.IsEngineRunning(2));
    EXPECT_FALSE(model_.IsEngineRunning(1));
    EXPECT_TRUE(model_.IsEngineStopped(0));  // one of them is
    EXPECT_FALSE(model_.AreAllEnginesRunning());
    EXPECT_FALSE(model_.AreAllEnginesStopped());
    EXPECT_TRUE(model_.IsEngineRunningAt(1));
    ASSERT_TRUE(model_.StartEngineAt(0));
    EXPECT_TRUE(model_.AreAllEnginesRunning());
    EXPECT_FALSE(model_.IsEngineStopped(0));
    EXPECT_TRUE(model_.StopEngineAt(0));
    EXPECT_TRUE(model_.IsEngineStopped(1));
}

TEST_F(EngineQueries, GaugesAndHeat) {
    SetUpEngines(4);
    const float flaps[4] = {0.1f, 0.2f, 0.3f, 0.6f};
    for (int slot = 0; slot < 4; ++slot) model_.EngineAt(slot)->coolingFlap = flaps[slot];
    // Gauge 0 averages all four: (0.1 + 0.2 + 0.3 + 0.6) / 4 = 0.3. Gauge 1 takes slots 0 and 2,
    // gauge 3 slots 1 and 3.
    EXPECT_FLOAT_EQ(model_.GetCoolingFlapForGauge(0), 0.3f);
    EXPECT_FLOAT_EQ(model_.GetCoolingFlapForGauge(1), 0.2f);   // ids 1 and 5
    EXPECT_FLOAT_EQ(model_.GetCoolingFlapForGauge(3), 0.4f);   // ids 2 and 6
    EXPECT_FLOAT_EQ(model_.GetCoolingFlapForGauge(-3), 0.3f);  // clamped to gauge 0
    // Slot 4 is one past the last engine; heat has 15 as its answer there, not -1 or 0.
    EXPECT_EQ(model_.GetEngineHeatAt(4), 15.0f);
    model_.EngineAt(3)->headTemperature = 90.0f;
    EXPECT_EQ(model_.GetEngineHeatAt(3), 90.0f);
    SetUpEngines(3);
    for (int slot = 0; slot < 3; ++slot) model_.EngineAt(slot)->coolingFlap = flaps[slot];
    // Slot 0 is shared between the two side gauges at a third of the weight of the side's own
    // engine: (0.0333 + 0.2) x 0.6667 = 0.1556.
    EXPECT_FLOAT_EQ(model_.GetCoolingFlapForGauge(1), (0.3333333f * 0.1f + 0.2f) * 0.6666666f);
    EXPECT_FLOAT_EQ(model_.GetCoolingFlapForGauge(3), (0.3333333f * 0.1f + 0.3f) * 0.6666666f);
}

TEST_F(EngineQueries, FuelEstimates) {
    SetUpEngines(2);
    // The factor is read back from the model, so the expected values hold whatever setup makes of
    // the 1.5 written in the type.
    const float u = model_.fuelUseFactor;
    ASSERT_GT(u, 0.0f);
    EXPECT_FLOAT_EQ(model_.GetFullPowerFuelFlow(), 0.9f * u * 0.02f * 0.6f * 2.0f);
    EXPECT_FLOAT_EQ(model_.GetFuelForMinutes(30.0f), 0.02f * 0.9f * u * 30.0f * 2.0f * 60.0f);
    EXPECT_FLOAT_EQ(model_.GetFuelForMinutes(1000.0f), 500.0f);  // within the capacity
    EXPECT_FLOAT_EQ(model_.GetFuelForMinutes(0.0f), 300.0f);     // none asked: the default load
}

TEST(EngineStart, ATwinStartsItsSecondEngineOnceTheFirstTurns) {
    ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
    PLN_PHYS_DATA_FILE file;
    file.Load("FIGHTER1");
    // The image is built while the file is still loaded, and stays in scope as long as the plane
    // set up from it.
    const std::string image = FLIGHT_TESTING::MultiEngineImage(*file.Data(), 2);
    file.Release();
    GAME::RFILE_SYSTEM::UnmountAll();
    const PLN_PHYS_DATA data = FLIGHT_TESTING::View(image);
    FLIGHT_TESTING::TEST_PLANE plane;
    ASSERT_TRUE(plane.Setup(&data)) << plane.GetErrorText();
    const double position[3] = {0.0, 0.0, 0.0};
    ASSERT_EQ(plane.PlaceOnGround(position, nullptr), 1);
    plane.StopEngine(0);
    ASSERT_TRUE(plane.StartEngine(0));
    plane.SetThrottle(0.5f, 0);  // idle alone turns it at 0.21
    const PLN_ENGINE* first = plane.EngineAt(0);
    const PLN_ENGINE* second = plane.EngineAt(1);
    int step = 0;
    // The first engine must pass 0.22 before the second may start. Left at idle it would stay at
    // 0.21 and the loop would run out at 1000 steps.
    for (; step < 1000 && first->relativeRpm <= 0.22f; ++step) {
        ASSERT_FALSE(second->IsRunning()) << step;
        plane.StepOnce();
    }
    ASSERT_LT(step, 1000);
    EXPECT_FALSE(second->IsRunning());  // the step that passed 0.22 started nothing yet
    plane.StepOnce();
    EXPECT_TRUE(second->IsRunning());
}

}  // namespace
