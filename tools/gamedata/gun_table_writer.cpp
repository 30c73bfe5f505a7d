/*
 * Reads gun records from text and packs them into a counted table of fixed-size records. The text
 * reader only gathers named rows of numbers per record; the packer then checks the number of
 * records and stores each field through the same routine that the flight data uses. Records keep
 * the order of the source.
 */
#include "gamedata/gun_table_writer.h"

#include <sstream>

namespace GAMEDATA {

// Offsets count from the start of a record. Bytes that no entry covers, such as 8 to 27, remain
// zero in the table.
const std::vector<PHYS_FIELD_INFO>& GunTableFields() {
    using K = PHYS_KIND;
    static const std::vector<PHYS_FIELD_INFO> fields = {
        {"gunId", 0, K::kUint16, 1, "id"},
        {"gunKind", 4, K::kUint32, 1, "code: 0..4 select the round kinds' factors"},
        {"roundMass", 28, K::kFloat, 1, "kg"},
        {"roundEnergy", 36, K::kFloat, 1, "hit energy of a plain round"},
        {"specialCharge", 40, K::kFloat, 1, "charge of an explosive round"},
        {"projectileScale", 44, K::kFloat, 1, "factor of the drawn round's size"},
        {"minBeltLength", 52, K::kUint8, 1, "belt entries, at most 10"},
    };
    return fields;
}

bool WriteGunTable(const std::vector<std::map<std::string, std::vector<double>>>& records, std::string* table,
                   std::string* error) {
    if (records.empty() || records.size() > static_cast<std::size_t>(kGunTableMaxRecords)) {
        *error = "a gun table holds 1 to " + std::to_string(kGunTableMaxRecords) + " records, not " +
                 std::to_string(records.size());
        return false;
    }
    // Two records make 4 + 2 * 84 = 172 bytes, the second starting at 88. The zero fill is also
    // the value of every field a record leaves out.
    std::string out(4 + kGunTableRecordBytes * records.size(), '\0');
    const std::size_t count = records.size();
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
    for (std::size_t i = 0; i < count; ++i) {
        if (!StoreFields(out, 4 + kGunTableRecordBytes * static_cast<int>(i), GunTableFields(), records[i],
                         "gun", error))
            return false;
    }
    *table = std::move(out);
    return true;
}

bool WriteGunTableSource(const std::string& source, std::string* table, std::string* error) {
    std::vector<std::map<std::string, std::vector<double>>> records;
    std::istringstream in(source);
    std::string line;
    // Counts blank and comment lines too, so that the number in a message matches the source.
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        line = TrimSpace(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line == "[gun]") {
            records.emplace_back();
            continue;
        }
        const std::size_t equals = line.find('=');
        std::vector<double> row;
        // A field line before the first [gun] has no record to go to and is refused. The '=' is
        // tested before the value is cut out, as the cut relies on it.
        if (records.empty() || equals == std::string::npos || !ParseNumbers(line.substr(equals + 1), &row)) {
            *error = where + "expected [gun] or 'name = numbers' inside a [gun] record";
            return false;
        }
        const std::string key = TrimSpace(line.substr(0, equals));
        // emplace leaves an existing entry alone and reports it, so a repeated field is an error
        // instead of a silent replacement. Names and counts are checked later, when the record is
        // stored.
        if (!records.back().emplace(key, row).second) {
            *error = where + key + " given twice";
            return false;
        }
    }
    return WriteGunTable(records, table, error);
}

}  // namespace GAMEDATA
