/*
 * Gathers the facts about the player's plane, or the parachutist who has taken its place, for
 * judging how a flight is left. PlayerExitPlane looks for the parachutist first and reads the
 * plane only when there is none. Both ways end in MarkHostileGround, which gets the ground and the
 * hostility test as arguments and so looks up nothing in the world itself.
 */
#include "sortie/player/program_exit_plane.h"

#include <algorithm>

#include "base/interfaces.h"
#include "planes/core/plane_world.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachutist.h"
#include "sortie/player/program_player_planes.h"
#include "sortie/world/program_parachutists.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/world_tables.h"

namespace SORTIE {

namespace {
// An airfield takes precedence over the territory around it: just one of the two camps is filled
// in.
EXIT_GROUND GroundUnder(const VECTOR3& at) {
    EXIT_GROUND ground;
    if (const TERRAIN_WORLD::AIRFIELD* airfield = TERRAIN_WORLD::FindAirfieldAt(at)) {
        ground.onAirfield = true;
        ground.airfieldCamp = airfield->camp;
    } else {
        ground.territoryCamp = TERRAIN_WORLD::GetTerritoryCampAt(at);
    }
    return ground;
}
}  // namespace

void MarkHostileGround(GAME::FLIGHT_PLANE& plane, int side, bool sideRelation, const EXIT_GROUND& ground,
                       const std::function<bool(int, int)>& hostile) {
    // Both marks are cleared first, so they stay false with the side relation off. A true
    // onAirfield here means a hostile airfield, not just any.
    plane.onAirfield = false;
    plane.inHostileScene = false;
    if (!sideRelation)
        return;
    if (ground.onAirfield)
        plane.onAirfield = hostile(ground.airfieldCamp, side);
    else
        plane.inHostileScene = ground.territoryCamp >= 0 && hostile(side, ground.territoryCamp);
}

bool SideRelationOn() {
    return TERRAIN_WORLD::WorldTables().sideRelation;
}

GAME::FLIGHT_PLANE PlayerExitPlane() {
    GAME::FLIGHT_PLANE facts;
    const auto hostile = [](int a, int b) { return GAME::Use<PLANES::PLANE_WORLD>().AreSidesHostile(a, b); };
    if (const PLANES::PARACHUTER* parachutist = PlayerParachutist()) {
        EXIT_GROUND ground;
        ground.territoryCamp = TERRAIN_WORLD::GetTerritoryCampAt(parachutist->Position());
        // Over the parachutist's own territory the marks keep their defaults. Airfields are not
        // looked up on this path.
        if (ground.territoryCamp != parachutist->Side())
            MarkHostileGround(facts, parachutist->Side(), SideRelationOn(), ground, hostile);
        return facts;
    }
    PLANES::PLAYER_PLANE* plane = PLANES::PLAYER_PLANE::Current();
    if (plane == nullptr)
        return facts;
    facts.exists = true;
    // The cap keeps the unsigned count within int.
    facts.state = static_cast<int>(std::min<std::uint32_t>(plane->stepCount, 1000000u));
    facts.status = plane->stateFlags;
    facts.engineCount = plane->engineCount;
    facts.flying = plane->flightState != 0;
    facts.speed = plane->groundSpeed;
    // The fraction is cut before the clamp: a condition of 30.5 gives 69, one of 120 gives 0.
    facts.health = std::clamp(static_cast<int>(100.0f - plane->condition), 0, 100);
    facts.integrityHigh = facts.health >= KillCreditPercent();
    facts.hasAttacker = plane->KillCredit().type >= 0;
    const VECTOR3 at = plane->ModelPosition();
    facts.surfaceType = TERRAIN_WORLD::GetSurfaceTypeAt(at);
    facts.homeAirfieldType = plane->Airfield() != nullptr ? plane->Airfield()->kind : -1;
    MarkHostileGround(facts, plane->Side(), SideRelationOn(), GroundUnder(at), hostile);
    return facts;
}

}  // namespace SORTIE
