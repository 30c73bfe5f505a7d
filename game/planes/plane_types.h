#pragma once

// What the start-up steps, the transitions and the shut-down ask of the plane
// types and their weapon tables, which are still to come: the shell installs
// their interface at start.

struct PLANE_TYPES {
    static constexpr const char* kInterfaceName = "PLANE_TYPES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_TYPES();

    // A weapon table by its path ("LoadRocketTable" names the rockets' table).
    virtual void LoadWeaponTable(const char* path) = 0;
    virtual void LoadPlanesList() = 0;
    virtual void AddParachuterType() = 0;
    // The plane types, and the side a type flies for (-1: none).
    virtual int PlaneTypeCount() = 0;
    virtual int PlaneTypeSide(int type) = 0;
    // The models preloaded at start (enabled: the start options ask for it),
    // the projectiles, and both lists released.
    virtual void PreloadModels(int enabled) = 0;
    virtual void PreloadProjectiles() = 0;
    virtual void ReleasePreloads() = 0;
    // Weapon tables, plane types, weather and effect objects, the world's two
    // name tables and the network handlers' list released at the end.
    virtual void ReleaseGameTables() = 0;
};
