/*
 * Answers whether a plane has or awaits a parking spot, gives spots back and looks for a new home
 * airfield. The plane holds all the state and these functions keep none, so each call judges it as
 * it stands. Where batches are given, a flush comes after the plane's own call, so that what was
 * just queued goes out with it.
 */
#include "sortie/flight/player_parking_spot.h"

#include "net/client/batches.h"
#include "planes/core/plane.h"
#include "world/terrain_world/airfields.h"

namespace SORTIE {

bool HoldsParkingSpot(const PLANES::PLANE* plane) {
    return plane != nullptr && plane->Airfield() != nullptr && plane->Spot() >= 0;
}

bool WaitingForServer(const PLANES::PLANE* plane) {
    return plane != nullptr && plane->SpotRequested();
}

void ReleaseParkingSpot(PLANES::PLANE* plane, NET::GAME_BATCHES* batches) {
    if (!HoldsParkingSpot(plane))
        return;
    plane->GiveBackSpot();
    if (batches != nullptr)
        batches->FlushCode24();
}

bool HomeAirfieldLost(PLANES::PLANE* plane, const HOME_AIRFIELD_RULES& rules, NET::GAME_BATCHES* batches) {
    if (plane == nullptr)
        return false;
    if (rules.online && rules.sideRelation) {
        const TERRAIN_WORLD::AIRFIELD* home = plane->Airfield();
        if (home != nullptr && home->camp != plane->Side()) {
            // The release waits in its batch until that batch goes.
            plane->GiveBackSpot();
            plane->SelectAirfield(-1, -1, PLANES::PLANE::kLandAirfields);
            if (batches != nullptr)
                batches->FlushCode23();
            // The new search alone decides here: a plane that found another airfield stays,
            // whatever noHomeAirfield says.
            return plane->Airfield() == nullptr;
        }
    }
    return plane->Airfield() == nullptr && rules.noHomeAirfield;
}

}  // namespace SORTIE
