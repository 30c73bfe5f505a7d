// The vertical figures on the recording plane.

#include <gtest/gtest.h>

#include <string>

#include "pilots/maneuver.h"
#include "pilots/pilot_numerics.h"
#include "pilots/testing/recording_pilot_plane.h"
#include "pilots/vertical_aerobatics.h"

namespace {

using PILOTS::kDegree;
using PILOTS::MNVR_PARAMS;
using PILOTS_TESTING::RECORDING_PILOT_PLANE;

// With false the parameters stay at their defaults, so one call serves both forms of a figure in
// the loops below.
MNVR_PARAMS Classic(bool classic) {
    MNVR_PARAMS p;
    if (classic)
        p.flags = MNVR_PARAMS::kClassic;
    return p;
}

// Starts a figure through its factory's check and returns it as its concrete type, so that a test
// can read and set its phase. A refused start is only recorded as a failure and the test runs on;
// the result is null when the current maneuver is missing or of another type.
template <class T>
T* StartFigure(RECORDING_PILOT_PLANE& plane, const PILOTS::MNVRFACTORY& factory, bool classic = false) {
    EXPECT_EQ(PILOTS::StartManeuver(factory, plane, Classic(classic)), PILOTS::kMnvrStarted);
    return dynamic_cast<T*>(plane.CurrentManeuver());
}

// Speed and height limits of the checks; stall speed 40.
TEST(VerticalAerobatics, ChecksRefuseBySpeedHeightAndPilot) {
    struct CASE {
        const PILOTS::MNVRFACTORY& factory;
        float ias, height;
        int pilotState, code;
    };
    // Speeds lie close to the limits: at stall speed 40, 109 is 2.725 stall speeds, just over the
    // turnover's 2.7. The next turnover row flies at 100, or 2.5, so that height alone refuses it.
    const CASE cases[] = {
        {PILOTS::LoopFactory(), 111.0f, 1000.0f, 0, PILOTS::kMnvrTooSlow},
        {PILOTS::LoopFactory(), 113.0f, 1000.0f, 4, PILOTS::kMnvrUnqualified},
        {PILOTS::ImmelmanFactory(), 127.0f, 1000.0f, 0, PILOTS::kMnvrTooSlow},
        {PILOTS::TurnoverFactory(), 109.0f, 1000.0f, 0, PILOTS::kMnvrTooFast},
        {PILOTS::TurnoverFactory(), 100.0f, 799.0f, 0, PILOTS::kMnvrTooLow},
        {PILOTS::HalfCubanDownFactory(), 100.0f, 449.0f, 1, PILOTS::kMnvrTooLow},
        {PILOTS::ClimboverFactory(), 99.0f, 1000.0f, 0, PILOTS::kMnvrTooSlow},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.factory.GetShortName());
        RECORDING_PILOT_PLANE plane;
        plane.state.indicatedAirspeed = c.ias;
        plane.state.heightAboveGround = c.height;
        plane.state.pilotState = c.pilotState;
        EXPECT_EQ(c.factory.Check(plane, MNVR_PARAMS{}), c.code);
    }
}

// Between 2.6 and 2.7 x stall speed the check passes, Begin refuses.
TEST(VerticalAerobatics, TurnoverTooFastForItsBeginEndsAtOnce) {
    RECORDING_PILOT_PLANE plane;
    // 2.65 x 40 = 106, between the 104 that Begin accepts and the 108 of the check.
    plane.state.indicatedAirspeed = 2.65f * plane.state.stallSpeed;
    EXPECT_EQ(PILOTS::TurnoverFactory().Check(plane, MNVR_PARAMS{}), PILOTS::kMnvrStarted);
    EXPECT_EQ(PILOTS::StartManeuver(PILOTS::TurnoverFactory(), plane, MNVR_PARAMS{}),
              PILOTS::kMnvrEndedAtOnce);
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

TEST(VerticalAerobatics, TurnoverRollingBackUprightIsAbortedIntoRecovery) {
    for (int phase : {3, 4}) {
        RECORDING_PILOT_PLANE plane;
        plane.state.indicatedAirspeed = 90.0f;
        auto* turnover = StartFigure<PILOTS::PM_TURNOVER>(plane, PILOTS::TurnoverFactory());
        ASSERT_NE(turnover, nullptr);
        // Setting the phase by hand skips the flight up to it; the next tick runs that phase's
        // code on the state set here.
        turnover->phase = phase;
        // 95 degrees is still inverted enough for phase 3 but already aborts phase 4. At 80
        // degrees phase 3 aborts too, while the phase 4 case shows that the recovery stays in
        // place.
        plane.state.bank = 95.0f * kDegree;
        plane.Tick();
        EXPECT_EQ(std::string(plane.PilotName()), phase == 3 ? "turn-over" : "recover level") << phase;
        plane.state.bank = 80.0f * kDegree;
        plane.Tick();
        EXPECT_EQ(std::string(plane.PilotName()), "recover level") << phase;
        plane.ResetManeuver();
    }
}

TEST(VerticalAerobatics, HalfCubanAlreadyInvertedInTheClimbGoesToTheDescent) {
    for (int phase : {1, 2, 3}) {
        RECORDING_PILOT_PLANE plane;
        plane.state.indicatedAirspeed = 110.0f;
        auto* cuban = StartFigure<PILOTS::PM_HALFCUBAN>(plane, PILOTS::HalfCubanFactory());
        ASSERT_NE(cuban, nullptr);
        cuban->phase = phase;
        // Nearly inverted with the nose still 50 degrees up: each of the three climb phases must
        // jump to 5 within one tick.
        plane.state.bank = 170.0f * kDegree;
        plane.state.pitch = 50.0f * kDegree;
        plane.Tick();
        EXPECT_EQ(cuban->phase, 5) << phase;
    }
}

// The inverted descent of phase 7 counts frames: more than 15 (classic) or 5.
TEST(VerticalAerobatics, HalfCubanInvertedDescentCountsFrames) {
    for (bool classic : {true, false}) {
        RECORDING_PILOT_PLANE plane;
        plane.state.indicatedAirspeed = 110.0f;
        auto* cuban = StartFigure<PILOTS::PM_HALFCUBAN>(plane, PILOTS::HalfCubanFactory(), classic);
        cuban->phase = 7;
        plane.state.bank = 180.0f * kDegree;
        int frames = 0;
        // The tick that leaves phase 7 is counted too, so "more than 15" gives 16 frames and "more
        // than 5" gives 6. The bound of 100 keeps a figure stuck in the phase from hanging the
        // test.
        while (cuban->phase == 7 && frames < 100) {
            plane.Tick();
            ++frames;
        }
        EXPECT_EQ(frames, classic ? 16 : 6);
        EXPECT_FLOAT_EQ(plane.state.rollInput, cuban->rollDirection);
    }
}

// Past 150 degrees of bank in the half roll: the classic form climbs on
// inverted (phase 4), the other pulls through at once (phase 5).
TEST(VerticalAerobatics, ClimboverClassicFliesTheInvertedClimb) {
    for (bool classic : {true, false}) {
        RECORDING_PILOT_PLANE plane;
        plane.state.indicatedAirspeed = 110.0f;
        auto* cover = StartFigure<PILOTS::PM_CLIMBOVER>(plane, PILOTS::ClimboverFactory(), classic);
        cover->phase = 3;
        plane.state.bank = 155.0f * kDegree;
        plane.Tick();
        EXPECT_EQ(cover->phase, classic ? 4 : 5);
    }
}

// A loop from level flight: the pull through the vertical with the loop
// angle along the figure, level again at the end and back to the idle pilot.
TEST(VerticalAerobatics, LoopWalksItsPhasesToTheEnd) {
    RECORDING_PILOT_PLANE plane;
    plane.state.indicatedAirspeed = 120.0f;
    plane.state.trueAirspeed = 140.0f;
    auto* loop = StartFigure<PILOTS::PM_LOOP>(plane, PILOTS::LoopFactory());
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(plane.Count("SetFullThrottle"), 1);
    plane.Tick();
    EXPECT_EQ(loop->phase, 1);
    plane.Tick();
    EXPECT_FLOAT_EQ(plane.Last("PitchThroughVertical")->a, 90.0f * kDegree);
    // Attitudes in degrees, with the phase expected after the tick. Pitch alone can't tell the
    // halves of the loop apart, so bank marks the inverted part: pitch 9 at bank 180 is 180 - 9 =
    // 171 degrees round the loop, -46 at bank 180 is 226, and -40 at bank 0 is 320.
    const struct {
        float pitch, bank;
        int phase;
    } path[] = {{61, 0, 2},    {86, 0, 3},    {9, 180, 4},  {4, 180, 5},  {-6, 180, 6}, {-16, 180, 7},
                {-46, 180, 8}, {-86, 180, 9}, {-80, 0, 10}, {-40, 0, 11}, {-7, 0, 12}};
    // Each row moves the figure on by exactly one phase, so the rows depend on their order.
    for (const auto& p : path) {
        plane.state.pitch = p.pitch * kDegree;
        plane.state.bank = p.bank * kDegree;
        plane.Tick();
        EXPECT_EQ(loop->phase, p.phase) << p.pitch;
    }
    plane.state.pitch = 0.0f;
    plane.Tick();
    // Phase -1 marks the figure as finished while it is still installed; the following tick
    // removes it, so the phase has to be read before that.
    EXPECT_EQ(loop->phase, -1);
    plane.Tick();
    EXPECT_EQ(plane.CurrentManeuver(), nullptr);
}

}  // namespace
