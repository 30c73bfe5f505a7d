#pragma once

// MISSION: everything a flight needs around the world, made in a fixed order
// by its constructor and taken down in a fixed order by its destructor. One
// mission exists at a time (MISSION::Current). It owns the three object cell
// tables and the crater reports; the world, planes, session, map, script,
// film, sound and effects parts sit above this module and act through
// MISSION_SERVICES, which they install.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/cell_table.h"
#include "app/crater_reports.h"

// The flight's values of the game definition, the preferences and the
// command line, as the mission reads them.
struct MISSION_SETTINGS {
    bool aiHost = false;
    bool session = false;
    bool perfMon = false;  // "/PerfMon"
    int terrain = 0;
    int mode = 0;
    std::string gameName;
    int gameNumber = 0;
    int craterMinutes = 0;
    int craterSetting = 0;
    int chosenPlane = -1;
    int chosenSide = -1;
    int difficulty = -1;                // the player's difficulty choice (stored back)
    std::array<int, 6> qualities = {};  // the definition's computer-unit qualities
    std::string sideTag;
    int arena = 0;
    float visibilityFactor = 0.0f;
    int altitudeMode = 0;
    float altitudeMinimum = 0.0f, altitudeMaximum = 0.0f;
    std::array<bool, 10> realism = {};  // the definition's ten switches, in its order
    int preferencesWord = 0;            // the first word of the preferences record
};

// What the mission asks of the parts above it, in the order it asks.
class MISSION_SERVICES {
public:
    virtual ~MISSION_SERVICES() = default;
    // Making.
    virtual void LoadProduction(int terrain) = 0;
    // The performance monitor's shared block; false when it cannot be opened.
    virtual bool OpenPerfMonitor(const std::string& baseName, const std::string& blockName) = 0;
    virtual void ClosePerfMonitor() = 0;
    // The order of the terrain the cell tables cover.
    virtual int TerrainOrder() = 0;
    virtual void LoadWorld(int terrain) = 0;
    virtual void MakeCraterRegistry(int lifetimeMs, int setting) = 0;
    virtual void ApplyUnitQualities(const std::array<int, 6>& qualities) = 0;
    virtual void ApplyFlightSettings(float viewDistanceUnit, float ceilingLow, float ceilingHigh,
                                     int realism) = 0;
    // False when the plane type does not exist.
    virtual bool MakePlayerPlane(int type, int side) = 0;
    virtual void MakeMapAndViews() = 0;
    virtual void MakeScreenParts() = 0;
    virtual void SetResultNames(const std::string& suffix, int side) = 0;
    virtual void RunMissionScript() = 0;
    // The AI host joins with its pilot-name marker; a player announces itself.
    virtual void InstallNetworkMode(const std::string& aiHostMarker, int arena) = 0;
    // Taking down.
    virtual void EndPlayerFlight() = 0;
    virtual void TakeDownScreenParts() = 0;
    virtual void DeletePlayerPlane() = 0;
    virtual void FreeCraterRegistry() = 0;
    virtual void StopAllEffects() = 0;
    virtual void CloseSessionObjects() = 0;
    virtual void RemoveEvents() = 0;
    // Through the sound manager's seam until it is in place.
    virtual void DeleteAllSoundSources() = 0;
    virtual void UnloadWorld() = 0;
};

class MISSION {
public:
    static constexpr int kDefaultPlane = 10;
    static constexpr int kMaxQuality = 4;
    static constexpr const char* kPerfMonitorBase = "Skyrend30";

    MISSION(MISSION_SETTINGS& settings, MISSION_SERVICES& services);
    ~MISSION();
    MISSION(const MISSION&) = delete;
    MISSION& operator=(const MISSION&) = delete;

    static MISSION* Current();

    CELL_TABLE& PlaneCells() { return *cells_[0]; }
    CELL_TABLE& ObjectCells() { return *cells_[1]; }
    CELL_TABLE& GroundCells() { return *cells_[2]; }
    CRATER_REPORTS& Craters() { return craters_; }
    int PlaneType() const { return planeType_; }
    int Side() const { return side_; }
    bool PerfMonitorOpen() const { return perfMonitor_; }

    // "%s %2i" of the definition's name and number with every character but
    // [A-Za-z0-9_] made '_' (the name comes from the server); the fixed
    // prefix kPerfMonitorBase goes before it.
    static std::string PerfMonitorBlockName(const std::string& gameName, int gameNumber);
    // The qualities of the computer units: the difficulty choice (at most 4,
    // stored back) in mode 3, else the definition's.
    static std::array<int, 6> UnitQualities(MISSION_SETTINGS& settings);
    // "US", "SU", "GE", "GB", "JP" -> the side and the result-name suffix.
    static bool SideTag(const std::string& tag, int* side, std::string* suffix);
    // The realism flags word of the definition's ten switches.
    static int RealismFlags(const std::array<bool, 10>& switches);
    // The AI host's pilot-name marker (the setting "ai_host_marker").
    static std::string AiHostMarker();

private:
    MISSION_SERVICES& services_;
    MISSION_SETTINGS& settings_;
    std::unique_ptr<CELL_TABLE> cells_[3];
    CRATER_REPORTS craters_;
    int planeType_ = -1;
    int side_ = -1;
    bool perfMonitor_ = false;
};
