#pragma once

// The models that weapons, muzzle fire and spent cases need many times a
// second, loaded once before the first flight so that no file is read while
// shooting: four muzzle-fire models (each with a point light), five
// cartridge cases, and the store models of bombs, rockets (carried and in
// flight), torpedoes and drop tanks by kind (row, 1-based) and country or
// selector (column). A column whose table has no record of its own, or whose
// model name equals an earlier column's, shares that column's model. The
// parachute and plane-type models are loaded and dropped again so that the
// file system and the renderer's backlog have seen them. A missing file is
// logged and leaves its entry empty.

#include <functional>
#include <string>
#include <vector>

class OBJECT;

// One kept model: owned when this entry loaded it, else shared with another
// column of its row.
struct PRELOAD_PTR {
    OBJECT* model = nullptr;
    bool owned = false;
};

class PRELOADED_MODELS {
public:
    // Loads one model by file name (caller owns it; null when missing).
    using LOADER = std::function<OBJECT*(const char* fileName)>;

    static constexpr int kFireModels = 4;
    static constexpr int kCartridgeModels = 5;
    static constexpr int kStoreColumns = 16;
    static constexpr int kDropTankColumns = 64;

    // Without a loader, models come through the world's object models with
    // the texture-size callback of quality level 0 in force.
    explicit PRELOADED_MODELS(LOADER loader = nullptr);
    ~PRELOADED_MODELS();
    PRELOADED_MODELS(const PRELOADED_MODELS&) = delete;
    PRELOADED_MODELS& operator=(const PRELOADED_MODELS&) = delete;

    // Fills every empty set (filled sets are left alone), then warms up the
    // parachute models and, when planeWarmUp is set, the plane models
    // named. The store tables load first when they are empty. The debug
    // log names what is kept.
    void LoadPreloadedModels(bool planeWarmUp, const std::vector<std::string>& planeModels);
    // Deletes every owned model and empties every set.
    void FreePreloadedModels();

    OBJECT* GetPreloadedFireModel(int index) const;                    // index 0..3
    OBJECT* GetPreloadedCartridgeModel(int type) const;                // type 0..4
    OBJECT* GetPreloadedBombModel(int row, int column) const;          // row 1..6, column 0..15
    OBJECT* GetPreloadedRocketModel(int row, int column) const;        // row 1..4, column 0..15
    OBJECT* GetPreloadedRocketFlightModel(int row, int column) const;  // row 1..4, column 0..15
    OBJECT* GetPreloadedTorpedoModel(int row, int column) const;       // row 1..2, column 0..15
    OBJECT* GetPreloadedDropTankModel(int row, int column) const;      // row 1..2, column 0..63

    // Models kept (the shared ones once) and files that were missing.
    int KeptCount() const;
    int MissingCount() const { return missing_; }
    // The names of the files loaded and dropped by the last warm-up.
    const std::vector<std::string>& WarmedUp() const { return warmedUp_; }

    // The program's preloaded models.
    static PRELOADED_MODELS& Program();

    using ROWS = std::vector<std::vector<PRELOAD_PTR>>;

private:
    OBJECT* Load(const std::string& fileName);
    void LoadFire();
    void LoadCartridges();
    // Each row's columns by the table's model name, null for no record.
    void LoadRows(ROWS& rows, int rowCount, int columns, const std::function<const char*(int, int)>& nameOf);
    void WarmUp(const std::string& fileName);
    void LogKept() const;

    LOADER loader_;
    std::vector<PRELOAD_PTR> fire_;
    std::vector<PRELOAD_PTR> cartridges_;
    ROWS bombs_, rockets_, rocketFlight_, torpedoes_, dropTanks_;
    std::vector<std::string> warmedUp_;
    int missing_ = 0;
};

// A point light of colour (50, 50, 50) fading over its size, as a scene
// object lifted 0.1 above its parent (the muzzle flashes' light): the
// installed effect makers' lamp of the kind's size class (0 .. 3), seen
// within 100 and merged with close lamps of its class; without effect
// makers a plain device light that takes no class.
OBJECT* CreateLightObject(float size, int kind);

// The muzzle-fire and cartridge-case file names (index 0-based).
std::string PreloadedFireModelName(int index);
std::string PreloadedCartridgeModelName(int index);
