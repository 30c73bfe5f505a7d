#include "units/mission/mission_units.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/base/debug_log.h"
#include "units/tanks/tank_group.h"

namespace AI {

namespace {

constexpr float kArriveRadius = 5.0f;

bool ReadFloat(std::istringstream& in, float* value) {
    return static_cast<bool>(in >> *value);
}

// Further "x y" pairs after a go-to's first point; a word that is not one is left unread.
void ReadMorePoints(std::istringstream& in, std::vector<MISSION_UNIT_ORDER::POINT>* points) {
    for (;;) {
        const std::streampos at = in.tellg();
        MISSION_UNIT_ORDER::POINT p;
        if (ReadFloat(in, &p.x) && ReadFloat(in, &p.y)) {
            points->push_back(p);
            continue;
        }
        in.clear();
        in.seekg(at);
        return;
    }
}

}  // namespace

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
            if ((in >> std::ws).eof()) {
                o.goTo = o.goToStations = true;
                break;
            }
            if (!ReadFloat(in, &o.goalX) || !ReadFloat(in, &o.goalY)) {
                *error = "goto needs a position";
                return false;
            }
            o.goTo = true;
            o.waypoints.push_back(MISSION_UNIT_ORDER::POINT{o.goalX, o.goalY});
            ReadMorePoints(in, &o.waypoints);
        } else if (word == "player") {
            o.player = true;
        } else if (word.find_first_not_of("0123456789") == std::string::npos) {
            const long count = std::strtol(word.c_str(), nullptr, 10);
            if (count < 1 || word.size() > 4) {
                *error = "a count of 1 or more is needed";
                return false;
            }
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
    for (const MISSION_UNIT_ORDER& order : orders_) {
        if (TakenByKind(order))
            continue;
        // The order's tanks are a group, a column behind its leader.
        TANK_TYPES& types = *types_;
        auto group = std::make_unique<TANKGROUP>(
            order.count, VECTOR3{order.x, order.y, 0.0f}, [&types, &order](const VECTOR3& at) {
                return types.Create(order.type, at, VECTOR3{0.0f, 1.0f, 0.0f});
            });
        if (group->GetUnitCount() == 0) {
            DebugLogPrintf(GetDebugLog(), "mission_unit: no unit type \"%s\"\n", order.type.c_str());
            continue;
        }
        TANKGROUP& kept = KeepTankGroup(std::move(group));
        kept.Activate();
        for (const auto& tank : kept.Members()) {
            UNIT unit;
            unit.tank = tank.get();
            unit.goTo = order.goTo && !order.goToStations, unit.goalX = order.goalX, unit.goalY = order.goalY;
            units_.push_back(std::move(unit));
        }
    }
    orders_.clear();
}

void MISSION_UNITS::StepTick() {
    DeleteQueuedTankGroups();
    if (!orders_.empty())
        MakeOrdered();
    for (UNIT& unit : units_) {
        TANK& tank = *unit.tank;
        if (unit.goTo && !unit.arrived && tank.HasHitPoints()) {
            const TANK_MOTION& m = tank.Motion();
            TANK_DRIVE_VIEW view;
            view.x = m.position.x, view.y = m.position.y;
            view.forwardX = m.forward.x, view.forwardY = m.forward.y, view.upZ = m.up.z;
            view.speed = m.speed, view.turnRate = m.turnRate, view.turnStep = tank.Type().TurnStep();
            unit.arrived = DriveTo(unit.drive, view, unit.goalX, unit.goalY, kArriveRadius);
            tank.throttle = unit.drive.throttle;
            tank.steering = unit.drive.steering;
        }
        tank.Step();
        models_.Place(tank);
    }
    for (MISSION_UNIT_KIND* kind : kinds_) kind->StepTick();
}

std::string MISSION_UNITS::Line(const UNIT& unit) {
    const TANK& tank = *unit.tank;
    const VECTOR3& p = tank.Motion().position;
    const char* state = !tank.HasHitPoints() ? "dead"
                        : unit.arrived       ? "arrived"
                        : unit.goTo          ? "driving"
                                             : "standing";
    char line[256];
    std::snprintf(line, sizeof line, "Unit: %s at (%.1f, %.1f, %.1f) %s hit points %d", tank.name.c_str(),
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z), state,
                  tank.hitPoints);
    return line;
}

void MISSION_UNITS::ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) {
    if (unitClass == UNIT_CLASS::TANK)
        for (const UNIT& unit : units_) out.push_back(models_.View(*unit.tank));
    for (MISSION_UNIT_KIND* kind : kinds_) kind->ActiveUnits(unitClass, out);
}

void MISSION_UNITS::EndMission() {
    for (const UNIT& unit : units_) DebugLogPrintf(GetDebugLog(), "%s\n", Line(unit).c_str());
    models_.Clear();
    units_.clear();
    DeleteAllTankGroups();
    orders_.clear();
    for (MISSION_UNIT_KIND* kind : kinds_) kind->EndMission();
}

}  // namespace AI
