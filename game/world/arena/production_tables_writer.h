#pragma once

// The bytes of the three production files, for tests, fuzz seeds and the
// data tool (header only, so the data tool needs no world library).

#include <cstdint>
#include <string>
#include <vector>

#include "world/arena/production_tables.h"

namespace PRODUCTION {

namespace WRITER {

inline void Put(std::string& out, std::int32_t value) {
    for (int byte = 0; byte < 4; ++byte)
        out.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * byte)) & 0xFFu));
}

}  // namespace WRITER

inline std::string WriteStorageKinds(const std::vector<STORAGE_KIND>& kinds) {
    std::string out;
    for (const STORAGE_KIND& kind : kinds)
        for (std::int32_t field : {kind.column, kind.capacity}) WRITER::Put(out, field);
    return out;
}

inline std::string WriteProducerKinds(const std::vector<PRODUCER_KIND>& kinds) {
    std::string out;
    for (const PRODUCER_KIND& kind : kinds)
        for (std::int32_t field : {kind.column, kind.capacity, kind.rate, kind.radius})
            WRITER::Put(out, field);
    return out;
}

inline std::string WriteUnitKinds(const std::vector<UNIT_KIND>& kinds) {
    std::string out;
    for (const UNIT_KIND& kind : kinds)
        for (std::int32_t field : {kind.unitColumn, kind.consumedColumn, kind.capacity, kind.rate, kind.reach,
                                   static_cast<std::int32_t>(kind.extrasMask)})
            WRITER::Put(out, field);
    return out;
}

}  // namespace PRODUCTION
