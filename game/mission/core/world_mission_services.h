#pragma once

// The mission's services as far as the parts above it exist: the terrain
// world through TERRAIN_WORLDS and its tables, the mission's script through
// the script service. The parts still to come (planes, map, screens,
// effects, sounds, the session's objects) answer neutrally.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mission/core/mission.h"

class SHARED_STATUS_BLOCK;

namespace MISSION_LOOP {

class WORLD_MISSION_SERVICES : public MISSION_SERVICES {
public:
    // The cell tables' order for a terrain's size exponent: the exponent,
    // within the range a table can hold (a terrain file gives it).
    static int CellOrder(int sizeExponent);

    // Called when the game keeps its own world: the world loaded after it
    // produces; without the call a game server keeps the production.
    void LoadProduction(int) override { producesLocally_ = true; }
    WORLD_MISSION_SERVICES();
    ~WORLD_MISSION_SERVICES() override;
    WORLD_MISSION_SERVICES(const WORLD_MISSION_SERVICES&) = delete;
    WORLD_MISSION_SERVICES& operator=(const WORLD_MISSION_SERVICES&) = delete;

    // The status block of the shared memory ("/PerfMon"): a slot claimed
    // under the mission's name, kept while the mission runs (false and
    // closed again when no slot was free).
    bool OpenPerfMonitor(const std::string& baseName, const std::string& blockName) override;
    void ClosePerfMonitor() override;
    SHARED_STATUS_BLOCK* StatusBlock() const { return statusBlock_.get(); }
    int TerrainOrder() override;
    // Loads the terrain unless it is the one loaded already.
    void LoadWorld(int terrain) override;
    // The mission's crater registry, wearing away from the frame clock's now.
    void MakeCraterRegistry(int lifetimeMs, int setting) override;
    // Game messages through the session's client; stopped without one.
    bool SendingStopped() override;
    void Send(const std::vector<std::uint8_t>& message) override;
    // The session's mode handlers, and the join (200) sent as the client's
    // own join sends it (join pending, arena state cleared).
    void InstallModeHandlers() override;
    void SendJoin(const std::vector<std::uint8_t>& message) override;
    bool CostTableExists() override;
    void FreeCostTable() override;
    // The anti-aircraft sites' and flak's skills in the world's rules (again
    // after a load, which takes the definition's), the rest through the
    // flight to the units.
    void ApplyUnitQualities(const std::array<int, 6>& qualities) override;
    void ApplyFlightSettings(float, float, float, int) override {}
    bool MakePlayerPlane(int, int) override { return true; }
    void MakeMapAndViews() override {}
    void MakeScreenParts() override {}
    void SetResultNames(const std::string&, int) override {}
    // Starts the script the current game definition names (none: nothing).
    void RunMissionScript() override;
    void EndPlayerFlight() override {}
    void TakeDownScreenParts() override {}
    void DeletePlayerPlane() override {}
    void FreeCraterRegistry() override;
    void StopAllEffects() override {}
    void CloseSessionObjects() override {}
    void RemoveEvents() override {}
    void DeleteAllSoundSources() override {}
    void UnloadWorld() override;

    void SetTerrain(int terrain) { terrain_ = terrain; }

    // The start of a plane: the loaded world's carrier decks (a deck made
    // for a ship out of the world is none; one not usable, its ship listing
    // or burning, is busy), the current game definition's named values, the
    // world's square of 2^size units about the origin and its ground.
    std::vector<START_SHIP> ActiveShips() override;
    bool NamedText(const char* name, std::string& value) override;
    bool NamedInt(const char* name, int& value) override;
    void WorldBounds(float& minX, float& minY, float& maxX, float& maxY) override;
    float GroundHeight(float x, float y) override;
    // A grid text ("10,AB") as the centre of its cell, (-1, -1, -1) when it
    // is not one; the map's reader, which the program gives (none: never one).
    using GRID_TEXT_READER = VECTOR3 (*)(const char* text, bool report);
    void SetGridTextReader(GRID_TEXT_READER reader) { gridTextReader_ = reader; }
    VECTOR3 TextToMapPoint(const std::string& text) override;

private:
    void ApplySiteSkills() const;

    int terrain_ = 0;
    bool qualitiesSet_ = false;
    std::array<int, 6> qualities_ = {};
    bool producesLocally_ = false;
    GRID_TEXT_READER gridTextReader_ = nullptr;
    std::unique_ptr<SHARED_STATUS_BLOCK> statusBlock_;
};

}  // namespace MISSION_LOOP
