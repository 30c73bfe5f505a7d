// A soldier type's definition file "*.sdi": its size and side, then each
// field the soldiers read (a read past the file is a finding).

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "units/soldiers/soldier_type_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    AI::SOLDIER_TYPE_RECORD type;
    std::string error;
    if (!type.Read(data, size, &error))
        return 0;
    if (size < AI::SOLDIER_TYPE_RECORD::kBytes || type.DefaultSide() < -1 || type.DefaultSide() > 4)
        __builtin_trap();
    volatile float sink = type.ForwardSpeed() + type.TurnRate() + type.GunPosition().z +
                          type.GunParams().dispersion + static_cast<float>(type.MuzzleFireNodes());
    (void)sink;
    return 0;
}
