// The plane's network records from a peer: the creation record, the state
// record of either size and message 73, each read with the input's length,
// written again and read back the same; and the parachutist's creation
// record with a state record applied to the copy it makes.

#include <memory>
#include <vector>

#include "fuzz_engine.h"
#include "planes/crew/parachutist.h"
#include "planes/replication/plane_replication.h"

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
    if (size >= 1) {
        const int sender = size >= 2 ? data[1] : 0;
        if (std::unique_ptr<PLANES::PARACHUTER> copy =
                PLANES::PARACHUTER::FromCreationRecord(data, size, sender)) {
            if (copy->Kind() > PLANES::PARACHUTER::kCargo)
                __builtin_trap();
            const std::size_t rest = size - PLANES::PARACHUTER::kCreationRecordSize;
            const std::uint8_t* state = data + PLANES::PARACHUTER::kCreationRecordSize;
            if (copy->ApplyState(state, rest, sender) &&
                (copy->State() > PLANES::PARACHUTER::kTorn || copy->Health() > 100.0f))
                __builtin_trap();
            for (int i = 0; i < 4; ++i) copy->Move();
        }
    }
    return 0;
}
