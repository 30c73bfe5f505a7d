#pragma once

// The start airfield choice of the player's plane in the program: its facts
// from the plane, the world's airfields, the requests through the network
// client, the offline move to a spot of another (or the same) airfield; the
// restart key (Ctrl+Tab) runs it, the map screen's keys step to the next
// or previous allowed airfield.

#include "mission/player/start_airfields.h"

namespace PLANES {
class PLANE;
}

namespace PLANES {

class PROGRAM_START_AIRFIELDS : public MISSION_LOOP::START_AIRFIELD_HOST {
public:
    bool Online() override;
    bool Ghost() override;
    // The loaded world's side-relation switch.
    bool SideRelations() override;
    const GAME_DEF_RULES* Rules() override;
    std::vector<MISSION_LOOP::START_AIRFIELD> Airfields() override;
    void SendCarrierNotice() override;
    void SendRestartRequest(int airfield, int sizeClass, int spot) override;
    void SendSpotRequest(int airfield, int sizeClass) override;
    void MarkRequestPending() override;
    void MovePlane(int airfield) override;
};

MISSION_LOOP::START_PLANE StartPlaneOf(const PLANES::PLANE& plane);
// The player's plane placed again for its start on its airfield (a move, a
// restart, a relocation): leaving the world gave it the idle pilot, so the
// player's pilot flies it again.
void PlacePlayerPlaneAgain(PLANES::PLANE& plane);
// A player's plane started more often than this is made afresh at its next restart.
inline constexpr int kRestartsBeforeNewPlane = 30;
MISSION_LOOP::START_AIRFIELDS& ProgramStartAirfields();
// The restart key: true when the command was it.
bool RunStartAirfieldKey(int command, int event);
// The map screen's next and previous airfield keys: true when the command
// was one of them.
bool RunStartAirfieldMapKey(int screenMode, int command, int event);

}  // namespace PLANES
