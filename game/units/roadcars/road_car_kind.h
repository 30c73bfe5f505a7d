#pragma once

// The road vehicles the mission's orders make: an order whose type is a car
// type makes one road car (count 1) or a convoy of the count (at most 25),
// active at once, on the ground along -y from the ordered point; "player"
// gives its first car the player's driving task. Each tick every active car
// is regulated (its task writes its controls), takes its moving step, its
// vehicles' exhausts follow, their models are placed in the world, and the
// convoys are refreshed. Damage to replicas goes to the game client's
// session. At the mission's
// end each car's and convoy's line goes to the debug log and every convoy
// and car goes. The car types (read then when none are yet) write their
// rows of the server's object and cost tables when the start asks for them.

#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "units/mission/mission_units.h"
#include "units/roadcars/car_models.h"
#include "units/roadcars/mission_car_rounds.h"
#include "units/roadcars/net_roadcar_session.h"
#include "units/roadcars/road_car_motion.h"
#include "world/world_queries.h"

namespace AI {

class CONVOY;
class ROADCAR;

class ROADCAR_KIND final : public MISSION_UNIT_KIND,
                           public GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>,
                           public GAME::RECEIVER<SERVER_COST_TABLE_CREATE> {
public:
    // ground: what the vehicles stand on (none: the loaded world's and its roads' bridges).
    explicit ROADCAR_KIND(const CAR_GROUND* ground = nullptr);
    ~ROADCAR_KIND() override;

    bool Take(const MISSION_UNIT_ORDER& order) override;
    void StepTick() override;
    void EndMission() override;
    void ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) override;
    void Receive(SERVER_OBJ_TABLE_CREATE& event) override;
    void Receive(SERVER_COST_TABLE_CREATE& event) override;

    // "Road car: <name> side <s> at (x, y, z) heading <deg> speed <m/s> hit
    // points <n> ground <height there>[ player]".
    static std::string Line(const ROADCAR& car);
    // "Convoy: <name> of <n> at (x, y, z) spread <m>".
    static std::string Line(const CONVOY& convoy);

private:
    WORLD_CAR_GROUND worldGround_;
    const CAR_GROUND* ground_;
    CAR_MODELS models_;
    NET_ROADCAR_SESSION session_;
    MISSION_CAR_ROUNDS rounds_;
};

}  // namespace AI
