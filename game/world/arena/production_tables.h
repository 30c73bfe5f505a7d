#pragma once

// The three production files of a terrain ("Table.prs" storage kinds,
// "Table.prp" resource producer kinds, "Table.pup" unit producer kinds):
// records of little-endian int32 fields without a header, as many as whole
// records fit in the file. A record whose columns lie outside 0..31 is kept
// in its place but marked unusable, so that production numbers naming it
// make no member.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace PRODUCTION {

inline constexpr int kColumns = 32;

struct STORAGE_KIND {
    static constexpr int kSize = 8;
    std::int32_t column = 0;
    std::int32_t capacity = 0;
    bool usable = true;
};

struct PRODUCER_KIND {
    static constexpr int kSize = 16;
    std::int32_t column = 0;
    std::int32_t capacity = 0;
    std::int32_t rate = 0;
    std::int32_t radius = 0;
    bool usable = true;
};

struct UNIT_KIND {
    static constexpr int kSize = 24;
    std::int32_t unitColumn = 0;
    std::int32_t consumedColumn = 0;
    std::int32_t capacity = 0;
    std::int32_t rate = 0;
    std::int32_t reach = 0;
    std::uint32_t extrasMask = 0;
    bool usable = true;
};

struct PRODUCTION_TABLES {
    std::vector<STORAGE_KIND> storages;
    std::vector<PRODUCER_KIND> producers;
    std::vector<UNIT_KIND> units;
};

std::vector<STORAGE_KIND> ReadStorageKinds(const std::uint8_t* bytes, std::size_t size);
std::vector<PRODUCER_KIND> ReadProducerKinds(const std::uint8_t* bytes, std::size_t size);
std::vector<UNIT_KIND> ReadUnitKinds(const std::uint8_t* bytes, std::size_t size);

}  // namespace PRODUCTION
