/*
 * Runs a mission as a chain of steps, where step_ holds the member function to call next and a
 * step hands over by assigning it. A flying frame turns elapsed time into whole ticks, simulates
 * them, does the work that belongs to the frame, draws, and then runs the countdowns. The end of a
 * flight is signalled through end_.code: ticks stop once it is set in an active flight, and the
 * frame goes to the end handling instead of drawing. Pausing keeps keys and drawing going but
 * skips ticks, timers and countdowns.
 */
#include "mission/core/mission_frame.h"

#include <algorithm>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "base/text_format.h"
#include "mission/core/in_flight_menus.h"
#include "mission/core/mission_condition_table.h"
#include "mission/core/mission_timers.h"
#include "mission/network/network_steps.h"
#include "mission/player/mission_flight.h"
#include "world/craters/crater_registry.h"
#include "world/terrain_world/ground_object.h"

namespace MISSION_LOOP {

namespace {
constexpr int kExitText = 29;
constexpr int kShortFlightText = 223;
constexpr int kShortFlightMessageMs = 10000;
}  // namespace

MISSION_FLIGHT::~MISSION_FLIGHT() = default;

MISSION_FRAME::MISSION_FRAME(MISSION_FLIGHT& flight) : flight_(flight) {}

void MISSION_FRAME::RunMissionStep() {
    if (step_ == nullptr)
        return;
    // Cleared before the step, so a step that draws nothing does not flush because of the previous
    // frame.
    frameDrawn_ = false;
    (this->*step_)();
    // The picture, the timers' lines, the pause text and what the step drew
    // over them (the result text, the prompts) go to the screen together.
    if (frameDrawn_)
        flight_.FlushFrameDrawing();
}

void MISSION_FRAME::BeginMission() {
    step_ = network_ != nullptr ? &MISSION_FRAME::WaitForJoinStep : &MISSION_FRAME::StartMissionFrame;
    firstFrame_ = 1;
    end_.exitText.clear();
}

// Flags are only ever set here, so a later request can add one but not take one back. It can also
// supply the text if none was given yet, even when it returns false because the countdown is
// running.
bool MISSION_FRAME::RequestMissionExit(const std::string& text, int flagA, int flagB) {
    if (flagA != 0)
        end_.exitFlagA = 1;
    if (flagB != 0)
        end_.exitFlagB = 1;
    if (!text.empty() && end_.exitText.empty())
        end_.exitText = text;
    if (end_.exitCountdown > 0)
        return false;
    // 1 ms is less than one 20 ms tick, so without a player there is no noticeable wait.
    end_.exitCountdown = flight_.PlayerExists() ? kExitCountdownMs : 1;
    return true;
}

void MISSION_FRAME::StartMissionFrame() {
    flight_.PrepareMission();
    GAME::GAME_TIME::Start(kTickMilliseconds);
    endedFrames_ = 0;
    if (end_.ghost != 0 && flight_.PlayerExists())
        flight_.RestorePlane();
    ResetFlightFrame();
}

void MISSION_FRAME::ResetFlightFrame() {
    // Read before the code is cleared, because restartFlag depends on how the last flight ended: a
    // relocation does not count as a restart.
    const int previousCode = end_.code;
    end_.code = 0;
    end_.resultSettled = 0;
    flightActive_ = 1;
    end_.restartFlag = previousCode != FLIGHT_END_STATE::kRelocate ? 1 : 0;
    end_.exitMessageCountdown = 0;
    end_.leaveCountdown = 0;
    end_.crashReason = 0;
    end_.outsideView = 0;
    end_.secondView = 0;
    end_.waterLanding = 0;
    end_.endCameraDistance = 0.0f;
    flight_.PrepareFlight(firstFrame_);
    // Must be set before the direct call below, since UpdateMissionFrame notices a flight's end
    // only while it is the current step.
    step_ = &MISSION_FRAME::UpdateMissionFrame;
    normalFrames_ = 0;
    UpdateMissionFrame();
    // Cleared only now, because PrepareFlight and the first UpdateMissionFrame both still read it.
    firstFrame_ = 0;
}

void MISSION_FRAME::SetPaused(bool paused) {
    paused_ = paused;
    FlightMenuRequest().paused = paused;
}

void MISSION_FRAME::UpdateMissionFrame() {
    int ticks = 0;
    int excess = 0;
    ++framesRun_;
    if (paused_) {
        // A paused frame keeps the pace of the tick clock; its ticks are dropped.
        GAME::GAME_TIME::WaitNextFrame();
        flight_.DispatchKeys();
    } else {
        ticks = static_cast<int>(GAME::GAME_TIME::WaitNextFrame() / kTickMilliseconds);
        // The time spent preparing the mission would otherwise be flown as a burst of ticks in the
        // first frame.
        if (firstFrame_ != 0)
            ticks = 1;
        end_.lag = ticks > kLagTicks ? 1 : 0;
        // A frame worth 60 ticks runs 50 and passes 10 on to the player's catch-up. The lag flag
        // above is taken from the uncut number.
        if (ticks > kMaxTicksPerFrame) {
            excess = ticks - kMaxTicksPerFrame;
            ticks = kMaxTicksPerFrame;
        }
        // When the flight becomes active or inactive, the frame is held to a single tick, whatever
        // time has passed.
        if (flightActive_ != previousActive_) {
            previousActive_ = flightActive_;
            ticks = 1;
        }
        flight_.AdvanceProductionClock(kTickMilliseconds * ticks);
        // A frame without a whole tick still gets the budget of one: 0 ticks give 32, 3 ticks give
        // 96.
        tickBudget_ = kTickBudget * ticks < 1 ? kTickBudget : kTickBudget * ticks;
        flight_.DispatchKeys();
        frameTimes_.Add(static_cast<float>(ticks * kTickMilliseconds));
        fpsTenths_ = frameTimes_.FpsTenths(1.0F);
    }
    lastTicks_ = ticks;
    lastExcess_ = excess;
    flight_.PlaceOverDrawnWorld();
    if (!paused_) {
        RunTicks(ticks, excess);
        flight_.FrameWork();
        if (startOnShip_)
            flight_.StartOnCarrier();
        // The timed events due by now (fuses, repair ticks, sound stops):
        // in flight no dialog loop runs them.
        GAME::TIME_EVENTS::DispatchDue(GAME::GAME_TIME::Now());
        // The damaged ground objects are repaired by the frame's time.
        TERRAIN_WORLD::TRN_OBJECT::RepairDamaged(static_cast<std::uint32_t>(ticks * kTickMilliseconds));
        // The craters wear away by the frame clock.
        if (CRATER_REGISTRY* craters = CurrentCraterRegistry())
            craters->Expire(GAME::GAME_TIME::GetFrameTime());
    }
    if (network_ != nullptr)
        network_->NetworkFrameStep(tickTime_);
    // Tested after the ticks and frame work, which may have ended the flight or changed the step.
    // An ended flight skips the normal picture, the condition poll and the countdowns below.
    if (step_ == &MISSION_FRAME::UpdateMissionFrame && flightActive_ != 0 && end_.code != 0) {
        FlightEndedFrame();
        return;
    }
    ++normalFrames_;
    const bool active = flight_.ApplicationActive();
    if (active)
        flight_.DrawFrame(fpsTenths_);
    // The in-flight menu over the picture: opened, passed or ended.
    RunFlightMenuFrame(FlightMenuRequest());
    if (!paused_) {
        // Due is asked only with a table set and the game running, so paused frames do not move
        // the poll's rhythm on.
        if (conditions_ != nullptr && conditionPoll_.Due())
            conditions_->Poll();
        // A code set by these countdowns is acted on in the next frame, as this frame's test for
        // the end has already passed.
        RunEndCountdowns(lastTicks_ * kTickMilliseconds);
        flight_.UpdateMissionTimers();
        if (frameTimers_ != nullptr)
            frameTimers_->RunFrameTimers();
    } else if (active)
        flight_.DrawPauseText();
    if (active)
        frameDrawn_ = true;
}

void MISSION_FRAME::RunTicks(int ticks, int excess) {
    // After the flight has ended nothing more is simulated, and the remote steps are not opened
    // either.
    if (flightActive_ != 0 && end_.code != 0)
        return;
    const bool online = flight_.Online();
    if (online)
        flight_.StartRemoteSteps(ticks);
    // The surplus comes first, so the player has caught up before the ordinary ticks and their
    // collision checks run.
    if (excess > 0 && flight_.PlayerExists())
        flight_.CatchUpPlayer(excess);
    for (int i = 0; i < ticks; ++i) {
        // Time and number advance before the objects step, so whatever reads them during the tick
        // sees the tick being run.
        tickTime_ += kTickMilliseconds;
        ++tickNumber_;
        ++ticksRun_;
        if (tickObjects_ != nullptr)
            tickObjects_->StepTick();
        flight_.CheckPlayerPlaneCollisions();
        flight_.CheckPlayerGroundCollisions();
        flight_.CheckProjectileProximity();
        // Leaves the loop rather than the function, so that remote steps opened above are still
        // closed below.
        if (flightActive_ != 0 && end_.code != 0)
            break;
    }
    if (online)
        flight_.EndRemoteSteps();
}

void MISSION_FRAME::RunEndCountdowns(std::int32_t tickTime) {
    if (RunCountdown(end_.exitCountdown, tickTime))
        end_.code = FLIGHT_END_STATE::kLeaveMission;
    // Stops at 0: 30 ms left and a 40 ms frame give 0, not -10.
    end_.exitMessageCountdown = std::max(0, end_.exitMessageCountdown - tickTime);
    if (end_.leaveCountdown > 0) {
        // A key pressed while it runs calls the leaving off.
        if (end_.capturedKey != 0) {
            StopKeyCapture();
            end_.leaveCountdown = 0;
        } else if (RunCountdown(end_.leaveCountdown, tickTime)) {
            end_.code = FLIGHT_END_STATE::kLeaveMission;
            StopKeyCapture();
        }
    }
}

void MISSION_FRAME::FlightEndedFrame() {
    if (flight_.ApplicationActive() && (end_.code & FLIGHT_END_STATE::kLeaveMission) != 0 &&
        end_.exitMessageCountdown <= 0) {
        const int seconds = CountdownSeconds(end_.leaveCountdown);
        CORE::STRING line = GAME::FillText(flight_.GameText(kExitText).c_str(), {seconds});
        std::string text(line.c_str());
        // Drops the line's last character when no seconds are left; the empty test is needed
        // because pop_back on an empty string is undefined.
        if (seconds == 0 && !text.empty())
            text.pop_back();
        flight_.ShowExitLine(text);
        frameDrawn_ = true;
    }
    ++endedFrames_;
    // normalFrames_ restarts with each flight but endedFrames_ only with the mission, so flights
    // that keep ending at once add up: the second ended frame shows a message, the third adds the
    // leave bit and keeps the other bits of the code.
    if (normalFrames_ < 3) {
        if (endedFrames_ == 3)
            end_.code |= FLIGHT_END_STATE::kLeaveMission;
        else if (endedFrames_ == 2)
            flight_.ShowTimedMessage(flight_.GameText(kShortFlightText), kShortFlightMessageMs);
    }
    EndFlightStep();
}

}  // namespace MISSION_LOOP
