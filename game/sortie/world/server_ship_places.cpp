/*
 * Brings floating airfields and ship radars into line with a list of ship places from the server.
 * PlaceServerShips asks the world for each ship: one that is found gets its radar time renewed,
 * and its states corrected only if stale, while one that is not found goes through PlaceDeck and
 * PlaceRadar. A single time stamp is used for the whole list, and the closing sweep relies on it
 * to tell listed radars from the rest.
 */
#include "sortie/world/server_ship_places.h"

#include "world/grids/radar_grid.h"
#include "world/terrain_world/airfields.h"

namespace SORTIE {

namespace {

constexpr int kNoAirfield = 255;

void PlaceDeck(const WORLD_MESSAGES::SHIP_PLACE& place, SERVER_SHIP_WORLD& world) {
    // Ids below the static count are never moved or created from a ship's place, and 255 means
    // there is no deck to place. The ship's radar is still handled afterwards.
    if (place.airfield < TERRAIN_WORLD::StaticAirfieldCount() || place.airfield == kNoAirfield)
        return;
    if (TERRAIN_WORLD::AIRFIELD* found = TERRAIN_WORLD::FindAirfieldById(place.airfield)) {
        auto* deck = dynamic_cast<TERRAIN_WORLD::FLOAT_AF*>(found);
        // An id held by an airfield that does not float is left alone, and no second airfield is
        // made under it.
        if (deck == nullptr)
            return;
        deck->PlaceAt(place.x, place.y, place.heading);
        deck->SetState(place.state);
        // The film takes whole steps of 16 units, with the fraction cut towards zero: x = 1000 is
        // recorded as 62.
        world.FilmAirfieldPlace(place.airfield, static_cast<int>(place.x) / 16,
                                static_cast<int>(place.y) / 16, place.heading);
        return;
    }
    TERRAIN_WORLD::DECK_DESCRIPTION description;
    if (!world.TypeDeck(place.shipType, description))
        return;
    if (TERRAIN_WORLD::FLOAT_AF* made = TERRAIN_WORLD::CreateFloatAirfieldAt(
            place.airfield, place.camp, place.x, place.y, place.heading, description, place.shipType)) {
        made->serverPlaced = true;
        made->SetState(place.state);
    }
}

void PlaceRadar(const WORLD_MESSAGES::SHIP_PLACE& place, std::uint32_t now, SERVER_SHIP_WORLD& world) {
    VEX_RADAR_GRID* grid = CurrentRadarGrid();
    if (grid == nullptr)
        return;
    // Looked up by object number, so a later place moves the same radar instead of adding another.
    if (VEX_RADAR* radar = grid->Registered(place.object, VEX_RADAR::kShip)) {
        radar->lastSeen = now;
        grid->MoveRadar(radar, place.x, place.y);
        return;
    }
    const float range = world.TypeRadarRange(place.shipType);
    if (range > 0.0f)
        grid->GetRadar(place.x, place.y, place.camp, range, place.object, VEX_RADAR::kShip)->lastSeen = now;
}

}  // namespace

void PlaceServerShips(const WORLD_MESSAGES::SHIP_PLACE* ships, int count, SERVER_SHIP_WORLD& world) {
    if (ships == nullptr || count <= 0)
        return;
    // Read once before the loop. Every radar stamped below carries exactly this time, so
    // RemoveUnseen cannot take it for one left out of the list.
    const std::uint32_t now = world.Now();
    for (int i = 0; i < count; ++i) {
        const WORLD_MESSAGES::SHIP_PLACE& place = ships[i];
        SERVER_SHIP_WORLD::SHIP ship;
        if (world.FindShip(place.object, ship)) {
            if (ship.radar != nullptr)
                ship.radar->lastSeen = now;
            if (ship.stale) {
                if (ship.deck != nullptr)
                    ship.deck->SetState(place.state);
                if (ship.radar != nullptr && CurrentRadarGrid() != nullptr)
                    CurrentRadarGrid()->MoveRadar(ship.radar, place.x, place.y);
            }
            continue;
        }
        PlaceDeck(place, world);
        PlaceRadar(place, now, world);
    }
    if (VEX_RADAR_GRID* grid = CurrentRadarGrid())
        grid->RemoveUnseen(VEX_RADAR::kShip, now);
}

}  // namespace SORTIE
