// A soldier's network records as they reach a copy: the first 4 bytes as a
// creation record (a copy only of a known type and a side of 0 to 4), the
// rest as 24-byte states the copy takes and steps on; every state taken
// leaves the copy's place, facing and gun direction finite and its commands
// within -1..1, also as its shown place eases toward the state at ages over
// the blend's range.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "ai/framework/hostility.h"
#include "fuzz_engine.h"
#include "gamedata/soldier_files.h"
#include "unit_copy_fuzz.h"
#include "units/soldiers/soldier_types.h"
#include "units/soldiers/soldier_unit.h"

namespace {

// Level ground without a loaded world.
struct FLAT_GROUND final : AI::TANK_GROUND {
    float HeightAt(float, float, VECTOR3& normal) const override {
        normal = VECTOR3{0, 0, 1};
        return 0.0f;
    }
    bool OnRoad(float, float) const override { return false; }
};

AI::SOLDIER_TYPES& Types() {
    static const std::string rifleman = [] {
        GAMEDATA::SOLDIER_TYPE_FILE type;
        type.typeNumber = 30;
        type.side = 3;
        type.forwardSpeed = 0.95f;
        return GAMEDATA::WriteSoldierType(type);
    }();
    static AI::SOLDIER_TYPES types;
    if (types.Count() == 0) {
        static const FLAT_GROUND ground;
        AI::SetSoldierGround(&ground);
        AI::InitHostility(5, [](int a, int b) { return a != b; });
        types.Add("soldier", reinterpret_cast<const std::uint8_t*>(rifleman.data()), rifleman.size());
    }
    return types;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16 || size < AI::kSoldierCreateBytes)
        return 0;
    std::unique_ptr<AI::SOLDIER> copy(Types().CreateRemoteSoldier(data, AI::kSoldierCreateBytes));
    if (copy == nullptr)
        return 0;
    if (copy->GetSide() < 0 || copy->GetSide() > 4 || !copy->IsRemote())
        __builtin_trap();
    for (std::size_t at = AI::kSoldierCreateBytes; at + AI::kSoldierStateBytes <= size;
         at += AI::kSoldierStateBytes) {
        if (!copy->ApplyNetState(data + at, static_cast<int>(AI::kSoldierStateBytes)))
            continue;
        copy->NetStep();
        const auto sound = [&copy] {
            const AI::SOLDIER_MOTION& m = copy->Motion();
            return FUZZ::Finite(m.position) && FUZZ::Finite(m.forward) && std::isfinite(m.speed) &&
                   std::fabs(m.throttle) <= 1.0f && std::fabs(m.steering) <= 1.0f;
        };
        if (!sound())
            __builtin_trap();
        FUZZ::BlendAtAges(*copy, sound);
    }
    return 0;  // the copy leaves the game and the targets as it goes
}
