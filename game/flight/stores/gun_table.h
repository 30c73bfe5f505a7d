#pragma once

// The gun table "PLANES\WPN\GUNSTBL.TBG": the ballistic data of each gun
// type, loaded once at start and shared read-only by every plane's guns.
// The file (little-endian) is an int32 record count of 1 to 100 followed
// by that many 84-byte records; the fields read are listed below, the
// other bytes are not interpreted. A file shorter than its records, or a
// record with a value no gun can have, is refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GUN_TABLE_RECORD {
    std::uint16_t gunId = 0;         // offset 0: the gun type, 1 and up
    std::uint32_t gunKind = 0;       // offset 4: 0..4 select the round kinds' factors
    float roundMass = 0.0f;          // offset 28: kg
    float roundEnergy = 0.0f;        // offset 36: hit energy of a plain round
    float specialCharge = 0.0f;      // offset 40: charge of explosive rounds
    float projectileScale = 0.0f;    // offset 44: the drawn round's scale
    std::uint8_t minBeltLength = 0;  // offset 52: belt entries, at most the belt's 10
};

class GUN_TABLE {
public:
    static constexpr int kRecordBytes = 84;
    static constexpr int kMaxRecords = 100;
    static constexpr const char* kPath = "PLANES\\WPN\\GUNSTBL.TBG";

    // Frees the table, then reads the file's records; false (and no table)
    // for a count outside 1..100, a file shorter than its records or a value
    // out of its range (a round's mass 0 to 100 kg, its energy and
    // charge 0 to 1e6, the drawn scale 0 to 100, the belt at most 10
    // entries), what is wrong in *refusal when given.
    bool Load(const unsigned char* bytes, std::size_t size, std::string* refusal = nullptr);
    void Free() { records_.clear(); }
    int Count() const { return static_cast<int>(records_.size()); }
    // None for an id of 0 or below or without a table; the first record
    // whose gunId matches, else the table's first record.
    const GUN_TABLE_RECORD* Find(int id) const;

private:
    std::vector<GUN_TABLE_RECORD> records_;
};

// The program's one gun table, which the guns find their records in.
GUN_TABLE& LoadedGunTable();
