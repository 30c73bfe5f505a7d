// A tank's network records as they arrive: the first 8 bytes as a creation
// record (a copy is made only of a known type and a side of 0 to 4), the
// rest as states the copy takes and steps on; every state taken must leave
// the copy's place and aim finite.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "ai/framework/hostility.h"
#include "fuzz_engine.h"
#include "gamedata/unit_files.h"
#include "unit_copy_fuzz.h"
#include "units/tanks/tank_net.h"
#include "units/tanks/tank_types.h"
#include "units/tanks/tank_unit.h"

namespace {

AI::TANK_TYPES& Types() {
    static const std::string medium = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(1, 2, 3));
    static const std::string aa = GAMEDATA::WriteTankType(GAMEDATA::AntiAircraftTankType(4, 5, 6));
    static AI::TANK_TYPES types;
    if (types.Count() == 0) {
        AI::InitHostility(5, [](int a, int b) { return a != b; });
        types.Add("MediumTank", reinterpret_cast<const std::uint8_t*>(medium.data()), medium.size());
        types.Add("AntiAircraftTank", reinterpret_cast<const std::uint8_t*>(aa.data()), aa.size());
    }
    return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    AI::TANK_CREATION creation;
    std::string error;
    if (AI::ReadTankCreation(data, size, &creation, &error) && (creation.side < 0 || creation.side > 4))
        __builtin_trap();
    std::unique_ptr<AI::TANK> copy = AI::CreateNetworkTank(Types(), data, size);
    if (copy == nullptr)
        return 0;
    if (copy->GetSide() != creation.side || copy->Guns().size() > 4)
        __builtin_trap();
    FUZZ::FeedNetStates(*copy, data, size, AI::TANK_CREATION::kBytes, AI::TANK_STATE::kBytes, [&] {
        return FUZZ::Finite(copy->Motion().position) && FUZZ::Finite(copy->Motion().forward) &&
               FUZZ::Finite(copy->Turret().Barrel());
    });
    return 0;  // the copy leaves the targets as it goes
}
