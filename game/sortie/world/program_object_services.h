#pragma once

// The program's GAME_OBJECT_SERVICES: the world's game objects reach the
// session through the network client, and the mission through the mission
// runtime and the player's plane (a refused object of the player's asks to
// leave, restores the plane or ends the flight; the sides are hostile by
// the world's side relation and the arena's alliances).

#include <cstdint>
#include <vector>

#include "world/objects/game_object.h"

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace SORTIE {

class PROGRAM_OBJECT_SERVICES : public GAME_OBJECT_SERVICES {
public:
    explicit PROGRAM_OBJECT_SERVICES(MISSION_LOOP::GAME_MISSION_RUNTIME& mission) : mission_(mission) {}

    bool SessionExists() override;
    bool SendingSuspended() override;
    void SendObjectData(GAME_OBJECT& object, int kind, const std::vector<std::uint8_t>& data) override;
    void Send(const std::vector<std::uint8_t>& message) override;
    GAME_OBJECT* PlayerObject() override;
    int PlayerClient() override;
    void RequestMissionExit(int text, bool exitFlag) override;
    bool RestorePlayerPlane() override;
    void EndFlight(int result) override;
    bool AreSidesHostile(int a, int b) override;
    // A ship copy's smoke entry the owner's smoke points name, one of its
    // four damage boxes: the box's state (its smoke and fire) started at
    // the point in the ship's axes, or ended; other objects and entries
    // beyond the boxes are left.
    void StartSmoke(GAME_OBJECT& object, int index, int kind, const VECTOR3& point) override;
    void RemoveSmoke(GAME_OBJECT& object, int index) override;
    // A surface unit's loss and a part's (program_unit_losses.h); other
    // objects' losses are not reported here.
    void SendObjectLoss(GAME_OBJECT& object, int kind, int reason) override;
    void SendPartLoss(GAME_OBJECT& object, int place, int kind, int reason) override;

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
};

}  // namespace SORTIE
