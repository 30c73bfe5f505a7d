#pragma once

// The loaded terrain world: its tables, type map, scenes and grids, and
// the loader that fills and frees them. One world at a time; every query
// answers "nothing" (null, -1 or 0) while none is loaded.
//
// A light load (map screens) reads the tables and builds scenes,
// airfields and grids; a full load (mission, film) also makes the world
// object with the engine terrain. A full load after a light one of the
// same terrain keeps what the light one built.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maths/vector.h"
#include "world/grids/surface_type_map.h"
#include "world/terrain_world/world_files.h"

namespace TERRAIN_WORLD {

class TRN_SCENE;
class TRN_OBJECT;

struct WORLD_TABLES {
    int terrain = 0;
    const TERRAIN_DESCRIPTION* description = nullptr;
    int sizeExponent = 0;

    bool typesLoaded = false;
    std::vector<SCENE_TYPE> sceneTypes;
    std::vector<AIRFIELD_TYPE> airfieldTypes;
    std::vector<TRN_OBJECT_TYPE> objectTypes;
    bool instancesLoaded = false;
    std::vector<SCENE_INSTANCE> sceneRecords;
    std::vector<TRN_OBJECT_RECORD> objectRecords;

    bool typeMapLoaded = false;
    std::vector<std::uint8_t> typeMapBytes;
    SURFACE_TYPE_MAP typeMap;
    float typeMapRect[4] = {0, 1, 0, 1};  // x min, x max, y min, y max

    std::vector<std::unique_ptr<TRN_SCENE>> scenes;

    // One cell per 2048-unit square: bits 0-14 the nearest scene, bit 15 water.
    int gridSize = 0;
    std::vector<std::uint16_t> sceneGrid;
    std::vector<std::uint8_t> territoryGrid;  // empty until asked for

    bool lightLoad = false;
    bool worldCreated = false;
    bool sideRelation = false;
    float largestObjectHeight = 0;
    int groundObjectsCounted = 0;  // non-runway objects a full load walked
    // The ground objects a full load made, by record order.
    std::vector<std::unique_ptr<TRN_OBJECT>> groundObjects;
    // The runways' models a full load placed as scenery.
    std::vector<std::unique_ptr<TRN_OBJECT>> decorations;
    // The server's scene states not yet applied: one byte a scene, bits 0-2
    // the camp, the signed byte >> 3 the server state.
    std::vector<std::uint8_t> pendingSceneStates;
};

WORLD_TABLES& WorldTables();
class TERRAIN_OBJECT_WORLD;
// The scene lists of the objects of a full load (terrain_object_world.h).
TERRAIN_OBJECT_WORLD& TerrainObjectWorld();

// Loads the terrain (light: 1) and answers the light-load flag.
int LoadWorld(int terrain, int lightLoad);
// Frees everything LoadWorld made; nothing to do when nothing is loaded.
void UnloadWorld();
bool WorldLoaded();

inline constexpr std::uint16_t kWaterBit = 0x8000;
inline constexpr int kGridShift = 11;  // 2048-unit squares

// Builds the scene grid of the loaded scenes and type map.
void BuildSceneGrid();
// The grid cell of a position (wrapping around outside the world); -1 without a grid.
int SceneGridCell(float x, float y);
// The centre of a grid square.
VECTOR3 SceneGridCentre(int row, int column);
void BuildTerritoryGrid();
void DropTerritoryGrid();

// The surface type under the position (x and y); 0 without a type map.
int GetSurfaceTypeAt(const VECTOR3& p);
// The camp 0..4 whose territory holds the position, or -1.
int GetTerritoryCampAt(const VECTOR3& p);
// The text of a surface type (game texts; other types their number).
std::string GetSurfaceTypeName(int type);
// Keeps the server's scene states until they can be applied (a null or
// empty blob keeps none).
void SetPendingSceneStates(const std::uint8_t* blob, int length);
// Applies the pending scene states to the loaded scenes and drops them;
// they wait while no scene is loaded, and through a film's full load.
void ApplyPendingSceneStates();

}  // namespace TERRAIN_WORLD
