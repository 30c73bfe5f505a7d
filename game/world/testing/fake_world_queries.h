/*
 * Lets a test play the world by assigning callables. Each override forwards its arguments to the
 * matching cell, or gives a neutral answer when the cell is empty. The test for an empty cell has
 * to come first, because calling an empty std::function throws.
 */
#pragma once

// Test support: the world queries as cells a test fills; an empty cell
// answers as no world would (none loaded, heights 0, the origin, no names).

#include <functional>
#include <string>

#include "world/world_queries.h"

namespace GAME_TESTING {

struct FAKE_WORLD_QUERIES : WORLD_QUERIES {
    std::function<bool()> worldLoaded;
    // The callable has to write the normal itself; the override only passes the reference on.
    std::function<float(const VECTOR3& point, VECTOR3& normal)> terrainIntersect;
    std::function<float(const VECTOR3& point, float extra)> terrainHeight;
    std::function<float(const VECTOR3& point, float extra, VECTOR3& normal)> surfaceHeight;
    std::function<VECTOR3()> cameraPosition;
    std::function<void()> dropRemovalList;
    std::function<int()> fileSystemLargeFlag;
    std::function<int()> rootLargeVtoc;
    std::function<void(OBJECT* object)> releaseSceneObject;
    std::function<std::string(int index)> objectTypeName;

    // Assigning a fresh object empties all the cells at once, and cells added later are covered
    // too. Whatever the callables had captured is released with them.
    void Clear() { *this = FAKE_WORLD_QUERIES(); }

    bool WorldLoaded() override { return worldLoaded && worldLoaded(); }
    float TerrainIntersect(const VECTOR3& point, VECTOR3& normal) override {
        return terrainIntersect ? terrainIntersect(point, normal) : 0.0f;
    }
    float TerrainHeight(const VECTOR3& point, float extra) override {
        return terrainHeight ? terrainHeight(point, extra) : 0.0f;
    }
    float SurfaceHeight(const VECTOR3& point, float extra, VECTOR3& normal) override {
        // With an empty cell the caller's normal stays as it was, so only the height is answered.
        return surfaceHeight ? surfaceHeight(point, extra, normal) : 0.0f;
    }
    VECTOR3 CameraPosition() override {
        return cameraPosition ? cameraPosition() : VECTOR3{0.0f, 0.0f, 0.0f};
    }
    void DropRemovalList() override {
        if (dropRemovalList)
            dropRemovalList();
    }
    int FileSystemLargeFlag() override { return fileSystemLargeFlag ? fileSystemLargeFlag() : 0; }
    int RootLargeVtoc() override { return rootLargeVtoc ? rootLargeVtoc() : 0; }
    void ReleaseSceneObject(OBJECT* object) override {
        // Without a callable the object is left untouched.
        if (releaseSceneObject)
            releaseSceneObject(object);
    }
    std::string ObjectTypeName(int index) override {
        return objectTypeName ? objectTypeName(index) : std::string();
    }
};

}  // namespace GAME_TESTING
