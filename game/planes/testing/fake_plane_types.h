/*
 * Forwards each plane-type call to a replaceable function, so a test fills only the cells it cares
 * about. An empty cell makes a void call do nothing and a query return a fixed default.
 */
#pragma once

// Test support: the plane types as cells a test fills; an empty cell answers
// as no plane type would (none, no side, nothing loaded).

#include <functional>

#include "planes/plane_types.h"

namespace GAME_TESTING {

struct FAKE_PLANE_TYPES : PLANE_TYPES {
    std::function<void(const char* path)> loadWeaponTable;
    std::function<void()> loadPlanesList;
    std::function<void()> addParachuterType;
    std::function<int()> planeTypeCount;
    std::function<int(int type)> planeTypeSide;
    std::function<void(int enabled)> preloadModels;
    std::function<void()> preloadProjectiles;
    std::function<void()> releasePreloads;
    std::function<void()> releaseGameTables;

    // Assigning a fresh object empties every cell at once, which also drops whatever the old
    // functions had captured.
    void Clear() { *this = FAKE_PLANE_TYPES(); }

    void LoadWeaponTable(const char* path) override {
        if (loadWeaponTable)
            loadWeaponTable(path);
    }
    void LoadPlanesList() override { Call(loadPlanesList); }
    void AddParachuterType() override { Call(addParachuterType); }
    int PlaneTypeCount() override { return planeTypeCount ? planeTypeCount() : 0; }
    // Empty answers -1, since 0 could be read as a real side.
    int PlaneTypeSide(int type) override { return planeTypeSide ? planeTypeSide(type) : -1; }
    void PreloadModels(int enabled) override {
        if (preloadModels)
            preloadModels(enabled);
    }
    void PreloadProjectiles() override { Call(preloadProjectiles); }
    void ReleasePreloads() override { Call(releasePreloads); }
    void ReleaseGameTables() override { Call(releaseGameTables); }

private:
    // The check is needed because invoking an empty std::function throws; cells taking an argument
    // make the same check themselves.
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

}  // namespace GAME_TESTING
