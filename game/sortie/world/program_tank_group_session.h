#pragma once

// The running game client as the tank groups' session: the visibility
// entries go into the client's batch of message 80, the side texts out as
// message 66, the places named by the map grid and the sides as the game's
// reports name them. The shell sets it for the tank groups.

#include "mission/weapons/mission_object_types.h"
#include "units/tanks/tank_group_session.h"

namespace SORTIE {

class PROGRAM_TANK_GROUP_SESSION final : public AI::TANK_GROUP_SESSION {
public:
    bool Online() const override;
    void ReportVisibility(int shown, int number) override;
    void SendSideText(const std::string& text, int side) override;
    std::string MapText(const VECTOR3& position) override;
    std::string SideName(int side) override;

private:
    PROGRAM_OBJECT_TYPE_REPORTS reports_;
};

}  // namespace SORTIE
