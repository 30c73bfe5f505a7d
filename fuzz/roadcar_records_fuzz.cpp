// A road car's network records from another machine, through the session's
// surface makers: the 2-byte creation record (kind and side, object number)
// makes the replica its record owns, then any number of 22-byte state
// records reach it as the session routes them, each followed by a step. A
// record of another kind, a side past the five or an unknown type makes
// nothing; a state is taken only whole and with a direction, and leaves the
// replica's controls within -1..1 and its numbers finite, also as its shown
// place eases toward the state at ages over the blend's range.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_engine.h"
#include "gamedata/roadcar_files.h"
#include "unit_copy_fuzz.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/roadcars/car_types.h"
#include "units/roadcars/road_car.h"

namespace {

void MakeTypes() {
    static bool made = false;
    if (made)
        return;
    made = true;
    GAMEDATA::CAR_TYPE_FILE truck;
    truck.objectNumber = 40;
    const std::string bytes = GAMEDATA::WriteCarType(truck);
    AI::AddCarType("truck", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    MakeTypes();
    AI::SURFACE_UNIT_MAKERS makers;
    const int length = static_cast<int>(size);
    NETWORK_OBJECT_MAKERS::MADE made = makers.MakeObject(AI::ROADCAR::kNetworkKind, 0, 1, 9, data, length);
    if (made.object == nullptr)
        return 0;
    auto* object = dynamic_cast<AI::UNIT_NET_OBJECT*>(made.object);
    AI::ROADCAR* car = object != nullptr ? AI::AsRoadCar(object->Unit()) : nullptr;
    if (car == nullptr || ((data[0] >> 4) & 7) > 4 || car->GetSide() != ((data[0] >> 4) & 7) ||
        !car->IsRemote() || car->TrailerCount() != 0)
        __builtin_trap();
    for (std::size_t at = 2; at < size; at += AI::ROADCAR::kStateBytes) {
        const bool whole = size - at >= static_cast<std::size_t>(AI::ROADCAR::kStateBytes);
        if (!whole && car->ReceiveState(data + at, size - at))
            __builtin_trap();
        object->ApplyCoordinates(data + at, static_cast<int>(size - at));
        const auto sound = [car] {
            const AI::CAR_DRIVE& d = car->Drive();
            const AI::CAR_POSE& pose = car->Pose();
            return d.throttle >= -1.0f && d.throttle <= 1.0f && d.steering >= -1.0f && d.steering <= 1.0f &&
                   std::isfinite(d.speed) && FUZZ::Finite(pose.position) && FUZZ::Finite(pose.forward);
        };
        if (!sound())
            __builtin_trap();
        FUZZ::BlendAtAges(*car, sound);
        car->Extrapolate(3);
        object->StepTick();
    }
    makers.RemoveObject(made.object);
    return 0;
}
