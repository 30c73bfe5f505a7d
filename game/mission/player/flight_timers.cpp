/*
 * Runs the flight's small timers each frame and picks the one status line to draw. Update advances
 * the timers first, gathers them with the world's state into a STATUS_INPUT, and lets
 * ChooseStatusLine return the first case that holds. For the timers kept here 0 means not running,
 * which is why a request made at tick 0 is stored as 1. The mission-wide routines run apart from
 * this through TIMED_CALLS; each returns the time of its next run. Their callbacks hold this
 * object's address, so it must outlive them.
 */
#include "mission/player/flight_timers.h"

#include "base/text_format.h"
#include "core/base/byte_order.h"
#include "mission/core/timed_calls.h"
#include "mission/player/flight_end_state.h"

namespace MISSION_LOOP {

FLIGHT_TIMER_WORLD::~FLIGHT_TIMER_WORLD() = default;

namespace {

constexpr int kExitSecondsText = 27;
constexpr int kExitMessageText = 28;
constexpr int kLeaveText = 29;
constexpr int kBailOutText = 53;
constexpr int kDamagedText = 77;
constexpr int kViewReturnText = 78;
constexpr int kServiceRequestText = 79;
constexpr int kViewRequestText = 152;
constexpr int kStartConfirmedText = 170;
constexpr int kStartWaitText = 171;
constexpr int kStartQueueText = 174;
constexpr int kGhostText = 210;
constexpr int kShootDelayText = 234;
constexpr int kCargoRequestText = 253;
constexpr int kServiceHintText = 268;
constexpr int kLoadHintText = 269;
constexpr int kStartDelayText = 289;
constexpr int kViewModeMap = 12;
constexpr int kMessageViewCentre = 57;
constexpr int kMessageNoViewCentre = 70;
constexpr std::int32_t kGhostFirstSecond = 59001;
constexpr std::int32_t kHintRenewMs = 1000;
constexpr std::int32_t kHintDelayMs = 3000;
constexpr std::uint32_t kFlagStartWait = 0x8;
constexpr std::uint32_t kFlagsHintless = 0x14;

std::string Filled(FLIGHT_TIMER_WORLD& texts, int number, std::initializer_list<GAME::TEXT_ARG> args) {
    const std::string pattern = texts.GameText(number);
    return std::string(GAME::FillText(pattern.c_str(), args).c_str());
}

STATUS_LINE Line(std::string text, int colour = 12) {
    return {std::move(text), colour};
}

// Minutes and seconds left until end from now.
STATUS_LINE TournamentLine(FLIGHT_TIMER_WORLD& texts, int number, std::int64_t left) {
    // Whole seconds, rounded down: 125500 ms left gives 2 and 5, and the last 999 ms show 0 and 0.
    const int seconds = static_cast<int>(left / 1000);
    return Line(Filled(texts, number, {seconds / 60, seconds % 60}), 14);
}

}  // namespace

// The order of the tests is the priority of the messages. Most blinking cases fall through in
// their dark phase, so a lower message can show in the gaps; moving a case changes both what it
// hides and what shows between its blinks.
STATUS_LINE ChooseStatusLine(STATUS_INPUT& in, FLIGHT_TIMER_WORLD& texts) {
    // Switches every 200 ms of tick time: dark from 0 to 199, lit from 200 to 399.
    const bool blink = ((in.tickTime / 200) & 1) != 0;
    if (in.exitCountdown > 0) {
        const int seconds = CountdownSeconds(in.exitCountdown);
        if (!in.exitLabel.empty())
            return Line(std::string(GAME::FillText("%s...%i", {in.exitLabel.c_str(), seconds}).c_str()));
        return Line(Filled(texts, kExitSecondsText, {seconds}));
    }
    if (in.exitMessageCountdown > 0)
        return Line(Filled(texts, kExitMessageText,
                           {texts.ExitConfirmKeyName().c_str(), CountdownSeconds(in.exitMessageCountdown)}));
    if (in.leaveCountdown > 0)
        return Line(Filled(texts, kLeaveText, {CountdownSeconds(in.leaveCountdown)}));
    if (!in.debugError.empty())
        return Line(in.debugError);
    if (in.bailOutPending && blink)
        return Line(texts.GameText(kBailOutText));
    if (in.player.exists && in.player.damaged && blink)
        return Line(texts.GameText(kDamagedText));
    // An age of 0 is a request made this very tick, so none has to be negative. The text counts
    // up: 4200 ms shows 4.
    if (in.serviceRequestAge >= 0)
        return Line(Filled(texts, kServiceRequestText, {in.serviceRequestAge / 1000}));
    if (in.cargoRequestAge >= 0)
        return Line(Filled(texts, kCargoRequestText, {in.cargoRequestAge / 1000}));
    if (in.viewReturnCountdown > 0 && blink)
        return Line(texts.GameText(kViewReturnText));
    if (!in.timed.empty() && blink)
        return Line(in.timed, 14);
    if (!in.silentTimed.empty() && blink)
        return Line(in.silentTimed);
    if (in.viewRequestPending)
        return Line(texts.GameText(kViewRequestText), 14);
    const TIMER_PLAYER& plane = in.player;
    // A negative counter skips the start notice. Otherwise 1 is shown steadily, 0 blinks as
    // waiting, and a higher number blinks as the place filled into the queue text.
    if (in.online && plane.exists && plane.plane && (plane.flightState == 0 || plane.flightState == 3) &&
        (plane.stateFlags & kFlagStartWait) != 0 && plane.counter >= 0) {
        if (plane.counter == 1)
            return Line(texts.GameText(kStartConfirmedText), 14);
        // Returns an empty line instead of falling through, so nothing of lower priority flickers
        // between the blinks of the start notice.
        if (!blink)
            return {};
        if (plane.counter == 0)
            return Line(texts.GameText(kStartWaitText), 13);
        return Line(Filled(texts, kStartQueueText, {plane.counter}), 13);
    }
    if (in.ghost) {
        // The countdown starts here and not in Update, so a message of higher priority delays it
        // and the ghost text still gets its time on screen. It shows from 60000 down to 59001,
        // about one second; a countdown that runs out while the ghost lasts starts again.
        if (in.ghostCountdown == 0)
            in.ghostCountdown = FLIGHT_TIMERS::kGhostMs;
        if (in.ghostCountdown >= kGhostFirstSecond && (in.viewStateFlags & 1) != 0)
            return Line(texts.GameText(kGhostText), 5);
    }
    if (in.arena.tournamentActive && in.arena.tournamentStartKnown) {
        // The sums are made in 64 bits so that a start late in the 32-bit tick range does not
        // wrap. With start 100000 and delays of 2 and 3 minutes, the start delay ends at 220000
        // and the shooting delay at 400000; at tick 160000 the first line shows 1 and 0.
        const std::int64_t start = in.arena.tournamentStart;
        const std::int64_t startEnd = start + std::int64_t{in.arena.startDelayMinutes} * 60000;
        const std::int64_t shootEnd =
            start + std::int64_t{in.arena.startDelayMinutes + in.arena.shootDelayMinutes} * 60000;
        if (in.tickTime < startEnd)
            return TournamentLine(texts, kStartDelayText, startEnd - in.tickTime);
        if (in.tickTime < shootEnd)
            return TournamentLine(texts, kShootDelayText, shootEnd - in.tickTime);
    }
    if (in.serviceHintShown && blink) {
        const bool service = in.player.role == 1;
        return Line(
            Filled(texts, service ? kServiceHintText : kLoadHintText, {texts.ServiceKeyName().c_str()}), 14);
    }
    return {};
}

void FLIGHT_TIMERS::ScheduleMissionTimers(TIMED_CALLS& calls, std::uint32_t now) {
    calls.Schedule(now, [this](std::uint32_t at) {
        world_.SetWindClock(at);
        return at + kWindPeriodMs;
    });
    calls.Schedule(now + kSectorGridFirstMs, [this](std::uint32_t at) {
        world_.PruneSectorGrid(at);
        return at + kSectorGridPeriodMs;
    });
    // Online state and mailbox are asked once, at scheduling. A change later in the mission
    // neither adds nor removes these routines.
    if (world_.Online())
        calls.Schedule(now + kViewReportMs, [this](std::uint32_t at) { return ReportViewCentre(at); });
    if (world_.HasMailbox())
        calls.Schedule(now + kMailboxFirstMs, [this](std::uint32_t at) {
            world_.PollMailbox();
            return at + kMailboxPeriodMs;
        });
}

std::uint32_t FLIGHT_TIMERS::ReportViewCentre(std::uint32_t now) {
    std::int32_t x = 0, y = 0;
    float scale = 0.0f;
    // The suspension tests come first, so the map is not asked for its centre while nothing may be
    // sent.
    if (!viewReportSuspended_ && !world_.SendingSuspended() && world_.MapViewCentre(x, y, scale)) {
        if (scale <= static_cast<float>(kMapScaleLimit)) {
            // Nine bytes: the message number, then x at offset 1 and y at offset 5, both
            // little-endian whatever the host's byte order. Past the scale limit a single byte
            // goes out instead, without a position.
            std::uint8_t message[9] = {kMessageViewCentre};
            CORE::StoreLEInt32(message + 1, x);
            CORE::StoreLEInt32(message + 5, y);
            world_.SendMessage(message, sizeof message);
        } else {
            const std::uint8_t message = kMessageNoViewCentre;
            world_.SendMessage(&message, 1);
        }
    }
    // Returned even when nothing was sent, so the routine stays scheduled and reports resume by
    // themselves once the suspension ends.
    return now + kViewReportMs;
}

// The view report's suspension and the last status line are not part of a flight's state and stay
// as they are.
void FLIGHT_TIMERS::ResetFlight() {
    viewReturn_ = 0;
    ghost_ = 0;
    serviceRequest_ = 0;
    cargoRequest_ = 0;
    hintStart_ = 0;
    hintLast_ = 0;
}

void FLIGHT_TIMERS::RunViewReturn(std::int32_t t) {
    const TIMER_PLAYER player = world_.Player();
    if (player.exists && world_.Arena().onlyCockpitView && world_.ViewStateFlags() == 0 &&
        world_.ViewMode() != kViewModeMap && player.plane) {
        // Flight state 0 cancels a running countdown. When one of the outer conditions fails
        // instead, a countdown already started keeps running.
        if (player.flightState == 0) {
            viewReturn_ = 0;
            return;
        }
        // Starts just when idle; setting it every frame would keep it from ever running out.
        if (viewReturn_ <= 0)
            viewReturn_ = kViewReturnMs;
    }
    if (RunCountdown(viewReturn_, t))
        world_.ReturnToCockpitView();
}

void FLIGHT_TIMERS::RunRequests(std::int32_t tickTime) {
    // An expired service request is merely dropped, while an expired cargo request carries out the
    // unloading. At exactly 15000 ms both are still pending.
    if (serviceRequest_ != 0 && tickTime - serviceRequest_ > kRequestMs)
        serviceRequest_ = 0;
    if (cargoRequest_ != 0 && tickTime - cargoRequest_ > kRequestMs) {
        // Cleared before the call, so the unloading is triggered once per request.
        cargoRequest_ = 0;
        world_.UnloadCargo();
    }
}

// The hint to ask for service (or a load) at a standing unarmed plane,
// shown once it has stood so for 3 s.
bool FLIGHT_TIMERS::ServiceHint(const TIMER_PLAYER& p, const TIMER_ARENA& arena, std::int32_t tickTime) {
    // Role 1 is judged by its load list, roles from 2 up by the load sum; role 0 never gets the
    // hint.
    const bool unarmed = (p.role == 1 && p.loadListEmpty) || (p.role >= 2 && p.loadSum <= 0.0f);
    const bool applies = p.exists && p.plane && p.modelState == 5 && unarmed &&
                         (!world_.Online() || arena.type == 1) && p.flightState == 0 &&
                         (p.stateFlags & kFlagsHintless) == 0 && p.speed < 0.2f;
    if (!applies)
        return false;
    // Gaps of up to 1 s do not restart the wait. Standing from 10000 with a break from 10500 to
    // 11200 still shows the hint at 13000; a longer break begins a new 3 s.
    if (hintStart_ == 0 || tickTime - hintLast_ > kHintRenewMs)
        hintStart_ = tickTime != 0 ? tickTime : 1;
    hintLast_ = tickTime;
    return tickTime - hintStart_ >= kHintDelayMs;
}

void FLIGHT_TIMERS::Update(std::int32_t t, std::int32_t tickTime, FLIGHT_END_STATE& end,
                           const std::string& exitLabel, const KEPT& kept) {
    // Both run before the input is gathered, so the line shows this frame's values and not those
    // of the frame before.
    RunViewReturn(t);
    RunRequests(tickTime);
    // While the ghost flag is off the countdown is held, not cleared.
    if (end.ghost != 0 && ghost_ > 0) {
        ghost_ -= t;
        if (ghost_ < 1)
            ghost_ = 0;
    }
    STATUS_INPUT in;
    in.tickTime = tickTime;
    in.exitCountdown = end.exitCountdown;
    in.exitLabel = exitLabel;
    in.exitMessageCountdown = end.exitMessageCountdown;
    in.leaveCountdown = end.leaveCountdown;
    in.debugError = kept.debugError;
    in.bailOutPending = world_.BailOutPending();
    in.player = world_.Player();
    in.arena = world_.Arena();
    in.serviceRequestAge = serviceRequest_ != 0 ? tickTime - serviceRequest_ : -1;
    in.cargoRequestAge = cargoRequest_ != 0 ? tickTime - cargoRequest_ : -1;
    in.viewReturnCountdown = viewReturn_;
    in.timed = kept.timed;
    in.silentTimed = kept.silentTimed;
    in.viewRequestPending = world_.ViewRequestPending();
    in.online = world_.Online();
    in.ghost = end.ghost != 0;
    in.ghostCountdown = ghost_;
    in.viewStateFlags = world_.ViewStateFlags();
    // Called every frame, even if another message wins, because it also keeps the standing time.
    in.serviceHintShown = ServiceHint(in.player, in.arena, tickTime);
    last_ = ChooseStatusLine(in, world_);
    // Takes back the countdown that ChooseStatusLine may have started; without this it would start
    // afresh each frame and the ghost text would never go away.
    ghost_ = in.ghostCountdown;
    if (!last_.text.empty())
        world_.DrawStatusLine(last_.text, last_.colour);
}

// Free wind and strength limit are read anew on each call, and the ground's slope is supplied
// through the callback.
WIND_VECTOR FLIGHT_TIMERS::GetSurfaceWindAt(float x, float y) {
    return SurfaceWindAt(x, y, world_.FreeWind(), world_.WindStrengthLimit(),
                         [this](float px, float py, WIND_VECTOR& normal) {
                             return world_.GroundHeightAndNormal(px, py, normal);
                         });
}

}  // namespace MISSION_LOOP
