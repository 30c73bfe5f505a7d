#pragma once

// MISSION: everything a flight needs around the world, made in a fixed order
// by its constructor and taken down in a fixed order by its destructor. One
// mission exists at a time (MISSION::Current). It owns the three object cell
// tables, the registry of the flight's objects and the crater reports; the world, planes, session, map,
// script, film, sound and effects parts sit above this module and act through MISSION_SERVICES, which they
// install.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/events/camp_change_event.h"
#include "base/events/receivers.h"
#include "core/maths/vector.h"
#include "mission/core/mission_registry.h"
#include "mission/network/player_kills.h"
#include "world/craters/crater_reports.h"
#include "world/grids/cell_table.h"

class GAME_DEF;
namespace UI {
struct MISSION_EXTRA_PARAMS;
}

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
    int difficulty = -1;  // the player's difficulty choice (stored back)
    // The definition's computer-unit qualities (its defaults without one).
    std::array<int, 6> qualities = {1, 1, 1, 1, 1, 1};
    std::string sideTag;
    int arena = 0;
    float visibilityFactor = 0.0f;
    int altitudeMode = 0;
    float altitudeMinimum = 0.0f, altitudeMaximum = 0.0f;
    std::array<bool, 10> realism = {};  // the definition's ten switches, in its order
    int preferencesWord = 0;            // the first word of the preferences record
    bool carrierSetting = false;        // the definition's setting 10 is 1: start on a carrier
    // The current pilot record: its side, its plane for each side and its view mode.
    bool pilotRecord = false;
    int pilotSide = -1;
    std::array<int, 5> pilotPlanes = {-1, -1, -1, -1, -1};
    int pilotViewMode = 1;
};

// An active ship as a start for a plane on a carrier.
struct START_SHIP {
    bool busy = false;
    int floatingAirfield = -1;  // none: -1
};

// What placing a plane at its start needs of the plane.
class START_PLANE {
public:
    virtual ~START_PLANE() = default;
    virtual bool HasAirfield() = 0;
    virtual void SelectAirfield(int airfield, int kind) = 0;
    // The plane's placement on its airfield (1: on a carrier's deck).
    virtual void PlaceAtAirfield(int placement) = 0;
    // The placement in the air at a world point (x, y across, z up).
    virtual void PlaceInAir(const VECTOR3& point) = 0;
    // Twice its cruise speed.
    virtual void GiveStartSpeed() = 0;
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
    // The network mode handlers; a join message 200 sent as the session's join
    // does it (join pending, arena state cleared); the pending coordinate
    // message flushed; whether sending is stopped; a plain game message.
    virtual void InstallModeHandlers() {}
    virtual void SendJoin(const std::vector<std::uint8_t>& /*message*/) {}
    virtual void FlushCoordinates() {}
    virtual bool SendingStopped() { return false; }
    virtual void Send(const std::vector<std::uint8_t>& /*message*/) {}
    // The server's cost table: whether one is held; freed at the mission's end.
    virtual bool CostTableExists() { return false; }
    virtual void FreeCostTable() {}
    // The flight key commands bound; the player's plane chooses its start
    // airfield (the flight state's when it exists and is active).
    virtual void BindFlightKeys() {}
    virtual void SelectStartAirfield(int /*kind*/) {}
    // The messages window: "Messages.txt" into list 0 (answers its count),
    // the key text of the choose command and a list's title.
    virtual int LoadQuickMessages() { return 0; }
    virtual std::string ChooseKeyText() { return {}; }
    virtual void SetMessagesTitle(int /*list*/, const std::string& /*title*/) {}
    // What the registry of the mission's objects asks of the parts above.
    virtual REGISTRY_SERVICES& RegistryServices();
    // A new flight in the same mission.
    virtual void ResetFlightModes() {}
    virtual void ResetFlight() {}
    virtual void ClearTargets() {}
    virtual void SetView(int /*mode*/) {}
    virtual void BindPlaneToClient() {}
    // The start of a plane: active ships, the game definition's named values,
    // a grid text as a world point ((-1, -1, -1) when it is not one), the
    // world's bounds and the ground height.
    virtual std::vector<START_SHIP> ActiveShips() { return {}; }
    virtual bool NamedText(const char* /*name*/, std::string& /*value*/) { return false; }
    virtual bool NamedInt(const char* /*name*/, int& /*value*/) { return false; }
    virtual VECTOR3 TextToMapPoint(const std::string& /*text*/) { return VECTOR3{-1.0f, -1.0f, -1.0f}; }
    virtual void WorldBounds(float& minX, float& minY, float& maxX, float& maxY) {
        minX = minY = maxX = maxY = 0.0f;
    }
    virtual float GroundHeight(float /*x*/, float /*y*/) { return 0.0f; }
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

// The mission hears the player's change of camp and rebuilds its hostile
// and friendly plane lists for it.
class MISSION : public GAME::RECEIVER<UI::EVENT_LOBBY_CHANGE_CAMP> {
public:
    static constexpr int kDefaultPlane = 10;
    static constexpr int kMaxQuality = 4;
    // The places of the six computer-unit qualities.
    enum QUALITY { kShips, kVans, kTanks, kAntiAircraft, kFlak, kBomberGunners };
    static constexpr const char* kPerfMonitorBase = "Skyrend30";
    static constexpr std::uint8_t kJoinCode = 200;
    static constexpr int kJoinLength = 40;
    static constexpr int kJoinNameBytes = 32;  // at most 31 characters and a zero
    static constexpr std::uint8_t kCostTableRequest = 96;
    static constexpr float kCreationMargin = 5000.0f;
    static constexpr int kCreationHeight = 3000;

    MISSION(MISSION_SETTINGS& settings, MISSION_SERVICES& services);
    ~MISSION();
    MISSION(const MISSION&) = delete;
    MISSION& operator=(const MISSION&) = delete;

    // The lists made again for the new camp, the targets cleared.
    void Receive(UI::EVENT_LOBBY_CHANGE_CAMP& event) override { OnChangeCamp(event.camp); }
    void OnChangeCamp(int camp);

    static MISSION* Current();

    // A new flight in this mission: the pilot record's plane, the settings
    // again, a new player's plane at its start airfield, targets cleared,
    // keys bound again and the pilot's view.
    void Restart();
    // Puts the plane at its start: a free carrier when the flight starts on
    // one, the game definition's creation place offline in mode 3, else its
    // airfield.
    void PlaceAtCreationPoint(START_PLANE& plane);

    CELL_TABLE& PlaneCells() { return *cells_[0]; }
    CELL_TABLE& ObjectCells() { return *cells_[1]; }
    CELL_TABLE& GroundCells() { return *cells_[2]; }
    CRATER_REPORTS& Craters() { return craters_; }
    MISSION_REGISTRY& Registry() { return *registry_; }
    // The player's kills in this mission (zero when it is built).
    MISSION_LOOP::PLAYER_KILLS& Kills() { return kills_; }
    bool StartOnCarrier() const { return startOnCarrier_; }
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
    // The definition's qualities in their places (the vans take the tanks'
    // anti-aircraft quality; the definition has none of their own).
    static std::array<int, 6> DefinitionQualities(const GAME_DEF& definition);
    // "US", "SU", "GE", "GB", "JP" -> the side and the result-name suffix.
    static bool SideTag(const std::string& tag, int* side, std::string* suffix);
    // The missions screen's choices a mission starts with: the camp as its
    // side tag and the difficulty.
    static void TakeExtraParams(MISSION_SETTINGS& settings, const UI::MISSION_EXTRA_PARAMS& params);
    // Whether an offline mission of this mode is set back to its start after
    // the player's death: mode 3 with the record's restart flag.
    static bool RestartsOnPlayerDead(int mode, const UI::MISSION_EXTRA_PARAMS& params);
    // The realism flags word of the definition's ten switches.
    static int RealismFlags(const std::array<bool, 10>& switches);
    // The AI host's pilot-name marker (the setting "ai_host_marker").
    static std::string AiHostMarker();
    // Message 200, little-endian: code, the game id (negated by the AI host),
    // a zero byte, the squadron id (16-bit), the name (at most 31 characters,
    // zero-filled to 32 bytes); 40 bytes.
    static std::vector<std::uint8_t> JoinMessage(const std::string& name, std::int32_t gameId,
                                                 std::int16_t squadron, bool aiHost);
    // The titles of the messages window's lists 0, 1 and 4.
    static std::vector<std::pair<int, std::string>> MessagesWindowTitles(int messageCount,
                                                                         const std::string& chooseKey);
    // The view mode of the pilot record (12 is taken as 2; 1 without a record).
    static int PilotView(const MISSION_SETTINGS& settings);

private:
    void ApplyMissionSettings();
    void MakePlayerPlane(int progress);
    void FillMessagesWindow();
    void JoinNetwork();
    bool PlaceOnFreeCarrier(START_PLANE& plane);
    bool PlaceAtCreationPlace(START_PLANE& plane);

    MISSION_SERVICES& services_;
    MISSION_SETTINGS& settings_;
    std::unique_ptr<CELL_TABLE> cells_[3];
    std::unique_ptr<MISSION_REGISTRY> registry_;
    CRATER_REPORTS craters_;
    MISSION_LOOP::PLAYER_KILLS kills_;
    bool startOnCarrier_ = false;
    int planeType_ = -1;
    int side_ = -1;
    bool perfMonitor_ = false;
};
