#include "units/net/surface_unit_makers.h"

#include "core/base/debug_log.h"
#include "units/net/unit_net_object.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/road_car.h"
#include "units/tanks/tank_net.h"

namespace AI {

namespace {

// A road car copy of the loaded car types (read from the archives when none are).
NETWORK_OBJECT_MAKERS::MADE MakeRoadCarCopy(int owner, int number, const std::uint8_t* record, int length) {
    NETWORK_OBJECT_MAKERS::MADE made;
    if (CarTypeList().empty())
        LoadCarTypes();
    std::unique_ptr<ROADCAR> car(CreateNetworkCar(record, static_cast<std::size_t>(length)));
    if (car == nullptr) {
        DebugLogPrintf(GetDebugLog(), "Network road car %d refused\n", number);
        return made;
    }
    car->SetNumber(number);
    car->SetClient(owner);
    made.name = car->GetName();
    made.object = new UNIT_NET_OBJECT(ROADCAR::kNetworkKind, std::move(car));
    return made;
}

}  // namespace

TANK_TYPES& SURFACE_UNIT_MAKERS::Types() {
    if (types_ != nullptr)
        return *types_;
    if (!ownLoaded_) {
        ownTypes_.Load();
        ownLoaded_ = true;
    }
    return ownTypes_;
}

NETWORK_OBJECT_MAKERS::MADE SURFACE_UNIT_MAKERS::MakeObject(int kind, int, int owner, int number,
                                                            const std::uint8_t* record, int length) {
    if (kind == ROADCAR::kNetworkKind && record != nullptr && length >= 0)
        return MakeRoadCarCopy(owner, number, record, length);
    NETWORK_OBJECT_MAKERS::MADE made;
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
    if (unitObject != nullptr && unitObject->Unit() != nullptr && !unitObject->Unit()->IsRemote()) {
        unitObject->Unit()->ReleaseNetObject();
        return;
    }
    delete object;
}

}  // namespace AI
