#pragma once

// Where the rounds of a plane's guns go: each round a gun fires leaves as a
// prepared simple body, and the world above the planes makes it a live
// projectile of the running mission. The shell installs it over the
// mission's live projectiles; without it rounds are dropped.

#include "flight/simple_body.h"

namespace PLANES {

class PLANE;

struct PLANE_ROUNDS {
    static constexpr const char* kInterfaceName = "PLANE_ROUNDS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_ROUNDS();

    // One round of the plane: its body as the gun launched it (flight axes),
    // the shooter kind (0 the player's plane, 1 a computer's, 2 a network
    // copy's) and the source (0 a fixed gun, 1 a gunner, 3 hand-fired).
    virtual void MakeRound(PLANE& plane, const PHYS_SIMPLE_BODY& body, int shooterKind, int source) = 0;
};

// The installed maker, null when none.
PLANE_ROUNDS* PlaneRounds();

}  // namespace PLANES
