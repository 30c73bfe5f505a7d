// A car type's definition file "*.cri": the head, the engine block, the gun
// description and its barrels against the bytes there, then every field
// the vehicles read (a read past the file is a finding).

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "units/roadcars/car_type_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    AI::CAR_TYPE_RECORD type;
    std::string error;
    if (!type.Read(data, size, &error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    const AI::CAR_GUN_DESCRIPTION gun = type.Gun();
    if (type.GunOffset() + AI::CAR_GUN_DESCRIPTION::kBytes +
            AI::CAR_GUN_DESCRIPTION::kBarrelBytes * static_cast<std::size_t>(gun.BarrelCount()) >
        size)
        __builtin_trap();
    volatile float sink = type.MaxForwardSpeed() + type.MaxReverseSpeed() + type.Armour() + type.AimHeight() +
                          type.FrontLength() + type.RearLength() + gun.Params().maxRange + gun.StartYaw() +
                          static_cast<float>(gun.Ammunition()[27] + gun.TurnNodeText());
    for (int i = 0; i < gun.BarrelCount(); ++i) sink = sink + gun.BarrelRight(i) + gun.BarrelUp(i);
    return 0;
}
