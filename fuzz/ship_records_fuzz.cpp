// A ship's network records as they arrive through the surface makers: the
// first 6 bytes as a creation record (a copy is made only of a known type
// code and a side of 0 to 4), the rest as states the copy takes and steps
// on; every state taken must leave the copy's place and angles finite. The
// same rest is then the owner's object data (message 12) for the copy: hit
// marks, and smoke entries that start and end its boxes' states.

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "ai/framework/hostility.h"
#include "fuzz_engine.h"
#include "gamedata/ship_files.h"
#include "unit_copy_fuzz.h"
#include "units/ships/ship_group.h"
#include "units/ships/ship_net.h"
#include "units/ships/ship_types.h"
#include "world/testing/recording_object_services.h"

namespace {

std::map<int, std::string>& Texts() {
    static std::map<int, std::string> texts;
    return texts;
}

std::map<std::string, std::string>& Files() {
    static std::map<std::string, std::string> files;
    return files;
}

const char* Text(int id) {
    const auto it = Texts().find(id);
    return it == Texts().end() ? "" : it->second.c_str();
}

const std::uint8_t* File(const char* path, std::size_t* size) {
    const auto it = Files().find(path);
    if (it == Files().end())
        return nullptr;
    *size = it->second.size();
    return reinterpret_cast<const std::uint8_t*>(it->second.data());
}

// One plain type of the name under AIUNITS with the network type code.
void AddType(AI::SHIP_TYPES& types, const std::string& name, int code, int base) {
    Texts()[base] = name;
    for (int i = 1; i <= 4; ++i) Texts()[base + i] = "AIUNITS/" + name + ".f" + std::to_string(i);
    GAMEDATA::SHIP_TYPE_FILE type;
    GAMEDATA::SHIP_HULL_FILE hull;
    type.nameText = base, type.hullText = base + 1, type.boxText = base + 2, type.sectionsText = base + 3;
    type.netTypeCode = code;
    hull.wakeText = base + 4;
    Files()[Texts()[base + 1]] = GAMEDATA::WriteShipHull(hull);
    Files()[Texts()[base + 2]] = GAMEDATA::WriteShipBoxes(GAMEDATA::SHIP_BOX_FILE{});
    Files()[Texts()[base + 3]] = GAMEDATA::WriteShipSections(GAMEDATA::SHIP_SECTIONS_FILE{});
    Files()[Texts()[base + 4]] = GAMEDATA::WriteShipWake(GAMEDATA::SHIP_WAKE_FILE{});
    static std::map<std::string, std::string> records;
    records[name] = GAMEDATA::WriteShipType(type);
    types.Add(reinterpret_cast<const std::uint8_t*>(records[name].data()), records[name].size(),
              name.c_str());
}

AI::SHIP_TYPES& Types() {
    static AI::SHIP_TYPES types(&Text, &File);
    if (types.Count() == 0) {
        AI::InitHostility(5, [](int a, int b) { return a != b; });
        AddType(types, "cargo1", 1, 100);
        AddType(types, "uboat1", 2, 200);
    }
    return types;
}

// The program's answer: a ship's smoke entry is its box's state.
struct SHIP_SMOKE_SERVICES final : RECORDING_OBJECT_SERVICES {
    void StartSmoke(GAME_OBJECT& object, int index, int kind, const VECTOR3& point) override {
        if (auto* member = dynamic_cast<AI::SHIP_MEMBER*>(&object))
            member->Ship().OnBoxState(kind, index, 1, point);
    }
    void RemoveSmoke(GAME_OBJECT& object, int index) override {
        if (auto* member = dynamic_cast<AI::SHIP_MEMBER*>(&object))
            member->Ship().OnBoxState(0, index, 0, VECTOR3{0.0f, 0.0f, 0.0f});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16)
        return 0;
    AI::SHIP_CREATION creation;
    std::string error;
    if (AI::ReadShipCreation(data, size, &creation, &error) && (creation.side < 0 || creation.side > 4))
        __builtin_trap();
    std::unique_ptr<AI::SHIP_MEMBER> copy = AI::CreateNetworkShip(Types(), data, size);
    if (copy == nullptr)
        return 0;
    if (copy->GetSide() != creation.side || !copy->IsRemote())
        __builtin_trap();
    FUZZ::FeedNetStates(*copy, data, size, AI::SHIP_CREATION::kBytes, AI::SHIP_STATE::kBytes, [&] {
        const AI::SHIP_MOTION& m = copy->Ship().Motion();
        return FUZZ::Finite(m.position) && FUZZ::Finite(m.forward) &&
               std::isfinite(m.heading + m.pitch + m.roll);
    });
    SHIP_SMOKE_SERVICES services;
    GAME_OBJECT_SERVICES* previous = GAME_OBJECT_SERVICES::Current();
    GAME_OBJECT_SERVICES::SetCurrent(&services);
    const int rest = static_cast<int>(size - AI::SHIP_CREATION::kBytes);
    for (const int kind : {0, 1, 2}) copy->OnObjectData(kind, data + AI::SHIP_CREATION::kBytes, rest, -1);
    const std::uint8_t emptied[AI::SHIP::kBoxes] = {};
    copy->OnObjectData(1, emptied, static_cast<int>(sizeof emptied), -1);
    GAME_OBJECT_SERVICES::SetCurrent(previous);
    return 0;  // the copy leaves the targets as it goes
}
