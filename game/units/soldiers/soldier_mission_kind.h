#pragma once

// The soldiers of a mission's orders: an order whose type is a soldier
// type ("soldier-ge 100 200 5 goto 400 200") raises a legion of the count
// at the place (its side from the name's ending), marching until its
// centre stands at the goal when one is given. Each tick the legion processor, every active soldier's
// tasks and walk, and its 20 ms step; a soldier dead or at the end of its
// life goes (a dead one leaving a body). At the mission's end each
// soldier's line goes to the debug log and every legion and soldier goes.
// While it has soldiers their shots fly as the mission's rifle bullets. Its
// types (read then when none are yet) write their rows of the server's
// object and cost tables when the start asks for them.

#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "planes/crew/paratrooper_landing.h"
#include "units/mission/mission_units.h"
#include "units/soldiers/mission_soldier_rounds.h"
#include "units/soldiers/soldier_types.h"
#include "units/soldiers/soldier_unit.h"
#include "world/world_queries.h"

namespace AI {

// It is also where landed paratroopers go: to the legions of their side.
class SOLDIER_MISSION_KIND final : public MISSION_UNIT_KIND,
                                   public PLANES::PARATROOPER_LANDING,
                                   public GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>,
                                   public GAME::RECEIVER<SERVER_COST_TABLE_CREATE> {
public:
    // How near the legion's centre the leader brings it to its goal.
    static constexpr float kGoalRadius = 2.0f;

    // types: the program's when none given (loaded at the first order);
    // bodies: what new soldiers show (null: none).
    explicit SOLDIER_MISSION_KIND(SOLDIER_TYPES* types = nullptr, SOLDIER_BODY_MAKER bodies = nullptr);

    bool Take(const MISSION_UNIT_ORDER& order) override;
    void StepTick() override;
    void EndMission() override;
    void ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) override;
    void ParatrooperLanded(int side, const VECTOR3& position) override;
    void Receive(SERVER_OBJ_TABLE_CREATE& event) override;
    void Receive(SERVER_COST_TABLE_CREATE& event) override;

    // "Soldier: <type> <i> of legion <n> at (x, y, z) ground <h> <walking|standing> hit points <n>
    // walk <state> time <t> cycles <n>".
    static std::string Line(const SOLDIER& soldier);

private:
    void Prepare();

    SOLDIER_TYPES* types_;
    SOLDIER_BODY_MAKER bodies_;
    MISSION_SOLDIER_ROUNDS rounds_;
};

// One frame and one 20 ms step of every active soldier.
void StepSoldiers();

}  // namespace AI
