/*
 * Turns the bytes of the gun table into checked records and finds a gun's record by its id. Load
 * empties the table first and fills it only if the count, the size and each record pass, so a
 * refusal leaves no table at all. The guns reach the one shared table through LoadedGunTable and
 * copy what Find gives them.
 */
#include "flight/stores/gun_table.h"

#include <bit>
#include <cstdio>

#include "core/base/byte_order.h"

namespace {

// Must stay equal to PLN_GUN_FIELDS::kBeltEntries, since BuildBelt leaves a longer belt blank.
constexpr int kBeltEntries = 10;

float FloatAt(const unsigned char* p) {
    return std::bit_cast<float>(CORE::LoadLE32(p));
}

// The field's name and value when it lies outside low..high (a NaN never
// lies inside).
bool OutOfRange(const char* name, float value, float low, float high, std::string& why) {
    if (value >= low && value <= high)
        return false;
    char text[96];
    std::snprintf(text, sizeof text, "%s %g is outside %g to %g", name, static_cast<double>(value),
                  static_cast<double>(low), static_cast<double>(high));
    // Written only on failure, so an empty string tells CheckRecord's caller that the record
    // passed.
    why = text;
    return true;
}

// What is wrong with a record's values, empty when nothing is.
std::string CheckRecord(const GUN_TABLE_RECORD& r) {
    std::string why;
    if (OutOfRange("roundMass", r.roundMass, 0.0f, 100.0f, why) ||
        OutOfRange("roundEnergy", r.roundEnergy, 0.0f, 1e6f, why) ||
        OutOfRange("specialCharge", r.specialCharge, 0.0f, 1e6f, why) ||
        OutOfRange("projectileScale", r.projectileScale, 0.0f, 100.0f, why))
        return why;
    if (r.minBeltLength > kBeltEntries)
        return "minBeltLength " + std::to_string(r.minBeltLength) + " is longer than the belt's " +
               std::to_string(kBeltEntries) + " entries";
    return why;
}

// Answers false in each case, so Load can return its result directly.
bool Refuse(std::string* refusal, const std::string& why) {
    if (refusal != nullptr)
        *refusal = why;
    return false;
}

}  // namespace

bool GUN_TABLE::Load(const unsigned char* bytes, std::size_t size, std::string* refusal) {
    Free();
    if (bytes == nullptr || size < 4)
        return Refuse(refusal, "no record count");
    const std::int32_t count = CORE::LoadLEInt32(bytes);
    // Checked before the count is cast to size_t, where a negative value would become huge.
    if (count < 1 || count > kMaxRecords)
        return Refuse(refusal, "a record count of " + std::to_string(count) + ", not 1 to " +
                                   std::to_string(kMaxRecords));
    // Two records need 4 + 2 * 84 = 172 bytes; extra bytes at the end are accepted.
    if (size < 4 + static_cast<std::size_t>(kRecordBytes) * static_cast<std::size_t>(count))
        return Refuse(refusal, std::to_string(count) + " records counted, fewer in the file");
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
        const std::string why = CheckRecord(record);
        if (!why.empty()) {
            // Drops the records already read as well, so no partly filled table remains.
            Free();
            return Refuse(refusal, "record " + std::to_string(i + 1) + ": " + why);
        }
    }
    return true;
}

// The pointer leads into records_ and is invalid after the next Load or Free. Among records with
// the same id the earliest wins.
const GUN_TABLE_RECORD* GUN_TABLE::Find(int id) const {
    if (id <= 0 || records_.empty())
        return nullptr;
    for (const GUN_TABLE_RECORD& record : records_)
        if (record.gunId == id)
            return &record;
    return &records_.front();
}

GUN_TABLE& LoadedGunTable() {
    // Created empty on the first call; until a Load succeeds, Find answers null.
    static GUN_TABLE table;
    return table;
}
