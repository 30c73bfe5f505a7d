/*
 * Turns a little-endian block, a record count followed by fixed-size records, into a list of guns
 * in one shared table that is searched by gun id.
 */
#include "flight/gun_table.h"

#include <bit>

#include "core/base/byte_order.h"

namespace {

float FloatAt(const unsigned char* p) {
    return std::bit_cast<float>(CORE::LoadLE32(p));
}

}  // namespace

bool GUN_TABLE::Load(const unsigned char* bytes, std::size_t size) {
    Free();
    if (bytes == nullptr || size < 4)
        return false;
    const std::int32_t count = CORE::LoadLEInt32(bytes);
    // The count is bounded before it sizes anything. The block may be longer than its records
    // need, but not shorter.
    if (count < 1 || count > kMaxRecords ||
        size < 4 + static_cast<std::size_t>(kRecordBytes) * static_cast<std::size_t>(count))
        return false;
    records_.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const unsigned char* r = bytes + 4 + kRecordBytes * i;
        GUN_TABLE_RECORD& record = records_[i];
        record.gunId = static_cast<std::uint16_t>(CORE::LoadLE16(r));
        record.gunKind = CORE::LoadLE32(r + 4);
        record.roundMass = FloatAt(r + 28);
        record.roundEnergy = FloatAt(r + 36);
        record.specialCharge = FloatAt(r + 40);
        record.projectileScale = FloatAt(r + 44);
        record.minBeltLength = r[52];
    }
    return true;
}

const GUN_TABLE_RECORD* GUN_TABLE::Find(int id) const {
    if (id <= 0 || records_.empty())
        return nullptr;
    for (const GUN_TABLE_RECORD& record : records_)
        if (record.gunId == id)
            return &record;
    // An id that no record carries gets the first record, so a non-null result doesn't prove a
    // match.
    return &records_.front();
}

GUN_TABLE& LoadedGunTable() {
    static GUN_TABLE table;
    return table;
}
