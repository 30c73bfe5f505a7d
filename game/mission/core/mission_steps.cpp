// The steps around the end of each of the player's flights: the end, the
// result display with its online waits, the continue prompt, and leaving.

#include "base/text_format.h"
#include "mission/core/mission_frame.h"
#include "mission/network/network_steps.h"
#include "mission/player/mission_flight.h"

namespace MISSION_LOOP {

namespace {
constexpr int kNoAirfieldText = 69;
constexpr int kServerWaitText = 152;
constexpr int kContinueText = 243;
constexpr int kOutsideView = 13;
constexpr int kSecondView = 14;
constexpr std::int32_t kResultDisplayMs = 8000;
constexpr std::int32_t kWaterResultDisplayMs = 4000;
constexpr std::int32_t kShortenedDisplayMs = 2000;
constexpr std::int32_t kServerWaitMs = 15000;
constexpr std::int32_t kContinueMs = 5000;
constexpr int kResultLogColour = 12;

std::string Filled(const std::string& pattern, int value) {
    CORE::STRING text = GAME::FillText(pattern.c_str(), {value});
    return std::string(text.c_str());
}
}  // namespace

void MISSION_FRAME::WaitForJoinStep() {
    bool stopCapture = false;
    bool startCapture = false;
    const NETWORK_STEPS::NEXT next = network_->WaitForJoin(stopCapture, startCapture);
    // Stop is handled before start, so when both are set the capture is removed and installed
    // afresh.
    if (stopCapture)
        StopKeyCapture();
    if (startCapture)
        StartKeyCapture();
    // A result other than these three leaves step_ alone, and the join wait runs again.
    if (next == NETWORK_STEPS::NEXT::CLOCK_WAIT)
        step_ = &MISSION_FRAME::WaitForClockStep;
    else if (next == NETWORK_STEPS::NEXT::START_FRAME)
        step_ = &MISSION_FRAME::StartMissionFrame;
    else if (next == NETWORK_STEPS::NEXT::END_FLYING)
        EndMissionFlying();
}

void MISSION_FRAME::WaitForClockStep() {
    if (network_->WaitForClock() == NETWORK_STEPS::NEXT::START_FRAME)
        step_ = &MISSION_FRAME::StartMissionFrame;
}

void MISSION_FRAME::StartKeyCapture() {
    // The last key is forgotten on each start, even when the capture is already installed; the
    // flag keeps it from being installed twice.
    end_.capturedKey = 0;
    if (end_.capturing == 0)
        flight_.InstallKeyCapture();
    end_.capturing = 1;
}

// Leaves capturedKey as it is, so ContinuePromptStep can still read the key after stopping.
void MISSION_FRAME::StopKeyCapture() {
    if (end_.capturing != 0)
        flight_.RemoveKeyCapture();
    end_.capturing = 0;
}

// Paused, the keys are kept but reach the flight's commands, the pause key
// among them.
bool MISSION_FRAME::CaptureKey(int key) {
    if (end_.capturing == 0)
        return false;
    // Only the first key since StartKeyCapture is kept.
    if (end_.capturedKey == 0)
        end_.capturedKey = key;
    return !paused_;
}

// Entered at the end of a flight, and again from the later steps with code kLeaveMission when the
// mission is to be left. The second entry takes the early return below.
void MISSION_FRAME::EndFlightStep() {
    flight_.ClearFlightExtras();
    end_.noFurtherFlight = end_.AnyLeaveReason() ? 1 : 0;
    end_.exitCountdown = 0;
    end_.leaveCountdown = 0;
    StopKeyCapture();
    // Settles the flight's result once, although this step can run twice for the same flight.
    if (end_.resultSettled == 0) {
        flight_.EndPlayerFlight(end_.code);
        end_.resultSettled = 1;
    }
    if ((end_.code & FLIGHT_END_STATE::kLeaveMission) != 0) {
        flight_.ReleasePlayerParkingSpot();
        EndMissionFlying();
        return;
    }
    if (flight_.HomeAirfieldLost()) {
        flight_.RequestMissionExit(flight_.GameText(kNoAirfieldText));
        end_.noHomeAirfield = 1;
    }
    flightActive_ = 0;
    // A deadline of 0 means no timed display. With neither view set it stays 0, and
    // FlightResultStep goes past the display at once.
    end_.deadline = 0;
    if (end_.outsideView != 0) {
        flight_.SetResultView(kOutsideView);
        end_.deadline = tickTime_ + (end_.waterLanding != 0 ? kWaterResultDisplayMs : kResultDisplayMs);
    } else if (end_.secondView != 0) {
        flight_.SetResultView(kSecondView);
        end_.deadline = tickTime_ + kResultDisplayMs;
    }
    if (flight_.ApplicationActive() && end_.deadline != 0 && end_.Result() != 2)
        flight_.PlayEndSound();
    // Clears any earlier key, so only a key pressed during the display can shorten it.
    StartKeyCapture();
    step_ = &MISSION_FRAME::FlightResultStep;
    // Called directly so that the result appears in this same step.
    FlightResultStep();
}

// Runs once per step until the display and the online waits are over, then chooses between
// leaving, the continue prompt and a new flight. Each early return keeps step_, so the next step
// comes back here.
void MISSION_FRAME::FlightResultStep() {
    UpdateMissionFrame();
    // Done once per result: takes the full length for the darkening and the start of the server
    // wait. The flag is set again below for the next flight's result.
    if (end_.resultFirstFrame != 0) {
        if (end_.deadline != 0)
            end_.totalDisplay = end_.deadline - tickTime_;
        end_.resultFirstFrame = 0;
        end_.waitStart = tickTime_;
    }
    std::int32_t remaining = 0;
    if (end_.deadline != 0 && end_.deadline - tickTime_ > 0)
        remaining = end_.deadline - tickTime_;
    // Darkness grows from 0 to 255 as the time runs out: with 2000 of 8000 ms left it is 6000 *
    // 255 / 8000 = 191. The total is checked first because it is the divisor.
    if (end_.deadline != 0 && end_.totalDisplay > 0 && flight_.ApplicationActive())
        flight_.DarkenScreen(static_cast<int>((static_cast<std::int64_t>(end_.totalDisplay) - remaining) *
                                              255 / end_.totalDisplay));
    if (!end_.resultText.empty())
        flight_.DrawResultText(end_.resultText);
    // A key shortens the display once. In the first half the rest becomes 2000 ms; later the
    // display ends at once.
    if (end_.capturedKey != 0 && end_.deadline != 0 && end_.shortened == 0) {
        end_.shortened = 1;
        if (remaining >= end_.totalDisplay / 2) {
            end_.deadline = tickTime_ + kShortenedDisplayMs;
            // Keeps the time already shown in the total. With 6000 of 8000 ms left the total
            // becomes 4000, of which 2000 are over, so the darkening still reaches full at the new
            // deadline.
            end_.totalDisplay += kShortenedDisplayMs - remaining;
        } else {
            end_.deadline = 0;
        }
    }
    if (end_.deadline != 0 && end_.deadline - tickTime_ >= 0)
        return;
    if (flight_.Online() && end_.noFurtherFlight == 0) {
        if (flight_.WaitingForServer()) {
            end_.deadline = 0;
            // The wait counts from the first result frame, so the display time is part of the 15
            // seconds: at 8001 ms waited the line shows 6.
            const std::int32_t waited = tickTime_ - end_.waitStart;
            if (waited <= kServerWaitMs && end_.capturedKey != kEscapeKey) {
                // The seconds left of the wait, 15 down to 0.
                flight_.DrawCentredLine(flight_.GameText(kServerWaitText) +
                                        std::to_string((kServerWaitMs - waited) / 1000));
                return;
            }
            end_.noFurtherFlight = 1;
        } else if (!flight_.HoldsParkingSpot()) {
            // While the request succeeds the step returns and looks again next time; a failed
            // request rules out a further flight.
            if (flight_.RequestNextFreeAirfield())
                return;
            end_.noFurtherFlight = 1;
        }
    }
    // Past all waits: the display's state is put back before any of the ways out below.
    end_.resultFirstFrame = 1;
    end_.waitStart = 0;
    end_.shortened = 0;
    StopKeyCapture();
    if (end_.AnyLeaveReason()) {
        // With this code EndFlightStep skips the result display and ends the flying, so the two
        // steps do not call each other endlessly.
        end_.code = FLIGHT_END_STATE::kLeaveMission;
        EndFlightStep();
        return;
    }
    if (!flight_.Online() && flight_.RestartsOnPlayerDead())
        flight_.RestartMissionForNewFlight();
    if (end_.Result() == FLIGHT_END_STATE::kRelocate) {
        flight_.RelocatePlayer();
    } else {
        const int lives = flight_.LivesState();
        if (lives == 1) {
            end_.code = FLIGHT_END_STATE::kLeaveMission;
            EndFlightStep();
            return;
        }
        // State 1 leaves the mission. State 2 restores the plane and sets ghost, which also skips
        // the continue prompt.
        if (lives == 2) {
            flight_.RestorePlane();
            end_.ghost = 1;
        }
        if (flight_.AsksToContinue() && !flight_.AirStart() && end_.ghost == 0) {
            StartKeyCapture();
            step_ = &MISSION_FRAME::ContinuePromptStep;
            return;
        }
        flight_.PlaceForNextFlight();
    }
    BeginNewFlight();
}

// Counts down five seconds from its first frame. Escape leaves the mission; another key or the end
// of the time starts the next flight.
void MISSION_FRAME::ContinuePromptStep() {
    UpdateMissionFrame();
    if (!promptStarted_) {
        promptStarted_ = true;
        promptStart_ = tickTime_;
    }
    const std::int32_t left = promptStart_ + kContinueMs - tickTime_;
    // The time is cut to whole seconds: 5000 ms left shows 5, 4999 shows 4.
    if (left >= 0) {
        flight_.DrawCentredLine(Filled(flight_.GameText(kContinueText), left / 1000));
        if (end_.capturedKey == 0)
            return;
    }
    StopKeyCapture();
    // Reset on both ways out, so the next prompt starts its own countdown.
    promptStarted_ = false;
    if (end_.capturedKey == kEscapeKey) {
        end_.code = FLIGHT_END_STATE::kLeaveMission;
        EndFlightStep();
        return;
    }
    flight_.PlaceForNextFlight();
    BeginNewFlight();
}

// Logs the result text now that its display is over, then hands control to ResetFlightFrame from
// the next step on.
void MISSION_FRAME::BeginNewFlight() {
    flight_.ClearControls();
    if (!end_.resultText.empty())
        flight_.LogGameEvent(end_.resultText, kResultLogColour);
    step_ = &MISSION_FRAME::ResetFlightFrame;
}

void MISSION_FRAME::EndMissionFlying() {
    StopKeyCapture();
    // No step is left to run. Code and resultSettled are cleared so that the next flight's end is
    // settled anew.
    step_ = nullptr;
    flight_.ClearMissionFlying();
    end_.code = 0;
    end_.resultSettled = 0;
    flight_.SelectScreenAfterMission();
}

void MISSION_FRAME::LeaveMission() {
    // The key capture is removed before the flight is told to close.
    StopKeyCapture();
    flight_.CloseForQuit();
}

}  // namespace MISSION_LOOP
