#pragma once

// The planes' released stores in the program (PROGRAM_PLANE_STORES, the
// planes' PLANE_STORES): each rocket, bomb, dropped tank or torpedo a plane
// lets go of enters the running mission's live projectiles as a ROCKET,
// BOMB or TORPEDO over the body its rack launched, owned by the plane's
// round owner (it credits nobody once the plane went). What entered is
// counted by kind for the mission's end line in the debug log.

#include "planes/hosts/program_plane_hits.h"
#include "planes/weapons/plane_stores.h"

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace PLANES {

class PROGRAM_PLANE_STORES : public PLANES::PLANE_STORES {
public:
    explicit PROGRAM_PLANE_STORES(MISSION_LOOP::GAME_MISSION_RUNTIME& mission) : mission_(mission) {}
    void MakeRocket(PLANES::PLANE& plane, const PHYS_ROUND_BODY& body, int storeClass, int country) override;
    void MakeBomb(PLANES::PLANE& plane, const PHYS_CYLINDRICAL_BODY& body, int storeClass, int country,
                  bool dropTank) override;
    void MakeTorpedo(PLANES::PLANE& plane, const PHYS_CYLINDRICAL_BODY& body, int storeClass,
                     int country) override;
    // Stores that entered the mission: rockets, bombs, drop tanks, torpedoes.
    int Entered(int kind) const { return entered_[kind]; }
    // In the debug log: the stores that entered the mission; then the count starts anew.
    void NoteStores();

private:
    PROJTILE_OWNER& OwnerOf(PLANES::PLANE& plane);

    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    PLANE_ROUND_OWNERS owners_;
    int entered_[4] = {};
};

}  // namespace PLANES
