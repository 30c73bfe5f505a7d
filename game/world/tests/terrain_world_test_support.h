/*
 * Lets a test load a terrain world from bytes it holds itself. The makers fill in records and
 * TYPE_GRID a surface map; their file bytes go into a FILES object under a terrain number, and the
 * loader reads them through WorldFileSource(). The source, rules, runway extents and descriptions
 * are global, so the FILES object has to outlive whatever was loaded through it.
 */
#pragma once

// What the terrain-world tests share: an in-memory terrain folder served
// through the world's file source, record makers and a type map of single
// cells laid over the world.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "world/grids/surface_type_map_writer.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/world_file_writer.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_loader.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"

namespace TERRAIN_WORLD_TEST {

using namespace TERRAIN_WORLD;

// Files by path ("Trn01\table.gsi"); installed as the world's file source
// for the lifetime of the object, with fresh rules and nothing loaded.
class FILES {
public:
    FILES() {
        saved_ = WorldFileSource();
        // The source captures this, which is one reason why FILES cannot be copied: a copy would
        // also restore the saved globals a second time.
        WorldFileSource() = [this](const std::string& path, std::vector<std::uint8_t>& bytes) {
            // Paths must match exactly. An unknown one returns false and leaves bytes as they
            // were, which is how a test plays a missing file.
            auto it = files.find(path);
            if (it == files.end())
                return false;
            bytes.assign(it->second.begin(), it->second.end());
            return true;
        };
        WorldRules() = WORLD_RULES();
        savedExtents_ = RunwayExtents();
    }
    ~FILES() {
        // The world and airfields are dropped first, while the source and rules they were loaded
        // under are still in force.
        UnloadWorld();
        ClearAirfields();
        WorldFileSource() = saved_;
        RunwayExtents() = savedExtents_;
        WorldRules() = WORLD_RULES();
        for (int i = 0; i < kTerrainCount; ++i) TerrainDescriptions()[i] = TERRAIN_DESCRIPTION();
    }
    FILES(const FILES&) = delete;
    FILES& operator=(const FILES&) = delete;

    // Putting the same name again for a terrain replaces the earlier bytes.
    void Put(int terrain, const char* name, const std::string& bytes) {
        files[TerrainFilePath(terrain, name)] = bytes;
    }

    std::map<std::string, std::string> files;

private:
    WORLD_FILE_SOURCE saved_;
    RUNWAY_EXTENTS savedExtents_;
};

inline TERRAIN_DESCRIPTION Description(int exponent, float baseHeight = 0) {
    TERRAIN_DESCRIPTION d;
    std::strcpy(d.name, "Test terrain");
    d.sizeExponent = exponent;
    d.baseHeight = baseHeight;
    return d;
}

inline SCENE_TYPE SceneType(float radius, int kind, int airfieldType) {
    SCENE_TYPE t;
    std::strcpy(t.name, "town");
    t.radius = radius;
    t.kind = kind;
    t.airfieldType = airfieldType;
    return t;
}

inline SCENE_INSTANCE Scene(int type, int campCode, VECTOR3 centre) {
    SCENE_INSTANCE s;
    s.type = type;
    s.campCode = campCode;
    s.centre = centre;
    return s;
}

inline TRN_OBJECT_TYPE ObjectType(const char* model, int value) {
    TRN_OBJECT_TYPE t;
    // The text goes into both fields, so with its terminator it has to fit each of them.
    std::strcpy(t.name, model);
    std::strcpy(t.model, model);
    t.value = value;
    return t;
}

inline TRN_OBJECT_RECORD Placed(int type, int scene, VECTOR3 position) {
    TRN_OBJECT_RECORD r;
    r.type = type;
    r.scene = scene;
    r.position = position;
    return r;
}

// A type map of cells x cells single-type cells over [-half, half] squared.
struct TYPE_GRID {
    TYPE_GRID(int cellCount, float halfWidth, int type) : cells(cellCount), half(halfWidth) {
        map.width = cellCount;
        map.height = cellCount;
        map.world[0] = -halfWidth;
        map.world[1] = halfWidth;
        map.world[2] = -halfWidth;
        map.world[3] = halfWidth;
        map.cells.assign(static_cast<std::size_t>(cellCount) * static_cast<std::size_t>(cellCount),
                         static_cast<std::uint8_t>(type));
        // One zero root for each 128 cells and one more: 16 x 16 cells give 256 / 128 + 1 = 3.
        map.blockRoots.assign(map.cells.size() / 128 + 1, 0);
    }
    // The point must lie in [-half, half), as x = half would already give a column past the row's
    // end. With 4 cells and half 100 a cell is 50 wide, so (-30, 60) falls in column 1, row 3,
    // which is index 13.
    void Set(float x, float y, int type) {
        const float size = 2 * half / static_cast<float>(cells);
        const int column = static_cast<int>((x + half) / size);
        const int row = static_cast<int>((y + half) / size);
        map.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(cells) +
                  static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(type);
    }
    std::string Bytes() const { return SURFACE_TYPE_FILE::Write(map); }

    int cells;
    float half;
    SURFACE_TYPE_FILE::MAP map;
};

}  // namespace TERRAIN_WORLD_TEST
