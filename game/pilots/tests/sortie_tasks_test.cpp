// The start and end of a sortie: the taxi and the take-off run, the
// take-off, start-in-air and landing tasks, the wingmen and the way home.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pilots/maneuver_registry.h"
#include "pilots/takeoff/takeoff.h"
#include "pilots/takeoff/taxi_to_runway.h"
#include "pilots/tasks/fly_to.h"
#include "pilots/tasks/group_strategy.h"
#include "pilots/tasks/return_to_base.h"
#include "pilots/tasks/sortie_tasks.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/tasks/wingman.h"
#include "pilots/tasks/wingman_command.h"
#include "pilots/testing/fake_airfields.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS_TESTING::FAKE_AIRFIELD;
using PILOTS_TESTING::FAKE_TASK_GROUP;
using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;
using PILOTS_TESTING::StepTopTask;

// A runway from the origin northwards, 60 wide and 1200 long.
FAKE_AIRFIELD Runway(float width = 60.0f) {
    // The pilots' frame has y up and z north, so the direction (0, 1) is north. The runway's
    // middle lies 600 up its length, and the way-home tests measure from there.
    return FAKE_AIRFIELD(VECTOR3{0.0f, 0.0f, 0.0f}, 0.0f, 1.0f, width, 1200.0f);
}

// A plane parked on the airfield: on the ground at a spot, engines good.
void Park(RECORDING_PILOT_PLANE& pilot, TERRAIN_WORLD::AIRFIELD& field, const VECTOR3& nose, int surface) {
    // The field is kept by pointer and has to outlive the pilot's use of it. The spot is fixed at
    // 40 west of the centre line and 100 along it, outside a runway 60 wide, so the surface
    // argument is what tells the pilot where it stands.
    pilot.airfield = &field;
    pilot.state.flightState = 0;
    pilot.state.parkingSpot = 0;
    pilot.state.airfieldSpot = true;
    pilot.state.surfaceType = surface;
    pilot.state.nose = nose;
    pilot.state.position[0] = -40.0;
    pilot.state.position[1] = 0.0;
    pilot.state.position[2] = 100.0;
    pilot.state.heightAboveGround = 0.0f;
}

class SortieTasks : public ::testing::Test {
protected:
    void SetUp() override { PILOTS::StartPlaneTasks(); }
    void TearDown() override {
        for (AI::UNITI* u : std::initializer_list<AI::UNITI*>{&group_, &a_, &b_})
            u->PushTaskOfKind(AI::kTaskKindNone, nullptr);
        PILOTS::StopPlaneTasks();
    }
    AI::TASKFACTORYI& Factory(const char* name) { return *PILOTS::FindPlaneTaskFactory(name); }
    // Declared before the planes, which point to it, so it is destroyed after them.
    FAKE_AIRFIELD field_ = Runway();
    FAKE_TASK_PLANE a_, b_;
    FAKE_TASK_GROUP group_;
};

TEST_F(SortieTasks, AnAlignedPlaneOnTheRunwayTakesOffWithoutTaxiing) {
    // The nose is 30 degrees off the runway (cos 30 = 0.866), so being aligned leaves room for a
    // fair error. With surface 4 the task goes on to phase 3, the take-off run, without a taxi.
    Park(a_.pilot, field_, VECTOR3{0.5f, 0.0f, 0.866f}, 4);
    ASSERT_EQ(Factory("PLNTASKTAKEOFFFACTORY").PushTask(&a_, nullptr), 0);
    StepTopTask(a_);  // phase 0: the runway's direction
    StepTopTask(a_);
    auto* task = dynamic_cast<PILOTS::PLNTASKTAKEOFF*>(a_.TopTask());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->phase, 3u);
    ASSERT_NE(a_.pilot.CurrentManeuver(), nullptr);
    EXPECT_STREQ(a_.pilot.CurrentManeuver()->GetManeuverName(), "takeoff");
    // Off the runway surface the same plane taxis first.
    b_.pilot.state = a_.pilot.state;
    // The airfield is a member of the pilot, not of the copied state, so it has to be given
    // separately. After that the surface is the difference that matters, and the task stops at
    // phase 2 to taxi.
    b_.pilot.airfield = &field_;
    b_.pilot.state.surfaceType = 1;
    ASSERT_EQ(Factory("PLNTASKTAKEOFFFACTORY").PushTask(&b_, nullptr), 0);
    StepTopTask(b_);
    StepTopTask(b_);
    EXPECT_EQ(dynamic_cast<PILOTS::PLNTASKTAKEOFF*>(b_.TopTask())->phase, 2u);
    EXPECT_STREQ(b_.pilot.CurrentManeuver()->GetManeuverName(), "taxi2runway");
}

TEST_F(SortieTasks, WithoutAnAirfieldThePlaneStartsInTheAir1200Above) {
    a_.pilot.state.flightState = 0;
    a_.pilot.state.position[1] = 50.0;
    a_.pilot.state.nose = VECTOR3{0.6f, 0.2f, 0.8f};
    ASSERT_EQ(Factory("PLNTASKTAKEOFFFACTORY").PushTask(&a_, nullptr), 0);
    // With no airfield set, the first step swaps the take-off for the start-in-air task; the
    // second step ends that one, and it places the plane as it ends.
    StepTopTask(a_);
    ASSERT_NE(dynamic_cast<PILOTS::PLNTASKSTARTINAIR*>(a_.TopTask()), nullptr);
    StepTopTask(a_);  // ends and places the plane
    ASSERT_EQ(a_.airPlaces.size(), 1u);
    // 50 + 1200 = 1250: the height is added to where the plane stands. The nose's climb of 0.2 is
    // dropped, so the plane starts level.
    EXPECT_DOUBLE_EQ(a_.airPlaces[0].position[1], 1250.0);
    EXPECT_FLOAT_EQ(a_.airPlaces[0].forward.y, 0.0f);
    EXPECT_FALSE(a_.airPlaces[0].withUp);
    EXPECT_EQ(a_.pilot.Count("RetractGear"), 1);
    EXPECT_EQ(a_.pilot.Last("SetFlapStage")->a, 0.0f);
    EXPECT_FLOAT_EQ(a_.pilot.throttle, 0.91f);
}

TEST_F(SortieTasks, PushingOverTheSortieTasksEndsThemAndAStartInAirStillPlacesThePlane) {
    for (const char* name : {"PLNTASKTAKEOFFFACTORY", "PLNTASKSTARTINAIRFACTORY", "PLNTASKLANDINGFACTORY"}) {
        FAKE_TASK_PLANE plane;
        // A landing needs a plane in flight and the other two need one on the ground, otherwise
        // the first push would be refused.
        plane.pilot.state.flightState = std::string(name) == "PLNTASKLANDINGFACTORY" ? 1 : 0;
        plane.pilot.airfield = &field_;
        ASSERT_EQ(Factory(name).PushTask(&plane, nullptr), 0) << name;
        AI::TASKI* sortie = plane.TopTask();
        ASSERT_EQ(Factory("PLNTASKSTARTINAIRFACTORY").PushTask(&plane, nullptr), 0) << name;
        EXPECT_NE(plane.TopTask(), sortie);
        // The pushed task must have the idle task directly below it. If the old one were still
        // there, the plane would return to it later.
        EXPECT_TRUE(PILOTS::IsIdleTask(plane.TopTask()->Next())) << name << ": ended, not below";
        plane.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        if (std::string(name) == "PLNTASKSTARTINAIRFACTORY") {
            EXPECT_GE(plane.airPlaces.size(), 1u);
        }
    }
}

TEST_F(SortieTasks, TheSecondPlaneEndsItsTakeOffOnlyOnceThePlaneAheadIsAirborne) {
    group_.Add(a_);
    group_.Add(b_);
    Park(a_.pilot, field_, VECTOR3{0.0f, 0.0f, 1.0f}, 4);
    Park(b_.pilot, field_, VECTOR3{0.0f, 0.0f, 1.0f}, 4);
    ASSERT_EQ(Factory("PLNTASKTAKEOFFFACTORY").PushTask(&b_, nullptr), 0);
    auto* task = dynamic_cast<PILOTS::PLNTASKTAKEOFF*>(b_.TopTask());
    // Jumps to the phase after the run, with no manoeuvre flying, so that waiting for the plane
    // ahead is all that is left to hold the task back.
    task->phase = 3;
    for (int i = 0; i < 3; ++i) StepTopTask(b_);
    EXPECT_EQ(task->phase, 3u) << "the plane ahead stands";
    // The plane ahead is airborne, so the next step moves to phase 4 and the one after that ends
    // the task.
    a_.pilot.state.flightState = 1;
    StepTopTask(b_);
    EXPECT_EQ(task->phase, 4u);
    StepTopTask(b_);
    EXPECT_TRUE(PILOTS::IsIdleTask(b_.TopTask()));
}

TEST(LandingApproach, TheWaypointLies4000FromTheAirfieldRaisedByDistance) {
    // The rise fits 100 plus a tenth of the distance, held at 1300: 10001 gives 100 + 1000.1 =
    // 1100.1, 12000 gives just 1300, and 30000 would give 3100 but stays at 1300. The airfield's
    // own height of 100 comes on top.
    const struct { float d, rise; } cases[] = {{10001.0f, 1100.1f}, {12000.0f, 1300.0f}, {30000.0f, 1300.0f}};
    for (const auto& c : cases) {
        const VECTOR3 w = PILOTS::LandingApproachPoint(VECTOR3{0, 100, 0}, VECTOR3{0, 100, c.d});
        EXPECT_NEAR(w.z, 4000.0f, 0.01f) << c.d;
        EXPECT_NEAR(w.y, 100.0f + c.rise, 0.01f) << c.d;
    }
}

TEST_F(SortieTasks, ALandingFliesTheApproachWithin10000AndAFlyToBeyond) {
    group_.Add(a_);
    // A deck, which "f2land" refuses: the phase moves on all the same.
    PILOTS_TESTING::FAKE_DECK deck(0.0f, 0.0f, 0.0f, 1.0f, VECTOR3{});
    a_.pilot.airfield = &deck;
    a_.pilot.state.flightState = 1;
    a_.pilot.state.stepCount = 1;
    a_.pilot.state.position[0] = deck.start.x;
    // The deck's start has z up and the pilot's position has y up, so the last two coordinates
    // change places. The plane ends up exactly 10000 south, the last distance that still counts as
    // near.
    a_.pilot.state.position[1] = deck.start.z;
    a_.pilot.state.position[2] = deck.start.y - 10000.0;
    ASSERT_EQ(Factory("PLNTASKLANDINGFACTORY").PushTask(&a_, nullptr), 0);
    // Checked before any step: the formation is set when the task starts.
    EXPECT_EQ(a_.groupFormation, 5) << "the leader sets the trail";
    auto* landing = dynamic_cast<PILOTS::PLNTASKLANDING*>(a_.TopTask());
    StepTopTask(a_);
    EXPECT_EQ(landing, a_.TopTask());
    EXPECT_EQ(a_.pilot.CurrentManeuver(), nullptr);
    EXPECT_EQ(landing->phase, 2);
    a_.PushTaskOfKind(AI::kTaskKindNone, nullptr);

    // The threshold of the runway: its start (0, 0, 0).
    a_.pilot.airfield = &field_;
    a_.pilot.state.position[0] = 0.0;
    a_.pilot.state.position[1] = 0.0;
    // One more than in the case above, and that is enough to choose the fly-to instead of the
    // approach.
    a_.pilot.state.position[2] = -10001.0;
    ASSERT_EQ(Factory("PLNTASKLANDINGFACTORY").PushTask(&a_, nullptr), 0);
    StepTopTask(a_);
    auto* flyTo = dynamic_cast<PILOTS::PLNTASKFLYTOORG3*>(a_.TopTask());
    ASSERT_NE(flyTo, nullptr);
    // The fly-to has taken the landing's place rather than lying over it, so nothing of the
    // landing is left to return to.
    EXPECT_TRUE(PILOTS::IsIdleTask(flyTo->Next()));
    // The destination is in the units' frame, with y north and z up: 4000 short of the runway's
    // start, towards the plane, and 1100.1 up.
    EXPECT_NEAR(flyTo->destination.y, -4000.0f, 0.01f);
    EXPECT_NEAR(flyTo->destination.z, 1100.1f, 0.01f);
}

TEST_F(SortieTasks, TheUserTaskHandsAnIdlePlaneToThePlayerAndLeavesAManoeuvreAlone) {
    AI::TASKFACTORYI* user = AI::TASKFACTORYI::First(AI::kTaskKindUzer);
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(user->PushTask(&a_, nullptr), 0);
    // Kept to compare with b_'s task below. The same object serves both planes, so it cannot hold
    // anything that belongs to one of them.
    AI::TASKI* shared = a_.TopTask();
    StepTopTask(a_);
    EXPECT_EQ(a_.handedToPlayer, 1);
    ASSERT_EQ(user->PushTask(&b_, nullptr), 0);
    EXPECT_EQ(b_.TopTask(), shared) << "one instance for all";
}

// ---- the taxi ----

TEST(TaxiToRunway, ReleaseKindsRowSpacingAndTheBrakeRule) {
    // Neighbouring rows sit on either side of a limit. For class 1 at a spacing of 14.0 a half
    // width of 66 gives kind 1 and 65 gives kind 2, while 14.1 for class 0 is already kind 0.
    // Moving a limit by little shows up here.
    const struct {
        int planeClass;
        float spacing, halfWidth;
        int kind;
    } cases[] = {{0, 14.1f, 50.0f, 0}, {1, 14.0f, 66.0f, 1}, {1, 14.0f, 65.0f, 2}, {2, 10.0f, 60.0f, 3},
                 {3, 23.5f, 50.0f, 0}, {3, 10.0f, 71.0f, 2}, {5, 10.0f, 80.0f, 3}, {4, 10.0f, 101.0f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PILOTS::TaxiReleaseKind(c.planeClass, c.spacing, c.halfWidth), c.kind)
            << c.planeClass << " " << c.spacing << " " << c.halfWidth;
    EXPECT_EQ(PILOTS::TaxiRowSpacing(60.0f, 1, 0), 0.0f);
    EXPECT_FLOAT_EQ(PILOTS::TaxiRowSpacing(80.0f, 2, 2), 20.0f);
    EXPECT_FLOAT_EQ(PILOTS::TaxiBrake(0.0f, 0, 10.0f, 0.8f, 0.25f, 0.6f), 0.05f);
    EXPECT_FLOAT_EQ(PILOTS::TaxiBrake(20.0f, 0, 10.0f, 0.8f, 0.25f, 0.6f), 0.6f);
}

TEST(TaxiToRunway, ALonePlaneGoesAtOnceAndTheDeadlineStopsIt) {
    FAKE_AIRFIELD field = Runway();
    RECORDING_PILOT_PLANE plane;
    Park(plane, field, VECTOR3{1.0f, 0.0f, 0.0f}, 1);
    // The test keeps a plain pointer and never deletes the manoeuvre. It reads through it only
    // while the taxi is installed, so the deadline is fetched before the ticks that end it.
    auto* taxi = new PILOTS::PM_TAXI2RUNWAY(false);
    plane.InstallManeuver(*taxi);
    EXPECT_EQ(taxi->releaseKind, -1);
    plane.Tick();
    EXPECT_TRUE(taxi->go);
    EXPECT_EQ(taxi->phase, 1);
    // One step past the deadline. The taxi then gives up with the lever at full and the engines
    // stopped, so the plane does not roll on.
    plane.state.stepCount = taxi->deadline + 1;
    plane.Tick(2);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
    EXPECT_FLOAT_EQ(plane.lever, 1.0f);
    EXPECT_GE(plane.Count("StopEngines"), 1);
}

TEST(TaxiToRunway, FourEnginesLeanIntoTheTurn) {
    RECORDING_PILOT_PLANE plane;
    plane.state.engineCount = 4;
    plane.state.groundSpeed = 1.0f;
    PILOTS::PM_TAXI2RUNWAY::SetTaxiThrottle(plane, 0.5f, 1.5f, 5.0f);
    // The engines work in pairs, 0 with 2 and 1 with 3. Against the 0.5 passed in, one pair gets
    // 0.25 more and the other 0.05 more, and the difference turns the plane.
    EXPECT_FLOAT_EQ(plane.engineThrottles[0], 0.75f);
    EXPECT_FLOAT_EQ(plane.engineThrottles[2], 0.75f);
    EXPECT_FLOAT_EQ(plane.engineThrottles[1], 0.55f);
    EXPECT_FLOAT_EQ(plane.engineThrottles[3], 0.55f);
}

// ---- the take-off run ----

TEST(TakeOffRun, RefusedWithoutPowerAndBrakedByTheHeadingError) {
    FAKE_AIRFIELD field = Runway();
    RECORDING_PILOT_PLANE weak;
    Park(weak, field, VECTOR3{0.0f, 0.0f, 1.0f}, 4);
    // Too little power to start with: 0.04 is refused, while 0.5 is accepted below for a plane
    // that even points the wrong way.
    weak.state.enginePower = 0.04f;
    const PILOTS::MNVRFACTORY* takeoff = PILOTS::ManeuverRegistry().Find("takeoff");
    ASSERT_NE(takeoff, nullptr);
    EXPECT_EQ(PILOTS::StartManeuver(*takeoff, weak, PILOTS::MNVR_PARAMS{}), PILOTS::kMnvrWrongState);
    // Half brake with no error and full brake at -1, so an error on the negative side brakes
    // harder rather than less.
    EXPECT_FLOAT_EQ(PILOTS::RunUpBrake(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(PILOTS::RunUpBrake(-1.0f), 1.0f);
    RECORDING_PILOT_PLANE across;
    // The nose points east and the runway north, a quarter turn off, so the first tick holds the
    // plane with the lever fully on.
    Park(across, field, VECTOR3{1.0f, 0.0f, 0.0f}, 4);
    across.state.enginePower = 0.5f;
    ASSERT_EQ(PILOTS::StartManeuver(*takeoff, across, PILOTS::MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    across.Tick();
    EXPECT_FLOAT_EQ(across.lever, 1.0f);
}

TEST(TakeOffRun, ALoadedPlaneFliesAgainstARaisedStallSpeedAndKeepsItsOwn) {
    FAKE_AIRFIELD field = Runway();
    const PILOTS::MNVRFACTORY* takeoff = PILOTS::ManeuverRegistry().Find("takeoff");
    // Three ways out of the run: its normal end, an interruption and a reset from outside. In each
    // the plane's state must read 50 again, or the raised figure would stay with it for the rest
    // of the flight.
    for (int ending = 0; ending < 3; ++ending) {
        RECORDING_PILOT_PLANE plane;
        Park(plane, field, VECTOR3{0.0f, 0.0f, 1.0f}, 4);
        plane.state.planeClass = 3;
        plane.state.carriedLoads[0] = 2;
        plane.state.stallSpeed = 50.0f;
        ASSERT_EQ(PILOTS::StartManeuver(*takeoff, plane, PILOTS::MNVR_PARAMS{}), PILOTS::kMnvrStarted);
        auto* run = dynamic_cast<PILOTS::PM_TAKEOFF*>(plane.CurrentManeuver());
        // The load raises the run's figure from 50 to 53; run is read here, before the manoeuvre
        // ends.
        EXPECT_FLOAT_EQ(run->stallSpeed, 53.0f);
        if (ending == 0) {
            // The end in phase 8: below 100 above the ground at once.
            run->phase = 8;
            plane.state.flightState = 1;
            plane.state.heightAboveGround = 99.0f;
            plane.Tick();
        } else if (ending == 1) {
            plane.state.flightState = 3;  // interrupted
            plane.Tick();
        } else {
            plane.ResetManeuver();
        }
        EXPECT_EQ(plane.CurrentManeuver(), nullptr) << ending;
        EXPECT_FLOAT_EQ(plane.state.stallSpeed, 50.0f) << ending;
    }
}

// ---- wingmen ----

TEST(WingmanSlot, FarWingmenAimBackAndAhead) {
    // The slot is 30 back and the wingman 1000 away, which puts the aim 0.3 * 1000 further back:
    // -30 - 300 = -330.
    EXPECT_FLOAT_EQ(PILOTS::WingmanAlongOffset(-30.0f, 1000.0f, 1.0f, 0.0f), -330.0f);
    // The three values lie on one line, a fiftieth of a second for each unit beyond 400: (1000 -
    // 400) / 50 = 12 and (1900 - 400) / 50 = 30. At 400 there is no lead.
    EXPECT_FLOAT_EQ(PILOTS::WingmanLeadSeconds(1000.0f), 12.0f);
    EXPECT_FLOAT_EQ(PILOTS::WingmanLeadSeconds(1900.0f), 30.0f);
    EXPECT_FLOAT_EQ(PILOTS::WingmanLeadSeconds(400.0f), 0.0f);
}

class WingmanTasks : public SortieTasks {
protected:
    void SetUp() override {
        // The base has to run first, since it starts the plane tasks. TearDown goes the other way:
        // the base knows nothing of c_, so c_ is made idle before the tasks stop.
        SortieTasks::SetUp();
        group_.Add(a_);
        group_.Add(b_);
        group_.Add(c_);
        for (FAKE_TASK_PLANE* p : {&a_, &b_, &c_}) p->pilot.state.flightState = 1;
        b_.Place(VECTOR3{100.0f, -500.0f, 1000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        c_.Place(VECTOR3{-100.0f, -900.0f, 1000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
        a_.Place(VECTOR3{0.0f, 0.0f, 1000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    }
    void TearDown() override {
        c_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        SortieTasks::TearDown();
    }
    FAKE_TASK_PLANE c_;
};

TEST_F(WingmanTasks, TheLeaderEndsItAndTwoWingmenKeepTheirOwnSlots) {
    AI::TASKFACTORYI& wingman = Factory("PT_FLY2WINGMANFACTORY");
    ASSERT_EQ(wingman.PushTask(&a_, nullptr), 0);
    StepTopTask(a_);
    EXPECT_TRUE(PILOTS::IsIdleTask(a_.TopTask())) << "the leader follows nobody";
    b_.formationOffset = VECTOR3{20.0f, -30.0f, 0.0f};
    c_.formationOffset = VECTOR3{-20.0f, -60.0f, 0.0f};
    ASSERT_EQ(wingman.PushTask(&b_, nullptr), 0);
    ASSERT_EQ(wingman.PushTask(&c_, nullptr), 0);
    // Both wingmen share one task object, so a slot kept inside it would be overwritten by the
    // other plane. The offset is therefore asked for with the plane as argument.
    ASSERT_EQ(b_.TopTask(), c_.TopTask());
    auto* shared = dynamic_cast<PILOTS::PT_WINGMAN*>(b_.TopTask());
    EXPECT_EQ(shared->GetFormationOffset(b_).x, 20.0f);
    EXPECT_EQ(shared->GetFormationOffset(c_).x, -20.0f);
    StepTopTask(b_);
    StepTopTask(c_);
    EXPECT_GE(b_.pilot.calls.size(), 3u);
    EXPECT_GE(c_.pilot.calls.size(), 3u);
}

TEST_F(WingmanTasks, AMemberTooCloseBreaksAwayAndNothingElse) {
    b_.pilot.state.span = 10.0f;
    // The distance of 10 is no more than b's span of 10, which counts as too close.
    c_.Place(VECTOR3{100.0f, -490.0f, 1000.0f}, VECTOR3{0.0f, 100.0f, 0.0f});  // 10 ahead of b
    ASSERT_EQ(Factory("PT_FLY2WINGMANFACTORY").PushTask(&b_, nullptr), 0);
    // Drops what the push recorded, so the list below holds the calls of a single step. It is
    // compared whole and in order, which also proves that no formation flying was mixed in.
    b_.pilot.calls.clear();
    StepTopTask(b_);
    std::vector<std::string> names;
    for (const auto& call : b_.pilot.calls) names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"AutoPitchAngle", "AutoRoll", "AutoRudder", "SetThrottle"}));
    EXPECT_FLOAT_EQ(b_.pilot.throttle, a_.pilot.throttle - 0.25f) << "the member is ahead";
}

TEST_F(WingmanTasks, TheWingmanCommandNeedsAPlane) {
    PILOTS::StartWingmanCommand();
    // The lookups are shared state reached by reference. Emptied, they leave the command without a
    // plane, and it must then do nothing instead of failing.
    PILOTS::PlayerWingmanLookups() = PILOTS::PLAYER_WINGMAN_LOOKUPS{};
    PILOTS::WingmanCommand();
    for (FAKE_TASK_PLANE* p : {&a_, &b_, &c_}) EXPECT_TRUE(PILOTS::IsIdleTask(p->TopTask()));
    PILOTS::StopWingmanCommand();
}

// ---- the way home ----

TEST(ReturnToBase, TheFirstWaypointIsAFifthShortBetween7000And9500) {
    // A fifth of the distance, held between 7000 and 9500: 40000 / 5 = 8000 stays, 50000 / 5 =
    // 10000 is cut to 9500 and 20000 / 5 = 4000 is raised to 7000.
    EXPECT_FLOAT_EQ(PILOTS::ReturnWaypointShortfall(40000.0f), 8000.0f);
    EXPECT_FLOAT_EQ(PILOTS::ReturnWaypointShortfall(50000.0f), 9500.0f);
    EXPECT_FLOAT_EQ(PILOTS::ReturnWaypointShortfall(20000.0f), 7000.0f);
}

// The units reported to it, in order.
struct RECORDING_CREATOR final : AI::UNITI::CREATOR {
    std::vector<AI::UNITI*> reported;
    void UnitReported(AI::UNITI& unit) override { reported.push_back(&unit); }
};

TEST_F(SortieTasks, AGroupFliesHomeAndLandsLeaderFirst) {
    group_.Add(a_);
    group_.Add(b_);
    RECORDING_CREATOR creator;
    a_.SetCreator(&creator);
    b_.SetCreator(&creator);
    FAKE_AIRFIELD field = Runway();
    for (FAKE_TASK_PLANE* p : {&a_, &b_}) {
        p->pilot.airfield = &field;
        p->pilot.state.flightState = 1;
    }
    // 40000 from the reference position at y = 600, so the shortfall is 8000 and the first
    // waypoint lies at 8600.
    a_.Place(VECTOR3{0.0f, 40600.0f, 1000.0f}, VECTOR3{0.0f, -100.0f, 0.0f});
    b_.Place(VECTOR3{50.0f, 40700.0f, 1000.0f}, VECTOR3{0.0f, -100.0f, 0.0f});
    ASSERT_EQ(Factory("PLNGROUPRET2BASEFACTORY").PushTask(&group_, nullptr), 0);
    auto* home = dynamic_cast<PILOTS::PLNSTRATEGYRET2BASE*>(group_.TopTask());
    StepTopTask(group_);
    ASSERT_EQ(home->phase, 1);
    EXPECT_NEAR(home->destination.y, 600.0f + 8000.0f, 0.5f) << "the reference position is (0, 600)";
    // After the planning step the strategy deals with one member at each step, leader first, so
    // two planes need two steps.
    StepTopTask(group_);  // the leader's task
    StepTopTask(group_);  // the wingman's
    EXPECT_NE(dynamic_cast<PILOTS::PLNTASKFLYTO*>(a_.TopTask()), nullptr);
    EXPECT_NE(dynamic_cast<PILOTS::PT_WINGMAN*>(b_.TopTask()), nullptr);
    // Pushed over, the leader's task ends; the next step gives it back.
    ASSERT_EQ(Factory("PLNTASKSTARTINAIRFACTORY").PushTask(&a_, nullptr), 0);
    a_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    // Two steps again: the strategy goes round its members, and the leader's turn may be the
    // second of them.
    StepTopTask(group_);
    StepTopTask(group_);
    EXPECT_NE(dynamic_cast<PILOTS::PLNTASKFLYTO*>(a_.TopTask()), nullptr);
    // At the far point: the approach point 1000 short, half way down.
    const float cruise = home->destination.z;
    // cruise has been saved above because arriving here overwrites the destination.
    a_.Place(home->destination, VECTOR3{0.0f, -100.0f, 0.0f});
    // It is the leader's own task that is stepped, not the group's, and yet the strategy's phase
    // changes: the arrival is passed on to it.
    StepTopTask(a_);
    EXPECT_EQ(home->phase, 2);
    // 1000 short of the reference position at 600. The height is half of the ground's 0 plus the
    // cruise height plus 300.
    EXPECT_NEAR(home->destination.y, 1600.0f, 1.0f);
    EXPECT_NEAR(home->destination.z, (0.0f + cruise + 300.0f) * 0.5f, 0.5f);
    EXPECT_EQ(a_.groupFormation, 5);
    a_.Place(home->destination, VECTOR3{0.0f, -100.0f, 0.0f});
    StepTopTask(a_);
    EXPECT_EQ(home->phase, 3);
    StepTopTask(group_);
    EXPECT_NE(dynamic_cast<PILOTS::PLNTASKLANDING*>(a_.TopTask()), nullptr) << "the leader first";
    StepTopTask(group_);
    EXPECT_NE(dynamic_cast<PILOTS::PLNTASKLANDING*>(b_.TopTask()), nullptr);
    StepTopTask(group_);
    EXPECT_EQ(home->phase, 4);
    // The last member reports to its creator once it is idle, every step.
    StepTopTask(group_);
    EXPECT_TRUE(creator.reported.empty()) << "still landing";
    // Ends b_'s landing by hand. From then on each step of the strategy reports it again, which
    // gives two entries for two steps.
    b_.PopTask();
    StepTopTask(group_);
    StepTopTask(group_);
    EXPECT_EQ(creator.reported, (std::vector<AI::UNITI*>{&b_, &b_}));
    EXPECT_EQ(home->phase, 4) << "the strategy stays";
}

TEST_F(SortieTasks, AMemberOutOfActionOnTheWayHomeReportsToItsCreatorAndIsPassed) {
    group_.Add(a_);
    group_.Add(b_);
    RECORDING_CREATOR creator;
    b_.SetCreator(&creator);
    for (FAKE_TASK_PLANE* p : {&a_, &b_}) {
        p->pilot.airfield = &field_;
        p->pilot.state.flightState = 1;
    }
    a_.Place(VECTOR3{0.0f, 40600.0f, 1000.0f}, VECTOR3{0.0f, -100.0f, 0.0f});
    b_.Place(VECTOR3{50.0f, 40700.0f, 1000.0f}, VECTOR3{0.0f, -100.0f, 0.0f});
    // Marks b_ as out of action before the strategy starts, so its turn brings a report instead of
    // a wingman task.
    b_.pilot.state.statusFlags = 0x100u;
    ASSERT_EQ(Factory("PLNGROUPRET2BASEFACTORY").PushTask(&group_, nullptr), 0);
    StepTopTask(group_);  // the plan
    StepTopTask(group_);  // the leader's task
    StepTopTask(group_);  // the wingman: out of action
    EXPECT_EQ(creator.reported, std::vector<AI::UNITI*>{&b_});
    EXPECT_TRUE(PILOTS::IsIdle(b_)) << "no wingman task for it";
    // Without a creator a report does nothing.
    b_.SetCreator(nullptr);
    // Two steps for two members, so b_'s turn comes round again; the count stays at 1.
    StepTopTask(group_);
    StepTopTask(group_);
    EXPECT_EQ(creator.reported.size(), 1u);
}

TEST_F(SortieTasks, NearItsAirfieldTheLeaderFliesStraightToIt) {
    group_.Add(a_);
    a_.pilot.airfield = &field_;
    a_.pilot.state.flightState = 1;
    // Only 9400 from the reference position at 600. The far waypoint is left out, the plan starts
    // in phase 2, and the destination is the reference position itself, not a point 1000 short of
    // it.
    a_.Place(VECTOR3{0.0f, 10000.0f, 1000.0f}, VECTOR3{0.0f, -100.0f, 0.0f});
    ASSERT_EQ(Factory("PLNGROUPRET2BASEFACTORY").PushTask(&group_, nullptr), 0);
    auto* home = dynamic_cast<PILOTS::PLNSTRATEGYRET2BASE*>(group_.TopTask());
    StepTopTask(group_);
    EXPECT_EQ(home->phase, 2);
    EXPECT_FLOAT_EQ(home->destination.y, 600.0f);
    EXPECT_EQ(a_.groupFormation, 5);
}

}  // namespace
