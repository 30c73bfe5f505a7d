/*
 * Turns soldier definition files into types, and types into live soldiers and legions. Load passes
 * each file through Add, which keeps only the records that Read accepts; Find and FindByNumber
 * then pick a type by requested name or by network number. CreateSoldier and DestroyUnit keep
 * live_ in step for local soldiers, and both CreateSoldier and CreateLegion check it against
 * SoldierLimit. Soldiers refer back to their type, so the types must stay loaded for as long as
 * soldiers of theirs exist.
 */
#include "units/soldiers/soldier_types.h"

#include <strings.h>

#include <algorithm>

#include "ai/framework/unit_settings.h"
#include "core/base/debug_log.h"
#include "planes/crew/wreck_ring.h"
#include "units/soldiers/legion.h"
#include "units/soldiers/soldier_unit.h"
#include "units/tanks/tank_type_record.h"
#include "units/unit_type_files.h"
#include "world/world_queries.h"

namespace AI {

namespace {

constexpr int kMostLimit = 500;

}  // namespace

int SoldierLimit() {
    return std::clamp(UnitSettings().soldierLimit, 0, kMostLimit);
}

SOLDIER* SOLDIER_TYPE::CreateSoldier(const VECTOR3& at, const char* name) {
    if (live_ >= SoldierLimit())
        return nullptr;
    // Counted before the constructor runs. DestroyUnit takes one off again for a local soldier, so
    // a soldier made here must be ended through it, or its place under the limit stays taken.
    ++live_;
    auto* soldier = new SOLDIER(*this, at);
    if (name != nullptr)
        soldier->SetSide(TankCountry(name, soldier->GetSide()));
    soldier->Place(at, VECTOR3{0, 1, 0});
    return soldier;
}

LEGION* SOLDIER_TYPE::CreateLegion(const VECTOR3& at, int count, const char* name) {
    const int limit = SoldierLimit();
    // With a limit of 100 and 95 alive, a request for 10 shrinks to 5; with 100 alive it shrinks
    // to 0 and gives null below. The cap of kMaxLegionSoldiers is applied after that.
    if (count + live_ > limit)
        count = limit - live_;
    if (count < 1 || MSNGROUP::CanAllocate() == 0)
        return nullptr;
    count = std::min(count, kMaxLegionSoldiers);
    auto* legion = new LEGION(count, at, *this, name);
    if (legion->GetUnitCount() == 0) {
        delete legion;
        return nullptr;
    }
    return legion;
}

UNITI* SOLDIER_TYPE::CreateUnit(UNITI* owner, int count, const char* name) {
    if (count < 0)
        return nullptr;
    const VECTOR3 at = owner != nullptr ? owner->GetPosition() : VECTOR3{0, 0, 0};
    if (count == 0)
        return CreateSoldier(at, name);
    return CreateLegion(at, count, name);
}

void SOLDIER_TYPE::DestroyUnit(UNITI* unit) {
    if (SOLDIER* soldier = AsSoldier(unit)) {
        // CreateRemoteSoldier does not count its copies in live_, so removing one changes no count
        // and leaves no body here.
        if (!soldier->IsRemote()) {
            if (soldier->HitPoints() <= 0)
                PLANES::CreateSoldierBody(record_.TypeNumber(), soldier->GetPosition());
            live_ = std::max(0, live_ - 1);
        }
        delete soldier;
        return;
    }
    delete unit;
}

int SOLDIER_TYPES::Load(const char* folder) {
    types_.clear();
    ForEachUnitTypeFile(folder, "*.sdi",
                        [this](const std::string& stem, const std::uint8_t* data, std::size_t size,
                               const char*) { Add(stem, data, size); });
    return Count();
}

bool SOLDIER_TYPES::Add(const std::string& name, const std::uint8_t* data, std::size_t size) {
    SOLDIER_TYPE_RECORD record;
    std::string error;
    if (!record.Read(data, size, &error)) {
        DebugLogPrintf(GetDebugLog(), "Soldier type \"%s\" refused: %s\n", name.c_str(), error.c_str());
        return false;
    }
    types_.push_back(std::make_unique<SOLDIER_TYPE>(name, record));
    return true;
}

SOLDIER_TYPE* SOLDIER_TYPES::Find(const std::string& name) const {
    for (const auto& type : types_) {
        const char* own = type->GetName();
        // Compares only as many characters as the type's own name has: "soldier" matches
        // "Soldier-ge" but not "sold". The first match in load order wins, so a short name loaded
        // earlier hides longer ones that begin with it.
        if (strncasecmp(own, name.c_str(), std::char_traits<char>::length(own)) == 0)
            return type.get();
    }
    return nullptr;
}

SOLDIER_TYPE* SOLDIER_TYPES::FindByNumber(int typeNumber) const {
    for (const auto& type : types_)
        if (type->Record().TypeNumber() == typeNumber)
            return type.get();
    return nullptr;
}

SOLDIER* SOLDIER_TYPES::CreateRemoteSoldier(const std::uint8_t* bytes, std::size_t size) const {
    SOLDIER_CREATION creation;
    if (!UnpackSoldierCreation(bytes, size, &creation))
        return nullptr;
    SOLDIER_TYPE* type = FindByNumber(creation.typeNumber);
    if (type == nullptr)
        return nullptr;
    // The copy starts at the origin and is not activated here; SOLDIER::ReceiveState activates and
    // places it on the first state.
    auto* soldier = new SOLDIER(*type, VECTOR3{0, 0, 0}, true);
    soldier->remoteGroup = creation.group;
    soldier->SetSide(creation.side);
    return soldier;
}

void SOLDIER_TYPES::WriteServerObjects(SERVER_FILE_WRITER& writer) const {
    for (const auto& type : types_)
        if (type->Record().DefaultSide() >= 0)
            writer.WriteObject(type->Record().TypeNumber(), type->Record().Value(), kServerClass,
                               type->GetName(), type->Record().DefaultSide());
}

void SOLDIER_TYPES::WriteServerCosts(SERVER_FILE_WRITER& writer) const {
    for (const auto& type : types_)
        if (type->Record().DefaultSide() >= 0)
            writer.WriteWeaponRow(type->Record().TypeNumber(), kServerClass, type->Record().Value(),
                                  type->GetName(), type->Record().DefaultSide());
}

SOLDIER_TYPES& SoldierTypes() {
    static SOLDIER_TYPES types;
    return types;
}

}  // namespace AI
