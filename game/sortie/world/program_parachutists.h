#pragma once

// The parachutists in the program: what they tell the mission
// (PROGRAM_PARACHUTIST_HOST: each made, opened, landed, delivered or lost
// one noted in the debug log; the player's parachutist ends the player's
// flight), the per-tick step of the program's list and its end with the
// mission.

#include "planes/crew/parachutist_host.h"

namespace PLANES {
class PROGRAM_PLANE_HITS;
}

namespace SORTIE {

class PROGRAM_PARACHUTIST_HOST : public PLANES::PARACHUTIST_HOST {
public:
    // The planes' hits show the player's hits on parachutists; a host made
    // without them (a test's) shows none.
    explicit PROGRAM_PARACHUTIST_HOST(PLANES::PROGRAM_PLANE_HITS* hits = nullptr) : hits_(hits) {}
    void ParachutistMade(PLANES::PARACHUTER& parachutist) override;
    void CanopyOpened(PLANES::PARACHUTER& parachutist) override;
    void ParachutistEnded(PLANES::PARACHUTER& parachutist, int report) override;
    void PlayerParachutistEnded(PLANES::PARACHUTER& parachutist, int result, bool water) override;
    void ParatrooperLanded(PLANES::PARACHUTER& parachutist) override;
    void CargoDelivered(const VECTOR3& position, int sort0, int sort1, int sort2) override;
    void ObjectEffect(int effect, const VECTOR3& position) override;
    void ParatroopersLost(int side, int count) override;
    void PlaneAbandoned(PLANES::PLANE& plane, bool kill) override;
    void ParachutistGone(PLANES::PARACHUTER& parachutist) override;
    void PlayerParachutistLanded(PLANES::PARACHUTER& parachutist) override;
    void CopyRammed(PLANES::PARACHUTER& parachutist) override;
    // Text 974 with the time of day: queued for the server's score in a
    // network game, where the own statistics are asked for again (message
    // 25, with the own client record); shown at once offline.
    void PlayerBailedOut(PLANES::PLANE& plane) override;
    // Noted in the debug log: the parachutists' hits have no report to their owners yet.
    void CopyHit(PLANES::PARACHUTER& parachutist, int sourceClass, float damage) override;
    // Shown as the game event of a hit when the arena reports hits on targets.
    void PlayerHitParachutist(PLANES::PARACHUTER& parachutist, int colour, int sourceClass) override;

private:
    PLANES::PROGRAM_PLANE_HITS* hits_;
};

// One fixed step of every parachutist.
void StepParachutists();
// The mission's end: the count noted, every parachutist deleted.
void EndParachutists();
// A player's parachutist hangs in the air or stands on the ground.
bool PlayerParachutistLive();
// That parachutist, null without one.
PLANES::PARACHUTER* PlayerParachutist();

}  // namespace SORTIE
