#pragma once

// The tanks a mission's console orders make: "<type name> <x> <y> [count]
// [goto <x> <y> [<x> <y> ...]]" asks for count tanks of the type (a column 30 m apart
// along -y, facing +y) made at the mission's first tick. Each tick they
// step, those with a goal driving to it; at the mission's end each tank's
// line (name, position, state, hit points) goes to the debug log and the
// tanks go; the mission's reset makes them again from their orders. The attack word is still refused;
// "player" gives the first unit the player's task where its kind has one. With "TankUseRes" on, a
// group is drawn from the production of a scene of its country and starts near it (tank_supply.h). Orders for
// other kinds of unit (ships, soldiers, road cars, trains) go to the kind that knows their type
// (MISSION_UNIT_KIND), offered before the tanks.

#include <memory>
#include <string>
#include <vector>

#include "ai/framework/unit_views.h"
#include "mission/core/mission_frame.h"
#include "units/tanks/mission_tank_shells.h"
#include "units/tanks/tank_models.h"
#include "units/tanks/tank_types.h"

namespace AI {

struct MISSION_UNIT_ORDER {
    std::string type;
    float x = 0, y = 0;
    int count = 1;       // held to a group's 15
    int askedCount = 1;  // as ordered (kinds with larger groups hold it themselves)
    bool player = false;
    bool goTo = false;
    bool goToStations = false;  // "goto" without a position: from station to station
    float goalX = 0, goalY = 0;
    // "attack <x> <y>": the hostile unit nearest that place is attacked.
    bool attack = false;
    float attackX = 0, attackY = 0;
    // The go-to's points in order (the first is the goal).
    struct POINT {
        float x = 0, y = 0;
    };
    std::vector<POINT> waypoints;
};

// False, with the reason, for a missing type or position, a bad count or an
// unknown or unfinished word.
bool ParseMissionUnit(const std::string& text, MISSION_UNIT_ORDER* order, std::string* error);

// A kind of unit other than the tanks that the mission's orders can make.
class MISSION_UNIT_KIND {
public:
    virtual ~MISSION_UNIT_KIND() = default;
    // Makes the ordered units when the order's type is of this kind; false
    // (nothing made) when the type is not.
    virtual bool Take(const MISSION_UNIT_ORDER& order) = 0;
    virtual void StepTick() = 0;
    // Each unit's line to the debug log, then the units go.
    virtual void EndMission() = 0;
    // The kind's active units of the class, for the flight displays.
    virtual void ActiveUnits(UNIT_CLASS, std::vector<UNIT_VIEW>&) {}
    // Dooms the first afloat unit of the name at once, its sinking started
    // (a scenario's word); false when the kind has none that can sink.
    virtual bool SinkNow(const std::string&) { return false; }
};

// The mission's units are also the program's UNIT_VIEWS: each class is
// answered by the kinds, the tanks with their models (TANK_MODELS).
class MISSION_UNITS : public MISSION_LOOP::TICK_OBJECTS, public UNIT_VIEWS, private UNIT_LIFE_WATCHER {
public:
    // The types the tanks are made of; none given: the archives' at the first tick.
    // The tank task factories join their kinds' lists with it.
    explicit MISSION_UNITS(TANK_TYPES* types = nullptr);
    ~MISSION_UNITS() override;
    MISSION_UNITS(const MISSION_UNITS&) = delete;
    MISSION_UNITS& operator=(const MISSION_UNITS&) = delete;

    void Ask(const MISSION_UNIT_ORDER& order) { orders_.push_back(order); }
    // Kinds are offered each order in the order added, before the tanks.
    void AddKind(MISSION_UNIT_KIND* kind) { kinds_.push_back(kind); }
    void StepTick() override;
    void EndMission() override;
    // The mission starts again: every unit of the orders goes, as at the
    // end, and the orders are made again at the next tick.
    void ResetMission() override;
    void ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) override;
    // The first kind's unit of the name that sinks now (see MISSION_UNIT_KIND).
    bool SinkNow(const std::string& name);

    struct UNIT {
        TANK* tank = nullptr;  // a member of the order's group
        bool goTo = false;
        float goalX = 0, goalY = 0;
        bool attack = false;
        float attackX = 0, attackY = 0;
        bool player = false;      // the order's first tank is the player's
        bool wrecked = false;     // its wreck was left (in the recent-wreck ring unless in water or outside)
        bool wreckShown = false;  // the wreck's model shows it: its own model is gone
    };
    const std::vector<UNIT>& Units() const { return units_; }
    // The network's tank copies in the game (the session steps them; the
    // mission shows their models each tick and lists them with its own).
    const std::vector<TANK*>& Copies() const { return copies_; }
    // The tank's model in the world (its shots' target), null before it is placed.
    INTERFACE_OBJECT* TankObject(const TANK& tank) const;
    const MISSION_TANK_SHELLS& Shells() const { return shells_; }
    // "Unit: <name> at (x, y, z) <driving|arrived|standing|dead> hit points <n>".
    static std::string Line(const UNIT& unit);

private:
    void UnitEntered(GAME_UNIT& unit) override;
    void UnitLeft(GAME_UNIT& unit, int reason) override;
    void MakeOrdered();
    // The dead tank's wreck (its effects, and on land inside the world its
    // wreck model in the recent-wreck ring), once: true when the wreck shows
    // its model.
    static bool LeaveWreck(const TANK& tank);
    // The go-to (the leader to the goal, the others in its column) and the attacks.
    void GiveTasks(std::size_t from);
    // The living tank hostile to this one nearest (x, y), or null.
    TANK* HostileNear(const TANK& tank, float x, float y) const;
    bool TakenByKind(const MISSION_UNIT_ORDER& order);
    // In the production mode ("TankUseRes" not 0) the order's group is
    // drawn from a supplier of its country and starts near it (place moved);
    // false, with a log line, when no scene supplies it.
    static bool DrawnFromProduction(const TANK_TYPES::TYPE* type, int side, const MISSION_UNIT_ORDER& order,
                                    VECTOR3& place);

    TANK_TYPES* types_;
    TANK_TYPES ownTypes_;
    std::vector<MISSION_UNIT_ORDER> orders_;
    std::vector<MISSION_UNIT_ORDER> made_;  // the orders made this mission
    std::vector<UNIT> units_;
    std::vector<TANK*> copies_;
    std::vector<MISSION_UNIT_KIND*> kinds_;
    TANK_MODELS models_;
    MISSION_TANK_SHELLS shells_;  // installed while the mission has tanks
};

}  // namespace AI
