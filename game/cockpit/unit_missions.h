#pragma once

// DYNMISSION2: a dynamic mission bound to a computer unit. Its target
// follows the map grid square of the unit (the group's leader when the unit
// has one): each update the mission is moved and sent again to the server
// when the unit has entered another 2048-unit square, and it goes (telling
// the server) once the unit is gone or has turned to another task. The
// listed missions are updated by UpdateUnitMissions on every tick of the
// script regulator and deleted together by DeleteUnitMissions at its reset.
// A mission made without a unit is sent but never listed or updated.
//
// Like every dynamic mission it is owned by DYNAMIC_MISSION's list (a
// refusal by the server deletes it there).

#include <vector>

#include "ai/framework/unit.h"
#include "world/arena/dynamic_missions.h"

namespace COCKPIT {

class DYNMISSION2 : public DYNAMIC_MISSION, private AI::UNITI::REMOVAL_WATCHER {
public:
    // The map grid square of a position (installed by the program; -1
    // without one).
    using GRID_SQUARE = int (*)(const VECTOR3& position);
    static GRID_SQUARE SetGridSquare(GRID_SQUARE square);
    static int GridSquareOf(const VECTOR3& position);

    // Sends the mission's request (kind, the low bytes of the values, the
    // text with the target's grid reference) and takes it into the lists.
    static DYNMISSION2* Create(int kind, int value1, int value2, const char* text, AI::UNITI* unit);
    ~DYNMISSION2() override;

    // False when the mission is to go.
    bool Update();
    AI::UNITI* Unit() const { return unit_; }
    int Side() const { return side_; }
    int GridSquare() const { return gridSquare_; }

    // The listed missions, newest first.
    static const std::vector<DYNMISSION2*>& Listed();

private:
    DYNMISSION2(int kind, int value1, int value2, const char* text, AI::UNITI* unit);
    void OnGunTargetRemoved(AI::UNITI& unit) override;

    AI::UNITI* unit_ = nullptr;
    int side_ = -1;
    int taskKind_ = 0;
    const void* taskTarget_ = nullptr;
    int gridSquare_ = -1;
};

// Every listed mission updated; those that answer false deleted.
void UpdateUnitMissions();
// Every listed mission deleted.
void DeleteUnitMissions();

}  // namespace COCKPIT
