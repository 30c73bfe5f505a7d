// The pilot tests' airfields.

#include "pilots/testing/fake_airfields.h"

namespace PILOTS_TESTING {

// The start is one end of the runway, and origin is its middle: a 1000 m runway from (0, 0)
// heading (0, 1) has its origin at (0, 500).
FAKE_AIRFIELD::FAKE_AIRFIELD(const VECTOR3& start, float dx, float dy, float runwayWidth,
                             float runwayLength) {
    kind = 1;
    width = runwayWidth;
    length = runwayLength;
    // Must come before the origin and the parking centre, which read halfLength and halfWidth.
    SetHalves();
    axis = {dx, dy, 0.0f};
    // The axis turned a quarter to the right seen from above: heading (0, 1) gives (1, 0).
    lateral = {dy, -dx, 0.0f};
    origin = {start.x + dx * halfLength, start.y + dy * halfLength, start.z};
    UpdateGeometry();
    // Beside the runway's first third, off its edge.
    parkingCentre = {start.x + dx * 300.0f + dy * (halfWidth + 60.0f),
                     start.y + dy * 300.0f - dx * (halfWidth + 60.0f), start.z};
}

void FAKE_AIRFIELD::GetSpotPosition(int spot, VECTOR3& facing, VECTOR3& position) const {
    // With fakeSpots empty, every index gets the parking centre, facing along the runway.
    if (spot < 0 || spot >= static_cast<int>(fakeSpots.size())) {
        facing = axis;
        position = parkingCentre;
        return;
    }
    position = fakeSpots[static_cast<std::size_t>(spot)].position;
    facing = fakeSpots[static_cast<std::size_t>(spot)].facing;
}

FAKE_DECK::FAKE_DECK(float x, float y, float dx, float dy, const VECTOR3& deckVelocity, float deckLength,
                     float deckWidth, float deckHeight)
    : FLOAT_AF(200, 0, x, y, 0, TERRAIN_WORLD::DECK_DESCRIPTION{deckLength, deckWidth, {0, 0, deckHeight}, 8},
               1),
      velocity(deckVelocity) {
    axis = {dx, dy, 0.0f};
    lateral = {dy, -dx, 0.0f};
    // Runs last, when axis and lateral hold the deck's heading.
    UpdateGeometry();
}

}  // namespace PILOTS_TESTING
