#pragma once

// The server's ship places (message 65): a ship in the world is only
// confirmed (its radar seen now; a copy not heard from for 25 s takes the
// place's deck state and radar position); for a ship not in the world the
// place moves its floating airfield (or makes one for a deck type) and its
// radar in the grid's register (or makes one for a radar type). Afterwards
// the registered ship radars not seen now are dropped. No record changes
// nothing; unknown airfield ids and types are skipped.

#include <cstdint>

#include "net/hooks/world_messages.h"

namespace TERRAIN_WORLD {
class AIRFIELD;
struct DECK_DESCRIPTION;
}  // namespace TERRAIN_WORLD
struct VEX_RADAR;

namespace SORTIE {

// What the ship places reach in the world.
class SERVER_SHIP_WORLD {
public:
    // A ship of the object number in the world: its radar and deck's
    // airfield (null: none) and whether its states are 25 s old or more.
    struct SHIP {
        VEX_RADAR* radar = nullptr;
        TERRAIN_WORLD::AIRFIELD* deck = nullptr;
        bool stale = false;
    };
    virtual bool FindShip(int object, SHIP& out) = 0;
    // The deck of the ship type (its network code); false without one.
    virtual bool TypeDeck(int shipType, TERRAIN_WORLD::DECK_DESCRIPTION& deck) = 0;
    // The type's radar range (with the game's multiplier); 0 without a radar.
    virtual float TypeRadarRange(int shipType) = 0;
    // A floating airfield moved (film record 94 while a film is recorded).
    virtual void FilmAirfieldPlace(int airfield, int x16, int y16, int heading) = 0;
    virtual std::uint32_t Now() = 0;

protected:
    ~SERVER_SHIP_WORLD() = default;
};

void PlaceServerShips(const WORLD_MESSAGES::SHIP_PLACE* ships, int count, SERVER_SHIP_WORLD& world);

}  // namespace SORTIE
