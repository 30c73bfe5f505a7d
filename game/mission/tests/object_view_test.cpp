/*
 * Checks how the object view picks, shows and leaves its subject. OBJECT_VIEW keeps the subject,
 * the mode to return to, and the active and reset flags; the world it steps through is passed in
 * on each call, and effects on the screen go through a host that is faked here. ViewTankGroup
 * enters the view, the Next calls move the subject, and either TakeViewReset or Return ends it.
 * Leaving the view clears its subject, so a second attempt to leave reports false.
 */
#include "mission/player/object_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MISSION_LOOP::OBJECT_VIEW;
using MISSION_LOOP::OBJECT_VIEW_WORLD;
using MISSION_LOOP::VIEW_UNIT;

// Distinct addresses standing for the world's objects.
INTERFACE_OBJECT* Object(int n) {
    // The array is static so that a number yields the same pointer on each call. The pointers are
    // for comparing only: there is no object behind them, and n must stay below 32.
    static char objects[32];
    return reinterpret_cast<INTERFACE_OBJECT*>(&objects[n]);
}

// Records what the view asks for and answers from plain fields. The start values let ViewTankGroup
// succeed with the usual world; a test changes a field to make it refuse or behave otherwise.
struct FAKE_HOST : MISSION_LOOP::OBJECT_VIEW_HOST {
    bool tankGroup = true;
    int screen = 1, mode = 2, saved = 0;
    bool engaged = true;
    int leftScreen = 0, zoomResets = 0;
    INTERFACE_OBJECT* padlock = nullptr;
    INTERFACE_OBJECT* viewed = nullptr;
    std::vector<INTERFACE_OBJECT*> released;
    std::vector<int> returnedTo;

    void Release(INTERFACE_OBJECT* subject) override { released.push_back(subject); }
    bool Engage(INTERFACE_OBJECT*) override { return engaged; }
    // Only a padlock on this very object is dropped, so one on another object would survive.
    void DropPadlockOn(INTERFACE_OBJECT* object) override {
        if (padlock == object)
            padlock = nullptr;
    }
    void ViewObject(INTERFACE_OBJECT* object) override { viewed = object; }
    void ResetZoom() override { ++zoomResets; }
    bool TankGroupAllowed() override { return tankGroup; }
    int ScreenMode() override { return screen; }
    void LeaveGameScreenMode() override {
        ++leftScreen;
        screen = 1;
    }
    int ViewMode() override { return mode; }
    int SavedViewMode() override { return saved; }
    // Asking for the mode already set returns 0 and leaves the viewed object as it was, so a new
    // subject within the same mode has to come through ViewObject.
    int SetViewMode(int m, INTERFACE_OBJECT* object, bool) override {
        if (m == mode)
            return 0;
        mode = m;
        viewed = object;
        return 1;
    }
    void ReturnToView(int m) override { returnedTo.push_back(m); }
};

VIEW_UNIT Unit(int n, bool active = true, bool visible = true) {
    VIEW_UNIT unit;
    unit.object = Object(n);
    unit.active = active;
    unit.visible = visible;
    return unit;
}

// Kind 3: units 1 (hidden), 2 and 3; kind 6: unit 4; two scene objects, 5
// with a negative score (skipped) and 6.
OBJECT_VIEW_WORLD World() {
    OBJECT_VIEW_WORLD world;
    world.kinds[3] = {Unit(1, true, false), Unit(2), Unit(3)};
    world.kinds[6] = {Unit(4)};
    world.sceneObjects = {{Object(5), -10}, {Object(6), 40}};
    return world;
}

}  // namespace

// Starting without an object ignores the active flag: unit 2 is returned though it is inactive.
// Stepping on from an object demands an active unit, so from 1 the walk passes 2 and reaches 3.
// Backwards from 3 nothing is left, as 2 is inactive and 1 is hidden. The walk ends with null and
// does not wrap; wrapping is the caller's task.
TEST(ObjectView, NextUnitOfKindWalksThePartsOfTheListThatCount) {
    const MISSION_LOOP::VIEW_UNIT_LIST list{Unit(1, true, false), Unit(2, false), Unit(3),
                                            Unit(4, true, false)};
    EXPECT_EQ(MISSION_LOOP::NextUnitOfKind(list, nullptr, false), Object(1)) << "the first, hidden or not";
    EXPECT_EQ(MISSION_LOOP::NextUnitOfKind(list, nullptr, true), Object(2)) << "the first visible";
    EXPECT_EQ(MISSION_LOOP::NextUnitOfKind(list, Object(1), false), Object(3)) << "2 inactive: on to 3";
    EXPECT_EQ(MISSION_LOOP::NextUnitOfKind(list, Object(3), false), Object(4)) << "active: taken hidden";
    EXPECT_EQ(MISSION_LOOP::NextUnitOfKind(list, Object(3), true), nullptr) << "4 hidden, then the end";
    EXPECT_EQ(MISSION_LOOP::NextUnitOfKind(list, nullptr, true, false), Object(3))
        << "backwards from the last";
    EXPECT_EQ(MISSION_LOOP::NextUnitOfKind(list, Object(3), true, false), nullptr);
    EXPECT_EQ(MISSION_LOOP::NextUnitOfKind({}, nullptr, false), nullptr);
}

// Forwards: the kinds' visible units, then the counting scene objects,
// then over again; backwards the same the other way.
TEST(ObjectView, TheSubjectStepsThroughUnitsThenSceneObjectsAndStartsOver) {
    const OBJECT_VIEW_WORLD world = World();
    FAKE_HOST host;
    // The same view is used for both directions, so the backward walk starts from object 2, where
    // the forward one ended, and its first step wraps to the last scene object, 6. Unit 1 and
    // object 5 turn up in neither list.
    OBJECT_VIEW view;
    std::vector<INTERFACE_OBJECT*> seen;
    for (int i = 0; i < 5; ++i) {
        view.NextObjectViewSubject(world, host);
        seen.push_back(view.Subject());
    }
    EXPECT_EQ(seen, (std::vector<INTERFACE_OBJECT*>{Object(2), Object(3), Object(4), Object(6), Object(2)}));
    seen.clear();
    for (int i = 0; i < 5; ++i) {
        view.NextObjectViewSubject(world, host, false);
        seen.push_back(view.Subject());
    }
    EXPECT_EQ(seen, (std::vector<INTERFACE_OBJECT*>{Object(6), Object(4), Object(3), Object(2), Object(6)}));
    // The fake's mode is 2, not the object view's, so no call to show the subject is made.
    EXPECT_EQ(host.viewed, nullptr) << "outside the object view the subject is only noted";
    EXPECT_FALSE(host.released.empty());
    EXPECT_EQ(host.released.front(), Object(2)) << "the old subject released";
}

// Entering the view touches more than the subject: it takes the padlock off that object, leaves
// the map screen, notes the mode 2 for the return and sets the pending reset. While that reset is
// pending a second request is refused.
TEST(ObjectView, TheTankGroupViewShowsTheFirstVisibleTankUntilTheResetIsTaken) {
    const OBJECT_VIEW_WORLD world = World();
    FAKE_HOST host;
    host.screen = 2;
    host.padlock = Object(2);
    OBJECT_VIEW view;
    ASSERT_TRUE(view.ViewTankGroup(world, host));
    EXPECT_EQ(view.Subject(), Object(2));
    EXPECT_EQ(host.viewed, Object(2));
    EXPECT_EQ(host.mode, MISSION_LOOP::kObjectViewMode);
    EXPECT_TRUE(view.Active());
    EXPECT_TRUE(view.ResetPending());
    EXPECT_EQ(host.padlock, nullptr) << "the subject is no longer the padlock's";
    EXPECT_EQ(host.leftScreen, 1) << "the map screen left";
    EXPECT_EQ(view.ReturnMode(), 2);
    EXPECT_FALSE(view.ViewTankGroup(world, host)) << "a reset pending";
    // Stepping in the object view shows each subject.
    host.engaged = false;
    view.NextObjectViewSubject(world, host);
    EXPECT_EQ(host.viewed, Object(3));
    EXPECT_EQ(host.zoomResets, 1) << "no activity value: the zoom reset";
    // Taking the reset clears the subject and the active flag together and answers true a single
    // time, so a caller can use the answer to do its own clean-up once.
    EXPECT_TRUE(view.TakeViewReset(host));
    EXPECT_EQ(view.Subject(), nullptr);
    EXPECT_FALSE(view.Active());
    EXPECT_FALSE(view.TakeViewReset(host)) << "taken once";
}

// A refusal must leave no trace: the mode stays 2, no reset is pending and there is no subject.
// The hidden unit 1 shows that a list with entries is not enough.
TEST(ObjectView, TheTankGroupViewIsRefusedWithoutTheRuleTanksOrAVisibleTank) {
    struct CASE {
        const char* what;
        bool rule;
        std::vector<VIEW_UNIT> tanks;
    };
    for (const CASE& c : {CASE{"TankGroup 0", false, World().kinds[3]}, CASE{"empty tank list", true, {}},
                          CASE{"no visible tank", true, {Unit(1, true, false)}}}) {
        OBJECT_VIEW_WORLD world = World();
        world.kinds[3] = c.tanks;
        FAKE_HOST host;
        host.tankGroup = c.rule;
        OBJECT_VIEW view;
        EXPECT_FALSE(view.ViewTankGroup(world, host)) << c.what;
        EXPECT_FALSE(view.ResetPending()) << c.what;
        EXPECT_EQ(host.mode, 2) << c.what;
        EXPECT_EQ(view.Subject(), nullptr) << c.what;
    }
}

// The mode to return to: the one kept aside, else the current one unless
// it is a stationary or turret view.
TEST(ObjectView, TheReturnModeIsTheSavedOneOrTheCurrentOne) {
    struct CASE {
        int mode, saved, expected;
    };
    // A saved mode other than 0 wins over the current one, as in 7 with 2 saved. With none saved,
    // 7 is kept while 9 and 15 give 0, which means that no mode is kept.
    for (const CASE& c : {CASE{7, 0, 7}, CASE{7, 2, 2}, CASE{9, 0, 0}, CASE{18, 1, 1}, CASE{15, 0, 0}}) {
        FAKE_HOST host;
        host.mode = c.mode;
        host.saved = c.saved;
        OBJECT_VIEW view;
        ASSERT_TRUE(view.ViewTankGroup(World(), host));
        EXPECT_EQ(view.ReturnMode(), c.expected) << c.mode << " " << c.saved;
    }
}

// The tank group's keys step its active, visible units both ways and wrap
// (unit 1 is hidden); from a subject outside the group they start at its
// first (or last) visible unit.
TEST(ObjectView, TheTankGroupViewStepsThroughTheVisibleTanksBothWays) {
    const OBJECT_VIEW_WORLD world = World();
    FAKE_HOST host;
    OBJECT_VIEW view;
    ASSERT_TRUE(view.ViewTankGroup(world, host));
    std::vector<INTERFACE_OBJECT*> seen;
    for (bool forwards : {true, true, false, false}) {
        view.NextTankGroupView(world, host, forwards);
        seen.push_back(view.Subject());
    }
    EXPECT_EQ(seen, (std::vector<INTERFACE_OBJECT*>{Object(3), Object(2), Object(3), Object(2)}));
    EXPECT_EQ(host.viewed, Object(2)) << "each one shown";
    // Object 6 is no tank, so there is no place in the list to step from; backwards the walk
    // begins at the last visible tank, 3.
    view.SetObjectView(Object(6), host);
    view.NextTankGroupView(world, host, false);
    EXPECT_EQ(view.Subject(), Object(3));
    // The world may change between calls. When no tank is visible any more, the old subject is
    // dropped instead of being kept.
    OBJECT_VIEW_WORLD none = World();
    none.kinds[3] = {Unit(1, true, false)};
    view.NextTankGroupView(none, host);
    EXPECT_EQ(view.Subject(), nullptr) << "no visible tank left";
}

// The object view's end by return: the view back in the mode kept when the
// tank group was shown (none kept: the full-screen view), once.
TEST(ObjectView, TheReturnEndsTheObjectViewInTheKeptMode) {
    struct CASE {
        int mode, returned;
    };
    // Mode 9 is one of those not kept, so the return falls back to mode 1.
    for (const CASE& c : {CASE{7, 7}, CASE{9, 1}}) {
        FAKE_HOST host;
        host.mode = c.mode;
        OBJECT_VIEW view;
        EXPECT_FALSE(view.Return(host)) << "not active";
        ASSERT_TRUE(view.ViewTankGroup(World(), host));
        // The return also takes back the pending reset; left set, it would end the view a second
        // time and block the next ViewTankGroup.
        EXPECT_TRUE(view.Return(host));
        EXPECT_EQ(host.returnedTo, std::vector<int>{c.returned}) << c.mode;
        EXPECT_FALSE(view.Active());
        EXPECT_FALSE(view.ResetPending());
        EXPECT_EQ(view.Subject(), nullptr);
        EXPECT_FALSE(view.Return(host)) << "returned once";
    }
}
