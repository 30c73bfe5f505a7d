/*
 * Owns the trains of a mission from the order or factory that makes them to the mission's end.
 * Take builds trains from console orders, and Adopt receives those made by the registered
 * factories; both put them into trains_, which StepTick steps and clears of destroyed trains. The
 * trains reach their sounds and effects through the installed train world, so it has to be there
 * before they start and has to outlast them.
 */
#include "units/trains/train_mission_kind.h"

#include <algorithm>
#include <cstdio>

#include "ai/framework/unit_factory.h"
#include "ai/ground/marker_units.h"
#include "core/base/debug_log.h"
#include "units/trains/train_tasks.h"
#include "world/objects/interface_object.h"

namespace AI {

// Loads the own types at the first need, whichever caller comes first, and keeps the pointer so
// that later calls load nothing.
VAN_TYPES& TRAIN_KIND::Types() {
    if (types_ == nullptr) {
        ownTypes_.Load();
        types_ = &ownTypes_;
    }
    return *types_;
}

void TRAIN_KIND::RegisterTypes() {
    registered_ = true;
    const VAN_TYPES& types = Types();
    for (int i = 0; i < types.Count(); ++i) {
        // The callback holds this, so the factories must be unregistered before the kind goes;
        // EndMission does that.
        factories_.push_back(std::make_unique<VAN_UNIT_FACTORY>(
            types, types.At(i), [this](std::unique_ptr<TRAIN> train) { return Adopt(std::move(train)); }));
        factories_.back()->Register();
    }
}

// Installs the own world only where none is set, so another one stays in force. The returned
// pointer survives growth of the vector, which moves only the owning pointers.
TRAIN* TRAIN_KIND::Adopt(std::unique_ptr<TRAIN> train) {
    if (CurrentTrainWorld() == nullptr)
        InstallTrainWorld(&world_);
    trains_.push_back(std::move(train));
    return trains_.back().get();
}

// False means only that the type is unknown here. An order for a known type counts as taken even
// when no railway was found and no train came of it.
bool TRAIN_KIND::Take(const MISSION_UNIT_ORDER& order) {
    const VAN_TYPE* type = Types().Find(order.type);
    if (type == nullptr)
        return false;
    if (CurrentTrainWorld() == nullptr)
        InstallTrainWorld(&world_);
    std::unique_ptr<TRAIN> train = types_->CreateTrain(*type, order.x, order.y, false, order.count);
    if (train == nullptr) {
        DebugLogPrintf(GetDebugLog(), "mission_unit: no railway for \"%s\"\n", order.type.c_str());
        return true;
    }
    // A negative result means the name gives no country, and the train keeps the side it has.
    if (const int side = CountryFromUnitName(order.type.c_str()); side >= 0 && train->Locomotive() != nullptr)
        train->SetSide(side);
    train->Activate();
    if (order.goTo && order.goToStations) {
        train->PushTaskOfKind(kTaskKindGoto, nullptr);
    } else if (order.goTo) {
        DUMMYUNIT goal;
        goal.position = VECTOR3{order.goalX, order.goalY, 0.0f};
        TrainGo2Factory().PushTask(train.get(), &goal);
    }
    // Has to come before the move below, which leaves train null.
    SelectRailCar(train->First());
    trains_.push_back(std::move(train));
    return true;
}

void TRAIN_KIND::StepTick() {
    if (!registered_)
        RegisterTypes();
    for (auto& train : trains_) train->StepTick();
    // Runs after all trains have stepped, so none is deleted while the loop above is using it. The
    // predicate logs the train's line while the train still exists.
    trains_.erase(std::remove_if(trains_.begin(), trains_.end(),
                                 [](const auto& train) {
                                     if (!train->IsDestroyed())
                                         return false;
                                     DebugLogPrintf(GetDebugLog(), "%s removed\n", Line(*train).c_str());
                                     return true;
                                 }),
                  trains_.end());
}

std::string TRAIN_KIND::Line(const TRAIN& train) {
    // An empty train has no first car and is logged with "-" as its name.
    const RAILCAR* first = train.First();
    const VECTOR3 p = train.GetPosition();
    char line[320];
    std::snprintf(line, sizeof line,
                  "Train: %s side %d at (%.1f, %.1f, %.1f) mode %d speed %.1f cars %d cargo (%d:%d:%d) "
                  "capacity (%d:%d:%d)",
                  first != nullptr ? first->Name() : "-", train.GetSide(), static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z), train.Mode(),
                  static_cast<double>(train.speed), train.CarCount(), train.cargo[0], train.cargo[1],
                  train.cargo[2], train.capacity[0], train.capacity[1], train.capacity[2]);
    return line;
}

std::string TRAIN_KIND::CarLine(const RAILCAR& car) {
    char line[256];
    std::snprintf(line, sizeof line, "Rail car: %s place %d at (%.1f, %.1f, %.1f) hit points %d cargo %d",
                  car.Name(), car.place, static_cast<double>(car.at.x), static_cast<double>(car.at.y),
                  static_cast<double>(car.at.z), car.hitPoints, car.cargo);
    return line;
}

// Gives one view per active car, not per train, so a train of five active cars adds five.
void TRAIN_KIND::ActiveUnits(UNIT_CLASS unitClass, std::vector<UNIT_VIEW>& out) {
    if (unitClass != UNIT_CLASS::TRAIN)
        return;
    for (const auto& train : trains_) {
        for (const auto& car : train->Cars()) {
            if (!car->IsActive())
                continue;
            UNIT_VIEW view;
            view.object = car->worldObject;
            view.side = car->side;
            view.objectType = RAILCAR::kObjectType;
            view.name = car->Name();
            // Damage turned into health: 30 percent damage gives 70.
            view.healthPercent = 100 - car->DamagePercent();
            // With no known attacker the view keeps its default attacker fields.
            if (car->LastAttacker().known) {
                view.attackerSide = car->LastAttacker().side;
                view.attackerPlayer = car->LastAttacker().player;
            }
            out.push_back(std::move(view));
        }
    }
}

void TRAIN_KIND::EndMission() {
    for (const auto& train : trains_) {
        DebugLogPrintf(GetDebugLog(), "%s\n", Line(*train).c_str());
        for (const auto& car : train->Cars()) DebugLogPrintf(GetDebugLog(), "%s\n", CarLine(*car).c_str());
    }
    // Deletes the trains while the world is still installed, since their destructors stop sounds
    // and report to it. Taking the world away first would skip that.
    trains_.clear();
    for (const auto& factory : factories_) factory->Unregister();
    factories_.clear();
    // Lets the next StepTick register the types afresh.
    registered_ = false;
    // Takes away only its own world, not one installed by someone else.
    if (CurrentTrainWorld() == &world_)
        InstallTrainWorld(nullptr);
}

}  // namespace AI
