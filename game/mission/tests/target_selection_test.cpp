/*
 * Exercises the picking and stepping of plane and tank targets, and the lists that planes are
 * filed in. A pick takes the nearest unit that qualifies, while a step goes from the current
 * target through the list in either direction. Both return a pointer to the caller's own unit, or
 * null when nothing qualifies, so the tests compare addresses. Most of them share a view with
 * player and camera at one point, 500 high, looking along the x axis, and vary one condition at a
 * time.
 */
#include "mission/player/target_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using MISSION_LOOP::TARGET_LIST;
using MISSION_LOOP::TARGET_PLANE;
using MISSION_LOOP::TARGET_VIEW;

// What is not set here keeps its default, and a plane with those defaults can be picked. A test
// therefore sets just the field that should rule a plane out.
TARGET_PLANE Plane(int id, float x, float y, float z) {
    TARGET_PLANE plane;
    plane.id = id;
    plane.position = {x, y, z};
    return plane;
}

// Player and camera share one point, so distances from either are equal. The units used with this
// view lie well within 5000.
TARGET_VIEW View() {
    TARGET_VIEW view;
    view.padlock = 5000.0f;
    view.player = view.camera = {0.0f, 0.0f, 500.0f};
    return view;
}

constexpr float kDegree = 3.14159265f / 180.0f;

}  // namespace

TEST(TargetSelection, InsideTheCloudLayerAndTenUnitsAroundItNothingIsPicked) {
    TARGET_VIEW view = View();
    view.cloudsType = 2;
    view.cloudsMin = 1000;
    view.cloudsMax = 2000;
    TARGET_PLANE ahead = Plane(1, 500.0f, 0.0f, 500.0f);
    // The list holds a pointer, so the height changed in the loop below is seen without building
    // the list again.
    const TARGET_LIST list{&ahead};
    // 990 is ten below the layer's floor of 1000 and 2010 ten above its top of 2000, so both
    // margins are inclusive. Player and plane share the height, which rules out a layer between
    // them as the cause.
    for (const float height : {990.0f, 1500.0f, 2010.0f}) {
        view.player[2] = view.camera[2] = height;
        ahead.position[2] = height;
        EXPECT_EQ(MISSION_LOOP::PickHostilePlaneTarget(list, false, view), nullptr) << height;
        EXPECT_EQ(MISSION_LOOP::SelectNextTarget(list, nullptr, false, view), nullptr) << height;
    }
    // At 989 the player is just outside the margin, so the refusal comes from the layer lying
    // between him and the plane at 2100. With the plane lowered to 900 the same view finds it.
    view.player[2] = view.camera[2] = 989.0f;
    ahead.position[2] = 2100.0f;
    EXPECT_EQ(MISSION_LOOP::PickHostilePlaneTarget(list, false, view), nullptr)
        << "below and above the clouds";
    ahead.position[2] = 900.0f;
    EXPECT_EQ(MISSION_LOOP::PickHostilePlaneTarget(list, false, view), &ahead) << "both below";
}

// 40 degrees off the axis the cosine is about 0.766, below pi/4: outside.
TEST(TargetSelection, APlaneFortyDegreesOffTheAxisLiesOutsideThePadlockCone) {
    const TARGET_VIEW view = View();
    TARGET_PLANE off = Plane(1, 1000.0f * std::cos(40 * kDegree), 1000.0f * std::sin(40 * kDegree), 500.0f);
    // Thirty degrees off, the cosine is about 0.866 and above pi/4, about 0.785, so this plane is
    // inside the cone, though twice as far away as the other.
    TARGET_PLANE inside =
        Plane(2, 2000.0f * std::cos(30 * kDegree), 2000.0f * std::sin(30 * kDegree), 500.0f);
    // A negative distance is the sign for outside the cone. A position inside gives its real
    // distance, here about 2000, with the bound of 1999 leaving room for rounding.
    EXPECT_LT(MISSION_LOOP::GetPadlockDistance(view, off.position, nullptr), 0.0f);
    EXPECT_GT(MISSION_LOOP::GetPadlockDistance(view, inside.position, nullptr), 1999.0f);
    // With the cone asked for, the plane inside wins at 2000 over the one at 1000. Without it,
    // distance alone decides. The cone is a preference: when it holds no plane, the nearest
    // outside is still returned.
    EXPECT_EQ(MISSION_LOOP::PickHostilePlaneTarget({&off, &inside}, true, view), &inside);
    EXPECT_EQ(MISSION_LOOP::PickHostilePlaneTarget({&off, &inside}, false, view), &off);
    EXPECT_EQ(MISSION_LOOP::PickHostilePlaneTarget({&off}, true, view), &off)
        << "none in the cone: the nearest";
}

TEST(TargetSelection, SteppingWithOneEligiblePlaneReturnsItAgainAndWithNoneNothing) {
    const TARGET_VIEW view = View();
    TARGET_PLANE only = Plane(1, 800.0f, 0.0f, 500.0f);
    // Both planes ruled out are nearer than the eligible one, at 600 and 700 against 800, so a
    // choice by distance alone would take the wrong one.
    TARGET_PLANE gone = Plane(2, 600.0f, 0.0f, 500.0f);
    gone.stateFlags = 0x10;
    TARGET_PLANE exploding = Plane(3, 700.0f, 0.0f, 500.0f);
    exploding.explosion = 1;
    const TARGET_LIST list{&gone, &only, &exploding};
    EXPECT_EQ(MISSION_LOOP::SelectNextTarget(list, &only, false, view), &only);
    EXPECT_EQ(MISSION_LOOP::SelectNextTarget(list, &only, false, view, false), &only);
    EXPECT_EQ(MISSION_LOOP::SelectNextTarget(list, nullptr, false, view), &only);
    EXPECT_EQ(MISSION_LOOP::SelectNextTarget({&gone, &exploding}, nullptr, false, view), nullptr);
    EXPECT_EQ(MISSION_LOOP::SelectNextTarget({&gone}, &only, false, view), nullptr) << "no longer listed";
}

TEST(TargetSelection, AfterACampChangeTheListsHoldThePlanesInReverseOrder) {
    using KEYS = std::vector<MISSION_LOOP::TARGET_LISTS::KEY>;
    TARGET_PLANE player = Plane(0, 0, 0, 0);
    TARGET_PLANE a = Plane(1, 0, 0, 0), b = Plane(2, 0, 0, 0), c = Plane(3, 0, 0, 0), d = Plane(4, 0, 0, 0);
    // The function tells whether a plane's side is hostile to the player's, and the second
    // argument is the player's camp at the start.
    MISSION_LOOP::TARGET_LISTS lists([](int plane, int side) { return plane != side; }, 1);
    lists.Enter(&a, 1, false);
    // Entered as the player, this plane is in neither list below, whichever camp is set.
    lists.Enter(&player, 0, true);
    lists.Enter(&b, 0, false);
    lists.Enter(&c, 1, false);
    lists.Enter(&d, 0, false);
    lists.Enter(&d, 0, false);  // entered once
    EXPECT_EQ(lists.Hostile(), (KEYS{&d, &b})) << "filed for camp 1 as they came, newest first";
    EXPECT_EQ(lists.Friendly(), (KEYS{&c, &a}));
    // The targets are filled to prove that they get cleared. They are plain keys here, so even the
    // player's plane can stand in for a tank or a building.
    lists.hostileTarget = &a;
    lists.padlockTarget = &a;
    lists.tankTarget = lists.buildingTarget = &player;
    // Changing camp files the planes again by the new side and drops the targets, since a hostile
    // one may now be friendly. With sides 0 and 1 the two lists simply swap: c and a become
    // hostile, d and b friendly.
    lists.OnChangeCamp(0);
    EXPECT_EQ(lists.Hostile(), (KEYS{&c, &a}));
    EXPECT_EQ(lists.Friendly(), (KEYS{&d, &b}));
    EXPECT_EQ(lists.hostileTarget, nullptr);
    EXPECT_EQ(lists.padlockTarget, nullptr);
    EXPECT_EQ(lists.tankTarget, nullptr);
    EXPECT_EQ(lists.buildingTarget, nullptr);
    // A plane leaving goes from its list and stops being a target.
    lists.friendlyTarget = lists.padlockTarget = &d;
    lists.Leave(&d);
    EXPECT_EQ(lists.Friendly(), (KEYS{&b}));
    EXPECT_EQ(lists.friendlyTarget, nullptr);
    EXPECT_EQ(lists.padlockTarget, nullptr);
    // Changing back rebuilds the lists from all planes entered. If d had left just its friendly
    // list, it would return here as hostile.
    lists.OnChangeCamp(1);
    EXPECT_EQ(lists.Hostile(), (KEYS{&b})) << "gone from the all-planes list too";
}

TEST(TargetSelection, SortingPutsTheNearestFirstAndKeepsEqualDistancesInOrder) {
    using KEYS = std::vector<MISSION_LOOP::TARGET_LISTS::KEY>;
    // Both ties are exactly 300 away but on different axes. Near starts between them, so the sort
    // has to move it forward without swapping the two.
    TARGET_PLANE far = Plane(1, 900, 0, 0), tieA = Plane(2, 0, 300, 0), near = Plane(3, 100, 0, 0),
                 tieB = Plane(4, 300, 0, 0);
    KEYS list{&far, &tieA, &near, &tieB};
    // The lists hold bare keys, so the caller supplies the distance and turns the key back into
    // the type it entered.
    MISSION_LOOP::TARGET_LISTS::Sort(list, [](MISSION_LOOP::TARGET_LISTS::KEY key) {
        const auto* plane = static_cast<const TARGET_PLANE*>(key);
        return std::hypot(plane->position[0], plane->position[1]);
    });
    EXPECT_EQ(list, (KEYS{&near, &tieA, &tieB, &far}));
}

namespace {

// Eligibility: a plane marked as no target, one removed or exploding, one
// out of play by its state flags (always, or only while airborne) or by a
// negative damage counter is never picked; the rest is.
TEST(TargetSelection, OnlyEligiblePlanesArePicked) {
    struct CASE {
        const char* name;
        std::uint32_t flags;
        int flightState;
        std::int32_t removal, explosion;
        std::int8_t damageA, damageB;
        bool eligible;
    };
    // Flags 0x80 and 0x800000 refuse in flight states 1 and 2 but not in 0 and 3, while 0x04
    // refuses even in state 3. In the last row positive damage counters, with flags 0x02 and 0x40,
    // rule nothing out.
    const CASE cases[] = {
        {"flying", 0, 1, 0, 0, 0, 0, true},
        {"no-target flag 0x08", 0x08, 1, 0, 0, 0, 0, false},
        {"removed", 0, 1, 1, 0, 0, 0, false},
        {"exploding", 0, 1, 0, 1, 0, 0, false},
        {"out of play 0x01", 0x01, 1, 0, 0, 0, 0, false},
        {"out of play 0x04", 0x04, 3, 0, 0, 0, 0, false},
        {"out of play 0x10", 0x10, 1, 0, 0, 0, 0, false},
        {"out of play 0x20", 0x20, 1, 0, 0, 0, 0, false},
        {"0x80 while flying", 0x80, 1, 0, 0, 0, 0, false},
        {"0x800000 while stalled", 0x800000, 2, 0, 0, 0, 0, false},
        {"0x80 on the ground", 0x80, 0, 0, 0, 0, 0, true},
        {"0x800000 standing", 0x800000, 3, 0, 0, 0, 0, true},
        {"first damage counter negative", 0, 1, 0, 0, -1, 0, false},
        {"second damage counter negative", 0, 1, 0, 0, 0, -1, false},
        {"other flags", 0x02 | 0x40, 1, 0, 0, 5, 7, true},
    };
    const TARGET_VIEW view = View();
    for (const CASE& c : cases) {
        // Straight ahead at the player's height, inside the cone and alone in its list, so
        // eligibility alone decides whether the pick and the step find it.
        TARGET_PLANE plane = Plane(1, 900.0f, 0.0f, 500.0f);
        plane.stateFlags = c.flags;
        plane.flightState = c.flightState;
        plane.removal = c.removal;
        plane.explosion = c.explosion;
        plane.damageA = c.damageA;
        plane.damageB = c.damageB;
        EXPECT_EQ(MISSION_LOOP::PlaneEligible(view, plane), c.eligible) << c.name;
        EXPECT_EQ(MISSION_LOOP::PickHostilePlaneTarget({&plane}, true, view) != nullptr, c.eligible)
            << c.name;
        EXPECT_EQ(MISSION_LOOP::SelectNextTarget({&plane}, nullptr, true, view) != nullptr, c.eligible)
            << c.name;
    }
}

}  // namespace

namespace {

// Tanks stand at height 0, 500 below the player, so range is a slant distance: one at x 300 is
// about 583 away, one at 600 about 781.
MISSION_LOOP::TARGET_TANK Tank(float x, bool hostile = true, bool active = true) {
    MISSION_LOOP::TARGET_TANK tank;
    tank.position = {x, 0.0f, 0.0f};
    tank.hostile = hostile;
    tank.active = active;
    return tank;
}

}  // namespace

// The player at 500 high over the origin, the tank range 1000: only hostile,
// active units within it count, the nearest picked.
TEST(TargetSelection, TheTankPickTakesTheNearestHostileActiveUnitInRange) {
    TARGET_VIEW view = View();
    struct CASE {
        const char* what;
        std::vector<MISSION_LOOP::TARGET_TANK> tanks;
        int picked;  // index, -1 none
    };
    const CASE cases[] = {
        {"nearest of two", {Tank(600.0f), Tank(300.0f)}, 1},
        {"friendly skipped", {Tank(100.0f, false), Tank(300.0f)}, 1},
        {"inactive skipped", {Tank(100.0f, true, false), Tank(300.0f)}, 1},
        {"out of range", {Tank(900.0f)}, -1},  // 1030 from the player
        {"empty", {}, -1},
    };
    for (const CASE& c : cases) {
        const MISSION_LOOP::TARGET_TANK* picked = MISSION_LOOP::PickTankTarget(c.tanks, view, 1000.0f);
        // The result points into the vector passed in, so it is compared by address and is valid
        // only as long as that vector stays unchanged.
        EXPECT_EQ(picked, c.picked < 0 ? nullptr : &c.tanks[static_cast<std::size_t>(c.picked)]) << c.what;
    }
    view.cloudsType = 2;
    view.cloudsMin = 400;
    view.cloudsMax = 800;
    // The player's 500 lies between 400 and 800. The tank is near enough to be picked otherwise,
    // so the clouds are what refuse it.
    const std::vector<MISSION_LOOP::TARGET_TANK> near{Tank(10.0f)};
    EXPECT_EQ(MISSION_LOOP::PickTankTarget(near, view, 1000.0f), nullptr) << "inside the clouds";
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(near, nullptr, view, 1000.0f), nullptr) << "inside the clouds";
}

TEST(TargetSelection, TankSteppingWrapsOnceInListOrder) {
    const TARGET_VIEW view = View();
    std::vector<MISSION_LOOP::TARGET_TANK> tanks{Tank(700.0f), Tank(100.0f, false), Tank(200.0f),
                                                 Tank(300.0f)};
    MISSION_LOOP::SortTankList(tanks, view);
    // Sorted, the tanks stand at 100, 200, 300 and 700, the first one friendly. The indices below
    // depend on that order, so the test stops here if it is wrong. Even the last is about 860
    // away, within range.
    ASSERT_EQ(tanks[0].position[0], 100.0f);
    const float range = 1000.0f;
    // Without a current one: the first when it qualifies, else the pick.
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(tanks, nullptr, view, range), &tanks[1]) << "the friendly first";
    // Backwards the start is the end of the list, the tank at 700, which qualifies at once.
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(tanks, nullptr, view, range, false), &tanks[3]);
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(tanks, &tanks[2], view, range), &tanks[3]);
    // From the last tank the step goes round to the first, skips it as friendly and ends on 200.
    // The backward step from 200 below skips the same tank the other way.
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(tanks, &tanks[3], view, range), &tanks[1]) << "wrapped";
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(tanks, &tanks[1], view, range, false), &tanks[3]) << "backwards";
    const std::vector<MISSION_LOOP::TARGET_TANK> one{Tank(50.0f)};
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(one, &one[0], view, range), &one[0]) << "the only one again";
    // Equal in its values to the listed tank but a different object. The current target is found
    // by address, so the step returns null although the list holds a tank that qualifies.
    const MISSION_LOOP::TARGET_TANK gone = Tank(50.0f);
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(one, &gone, view, range), nullptr) << "no longer listed";
    const std::vector<MISSION_LOOP::TARGET_TANK> none{Tank(50.0f, false)};
    // Even the current target is not returned when it is friendly: the round finds nothing that
    // qualifies.
    EXPECT_EQ(MISSION_LOOP::SelectTankTarget(none, &none[0], view, range), nullptr);
}
