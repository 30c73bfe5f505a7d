/*
 * Runs the ships a mission orders, from creation to the closing report. Take turns an order into a
 * group or into single ships, and StepTick then sets the speed factor, steps the groups and the
 * single ships, and keeps their models in place. EndMission logs the outcome and releases
 * everything. The viewed ship is a borrowed pointer shared by the whole file; the ship belongs to
 * a group or a unit, so the pointer must be cleared before that ship is destroyed.
 */
#include "units/ships/ship_mission_kind.h"

#include <algorithm>
#include <cstdio>

#include "ai/framework/ascii_commands.h"
#include "ai/ground/marker_units.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "units/ships/ship_steering.h"
#include "units/ships/ship_strategies.h"
#include "units/ships/ship_uzer.h"
#include "units/unit_hostility.h"
#include "units/unit_speed_factor.h"

namespace AI {

namespace SHIP_MISSION_KIND_LOCAL {

constexpr float kDegrees = 0.017453292519943295f;
SHIP* viewedShip = nullptr;
// Ties the text command "shdir" to ShipDirectionCommand when static objects are constructed.
STATICASCII_FCASCII shipDirectionCommand("shdir", &ShipDirectionCommand);

}  // namespace SHIP_MISSION_KIND_LOCAL

using namespace SHIP_MISSION_KIND_LOCAL;

void ShipDirectionCommand(const char* text) {
    float a = 0, b = 0, c = 0;
    if (viewedShip == nullptr || text == nullptr || std::sscanf(text, "%f %f %f", &a, &b, &c) != 3)
        return;
    // The text's second and third numbers change places: "10 20 30" turns the ship by 10, 30 and
    // 20 degrees in the order RotateBy takes them, converted to radians.
    viewedShip->RotateBy(a * kDegrees, c * kDegrees, b * kDegrees);
}

SHIP* SHIP_MISSION_KIND::Viewed() {
    return viewedShip;
}

SHIP_MISSION_KIND::SHIP_MISSION_KIND(SHIP_TYPES* types) : types_(types) {
    RegisterShipTaskFactories();
}

SHIP_MISSION_KIND::~SHIP_MISSION_KIND() {
    // Ships and groups are released by hand while the other members still exist, because a group
    // keeps a reference to its type. The round maker is taken out because the guns would otherwise
    // keep a pointer to rounds_, which goes with this object.
    viewedShip = nullptr;
    groups_.clear();
    units_.clear();
    InstallShipRoundMaker(nullptr);
}

SHIP_TYPES* SHIP_MISSION_KIND::Types() {
    // Without types from outside, its own are loaded on the first call and kept. ApplySpeedFactor
    // tests types_ directly, so it never causes the load.
    if (types_ == nullptr) {
        ownTypes_ = std::make_unique<SHIP_TYPES>();
        ownTypes_->Load();
        types_ = ownTypes_.get();
    }
    return types_;
}

// False means only that the type is not a known ship type. For a known type the order counts as
// taken even when no ship could be made.
bool SHIP_MISSION_KIND::Take(const MISSION_UNIT_ORDER& order) {
    SHIP_TYPES* types = Types();
    if (types->FindRequested(order.type) == nullptr)
        return false;
    auto ships = types->Create(order.type, VECTOR3{order.x, order.y, 0.0f}, VECTOR3{0.0f, 1.0f, 0.0f},
                               order.count > 1 ? order.count : 0, nullptr);
    if (!ships.empty()) {
        InstallShipRoundMaker(&rounds_);
        FillUnitHostilityIfEmpty();
    }
    // When no group can be allocated, an order for four ships falls through to the loop below and
    // becomes four single ships, each with the order's goal.
    if (order.count > 1 && !ships.empty() && MSNGROUP::CanAllocate() != 0) {
        if (order.player)
            DebugLogPrintf(GetDebugLog(),
                           "mission_unit: a group of %s sails by its strategy, not the player\n",
                           order.type.c_str());
        MakeGroup(order, std::move(ships));
        return true;
    }
    for (auto& ship : ships) {
        UNIT unit;
        unit.goTo = order.goTo, unit.goalX = order.goalX, unit.goalY = order.goalY;
        // Taken before the move below, which empties the pointer in the list. The ship itself
        // stays where it is in memory, so the address remains good.
        viewedShip = ship.get();
        unit.member = std::make_unique<SHIP_MEMBER>(std::move(ship));
        unit.ship = &unit.member->Ship();
        unit.member->Activate();
        // Only the first ship of the order goes to the player. The test compares places in the
        // list, so it still holds after the ship has been moved out.
        if (order.player && &ship == &ships.front())
            DrivenByPlayer(unit);
        units_.push_back(std::move(unit));
    }
    return true;
}

void SHIP_MISSION_KIND::DrivenByPlayer(UNIT& unit) {
    // The driving keys steer it from now on, in place of any go-to.
    const int pushed = SHIPUZERFACTORY::Instance().PushTask(unit.member.get(), nullptr);
    // With the go-to left on, StepTick would steer the ship each tick against the player's keys.
    // If the push fails, the ship keeps its go-to.
    if (pushed == 0)
        unit.goTo = false;
    DebugLogPrintf(GetDebugLog(), "mission_unit: the player drives %s: %d\n", unit.ship->name.c_str(),
                   pushed);
}

void SHIP_MISSION_KIND::MakeGroup(const MISSION_UNIT_ORDER& order, std::vector<std::unique_ptr<SHIP>> ships) {
    // Read before the ships are moved into the group, after which the list can no longer be used.
    SHIPINFO& type = ships.front()->Type();
    auto group = std::make_unique<SHIPGROUP>(type, std::move(ships));
    group->Activate();
    for (const auto& member : group->Members()) member->Activate();
    viewedShip = &group->First()->Ship();
    std::vector<MISSION_UNIT_ORDER::POINT> points = order.waypoints;
    // An order without waypoints is treated as a route of one point, its goal.
    if (points.empty())
        points.push_back(MISSION_UNIT_ORDER::POINT{order.goalX, order.goalY});
    if (order.goTo && !order.goToStations) {
        DUMMYUNIT marker;
        marker.radius = 0.0f;
        for (const MISSION_UNIT_ORDER::POINT& p : points) {
            marker.position = VECTOR3{p.x, p.y, 0.0f};
            // Compared by address, so a later waypoint with the same coordinates as the first is
            // still treated as a later one.
            if (&p == &points.front())
                SHIPSTRATEGYGOTOORG2FACTORY::Instance().PushTask(group.get(), &marker);
            else
                SHIPSTRATEGYGOTOORG2FACTORY::Instance().PushTask(&marker, group.get());
        }
    }
    groups_.push_back(std::move(group));
}

void SHIP_MISSION_KIND::StepGroups() {
    // Numbered before any group steps, so the tasks work with this tick's formation indexes.
    SHIPGROUP::NumberEscorts();
    for (auto& group : groups_) {
        // The ships handed back are owned by this temporary list and destroyed when the loop ends.
        // Their model and the viewed pointer therefore have to be dropped inside the loop.
        for (const auto& member : group->StepTick(kTickSeconds)) {
            member->Deactivate();
            RemoveModel(member->Ship());
            if (viewedShip == &member->Ship())
                viewedShip = nullptr;
        }
        for (const auto& member : group->Members()) PlaceModel(member->Ship());
    }
}

void SHIP_MISSION_KIND::PlaceModel(SHIP& ship) {
    models_.Place(ship);
    const INTERFACE_OBJECT* object = models_.Object(ship);
    // The ship keeps its own pointer to the model; it is renewed at every placing and is null when
    // the ship has no object.
    ship.sceneObject = object != nullptr ? object->Model() : nullptr;
}

void SHIP_MISSION_KIND::RemoveModel(SHIP& ship) {
    models_.Remove(ship);
    // Cleared together with the model, so that the ship is not left pointing at one that has been
    // removed.
    ship.sceneObject = nullptr;
}

void SHIP_MISSION_KIND::ApplySpeedFactor(float factor) {
    // Called every tick, so an unchanged factor costs nothing. While no types are loaded the
    // factor is not noted as applied, and a later tick can still set it.
    if (types_ == nullptr || factor == speedFactor_)
        return;
    types_->SetSpeedFactor(factor, nullptr);
    speedFactor_ = factor;
}

void SHIP_MISSION_KIND::StepTick() {
    // The mission's ships sail at the game definition's speed factor.
    const GAME_DEF* definition = CurrentGameDef();
    ApplySpeedFactor(UnitSpeedFactor(definition != nullptr ? definition->shipSpeedMult : 1.0f));
    StepGroups();
    for (UNIT& unit : units_) {
        // A sunk single ship stays in the list, unstepped, so that EndMission can still report it.
        if (unit.gone)
            continue;
        SHIP& ship = *unit.ship;
        // Arrival is kept once reached: the ship is not steered again even if it drifts off the
        // goal.
        if (unit.goTo && !unit.arrived)
            unit.arrived = SteerShipTo(ship, unit.goalX, unit.goalY);
        // Repeated every tick after arrival and before the ship's step, so it lies with engine and
        // rudder at zero.
        if (unit.arrived && !ship.dead)
            ship.SetEngine(0.0f), ship.SetRudder(0.0f);
        // False means the ship has gone under. The unit goes on owning it, so unlike a group's
        // lost ship it may remain the viewed one.
        if (!unit.member->StepTick(kTickSeconds)) {
            unit.gone = true;
            unit.member->Deactivate();
            RemoveModel(ship);
            continue;
        }
        PlaceModel(ship);
    }
}

std::string SHIP_MISSION_KIND::Line(const UNIT& unit) {
    return Line(*unit.ship, unit.gone, unit.arrived, unit.goTo);
}

std::string SHIP_MISSION_KIND::Line(const SHIP& ship, bool gone, bool arrived, bool goTo) {
    const SHIP_MOTION& m = ship.Motion();
    const MY_SHIP_DAMAGE* damage = ship.Damage();
    const bool sunk = gone || ship.sinking || (damage != nullptr && damage->sunk);
    const TASKI* task = ship.unit != nullptr ? ship.unit->TopTask() : nullptr;
    const bool driven = task != nullptr && task->Kind() == kTaskKindUzer;
    // The first match wins, so a burning ship that has arrived is reported as "burning", and sunk
    // outranks everything.
    const char* state = sunk                                   ? "sunk"
                        : damage != nullptr && damage->burning ? "burning"
                        : driven                               ? "player-driven"
                        : arrived                              ? "arrived"
                        : goTo                                 ? "sailing"
                                                               : "afloat";
    char line[256];
    std::snprintf(line, sizeof line, "Ship: %s at (%.1f, %.1f, %.1f) pitch %.1f roll %.1f %s",
                  ship.name.c_str(), static_cast<double>(m.position.x), static_cast<double>(m.position.y),
                  static_cast<double>(m.position.z), static_cast<double>(m.pitch / kDegrees),
                  static_cast<double>(m.roll / kDegrees), state);
    return line;
}

// The report comes first, while ships and tasks still exist. Ships a group lost earlier are no
// longer members and get no line.
void SHIP_MISSION_KIND::EndMission() {
    for (const UNIT& unit : units_) DebugLogPrintf(GetDebugLog(), "%s\n", Line(unit).c_str());
    for (const auto& group : groups_)
        for (const auto& member : group->Members()) {
            const bool sailing = group->TopTask() != &IdleTask();
            DebugLogPrintf(GetDebugLog(), "%s\n", Line(member->Ship(), false, false, sailing).c_str());
        }
    if (!units_.empty()) {
        DebugLogPrintf(GetDebugLog(), "Ship rounds fired into the mission: %i\n", rounds_.Made());
    }
    viewedShip = nullptr;
    models_.Clear();
    groups_.clear();
    // Puts the types back to normal speed, which matters when they were passed in from outside and
    // outlive the mission.
    ApplySpeedFactor(1.0f);
    units_.clear();
    InstallShipRoundMaker(nullptr);
}

bool SHIP_MISSION_KIND::SinkNow(const std::string& name) {
    std::vector<SHIP*> ships;
    for (const UNIT& unit : units_)
        if (!unit.gone)
            ships.push_back(unit.ship);
    for (const auto& group : groups_)
        for (const auto& member : group->Members()) ships.push_back(&member->Ship());
    // Single ships are tried before group members. One already sinking or without a damage model
    // is passed over, so another ship of the same name can still be found.
    for (SHIP* ship : ships)
        if (ship->name == name && ship->Damage() != nullptr && !ship->sinking) {
            ship->Damage()->SinkNow(ShipNow());
            return true;
        }
    return false;
}

void SHIP_MISSION_KIND::ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) {
    if (unitClass != UNIT_CLASS::SHIP)
        return;
    // Gathers single ships still afloat and the current members of all groups, so one loop can
    // fill in the views for both.
    std::vector<const SHIP_MEMBER*> members;
    for (const UNIT& unit : units_)
        if (!unit.gone)
            members.push_back(unit.member.get());
    for (const auto& group : groups_)
        for (const auto& member : group->Members()) members.push_back(member.get());
    for (const SHIP_MEMBER* member : members) {
        const SHIP& ship = member->Ship();
        UNIT_VIEW view;
        view.unit = static_cast<const GAME_UNIT*>(member);
        view.side = ship.side;
        view.objectType = 15;
        view.name = ship.name;
        view.object = models_.Object(ship);
        int worst = 0;
        if (const MY_SHIP_DAMAGE* damage = ship.Damage())
            for (int b = 0; b < 4; ++b) worst = std::max(worst, damage->Box(b).percent);
        // Health follows the worst of the four boxes, not their average: 20, 0, 75 and 10 percent
        // damage leave 25. Damage above 100 counts as zero health, and a ship without a damage
        // model shows 100.
        view.healthPercent = std::max(0, 100 - worst);
        out.push_back(view);
    }
}

}  // namespace AI
