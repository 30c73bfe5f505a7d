#pragma once

// The computer units in the world as the flight displays see them: for each
// class of unit (tanks, ships, trains, road vehicles, soldiers) the active
// units with their world object, side, name, health and label word, and a
// tank's mission object. The units' own lists answer through UNIT_VIEWS.

#include <string>
#include <vector>

#include "core/maths/vector.h"

class INTERFACE_OBJECT;

namespace AI {

enum class UNIT_CLASS : int { TANK, SHIP, TRAIN, ROAD_VEHICLE, SOLDIER };

struct UNIT_VIEW {
    INTERFACE_OBJECT* object = nullptr;
    int side = 0;
    int objectType = 0;
    std::string name;
    int healthPercent = 100;
    // 0: the tag carries the class's label ("T" for tanks, "S" for soldiers).
    int labelWord = 0;
    // A tank: the id of its group, or its own without one (-1: none).
    int missionId = -1;
    // Its type's number, its facing and its speed along it (m/s), for films.
    int typeNumber = 0;
    VECTOR3 forward{0, 1, 0};
    float speed = 0;
    // Who struck its last counted hit: the side (-1: none known) and
    // whether a player's shot.
    int attackerSide = -1;
    bool attackerPlayer = false;
    // The unit itself (its AI::GAME_UNIT), by which films know it while it
    // lives; null: its object.
    const void* unit = nullptr;
};

class UNIT_VIEWS {
public:
    static constexpr const char* kInterfaceName = "AI_UNIT_VIEWS";
    static constexpr int kInterfaceVersion = 1;
    virtual ~UNIT_VIEWS() = default;
    // Appends the active units of the class (trains: every train of the list).
    virtual void ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) = 0;
};

}  // namespace AI
