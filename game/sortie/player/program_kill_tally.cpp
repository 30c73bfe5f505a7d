/*
 * Builds a destruction report for a plane that leaves the mission and adds what the report grants
 * to the running mission's totals. The plane's last hit gives the killer, the player's plane gives
 * the owner name, and ReportObjectDestroyed decides the credit. The totals belong to the mission,
 * so without one nothing is counted.
 */
#include "sortie/player/program_kill_tally.h"

#include "core/base/debug_log.h"
#include "mission/core/mission.h"
#include "mission/network/destruction_reports.h"
#include "planes/core/plane.h"
#include "planes/core/player_plane.h"
#include "sortie/player/program_player_planes.h"

namespace SORTIE {

namespace {

// The mission object types whose descriptors are of the air: the planes'
// guns (the player's, a computer's, a network copy's), rockets, bombs and
// torpedoes.
bool AirClass(int sourceClass) {
    return (sourceClass >= PLANES::HIT_CLASS::kPlayerGun && sourceClass <= PLANES::HIT_CLASS::kCopyGun) ||
           (sourceClass >= PLANES::HIT_CLASS::kRocket && sourceClass <= PLANES::HIT_CLASS::kTorpedo);
}

// A negative source class marks a plane without a recorded hit; the record then goes back with its
// default values and names no killer.
MISSION_LOOP::KILLER_RECORD KillerOf(const PLANES::PLANE_HIT_INFO& hit) {
    MISSION_LOOP::KILLER_RECORD killer;
    if (hit.sourceClass < 0)
        return killer;
    killer.kind = hit.sourceClass;
    killer.side = hit.camp;
    killer.number = hit.number;
    killer.clientIndex = hit.ownerClient;
    killer.playerId = hit.ownerValue;
    killer.name = hit.ownerName;
    killer.ownerField = hit.ownerText;
    return killer;
}

}  // namespace

bool TallyPlayersKill(const PLANES::PLANE& plane, int code) {
    MISSION* mission = MISSION::Current();
    if (mission == nullptr)
        return false;
    MISSION_LOOP::DESTROYED_OBJECT object;
    object.plane = true;
    object.objectType = plane.GetObjectType();
    object.side = plane.Side();
    object.ownerName = plane.GetOwnerName();
    object.ownerField = plane.GetOwnerField(false);
    object.hitDamagePercent = plane.GetLastHitDamage();
    object.killer = KillerOf(plane.LastHitInfo());
    MISSION_LOOP::REPORT_CONTEXT context;
    context.killCreditPercent = KillCreditPercent();
    context.killerAir = AirClass(plane.LastHitInfo().sourceClass);
    const PLANES::PLAYER_PLANE* player = PLANES::PLAYER_PLANE::Current();
    // When the plane being reported is the player's own, he counts as absent: his name is not
    // handed over, so the report has no player to credit with his own loss.
    context.playerExists = player != nullptr && player != &plane;
    if (context.playerExists)
        context.playerOwnerName = player->GetOwnerName();
    const MISSION_LOOP::DESTRUCTION_REPORT report =
        MISSION_LOOP::ReportObjectDestroyed(object, code, context);
    MISSION_LOOP::PLAYER_KILLS& kills = mission->Kills();
    kills.planes += report.planesKilled;
    kills.tanks += report.tanksKilled;
    // The counts are already added here; a report without credit added zero, so this test decides
    // just the log line and the result.
    if (report.planesKilled + report.tanksKilled == 0)
        return false;
    DebugLogPrintf(nullptr, "Player's kill: %s, %d planes and %d tanks now\n", plane.GetName(), kills.planes,
                   kills.tanks);
    return true;
}

}  // namespace SORTIE
