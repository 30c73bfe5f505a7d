/*
 * Turns mission orders for engined car types into road cars and convoys, steps them each tick,
 * lists them for others and logs them when the mission ends. Each order taken points the shared
 * RoadCarServices at this object's ground, session and rounds, so those members must stay alive
 * while cars use them. EndMission withdraws the rounds, and the destructor withdraws whatever
 * still points here. The car type list is loaded on first need, whether an order or a server table
 * event comes first.
 */
#include "units/roadcars/road_car_kind.h"

#include <cmath>
#include <cstdio>

#include "ai/ground/marker_units.h"
#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/car_uzer.h"
#include "units/roadcars/convoy.h"
#include "units/roadcars/road_car.h"
#include "world/objects/smoke_sources.h"

namespace AI {

namespace {

// Null when the name has no factory or the factory is not a car type, since dynamic_cast yields
// null in both cases. The types must be loaded before the lookup.
CARINFO* CarTypeOf(const std::string& name) {
    if (CarTypeList().empty())
        LoadCarTypes();
    return dynamic_cast<CARINFO*>(FindUnitFactory(name.c_str()));
}

// Regulate comes first so that the movement uses this step's controls. Exhausts, the engine sound
// and the network state come after the movement, so they see the car where this step left it.
void StepRoadCar(ROADCAR& car) {
    car.Regulate();
    car.MovingUpdate();
    car.UpdateExhaust();
    car.UpdateEngineSound();
    for (int i = 0; i < car.TrailerCount(); ++i) car.TrailerAt(i)->UpdateExhaust();
    // The state goes at the game object's send interval, not every step.
    if (car.IsNetRegistered() && car.IsStateSendDue(GAME::GAME_TIME::GetFrameTime()))
        car.SendState();
}

}  // namespace

// Without a given ground, ground_ points at this object's own worldGround_, so a copy of the
// object would still point into the one it was copied from. A given ground is not owned and must
// outlive this object.
ROADCAR_KIND::ROADCAR_KIND(const CAR_GROUND* ground) : ground_(ground != nullptr ? ground : &worldGround_) {}

ROADCAR_KIND::~ROADCAR_KIND() {
    // The services are shared, so ground, session and rounds are each cleared only while they
    // still hold this object's pointer. One that has since been set to something else stays in
    // use.
    if (RoadCarServices().ground == ground_)
        RoadCarServices().ground = nullptr;
    if (RoadCarServices().session == &session_)
        RoadCarServices().session = nullptr;
    if (RoadCarServices().rounds == &rounds_)
        RoadCarServices().rounds = nullptr;
    RoadCarServices().eventLog = nullptr;
}

// False means that the type is not a car type or has no engine, and nothing has been changed but
// the loaded type list. True means that the order was taken, even when the factory made no unit;
// that case only leaves a line in the debug log.
bool ROADCAR_KIND::Take(const MISSION_UNIT_ORDER& order) {
    CARINFO* type = CarTypeOf(order.type);
    if (type == nullptr || !type->Record().HasEngine())
        return false;
    RoadCarServices().ground = ground_;
    RoadCarServices().smokes = &GAME::Use<SMOKE_SOURCES>();
    RoadCarServices().session = &session_;
    RoadCarServices().rounds = &rounds_;
    // A player's hits reach the program's unit event log, as the tanks' do.
    RoadCarServices().eventLog = TankEventLog();
    DUMMYUNIT marker;
    marker.position = VECTOR3{order.x, order.y, 0.0f};
    // Only a count above 1 is passed on: an askedCount of 5 gives 5, while 1, 0 or a negative
    // count gives 0, the value for a single car.
    const int param = order.askedCount > 1 ? order.askedCount : 0;
    UNITI* unit = type->CreateUnit(&marker, param, order.type.c_str());
    if (unit == nullptr) {
        DebugLogPrintf(GetDebugLog(), "mission_unit: no road car of \"%s\" made\n", order.type.c_str());
        return true;
    }
    unit->Activate();
    // A convoy answers with its first member and a single car has none, so the unit itself is used
    // then. Only this one car gets the player's task, however many were ordered.
    ROADCAR* first =
        AsRoadCar(unit != nullptr && unit->GetFirstMember() != nullptr ? unit->GetFirstMember() : unit);
    if (order.player && first != nullptr) {
        CarUzerFactory();
        first->PushTaskOfKind(kTaskKindUzer, nullptr);
    }
    return true;
}

void ROADCAR_KIND::StepTick() {
    // A copy of the list, so a step that changes which cars are active does not disturb this loop.
    // The copy holds plain pointers, so the cars in it must stay in existence until the loop ends.
    const std::vector<ROADCAR*> cars = ActiveRoadCars();
    for (ROADCAR* car : cars) StepRoadCar(*car);
    // Convoys and models are updated after the last car has moved, so both work from the finished
    // positions of this tick.
    RefreshConvoys();
    models_.Update();
}

std::string ROADCAR_KIND::Line(const ROADCAR& car) {
    const CAR_POSE& pose = car.Pose();
    // The heading is measured from +y toward +x, in degrees from -180 to 180: forward (0, 1) gives
    // 0, (1, 0) gives 90 and (0, -1) gives 180.
    const double heading = std::atan2(pose.forward.x, pose.forward.y) * 180.0 / 3.14159265358979;
    const bool player = car.TopTask() != nullptr && car.TopTask()->Kind() == kTaskKindUzer;
    // What the ground (or a deck) holds there, asked afresh.
    CAR_POSE ground;
    BRIDGE_CURSOR cursor;
    // Only the height of this scratch pose is printed. Beside the car's own z it shows whether the
    // car sits on its surface; the new cursor keeps the query apart from the car's own bridge
    // tracking.
    PlaceOnGround(ground, pose.position, pose.forward, RoadCarServices().ground, cursor);
    char line[320];
    std::snprintf(
        line, sizeof line,
        "Road car: %s side %d at (%.2f, %.2f, %.2f) heading %.1f speed %.2f hit points %d ground %.2f%s",
        car.GetName(), car.GetSide(), static_cast<double>(pose.position.x),
        static_cast<double>(pose.position.y), static_cast<double>(pose.position.z), heading,
        static_cast<double>(car.Speed()), car.hitPoints, static_cast<double>(ground.position.z),
        player ? " player" : "");
    return line;
}

std::string ROADCAR_KIND::Line(const CONVOY& convoy) {
    const VECTOR3 c = convoy.Centre();
    // A convoy without members gets an empty name, as there is no first member to ask.
    const char* name = convoy.GetFirstMember() != nullptr ? convoy.GetFirstMember()->GetName() : "";
    char line[256];
    std::snprintf(line, sizeof line, "Convoy: %s of %d at (%.1f, %.1f, %.1f) spread %.1f", name,
                  convoy.GetUnitCount(), static_cast<double>(c.x), static_cast<double>(c.y),
                  static_cast<double>(c.z), static_cast<double>(convoy.Spread()));
    return line;
}

void ROADCAR_KIND::EndMission() {
    // The lines must be written before EndConvoysAndCars, while the cars and convoys can still be
    // read.
    for (const CONVOY* convoy : ActiveConvoys()) DebugLogPrintf(GetDebugLog(), "%s\n", Line(*convoy).c_str());
    for (const ROADCAR* car : ActiveRoadCars()) DebugLogPrintf(GetDebugLog(), "%s\n", Line(*car).c_str());
    // The count is logged only if an order has put these rounds into the services. Clearing the
    // pointer also keeps a second call from logging it again until another order is taken.
    if (RoadCarServices().rounds == &rounds_) {
        DebugLogPrintf(GetDebugLog(), "Car rounds fired into the mission: %i\n", rounds_.Made());
        RoadCarServices().rounds = nullptr;
    }
    models_.Clear();
    EndConvoysAndCars();
}

// Adds to the list without clearing it, so entries already there are kept. Other unit classes add
// nothing.
void ROADCAR_KIND::ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) {
    if (unitClass != UNIT_CLASS::ROAD_VEHICLE)
        return;
    for (ROADCAR* car : ActiveRoadCars()) {
        UNIT_VIEW view;
        view.object = models_.Object(*car);
        view.side = car->GetSide();
        view.objectType = 4;
        view.name = car->GetName();
        // Health is the complement of damage: 30 percent damage is shown as 70.
        view.healthPercent = 100 - car->DamagePercent();
        out.push_back(view);
    }
}

void ROADCAR_KIND::Receive(SERVER_OBJ_TABLE_CREATE& event) {
    // The event can come before the first order, so the types are loaded here too; otherwise there
    // would be no rows to write.
    if (CarTypeList().empty())
        LoadCarTypes();
    WriteCarServerObjects(*event.writer);
}

void ROADCAR_KIND::Receive(SERVER_COST_TABLE_CREATE& event) {
    if (CarTypeList().empty())
        LoadCarTypes();
    WriteCarServerCosts(*event.writer);
}

}  // namespace AI
