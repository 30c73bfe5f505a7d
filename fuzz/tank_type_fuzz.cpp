// A tank type's definition file "*.tki": the head and the gun count against
// the bytes there, every gun's number, then each field the units read (a
// read past the file is a finding).

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "units/tanks/tank_type_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    AI::TANK_TYPE_RECORD type;
    std::string error;
    if (!type.Read(data, size, &error))
        return 0;
    if (AI::TANK_TYPE_RECORD::kHeadBytes +
            AI::TANK_GUN_RECORD::kBytes * static_cast<std::size_t>(type.GunCount()) >
        size)
        __builtin_trap();
    volatile float sink = type.ForwardSpeed() + type.ReverseSpeed() + type.TurnStep() + type.SpeedStep();
    for (int zone = 0; zone < AI::TANK_TYPE_RECORD::kArmourZones; ++zone) sink = sink + type.Armour(zone);
    for (int i = -1; i < type.GunCount(); ++i) {
        const AI::TANK_GUN_RECORD gun = i < 0 ? type.TurretGun() : type.Gun(i);
        sink = sink + gun.PositionX() + gun.RestPitch() + static_cast<float>(gun.TraverseNodes()) +
               static_cast<float>(gun.Ammunition()[27]);
        if (i >= 0 && !((gun.GunNumber() >= 0 && gun.GunNumber() <= 3) || gun.GunNumber() == 666))
            __builtin_trap();
        AI::GunFittedTo(gun.MountWord(), 7);
    }
    return 0;
}
