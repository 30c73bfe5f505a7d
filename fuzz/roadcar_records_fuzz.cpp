// A road car's network records from another machine: the 2-byte creation
// record (kind and side, object number), then any number of 22-byte state
// records for the replica it made. A record of another kind, a side past
// the five or an unknown type makes nothing; every state leaves the
// replica's controls within -1..1 and its numbers finite.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_engine.h"
#include "gamedata/roadcar_files.h"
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
    std::unique_ptr<AI::ROADCAR> car(AI::CreateNetworkCar(data, size));
    if (car == nullptr)
        return 0;
    if (((data[0] >> 4) & 7) > 4 || car->GetSide() != ((data[0] >> 4) & 7))
        __builtin_trap();
    for (std::size_t at = 2; at < size; at += AI::ROADCAR::kStateBytes) {
        const bool whole = size - at >= static_cast<std::size_t>(AI::ROADCAR::kStateBytes);
        if (car->ReceiveState(data + at, size - at) != whole)
            __builtin_trap();
        const AI::CAR_DRIVE& d = car->Drive();
        if (!(d.throttle >= -1.0f && d.throttle <= 1.0f && d.steering >= -1.0f && d.steering <= 1.0f) ||
            !std::isfinite(d.speed) || !std::isfinite(car->Pose().position.x))
            __builtin_trap();
        car->Extrapolate(3);
        car->MovingUpdate();
    }
    return 0;
}
