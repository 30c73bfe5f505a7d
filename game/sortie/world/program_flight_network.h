#pragma once

// The online mission's network steps in the flying program: over the
// mission's answers (PROGRAM_MISSION_NETWORK) the player's plane answers
// itself. Its state goes out at the session's pace (registered first while
// it has no number; in the urgent form while the view is outside the
// plane), its number, the view mode, its removal from the queue of
// planes waiting for a spot and the server's answers about its start
// airfield (PROGRAM_AIRFIELD_ANSWERS).

#include "mission/hosts/program_mission_network.h"

namespace SORTIE {

class PROGRAM_FLIGHT_NETWORK : public MISSION_LOOP::PROGRAM_MISSION_NETWORK {
public:
    // A request left from the last mission has no answer coming.
    void BeginMission() override;
    void UnqueuePlayerPlane() override;
    void QueuePlayerPlaneState(bool outsideView) override;
    int ViewMode() override;
    bool PlayerHasNetworkNumber() override;
    void CarryOutAirfieldAnswers() override;
};

}  // namespace SORTIE
