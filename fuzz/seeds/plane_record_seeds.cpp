// Seeds of the plane's network records, written by the planes' own writers:
// a creation record, state records of both sizes and message 73, and a
// parachutist's creation record followed by its state record.

#include <cstdint>
#include <memory>
#include <string>

#include "planes/crew/parachutist.h"
#include "planes/replication/plane_replication.h"
#include "seeds.h"

namespace SEEDS {

namespace {

// The explicit size keeps zero bytes inside the record, where a plain C string would end at the
// first one. It must not exceed the buffer behind the pointer.
std::string Bytes(const std::uint8_t* bytes, int size) {
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

}  // namespace

void WritePlaneRecordSeeds() {
    PLANES::PLANE_CREATE_RECORD create;
    create.kind = PLANES::kGunnerPlaneObjectKind;
    create.camp = 3;
    create.playerPlane = true;
    create.networkCode = 17;
    create.rackWords[1][0] = 0x01020304u;
    // Shared by the four plane records below, each saved with its own size constant before the
    // next is written. The buffer must hold the largest of them.
    std::uint8_t out[PLANES::kGunnerPlaneStateRecordSize] = {};
    PLANES::WritePlaneCreateRecord(create, out);
    Save("plane_records", "create", Bytes(out, PLANES::kPlaneCreateRecordSize));

    PLANES::PLANE_STATE_RECORD state;
    const float position[3] = {1200.0f, -3400.0f, 850.0f};
    for (int i = 0; i < 3; ++i) state.position[i] = position[i];
    state.velocity[2] = 95.5f;
    state.rates[0] = 0.3f;
    state.phase = 1;
    state.enginesRunning = 3;
    state.gear = 2;
    state.cargoDoor = 1;
    state.roll = -0.25f;
    state.throttleCodes[0] = PLANES::ThrottleCode(1.1f);
    // Bits 0 and 8 are set.
    state.cutMask = 0x101;
    state.cutCodes[0] = 40;
    PLANES::WritePlaneState(state, false, out);
    Save("plane_records", "state", Bytes(out, PLANES::kPlaneStateRecordSize));
    // The same state is written again with the flag set to true, so both records agree in the
    // fields assigned above, and these two are added for the longer one.
    state.viewedGunner = 2;
    state.gunDirection[0] = 0x45;
    PLANES::WritePlaneState(state, true, out);
    Save("plane_records", "gunner_state", Bytes(out, PLANES::kGunnerPlaneStateRecordSize));

    PLANES::PLANE_SUPPLIES supplies;
    // 300 does not fit in one byte.
    supplies.objectNumber = 300;
    const float fuel[4] = {10.0f, 9.0f, 7.0f, 8.0f};
    for (int i = 0; i < 4; ++i) supplies.fuelGroups[i] = fuel[i];
    supplies.ammunitionMass = 120.0f;
    supplies.cargoAmount = 6;
    PLANES::WriteSupplies(supplies, out);
    Save("plane_records", "supplies", Bytes(out, PLANES::kSuppliesMessageSize));
    // The ten listed bytes start the record and the language sets the rest to zero.
    std::uint8_t creation[PLANES::PARACHUTER::kCreationRecordSize] = {0x32, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 1};
    // The saved bytes come from the object built here, not from the array above. If no object is
    // returned, this seed is skipped and the others remain.
    if (std::unique_ptr<PLANES::PARACHUTER> copy =
            PLANES::PARACHUTER::FromCreationRecord(creation, sizeof creation, 0)) {
        const PLANES::PARACHUTER::CREATION_RECORD made = copy->CreationRecord();
        // Hides the plane's state of the same name inside this block.
        const PLANES::PARACHUTER::STATE_RECORD state = copy->StateRecord();
        // The two records follow each other with no length between them, so a reader must know the
        // creation record's size to find the state.
        Save("plane_records", "parachutist",
             Bytes(made.data(), static_cast<int>(made.size())) +
                 Bytes(state.data(), static_cast<int>(state.size())));
    }
}

}  // namespace SEEDS
