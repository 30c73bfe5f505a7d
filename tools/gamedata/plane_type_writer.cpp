/*
 * Builds a plane type's binary record from its text source: a block of 1112 bytes of fixed fields,
 * then the names as zero-terminated strings. WritePlaneTypeRecord splits each line at its first
 * '=', puts the six known names in one array and other keys in a map of number rows, and
 * StoreFields then places the rows by the field table. The lengths and the shadow flag come from
 * the names themselves and are written last. The field tables are built on first use and shared by
 * later calls.
 */
#include "gamedata/plane_type_writer.h"

#include <map>
#include <memory>
#include <string>

namespace GAMEDATA {
namespace {

using K = PHYS_KIND;

constexpr int kStringsAt = 1112;
// Five 16-bit lengths fill 528 to 537, so the shadow flag follows directly at 538 and ends where
// drawFactor starts at 540.
constexpr int kStringLengthsAt = 528;
constexpr int kShadowFlagAt = 538;

// The names in the order they follow the fixed fields.
const char* const kNames[] = {"model", "display", "short", "secondModel", "cockpit", "shadow"};
// The order of kNames carries meaning: indexes 0 to 3 must be given, 0 to 4 have a length slot,
// and 5 has the flag instead.
constexpr int kRequiredNames = 4;

// -1 marks the key as a numeric field; StoreFields later decides whether such a field exists.
int NameIndex(const std::string& key) {
    for (int i = 0; i < 6; ++i)
        if (key == kNames[i])
            return i;
    return -1;
}

// The gunner-position records: ten of 56 bytes, each field named
// "gunner<n><Field>" (its turret's ids, the limits' switches, skill and
// count, the limits, the rest direction, the data word and the eye).
constexpr int kGunnerPositions = 10;
// Ten records of 56 bytes run from 544 up to 1104, exactly where gunnerCount begins, so neither
// number can grow alone.
constexpr int kGunnerRecordsAt = 544;
constexpr int kGunnerRecordSize = 56;
// The offset counts from the start of one gunner's record, not of the whole image.
struct GUNNER_FIELD {
    const char* name;
    int offset;
    K kind;
    int count;
};
// Ids: the gun number, the elevating, traversing and first muzzle node ids.
// Flags: elevation limited, traverse limited, skill (0..4), count.
constexpr GUNNER_FIELD kGunnerFields[] = {
    {"Ids", 0, K::kUint8, 4},       {"Flags", 4, K::kUint8, 4}, {"Elevation", 8, K::kFloat, 2},
    {"Traverse", 16, K::kFloat, 2}, {"Rest", 24, K::kFloat, 3}, {"Data", 36, K::kInt32, 1},
    {"Eye", 40, K::kFloat, 3},
};

// The names outlive every use: they are made once, for the field table.
const char* GunnerFieldName(int n, const char* field) {
    // The field table keeps bare pointers. Each string has its own heap object, so its characters
    // stay in place when the vector grows.
    static std::vector<std::unique_ptr<std::string>> names;
    names.push_back(std::make_unique<std::string>("gunner" + std::to_string(n) + field));
    return names.back()->c_str();
}

// Low byte first on any host; both bytes must already exist in the image.
void Put16(std::string& image, int at, int value) {
    image[static_cast<std::size_t>(at)] = static_cast<char>(value & 0xFF);
    image[static_cast<std::size_t>(at) + 1] = static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

// The table leaves out 528 to 539, filled from the names, and 544 to 1103, the gunner records.
const std::vector<PHYS_FIELD_INFO>& PlaneTypeFields() {
    static const std::vector<PHYS_FIELD_INFO> fields = {
        {"typeId", 0, K::kInt32, 1},
        {"country", 4, K::kInt32, 1},
        {"flags", 10, K::kUint16, 1},
        {"networkCode", 12, K::kInt16, 1},
        {"cost", 14, K::kInt16, 1},
        {"serviceDate", 16, K::kFloat, 1},
        {"parkingSize", 20, K::kUint8, 1},
        {"movingPartsKind", 21, K::kUint8, 1},
        {"displayOrder", 22, K::kInt16, 1},
        {"carrierCapable", 24, K::kUint8, 1},
        {"carrierFlag", 25, K::kUint8, 1},
        {"viewKind", 26, K::kUint8, 1},
        {"cockpitPartsKind", 27, K::kUint8, 1},
        {"wingGearRoot", 28, K::kFloat, 1},
        {"breakLimits", 32, K::kFloat, 7},
        {"breakLevelCounts", 60, K::kUint8, 4},
        {"cockpitBreakLevelCounts", 92, K::kUint8, 4},
        {"wingBreakLevels", 96, K::kFloat, 18},
        {"fuselageBreakLevels", 168, K::kFloat, 12},
        {"stabiliserBreakLevels", 216, K::kFloat, 12},
        {"finBreakLevels", 264, K::kFloat, 12},
        {"cockpitWingBreakLevels", 312, K::kFloat, 18},
        {"cockpitFuselageBreakLevels", 384, K::kFloat, 12},
        {"cockpitStabiliserBreakLevels", 432, K::kFloat, 12},
        {"cockpitFinBreakLevels", 480, K::kFloat, 12},
        {"drawFactor", 540, K::kFloat, 1},
        {"gunnerCount", 1104, K::kUint8, 1},
        {"suspensionKind", 1105, K::kUint8, 1},
        {"openCockpit", 1106, K::kUint8, 1},
    };
    return fields;
}

// For example "gunner2Elevation" lands at 544 + 56 * 2 + 8 = 664.
const std::vector<PHYS_FIELD_INFO>& PlaneTypeFieldsWithGunners() {
    static const std::vector<PHYS_FIELD_INFO> fields = [] {
        std::vector<PHYS_FIELD_INFO> all = PlaneTypeFields();
        for (int n = 0; n < kGunnerPositions; ++n)
            for (const GUNNER_FIELD& f : kGunnerFields)
                all.push_back({GunnerFieldName(n, f.name),
                               kGunnerRecordsAt + kGunnerRecordSize * n + f.offset, f.kind, f.count});
        return all;
    }();
    return fields;
}

// The record is assigned only after every check has passed, so a failure leaves the caller's
// string as it was.
bool WritePlaneTypeRecord(const std::string& source, std::string* record, std::string* error) {
    std::map<std::string, std::vector<double>> values;
    std::string names[6];
    bool given[6] = {};
    const bool read = ForEachSourceLine(source, [&](const std::string& where, const std::string& line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            *error = where + "expected 'name = value'";
            return false;
        }
        const std::string key = TrimSpace(line.substr(0, equals));
        const std::string value = TrimSpace(line.substr(equals + 1));
        const int name = NameIndex(key);
        // The given flags are tested rather than the text, so an empty "cockpit =" followed by a
        // second cockpit line still counts as a repeat.
        if (name >= 0 ? given[name] : values.count(key) != 0) {
            *error = where + key + " given twice";
            return false;
        }
        if (name >= 0) {
            names[name] = value;
            given[name] = true;
            return true;
        }
        std::vector<double> row;
        if (!ParseNumbers(value, &row)) {
            *error = where + "expected 'name = numbers'";
            return false;
        }
        values[key] = row;
        return true;
    });
    if (!read)
        return false;
    // An empty value fails here just like a missing line.
    for (int i = 0; i < kRequiredNames; ++i) {
        if (names[i].empty()) {
            *error = std::string("no ") + kNames[i] + " name";
            return false;
        }
    }
    // Zero-filled at full size first: fields the source doesn't mention stay 0, and the names
    // appended later start at 1112.
    std::string out(kStringsAt, '\0');
    if (!StoreFields(out, 0, PlaneTypeFieldsWithGunners(), values, "plane type", error))
        return false;
    for (int i = 0; i < 6; ++i) {
        // An absent cockpit name has length 0; the shadow has a flag only.
        if (i >= kRequiredNames && names[i].empty())
            continue;
        // The length includes the closing zero: "abc" as the model stores 4 at 528.
        if (i < 5)
            Put16(out, kStringLengthsAt + 2 * i, static_cast<int>(names[i].size()) + 1);
        else
            Put16(out, kShadowFlagAt, 1);
        // The shadow's text is appended too, directly after secondModel when there is no cockpit
        // name.
        out += names[i];
        out += '\0';
    }
    *record = std::move(out);
    return true;
}

}  // namespace GAMEDATA
