#pragma once

// The mission's frame: the chain of mission steps that RunMissionStep calls
// once a frame. StartMissionFrame prepares the mission and hands over to
// ResetFlightFrame, which makes UpdateMissionFrame the step: it runs whole
// 20 ms ticks (at most 50 a frame, the rest to the player's catch-up step),
// the per-tick checks, the per-frame work and the picture, and watches for
// the flight's end. The end, result and continue steps follow the flight;
// EndMissionFlying hands back to the screens, LeaveMission ends the run.

#include <cstdint>
#include <string>

#include "mission/core/mission_timers.h"
#include "mission/player/flight_end_state.h"
#include "mission/player/frame_time_average.h"

class MISSION_CONDITION_TABLE;

namespace MISSION_LOOP {

struct MISSION_FLIGHT;
class NETWORK_STEPS;

// Objects the frame steps once a tick, before the tick's checks (the
// mission's live projectiles).
class TICK_OBJECTS {
public:
    virtual ~TICK_OBJECTS() = default;
    virtual void StepTick() = 0;
    // The mission is taken down (its registry still stands).
    virtual void EndMission() {}
    // The mission is set back to its start within the same flight: what the
    // object made for the mission goes, the player's plane stays.
    virtual void ResetMission() {}
};

// The flight's timers of the running mission, run once an unpaused flying
// frame after the frame's own countdowns and before its drawing is flushed
// (their status line is drawn into the frame).
class FRAME_TIMERS {
public:
    virtual ~FRAME_TIMERS() = default;
    virtual void RunFrameTimers() = 0;
};

class MISSION_FRAME {
public:
    static constexpr int kTickMilliseconds = 20;
    static constexpr int kMaxTicksPerFrame = 50;
    static constexpr int kLagTicks = 25;
    static constexpr int kTickBudget = 32;
    static constexpr int kEscapeKey = 1;

    explicit MISSION_FRAME(MISSION_FLIGHT& flight);

    using STEP = void (MISSION_FRAME::*)();
    // Calls the current step (none: nothing).
    void RunMissionStep();
    bool HasStep() const { return step_ != nullptr; }
    bool StepIs(STEP step) const { return step_ == step; }
    // The mission is made: its first step is StartMissionFrame.
    void BeginMission();

    // Online the mission first waits for the join and the clock.
    void WaitForJoinStep();
    void WaitForClockStep();
    void StartMissionFrame();
    void ResetFlightFrame();
    void UpdateMissionFrame();
    void EndFlightStep();
    void FlightResultStep();
    void ContinuePromptStep();
    void EndMissionFlying();
    void LeaveMission();

    // The request to leave the mission (a server's notice, no airfield
    // left): the flags are set, the first text given labels the exit
    // countdown, which starts, 10000 ms with a player's object (else 1 ms),
    // unless it already runs. True when it started.
    static constexpr std::int32_t kExitCountdownMs = 10000;
    bool RequestMissionExit(const std::string& text, int flagA, int flagB);

    // Key capture: the first key pressed while it is on is kept.
    void StartKeyCapture();
    void StopKeyCapture();
    // The capture filter's answer for a pressed key (true: swallowed); paused,
    // the key is kept but passes.
    bool CaptureKey(int key);

    FLIGHT_END_STATE& End() { return end_; }
    // The mission's condition table, polled every fourth unpaused flight
    // frame (null: none).
    void SetConditionTable(MISSION_CONDITION_TABLE* table) { conditions_ = table; }
    // Stepped once a tick (null: none).
    void SetTickObjects(TICK_OBJECTS* objects) { tickObjects_ = objects; }
    // Run in every unpaused normal frame (null: none).
    void SetFrameTimers(FRAME_TIMERS* timers) { frameTimers_ = timers; }
    // An online mission's network steps (null offline); set before BeginMission.
    void SetNetworkSteps(NETWORK_STEPS* steps) { network_ = steps; }
    // The mission's start-on-ship value: every unpaused frame, after the
    // frame's work, a player's plane not on a deck airfield is moved to the
    // first free carrier's deck (MISSION_FLIGHT::StartOnCarrier).
    void SetStartOnShip(bool onShip) { startOnShip_ = onShip; }
    // Also the flight menu's pause flag: a paused offline flight opens no menu.
    void SetPaused(bool paused);
    void SetFirstFrame() { firstFrame_ = 1; }
    void SetFlightActive(int active) { flightActive_ = active; }
    int FlightActive() const { return flightActive_; }

    // The last frame's figures.
    int LastTicks() const { return lastTicks_; }
    // The last frame took more than 25 ms (two ticks or more).
    bool SlowFrame() const { return lastTicks_ * kTickMilliseconds > 25; }
    int LastExcess() const { return lastExcess_; }
    int TickBudget() const { return tickBudget_; }
    int FpsTenths() const { return fpsTenths_; }
    std::int32_t TickTime() const { return tickTime_; }
    std::uint32_t TickNumber() const { return tickNumber_; }
    std::uint32_t NormalFrames() const { return normalFrames_; }
    std::uint32_t EndedFrames() const { return endedFrames_; }
    std::uint32_t FramesRun() const { return framesRun_; }
    std::uint32_t TicksRun() const { return ticksRun_; }

private:
    void RunTicks(int ticks, int excess);
    // The exit, exit-message and leave countdowns run down by the frame's
    // tick time; the exit and leave countdowns leave the mission when they
    // run out, a key captured while leaving calls the leaving off.
    void RunEndCountdowns(std::int32_t tickTime);
    void FlightEndedFrame();
    void BeginNewFlight();

    MISSION_FLIGHT& flight_;
    MISSION_CONDITION_TABLE* conditions_ = nullptr;
    TICK_OBJECTS* tickObjects_ = nullptr;
    FRAME_TIMERS* frameTimers_ = nullptr;
    NETWORK_STEPS* network_ = nullptr;
    CONDITION_POLL conditionPoll_;
    STEP step_ = nullptr;
    FLIGHT_END_STATE end_;
    FRAME_TIME_AVERAGE frameTimes_;
    bool paused_ = false;
    bool startOnShip_ = false;
    // A normal frame drew its picture in this step: flushed when the step ends.
    bool frameDrawn_ = false;
    int firstFrame_ = 1;
    int flightActive_ = 0;
    int previousActive_ = 0;
    int lastTicks_ = 0;
    int lastExcess_ = 0;
    int tickBudget_ = kTickBudget;
    int fpsTenths_ = 0;
    std::int32_t tickTime_ = 0;
    std::uint32_t tickNumber_ = 0;
    std::uint32_t normalFrames_ = 0;
    std::uint32_t endedFrames_ = 0;
    std::uint32_t framesRun_ = 0;
    std::uint32_t ticksRun_ = 0;
    bool promptStarted_ = false;
    std::int32_t promptStart_ = 0;
};

}  // namespace MISSION_LOOP
