#pragma once

// The arena's view rules over the player's view requests, the exit request
// kept for the mission's steps, and whether the player may fire now.

#include <cstdint>
#include <string>

namespace MISSION_LOOP {

// The game definition's view rules (non-zero allows).
struct VIEW_RULES {
    int fullScreen = 1;
    int cockpit = 1;
    int padlockedEnemy = 1, padlockedTeammate = 1, padlockedTank = 1, padlockedBuilding = 1;
    int externalParallelPlane = 1, externalParallelGround = 1;
    int stationaryRepeatPan = 1, stationaryTracking = 1;
    int bombardier = 1;
    int onlyCockpitView = 0;
};

// The three padlock switches the view system reads.
struct PADLOCK_SWITCHES {
    bool plane = false, tank = false, building = false;
    void Clear() { plane = tank = building = false; }
};

struct VIEW_REQUEST {
    int mode = 0;
    int kind = 0;  // 0 own plane, 1 hostile plane, 2 friendly plane, 3 tank, 4 building
};

// The request after the rules (false: refused, nothing changes). inFlight:
// the player's plane's flight state is not 0; bombardierReady: the plane is
// of a bomber class with a bombardier position and in flight state 1 or 2.
bool ApplyViewRules(VIEW_REQUEST& request, const VIEW_RULES& rules, bool inFlight, bool bombardierReady,
                    PADLOCK_SWITCHES& padlocks);

// The request to leave the mission: the first text kept, the flags added,
// the countdown started once (10 s with a player's object, else at once).
class EXIT_REQUEST {
public:
    static constexpr std::int32_t kPlayerCountdownMs = 10000;

    // True when the countdown started now (the screen mode is then left).
    bool Request(const char* text, bool flagA, bool flagB, bool playerExists, bool missionExists);
    void Reset() { *this = EXIT_REQUEST(); }

    const std::string& Text() const { return text_; }
    bool HasText() const { return hasText_; }
    bool FlagA() const { return flagA_; }
    bool FlagB() const { return flagB_; }
    std::int32_t& Countdown() { return countdown_; }

private:
    std::string text_;
    bool hasText_ = false;
    bool flagA_ = false;
    bool flagB_ = false;
    std::int32_t countdown_ = 0;
};

// What CanUseWeapons reads.
struct WEAPONS_STATE {
    bool ghost = false;
    bool online = false;
    bool inPlane = false;
    bool serviceRequestPending = false;
    int flightState = 0;
    std::uint32_t flightStateFlags = 0;
    int groundFire = 0;
    bool tournamentActive = false;
    bool tournamentStartKnown = false;
    std::uint32_t tournamentStart = 0;
    int startDelayMinutes = 0;
    int shootDelayMinutes = 0;
    std::uint32_t frameTime = 0;
};

// 1 when the player may fire now, else 0.
int CanUseWeapons(const WEAPONS_STATE& state);

}  // namespace MISSION_LOOP
