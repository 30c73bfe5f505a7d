// The single plane's dive on a ship: the factory's refusals, the bands by
// height, the target found at start, a close run kept from where the plane
// is, and at the entry the dive on the nearest enemy ship, or the task's
// end when none is left.

#include <gtest/gtest.h>

#include "ai/framework/hostility.h"
#include "ai/framework/ship_finder.h"
#include "base/testing/scoped_interface.h"
#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/tasks/ship_dive.h"
#include "pilots/tasks/task_bases.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"
#include "pilots/testing/target_unit.h"

namespace {

using PILOTS::kDegree;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;
using PILOTS_TESTING::TARGET_UNIT;

// Hands out the same ship for any position, or none when ship is null, and records what it was
// asked. masks keeps the whole history, while excluded holds just the last call's value.
struct FAKE_SHIP_FINDER final : AI::SHIP_FINDER {
    AI::UNITI* FindNearestShipUnit(const VECTOR3&, std::uint32_t sideMask,
                                   const AI::UNITI* exclude) override {
        masks.push_back(sideMask);
        excluded = exclude;
        return ship;
    }
    AI::UNITI* ship = nullptr;
    std::vector<std::uint32_t> masks;
    const AI::UNITI* excluded = nullptr;
};

class ShipDive : public ::testing::Test {
protected:
    void SetUp() override {
        AI::InitHostility(5, [](int a, int b) { return a != b; });
        PILOTS::StartPlaneTasks();
        plane_.facts.planeClass = 1;
        plane_.facts.bombs = 2;
        // The height of 5 is there to be ignored: later checks expect the target at 0 and the
        // plane's height unreduced by it.
        ship_.target.position = VECTOR3{0.0f, 0.0f, 5.0f};  // units' frame: on the sea
        finder_.ship = &ship_;
    }
    void TearDown() override {
        // The plane goes idle while the factories are still started, so no dive is left on it when
        // they stop.
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        PILOTS::StopPlaneTasks();
    }
    AI::TASKFACTORYI& Factory() { return *PILOTS::FindPlaneTaskFactory("PT_DIVEBOMB_SHIP_FACTORY"); }
    // The plane heading north at that place (units' frame), the dive pushed on it.
    PILOTS::PT_DIVEBOMB_SHIP* Push(const VECTOR3& at) {
        plane_.Place(at, VECTOR3{0.0f, 100.0f, 0.0f});
        // No ship is passed, which the factory accepts, so the finder has to supply the target
        // when the task starts. A refusal and a task that ended at once both come back as null.
        if (Factory().PushTask(&plane_, nullptr) != 0)
            return nullptr;
        return dynamic_cast<PILOTS::PT_DIVEBOMB_SHIP*>(plane_.TopTask());
    }
    FAKE_TASK_PLANE plane_;
    TARGET_UNIT ship_;
    FAKE_SHIP_FINDER finder_;
    // Holds a reference to finder_ and so has to be declared after it; destruction runs in reverse
    // and ends the installation first.
    GAME_TESTING::SCOPED_INTERFACE<AI::SHIP_FINDER> installed_{finder_};
};

TEST_F(ShipDive, TheFactoryTakesAPlaneInFlightWithBombsAgainstAnEnemyOrNoNamedShip) {
    TARGET_UNIT friendly;
    const struct {
        const char* what;
        int bombs, flightState;
        AI::UNITI* param;
        int refused;
    } cases[] = {
        {"the strategy's order names no ship", 1, 1, nullptr, 0},
        {"an enemy ship", 1, 1, &ship_, 0},
        {"no bombs", 0, 1, &ship_, 2},
        {"on the ground", 1, 0, &ship_, 2},
    };
    for (const auto& c : cases) {
        plane_.facts.bombs = c.bombs;
        plane_.pilot.state.flightState = c.flightState;
        EXPECT_EQ(Factory().Refuse(&plane_, c.param), c.refused) << c.what;
    }
    plane_.side = 1;  // the ship's own side
    EXPECT_EQ(Factory().Refuse(&plane_, &ship_), 2) << "a friendly ship";
}

TEST_F(ShipDive, TheDiveAndPullOutFollowThePlanesHeightAndTheShipIsFoundAtStart) {
    // One height for each band. The dive steepens from band to band, but the pull-out does not
    // simply grow: it is 1000 in the lowest band, drops to 400 in the next and then rises by 100 a
    // band.
    const struct {
        float height, dive, pullOut;
    } cases[] = {{400.0f, -20.0f, 1000.0f},
                 {800.0f, -30.0f, 400.0f},
                 {1300.0f, -45.0f, 500.0f},
                 {1999.0f, -60.0f, 600.0f},
                 {2500.0f, -70.0f, 700.0f}};
    for (const auto& c : cases) {
        // The plane starts 20 km out, well away from the close run that the next test covers, so
        // height is the one thing that differs between the cases.
        PILOTS::PT_DIVEBOMB_SHIP* dive = Push(VECTOR3{0.0f, -20000.0f, c.height});
        ASSERT_NE(dive, nullptr) << c.height;
        // The task keeps its angle in radians, nose down being negative: -30 degrees is about
        // -0.524.
        EXPECT_NEAR(dive->diveAngle, c.dive * kDegree, 1e-5f) << c.height;
        EXPECT_FLOAT_EQ(dive->pullOut, c.pullOut) << c.height;
        EXPECT_FLOAT_EQ(dive->height, c.height) << "above zero, not above the ship";
        // The task's vectors have y up and z north, unlike the units' frame, so target.y is a
        // height. The ship's own 5 does not appear in it.
        EXPECT_FLOAT_EQ(dive->target.y, 0.0f) << "the ship at the ground's height there";
        // The plane has to be idle again before the next Push, or the new dive would be pushed
        // over the old one. The dive pointer is not used after this.
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
    EXPECT_EQ(finder_.excluded, &plane_);
    // The search asks for enemies of the plane's side and leaves out the plane itself. The mask is
    // compared with the plane's own rather than with a fixed number, so it holds for whatever side
    // the fake has.
    EXPECT_EQ(finder_.masks.back(), plane_.GetEnemyMask());
}

TEST_F(ShipDive, NoShipEndsItAndACloseLowRunStartsFromWhereThePlaneIs) {
    finder_.ship = nullptr;
    // The factory accepts a push without a named ship, so it is the search that fails here. The
    // idle check that follows makes sure no half-started dive stays on the plane.
    EXPECT_EQ(Push(VECTOR3{0.0f, -20000.0f, 2000.0f}), nullptr);
    EXPECT_TRUE(PILOTS::IsIdleTask(plane_.TopTask()));
    finder_.ship = &ship_;
    // 400 up and 300 away: the ground run would be given up; the ship's is kept.
    PILOTS::PT_DIVEBOMB_SHIP* dive = Push(VECTOR3{0.0f, -300.0f, 400.0f});
    ASSERT_NE(dive, nullptr);
    // Place took (0, -300, 400) with z up; with up and north swapped that is (0, 400, -300). The
    // entry's z is thus the plane's own northing.
    EXPECT_FLOAT_EQ(dive->entry.z, -300.0f);
    EXPECT_FLOAT_EQ(dive->entry.x, 0.0f);
}

TEST_F(ShipDive, AtTheEntryItDivesOnTheNearestShipOrEndsWhenNoneIsLeft) {
    for (const bool shipLeft : {true, false}) {
        PILOTS::PT_DIVEBOMB_SHIP* dive = Push(VECTOR3{0.0f, -20000.0f, 2600.0f});
        ASSERT_NE(dive, nullptr);
        // The state is set by hand to skip the flight to the entry; placing the plane on the entry
        // point then makes the next step the moment of arrival.
        dive->state = 2;
        // entry has y up while Place wants z up, so the axes are swapped back. Without it the
        // plane would stand at a wrong place and height.
        plane_.Place(PILOTS::SwapUpNorth(dive->entry), VECTOR3{0.0f, 100.0f, 0.0f});
        // The finder is changed only after Push, because starting the task needs a ship. The step
        // therefore has to search again instead of relying on the ship found at the start.
        finder_.ship = shipLeft ? &ship_ : nullptr;
        StepTopTask(plane_);
        if (shipLeft) {
            EXPECT_EQ(plane_.TopTask(), dive);
            EXPECT_EQ(dive->state, 3);
            ASSERT_NE(plane_.pilot.CurrentManeuver(), nullptr);
            EXPECT_STREQ(plane_.pilot.CurrentManeuver()->GetShortName(), "dive to grd tgt") << "dive2tgt";
        } else {
            EXPECT_TRUE(PILOTS::IsIdleTask(plane_.TopTask())) << "the dive refused without a ship";
        }
        // The pass with a ship leaves a dive manoeuvre flying and the one without leaves the
        // finder empty. Manoeuvre, task and finder are all put back so that the order of the
        // passes does not matter.
        plane_.pilot.ResetManeuver();
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        finder_.ship = &ship_;
    }
}

}  // namespace
