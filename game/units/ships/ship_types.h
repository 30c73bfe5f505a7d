#pragma once

// The ship types of the game data: every "AIUNITS\*.spd" of the mounted
// archives with the hull, damage-box, sections and wake files its record
// names (texts of the game's text table), each read from the type's own
// copy of the file: a type may outlive the archive (the program's parts
// live from one program run to the next in one process). A type whose
// files are missing, name a place outside the data tree, or are refused by
// their checks is not registered (a log line says why). Types make single
// ships and groups of up to 15 out of a harbour of their country, answer the
// server's object and cost rows, and hold the ships' speed factor.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "units/ships/ship_records.h"
#include "units/ships/ship_unit.h"

namespace AI {

struct SHIPINFO {
    SHIPINFO() = default;
    // The records point into the type's own file copies.
    SHIPINFO(const SHIPINFO&) = delete;
    SHIPINFO& operator=(const SHIPINFO&) = delete;

    std::string name;
    SHIP_TYPE_RECORD record;
    SHIP_HULL_RECORD hull;
    SHIP_BOX_PARAMS box;
    SHIP_SECTIONS_DESC sections;
    const std::uint8_t* wake = nullptr;
    std::size_t wakeBytes = 0;
    float speedFactor = 1.0f;
    int built = 0;
    // The files the records above read in place, copied out of the archive
    // (a type loaded by SHIP_TYPES; empty for one filled by hand).
    std::vector<std::uint8_t> recordFile, hullFile, boxFile, sectionsFile, wakeFile;

    bool HasRadar() const { return record.RadarFactor() != 0; }
    bool HasDeck() const { return hull.AirfieldBlock() != nullptr; }
    // Server table kind: 6 with a radar or a deck, else 7.
    int TableKind() const { return HasRadar() || HasDeck() ? 6 : 7; }
};

// The harbours a group comes out of (the world's production scenes).
class SHIP_HARBOURS {
public:
    struct HARBOUR {
        VECTOR3 position{0, 0, 0};
        float size = 0;
    };
    // Whether the world has production scenes at all.
    virtual bool Any() const = 0;
    // The nearest harbour of the country that can supply count ships of the
    // cost and resources (nothing spent); false: none.
    virtual bool Nearest(int country, int count, int cost, int resourceA, int resourceB, const VECTOR3& to,
                         HARBOUR* out) const = 0;
    // The harbour spends what the ships cost.
    virtual void Supply(const HARBOUR& harbour, int count, int cost, int resourceA, int resourceB) = 0;
    // World surface type at a point (1 and 6 are water).
    virtual int SurfaceType(float x, float y) const = 0;

protected:
    ~SHIP_HARBOURS() = default;
};

// Resolves a text id of the definition files (the game texts unless set).
using SHIP_TEXT_LOOKUP = const char* (*)(int id);
// A data file by its path (the mounted archives unless set): null when missing.
using SHIP_FILE_LOOKUP = const std::uint8_t* (*)(const char* path, std::size_t* size);

class SHIP_TYPES {
public:
    explicit SHIP_TYPES(SHIP_TEXT_LOOKUP texts = nullptr, SHIP_FILE_LOOKUP files = nullptr);

    // Reads the folder's type files (replacing what was loaded); the number loaded.
    int Load(const char* folder = "AIUNITS");
    // One type from its record's bytes; false, with a log line, when refused.
    bool Add(const std::uint8_t* data, std::size_t size, const char* fileName = "");

    int Count() const { return static_cast<int>(types_.size()); }
    SHIPINFO* Find(const std::string& name);
    // A type by a requested name: the type name, or with a country ending
    // ("cargo1-su"); null when none.
    SHIPINFO* FindRequested(const std::string& name);
    // The first type whose network type code has the low byte (a creation record's).
    SHIPINFO* FindByNetCode(int code);
    SHIPINFO& Type(int i) { return *types_[static_cast<std::size_t>(i)]; }

    // For every type whose name matches the wildcard pattern (null: all).
    void SetSpeedFactor(float value, const char* pattern);
    // The ships of a requested name at the marker: count 0 one ship, 1 to 15
    // a group (more are cut to 15) out of the nearest harbour that can supply
    // them when the world has harbours; none for a negative count, an
    // unknown type or no such harbour.
    std::vector<std::unique_ptr<SHIP>> Create(const std::string& name, const VECTOR3& position,
                                              const VECTOR3& direction, int count, SHIP_HARBOURS* harbours);

    std::string ObjectRow(const SHIPINFO& type) const;
    std::string CostRow(const SHIPINFO& type) const;

private:
    bool Resolve(int text, const char* what, const char* typeName, const std::uint8_t** data,
                 std::size_t* size);

    SHIP_TEXT_LOOKUP texts_;
    SHIP_FILE_LOOKUP files_;
    std::vector<std::unique_ptr<SHIPINFO>> types_;
};

// Whether a data path stays inside the data tree (no root, drive, "..").
bool InsideDataTree(const char* path);

}  // namespace AI
