// The figures flown by FIGHTER1 on the real flight model over flat ground
// at 0: each ends with the idle pilot or "recover level", upright, high,
// and with every value finite. FIGHTER1 rolls at about 29 degrees a second,
// so the full roll meets its deadline of 400 steps (8 s) half way round and
// "recover level" finishes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "files/read_file_system.h"
#include "flight/data/phys_data.h"
#include "flight/model/plane_physics.h"
#include "flight/testing/test_plane.h"
#include "pilots/maneuver.h"
#include "pilots/maneuver_registry.h"
#include "pilots/recover_level.h"
#include "pilots/rolls.h"
#include "pilots/ship_attack.h"
#include "pilots/stall_spin.h"
#include "pilots/testing/flown_test_plane.h"
#include "pilots/testing/target_unit.h"
#include "pilots/vertical_aerobatics.h"
#include "pilots/working_maneuvers.h"

namespace {

using PILOTS_TESTING::FLOWN_TEST_PLANE;

class FiguresOnTheRealFlightModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GAME::RFILE_SYSTEM::MountAll(OXLIN_RUN_FOLDER "/Data%02i.all", 20), 1);
        file_.Load("FIGHTER1");
        ASSERT_NE(file_.Data(), nullptr);
    }
    void TearDown() override {
        file_.Release();
        GAME::RFILE_SYSTEM::UnmountAll();
    }
    void Place(FLIGHT_TESTING::TEST_PLANE& plane, double altitude = 1500.0) {
        PLN_PHYS_OPTIONS options;
        options.SetDefaults(1);
        // Full power through the loop's dive overspeeds the propeller, and
        // the overrun would wreck the engine: the figures are flown without it.
        options.engineOverrunDamage = 0;
        plane.ConfigureOptions(2, &options, 1, 1);
        ASSERT_TRUE(plane.Setup(file_.Data())) << plane.GetErrorText();
        const double position[3] = {0.0, altitude, 0.0};
        ASSERT_EQ(plane.PlaceFlightModel(1, position, nullptr, nullptr, nullptr, false), 1);
    }
    static bool Finite(const FLIGHT_TESTING::TEST_PLANE& p) {
        const float values[] = {static_cast<float>(p.worldPosition[1]),
                                p.attitude.pitchAngle,
                                p.attitude.bank,
                                p.trueAirspeed,
                                p.angularVelocity.x,
                                p.angularVelocity.z,
                                p.pitchInput,
                                p.rollInput};
        for (float v : values)
            if (!std::isfinite(v))
                return false;
        return true;
    }

    PLN_PHYS_DATA_FILE file_;
};

TEST_F(FiguresOnTheRealFlightModel, EachFigureEndsUprightAndHigh) {
    const PILOTS::MNVRFACTORY* figures[] = {&PILOTS::LoopFactory(), &PILOTS::ImmelmanFactory(),
                                            &PILOTS::FullRollFactory(), &PILOTS::BattleTurnFactory()};
    for (const PILOTS::MNVRFACTORY* figure : figures) {
        SCOPED_TRACE(figure->GetShortName());
        FLIGHT_TESTING::TEST_PLANE plane;
        Place(plane);
        FLOWN_TEST_PLANE pilot(plane);
        // Level at a good speed: a dive's worth more than the level top speed.
        plane.SetWorldVelocity(VECTOR3{0.0f, 0.0f, 165.0f});
        pilot.SetFullThrottle();
        for (int i = 0; i < 20; ++i) {
            pilot.Fly();
            pilot.AutoBank(0.0f);
            pilot.AutoAltitude(1500.0f);
            ASSERT_TRUE(pilot.Step());
        }
        pilot.Fly();
        ASSERT_EQ(PILOTS::StartManeuver(*figure, pilot, PILOTS::MNVR_PARAMS{}), PILOTS::kMnvrStarted);
        const std::string name = pilot.PilotName();
        int frames = 0;
        float lowestUp = 1.0f;
        while (pilot.PilotName() == name && frames < 6000) {
            ASSERT_TRUE(pilot.Frame()) << frames;
            ASSERT_TRUE(Finite(plane)) << frames;
            lowestUp = std::min(lowestUp, plane.attitude.up.y);
            ++frames;
        }
        EXPECT_NE(pilot.PilotName(), name) << "still flying after " << frames << " frames";
        const std::string next = pilot.PilotName();
        EXPECT_TRUE(next == "dummy" || next == "recover level") << next;
        // The loop, the Immelmann and the roll pass through inverted flight.
        if (figure != &PILOTS::BattleTurnFactory()) {
            EXPECT_LT(lowestUp, -0.5f);
        }
        // "recover level" brings it the rest of the way.
        for (int i = 0; i < 3000 && pilot.CurrentManeuver() != nullptr; ++i) ASSERT_TRUE(pilot.Frame());
        EXPECT_GT(plane.attitude.up.y, 0.5f);
        EXPECT_GT(plane.worldPosition[1], 800.0);
        EXPECT_TRUE(Finite(plane));
    }
}

// A bombing run from 250 m on a ship 8 km ahead steaming west at 8 m/s over
// open water: down to mast height for the final run and the release, never
// into the sea, and away past the ship. The test plane's release drops
// nothing, so the run goes round again.
TEST_F(FiguresOnTheRealFlightModel, BombingRunGoesDownToMastHeightAndAway) {
    FLIGHT_TESTING::TEST_PLANE plane;
    Place(plane, 250.0);
    plane.bombTotal = 2;
    FLOWN_TEST_PLANE pilot(plane);
    PILOTS_TESTING::TARGET_UNIT ship;
    ship.target.position = VECTOR3{1500.0f, 8000.0f, 0.0f};
    ship.target.velocity = VECTOR3{-8.0f, 0.0f, 0.0f};
    PILOTS::MNVR_PARAMS params;
    params.flags = PILOTS::MNVR_PARAMS::kTargetGun;
    params.target = static_cast<AI::UNITI*>(&ship);
    pilot.Fly();
    ASSERT_EQ(PILOTS::StartManeuver(PILOTS::BombShipFactory(), pilot, params), PILOTS::kMnvrStarted);
    int highestPhase = 0;
    double lowest = 1e9, lowestInRelease = 1e9;
    for (int i = 0; i < 8000 && pilot.CurrentManeuver() != nullptr; ++i) {
        ASSERT_TRUE(pilot.Frame()) << i;
        ASSERT_TRUE(Finite(plane)) << i;
        const int phase = pilot.CurrentManeuver() != nullptr ? pilot.CurrentManeuver()->phase : -1;
        highestPhase = std::max(highestPhase, phase);
        lowest = std::min(lowest, plane.worldPosition[1]);
        if (phase == 4)
            lowestInRelease = std::min(lowestInRelease, plane.worldPosition[1]);
    }
    EXPECT_GE(highestPhase, 5) << "never released and broke away";
    EXPECT_LT(lowestInRelease, 40.0);
    EXPECT_GT(lowest, 5.0);
}

// The stall spin of two revolutions from level flight at 3000 m: the
// heading turns about twice round from the entry to the recovery while the
// plane falls, and it ends level and well above the ground.
TEST_F(FiguresOnTheRealFlightModel, TwoRevolutionsOfTheStallSpin) {
    FLIGHT_TESTING::TEST_PLANE plane;
    Place(plane, 3000.0);
    FLOWN_TEST_PLANE pilot(plane);
    plane.SetWorldVelocity(VECTOR3{0.0f, 0.0f, 90.0f});
    for (int i = 0; i < 20; ++i) {
        pilot.Fly();
        pilot.AutoBank(0.0f);
        pilot.AutoAltitude(3000.0f);
        ASSERT_TRUE(pilot.Step());
    }
    pilot.Fly();
    PILOTS::MNVR_PARAMS params;
    params.counts[2] = 2;
    ASSERT_EQ(PILOTS::StartManeuver(*PILOTS::ManeuverRegistry().Find("spin"), pilot, params),
              PILOTS::kMnvrStarted);
    float turned = 0.0f, lastHeading = plane.attitude.heading;
    int frames = 0, counted = 0;
    for (; frames < 9000 && pilot.CurrentManeuver() != nullptr; ++frames) {
        ASSERT_TRUE(pilot.Frame()) << frames;
        ASSERT_TRUE(Finite(plane)) << frames;
        const int phase = pilot.CurrentManeuver() != nullptr ? pilot.CurrentManeuver()->phase : -1;
        if (const auto* spin = dynamic_cast<const PILOTS::PM_SPIN*>(pilot.CurrentManeuver()))
            counted = spin->turned;
        if (phase >= 2 && phase <= 4) {
            turned += std::remainder(plane.attitude.heading - lastHeading, 6.2831855f);
        }
        lastHeading = plane.attitude.heading;
    }
    EXPECT_EQ(pilot.CurrentManeuver(), nullptr) << "still spinning after " << frames << " frames";
    // The heading of a nearly vertical spin is a rough measure: about two turns.
    EXPECT_EQ(counted, 2);
    EXPECT_GT(std::fabs(turned), 1.25f * 6.2831855f);
    EXPECT_LT(std::fabs(turned), 3.0f * 6.2831855f);
    EXPECT_GT(plane.worldPosition[1], 800.0);
    EXPECT_GT(plane.attitude.up.y, 0.9f);
    EXPECT_LT(std::fabs(plane.attitude.pitchAngle), 0.2f);
}

// The hammerhead from a fast level start comes back on the reverse
// heading, the boot left a quarter turn to the left.
TEST_F(FiguresOnTheRealFlightModel, TopFiguresComeOutOnTheirExitHeadings) {
    const std::pair<const char*, float> cases[] = {{"hammer", 3.1415927f}, {"bootl", -1.5707964f}};
    for (const auto& [word, turn] : cases) {
        SCOPED_TRACE(word);
        FLIGHT_TESTING::TEST_PLANE plane;
        Place(plane, 2000.0);
        FLOWN_TEST_PLANE pilot(plane);
        plane.SetWorldVelocity(VECTOR3{0.0f, 0.0f, 165.0f});
        pilot.SetFullThrottle();
        pilot.Fly();
        const float entry = plane.attitude.heading;
        ASSERT_EQ(PILOTS::StartManeuver(*PILOTS::ManeuverRegistry().Find(word), pilot, PILOTS::MNVR_PARAMS{}),
                  PILOTS::kMnvrStarted);
        const std::string name = pilot.PilotName();
        int frames = 0, highestPhase = 0;
        for (; frames < 6000 && pilot.PilotName() == name; ++frames) {
            highestPhase = std::max(highestPhase, pilot.CurrentManeuver()->phase);
            ASSERT_TRUE(pilot.Frame()) << frames;
            ASSERT_TRUE(Finite(plane)) << frames;
        }
        EXPECT_EQ(pilot.CurrentManeuver(), nullptr) << pilot.PilotName() << " after " << frames << " frames";
        EXPECT_GE(highestPhase, 5);
        const float off = std::remainder(plane.attitude.heading - entry - turn, 6.2831855f);
        EXPECT_LT(std::fabs(off), 20.0f * 0.017453292f) << plane.attitude.heading << " from " << entry;
        EXPECT_GT(plane.worldPosition[1], 800.0);
    }
}

}  // namespace
