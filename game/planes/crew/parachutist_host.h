#pragma once

// What parachutists tell the program above them when they are made and
// when they finish: the mission's end report of a computer one (5 killed
// in the air, 1 killed by the landing, 2 landed), the player's flight end
// with the same results, a landed paratrooper, a cargo container's goods
// delivered at a spot, object effects (42: torn cargo), paratroopers lost
// and a plane abandoned by its crew. Optional: without it nothing is told.
// The shell installs it; tests install testing/recording_parachutist_host.h.

#include "core/maths/vector.h"

namespace PLANES {

class PARACHUTER;
class PLANE;

struct PARACHUTIST_HOST {
    static constexpr const char* kInterfaceName = "PARACHUTIST_HOST";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PARACHUTIST_HOST();

    virtual void ParachutistMade(PARACHUTER& parachutist) = 0;
    virtual void CanopyOpened(PARACHUTER& parachutist) = 0;
    virtual void ParachutistEnded(PARACHUTER& parachutist, int report) = 0;
    // water: a killing landing on water.
    virtual void PlayerParachutistEnded(PARACHUTER& parachutist, int result, bool water) = 0;
    virtual void ParatrooperLanded(PARACHUTER& parachutist) = 0;
    virtual void CargoDelivered(const VECTOR3& position, int sort0, int sort1, int sort2) = 0;
    virtual void ObjectEffect(int effect, const VECTOR3& position) = 0;
    virtual void ParatroopersLost(int side, int count) = 0;
    // kill: the damage reached the kill threshold and an attacker is known.
    virtual void PlaneAbandoned(PLANE& plane, bool kill) = 0;
    // The parachutist with a target is deleted: its target leaves the mission's lists.
    virtual void ParachutistGone(PARACHUTER& /*parachutist*/) {}
    // The player's parachutist landed alive.
    virtual void PlayerParachutistLanded(PARACHUTER& /*parachutist*/) {}
    // A network copy was rammed: its owner (the server) is told, not the copy killed.
    virtual void CopyRammed(PARACHUTER& /*parachutist*/) {}
    // The player left his plane alive as its last person: his bail-out's
    // score message.
    virtual void PlayerBailedOut(PLANE& /*plane*/) {}
    // A shot hit a network copy: the hit goes to its owner (through the
    // server) instead of being applied here.
    virtual void CopyHit(PARACHUTER& /*parachutist*/, int /*sourceClass*/, float /*damage*/) {}
    // The player's plane hit someone else's parachutist (colour 10 when
    // hostile, else 4): the hit message of the shooter's class, with its
    // weapon when the class names one.
    virtual void PlayerHitParachutist(PARACHUTER& /*parachutist*/, int /*colour*/, int /*sourceClass*/) {}
};

}  // namespace PLANES
