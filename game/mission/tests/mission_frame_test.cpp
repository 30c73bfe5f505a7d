#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "flight/testing/fake_cylinder_body.h"
#include "mission/core/mission_frame.h"
#include "mission/network/network_steps.h"
#include "mission/player/frame_time_average.h"
#include "mission/testing/fake_game_clock.h"
#include "mission/testing/fake_mission_flight.h"
#include "mission/testing/fake_mission_network.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/weapons/bomb.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/world_files.h"

namespace {

using MISSION_LOOP::FLIGHT_END_STATE;
using MISSION_LOOP::MISSION_FRAME;

std::uint32_t& ClockNow() {
    return GAME_TESTING::FAKE_GAME_CLOCK::Now();
}

class MissionFrameTest : public ::testing::Test {
protected:
    MissionFrameTest() {
        flight.texts[29] = "Leaving in %d.";
        flight.texts[223] = "Too short";
        flight.texts[243] = "%d";
        flight.texts[152] = "Waiting ";
    }

    // Makes the mission and runs its first frame (the flight's first tick).
    void Begin() {
        frame.BeginMission();
        frame.RunMissionStep();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) frame.RunMissionStep();
    }
    // Ends the flight with the code and runs the frame that sees it.
    void EndFlight(int code) {
        frame.End().code = code;
        frame.RunMissionStep();
    }

    GAME_TESTING::FAKE_GAME_CLOCK clock{1000};
    GAME_TESTING::FAKE_MISSION_FLIGHT flight;
    MISSION_FRAME frame{flight};
};

TEST_F(MissionFrameTest, StallRunsFiftyTicksAndPassesTheRestToTheCatchUpStep) {
    Begin();
    EXPECT_EQ(frame.LastTicks(), 1);
    Frames(1);
    EXPECT_EQ(frame.LastTicks(), 1);
    EXPECT_EQ(frame.End().lag, 0);
    const int production = flight.productionMs;
    const int checked = flight.ticksChecked;

    ClockNow() += 100 * 20;
    Frames(1);
    EXPECT_EQ(frame.End().lag, 1);
    EXPECT_EQ(frame.LastTicks(), 50);
    EXPECT_EQ(flight.catchUpTicks, 50);
    EXPECT_EQ(flight.productionMs - production, 1000);
    EXPECT_EQ(flight.ticksChecked - checked, 50);
    EXPECT_EQ(frame.TickBudget(), 1600);
}

TEST_F(MissionFrameTest, FirstFrameAndFlightActiveChangeRunOneTick) {
    ClockNow() += 3000;
    Begin();
    EXPECT_EQ(frame.LastTicks(), 1);
    EXPECT_EQ(flight.catchUpTicks, 0);

    ClockNow() += 200;
    frame.SetFlightActive(0);
    Frames(1);
    EXPECT_EQ(frame.LastTicks(), 1);
    ClockNow() += 200;
    Frames(1);
    EXPECT_EQ(frame.LastTicks(), 10);
}

TEST_F(MissionFrameTest, EachFrameRepairsTheDamagedGroundObjectsByItsTime) {
    TERRAIN_WORLD::TRN_OBJECT_TYPE type;
    type.strength = 100;
    type.repairRate = 60;  // a point a second at the full rate
    TERRAIN_WORLD::TRN_OBJECT_RECORD record;
    TERRAIN_WORLD::TRN_OBJECT object(0, record, type, nullptr);
    object.TakeDamage(10, nullptr, 1);
    Begin();
    const float before = object.Damage();
    ClockNow() += 1000;
    Frames(1);
    EXPECT_NEAR(before - object.Damage(), 1.0f, 1e-3f);
    frame.SetPaused(true);
    ClockNow() += 1000;
    Frames(1);
    EXPECT_NEAR(before - object.Damage(), 1.0f, 1e-3f);  // a paused mission repairs nothing
}

TEST_F(MissionFrameTest, PausedMissionDispatchesKeysButRunsNoTicksOrTimers) {
    Begin();
    const int checked = flight.ticksChecked;
    const int timers = flight.timerUpdates;
    const int keys = flight.keyDispatches;
    const std::int32_t tickTime = frame.TickTime();
    frame.SetPaused(true);
    ClockNow() += 500;
    Frames(2);
    EXPECT_EQ(flight.keyDispatches - keys, 2);
    EXPECT_EQ(flight.ticksChecked, checked);
    EXPECT_EQ(flight.timerUpdates, timers);
    EXPECT_EQ(frame.TickTime(), tickTime);
    EXPECT_EQ(flight.Count("DrawPauseText"), 2);
}

// A paused frame waits for the next tick as a running one does (it does not
// spin), and the time paused is not run after the pause.
TEST_F(MissionFrameTest, PausedFramesWaitForTheTickClock) {
    Begin();
    frame.SetPaused(true);
    const std::uint32_t start = ClockNow();
    Frames(3);
    EXPECT_EQ(ClockNow() - start, 3u * 20u);
    ClockNow() += 400;
    Frames(1);
    frame.SetPaused(false);
    Frames(1);
    EXPECT_EQ(frame.LastTicks(), 1);
    EXPECT_EQ(flight.catchUpTicks, 0);
}

// The frame's 2D drawing goes to the screen once a step, after the picture
// and, paused, the pause text over it, or, running, after the timers (their
// status line) and the runtime's frame timers, and after what the result
// step draws over the frame.
TEST_F(MissionFrameTest, TheFrameFlushesItsDrawingOnceAfterThePauseTextAndTheTimers) {
    struct TIMERS : MISSION_LOOP::FRAME_TIMERS {
        std::vector<std::string>& calls;
        explicit TIMERS(std::vector<std::string>& c) : calls(c) {}
        void RunFrameTimers() override { calls.push_back("RunFrameTimers"); }
    } timers(flight.calls);
    frame.SetFrameTimers(&timers);
    Begin();
    const auto framed = [this](int from) {
        std::vector<std::string> kept;
        for (std::size_t i = static_cast<std::size_t>(from); i < flight.calls.size(); ++i)
            if (flight.calls[i] != "PrepareMission" && flight.calls[i] != "PrepareFlight")
                kept.push_back(flight.calls[i]);
        return kept;
    };
    EXPECT_EQ(framed(0), (std::vector<std::string>{"DrawFrame", "UpdateMissionTimers", "RunFrameTimers",
                                                   "FlushFrameDrawing"}));
    frame.SetPaused(true);
    auto from = static_cast<int>(flight.calls.size());
    Frames(1);
    EXPECT_EQ(framed(from), (std::vector<std::string>{"DrawFrame", "DrawPauseText", "FlushFrameDrawing"}));
    // The result display's text lies over its frame's picture, flushed with it.
    frame.SetPaused(false);
    frame.End().outsideView = 1;
    frame.End().resultText = "Landed";
    EndFlight(1);
    ASSERT_TRUE(frame.StepIs(&MISSION_FRAME::FlightResultStep));
    from = static_cast<int>(flight.calls.size());
    Frames(1);
    const std::vector<std::string> result = framed(from);
    ASSERT_GE(result.size(), 3u);
    EXPECT_EQ(result[result.size() - 2], "DrawResultText");
    EXPECT_EQ(result.back(), "FlushFrameDrawing");
    EXPECT_EQ(std::count(result.begin(), result.end(), "FlushFrameDrawing"), 1);
    // An inactive application draws no picture and no pause text, and flushes nothing.
    frame.SetPaused(true);
    flight.applicationActive = false;
    from = static_cast<int>(flight.calls.size());
    Frames(1);
    for (const std::string& call : framed(from))
        EXPECT_TRUE(call != "DrawFrame" && call != "DrawPauseText" && call != "FlushFrameDrawing") << call;
}

// An exit request starts the exit countdown once (10 s with a player's
// object, at once without), keeps its first text as the label and its
// flags; when the countdown runs out the mission is left.
TEST_F(MissionFrameTest, AnExitRequestStartsTheLabelledExitCountdownOnce) {
    for (const bool player : {true, false}) {
        SCOPED_TRACE(player);
        GAME_TESTING::FAKE_MISSION_FLIGHT f;
        f.playerExists = player;
        MISSION_FRAME m(f);
        m.BeginMission();
        m.RunMissionStep();
        EXPECT_TRUE(m.RequestMissionExit("No airfield left", 0, 0));
        EXPECT_EQ(m.End().exitCountdown, player ? 10000 : 1);
        EXPECT_FALSE(m.RequestMissionExit("Another", 1, 0)) << "a second request sets only the flags";
        EXPECT_EQ(m.End().exitText, "No airfield left");
        EXPECT_EQ(m.End().exitFlagA, 1);
        EXPECT_EQ(m.End().exitFlagB, 0);
        int frames = 0;
        for (; m.HasStep() && frames < 20; ++frames) {
            ClockNow() += 1000;
            m.RunMissionStep();
        }
        EXPECT_FALSE(m.HasStep());
        // The frame after the countdown ran out leaves.
        EXPECT_EQ(frames, player ? 11 : 2);
    }
}

TEST(FrameTimeAverage, FramesPerSecondInTenths) {
    struct CASE {
        float frameMs;
        float average;
        int tenths;
    };
    const CASE cases[] = {
        {20.0F, 20.0F, 500}, {50.0F, 50.0F, 200}, {0.0F, 1.0F, 999},  // an average of 0 counts as 1.0
        {5.0F, 5.0F, 999},                                            // capped
        {30.0F, 30.0F, 333},
    };
    for (const CASE& c : cases) {
        MISSION_LOOP::FRAME_TIME_AVERAGE ring;
        for (int i = 0; i < MISSION_LOOP::FRAME_TIME_AVERAGE::kEntries; ++i) ring.Add(c.frameMs);
        EXPECT_FLOAT_EQ(ring.Average(), c.average) << c.frameMs;
        EXPECT_EQ(ring.FpsTenths(1.0F), c.tenths) << c.frameMs;
    }
    MISSION_LOOP::FRAME_TIME_AVERAGE fresh;
    EXPECT_EQ(fresh.FpsTenths(1.0F), 200);
}

TEST_F(MissionFrameTest, FlightsEndingAtOnceShowTheWarningThenLeave) {
    Begin();
    EndFlight(1);  // first ended frame: a new flight follows
    EXPECT_TRUE(frame.StepIs(&MISSION_FRAME::ResetFlightFrame));
    EXPECT_TRUE(flight.timedMessages.empty());
    Frames(1);  // the new flight's first frame
    EndFlight(1);
    ASSERT_EQ(flight.timedMessages.size(), 1U);
    EXPECT_EQ(flight.timedMessages[0].first, "Too short");
    EXPECT_EQ(flight.timedMessages[0].second, 10000);
    EXPECT_EQ(flight.Count("SelectScreenAfterMission"), 0);
    Frames(1);
    EndFlight(1);
    EXPECT_EQ(flight.Count("SelectScreenAfterMission"), 1);
    EXPECT_FALSE(frame.HasStep());
}

TEST_F(MissionFrameTest, ExitLineShowsTheLeaveCountdownSeconds) {
    struct CASE {
        std::int32_t leaveMs;
        const char* line;
    };
    const CASE cases[] = {{0, "Leaving in 0"}, {2600, "Leaving in 3."}, {400, "Leaving in 0"}};
    for (const CASE& c : cases) {
        GAME_TESTING::FAKE_MISSION_FLIGHT f;
        f.texts[29] = "Leaving in %d.";
        MISSION_FRAME m(f);
        m.BeginMission();
        m.RunMissionStep();
        m.End().leaveCountdown = c.leaveMs;
        m.End().code = FLIGHT_END_STATE::kLeaveMission;
        m.RunMissionStep();
        ASSERT_EQ(f.exitLines.size(), 1U) << c.leaveMs;
        EXPECT_EQ(f.exitLines[0], c.line);
        EXPECT_EQ(f.Count("SelectScreenAfterMission"), 1);
        EXPECT_EQ(f.Count("FlushFrameDrawing"), 2) << "the first frame's and the exit line's";
    }
}

// Runs frames until the tick time reaches the moment or the steps stop.
void RunUntil(MISSION_FRAME& frame, std::int32_t tickTime) {
    while (frame.HasStep() && frame.TickTime() < tickTime) frame.RunMissionStep();
}

TEST_F(MissionFrameTest, KeyShortensOrEndsTheResultDisplay) {
    struct CASE {
        std::int32_t keyAfterMs;
        bool displayGoesOn;
    };
    const CASE cases[] = {{1000, true}, {4000, true}, {4020, false}, {7000, false}};
    for (const CASE& c : cases) {
        GAME_TESTING::FAKE_MISSION_FLIGHT f;
        MISSION_FRAME m(f);
        m.BeginMission();
        m.RunMissionStep();
        m.End().outsideView = 1;
        m.End().code = 1;
        m.RunMissionStep();
        ASSERT_TRUE(m.StepIs(&MISSION_FRAME::FlightResultStep));
        // The display's 8000 ms run from the frame that saw the flight end.
        const std::int32_t start = m.End().deadline - 8000;
        EXPECT_EQ(m.TickTime() - start, 20);
        RunUntil(m, start + c.keyAfterMs - 20);
        EXPECT_TRUE(m.CaptureKey(30));
        m.RunMissionStep();
        if (c.displayGoesOn) {
            EXPECT_EQ(m.End().deadline, m.TickTime() + 2000) << c.keyAfterMs;
            EXPECT_TRUE(m.StepIs(&MISSION_FRAME::FlightResultStep));
            const std::int32_t deadline = m.End().deadline;
            m.CaptureKey(31);
            m.RunMissionStep();
            EXPECT_EQ(m.End().deadline, deadline) << "a second key changes nothing";
        } else {
            EXPECT_TRUE(m.StepIs(&MISSION_FRAME::ResetFlightFrame)) << c.keyAfterMs;
        }
    }
}

TEST_F(MissionFrameTest, ContinuePromptCountsDownAndEscapeLeaves) {
    flight.asksToContinue = true;
    Begin();
    EndFlight(1);
    ASSERT_TRUE(frame.StepIs(&MISSION_FRAME::ContinuePromptStep));
    const std::int32_t start = frame.TickTime();
    RunUntil(frame, start + 5020);
    std::vector<std::string> shown;
    for (const std::string& line : flight.centredLines)
        if (shown.empty() || shown.back() != line)
            shown.push_back(line);
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));

    GAME_TESTING::FAKE_MISSION_FLIGHT f;
    f.asksToContinue = true;
    MISSION_FRAME m(f);
    m.BeginMission();
    m.RunMissionStep();
    m.End().code = 1;
    m.RunMissionStep();
    m.RunMissionStep();
    m.CaptureKey(MISSION_FRAME::kEscapeKey);
    m.RunMissionStep();
    EXPECT_FALSE(m.HasStep());
    EXPECT_EQ(f.Count("SelectScreenAfterMission"), 1);
    EXPECT_EQ(f.Count("PlaceForNextFlight"), 0);
}

TEST_F(MissionFrameTest, PromptWithoutKeyFliesOnAfterFiveSeconds) {
    flight.asksToContinue = true;
    Begin();
    frame.End().resultText = "Shot down";
    EndFlight(1);
    RunUntil(frame, frame.TickTime() + 5100);
    EXPECT_TRUE(frame.StepIs(&MISSION_FRAME::ResetFlightFrame) ||
                frame.StepIs(&MISSION_FRAME::UpdateMissionFrame));
    EXPECT_EQ(flight.Count("PlaceForNextFlight"), 1);
    ASSERT_EQ(flight.loggedEvents.size(), 1U);
    EXPECT_EQ(flight.loggedEvents[0].second, 12);
}

TEST_F(MissionFrameTest, ServerWaitCountsItsFifteenSecondsDownThenLeaves) {
    flight.online = true;
    flight.waitingForServer = true;
    Begin();
    EndFlight(1);
    const std::int32_t start = frame.TickTime();
    RunUntil(frame, start + 15100);
    ASSERT_FALSE(flight.centredLines.empty());
    EXPECT_EQ(flight.centredLines.front(), "Waiting 15");
    EXPECT_EQ(flight.centredLines.back(), "Waiting 0");
    EXPECT_FALSE(frame.HasStep());
    EXPECT_EQ(flight.Count("SelectScreenAfterMission"), 1);
}

TEST_F(MissionFrameTest, EscapeGivesUpTheServerWaitAtOnce) {
    flight.online = true;
    flight.waitingForServer = true;
    Begin();
    EndFlight(1);
    Frames(3);
    EXPECT_TRUE(frame.HasStep());
    frame.CaptureKey(MISSION_FRAME::kEscapeKey);
    Frames(1);
    EXPECT_FALSE(frame.HasStep());
}

TEST_F(MissionFrameTest, KeyCaptureGoesInAndOutThroughTheFilterOnce) {
    EXPECT_FALSE(frame.CaptureKey(5));
    frame.StartKeyCapture();
    frame.StartKeyCapture();
    EXPECT_TRUE(frame.CaptureKey(5));
    EXPECT_TRUE(frame.CaptureKey(6));
    EXPECT_EQ(frame.End().capturedKey, 5);
    frame.StopKeyCapture();
    frame.StopKeyCapture();
    EXPECT_EQ(flight.Count("InstallKeyCapture"), 1);
    EXPECT_EQ(flight.Count("RemoveKeyCapture"), 1);
}

// Paused, the captured keys pass to the flight's commands (the pause key
// must reach its command to end the pause); the first is still kept.
TEST_F(MissionFrameTest, PausedKeyCaptureKeepsTheKeyButLetsItPass) {
    frame.StartKeyCapture();
    frame.SetPaused(true);
    EXPECT_FALSE(frame.CaptureKey(25));
    EXPECT_FALSE(frame.CaptureKey(26));
    EXPECT_EQ(frame.End().capturedKey, 25);
    frame.SetPaused(false);
    EXPECT_TRUE(frame.CaptureKey(27));
    frame.StopKeyCapture();
}

TEST_F(MissionFrameTest, LeaveMissionClosesAndQuits) {
    Begin();
    frame.StartKeyCapture();
    frame.LeaveMission();
    EXPECT_EQ(flight.Count("RemoveKeyCapture"), 1);
    EXPECT_EQ(flight.Count("CloseForQuit"), 1);
}

}  // namespace

// The leave countdown ends the flight when it runs out; a key pressed while
// it runs calls the leaving off and the flight goes on.
TEST_F(MissionFrameTest, LeaveCountdownEndsTheFlightUnlessAKeyIsPressed) {
    Begin();
    frame.End().leaveCountdown = 5000;
    frame.StartKeyCapture();
    EXPECT_TRUE(frame.CaptureKey(30));
    Frames(1);
    EXPECT_EQ(frame.End().leaveCountdown, 0);
    EXPECT_EQ(frame.End().code, 0);
    EXPECT_EQ(frame.End().capturing, 0);
    EXPECT_TRUE(frame.StepIs(&MISSION_FRAME::UpdateMissionFrame));

    frame.End().leaveCountdown = MISSION_FRAME::kTickMilliseconds;
    frame.StartKeyCapture();
    Frames(1);
    EXPECT_EQ(frame.End().leaveCountdown, 0);
    EXPECT_EQ(frame.End().code, FLIGHT_END_STATE::kLeaveMission);
    EXPECT_EQ(frame.End().capturing, 0);
}

TEST_F(MissionFrameTest, ExitCountdownLeavesAndTheMessageCountdownStopsAtZero) {
    Begin();
    frame.End().exitCountdown = MISSION_FRAME::kTickMilliseconds + 1;
    frame.End().exitMessageCountdown = 5;
    Frames(1);
    EXPECT_EQ(frame.End().code, 0);
    EXPECT_EQ(frame.End().exitCountdown, 1);
    EXPECT_EQ(frame.End().exitMessageCountdown, 0);
    Frames(1);
    EXPECT_EQ(frame.End().code, FLIGHT_END_STATE::kLeaveMission);
}

// Online the frame waits for the join and the clock before the mission's
// frames start, and each flying frame runs the network step.
TEST_F(MissionFrameTest, OnlineTheJoinAndClockWaitsComeFirstAndEveryFrameRunsTheNetworkStep) {
    GAME_TESTING::FAKE_MISSION_NETWORK net;
    MISSION_LOOP::NETWORK_STEPS steps(net);
    frame.SetNetworkSteps(&steps);
    frame.BeginMission();
    EXPECT_TRUE(frame.StepIs(&MISSION_FRAME::WaitForJoinStep));
    frame.RunMissionStep();
    EXPECT_EQ(flight.Count("PrepareMission"), 0);
    net.clientIndex = 1;
    net.table = true;
    frame.RunMissionStep();
    EXPECT_TRUE(frame.StepIs(&MISSION_FRAME::WaitForClockStep));
    net.realTime += 2000;
    frame.RunMissionStep();
    EXPECT_TRUE(frame.StepIs(&MISSION_FRAME::StartMissionFrame));
    frame.RunMissionStep();
    EXPECT_EQ(flight.Count("PrepareMission"), 1);
    EXPECT_EQ(net.Count("camera"), 1);
    Frames(2);
    EXPECT_EQ(net.Count("camera"), 3);

    // A refused join ends the flying at once.
    GAME_TESTING::FAKE_MISSION_NETWORK refused;
    refused.clientIndex = -1;
    MISSION_LOOP::NETWORK_STEPS refusedSteps(refused);
    MISSION_FRAME second{flight};
    second.SetNetworkSteps(&refusedSteps);
    second.BeginMission();
    second.RunMissionStep();
    EXPECT_FALSE(second.HasStep());
    EXPECT_EQ(flight.Count("ClearMissionFlying"), 1);
}

// In flight no dialog loop runs: the frame itself runs the timed events, so a
// delay-fused bomb lying on the ground goes off once its delay has passed.
class MissionFrameTimedEventsTest : public MissionFrameTest {
protected:
    ~MissionFrameTimedEventsTest() override { GAME::TIME_EVENTS::Reset(); }
    FAKE_PROJECTILE_WORLD world;
    RECORDING_PROJECTILE_OWNER owner{world.calls};
};

TEST_F(MissionFrameTimedEventsTest, ADelayFusedBombGoesOffInTheFrameItsDelayEnds) {
    Begin();
    FLIGHT_TESTING::FAKE_CYLINDER_BODY body;
    body.position = {0, 40, 0};
    body.size = 50.0f;
    body.fuseState = 5;
    body.impactFuse = 5;  // 100 ms
    BOMB bomb(world, body, &owner, nullptr, 2, 3, false, 0.0f, 3);
    for (int step = 0; step < 1000 && bomb.Update() && !bomb.IsStuck(); ++step) {
    }
    ASSERT_TRUE(bomb.IsStuck());
    // Armed at the frame time, which the clock passed by one frame.
    ClockNow() += 60;
    Frames(1);
    EXPECT_FALSE(bomb.Exploded());
    ClockNow() += 40;
    Frames(1);
    EXPECT_TRUE(bomb.Exploded());
    EXPECT_EQ(world.calls, std::vector<std::string>{"blast"});
}

// A mission that starts on a ship asks after each unpaused frame's work for
// the player's plane to go to a carrier's deck; paused, or without the
// value, it never asks.
TEST_F(MissionFrameTest, AShipStartIsAskedForAfterEveryUnpausedFramesWork) {
    Begin();
    Frames(2);
    EXPECT_EQ(flight.Count("StartOnCarrier"), 0);
    frame.SetStartOnShip(true);
    Frames(2);
    EXPECT_EQ(flight.Count("StartOnCarrier"), 2);
    frame.SetPaused(true);
    Frames(2);
    EXPECT_EQ(flight.Count("StartOnCarrier"), 2);
}
