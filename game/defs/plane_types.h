#pragma once

// The plane types as the planes module loads them from the game data, and
// what the start-up steps, the transitions and the shut-down ask of the
// planes' tables. The shell installs the planes module's type table; tests
// install testing/fake_plane_types.h.

struct PLANE_TYPES {
    static constexpr const char* kInterfaceName = "PLANE_TYPES";
    static constexpr int kInterfaceVersion = 2;
    virtual ~PLANE_TYPES();

    // Reads the plane type list and every type once; later calls do nothing.
    virtual void LoadPlanesList() = 0;
    // The loaded types by list index: their count, display name (null when
    // there is no such type) and default country, the side it flies for
    // (0 to 4; -1 when there is no such type).
    virtual int PlaneTypeCount() = 0;
    virtual const char* PlaneTypeName(int index) = 0;
    virtual int PlaneTypeCountry(int index) = 0;

    // A weapon table by its path ("LoadRocketTable" names the rockets' table).
    virtual void LoadWeaponTable(const char* path) = 0;
    virtual void AddParachuterType() = 0;
    // The models preloaded at start (enabled: the start options ask for it),
    // the projectiles, and both lists released.
    virtual void PreloadModels(int enabled) = 0;
    virtual void PreloadProjectiles() = 0;
    virtual void ReleasePreloads() = 0;
    // Weapon tables, plane types, weather and effect objects, the world's two
    // name tables and the network handlers' list released at the end.
    virtual void ReleaseGameTables() = 0;
};
