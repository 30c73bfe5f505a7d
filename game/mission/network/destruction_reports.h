#pragma once

// What a destroyed object's report says: the kill line of the event log and
// its colour, the player's kill counts, the score code and counts byte of
// its loss, and the report type after the kill credit rules. The caller
// logs the line and hands the loss to SendObjectLoss (object_losses.h).

#include <cstdint>
#include <string>

#include "mission/network/object_losses.h"

namespace MISSION_LOOP {

// Report types.
inline constexpr int kReportLanded = 1;
inline constexpr int kReportCrashLanded = 2;
inline constexpr int kReportShotDown = 4;
inline constexpr int kReportDestroyed = 5;
inline constexpr int kReportCrashed = 6;
inline constexpr int kReportRemoved = 16;
inline constexpr int kReportMissionEnd = 10;

// The object's game object type codes the report tells apart.
inline constexpr int kVanType = 2;
inline constexpr int kTankType = 3;
inline constexpr int kCarType = 4;
inline constexpr int kShipType = 15;
inline constexpr int kSoldierType = 17;

struct DESTROYED_OBJECT {
    bool plane = false;
    bool parachutist = false;
    int objectType = 0;  // the game object type (tank 3, van 2, car 4, ship 15, soldier 17)
    int side = -1;
    std::string sideName, ownerField, ownerName;
    bool hasNumber = true;
    bool noScore = false;           // a plane's no-score flag
    int hitDamagePercent = 0;       // the object's hit damage
    bool overHostileScene = false;  // the scene under it exists, is another side's and hostile
    KILLER_RECORD killer;           // filled from the killer before the report
};

// The texts and the world as the report reads them.
struct REPORT_CONTEXT {
    bool online = false;
    int killCreditPercent = 20;
    // Game texts 36, 37, 38 (verbs) and 71, 72, 73 (lines).
    std::string crashedVerb, destroyedVerb, parachutistVerb, landedLine, crashLandedLine, killLine;
    // The killer's side name, its described name, whether its descriptor is
    // of the air and its weapon name (empty: none).
    std::string killerSideName, killerTypeName, killerWeaponName;
    bool killerAir = false;
    // The player's object: its owner name and whether the object's side is
    // hostile to the player's.
    bool playerExists = false;
    std::string playerOwnerName;
    bool hostileToPlayer = false;
};

struct DESTRUCTION_REPORT {
    int type = 0;  // after the credit rules (landed under fire: destroyed; removed: 10)
    std::string line;
    int colour = 15;
    int score = 0;
    std::uint8_t counts = 1;
    bool store = true;  // keep the loss on the object (not score code 14)
    std::string playerKillLine;
    int planesKilled = 0;
    int tanksKilled = 0;
};

// The report of the object's leaving; clears the object's killer record
// when a crash landing's damage stays below the kill credit.
DESTRUCTION_REPORT ReportObjectDestroyed(DESTROYED_OBJECT& object, int type, const REPORT_CONTEXT& context);

}  // namespace MISSION_LOOP
