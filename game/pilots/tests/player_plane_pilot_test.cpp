// The program's plane under a computer manoeuvre: when the manoeuvre ends,
// the player's plane is flown by the player's controls again and a computer
// plane goes back to its idle pilot.

#include <gtest/gtest.h>

#include "pilots/maneuver.h"
#include "pilots/pilot_plane.h"
#include "planes/crew/plane_pilot.h"
#include "planes/tests/player_plane_fixture.h"

namespace {

// A manoeuvre that ends itself on its first tick, as level flight switched
// off or a finished ground avoidance does.
class ENDING_MANEUVER final : public PILOTS::PLNMNVR {
public:
    void Begin(PILOTS::PILOT_PLANE&) override {}
    void Tick(PILOTS::PILOT_PLANE& plane) override { plane.ResetManeuver(); }
    const char* GetManeuverName() const override { return "ending"; }
};

class PlayerPlanePilot : public PLANES_TESTING::PLAYER_PLANE_FIXTURE {};

TEST_F(PlayerPlanePilot, AnEndedManeuverHandsThePlayersPlaneBackToThePlayersControls) {
    struct CASE {
        bool playersPlane;
        bool playerFlies;
    };
    for (const CASE c : {CASE{true, true}, CASE{false, false}}) {
        SCOPED_TRACE(c.playersPlane ? "the player's plane" : "a computer plane");
        PLANES::PLAYER_PLANE::SetCurrent(c.playersPlane ? plane_.get() : nullptr);
        plane_->SetPilot(PLANES::PlayerPilot());
        plane_->SetPilot(*new ENDING_MANEUVER);
        ASSERT_STREQ(plane_->Pilot().GetShortName(), "ending");
        plane_->Pilot().Update(*plane_);
        EXPECT_EQ(&plane_->Pilot() == &PLANES::PlayerPilot(), c.playerFlies);
        EXPECT_EQ(&plane_->Pilot() == &PLANES::DummyPilot(), !c.playerFlies);

        // The stick reaches the plane only under the player's pilot.
        const float before = plane_->rollInput;
        PLANES::PLN_CONTROLS controls;
        controls.input = true;
        controls.roll = 0.8f;
        controls.throttle = plane_->throttleCommand;
        controls.lever = plane_->Lever();
        plane_->Pilot().ApplyControls(*plane_, controls);
        EXPECT_EQ(plane_->rollInput != before, c.playerFlies);
        plane_->ResetManeuver();
        plane_->FilterRollInput(0.0f, 1);
    }
}

// The player's lever is the plane's wheel brake.
TEST_F(PlayerPlanePilot, ThePlayersLeverBrakesTheWheels) {
    plane_->SetPilot(PLANES::PlayerPilot());
    PLANES::PLN_CONTROLS controls;
    controls.throttle = plane_->throttleCommand;
    controls.lever = 0.6f;
    plane_->Pilot().ApplyControls(*plane_, controls);
    EXPECT_FLOAT_EQ(plane_->Lever(), 0.6f);
    EXPECT_FLOAT_EQ(plane_->wheelBrake, 0.6f);
    plane_->ResetManeuver();
}

}  // namespace
