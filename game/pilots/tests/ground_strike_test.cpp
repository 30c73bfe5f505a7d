// The single plane's ground strike: what the factory takes, the run-in
// point, lining up and its return when too far, the bomb and rocket
// release windows, the pull-out, and the new target ahead when the old one
// is destroyed during the run.

#include <gtest/gtest.h>

#include <cmath>

#include "ai/framework/hostility.h"
#include "ai/testing/fake_guns.h"
#include "pilots/tasks/ground_strike.h"
#include "pilots/tasks/task_registry.h"
#include "pilots/testing/fake_task_units.h"

namespace {

using PILOTS_TESTING::FAKE_TASK_PLANE;
using PILOTS_TESTING::StepTopTask;

// A ground unit of side 1 whose target is filed in the ground index.
struct GROUND_UNIT final : AI::UNITI {
    struct TARGET final : AI_TESTING::FAKE_TARGET, AI::GRDTARGET {
        // Back pointer to the enclosing unit, set in its constructor and not owned.
        AI::UNITI* unit = nullptr;
        AI::GUNTARGET& GetGunTarget() override { return *this; }
        AI::UNITI* AsUnit() const override { return unit; }
    } target;
    // Tests change this to 0 for a friendly unit and to -1 for one without a side; it is read at
    // each call, so a change after filing counts.
    int side = 1;
    GROUND_UNIT() { target.unit = this; }
    const char* GetName() const override { return "truck"; }
    int GetSide() const override { return side; }
    // The position is kept in the target alone, so unit and target cannot disagree, even for a
    // unit that was placed but never filed.
    VECTOR3 GetPosition() const override { return target.position; }
    AI::GUNTARGET* GetGunTarget() override { return &target; }
    void File(const VECTOR3& at) {
        target.position = at;
        target.Register(at);
    }
};

// One plane against one filed target at the origin. Most tests skip the flight to the target by
// writing the strike's state: 7 plans, 8 lines up, 10 is the run with its releases, 11 the
// pull-out and 12 the search for a new target.
class GroundStrike : public ::testing::Test {
protected:
    void SetUp() override {
        PILOTS::StartPlaneTasks();
        AI::InitHostility(2, [](int a, int b) { return a != b; });
        plane_.facts.planeClass = 0;
        plane_.facts.rockets = 4;
        plane_.facts.guns = 0;
        plane_.facts.gunAmmo = plane_.facts.gunAmmoArmed = 100.0f;
        plane_.pilot.state.stallSpeed = 40.0f;
        plane_.pilot.state.referenceSpeed = 120.0f;
        plane_.pilot.state.trueAirspeed = 100.0f;
        target_.File(VECTOR3{0.0f, 0.0f, 0.0f});
    }
    void TearDown() override {
        // The strike ends before the indexes are cleared, so it no longer has a target when that
        // happens.
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
        AI::ClearTargetIndexes();
        AI::InitHostility(2, [](int, int) { return false; });
        PILOTS::StopPlaneTasks();
    }
    PILOTS::PT_KILLGRDTARGET* Strike() { return dynamic_cast<PILOTS::PT_KILLGRDTARGET*>(plane_.TopTask()); }
    // The plane flying north at a point, the strike in that state.
    PILOTS::PT_KILLGRDTARGET* StrikeFrom(const VECTOR3& at, int state) {
        plane_.Place(at, VECTOR3{0.0f, 100.0f, 0.0f});
        EXPECT_EQ(plane_.PushTaskOfKind(AI::kTaskKindAttack, &target_), 0);
        PILOTS::PT_KILLGRDTARGET* s = Strike();
        // A failed EXPECT does not leave the function, so a refused push would otherwise be
        // followed by a null dereference. Callers get the null and may assert on it.
        if (s != nullptr) {
            s->state = state;
            // Writing the state jumps over the steps that lead up to it, so the values the release
            // code relies on are filled in from the plane's present load. The load must be set
            // before this call.
            s->useBombs = plane_.facts.bombs > 0;
            s->rocketsAtStart = plane_.facts.rockets;
        }
        return s;
    }
    FAKE_TASK_PLANE plane_;
    GROUND_UNIT target_;
};

TEST_F(GroundStrike, TheFactoryTakesRegisteredHostileGroundTargetsOnly) {
    AI::TASKFACTORYI& factory = *PILOTS::FindPlaneTaskFactory("PLNKILLGOFACTORY");
    EXPECT_EQ(factory.Refuse(&plane_, &target_), 0);
    // Two kinds of refusal: 2 for an owner that is no plane, 1 for a target that is friendly, not
    // filed or null.
    EXPECT_EQ(factory.Refuse(&target_, &target_), 2) << "planes only";
    GROUND_UNIT friendly, unfiled;
    friendly.side = 0;
    friendly.File(VECTOR3{10.0f, 0.0f, 0.0f});
    // The position is written directly and Register is not called, so this unit has a place and a
    // hostile side but is not in the index.
    unfiled.target.position = VECTOR3{20.0f, 0.0f, 0.0f};
    EXPECT_EQ(factory.Refuse(&plane_, &friendly), 1);
    EXPECT_EQ(factory.Refuse(&plane_, &unfiled), 1);
    EXPECT_EQ(factory.Refuse(&plane_, nullptr), 1);
    friendly.side = -1;
    EXPECT_EQ(factory.Refuse(&plane_, &friendly), 0) << "no side";
}

TEST_F(GroundStrike, ThePlanPutsTheRunInPointBesideTheTargetOnTheNosesSide) {
    plane_.Place(VECTOR3{0.0f, -5000.0f, 1500.0f}, VECTOR3{100.0f, 0.0f, 0.0f});  // flying east
    plane_.pilot.state.nose = VECTOR3{1.0f, 0.0f, 0.0f};
    ASSERT_EQ(plane_.PushTaskOfKind(AI::kTaskKindAttack, &target_), 0);
    PILOTS::PT_KILLGRDTARGET* s = Strike();
    EXPECT_EQ(s->state, 7);
    StepTopTask(plane_);
    // The plane is south of the target, so the line between them runs along y and "beside" means
    // along x. The nose points to +x, which puts the point at +1700 and not at -1700.
    EXPECT_NEAR(s->runIn.x, 1700.0f, 2.0f);
    EXPECT_NEAR(s->runIn.y, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(s->runIn.z, 1300.0f);
    EXPECT_FALSE(s->useBombs);
}

TEST_F(GroundStrike, LiningUpFartherThan3000SendsThePlaneBackToTheRunInPoint) {
    PILOTS::PT_KILLGRDTARGET* s = StrikeFrom(VECTOR3{0.0f, -3100.0f, 800.0f}, 8);
    StepTopTask(plane_);
    EXPECT_EQ(s->state, 0);
    // Put back to lining up by hand, since the first half sent the strike to state 0. From 2000
    // away the same state goes to 10 within one step.
    s->state = 8;
    plane_.Place(VECTOR3{0.0f, -2000.0f, 800.0f}, VECTOR3{0.0f, 100.0f, 0.0f});
    StepTopTask(plane_);
    EXPECT_EQ(s->state, 10) << "fast, level and aimed: rolled in and into the run at once";
}

TEST_F(GroundStrike, BombsDropOnlyInTheWindowWithTheNoseOnTheAim) {
    plane_.facts.bombs = 2;
    plane_.facts.rockets = 0;
    plane_.pilot.state.trueAirspeed = 0.0f;  // no fall raise to speak of
    // At the right attitude the bombs fall at 400 and 700 but not at 150 or 800. The last two rows
    // stay at 400 and spoil one condition each: a rotation rate of 0.2, or 40 aside, which puts
    // the aim about 5.7 degrees off the nose.
    const struct {
        float dist, rotation, across;
        bool drop;
    } cases[] = {
        {150.0f, 0.0f, 0.0f, false}, {400.0f, 0.0f, 0.0f, true},  {700.0f, 0.0f, 0.0f, true},
        {800.0f, 0.0f, 0.0f, false}, {400.0f, 0.2f, 0.0f, false}, {400.0f, 0.0f, 40.0f, false},
    };
    for (const auto& c : cases) {
        PILOTS::PT_KILLGRDTARGET* s = StrikeFrom(VECTOR3{c.across, -c.dist, 0.0f}, 10);
        ASSERT_NE(s, nullptr);
        // Level at the aim point's height: the nose straight at it.
        plane_.pilot.state.rotationRate = c.rotation;
        // The plane's call record runs on through the whole table, so each row counts only what
        // its own step added.
        const int before = plane_.pilot.Count("DropBombs");
        StepTopTask(plane_);
        EXPECT_EQ(plane_.pilot.Count("DropBombs") - before, c.drop ? 1 : 0) << c.dist << " " << c.rotation;
        // Ends this row's strike, so the next StrikeFrom begins a new one and not a second on top.
        plane_.PushTaskOfKind(AI::kTaskKindNone, nullptr);
    }
}

TEST_F(GroundStrike, AtMostTwoRocketsARun) {
    PILOTS::PT_KILLGRDTARGET* s = StrikeFrom(VECTOR3{0.0f, -700.0f, 0.0f}, 10);
    StepTopTask(plane_);
    EXPECT_EQ(plane_.WeaponCount("FireRockets"), 1);
    // Level with the aim point the run ends at once; held in it here.
    EXPECT_EQ(s->state, 11);
    s->state = 10;
    // The limit compares the present load with rocketsAtStart, which is 4 here. With 3 left one is
    // gone and a second may go; with 2 left two are gone and the run fires no more.
    plane_.facts.rockets = 3;  // one gone
    StepTopTask(plane_);
    EXPECT_EQ(plane_.WeaponCount("FireRockets"), 2);
    s->state = 10;
    plane_.facts.rockets = 2;  // two gone
    StepTopTask(plane_);
    EXPECT_EQ(plane_.WeaponCount("FireRockets"), 2) << "two fired this run";
}

TEST_F(GroundStrike, ATargetDestroyedInTheRunGivesWayToOneAheadNearIt) {
    GROUND_UNIT behind, ahead, aside;
    // Seen from the plane at y -900 flying north, this one is 1200 straight ahead, the one behind
    // lies 600 back, and the one aside is 600 across at 1100 ahead, about 29 degrees off the nose.
    ahead.File(VECTOR3{0.0f, 300.0f, 0.0f});
    behind.File(VECTOR3{0.0f, -1500.0f, 0.0f});
    aside.File(VECTOR3{600.0f, 200.0f, 0.0f});  // outside the cone
    PILOTS::PT_KILLGRDTARGET* s = StrikeFrom(VECTOR3{0.0f, -900.0f, 0.0f}, 10);
    // The strike hears of the loss during this call, not at its next step: the state is 12 and the
    // pointer already null when it returns. The replacement is looked for in the step that
    // follows.
    target_.target.Unregister();
    EXPECT_EQ(s->state, 12);
    EXPECT_EQ(s->target, nullptr);
    StepTopTask(plane_);
    EXPECT_EQ(s->state, 10) << "straight on, no new run-in";
    EXPECT_EQ(s->target, &ahead.target);
    // Gone outside the run: the pull-out, and the task ends with it.
    s->state = 9;
    ahead.target.Unregister();
    EXPECT_EQ(s->state, 11);
    // The plane is climbing, which lets the pull-out finish in this one step.
    plane_.pilot.state.verticalSpeed = 5.0f;
    StepTopTask(plane_);
    EXPECT_EQ(Strike(), nullptr);
}

}  // namespace
