/*
 * Loads plane types and weapon tables from the game's files, checks the types, answers lookups on
 * them and creates planes or flight groups from them. LoadPlanesList reads the key list, has
 * LoadType build one record per key, and replaces the members once the whole list has passed. The
 * types own their records while the sorted list only points into them, so both are filled and
 * emptied together. Unit registration reaches the records through the current table, so a table
 * must be loaded and made current first. The weapon tables are shared by the whole program and do
 * not belong to one plane type table.
 */
#include "planes/core/plane_type_list.h"

#include <algorithm>
#include <cstring>

#include "core/base/debug_log.h"
#include "files/fatal_report.h"
#include "files/text_buffer.h"
#include "flight/stores/gun_table.h"
#include "flight/stores/store_tables.h"
#include "planes/core/plane.h"
#include "planes/core/plane_group.h"
#include "planes/damage/plane_break_levels.h"
#include "planes/weapons/gunner_positions.h"

namespace PLANES {
namespace {

// The source used when the constructor is given none. On failure the caller's bytes stay
// untouched; on success they are copied out, because the buffer lives only for this call.
bool ReadGameFile(const std::string& name, bool scrambled, std::vector<unsigned char>& bytes) {
    GAME::TEXT_BUFFER buffer;
    if (buffer.LoadFile(name.c_str(), scrambled ? 1 : 0) == 0)
        return false;
    bytes.assign(buffer.Data(), buffer.Data() + buffer.Size());
    return true;
}

// Hands out a reference so that one static serves both reading and writing. Being local to the
// function, it is set up on first use and works even for calls made while other statics are still
// being built.
PLANE_TYPE_TABLE*& CurrentTable() {
    static PLANE_TYPE_TABLE* table = nullptr;
    return table;
}

class PLANE_FACTORY_LOADER : public AI::UNITFACTORYLOADER {
public:
    // Without a current table this registers nothing and reports nothing.
    void Load() override {
        if (PLANE_TYPE_TABLE* table = PLANE_TYPE_TABLE::Current())
            table->RegisterUnitTypes();
    }
};

PLANE_FACTORY_LOADER planeFactoryLoader;

}  // namespace

PLANE_TYPE_TABLE* PLANE_TYPE_TABLE::Current() {
    return CurrentTable();
}

// The pointer is borrowed: the caller keeps the table alive, and the destructor withdraws it.
void PLANE_TYPE_TABLE::SetCurrent(PLANE_TYPE_TABLE* table) {
    CurrentTable() = table;
}

void PLANE_TYPE_TABLE::RegisterUnitTypes() {
    for (const auto& info : types_) {
        info->Register();
        DebugLogPrintf(nullptr, "Unit type %d registered: %s\n", info->Number(), info->GetName());
    }
}

void PLN_INFO::Receive(SERVER_OBJ_TABLE_CREATE& event) {
    event.writer->WriteObject(record.networkCode, record.cost, record.flags & 1, record.displayName,
                              record.country);
}

// The last argument is inverted: it is true while bit 0x100 of the flags is clear. The key sent is
// the stored one, cut to seven characters by LoadType.
void PLN_INFO::Receive(SERVER_PLN_TABLE_CREATE& event) {
    event.writer->WritePlaneCost(record.typeId, record.country, key, (record.flags & 0x100) == 0);
}

void PLN_INFO::Receive(SERVER_COST_TABLE_CREATE& event) {
    event.writer->WriteWeaponRow(record.networkCode, record.flags & 1, record.cost, record.shortName,
                                 record.country);
}

// The parameter chooses the result: below zero nothing, zero a single plane, above zero a group. A
// group's name is what follows the unit name by length: with unit name "AB_1" (4 characters),
// "AB_1_x" gives "_x", while "AB_1" alone leaves the name the group was built with.
AI::UNITI* PLN_INFO::CreateUnit(AI::UNITI* owner, int param, const char* name) {
    // A count asks for a flight group of that many (at most ten).
    if (param < 0)
        return nullptr;
    if (param > 0) {
        // Every group takes one of the mission's group numbers.
        if (MSNGROUP::CanAllocate() == 0)
            return nullptr;
        // A group without an owner starts at the world's origin.
        auto* group = new PLNGROUP(param, owner != nullptr ? owner->GetPosition() : VECTOR3{0.0f, 0.0f, 0.0f},
                                   this, name);
        // The group's name follows the type's unit name in the one asked for.
        if (name != nullptr && std::strlen(name) > unitName.size())
            group->name = name + unitName.size();
        return group;
    }
    auto* plane = new PLANE(table, record.typeId, false, false, AI::CountryFromUnitName(name));
    if (owner != nullptr)
        plane->SetPosition(owner->GetPosition());
    // Its start: the camp's land airfield and a spot on it.
    plane->SelectAirfield(-1, -1, PLANE::kLandAirfields);
    return plane;
}

// Joins the two bytes LoadPlanesList wrote, low byte first: index 300 is stored as 0x2C, 0x01 and
// read back as 0x2C | 0x100 = 300.
int PLN_INFO::ListIndex() const {
    return static_cast<std::int16_t>(bytes[kListIndexOffset] | bytes[kListIndexOffset + 1] << 8);
}

PLANE_TYPE_TABLE::PLANE_TYPE_TABLE(FILE_SOURCE source, bool japanese)
    : source_(source ? std::move(source) : FILE_SOURCE(&ReadGameFile)), japanese_(japanese) {}

// Destroying a table that is not the current one leaves the current one in place.
PLANE_TYPE_TABLE::~PLANE_TYPE_TABLE() {
    if (Current() == this)
        SetCurrent(nullptr);
}

// Builds one type from its record, description and physics files. The record and the physics data
// are required; the description may be missing.
std::unique_ptr<PLN_INFO> PLANE_TYPE_TABLE::LoadType(const std::string& key) {
    auto info = std::make_unique<PLN_INFO>(*this);
    // Only the stored key is shortened; the file names below use the full one.
    info->key = key.substr(0, 7);
    const std::string file = "PLANES\\LIST\\" + key + ".pli";
    if (!source_(file, true, info->bytes))
        GAME::FatalError("Plane type record missing! (file %s)", file.c_str());
    std::string error;
    if (!ReadPlaneTypeRecord(info->bytes.data(), static_cast<int>(info->bytes.size()), info->record, error))
        GAME::FatalError("Bad plane type record: %s (file %s)", error.c_str(), file.c_str());
    // A gunner table longer than its ten records is refused before any plane reads it.
    std::vector<GUNNER_POSITION> gunners;
    if (!ReadGunnerPositions(info->bytes.data(), static_cast<int>(info->bytes.size()), gunners, error))
        GAME::FatalError("Bad plane type record: %s (file %s)", error.c_str(), file.c_str());
    // Break level counts beyond their tables' room would read the neighbouring tables.
    if (PLN_BREAK_TABLE breaks;
        !ReadBreakTable(info->bytes.data(), static_cast<int>(info->bytes.size()), breaks, error))
        GAME::FatalError("Bad plane type record: %s (file %s)", error.c_str(), file.c_str());
    // Unit names carry underscores for spaces, so "A B 1" becomes "A_B_1"; CreateUnit relies on
    // this form's length.
    info->unitName = info->record.displayName;
    std::replace(info->unitName.begin(), info->unitName.end(), ' ', '_');
    const std::string doc =
        std::string(japanese_ || GAME::JapaneseTexts() ? "PLANES\\DESCRJ\\" : "PLANES\\DESCR\\") + key +
        ".doc";
    // Clearing drops anything a failed source may have left behind.
    if (!source_(doc, true, info->description))
        info->description.clear();
    // The flight-model data, stored plain; only a plain key names its file.
    const std::string phys = "PLANES\\PHYS\\" + key + "_P.TXP";
    // The order matters: the key is checked before it becomes a file request, and the size is
    // looked at only after a successful read.
    if (!IsPhysicsTypeName(key.c_str()) || !source_(phys, false, info->physBytes) ||
        info->physBytes.size() < static_cast<std::size_t>(PHYS_FIELD::kHeaderSize))
        GAME::FatalError("Invalid physics data:%s (file %s)", key.c_str(), phys.c_str());
    // The view borrows the vector's memory, so physBytes must not be resized or reassigned
    // afterwards. Moving the unique_ptr is harmless, as the record itself stays where it is.
    info->physData.bytes = info->physBytes.data();
    info->physData.size = info->physBytes.size();
    // A number no plane can have never reaches a flight model.
    if (const std::string bad = FindBadPhysValue(info->physData); !bad.empty())
        GAME::FatalError("Invalid physics data:%s: %s (file %s)", key.c_str(), bad.c_str(), phys.c_str());
    return info;
}

// A second call does nothing until UnloadPlanesList has run.
void PLANE_TYPE_TABLE::LoadPlanesList() {
    if (loaded_)
        return;
    std::vector<unsigned char> list;
    if (!source_(kPlanesListFile, true, list))
        GAME::FatalError("No planes' definitions found! (file %s)", kPlanesListFile);
    // Zero-terminated keys; a last key without its terminator ends at the end.
    std::vector<std::string> keys;
    // For the bytes A B 0 C D, the first key ends at 2, the next starts at 3 and ends at 5, and
    // the start then becomes 6, which ends the loop. Two zeros in a row give an empty key, refused
    // below.
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = at;
        while (end < list.size() && list[end] != 0) ++end;
        keys.emplace_back(reinterpret_cast<const char*>(list.data() + at), end - at);
        at = end + 1;
    }
    if (keys.size() > static_cast<std::size_t>(kMaxPlaneTypes))
        GAME::FatalError("More than %d plane types! (file %s)", kMaxPlaneTypes, kPlanesListFile);
    // Built aside: a refused list leaves the tables as they were.
    std::vector<std::unique_ptr<PLN_INFO>> types;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].empty())
            GAME::FatalError("Empty plane type key %zu! (file %s)", i, kPlanesListFile);
        std::unique_ptr<PLN_INFO> info = LoadType(keys[i]);
        // The place in the list overwrites two bytes of the raw record, after LoadType has parsed
        // it, so ListIndex can find it later.
        info->bytes[kListIndexOffset] = static_cast<unsigned char>(i & 0xFF);
        info->bytes[kListIndexOffset + 1] = static_cast<unsigned char>(i >> 8);
        types.push_back(std::move(info));
    }
    // These pointers outlive the move into the member below, since moving the vector of owners
    // does not move the records.
    std::vector<const PLN_INFO*> sorted;
    for (const auto& info : types) sorted.push_back(info.get());
    std::sort(sorted.begin(), sorted.end(),
              [](const PLN_INFO* a, const PLN_INFO* b) { return a->record.orderKey < b->record.orderKey; });
    // Sorting has put equal keys side by side, so comparing neighbours finds any duplicate.
    // Without unique keys the order of equal types would be undefined.
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i]->record.orderKey == sorted[i - 1]->record.orderKey)
            GAME::FatalError("Plane types %s and %s share display key %d! (file %s)",
                             sorted[i - 1]->key.c_str(), sorted[i]->key.c_str(), sorted[i]->record.orderKey,
                             kPlanesListFile);
    }
    types_ = std::move(types);
    sorted_ = std::move(sorted);
    nameCounters_.assign(types_.size(), 0);
    loaded_ = true;
    for (const auto& info : types_)
        DebugLogPrintf(nullptr, "Plane type %d loaded: \"%s\", model %s, country %d, display key %d\n",
                       info->ListIndex(), info->record.displayName, info->record.modelName,
                       info->record.country, info->record.orderKey);
}

namespace {

// The rocket table is named by its loader's marker in the start order.
constexpr const char* kRocketTableMarker = "LoadRocketTable";

// Load runs only if the file was read. A refusal is logged here and not passed to the caller.
template <class TABLE>
void LoadStoreTable(const PLANE_TYPE_TABLE::FILE_SOURCE& source, const char* path, TABLE& table) {
    std::vector<unsigned char> bytes;
    if (source(path, false, bytes) && table.Load(bytes.data(), bytes.size()))
        DebugLogPrintf(nullptr, "Weapon table %s loaded: %d records\n", path, table.Count());
    else
        DebugLogPrintf(nullptr, "Weapon table %s refused: missing or without a whole record\n", path);
}

}  // namespace

// Compares the path's text to choose the table; null or an unknown path is ignored. The gun table
// is handled apart because its Load also gives the reason for a refusal.
void PLANE_TYPE_TABLE::LoadWeaponTable(const char* path) {
    if (path == nullptr)
        return;
    if (std::strcmp(path, BOMB_TABLE_RECORD::kPath) == 0)
        return LoadStoreTable(source_, path, LoadedBombTable());
    // The marker is no file name, so the rocket table's own path is read in both cases.
    if (std::strcmp(path, kRocketTableMarker) == 0 || std::strcmp(path, ROCKET_TABLE_RECORD::kPath) == 0)
        return LoadStoreTable(source_, ROCKET_TABLE_RECORD::kPath, LoadedRocketTable());
    if (std::strcmp(path, DROP_TANK_TABLE_RECORD::kPath) == 0)
        return LoadStoreTable(source_, path, LoadedDropTankTable());
    if (std::strcmp(path, TORPEDO_TABLE_RECORD::kPath) == 0)
        return LoadStoreTable(source_, path, LoadedTorpedoTable());
    if (std::strcmp(path, GUN_TABLE::kPath) != 0)
        return;
    std::vector<unsigned char> bytes;
    GUN_TABLE& table = LoadedGunTable();
    // This text stands when the file cannot be read, as Load then never runs to replace it.
    std::string refusal = "missing";
    if (source_(path, false, bytes) && table.Load(bytes.data(), bytes.size(), &refusal))
        DebugLogPrintf(nullptr, "Weapon table %s loaded: %d records\n", path, table.Count());
    else
        DebugLogPrintf(nullptr, "Weapon table %s refused: %s\n", path, refusal.c_str());
}

// Empties the shared weapon tables too, whichever table object loaded them.
void PLANE_TYPE_TABLE::ReleaseGameTables() {
    UnloadPlanesList();
    LoadedGunTable().Free();
    LoadedBombTable().Free();
    LoadedRocketTable().Free();
    LoadedDropTankTable().Free();
    LoadedTorpedoTable().Free();
}

// The borrowed pointers go before their owners. Record pointers given out by the lookups are
// invalid after this, and the list may be loaded again.
void PLANE_TYPE_TABLE::UnloadPlanesList() {
    sorted_.clear();
    types_.clear();
    nameCounters_.clear();
    loaded_ = false;
}

// The first match in list order wins; the result is a list index, not a type id.
int PLANE_TYPE_TABLE::FindPlaneTypeIndex(int typeId) const {
    for (std::size_t i = 0; i < types_.size(); ++i)
        if (types_[i]->record.typeId == typeId)
            return static_cast<int>(i);
    return -1;
}

int PLANE_TYPE_TABLE::GetPlaneTypeIdByCode(int networkCode) const {
    for (const auto& info : types_)
        if (info->record.networkCode == networkCode)
            return info->record.typeId;
    return -1;
}

// An unknown id becomes index -1, which ByIndex turns into null; the lookups by type id below
// build on that.
const PLN_INFO* PLANE_TYPE_TABLE::GetPlaneTypeInfo(int typeId) const {
    return ByIndex(FindPlaneTypeIndex(typeId));
}

int PLANE_TYPE_TABLE::GetPlaneTypeCountry(int typeId) const {
    const PLN_INFO* info = GetPlaneTypeInfo(typeId);
    return info != nullptr ? info->record.country : -1;
}

const char* PLANE_TYPE_TABLE::GetPlaneTypeName(int typeId) const {
    const PLN_INFO* info = GetPlaneTypeInfo(typeId);
    return info != nullptr ? info->record.modelName : nullptr;
}

const char* PLANE_TYPE_TABLE::GetPlaneTypeSecondModelName(int typeId) const {
    const PLN_INFO* info = GetPlaneTypeInfo(typeId);
    return info != nullptr ? info->record.secondModelName : nullptr;
}

const PLN_INFO* PLANE_TYPE_TABLE::ByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(types_.size())
               ? types_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// Positions follow ascending display keys, not the list: with keys 30, 10, 20 in list order,
// position 0 is the type at index 1.
const PLN_INFO* PLANE_TYPE_TABLE::BySortedPosition(int position) const {
    return position >= 0 && position < static_cast<int>(sorted_.size())
               ? sorted_[static_cast<std::size_t>(position)]
               : nullptr;
}

// Takes a list index and gives the display name, whereas GetPlaneTypeName takes a type id and
// gives the model name.
const char* PLANE_TYPE_TABLE::PlaneTypeName(int index) {
    const PLN_INFO* info = ByIndex(index);
    return info != nullptr ? info->record.displayName : nullptr;
}

int PLANE_TYPE_TABLE::PlaneTypeCountry(int index) {
    const PLN_INFO* info = ByIndex(index);
    return info != nullptr ? info->record.country : -1;
}

}  // namespace PLANES
