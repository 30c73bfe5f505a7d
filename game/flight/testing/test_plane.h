#pragma once

// A plane for tests: the flight model with what the plane writes before
// each step (ground height and normal, deck, wind, low-altitude factor and
// the height above the ground), the damage commits it records, and a check
// that every state value is finite.

#include <cstdint>
#include <vector>

#include "flight/model/plane_physics.h"

namespace FLIGHT_TESTING {

// What the world under and around the plane is at the next step: flat
// ground, or a ship's deck above it moving with its velocity along its axis,
// or water.
struct SURROUNDINGS {
    float groundHeight = 0.0f;
    float deckHeight = 0.0f;
    bool onDeck = false;
    VECTOR3 deckVelocity{0.0f, 0.0f, 0.0f};
    VECTOR3 deckAxis{0.0f, 0.0f, 1.0f};
    // At the deck's arrester cables: the deck's motion is given again each
    // step, as the plane's deck check does, with the cables' flag.
    bool atCables = false;
    bool overWater = false;
    VECTOR3 wind{0.0f, 0.0f, 0.0f};
    VECTOR3 groundNormal{0.0f, 1.0f, 0.0f};
    float lowAltitude = 1.0f;
};

class TEST_PLANE : public PLN_PHYS {
public:
    struct COMMIT {
        int kind, value;
    };

    explicit TEST_PLANE(const PLN_PHYS_DATA* typeData = nullptr) : PLN_PHYS(typeData) {}

    // Writes the surroundings as the plane does (the ground height and
    // normal, the deck's motion when the plane comes onto it or leaves it,
    // then the mounting's ground frame), then one step.
    bool StepOnce();
    // Places the plane on the ground (or the deck) as the plane does: the
    // placement, then the ground frame, the contacts and the settling onto
    // the wheels.
    int PlaceOnGround(const double* position, const VECTOR3* forward);
    // Up to n steps; answers how many ran before one ended the flight.
    int Run(int steps);
    // The first state value that is not finite (its name), or null.
    const char* FirstNonFinite() const;

    void CommitDamage(int kind, int value) override;

    SURROUNDINGS surroundings;
    std::vector<COMMIT> commits;

private:
    void WriteDeck();
};

}  // namespace FLIGHT_TESTING
