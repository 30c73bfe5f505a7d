/*
 * Orders wait in orders_ until a StepTick offers them to the other kinds or makes them into tank
 * groups, with one UNIT entry for each tank and first tasks from GiveTasks. The same tick drops
 * tanks whose groups are going, runs tasks, moves tanks and places their models. The tanks belong
 * to their groups and units_ holds bare pointers, so entries must go before groups are freed.
 * Orders already handled stay in made_, from which ResetMission queues them again. Remote tanks
 * are kept apart in copies_, filled and emptied by the life watcher calls.
 */
#include "units/mission/mission_units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "ai/framework/unit_settings.h"
#include "ai/ground/marker_units.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "planes/crew/wreck_ring.h"
#include "units/tanks/tank_defence.h"
#include "units/tanks/tank_group.h"
#include "units/tanks/tank_march.h"
#include "units/tanks/tank_motion.h"
#include "units/tanks/tank_supply.h"
#include "units/tanks/tank_tasks.h"
#include "units/tanks/tank_uzer.h"
#include "units/trains/train.h"
#include "units/unit_hostility.h"
#include "world/objects/interface_object.h"

namespace AI {

namespace {

// A failed read leaves the stream failed, and further reads fail too until the caller clears it.
bool ReadFloat(std::istringstream& in, float* value) {
    return static_cast<bool>(in >> *value);
}

// Further "x y" pairs after a go-to's first point; a word that is not one is left unread.
void ReadMorePoints(std::istringstream& in, std::vector<MISSION_UNIT_ORDER::POINT>* points) {
    for (;;) {
        // Remembered before the whole pair, so half a pair is given back as well. In "goto 10 20
        // 30 player" the 30 is read as an x, "player" fails as a y, and the 30 is then read again
        // by the caller as a count.
        const std::streampos at = in.tellg();
        MISSION_UNIT_ORDER::POINT p;
        if (ReadFloat(in, &p.x) && ReadFloat(in, &p.y)) {
            points->push_back(p);
            continue;
        }
        // The failed state has to be cleared first, since seekg does not move a failed stream.
        in.clear();
        in.seekg(at);
        return;
    }
}

}  // namespace

// Writes *order only when the whole text is accepted, so a refused text leaves the caller's order
// as it was and fills *error instead.
bool ParseMissionUnit(const std::string& text, MISSION_UNIT_ORDER* order, std::string* error) {
    std::istringstream in(text);
    MISSION_UNIT_ORDER o;
    if (!(in >> o.type) || !ReadFloat(in, &o.x) || !ReadFloat(in, &o.y)) {
        *error = "a type name and a position are needed";
        return false;
    }
    std::string word;
    while (in >> word) {
        if (word == "goto") {
            // A goto that ends the text needs no position and sets goToStations. Followed by a
            // word that is no number, as in "goto player", it is refused.
            if ((in >> std::ws).eof()) {
                o.goTo = o.goToStations = true;
                break;
            }
            if (!ReadFloat(in, &o.goalX) || !ReadFloat(in, &o.goalY)) {
                *error = "goto needs a position";
                return false;
            }
            o.goTo = true;
            // The first point is both the goal and the first waypoint: "goto 10 20 30 40" gives
            // the goal (10, 20) and two waypoints.
            o.waypoints.push_back(MISSION_UNIT_ORDER::POINT{o.goalX, o.goalY});
            ReadMorePoints(in, &o.waypoints);
        } else if (word == "attack") {
            if (!ReadFloat(in, &o.attackX) || !ReadFloat(in, &o.attackY)) {
                *error = "attack needs a position";
                return false;
            }
            o.attack = true;
        } else if (word == "player") {
            o.player = true;
        } else if (word.find_first_not_of("0123456789") == std::string::npos) {
            const long count = std::strtol(word.c_str(), nullptr, 10);
            // The word holds digits alone here, so "-3" and "2.5" end as unknown words. The
            // four-character limit keeps the value at 9999 or less, which fits the int casts
            // below.
            if (count < 1 || word.size() > 4) {
                *error = "a count of 1 or more is needed";
                return false;
            }
            // The group is made with the clamped count; askedCount keeps the number as typed.
            o.count = ClampGroupCount(static_cast<int>(count));
            o.askedCount = static_cast<int>(count);
        } else {
            *error = "unknown word \"" + word + "\"";
            return false;
        }
    }
    *order = std::move(o);
    return true;
}

// A null types is allowed: MakeOrdered then loads ownTypes_ when the first orders come. Joining
// the life watchers is what brings the UnitEntered and UnitLeft calls.
MISSION_UNITS::MISSION_UNITS(TANK_TYPES* types) : types_(types) {
    RegisterTankTaskFactories();
    AddUnitLifeWatcher(*this);
}

MISSION_UNITS::~MISSION_UNITS() {
    // The watchers refer to this object, so it must leave them before its members are destroyed.
    RemoveUnitLifeWatcher(*this);
    // Its shells' maker goes with it (the mission's end took it already).
    if (!units_.empty())
        InstallTankShellMaker(nullptr);
}

// False means that the order makes no group. The caller uses place as the group's position
// afterwards, so whatever the supplier draw leaves in it counts.
bool MISSION_UNITS::DrawnFromProduction(const TANK_TYPES::TYPE* type, int side,
                                        const MISSION_UNIT_ORDER& order, VECTOR3& place) {
    // Outside the production mode (and for a type that is not there) the
    // group stands where ordered.
    if (UnitSettings().tankUseRes == 0 || type == nullptr)
        return true;
    // A side below 0 means that the order named no country, and the type's own is used.
    const int country = side >= 0 ? side : type->record.Country();
    if (DrawTanksFromSupplier(type->record, country, order.count, place.x, place.y))
        return true;
    DebugLogPrintf(GetDebugLog(), "mission_unit: no scene of country %d supplies %d of \"%s\"\n", country,
                   order.count, order.type.c_str());
    return false;
}

// Kinds are asked in list order and the first to accept ends the search; its order makes no tanks
// here.
bool MISSION_UNITS::TakenByKind(const MISSION_UNIT_ORDER& order) {
    for (MISSION_UNIT_KIND* kind : kinds_)
        if (kind->Take(order))
            return true;
    return false;
}

void MISSION_UNITS::MakeOrdered() {
    if (types_ == nullptr) {
        ownTypes_.Load();
        types_ = &ownTypes_;
    }
    FillUnitHostilityIfEmpty();
    // Marks where this batch begins, so that GiveTasks leaves the tanks made earlier, and the
    // tasks they have, alone.
    const std::size_t first = units_.size();
    for (const MISSION_UNIT_ORDER& order : orders_) {
        if (TakenByKind(order))
            continue;
        // The order's tanks are a group, a column behind its leader.
        // A country ending ("-us", "-ge", ...) names the tanks' side.
        TANK_TYPES& types = *types_;
        // The name is looked up whole first, so a type whose own name ends like a country is not
        // cut. If "abc-ge" is not a type but its ending names a country, the last three characters
        // go and "abc" is made for that side.
        const int side = types.Find(order.type) == nullptr ? TankCountry(order.type.c_str(), -1) : -1;
        const std::string type = side >= 0 ? order.type.substr(0, order.type.size() - 3) : order.type;
        // A column stands facing north; a single tank with a go-to faces its goal.
        VECTOR3 facing{0.0f, 1.0f, 0.0f};
        const float gx = order.goalX - order.x, gy = order.goalY - order.y;
        // The goal must lie more than 1 away, which also keeps the division well clear of zero.
        // From (0, 0) to (30, 40) the length is 50 and the facing (0.6, 0.8, 0).
        if (order.count <= 1 && order.goTo && !order.goToStations && gx * gx + gy * gy > 1.0f) {
            const float length = std::sqrt(gx * gx + gy * gy);
            facing = VECTOR3{gx / length, gy / length, 0.0f};
        }
        VECTOR3 place{order.x, order.y, 0.0f};
        if (!DrawnFromProduction(types.Find(type), side, order, place))
            continue;
        // The maker holds this pass's type and types by reference, so it is good only while the
        // group is being built.
        auto group =
            std::make_unique<TANKGROUP>(order.count, place, [&types, &type, side, facing](const VECTOR3& at) {
                return types.Create(type, at, facing, side);
            });
        // An unknown type shows up here as a group without members, which is dropped before it is
        // kept or activated.
        if (group->GetUnitCount() == 0) {
            DebugLogPrintf(GetDebugLog(), "mission_unit: no unit type \"%s\"\n", order.type.c_str());
            continue;
        }
        TANKGROUP& kept = KeepTankGroup(std::move(group));
        kept.Activate();
        for (const auto& tank : kept.Members()) {
            UNIT unit;
            unit.tank = tank.get();
            // A go-to without a position leaves goTo false, so GiveTasks sends these tanks
            // nowhere.
            unit.goTo = order.goTo && !order.goToStations, unit.goalX = order.goalX, unit.goalY = order.goalY;
            unit.attack = order.attack, unit.attackX = order.attackX, unit.attackY = order.attackY;
            // One tank at most is the player's in each group: its leader.
            unit.player = order.player && tank->leader;
            units_.push_back(std::move(unit));
        }
    }
    // Every order is kept, including those a kind took and those that made nothing, so a reset
    // tries them all again.
    made_.insert(made_.end(), orders_.begin(), orders_.end());
    orders_.clear();
    if (!units_.empty())
        InstallTankShellMaker(&shells_);
    // Runs after the whole batch exists, so an attack can find an enemy made by a later order of
    // the same batch.
    GiveTasks(first);
}

bool MISSION_UNITS::LeaveWreck(const TANK& tank) {
    // The vehicle's wreck of the tank's type in the ring (its oldest wreck
    // goes when full), which films record as it comes and goes: the type's
    // wreck model with its collision text, placed as the tank stood. A
    // vehicle's wreck takes crater index 0: the crash effect's mark is all
    // its crater.
    const TANK_MOTION& m = tank.Motion();
    // The vehicle record takes bare pointers into these two strings, so they must live until the
    // wreck has been created.
    const std::string model = TankModelFile(tank.Type().WreckModelText());
    const std::string collision = TankModelFile(tank.Type().ModelObjectText());
    PLANES::WRECK_VEHICLE vehicle;
    // Keeps the low eight bits of the number: 300 becomes 44.
    vehicle.type = tank.Type().TypeNumber() & 255;
    vehicle.wreckModel = model.c_str();
    vehicle.collisionName = collision.c_str();
    vehicle.position = m.position;
    const MATRIX4 place = INTERFACE_OBJECT::PlacementMatrix(OBJECT_PLACEMENT{m.position, m.forward, m.up});
    for (int row = 0; row < 3; ++row)
        vehicle.axes[row] = VECTOR3{place.m[row][0], place.m[row][1], place.m[row][2]};
    // With x before y the heading is 0 towards +y and grows towards +x: a forward of (1, 0) gives
    // about 1.57.
    vehicle.heading = std::atan2(m.forward.x, m.forward.y);
    const PLANES::TRUP* wreck = PLANES::CreateVehicleWreck(vehicle, 0);
    // The kill's credit: who struck the last hit that counted.
    const TANK::LAST_ATTACKER& last = tank.LastAttacker();
    char by[64] = "";
    if (last.known)
        std::snprintf(by, sizeof by, " after the hits of side %d%s", last.side,
                      last.playerNumber >= 0 ? " (a player's)" : "");
    const VECTOR3& p = m.position;
    DebugLogPrintf(GetDebugLog(), "Tank wreck: %s at (%.1f, %.1f, %.1f)%s\n", tank.name.c_str(),
                   static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z), by);
    // Without a model the caller goes on showing the dead tank, so that something still stands
    // there.
    return wreck != nullptr && wreck->Model() != nullptr;
}

// Takes remote tanks alone, and each once even if it is announced twice.
void MISSION_UNITS::UnitEntered(GAME_UNIT& unit) {
    TANK* tank = AsTank(&unit);
    if (tank != nullptr && tank->IsRemote() &&
        std::find(copies_.begin(), copies_.end(), tank) == copies_.end())
        copies_.push_back(tank);
}

void MISSION_UNITS::UnitLeft(GAME_UNIT& unit, int) {
    TANK* tank = AsTank(&unit);
    const auto found = std::find(copies_.begin(), copies_.end(), tank);
    if (tank == nullptr || found == copies_.end())
        return;
    // The model is removed through the tank, so this comes before the tank is forgotten.
    models_.Remove(*tank);
    copies_.erase(found);
}

INTERFACE_OBJECT* MISSION_UNITS::TankObject(const TANK& tank) const {
    return models_.Object(tank);
}

// The living enemy nearest to the given point, not to the tank itself; null when there is none.
// Squared distances are enough for comparing (3 and 4 off gives 25), and of two equally near the
// earlier in the list stays.
TANK* MISSION_UNITS::HostileNear(const TANK& tank, float x, float y) const {
    TANK* best = nullptr;
    float bestDistance = 0;
    for (const UNIT& other : units_) {
        if (!other.tank->HasHitPoints() || !tank.IsEnemyOf(*other.tank))
            continue;
        const VECTOR3 p = other.tank->GetPosition();
        const float d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        if (best == nullptr || d < bestDistance)
            best = other.tank, bestDistance = d;
    }
    return best;
}

// The first case that fits gives the task: the player's, then an attack, then a go-to. An attack
// that finds no enemy drops through to the go-to, which the leader takes up for a whole group.
void MISSION_UNITS::GiveTasks(std::size_t from) {
    for (std::size_t i = from; i < units_.size(); ++i) {
        UNIT& unit = units_[i];
        TANK& tank = *unit.tank;
        if (unit.player) {
            const int pushed = TANKTASKUZERFACTORY::Instance().PushTask(&tank, nullptr);
            DebugLogPrintf(GetDebugLog(), "mission_unit: the player drives %s: %d\n", tank.name.c_str(),
                           pushed);
            continue;
        }
        if (unit.attack && tank.Group() != nullptr && tank.Group()->GetUnitCount() > 1) {
            // A group's attack: its strategy gives its members their orders.
            if (!tank.leader)
                continue;
            if (TANK* target = HostileNear(tank, unit.attackX, unit.attackY)) {
                const int pushed = tank.Group()->PushTaskOfKind(kTaskKindAttack, static_cast<UNITI*>(target));
                DebugLogPrintf(GetDebugLog(), "mission_unit: a group of %s attacks %s: %d\n",
                               tank.name.c_str(), target->name.c_str(), pushed);
                continue;
            }
        }
        if (unit.attack) {
            if (TANK* target = HostileNear(tank, unit.attackX, unit.attackY)) {
                const int pushed =
                    TANKTASKATTACKFACTORY::Instance().PushTask(&tank, static_cast<UNITI*>(target));
                DebugLogPrintf(GetDebugLog(), "mission_unit: %s attacks %s: %d\n", tank.name.c_str(),
                               target->name.c_str(), pushed);
                continue;
            }
        }
        if (!unit.goTo)
            continue;
        if (tank.Group() != nullptr && tank.Group()->GetUnitCount() > 1) {
            // A group marches: its strategy asks the router for the way and
            // gives the leader its waypoints and the others the column.
            if (!tank.leader)
                continue;
            // The goal lives only to the end of this block, so the push must take the position
            // from it before returning.
            DUMMYUNIT goal;
            goal.position = VECTOR3{unit.goalX, unit.goalY, 0.0f};
            const int pushed = TANKSTRATEGYGOTOFACTORY::Instance().PushTask(tank.Group(), &goal);
            DebugLogPrintf(GetDebugLog(), "mission_unit: a group of %s marches to (%.1f, %.1f): %d\n",
                           tank.name.c_str(), static_cast<double>(unit.goalX),
                           static_cast<double>(unit.goalY), pushed);
            continue;
        }
        // Reached by tanks alone in their group or without one; a tank that is no leader follows
        // instead of getting the goal.
        if (!tank.leader) {
            TANKTASKFOLLOWPREVFACTORY::Instance().PushTask(&tank, nullptr);
            continue;
        }
        DUMMYUNIT goal;
        goal.position = VECTOR3{unit.goalX, unit.goalY, 0.0f};
        TANKTASKGOTOFACTORY::Instance().PushTask(&tank, &goal);
    }
}

void MISSION_UNITS::StepTick() {
    // The mission's tanks and trains run at the game definition's speed factors.
    if (const GAME_DEF* definition = CurrentGameDef()) {
        // Set at every step, so a changed definition takes effect at the next one; EndMission puts
        // both factors back to 1.
        SetTankSpeedFactor(definition->tankSpeedMult);
        SetTrainSpeedFactor(definition->trainSpeedMult);
    }
    // The tanks of groups about to be freed leave the mission's list first.
    units_.erase(std::remove_if(units_.begin(), units_.end(),
                                [](const UNIT& unit) {
                                    const TANKGROUP* group = unit.tank->Group();
                                    return group == nullptr || group->IsQueuedForDeletion();
                                }),
                 units_.end());
    DeleteQueuedTankGroups();
    RunTankGroupTasks();
    // Comes after the group tasks and before the loop below, so new tanks step and get models in
    // this tick, while their groups' tasks wait for the next.
    if (!orders_.empty())
        MakeOrdered();
    for (UNIT& unit : units_) {
        TANK& tank = *unit.tank;
        // A dead tank runs no task but is still stepped.
        if (tank.HasHitPoints())
            RunTankTask(tank);
        tank.Step();
        // Once the wreck is shown, placing the tank again would bring its model back beside the
        // wreck.
        if (unit.wreckShown)
            continue;
        models_.Place(tank);
        // The wrecked flag lets each tank leave one wreck, even when that wreck got no model and
        // the dead tank goes on being placed.
        if (!tank.HasHitPoints() && !unit.wrecked) {
            unit.wrecked = true;
            // The wreck's model takes the dead tank's place in the picture.
            unit.wreckShown = LeaveWreck(tank);
            DebugLogPrintf(GetDebugLog(), "Tank shells fired into the mission by the kill: %i\n",
                           shells_.Made());
            if (unit.wreckShown)
                models_.Remove(tank);
        }
    }
    // Remote copies are placed but not stepped or given tasks here.
    for (const TANK* copy : copies_) models_.Place(*copy);
    for (MISSION_UNIT_KIND* kind : kinds_) kind->StepTick();
}

std::string MISSION_UNITS::Line(const UNIT& unit) {
    const TANK& tank = *unit.tank;
    const VECTOR3& p = tank.Motion().position;
    // An attack anywhere on the stack (its legs to new firing places lie over it).
    int task = tank.TopTask() != nullptr ? tank.TopTask()->Kind() : 0;
    // The walk ends at null or at the shared idle task, whichever comes first.
    for (const TASKI* t = tank.TopTask(); t != nullptr && t != &IdleTask(); t = t->Next())
        if (t->Kind() == kTaskKindAttack)
            task = kTaskKindAttack;
    // The first match wins, so a dead tank reads "dead" whatever its tasks. A tank with no task
    // left reads "arrived" if it was ordered to a goal and "standing" if not.
    const char* state = !tank.HasHitPoints()      ? "dead"
                        : task == kTaskKindAttack ? "attacking"
                        : task == kTaskKindUzer   ? "player-driven"
                        : task != kTaskKindNone   ? "driving"
                        : unit.goTo               ? "arrived"
                                                  : "standing";
    char line[256];
    // A line longer than 255 characters is cut to fit, not written past the end.
    std::snprintf(line, sizeof line, "Unit: %s at (%.1f, %.1f, %.1f) %s hit points %d", tank.name.c_str(),
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z), state,
                  tank.hitPoints);
    return line;
}

// Appends to out without clearing it. The other kinds are asked for every class, tanks included,
// and sort out for themselves what belongs to it.
void MISSION_UNITS::ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) {
    if (unitClass == UNIT_CLASS::TANK)
        for (const UNIT& unit : units_) out.push_back(models_.View(*unit.tank));
    if (unitClass == UNIT_CLASS::TANK)
        for (const TANK* copy : copies_) out.push_back(models_.View(*copy));
    for (MISSION_UNIT_KIND* kind : kinds_) kind->ActiveUnits(unitClass, out);
}

// Only the registered kinds are asked, in list order, so a tank's name finds nothing among this
// object's own units.
bool MISSION_UNITS::SinkNow(const std::string& name) {
    for (MISSION_UNIT_KIND* kind : kinds_)
        if (kind->SinkNow(name))
            return true;
    return false;
}

void MISSION_UNITS::EndMission() {
    // Written first, while the tanks these entries point to still exist.
    for (const UNIT& unit : units_) DebugLogPrintf(GetDebugLog(), "%s\n", Line(unit).c_str());
    if (!units_.empty()) {
        DebugLogPrintf(GetDebugLog(), "Tank shells fired into the mission: %i\n", shells_.Made());
        InstallTankShellMaker(nullptr);
    }
    // The models and entries refer to tanks, so both go before DeleteAllTankGroups frees them.
    models_.Clear();
    units_.clear();
    DeleteAllTankGroups();
    orders_.clear();
    made_.clear();
    SetTankSpeedFactor(1.0f);
    SetTrainSpeedFactor(1.0f);
    for (MISSION_UNIT_KIND* kind : kinds_) kind->EndMission();
}

void MISSION_UNITS::ResetMission() {
    // Taken out first because EndMission clears both made_ and orders_. Orders already handled
    // come before those still waiting, which keeps the sequence in which they were asked.
    std::vector<MISSION_UNIT_ORDER> again = std::move(made_);
    again.insert(again.end(), orders_.begin(), orders_.end());
    DebugLogPrintf(GetDebugLog(), "Mission units set back to their start: %i tanks, %i orders\n",
                   static_cast<int>(units_.size()), static_cast<int>(again.size()));
    EndMission();
    // Put back after the clearing; the next StepTick makes the units afresh from their orders,
    // with new tasks.
    orders_ = std::move(again);
}

}  // namespace AI
