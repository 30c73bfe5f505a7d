#pragma once

// Where the rounds of a plane's guns go: each round a gun fires leaves as a
// prepared simple body, and the world above the planes makes it a live
// projectile of the running mission. The shell installs it over the
// mission's live projectiles; without it rounds are dropped. The fixed
// guns also throw a spent case for their rounds, which the world makes a
// falling cartridge near the camera.

#include "flight/bodies/simple_body.h"

namespace PLANES {

class PLANE;

// A spent case as the gun throws it: start, fire direction and velocity
// (m/s) in flight axes (x, up, forward), the case size (0 to 4), the gun's
// calibre (m) and the ground height under the plane.
struct SPENT_CASE {
    VECTOR3 start{0.0f, 0.0f, 0.0f};
    VECTOR3 direction{0.0f, 0.0f, 1.0f};
    VECTOR3 velocity{0.0f, 0.0f, 0.0f};
    int size = 0;
    float calibre = 0.0f;
    float groundHeight = 0.0f;
};

struct PLANE_ROUNDS {
    static constexpr const char* kInterfaceName = "PLANE_ROUNDS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_ROUNDS();

    // One round of the plane: its body as the gun launched it (flight axes),
    // the shooter kind (0 the player's plane, 1 a computer's, 2 a network
    // copy's) and the source (0 a fixed gun, 1 a gunner, 3 hand-fired).
    virtual void MakeRound(PLANE& plane, const PHYS_SIMPLE_BODY& body, int shooterKind, int source) = 0;
    // A case thrown out by one of the plane's fixed guns; dropped by default.
    virtual void ThrowCase(PLANE& /*plane*/, const SPENT_CASE& /*spent*/) {}
};

// The installed maker, null when none.
PLANE_ROUNDS* PlaneRounds();

}  // namespace PLANES
