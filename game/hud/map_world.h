#pragma once

// What the map views need of the world, the game definition, the session,
// the film and the mission: the loaded world's constants and lists (scenes,
// airfields, highlight areas, ranges, radars), the player's camp, the live
// objects, the small-map render from the map camera and the map requests of
// the session. The shell installs the program's answer
// (hosts/program_map_world.h); every answer of this base is neutral (no
// world, no session, nothing drawn), so a fake overrides what it needs.

#include <cstdint>
#include <string>
#include <vector>

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

class SCREEN_MANAGER;

namespace MAPI {

// The world's constants: the size as a power of two (0: not assigned), the
// terrain number and the map region as fractions of the world size.
struct WORLD_CONSTANTS {
    int worldSize2 = 0;
    int terrain = 0;
    float regionLeft = 0.0f, regionTop = 0.0f, regionWidth = 1.0f, regionHeight = 1.0f;
};

// The game definition's map keys; the camp-rule values are "nfea" as 0..3
// and Type is "cmpt" as 0..3.
struct MAP_RULES {
    int map = 3;
    int mapShips = 3;
    int sceneDetail = 3;
    int showRange = 3;
    int friendsColored = 1;
    int enemiesColored = 1;
    float aboveTerrainLevel = 50.0f;
    int friendlyResources = 0;
    int type = 0;
    int highlightAirfields = 1;
    int singleColour = 0;  // the world's single-colour flag
};

// The preferences' map switches and the unit setting.
struct MAP_PREFERENCES {
    bool ranges = true;
    bool linkLines = true;
    bool airfieldLinks = true;
    bool contacts = true;
    bool metric = true;
};

struct MAP_SCENE {
    int number = 0;
    int camp = 0;
    VECTOR3 position{0, 0, 0};
    float typeRadius = 0.0f;
    int typeKind = 0;  // 0..15
    std::string name;
    std::string typeName;
    float supplyRadius = 0.0f;
    bool linked = false;
    VECTOR3 linkPoint{0, 0, 0};
    bool hasProduction = false;
};

struct MAP_AIRFIELD {
    int number = 0;
    std::string name;
    int camp = 0;
    int kind = 0;  // 4: floating
    int sizeClass = 0;
    VECTOR3 position{0, 0, 0};
    bool hasRunway = false;
    VECTOR3 runway[2] = {{0, 0, 0}, {0, 0, 0}};  // two corners
    bool linked = false;
    int count = -1;
    int scene = -1;  // index into the scene list, -1 none
    VECTOR3 corners[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    bool carrierVisible = true;
};

struct MAP_AREA {
    int camp = 0;
    int kind = 0;
    bool outlined = false;
    bool discovered = false;
    int flag = 0;
    VECTOR3 corners[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
};

// A range ring: a ground object's, a range site's or an active ship's.
struct MAP_RANGE {
    enum SOURCE { GROUND_OBJECT, SITE, SHIP };
    SOURCE source = GROUND_OBJECT;
    int camp = 0;  // -1: a ground object without a camp
    VECTOR3 position{0, 0, 0};
    float range = 0.0f;
    bool active = true;
    bool discovered = false;
};

struct MAP_RADAR {
    float x = 0.0f, y = 0.0f;
    int camp = 0;
    float squaredRange = 0.0f;
    bool active = true;
};

// The production summary of a scene (offline): storage weights, stored
// amounts, produced and capacity per resource group, and its percentages.
struct PRODUCTION_SUMMARY {
    std::int32_t weights[3] = {};
    std::int32_t amounts[3] = {};
    std::int32_t produced[3] = {};
    std::int32_t capacity[3] = {};
    std::int32_t levels[3] = {};
};

// A live object (or film object) as the map's object pass sees it.
class MAP_OBJECT {
public:
    virtual ~MAP_OBJECT() = default;
    virtual int Camp() const = 0;
    virtual VECTOR3 Position() const = 0;
    virtual void DrawScreenMark(SCREEN_MANAGER& screen, int x, int y) = 0;
};

class MAP_WORLD {
public:
    virtual ~MAP_WORLD() = default;

    // The loaded world.
    virtual WORLD_CONSTANTS Constants() const { return {}; }
    virtual const std::vector<MAP_SCENE>& Scenes() const { return noScenes_; }
    virtual const std::vector<MAP_AIRFIELD>& Airfields() const { return noAirfields_; }
    virtual const std::vector<MAP_AREA>& HighlightAreas() const { return noAreas_; }
    virtual const std::vector<MAP_RANGE>& Ranges() const { return noRanges_; }
    // The radars of cell (row x 32 + column) of the 32 x 32 cover grid.
    virtual const std::vector<MAP_RADAR>& RadarsInCell(int /*cell*/) const { return noRadars_; }
    // The camps whose radars the camp sees, one bit each.
    virtual std::uint32_t AllianceMask(int camp) const { return camp >= 0 && camp < 32 ? 1u << camp : 0u; }
    virtual float GroundHeight(float /*x*/, float /*y*/) const { return 0.0f; }
    // The world's bounds: min x, min y, max x, max y (false: none).
    virtual bool Bounds(float /*out*/[4]) const { return false; }
    // The grid owner table (one byte a cell, row-major); null: none. Built
    // by the world when the side-relation switch asks for it.
    virtual const std::vector<std::uint8_t>* GridOwnerTable() { return nullptr; }

    virtual MAP_RULES Rules() const { return {}; }
    virtual MAP_PREFERENCES Preferences() const { return {}; }
    virtual int CampColour(int camp) const { return camp >= 0 && camp < 16 ? camp : 0; }
    // The ARGB colour of a palette number (icons are tinted with it).
    virtual std::uint32_t PaletteColour(int /*colour*/) const { return 0xFFFFFFFFu; }
    virtual std::string CampName(int camp) const { return std::to_string(camp); }
    virtual std::string CampTitle(int camp) const { return std::to_string(camp); }
    virtual bool AreSidesHostile(int a, int b) const { return a != b; }

    // The player's camp (-1: no plane or flight record), position and the
    // map focus: the free map camera's point after view mode 16, else the
    // player's plane.
    virtual int PlayerCamp() const { return -1; }
    virtual bool PlayerPosition(VECTOR3& /*out*/) const { return false; }
    virtual bool Focus(VECTOR3& out) const { return PlayerPosition(out); }
    // The per-unit amounts of the player's chosen plane type (false: none).
    virtual bool PlaneUnitAmounts(float /*out*/[3]) const { return false; }
    virtual bool MissionExists() const { return false; }
    virtual bool ShiftHeld() const { return false; }
    virtual void SetCursorZoomMode(int /*mode*/) {}

    // The small-map render from the map camera: place the camera at the
    // height (raised when too close to the ground), switch the world's
    // map-render switch and the active ships, render the world into the
    // current target and answer the camera's view-projection product.
    virtual void BeginMapRender(int& /*height*/) {}
    virtual void SetMapRenderSwitch(int /*on*/) {}
    virtual void SetShipsActive(bool /*on*/) {}
    virtual MATRIX4 RenderWorld() { return MATRIX4::Identity; }
    virtual void EndMapRender() {}

    // Live objects of the game's object lists (or of the film player's),
    // without the player's own; the own (viewed) object, or null.
    virtual void Objects(bool /*film*/, std::vector<MAP_OBJECT*>& /*out*/) {}
    virtual MAP_OBJECT* OwnObject(bool /*film*/) { return nullptr; }
    // The kind value of a game-object number (false: not in the table).
    virtual bool ObjectKind(int /*number*/, int& /*kind*/) const { return false; }

    // Session, film and requests.
    virtual bool SessionExists() const { return false; }
    virtual bool FilmPlays() const { return false; }
    virtual bool StopSending() const { return false; }
    virtual void Send(const std::uint8_t* /*bytes*/, int /*length*/) {}
    virtual void QueueStateRequest(int /*scene*/) {}
    virtual void QueueProductionRequest(int /*scene*/) {}
    virtual void FlushRequests() {}
    virtual bool FillProductionSummary(int /*scene*/, PRODUCTION_SUMMARY& /*out*/) { return false; }

    // The game event log (kind 12: coordinate errors).
    virtual void LogGameEvent(int /*kind*/, const std::string& /*text*/) {}

    // The 2D drawing (default: the game's screen manager) and the texts.
    virtual SCREEN_MANAGER* Screen();
    virtual int PanelFont() const;

    // The installed world (never null: the neutral base when none).
    static MAP_WORLD& Current();
    static void SetCurrent(MAP_WORLD* world);

private:
    std::vector<MAP_SCENE> noScenes_;
    std::vector<MAP_AIRFIELD> noAirfields_;
    std::vector<MAP_AREA> noAreas_;
    std::vector<MAP_RANGE> noRanges_;
    std::vector<MAP_RADAR> noRadars_;
};

// Whether an item of a camp passes a camp rule value (0 never, 3 always, 1
// not hostile, 2 hostile to the player's camp; all non-zero without one).
bool PassesCampRule(int rule, int camp);

}  // namespace MAPI
