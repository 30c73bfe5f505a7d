#pragma once

// Airfields for the pilot tests: a land runway with parking spots placed
// where the test says, and a carrier's deck with a velocity.

#include <vector>

#include "world/terrain_world/airfields.h"

namespace PILOTS_TESTING {

struct FAKE_SPOT {
    VECTOR3 position{}, facing{};  // scene frame
};

// A runway of the given width and length from start along the horizontal
// unit direction (dx, dy) (scene frame, third component up).
class FAKE_AIRFIELD final : public TERRAIN_WORLD::AIRFIELD {
public:
    FAKE_AIRFIELD(const VECTOR3& start, float dx, float dy, float runwayWidth, float runwayLength);
    void GetSpotPosition(int spot, VECTOR3& facing, VECTOR3& position) const override;
    std::vector<FAKE_SPOT> fakeSpots;
};

// A deck at (x, y) heading along (dx, dy), moving with a velocity (scene frame).
class FAKE_DECK final : public TERRAIN_WORLD::FLOAT_AF {
public:
    // 220 m by 25 m, 12 m above the sea unless given.
    FAKE_DECK(float x, float y, float dx, float dy, const VECTOR3& deckVelocity, float deckLength = 220.0f,
              float deckWidth = 25.0f, float deckHeight = 12.0f);
    VECTOR3 GetVelocity() const override { return velocity; }
    VECTOR3 velocity{};
};

}  // namespace PILOTS_TESTING
