/*
 * Holds three independent decisions that work only on the values passed in: what a view request
 * becomes under the arena's rules, how repeated exit requests merge into one countdown, and
 * whether the player may fire. A view request is first checked against the cockpit-only rule, then
 * possibly rewritten, and the rewritten mode is checked last.
 */
#include "mission/player/view_rules.h"

#include "mission/network/object_losses.h"

namespace MISSION_LOOP {

namespace {

constexpr std::uint32_t kGroundFireFlag = 0x08;

int PadlockRule(const VIEW_RULES& rules, int kind) {
    switch (kind) {
        case 1:
            return rules.padlockedEnemy;
        case 2:
            return rules.padlockedTeammate;
        case 3:
            return rules.padlockedTank;
        case 4:
            return rules.padlockedBuilding;
        default:
            return rules.cockpit;
    }
}

bool ExternalAllowed(const VIEW_RULES& rules, int mode, bool bombardierReady) {
    switch (mode) {
        case 7:
            return rules.externalParallelPlane != 0;
        case 8:
            return rules.externalParallelGround != 0;
        case 9:
            return rules.stationaryRepeatPan != 0;
        case 10:
            return rules.stationaryTracking != 0;
        case 12:
            return bombardierReady && rules.bombardier != 0;
        default:
            return true;
    }
}

}  // namespace

bool ApplyViewRules(VIEW_REQUEST& request, const VIEW_RULES& rules, bool inFlight, bool bombardierReady,
                    PADLOCK_SWITCHES& padlocks) {
    const int mode = request.mode;
    if (rules.onlyCockpitView != 0 && inFlight && mode != 0 && mode != 2 && mode != 12 && mode != 18)
        return false;
    // Each rule turns the request at most once: a full-screen request made a
    // cockpit one skips the cockpit rules, a cockpit one made full-screen
    // skips the full-screen rule, so no request goes round.
    if (mode == 1 || mode == 11) {
        if (rules.fullScreen == 0) {
            request.mode = 2;
            padlocks.Clear();
        }
    } else if (mode == 2) {
        // A forbidden padlock falls back to the plain cockpit, and if that is forbidden too, to
        // full screen: kind 1 with padlockedEnemy and cockpit both 0 ends as mode 1, kind 0. An
        // allowed padlock stays in mode 2 even when cockpit is 0.
        if (request.kind != 0 && PadlockRule(rules, request.kind) == 0) {
            padlocks.Clear();
            request.kind = 0;
        }
        if (request.kind == 0 && rules.cockpit == 0) {
            request.mode = 1;
            padlocks.Clear();
        }
    }
    // Only modes 7 to 10 and 12 can fail here, and none of them is rewritten above, so a refusal
    // leaves the request and padlocks unchanged.
    return ExternalAllowed(rules, request.mode, bombardierReady);
}

bool EXIT_REQUEST::Request(const char* text, bool flagA, bool flagB, bool playerExists, bool missionExists) {
    // Flags and a first text are still accepted while the countdown runs; a later request never
    // restarts it.
    flagA_ = flagA_ || flagA;
    flagB_ = flagB_ || flagB;
    if (text != nullptr && !hasText_ && missionExists) {
        text_ = text;
        hasText_ = true;
    }
    if (countdown_ != 0)
        return false;
    // Zero means no countdown has started, so 1 is the shortest value that marks one.
    countdown_ = playerExists ? kPlayerCountdownMs : 1;
    return missionExists;
}

int CanUseWeapons(const WEAPONS_STATE& state) {
    if (state.ghost)
        return 0;
    if (!state.online)
        return 1;
    if (state.inPlane) {
        if (state.serviceRequestPending)
            return 0;
        // With this flag set in flight state 0 or 3, groundFire alone decides and the tournament
        // delays below are not consulted.
        if ((state.flightState == 0 || state.flightState == 3) &&
            (state.flightStateFlags & kGroundFireFlag) != 0)
            return state.groundFire == 1 ? 1 : 0;
    }
    if (!state.tournamentActive)
        return 1;
    // An unknown start time blocks firing, as the delays can't be measured without it.
    if (!state.tournamentStartKnown)
        return 0;
    return TournamentDelaysOver(state.frameTime, state.tournamentStart, state.startDelayMinutes,
                                state.shootDelayMinutes)
               ? 1
               : 0;
}

}  // namespace MISSION_LOOP
