#pragma once

// A parachutist hung in the player's path, for the collisions between the
// player's plane and the parachutists: a crew member of a computer plane
// leaves it under an opening canopy and is kept 30 units ahead of the
// player's plane while the canopy opens; once it hangs under the canopy it
// is kept where the player's wing (or fuselage) passes for a few ticks, so
// that the program's collision check meets it there with the real boxes
// and contact points of both. Held on the gun line instead, it hangs in
// front of the player's first fixed gun, in its fire, for the hits of the
// player's rounds.

namespace PLANES {
class PLANE;
}

namespace PLANES {

// Across the player's plane: -1 at the left wing, 0 at the fuselage, 1 at
// the right wing, kOnGunLine ahead on the first fixed gun's line.
constexpr int kOnGunLine = 2;
void HangParachutistAhead(PLANES::PLANE& source, int across);
// One tick after the parachutists' step.
void HoldParachutistsAhead();
// The mission's end.
void ForgetParachutistsAhead();

}  // namespace PLANES
