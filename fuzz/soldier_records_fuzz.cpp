// The soldiers' network records: the 24-byte state, the 4-byte creation
// record and the server's reinforcement message. Whatever arrives, what is
// taken stays in range (commands within -1..1, a unit gun direction, a
// side within 0..4, whole points).

#include <cmath>
#include <cstdint>

#include "fuzz_engine.h"
#include "units/soldiers/soldier_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    AI::SOLDIER_STATE state;
    if (AI::UnpackSoldierState(data, size, &state)) {
        const VECTOR3& g = state.gunDirection;
        if (!(std::fabs(state.throttle) <= 1.0f && std::fabs(state.steering) <= 1.0f) ||
            !(std::fabs(g.x * g.x + g.y * g.y + g.z * g.z - 1.0f) < 0.01f))
            __builtin_trap();
    }
    AI::SOLDIER_CREATION creation;
    if (AI::UnpackSoldierCreation(data, size, &creation) && (creation.side < 0 || creation.side > 4))
        __builtin_trap();
    AI::SOLDIER_REINFORCEMENT message;
    if (AI::ReadSoldierReinforcement(data, size, &message) && 4 + message.points.size() * 7 != size)
        __builtin_trap();
    return 0;
}
