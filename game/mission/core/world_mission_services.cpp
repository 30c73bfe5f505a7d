/*
 * Carries out the mission's requests by passing them to the terrain world, the session's client,
 * the current game definition and the script service. The object itself keeps the chosen terrain,
 * the unit qualities, the production choice and the status block. SetTerrain must come before
 * TerrainOrder, and LoadProduction before LoadWorld, for their values to count. Unit qualities may
 * arrive before or after the world is loaded. Requests that need a client or a definition do
 * nothing or report failure when there is none.
 */
#include "mission/core/world_mission_services.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "defs/cost_table.h"
#include "defs/game_def.h"
#include "defs/shared_status_block.h"
#include "mission/player/mission_flight.h"
#include "net/client/game_client.h"
#include "script/script_service.h"
#include "world/craters/crater3d.h"
#include "world/craters/crater_registry.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"
#include "world/terrain_worlds.h"
#include "world/world_queries.h"

namespace MISSION_LOOP {

namespace {
constexpr int kSmallestOrder = 2;
constexpr int kLargestOrder = 24;
constexpr int kDefaultOrder = 13;
// The widest world the map's grid names (its size exponent).
constexpr int kLargestWorldOrder = 30;
}  // namespace

int WORLD_MISSION_SERVICES::CellOrder(int sizeExponent) {
    // Exponent 1 gives 2 and exponent 30 gives 24; values between the limits pass unchanged.
    return std::clamp(sizeExponent, kSmallestOrder, kLargestOrder);
}

int WORLD_MISSION_SERVICES::TerrainOrder() {
    // Uses the terrain given to SetTerrain, not the loaded one, so the order is known before
    // LoadWorld. A terrain without a description gets order 13.
    const TERRAIN_WORLD::TERRAIN_DESCRIPTION* description = TERRAIN_WORLD::FindTerrainDescription(terrain_);
    return CellOrder(description != nullptr ? description->sizeExponent : kDefaultOrder);
}

void WORLD_MISSION_SERVICES::LoadWorld(int terrain) {
    const TERRAIN_WORLD::WORLD_TABLES& tables = TERRAIN_WORLD::WorldTables();
    // A light load of the same terrain does not count as loaded; it is loaded again in full.
    if (tables.terrain == terrain && !tables.lightLoad)
        return;
    // Set before the load, since the rule applies to the world loaded after it.
    TERRAIN_WORLD::WorldRules().serverKeepsProduction = !producesLocally_;
    GAME::Use<TERRAIN_WORLDS>().LoadWorld(terrain);
    // The load puts the definition's skills into the rules, so the mission's own must be written
    // after it.
    ApplySiteSkills();
}

void WORLD_MISSION_SERVICES::ApplyUnitQualities(const std::array<int, 6>& qualities) {
    // Kept so that LoadWorld can write the skills again after a later load.
    qualities_ = qualities;
    qualitiesSet_ = true;
    ApplySiteSkills();
    GAME::Use<MISSION_FLIGHT>().ApplyUnitQualities(qualities);
}

void WORLD_MISSION_SERVICES::ApplySiteSkills() const {
    // Without qualities from the mission the rules keep the skills they have, rather than the
    // zeros in qualities_.
    if (!qualitiesSet_)
        return;
    TERRAIN_WORLD::WORLD_RULES& rules = TERRAIN_WORLD::WorldRules();
    rules.aaSkill = qualities_[MISSION::kAntiAircraft];
    rules.flakSkill = qualities_[MISSION::kFlak];
}

void WORLD_MISSION_SERVICES::UnloadWorld() {
    GAME::Use<TERRAIN_WORLDS>().UnloadWorld();
    // The rule goes back to its neutral value, so it does not outlast the world it was set for.
    TERRAIN_WORLD::WorldRules().serverKeepsProduction = false;
}

void WORLD_MISSION_SERVICES::RunMissionScript() {
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr || definition->script.IsEmpty())
        return;
    // A definition may come from the server: its script is taken as a bare
    // name inside the script folder only.
    SCRIPT::MissionScripts().CompileAndRunFromServer(definition->script.c_str());
}

void WORLD_MISSION_SERVICES::MakeCraterRegistry(int lifetimeMs, int setting) {
    // The craters of received batches are drawn on the ground.
    auto registry = std::make_unique<CRATER_REGISTRY>(GAME::GAME_TIME::GetFrameTime(), lifetimeMs, setting,
                                                      &CreateCraterFromBatch);
    // Logged before the move below, which leaves the local pointer empty.
    DebugLogPrintf(nullptr, "Crater registry made: %i ms, %i units\n", registry->VanishDelay(),
                   registry->VanishNumber());
    SetCurrentCraterRegistry(std::move(registry));
}

WORLD_MISSION_SERVICES::WORLD_MISSION_SERVICES() = default;
// Defined here because the header only declares SHARED_STATUS_BLOCK, and the unique_ptr needs the
// full type to delete it.
WORLD_MISSION_SERVICES::~WORLD_MISSION_SERVICES() = default;

bool WORLD_MISSION_SERVICES::OpenPerfMonitor(const std::string& baseName, const std::string& blockName) {
    statusBlock_ = std::make_unique<SHARED_STATUS_BLOCK>(baseName.c_str(), blockName.c_str());
    if (!statusBlock_->Registered()) {
        // Dropping the block makes StatusBlock() answer null, so a block that holds no slot is
        // never handed out.
        statusBlock_.reset();
        DebugLogPrintf(nullptr, "Status block: no free slot for \"%s\"\n", blockName.c_str());
        return false;
    }
    DebugLogPrintf(nullptr, "Status block: slot %i for \"%s\"\n", statusBlock_->SlotIndex(),
                   blockName.c_str());
    return true;
}

void WORLD_MISSION_SERVICES::ClosePerfMonitor() {
    statusBlock_.reset();
}

bool WORLD_MISSION_SERVICES::SendingStopped() {
    const NET::VNET* client = NET::VNET::Instance();
    // No client counts as stopped, and the order of the tests keeps the null pointer from being
    // used.
    return client == nullptr || client->Suspended() || client->StopSending();
}

void WORLD_MISSION_SERVICES::Send(const std::vector<std::uint8_t>& message) {
    // Send does not ask SendingStopped; a caller that must respect it has to ask first.
    if (NET::VNET* client = NET::VNET::Instance(); client != nullptr && !message.empty())
        client->SendGame(message.data(), static_cast<int>(message.size()));
}

void WORLD_MISSION_SERVICES::InstallModeHandlers() {
    if (NET::VNET* client = NET::VNET::Instance())
        client->InstallModeHandlers();
}

// The join's fields go back through the client's own join, which builds the
// same 40 bytes (negating the game id again in the AI-host mode) and marks
// the join pending.
void WORLD_MISSION_SERVICES::SendJoin(const std::vector<std::uint8_t>& message) {
    NET::VNET* client = NET::VNET::Instance();
    // The fixed offsets below rely on this exact length; a message of any other size is dropped.
    if (client == nullptr || message.size() != static_cast<std::size_t>(MISSION::kJoinLength))
        return;
    std::uint32_t id = 0;
    // The id is in bytes 1 to 4, lowest first: 2C 01 00 00 gives 300.
    for (int i = 0; i < 4; ++i)
        id |= static_cast<std::uint32_t>(message[static_cast<std::size_t>(1 + i)]) << (8 * i);
    if (client->AiHost())
        id = 0u - id;
    // Bytes 6 and 7, low byte first, read as signed: FF FF gives -1, not 65535.
    const int squadron = static_cast<std::int16_t>(message[6] | message[7] << 8);
    // The name ends at its first zero byte or after kJoinNameBytes - 1 characters, so a field
    // without a terminator is not read past its end.
    const std::string name(
        reinterpret_cast<const char*>(message.data() + 8),
        strnlen(reinterpret_cast<const char*>(message.data() + 8), MISSION::kJoinNameBytes - 1));
    client->SendCode200(name.c_str(), static_cast<std::int32_t>(id), squadron);
}

bool WORLD_MISSION_SERVICES::CostTableExists() {
    return CurrentCostTable() != nullptr;
}

void WORLD_MISSION_SERVICES::FreeCostTable() {
    DeleteCostTable();
}

void WORLD_MISSION_SERVICES::FreeCraterRegistry() {
    if (CurrentCraterRegistry() != nullptr)
        DebugLogPrintf(nullptr, "Crater registry freed\n");
    SetCurrentCraterRegistry(nullptr);
}

std::vector<START_SHIP> WORLD_MISSION_SERVICES::ActiveShips() {
    std::vector<START_SHIP> ships;
    for (const auto& airfield : TERRAIN_WORLD::Airfields()) {
        // The cast gives null for airfields that are not decks, and these are skipped along with
        // decks the server placed.
        const auto* deck = dynamic_cast<const TERRAIN_WORLD::FLOAT_AF*>(airfield.get());
        if (deck == nullptr || deck->serverPlaced)
            continue;
        // The first field is the busy mark: only state 1 leaves a deck free for a start.
        ships.push_back(START_SHIP{deck->state != 1, deck->id});
    }
    return ships;
}

bool WORLD_MISSION_SERVICES::NamedText(const char* name, std::string& value) {
    const GAME_DEF* definition = CurrentGameDef();
    const CORE::STRING* text = definition != nullptr ? definition->ExtraText(name) : nullptr;
    // On false the caller's value is left untouched, so a default put there beforehand stays;
    // NamedInt does the same.
    if (text == nullptr)
        return false;
    value = text->c_str();
    return true;
}

bool WORLD_MISSION_SERVICES::NamedInt(const char* name, int& value) {
    const GAME_DEF* definition = CurrentGameDef();
    const int* number = definition != nullptr ? definition->ExtraInt(name) : nullptr;
    if (number == nullptr)
        return false;
    value = *number;
    return true;
}

void WORLD_MISSION_SERVICES::WorldBounds(float& minX, float& minY, float& maxX, float& maxY) {
    const int loaded = TERRAIN_WORLD::WorldTables().sizeExponent;
    // A size of 0 or less falls back to order 13: 8192 units across, so the bounds run from -4096
    // to 4096. The upper limit is 30, not the cell tables' 24, so a larger world keeps its real
    // bounds.
    const int order = std::clamp(loaded > 0 ? loaded : kDefaultOrder, kSmallestOrder, kLargestWorldOrder);
    const float half = static_cast<float>(1LL << order) * 0.5f;
    minX = minY = -half;
    maxX = maxY = half;
}

float WORLD_MISSION_SERVICES::GroundHeight(float x, float y) {
    return GetGroundHeight(VECTOR3{x, y, 0.0f});
}

VECTOR3 WORLD_MISSION_SERVICES::TextToMapPoint(const std::string& text) {
    return gridTextReader_ != nullptr ? gridTextReader_(text.c_str(), false) : VECTOR3{-1.0f, -1.0f, -1.0f};
}

}  // namespace MISSION_LOOP
