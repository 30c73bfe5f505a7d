#pragma once

// The soldier types of the game data: every "AIUNITS\*.sdi" of the mounted
// archives (each record keeps its own copy of its bytes), known by the
// file's stem ("soldier"), which the requested names find by prefix with
// their country ending ("soldier-ge").
// A type makes one soldier (count 0) or a legion of up to 25 (count 1 or
// more), never more live soldiers than the per-type limit; it answers the
// network's creation of copies by its type number and writes the server's
// object and cost rows of the types that have a side.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/unit_factory.h"
#include "units/soldiers/soldier_records.h"
#include "units/soldiers/soldier_type_record.h"

class SERVER_FILE_WRITER;

namespace AI {

class LEGION;
class SOLDIER;

// The scripts' "soldier limit" held to 0..500.
int SoldierLimit();
inline constexpr int kMaxLegionSoldiers = 25;

class SOLDIER_TYPE final : public UNITFACTORYI {
public:
    // A type over a checked record.
    SOLDIER_TYPE(std::string name, const SOLDIER_TYPE_RECORD& record)
        : name_(std::move(name)), record_(record) {}

    const SOLDIER_TYPE_RECORD& Record() const { return record_; }
    const char* GetName() const override { return name_.c_str(); }
    // Live local soldiers of the type.
    int Live() const { return live_; }
    void SetLive(int live) { live_ = live; }

    // owner: where (its position); count < 0 none, 0 one soldier, 1 or more a legion.
    UNITI* CreateUnit(UNITI* owner, int count, const char* name) override;
    // One soldier at the place facing +y (the name's country ending its
    // side), with its gunner; null at the limit.
    SOLDIER* CreateSoldier(const VECTOR3& at, const char* name);
    // A legion of count (held to the limit and 25) at the place; null when
    // not one soldier can be made or no mission group number is free.
    LEGION* CreateLegion(const VECTOR3& at, int count, const char* name);
    // A soldier leaves a body when it died here; the live count goes down.
    void DestroyUnit(UNITI* unit) override;

private:
    std::string name_;
    SOLDIER_TYPE_RECORD record_;
    int live_ = 0;
};

class SOLDIER_TYPES {
public:
    // Reads the folder's type files (replacing what was loaded); the number loaded.
    int Load(const char* folder = "AIUNITS");
    // A type read from the bytes; false, with a log line, when refused.
    bool Add(const std::string& name, const std::uint8_t* data, std::size_t size);
    void Clear() { types_.clear(); }
    int Count() const { return static_cast<int>(types_.size()); }
    // The type whose name begins the requested one (case ignored), or null.
    SOLDIER_TYPE* Find(const std::string& name) const;
    // The first type of the number, or null.
    SOLDIER_TYPE* FindByNumber(int typeNumber) const;
    const std::vector<std::unique_ptr<SOLDIER_TYPE>>& Types() const { return types_; }

    // A copy of another's soldier from its creation record: null for a
    // record refused or of an unknown type.
    SOLDIER* CreateRemoteSoldier(const std::uint8_t* bytes, std::size_t size) const;
    // The rows of the server's object and cost tables, object class 8, in
    // load order: only the types with a side.
    void WriteServerObjects(SERVER_FILE_WRITER& writer) const;
    void WriteServerCosts(SERVER_FILE_WRITER& writer) const;
    static constexpr int kServerClass = 8;

private:
    std::vector<std::unique_ptr<SOLDIER_TYPE>> types_;
};

// The program's soldier types.
SOLDIER_TYPES& SoldierTypes();

}  // namespace AI
