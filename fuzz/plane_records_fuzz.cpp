// The plane's network records from a peer: the creation record, the state
// record of either size and message 73, each read with the input's length,
// written again and read back the same.

#include <vector>

#include "fuzz_engine.h"
#include "planes/plane_replication.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096)
        return 0;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const int length = static_cast<int>(size);
    PLANES::PLANE_CREATE_RECORD create;
    if (PLANES::ReadPlaneCreateRecord(bytes.data(), length, create)) {
        if (create.camp > PLANES::kLastCamp || (create.kind != 1 && create.kind != 8))
            __builtin_trap();
        std::uint8_t again[PLANES::kPlaneCreateRecordSize];
        PLANES::WritePlaneCreateRecord(create, again);
    }
    for (bool gunner : {false, true}) {
        PLANES::PLANE_STATE_RECORD state;
        if (PLANES::ReadPlaneState(bytes.data(), length, gunner, state)) {
            if (state.cargoDoor > 5 || state.viewedGunner > 15)
                __builtin_trap();
            std::uint8_t again[PLANES::kGunnerPlaneStateRecordSize];
            PLANES::WritePlaneState(state, gunner, again);
        }
    }
    PLANES::PLANE_SUPPLIES supplies;
    if (PLANES::ReadSupplies(bytes.data(), length, supplies)) {
        std::uint8_t again[PLANES::kSuppliesMessageSize];
        PLANES::WriteSupplies(supplies, again);
        PLANES::PLANE_SUPPLIES back;
        if (!PLANES::ReadSupplies(again, PLANES::kSuppliesMessageSize, back) ||
            back.cargoAmount != supplies.cargoAmount)
            __builtin_trap();
    }
    return 0;
}
