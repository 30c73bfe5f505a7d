#pragma once

// The player's plane's parking spot and home airfield as the mission's
// steps ask for them after a flight: whether it holds a spot or still waits
// for the server's answer to its request, the spot given back when the
// mission is left, and a home airfield taken by another side replaced by
// the next of the plane's own.

namespace NET {
class GAME_BATCHES;
}
namespace PLANES {
class PLANE;
}

namespace SORTIE {

// A plane (not null) with a spot of its airfield.
bool HoldsParkingSpot(const PLANES::PLANE* plane);
// A plane whose spot request has not been answered yet.
bool WaitingForServer(const PLANES::PLANE* plane);

// The spot goes back to its airfield: offline freed at once, online the
// release queued and the session's batch of releases sent at once (batches
// may be null offline). The plane keeps its airfield.
void ReleaseParkingSpot(PLANES::PLANE* plane, NET::GAME_BATCHES* batches);

struct HOME_AIRFIELD_RULES {
    bool online = false;
    // The sides' relation switch of the world.
    bool sideRelation = false;
    // No airfield was left at an earlier flight's end.
    bool noHomeAirfield = false;
};
// Online with the side relation on: a home airfield whose side is no longer
// the plane's gives back its spot (queued with the releases) and the plane
// asks for the next airfield of its side, the spot requests sent. True when
// the plane is left without a home airfield (or had none while the earlier
// flight found none): the mission must be left.
bool HomeAirfieldLost(PLANES::PLANE* plane, const HOME_AIRFIELD_RULES& rules, NET::GAME_BATCHES* batches);

}  // namespace SORTIE
