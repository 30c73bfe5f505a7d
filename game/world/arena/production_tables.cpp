/*
 * Turns the raw bytes of the three production tables into vectors of records, kept in file order.
 * The public readers share one loop, which cuts the buffer into pieces of the record type's kSize
 * and passes them to that type's decoder. The decoders pick fields by index and set the usable
 * flag from the column range alone.
 */
#include "world/arena/production_tables.h"

namespace PRODUCTION {

namespace {

// Builds the value from single bytes, so the host's byte order and the buffer's alignment don't
// matter: 2C 01 00 00 gives 300.
std::int32_t Int(const std::uint8_t* bytes, int field) {
    const std::uint8_t* at = bytes + 4 * field;
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
        static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

bool ColumnInRange(std::int32_t column) {
    return column >= 0 && column < kColumns;
}

template <typename KIND, KIND (*Decode)(const std::uint8_t*)>
std::vector<KIND> ReadAll(const std::uint8_t* bytes, std::size_t size) {
    std::vector<KIND> kinds;
    if (bytes == nullptr)
        return kinds;
    // The division drops an incomplete tail, so no decoder reads past the end: 20 bytes of 8-byte
    // records give two.
    const std::size_t count = size / KIND::kSize;
    kinds.reserve(count);
    for (std::size_t i = 0; i < count; ++i) kinds.push_back(Decode(bytes + i * KIND::kSize));
    return kinds;
}

STORAGE_KIND DecodeStorage(const std::uint8_t* bytes) {
    STORAGE_KIND kind;
    kind.column = Int(bytes, 0);
    kind.capacity = Int(bytes, 1);
    kind.usable = ColumnInRange(kind.column);
    return kind;
}

PRODUCER_KIND DecodeProducer(const std::uint8_t* bytes) {
    PRODUCER_KIND kind;
    kind.column = Int(bytes, 0);
    kind.capacity = Int(bytes, 1);
    kind.rate = Int(bytes, 2);
    kind.radius = Int(bytes, 3);
    kind.usable = ColumnInRange(kind.column);
    return kind;
}

UNIT_KIND DecodeUnit(const std::uint8_t* bytes) {
    UNIT_KIND kind;
    kind.unitColumn = Int(bytes, 0);
    kind.consumedColumn = Int(bytes, 1);
    kind.capacity = Int(bytes, 2);
    kind.rate = Int(bytes, 3);
    kind.reach = Int(bytes, 4);
    // The cast keeps the bit pattern, so a mask with bit 31 set survives the signed read.
    kind.extrasMask = static_cast<std::uint32_t>(Int(bytes, 5));
    // One column out of range is enough to make the record unusable.
    kind.usable = ColumnInRange(kind.unitColumn) && ColumnInRange(kind.consumedColumn);
    return kind;
}

}  // namespace

std::vector<STORAGE_KIND> ReadStorageKinds(const std::uint8_t* bytes, std::size_t size) {
    return ReadAll<STORAGE_KIND, DecodeStorage>(bytes, size);
}

std::vector<PRODUCER_KIND> ReadProducerKinds(const std::uint8_t* bytes, std::size_t size) {
    return ReadAll<PRODUCER_KIND, DecodeProducer>(bytes, size);
}

std::vector<UNIT_KIND> ReadUnitKinds(const std::uint8_t* bytes, std::size_t size) {
    return ReadAll<UNIT_KIND, DecodeUnit>(bytes, size);
}

}  // namespace PRODUCTION
