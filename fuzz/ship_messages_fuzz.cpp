// A ship's network records as they arrive: the creation record, the state
// record and the ship-hit message; the hits read must lie inside the bytes
// and a creation record's side must be 0 to 4.

#include <cstdint>
#include <string>

#include "fuzz_engine.h"
#include "units/ships/ship_net.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 20)
        return 0;
    AI::SHIP_CREATION creation;
    std::string error;
    if (AI::ReadShipCreation(data, size, &creation, &error) && (creation.side < 0 || creation.side > 4))
        __builtin_trap();
    AI::SHIP_STATE state;
    volatile float sink = 0;
    if (AI::ReadShipState(data, size, &state))
        sink = sink + state.heading + state.speed;
    const auto hits = AI::ReadShipHitMessage(data, size);
    if (hits.size() * 9 > size)
        __builtin_trap();
    for (const AI::SHIP_NET_HIT& h : hits) sink = sink + h.point.z + static_cast<float>(h.power);
    return 0;
}
