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
// and car goes.

#include <string>
#include <vector>

#include "units/mission/mission_units.h"
#include "units/roadcars/car_models.h"
#include "units/roadcars/mission_car_rounds.h"
#include "units/roadcars/net_roadcar_session.h"
#include "units/roadcars/road_car_motion.h"

namespace AI {

class CONVOY;
class ROADCAR;

class ROADCAR_KIND final : public MISSION_UNIT_KIND {
public:
    // ground: what the vehicles stand on (none: the loaded world's and its roads' bridges).
    explicit ROADCAR_KIND(const CAR_GROUND* ground = nullptr);
    ~ROADCAR_KIND() override;

    bool Take(const MISSION_UNIT_ORDER& order) override;
    void StepTick() override;
    void EndMission() override;
    void ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) override;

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
