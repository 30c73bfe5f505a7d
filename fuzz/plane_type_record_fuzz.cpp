// A plane type's record (".pli") from arbitrary bytes: the fixed fields, the
// string lengths and the names after them, its gunner-position table, and
// its break-up block with the choice of a break level in each group. A read
// outside the bytes is a finding; every name read must end inside them.

#include <cstring>
#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "planes/core/plane_type_record.h"
#include "planes/damage/plane_break_levels.h"
#include "planes/weapons/plane_gunners.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    // A copy of exactly the input's size, so a read past it is caught.
    const std::vector<unsigned char> bytes(data, data + size);
    PLANES::PLANE_TYPE_RECORD record;
    std::string error;
    if (PLANES::ReadPlaneTypeRecord(bytes.data(), static_cast<int>(bytes.size()), record, error)) {
        for (const char* name : {record.modelName, record.displayName, record.shortName,
                                 record.secondModelName, record.extraName, record.shadowName})
            if (name != nullptr)
                (void)std::strlen(name);
    }
    std::vector<PLANES::GUNNER_POSITION> positions;
    if (PLANES::ReadGunnerPositions(bytes.data(), static_cast<int>(bytes.size()), positions, error) &&
        positions.size() > static_cast<std::size_t>(PLANES::kMaxGunnerPositions))
        __builtin_trap();
    PLANES::PLN_BREAK_TABLE table;
    if (PLANES::ReadBreakTable(bytes.data(), static_cast<int>(bytes.size()), table, error)) {
        const PLANES::PLN_BREAK_LEVELS& m = table.model;
        float pending = -3.0f, current = -9.0f;
        (void)PLANES::SelectLateralLevel(m.wing, m.counts[0], table.outermostWing, true, 5.0f, pending,
                                         current);
        pending = 1.0f, current = 9.0f;
        (void)PLANES::SelectFinLevel(m.fin, m.counts[3], table.highestFin, pending, current);
        pending = -2.0f, current = -9.0f;
        (void)PLANES::SelectRearLevel(table, 9.0f, pending, current);
        pending = 2.0f, current = 9.0f;
        (void)PLANES::SelectFrontLevel(table, 9.0f, pending, current);
    }
    return 0;
}
