/*
 * Passes each call of the PLANE_TYPES interface on to the callable a test has stored for it. Calls
 * without argument or result go through the shared helper Call, while the others test their own
 * cell because they must pass a value on or choose a fallback.
 */
#pragma once

// Test support: the plane types as cells a test fills; an empty cell answers
// as no plane type would (none, no name, no side, nothing loaded).

#include <functional>

#include "defs/plane_types.h"

namespace GAME_TESTING {

struct FAKE_PLANE_TYPES : PLANE_TYPES {
    std::function<void(const char* path)> loadWeaponTable;
    std::function<void()> loadPlanesList;
    std::function<void()> addParachuterType;
    std::function<int()> planeTypeCount;
    std::function<const char*(int index)> planeTypeName;
    std::function<int(int index)> planeTypeCountry;
    std::function<void(int enabled)> preloadModels;
    std::function<void()> preloadProjectiles;
    std::function<void()> releasePreloads;
    std::function<void()> releaseGameTables;

    // Resets the object in place, so code that holds a pointer to it sees the emptied cells.
    void Clear() { *this = FAKE_PLANE_TYPES(); }

    void LoadPlanesList() override { Call(loadPlanesList); }
    int PlaneTypeCount() override { return planeTypeCount ? planeTypeCount() : 0; }
    // The pointer is handed on as it is, so a cell must return text that outlives the call, such
    // as a literal.
    const char* PlaneTypeName(int index) override { return planeTypeName ? planeTypeName(index) : nullptr; }
    int PlaneTypeCountry(int index) override { return planeTypeCountry ? planeTypeCountry(index) : -1; }
    void LoadWeaponTable(const char* path) override {
        if (loadWeaponTable)
            loadWeaponTable(path);
    }
    void AddParachuterType() override { Call(addParachuterType); }
    void PreloadModels(int enabled) override {
        if (preloadModels)
            preloadModels(enabled);
    }
    void PreloadProjectiles() override { Call(preloadProjectiles); }
    void ReleasePreloads() override { Call(releasePreloads); }
    void ReleaseGameTables() override { Call(releaseGameTables); }

private:
    // Guards against an empty cell, which would throw std::bad_function_call when called.
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

}  // namespace GAME_TESTING
