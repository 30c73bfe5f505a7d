#pragma once

// The ship places' world in the program: the ships among the game objects
// by network number, the ship types of the archives (read at the first
// place that needs one) by network code, the film recorder.

#include <memory>

#include "sortie/world/server_ship_places.h"

namespace AI {
class SHIP_TYPES;
}  // namespace AI

namespace SORTIE {

class PROGRAM_SERVER_SHIPS final : public SERVER_SHIP_WORLD {
public:
    // types: the ship types to read decks and radars from (null: its own).
    explicit PROGRAM_SERVER_SHIPS(AI::SHIP_TYPES* types = nullptr);
    ~PROGRAM_SERVER_SHIPS();

    bool FindShip(int object, SHIP& out) override;
    bool TypeDeck(int shipType, TERRAIN_WORLD::DECK_DESCRIPTION& deck) override;
    float TypeRadarRange(int shipType) override;
    void FilmAirfieldPlace(int airfield, int x16, int y16, int heading) override;
    std::uint32_t Now() override;

private:
    AI::SHIP_TYPES& Types();
    AI::SHIP_TYPES* types_;
    std::unique_ptr<AI::SHIP_TYPES> own_;
};

}  // namespace SORTIE
