// A van type's definition file "*.vni": the head and the gun count against
// the bytes there, the cargo kind, then each field the trains read (a read
// past the file is a finding).

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "units/trains/van_type_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    AI::VAN_TYPE_RECORD type;
    std::string error;
    if (!type.Read(data, size, &error))
        return 0;
    if (AI::VAN_TYPE_RECORD::kHeadBytes +
                AI::VAN_GUN_RECORD::kBytes * static_cast<std::size_t>(type.GunCount()) >
            size ||
        type.CargoKind() < 0 || type.CargoKind() > 2)
        __builtin_trap();
    volatile float sink = type.MaxSpeed() + type.Acceleration() + type.InverseAcceleration() + type.Armour() +
                          type.FrontLength() + type.RearLength() + static_cast<float>(type.Side());
    for (int i = 0; i < type.GunCount(); ++i) {
        const AI::VAN_GUN_RECORD gun = type.Gun(i);
        sink = sink + gun.MountZ() + gun.StartPitch() + gun.FireRange() +
               static_cast<float>(gun.Ammunition()[27]);
    }
    return 0;
}
