#pragma once

// The four store tables "PLANES\WPN\BOMBTBL.TBB", "ROCKTBL.TBR",
// "FUELTBL.TBF" and "TORPTBL.TBT": the physical and drawn data of every
// bomb, rocket, drop tank and torpedo, loaded once at start and shared
// read-only. Each file (little-endian) is an unsigned 16-bit record count
// followed by fixed-size records; every record starts with its kind byte
// and a key byte (the nation, or a drop tank's selector). A lookup answers
// the record of the kind and key, else the kind's first record. Only the
// whole records the file holds are read, and names end at their field's
// width even without a terminator.

#include <cstddef>
#include <cstdint>
#include <vector>

struct BOMB_TABLE_RECORD {
    static constexpr int kBytes = 288;
    static constexpr int kKindLimit = 6;
    static constexpr int kKeyLimit = 15;
    static constexpr const char* kPath = "PLANES\\WPN\\BOMBTBL.TBB";
    std::uint8_t kind = 0;
    std::uint8_t country = 0;
    std::uint16_t mass = 0;     // kg
    std::uint16_t calibre = 0;  // mm
    std::uint16_t length = 0;   // cm
    std::int32_t charge = 0;
    std::uint8_t blastRadius = 0;  // m
    char modelName[241 + 1] = {};
    char displayName[34 + 1] = {};  // the name the plane-arming screen shows
    std::uint8_t Key() const { return country; }
    static BOMB_TABLE_RECORD Decode(const unsigned char* r);
};

struct ROCKET_TABLE_RECORD {
    static constexpr int kBytes = 526;
    static constexpr int kKindLimit = 4;
    static constexpr int kKeyLimit = 15;
    static constexpr const char* kPath = "PLANES\\WPN\\ROCKTBL.TBR";
    std::uint8_t kind = 0;
    std::uint8_t country = 0;
    std::uint16_t mass = 0;     // kg; the motor's thrust is 80 x mass
    std::uint16_t calibre = 0;  // mm
    std::uint16_t charge = 0;
    std::uint16_t burnSteps = 0;
    std::uint8_t scatter = 0;  // bit 0 is also the rocket's default fuse option
    char carriedModelName[241 + 1] = {};
    char flightModelName[241 + 1] = {};
    char displayName[31 + 1] = {};
    std::uint8_t Key() const { return country; }
    bool DefaultFuse() const { return (scatter & 1u) != 0; }
    static ROCKET_TABLE_RECORD Decode(const unsigned char* r);
};

struct DROP_TANK_TABLE_RECORD {
    static constexpr int kBytes = 248;
    static constexpr int kKindLimit = 2;
    static constexpr int kKeyLimit = 63;
    static constexpr const char* kPath = "PLANES\\WPN\\FUELTBL.TBF";
    std::uint8_t kind = 0;       // 1 up to 400 of capacity, 2 larger
    std::uint8_t key = 0;        // the plane type's drop-tank selector
    std::uint8_t emptyMass = 0;  // kg
    std::uint8_t calibre = 0;    // cm
    std::uint16_t length = 0;    // cm
    char modelName[242 + 1] = {};
    std::uint8_t Key() const { return key; }
    static DROP_TANK_TABLE_RECORD Decode(const unsigned char* r);
};

struct TORPEDO_TABLE_RECORD {
    static constexpr int kBytes = 528;
    static constexpr int kKindLimit = 2;
    static constexpr int kKeyLimit = 15;
    static constexpr const char* kPath = "PLANES\\WPN\\TORPTBL.TBT";
    std::uint8_t kind = 0;
    std::uint8_t country = 0;
    std::uint16_t mass = 0;     // kg
    std::uint16_t calibre = 0;  // mm
    std::uint16_t length = 0;   // cm
    std::uint16_t charge = 0;
    std::uint16_t runSteps = 0;
    std::uint16_t runSpeed = 0;  // cm/s
    char modelName[241 + 1] = {};
    char runModelName[241 + 1] = {};
    char displayName[32 + 1] = {};
    std::uint8_t Key() const { return country; }
    static TORPEDO_TABLE_RECORD Decode(const unsigned char* r);
};

template <class RECORD>
class STORE_TABLE {
public:
    // Frees the table, then reads the whole records present; false (and an
    // empty table) for fewer than 3 bytes or a count of 0.
    bool Load(const unsigned char* bytes, std::size_t size);
    void Free() { records_.clear(); }
    int Count() const { return static_cast<int>(records_.size()); }
    // The record of the kind and key, else the kind's first; none for kind
    // 0, a kind or key above the table's limits or no record of the kind.
    const RECORD* Find(unsigned kind, unsigned key) const;

private:
    std::vector<RECORD> records_;
};

using BOMB_TABLE = STORE_TABLE<BOMB_TABLE_RECORD>;
using ROCKET_TABLE = STORE_TABLE<ROCKET_TABLE_RECORD>;
using DROP_TANK_TABLE = STORE_TABLE<DROP_TANK_TABLE_RECORD>;
using TORPEDO_TABLE = STORE_TABLE<TORPEDO_TABLE_RECORD>;

extern template class STORE_TABLE<BOMB_TABLE_RECORD>;
extern template class STORE_TABLE<ROCKET_TABLE_RECORD>;
extern template class STORE_TABLE<DROP_TANK_TABLE_RECORD>;
extern template class STORE_TABLE<TORPEDO_TABLE_RECORD>;

// The program's store tables.
BOMB_TABLE& LoadedBombTable();
ROCKET_TABLE& LoadedRocketTable();
DROP_TANK_TABLE& LoadedDropTankTable();
TORPEDO_TABLE& LoadedTorpedoTable();

// What loads a store table by its path when a rack is built and finds the
// table still empty (the program installs its data reader; null: none).
using STORE_TABLE_LOADER = void (*)(const char* path);
void SetStoreTableLoader(STORE_TABLE_LOADER loader);
// Each empty table loaded through the loader, in the order bombs, rockets,
// drop tanks, torpedoes, stopping at the first that stays empty: false
// then. Without a loader the tables are taken as they are (true).
bool LoadMissingStoreTables();

// Lookups in the program's tables; kind and key are taken as bytes.
const BOMB_TABLE_RECORD* FindBombRecord(int kind, int nation);
const ROCKET_TABLE_RECORD* FindRocketRecord(int kind, int nation);
const DROP_TANK_TABLE_RECORD* FindDropTankRecord(int kind, int key);
const TORPEDO_TABLE_RECORD* FindTorpedoRecord(int kind, int nation);

// The model names of the records found, or none.
const char* GetBombModelName(int kind, int nation);
const char* GetRocketCarriedModelName(int kind, int nation);
const char* GetRocketFlightModelName(int kind, int nation);
const char* GetDropTankModelName(int kind, int key);
const char* GetTorpedoModelName(int kind, int nation);
const char* GetTorpedoRunModelName(int kind, int nation);
