#pragma once

// The tanks a mission's console orders make: "<type name> <x> <y> [count]
// [goto <x> <y>]" asks for count tanks of the type (a column 30 m apart
// along -y, facing +y) made at the mission's first tick. Each tick they
// step, those with a goal driving to it; at the mission's end each tank's
// line (name, position, state, hit points) goes to the debug log and the
// tanks go. The attack and player words are still refused.

#include <memory>
#include <string>
#include <vector>

#include "mission/core/mission_frame.h"
#include "units/tanks/tank_drive.h"
#include "units/tanks/tank_types.h"

namespace AI {

struct MISSION_UNIT_ORDER {
    std::string type;
    float x = 0, y = 0;
    int count = 1;  // held to a group's 15
    bool goTo = false;
    float goalX = 0, goalY = 0;
};

// False, with the reason, for a missing type or position, a bad count or an
// unknown or unfinished word.
bool ParseMissionUnit(const std::string& text, MISSION_UNIT_ORDER* order, std::string* error);

class MISSION_UNITS : public MISSION_LOOP::TICK_OBJECTS {
public:
    // The types the tanks are made of; none given: the archives' at the first tick.
    explicit MISSION_UNITS(TANK_TYPES* types = nullptr) : types_(types) {}

    void Ask(const MISSION_UNIT_ORDER& order) { orders_.push_back(order); }
    void StepTick() override;
    void EndMission() override;

    struct UNIT {
        std::unique_ptr<TANK> tank;
        bool goTo = false;
        float goalX = 0, goalY = 0;
        bool arrived = false;
        TANK_DRIVE drive;
    };
    const std::vector<UNIT>& Units() const { return units_; }
    // "Unit: <name> at (x, y, z) <driving|arrived|standing|dead> hit points <n>".
    static std::string Line(const UNIT& unit);

private:
    void MakeOrdered();

    TANK_TYPES* types_;
    TANK_TYPES ownTypes_;
    std::vector<MISSION_UNIT_ORDER> orders_;
    std::vector<UNIT> units_;
};

}  // namespace AI
