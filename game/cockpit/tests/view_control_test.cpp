/*
 * Drives view mode switches, zoom and head turning against a fake host, then checks the shared
 * view state, the film records written and what the host was told. Every test enters a mode
 * through SetViewMode before the calls it is about, because those calls act on the mode and target
 * the shared state holds at that moment. An object passed to SetViewMode must outlive its use as
 * the view's target, so the tests keep it in a local pointer.
 */
#include <gtest/gtest.h>

#include "cockpit/tests/view_test_support.h"
#include "cockpit/view_control.h"

namespace {

using namespace COCKPIT;
using COCKPIT_TEST::ObjectAt;

class ViewControl : public COCKPIT_TEST::ViewTest {};

TEST_F(ViewControl, TheSameModeAgainWritesNothingAndAChangeWritesRecord15) {
    auto plane = ObjectAt({0, 0, 100});
    host.recording = true;
    ASSERT_EQ(SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false), 1);
    // Drops whatever the first entry wrote, so the counts below cover only the three calls that
    // follow.
    host.film.records.clear();
    EXPECT_EQ(SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false), 0);
    EXPECT_TRUE(host.film.Of(15).empty());
    EXPECT_EQ(SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), true), 1) << "force re-enters";
    ASSERT_EQ(SetViewMode(VIEW_EXTERNAL_PLANE, plane.get(), false), 1);
    const auto modes = host.film.Of(15);
    // One record comes from the forced re-entry and one from the change to the plane view; the
    // unforced repeat adds none.
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1], (std::vector<std::uint8_t>{15, 7, 8}));
    EXPECT_EQ(view.target, plane.get());
}

TEST_F(ViewControl, LeavingTheTurretWritesRecord178WithTheTurretInBothHalves) {
    auto plane = ObjectAt({0, 0, 100});
    host.recording = true;
    view.turretIndex = 3;
    ASSERT_EQ(SetViewMode(VIEW_TURRET, plane.get(), false), 1);
    // Entering the turret view leaves no record 178; it is written on the way out.
    EXPECT_TRUE(host.film.Of(178).empty());
    ASSERT_EQ(SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false), 1);
    const auto select = host.film.Of(178);
    ASSERT_EQ(select.size(), 1u);
    // Turret 3 fills the low and the high four bits of the second byte: 3 | 3 << 4 = 0x33.
    EXPECT_EQ(select[0], (std::vector<std::uint8_t>{178, 0x33}));
}

// The turret view takes the mission's gunner position and puts the plane's
// model into the turret scene; leaving hands the position back and takes
// the model out. A film has no position to take.
TEST_F(ViewControl, TheTurretViewTakesItsGunnerAndTurretSceneAndLeavingGivesThemBack) {
    struct CASE {
        bool mission;
        std::vector<int> selected;
    };
    // In a mission, entering selects turret 2 and leaving selects -1, giving {2, -1}; with a film
    // playing the list must stay empty.
    for (const CASE& c : {CASE{true, {2, -1}}, CASE{false, {}}}) {
        // The fixture resets only once per test, and the previous pass's plane is destroyed at the
        // end of the loop body, so each pass needs its own reset.
        COCKPIT::ResetView();
        host.missionRuns = c.mission;
        host.filmPlays = !c.mission;
        host.turretsSelected.clear();
        auto plane = ObjectAt({0, 0, 100});
        view.turretIndex = 2;
        ASSERT_EQ(SetViewMode(VIEW_TURRET, plane.get(), false), 1);
        EXPECT_EQ(host.turretScene, plane->Model());
        ASSERT_EQ(SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false), 1);
        EXPECT_EQ(host.turretScene, nullptr);
        EXPECT_EQ(host.turretsSelected, c.selected) << c.mission;
    }
}

TEST_F(ViewControl, ARefusedModeKeepsTheTurretViewWholeAndAGoneTargetLeavesTheScene) {
    host.missionRuns = true;
    auto plane = ObjectAt({0, 0, 100});
    view.turretIndex = 0;
    ASSERT_EQ(SetViewMode(VIEW_TURRET, plane.get(), false), 1);
    // This switch succeeds and leaves the turret view, which is why it is entered again before the
    // refusal is tried.
    EXPECT_EQ(SetViewMode(VIEW_STATIONARY_PAN, nullptr, false), 1) << "the current target stands in";
    ASSERT_EQ(SetViewMode(VIEW_TURRET, plane.get(), false), 1);
    // Forgets the selections made so far, so that an empty list afterwards proves the refused
    // switch neither released nor retook the position.
    host.turretsSelected.clear();
    EXPECT_EQ(SetViewMode(VIEW_COCKPIT, plane.get(), false), 0) << "no cockpit model";
    EXPECT_EQ(view.mode, VIEW_TURRET);
    EXPECT_EQ(host.turretScene, plane->Model());
    EXPECT_TRUE(host.turretsSelected.empty()) << "the position stays taken";
    // Forgetting the object must take its model out of the turret scene by itself, without a mode
    // change.
    ForgetViewObject(plane.get());
    EXPECT_EQ(host.turretScene, nullptr);
}

TEST_F(ViewControl, RefusedModesChangeNothing) {
    auto plane = ObjectAt({0, 0, 100});
    ASSERT_EQ(SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false), 1);
    host.missionRuns = true;
    EXPECT_EQ(SetViewMode(VIEW_COCKPIT, nullptr, false), 0) << "a mission without a cockpit model";
    EXPECT_EQ(view.mode, VIEW_EXTERNAL_GROUND);
    host.hasCockpit = true;
    EXPECT_EQ(SetViewMode(VIEW_COCKPIT, nullptr, false), 1);
    EXPECT_TRUE(view.cockpitPanel);
    // Clears the current target as well, so neither request below has an object to fall back on.
    ResetView();
    EXPECT_EQ(SetViewMode(VIEW_CHASE_ENEMY, plane.get(), false), 0) << "no current target";
    EXPECT_EQ(SetViewMode(VIEW_STATIONARY_PAN, nullptr, false), 0) << "no object at all";
    EXPECT_EQ(view.mode, VIEW_UNSET);
}

TEST_F(ViewControl, ChaseZoomStopsAtTheUnitsLimitAndHeightOffsetStaysWithinTen) {
    auto plane = ObjectAt({0, 0, 100});
    auto enemy = ObjectAt({0, 300, 100});
    SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false);
    // The plane already being viewed stays the chasing one and the enemy becomes the second
    // object, so the plane has to be made the target first.
    ASSERT_EQ(SetViewMode(VIEW_CHASE_ENEMY, enemy.get(), false), 1);
    // The upper limit depends on the host's metric flag, and a request of 1000 lies beyond both
    // values, so the distance must end exactly on the limit.
    for (const auto& [metric, limit] : {std::pair{true, 200.0f}, std::pair{false, 213.36f}}) {
        host.metric = metric;
        SetViewZoom(1000.0f);
        EXPECT_FLOAT_EQ(view.chaseDistance, limit);
    }
    // At the near end the distance stops at twice the size of the plane, not of the enemy.
    SetViewZoom(-1000.0f);
    EXPECT_FLOAT_EQ(view.chaseDistance, 2.0f * plane->Size());
    for (int i = 0; i < 30; ++i) RotateViewVertical(1.0f);
    EXPECT_FLOAT_EQ(view.chaseHeightOffset, 10.0f);
    // Twice as many steps as upwards, since the offset has to cross from 10 to -10; the surplus
    // steps must not carry it further.
    for (int i = 0; i < 60; ++i) RotateViewVertical(-1.0f);
    EXPECT_FLOAT_EQ(view.chaseHeightOffset, -10.0f);
}

TEST_F(ViewControl, ANegativeHeadAngleIsStoredAndRecordedWrapped) {
    auto plane = ObjectAt({0, 0, 100});
    host.hasCockpit = true;
    host.recording = true;
    SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false);
    ASSERT_EQ(SetViewMode(VIEW_COCKPIT, nullptr, false), 1);
    // A positive turn lowers the heading: 0 - 0.1 would be negative, so 2 pi is added and about
    // 6.1832 is stored, in the view and in the host's settings alike.
    RotateViewHorizontal(0.1f);
    EXPECT_FLOAT_EQ(view.cockpitHeading, kTwoPi - 0.1f);
    EXPECT_FLOAT_EQ(host.settings.cockpitHeading, kTwoPi - 0.1f);
    const auto angles = host.film.Of(16);
    // Stops the test here when nothing was recorded, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(angles.empty());
    // The angle follows the record number as two bytes, low byte first. Here it is 61831, above
    // 32767, so reading it as a signed 16-bit value would give a negative angle.
    const int recorded = angles.back()[1] | angles.back()[2] << 8;
    EXPECT_EQ(recorded, static_cast<int>((kTwoPi - 0.1f) * 10000.0f)) << "unsigned, in [0, 2 pi)";
}

TEST_F(ViewControl, LookingStraightBackBlocksTurningTheHead) {
    auto plane = ObjectAt({0, 0, 100});
    SetViewMode(VIEW_EXTERNAL_GROUND, plane.get(), false);
    SetViewMode(VIEW_COCKPIT, nullptr, false);
    view.cockpitHeading = kPi;
    RotateViewHorizontal(0.05f);
    EXPECT_FLOAT_EQ(view.cockpitHeading, kPi);
    // Away from straight back the same turn works again: 1.0 - 0.05 = 0.95.
    view.cockpitHeading = 1.0f;
    RotateViewHorizontal(0.05f);
    EXPECT_FLOAT_EQ(view.cockpitHeading, 0.95f);
}

TEST_F(ViewControl, ALostSecondObjectFallsBack) {
    auto plane = ObjectAt({0, 0, 100});
    auto enemy = ObjectAt({0, 300, 100});
    SetViewMode(VIEW_EXTERNAL_PLANE, plane.get(), false);
    SetViewMode(VIEW_CHASE_ENEMY, enemy.get(), false);
    EXPECT_EQ(CheckViewSecondObject(), 0);
    ForgetViewObject(enemy.get());
    // Once the enemy is forgotten, the check reports 1 and the view is back in the plane mode
    // entered before the chase, still on the same plane.
    EXPECT_EQ(CheckViewSecondObject(), 1);
    EXPECT_EQ(view.mode, VIEW_EXTERNAL_PLANE);
    EXPECT_EQ(view.target, plane.get());
}

}  // namespace
