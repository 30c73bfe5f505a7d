#pragma once

// Test support: the terrain worlds as cells a test fills; an empty cell
// answers as no terrain would (none exists, no objects, nothing loaded).

#include <functional>

#include "world/terrain_worlds.h"

namespace GAME_TESTING {

struct FAKE_TERRAIN_WORLDS : TERRAIN_WORLDS {
    std::function<void()> loadTerrainDescriptions;
    std::function<void(int terrain)> loadWorld;
    std::function<void()> unloadWorld;
    std::function<bool(int terrain)> terrainExists;
    std::function<int(int terrain)> countGroundObjects;
    std::function<int(int terrain)> terrainCountsSum;

    void Clear() { *this = FAKE_TERRAIN_WORLDS(); }

    void LoadTerrainDescriptions() override {
        if (loadTerrainDescriptions)
            loadTerrainDescriptions();
    }
    void LoadWorld(int terrain) override {
        if (loadWorld)
            loadWorld(terrain);
    }
    void UnloadWorld() override {
        if (unloadWorld)
            unloadWorld();
    }
    bool TerrainExists(int terrain) override { return terrainExists && terrainExists(terrain); }
    int CountGroundObjects(int terrain) override {
        return countGroundObjects ? countGroundObjects(terrain) : 0;
    }
    int TerrainCountsSum(int terrain) override { return terrainCountsSum ? terrainCountsSum(terrain) : 0; }
};

}  // namespace GAME_TESTING
