#pragma once

// A carrier's deck: the floating airfield its hull's airfield block
// describes (four floats: the deck's length, width, height above the
// waterline and a heading offset in radians), made with the ship of its
// side, moved with it every step (its centre at the ship's pose, its
// runway along the ship's forward turned by the offset, across it the
// ship's right), usable only while the ship lies level (|1 - up.z| below
// 0.0015) and does not burn, carrying the planes that stand on it
// (PLANES::PLANE::RideDeck), and deleted with the ship. Spots lie every
// 10 m from 40 m before the deck's end.

#include <cstddef>
#include <cstdint>

#include "units/ships/ship_motion.h"
#include "world/terrain_world/airfields.h"

namespace AI {

class SHIP_DECK {
public:
    static constexpr std::size_t kBlockBytes = 16;
    static constexpr float kLevelLimit = 0.0015f;
    // Longer or wider decks are refused (the spots are counted from the length).
    static constexpr float kLongestDeck = 2000.0f;

    // The deck a hull's block describes; false for a block cut short or of
    // a length or width not above 0 or above the longest deck, a height or
    // offset not finite.
    static bool Describe(const std::uint8_t* block, std::size_t bytes, TERRAIN_WORLD::DECK_DESCRIPTION& deck,
                         float& headingOffset);

    // The deck at the pose (no airfield when floating ones are not allowed
    // or none is free). A network copy's deck takes the owner's airfield id
    // (none when that id is out of range or held; taken over when the
    // server's ship places made it, the planes standing on it put at their
    // start place on the ship's deck) and leaves its state to the owner's
    // messages. The ship id is the ship's type as films name it.
    SHIP_DECK(const TERRAIN_WORLD::DECK_DESCRIPTION& deck, float headingOffset, int camp, int shipId,
              const SHIP_MOTION& pose, int copyId = -1);
    ~SHIP_DECK();
    SHIP_DECK(const SHIP_DECK&) = delete;
    SHIP_DECK& operator=(const SHIP_DECK&) = delete;

    // Moves the deck to the pose, sets whether it is usable (a copy's: as
    // its owner said) and moves the planes standing on it.
    void Follow(const SHIP_MOTION& pose, bool burning);
    TERRAIN_WORLD::FLOAT_AF* Airfield() const { return airfield_; }

private:
    void Place(const SHIP_MOTION& pose);

    // Declared first: the airfield's making sets it.
    bool takenOver_ = false;
    TERRAIN_WORLD::FLOAT_AF* airfield_ = nullptr;
    float headingOffset_ = 0;
    bool copy_ = false;
};

}  // namespace AI
