/*
 * Turns a creation record from the network into a unit copy held by a new UNIT_NET_OBJECT.
 * MakeObject picks the maker by kind, and the makers share one path: have the types ready, build
 * the copy from the record, give it its number and client, then move it into the net object. A
 * record that yields no copy returns the MADE as it was constructed. RemoveObject is the way back,
 * and treats local units differently from copies.
 */
#include "units/net/surface_unit_makers.h"

#include "core/base/debug_log.h"
#include "units/net/unit_net_object.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/road_car.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_net.h"
#include "units/soldiers/soldier_types.h"
#include "units/soldiers/soldier_unit.h"
#include "units/tanks/tank_net.h"
#include "units/trains/train_records.h"

namespace AI {

namespace {

// A road car copy of the loaded car types (read from the archives when none are).
NETWORK_OBJECT_MAKERS::MADE MakeRoadCarCopy(int owner, int number, const std::uint8_t* record, int length) {
    NETWORK_OBJECT_MAKERS::MADE made;
    // The list itself tells whether the types are loaded, so a load that leaves it empty is tried
    // again at the next car record.
    if (CarTypeList().empty())
        LoadCarTypes();
    std::unique_ptr<ROADCAR> car(CreateNetworkCar(record, static_cast<std::size_t>(length)));
    if (car == nullptr) {
        DebugLogPrintf(GetDebugLog(), "Network road car %d refused\n", number);
        return made;
    }
    car->SetNumber(number);
    car->SetClient(owner);
    // The name is read before the move below, which leaves the local pointer null.
    made.name = car->GetName();
    made.object = new UNIT_NET_OBJECT(ROADCAR::kNetworkKind, std::move(car));
    return made;
}

}  // namespace

TANK_TYPES& SURFACE_UNIT_MAKERS::Types() {
    if (types_ != nullptr)
        return *types_;
    // Types given to the constructor win and are never loaded here. For the own ones a flag marks
    // the load as done, so even a load that found nothing is not repeated.
    if (!ownLoaded_) {
        ownTypes_.Load();
        ownLoaded_ = true;
    }
    return ownTypes_;
}

namespace {

// A soldier copy of the program's soldier types (read from the archives
// when none are loaded yet); null for a refused record.
NETWORK_OBJECT_MAKERS::MADE MakeSoldier(int owner, int number, const std::uint8_t* record, int length) {
    NETWORK_OBJECT_MAKERS::MADE made;
    // These types are shared with the rest of the program, so whichever user comes first loads
    // them and the others find the count above 0.
    if (SoldierTypes().Count() == 0)
        SoldierTypes().Load();
    std::unique_ptr<GAME_UNIT> soldier(
        SoldierTypes().CreateRemoteSoldier(record, static_cast<std::size_t>(length)));
    if (soldier == nullptr) {
        DebugLogPrintf(GetDebugLog(), "Network soldier %d refused\n", number);
        return made;
    }
    soldier->SetNumber(number);
    soldier->SetClient(owner);
    made.name = soldier->GetName();
    made.object = new UNIT_NET_OBJECT(kSoldierRecordKind, std::move(soldier));
    return made;
}

}  // namespace

SHIP_TYPES& SURFACE_UNIT_MAKERS::Ships() {
    if (ships_ != nullptr)
        return *ships_;
    // Here the pointer does the work of a flag: once it is set, later calls return the same object
    // without loading.
    if (ownShips_ == nullptr) {
        ownShips_ = std::make_unique<SHIP_TYPES>();
        ownShips_->Load();
    }
    return *ownShips_;
}

NETWORK_OBJECT_MAKERS::MADE SURFACE_UNIT_MAKERS::MakeShip(int kind, int owner, int number,
                                                          const std::uint8_t* record, int length) {
    NETWORK_OBJECT_MAKERS::MADE made;
    std::unique_ptr<SHIP_MEMBER> ship = CreateNetworkShip(Ships(), record, static_cast<std::size_t>(length));
    if (ship == nullptr) {
        DebugLogPrintf(GetDebugLog(), "Network ship %d refused\n", number);
        return made;
    }
    ship->SetNumber(number);
    ship->SetClient(owner);
    made.name = ship->Ship().name;
    made.object = new UNIT_NET_OBJECT(kind, std::move(ship));
    return made;
}

NETWORK_OBJECT_MAKERS::MADE SURFACE_UNIT_MAKERS::MakeTrain(int owner, int number, const std::uint8_t* record,
                                                           int length) {
    NETWORK_OBJECT_MAKERS::MADE made;
    TRAIN_CREATION creation;
    std::string error;
    // The record is decoded before the van types are touched, so a refused one costs no archive
    // read.
    if (!ReadTrainCreation(record, static_cast<std::size_t>(length), &creation, &error)) {
        DebugLogPrintf(GetDebugLog(), "Network train %d refused: %s\n", number, error.c_str());
        return made;
    }
    // vans_ is left pointing at the own types, so later trains skip the load. Setting the van
    // types to null again makes the next train record load a fresh set in place of the old.
    if (vans_ == nullptr) {
        ownVans_ = std::make_unique<VAN_TYPES>();
        ownVans_->Load();
        vans_ = ownVans_.get();
    }
    // The train gets its number while it is made, so unlike the other copies it has no SetNumber
    // call afterwards.
    std::unique_ptr<TRAIN> train = vans_->CreateNetworkTrain(creation, number);
    if (train == nullptr)
        return made;
    train->SetClient(owner);
    made.name = train->GetName();
    made.object = new UNIT_NET_OBJECT(TRAIN::kNetworkKind, std::move(train));
    return made;
}

NETWORK_OBJECT_MAKERS::MADE SURFACE_UNIT_MAKERS::MakeObject(int kind, int, int owner, int number,
                                                            const std::uint8_t* record, int length) {
    // Each kind's test also checks the record, because the makers cast the length to an unsigned
    // size and -1 would become a huge one. A length of 0 passes and is left to the maker. A known
    // kind with a null record falls through to the tank test, which turns it away as not a tank.
    if (kind == ROADCAR::kNetworkKind && record != nullptr && length >= 0)
        return MakeRoadCarCopy(owner, number, record, length);
    NETWORK_OBJECT_MAKERS::MADE made;
    if (kind == SHIP_MEMBER::kNetworkKind && record != nullptr && length >= 0)
        return MakeShip(kind, owner, number, record, length);
    if (kind == kSoldierRecordKind && record != nullptr && length >= 0)
        return MakeSoldier(owner, number, record, length);
    if (kind == TRAIN::kNetworkKind && record != nullptr && length >= 0)
        return MakeTrain(owner, number, record, length);
    if (kind != TANK::kNetworkKind || record == nullptr || length < 0)
        return made;
    std::unique_ptr<TANK> tank = CreateNetworkTank(Types(), record, static_cast<std::size_t>(length));
    if (tank == nullptr) {
        DebugLogPrintf(GetDebugLog(), "Network tank %d refused\n", number);
        return made;
    }
    tank->SetNumber(number);
    tank->SetClient(owner);
    made.name = tank->name;
    made.object = new UNIT_NET_OBJECT(kind, std::move(tank));
    return made;
}

void SURFACE_UNIT_MAKERS::RemoveObject(NET::OBJECT* object) {
    auto* unitObject = dynamic_cast<UNIT_NET_OBJECT*>(object);
    // A local unit outlives its session record, so the unit is told to let go of it and nothing is
    // deleted here. Everything else is deleted: a copy goes with its record, and a record whose
    // unit was forgotten goes alone.
    if (unitObject != nullptr && unitObject->Unit() != nullptr && !unitObject->Unit()->IsRemote()) {
        unitObject->Unit()->ReleaseNetObject();
        return;
    }
    delete object;
}

}  // namespace AI
