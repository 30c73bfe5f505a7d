#pragma once

// The terrain world behind the interfaces the shell installs: the terrain
// descriptions and loading (TERRAIN_WORLDS) and the loaded world's answers
// to the world queries (WORLD_QUERIES).

#include "world/terrain_worlds.h"
#include "world/world_queries.h"

struct GAME_DEFINITIONS;

namespace TERRAIN_WORLD {

// The world rules (world_rules.h) of the definitions' current game; the
// loader's full load takes them first.
void FillWorldRules(GAME_DEFINITIONS& definitions);

class TERRAIN_WORLD_LOADER : public TERRAIN_WORLDS {
public:
    void LoadTerrainDescriptions() override;
    // A full load; a different terrain loaded before is unloaded first.
    void LoadWorld(int terrain) override;
    void UnloadWorld() override;
    bool TerrainExists(int terrain) override;
    int CountGroundObjects(int terrain) override;
    int TerrainCountsSum(int terrain) override;
};

class TERRAIN_WORLD_QUERIES : public WORLD_QUERIES {
public:
    bool WorldLoaded() override;
    float TerrainIntersect(const VECTOR3& point, VECTOR3& normal) override;
    float TerrainHeight(const VECTOR3& point, float extra) override;
    float SurfaceHeight(const VECTOR3& point, float extra, VECTOR3& normal) override;
    VECTOR3 CameraPosition() override;
    void DropRemovalList() override;
    int FileSystemLargeFlag() override { return 0; }
    int RootLargeVtoc() override { return 0; }
    void ReleaseSceneObject(OBJECT* object) override;
    std::string ObjectTypeName(int index) override;
};

}  // namespace TERRAIN_WORLD
