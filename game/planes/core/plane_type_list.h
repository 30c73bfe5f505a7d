#pragma once

// The plane types: "PLANES\Planes.txt" lists the type keys (zero-terminated,
// one after another) and each key K has its record "PLANES\LIST\K.pli", an
// optional description "PLANES\DESCR\K.doc" ("DESCRJ" with the Japanese
// texts) and its flight-model data "PLANES\PHYS\K_P.TXP". The list is loaded
// once; its types are known by list index, by type id and by network code,
// and in the order of their display keys.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/unit_factory.h"
#include "base/events/receivers.h"
#include "defs/plane_types.h"
#include "flight/data/phys_data.h"
#include "planes/core/plane_type_record.h"
#include "world/world_queries.h"

namespace PLANES {

inline constexpr int kMaxPlaneTypes = 128;
inline constexpr const char* kPlanesListFile = "PLANES\\Planes.txt";

class PLANE_TYPE_TABLE;

// One plane type: its record with the names in it and the unit name. It is
// the unit type of its planes (registered by its unit name when the unit
// types load) and writes its rows of the server's tables.
struct PLN_INFO : GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>,
                  GAME::RECEIVER<SERVER_PLN_TABLE_CREATE>,
                  GAME::RECEIVER<SERVER_COST_TABLE_CREATE>,
                  AI::UNITFACTORYI {
    explicit PLN_INFO(PLANE_TYPE_TABLE& owner) : table(owner) {}

    PLANE_TYPE_TABLE& table;
    std::string key;                   // the first seven characters of the type key
    std::vector<unsigned char> bytes;  // the record, kept for the whole run
    PLANE_TYPE_RECORD record;
    std::string unitName;                    // the display name, blanks as '_'
    std::vector<unsigned char> description;  // empty when the type has none
    std::vector<unsigned char> physBytes;    // the flight-model data file, kept for the whole run
    PLN_PHYS_DATA physData;                  // over physBytes; what every flight model of the type reads
    // The bomb-station parity byte of each payload group (0: no rule). The
    // type record holds no place for them, so a loaded type has no rule.
    std::uint8_t bombParity[3] = {};

    int ListIndex() const;

    // Server table rows: the object row (network code, cost, type class,
    // display name, country), the plane row (type id, country, key, 1 unless
    // flags bit 8 is set) and the cost row (network code, type class, cost,
    // short name, country).
    void Receive(SERVER_OBJ_TABLE_CREATE& event) override;
    void Receive(SERVER_PLN_TABLE_CREATE& event) override;
    void Receive(SERVER_COST_TABLE_CREATE& event) override;

    // One plane (param 0) of this type at the owner's position, its country
    // from the name's ending (none: the type's default); plane groups
    // (param not 0) are not made yet: null.
    AI::UNITI* CreateUnit(AI::UNITI* owner, int param, const char* name) override;
    const char* GetName() const override { return unitName.c_str(); }
};

class PLANE_TYPE_TABLE : public PLANE_TYPES {
public:
    // Reads a whole file into bytes, unscrambling its words when it is
    // stored scrambled; false when it is missing.
    using FILE_SOURCE =
        std::function<bool(const std::string& name, bool scrambled, std::vector<unsigned char>& bytes)>;

    // Without a source the files come from the game's read file system; the
    // Japanese descriptions are read when asked here or when the game's
    // Japanese texts are on at load.
    explicit PLANE_TYPE_TABLE(FILE_SOURCE source = nullptr, bool japanese = false);
    ~PLANE_TYPE_TABLE() override;

    // Reads the list and every type; later calls do nothing. A missing list,
    // an empty key, more than 128 keys, a missing or refused record, missing
    // or short flight-model data, or two equal display keys end the program
    // with a fatal report naming the file.
    void LoadPlanesList() override;
    void UnloadPlanesList();
    bool Loaded() const { return loaded_; }

    int FindPlaneTypeIndex(int typeId) const;
    int GetPlaneTypeIdByCode(int networkCode) const;
    // Null for an unknown type id.
    const PLN_INFO* GetPlaneTypeInfo(int typeId) const;
    int GetPlaneTypeCountry(int typeId) const;                  // -1 when unknown
    const char* GetPlaneTypeName(int typeId) const;             // model name, null when unknown
    const char* GetPlaneTypeSecondModelName(int typeId) const;  // null when unknown

    const PLN_INFO* ByIndex(int index) const;
    // The types in ascending order of their display keys.
    const PLN_INFO* BySortedPosition(int position) const;
    // The table the program's planes are made from (the unit factories'
    // loader registers its types); null when none.
    static PLANE_TYPE_TABLE* Current();
    static void SetCurrent(PLANE_TYPE_TABLE* table);
    // Registers every loaded type as a unit type by its unit name (the
    // planes' unit type loader does it for the current table).
    void RegisterUnitTypes();

    // The next name counter of a type (planes name themselves "Name(n)").
    int& NameCounter(int index) { return nameCounters_[static_cast<std::size_t>(index)]; }

    // PLANE_TYPES: the display name and default country by list index.
    int PlaneTypeCount() override { return static_cast<int>(types_.size()); }
    const char* PlaneTypeName(int index) override;
    int PlaneTypeCountry(int index) override;
    // The gun table ("PLANES\WPN\GUNSTBL.TBG") into the flight model's
    // shared table; the debug log names it with its record count, or its
    // refusal. The other weapon tables and the parachuter belong to the
    // weapons and effects still to come; the program's plane types (the
    // shell's) fill and free the mission's preloaded models.
    void LoadWeaponTable(const char* path) override;
    void AddParachuterType() override {}
    void PreloadModels(int) override {}
    void PreloadProjectiles() override {}
    void ReleasePreloads() override {}
    // Of the game's tables, the plane types and the gun table are released here.
    void ReleaseGameTables() override;

private:
    std::unique_ptr<PLN_INFO> LoadType(const std::string& key);

    FILE_SOURCE source_;
    bool japanese_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<PLN_INFO>> types_;
    std::vector<const PLN_INFO*> sorted_;
    std::vector<int> nameCounters_;
};

}  // namespace PLANES
