#pragma once

// Settling the end of the player's flight: from the flight-end code, the
// killer and the player's object, the flight's result (1 to 9, with the
// leave bit kept), the result text, the result view, the score code and
// the counts byte of the loss report, and the death and kill lines. Names
// that arrive from the network are arguments of the game texts, never
// formats, and every text is cut to the result record's 256 bytes.

#include <cstdint>
#include <functional>
#include <string>

namespace MISSION_LOOP {

// Who destroyed an object: kind -1 names none (0 a plane that is not free,
// 1 a free plane or another local object, 2 a remote one, 3 and up the other
// mission object types); side, number and client -1 for none.
struct FLIGHT_KILLER {
    std::int32_t kind = -1;
    std::int32_t side = -1;
    std::int32_t number = -1;
    std::int32_t client = -1;
    std::int32_t playerId = 0;
    std::string name;
    std::string ownerField;  // the killer's squadron text

    bool NamesKiller() const { return kind >= 0; }
    void Clear() { *this = FLIGHT_KILLER(); }
};

// The player's object as the flight's end reads and changes it.
struct FLIGHT_END_PLAYER {
    bool isPlane = true;  // else the parachutist
    int hitDamage = 0;    // 0..100: 100 less the remaining hit strength
    int landingReason = 0;
    bool enemyGround = false;
    int flightState = 0;
    std::int32_t number = 0;  // film and network number; negative: none
    bool noScore = false;
    FLIGHT_KILLER killer;
    // Fills the killer record from the recent hits when they did damage
    // (none: the record stays).
    std::function<void(FLIGHT_KILLER&)> resolveKiller;
    // Set by the settling.
    bool hitListCleared = false;
    bool hitStrengthReset = false;
};

// The texts the result is written with.
struct FLIGHT_END_TEXTS {
    virtual ~FLIGHT_END_TEXTS();
    virtual std::string GameText(int number) = 0;
    virtual std::string SideName(int side) = 0;
    // What the descriptor of the killer's kind makes of its name, whether
    // that kind flies, and its weapon's name (empty for none).
    virtual std::string DescribedName(int kind, const std::string& name) = 0;
    virtual bool IsAirType(int kind) = 0;
    virtual std::string WeaponName(int kind) = 0;
    virtual std::string CrashReasonText(int reason) = 0;
};

struct FLIGHT_RESULT {
    static constexpr int kTextLimit = 256;
    static constexpr int kNoView = 0;
    static constexpr int kOutsideView = 13;
    static constexpr int kSecondView = 14;

    int code = 0;  // the settled flight-end code
    std::string text;
    std::string deathLine;
    std::string killLine;
    int view = kNoView;
    int score = 0;
    int counts = 1;
    bool relocate = false;  // result 9: no text, the next plane at once
};

// A parachutist coming down on enemy ground is captured when the remainder
// of the signed draw by 101 (keeping its sign) is at most 95.
bool ParachutistCaptured(std::int32_t draw);

// code: the result 1..9 with or without the leave bit 0x10, or 0x10 alone.
// killer: the record of the object that destroyed the player (its kind
// already set), or null. captureDraw: the next signed table random value.
FLIGHT_RESULT SettleFlightEnd(int code, const FLIGHT_KILLER* killer, FLIGHT_END_PLAYER& player,
                              int killCredit, std::int32_t captureDraw, FLIGHT_END_TEXTS& texts);

}  // namespace MISSION_LOOP
