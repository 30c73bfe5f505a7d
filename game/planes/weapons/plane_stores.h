#pragma once

// Where the stores a plane releases go: each rocket, bomb, dropped tank or
// torpedo leaves its rack as a launched body of the flight model, and the
// world above the planes makes it a flying object of the running mission.
// The shell installs it over the mission's live projectiles; without it
// released stores are dropped.

#include "flight/bodies/cylindrical_body.h"
#include "flight/bodies/round_body.h"

namespace PLANES {

class PLANE;

struct PLANE_STORES {
    static constexpr const char* kInterfaceName = "PLANE_STORES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_STORES();

    // The store's body as its rack launched it (flight axes) with its class
    // and country (a drop tank's: its class and the type's tank key).
    virtual void MakeRocket(PLANE& plane, const PHYS_ROUND_BODY& body, int storeClass, int country) = 0;
    virtual void MakeBomb(PLANE& plane, const PHYS_CYLINDRICAL_BODY& body, int storeClass, int country,
                          bool dropTank) = 0;
    virtual void MakeTorpedo(PLANE& plane, const PHYS_CYLINDRICAL_BODY& body, int storeClass,
                             int country) = 0;
};

// The installed maker, null when none.
PLANE_STORES* PlaneStores();

// The class of a released store that no station names, from its mass: the
// first class whose table record (class, country) weighs more than the
// mass less 1; else the kind's largest class.
int RocketClassFromMass(float mass, int country);
int BombClassFromMass(float mass, int country);
int TorpedoClassFromMass(float mass, int country);
int TorpedoClassFromMass(float mass, int country);

}  // namespace PLANES
