/*
 * Connects the loader and query interfaces to the terrain world's free functions and shared
 * tables. A load first copies the game definitions into the world and building rules, then runs
 * the real load, then logs what the tables and registries hold. The queries look up the current
 * world on each call and give neutral answers, such as height 0 or the origin, when there is none.
 */
#include "world/terrain_world/terrain_world_services.h"

#include "base/interfaces.h"
#include "core/base/debug_log.h"
#include "defs/game_def.h"
#include "defs/game_definitions.h"
#include "defs/mission_extra_params.h"
#include "prefs/game_config.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "world/effect_makers.h"
#include "world/grids/radar_grid.h"
#include "world/ground_units/ground_registries.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/anti_aircraft_site.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_production.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"

namespace TERRAIN_WORLD {

namespace {

int ModelCount(const WORLD_TABLES& t) {
    int count = 0;
    for (const auto& object : t.groundObjects) count += object->Model() != nullptr ? 1 : 0;
    return count;
}

// The cast yields null for ground objects of other classes, so each anti-aircraft object adds 1
// and the rest add 0.
int SiteCount(const WORLD_TABLES& t) {
    int count = 0;
    for (const auto& object : t.groundObjects)
        count += dynamic_cast<const ANTIAIRCRAFT*>(object.get()) != nullptr;
    return count;
}

}  // namespace

void TERRAIN_WORLD_LOADER::LoadTerrainDescriptions() {
    // The namespace qualifier selects the free function. The bare name would find this method
    // again and recurse without end; the same holds for the other forwarding methods below.
    TERRAIN_WORLD::LoadTerrainDescriptions();
}

// Writes two shared records, the world rules and the building rules, from one set of definitions.
// The order matters within it: the camp swap works on the translation table just filled, and a
// film's values come last so that they replace those of the definition.
void FillWorldRules(GAME_DEFINITIONS& definitions) {
    WORLD_RULES& rules = WorldRules();
    rules.hasGameDefinition = definitions.HasGameDefinition();
    rules.allianceFlag = definitions.AllianceFlag();
    rules.overcast = definitions.CloudsType() == 2;
    rules.rain = definitions.Rain();
    // Camp codes 8 to 15 name no camp of the definition: they keep theirs.
    for (int code = 0; code < 8; ++code) rules.campTranslation[code] = definitions.CampTranslation(code);
    // The camp the player chose for a mission that asks for it trades scenes
    // with the definition's camp (fixed while the world loads).
    int campA = -1;
    // The swap call fills both camps; they are used only when it returns true, so the -1 values
    // never reach SwapTranslatedCamps.
    int campB = -1;
    if (UI::ExtraCampSwap(CurrentGameDef(), UI::MissionExtraParams(), campA, campB))
        SwapTranslatedCamps(rules, campA, campB);
    const GAME_CONFIG& config = GameConfig();
    rules.terrainDetails = config.worldDetail;
    rules.terrainDetailsMaximum = config.worldDetailSteps;
    rules.buildingsScore = definitions.BuildingsScore();
    rules.radarRangeMultiplier = definitions.RadarRangeMultiplier();
    rules.production = definitions.ProductionRules();
    const GAME_DEFINITIONS::GROUND_RULES ground = definitions.GroundRules();
    BUILDING_RULES& buildings = BuildingRules();
    buildings.score = rules.buildingsScore;
    buildings.armour = ground.buildingsArmor;
    buildings.life = ground.buildingsLife;
    buildings.repairRate = ground.buildingsRepairRate;
    buildings.buildingDamage = ground.buildingDamage;
    buildings.friendlyDamage = ground.friendlyDamage;
    buildings.invincibleAA = ground.invincibleAA;
    // Without a game definition anti-aircraft fire is off, whatever the ground rules say; only a
    // film can turn it on below.
    rules.antiAircraft = rules.hasGameDefinition && ground.antiAircraft;
    rules.aaSkill = ground.aaQuality;
    rules.flakSkill = ground.flakQuality;
    // A film replaces the switch and gives both skills one value: an aaSkill of 2 sets aaSkill and
    // flakSkill to 2.
    if (const FILM_WORLD_RULES* film = FilmWorldRules()) {
        rules.antiAircraft = film->antiAircraft;
        rules.aaSkill = rules.flakSkill = film->aaSkill;
    }
}

void TERRAIN_WORLD_LOADER::LoadWorld(int terrain) {
    // The rules must be in place before the load, because scenes take their camp from the
    // translation table when they are constructed.
    FillWorldRules(GAME::Use<GAME_DEFINITIONS>());
    TERRAIN_WORLD::LoadWorld(terrain, 0);
    const WORLD_TABLES& t = WorldTables();
    DebugLogPrintf(nullptr, "Terrain %i loaded: %i scenes, %i airfields, %i ground objects\n", t.terrain,
                   static_cast<int>(t.scenes.size()), static_cast<int>(Airfields().size()),
                   t.groundObjectsCounted);
    DebugLogPrintf(nullptr, "Ground objects made: %i, %i with a model, %i collision definitions\n",
                   static_cast<int>(t.groundObjects.size()), ModelCount(t),
                   COLLISION_OBJECT::DefinitionCount());
    DebugLogPrintf(nullptr, "Anti-aircraft sites: %i\n", SiteCount(t));
    // The registries and the radar grid may be absent, in which case their log lines are left out.
    if (const GROUND_REGISTRIES* registries = GroundRegistries())
        DebugLogPrintf(nullptr, "Ground registries: %i targets, %i obstacles, %i decorations\n",
                       registries->TargetCount(), registries->ObstacleCount(),
                       static_cast<int>(t.decorations.size()));
    if (const VEX_RADAR_GRID* radars = CurrentRadarGrid())
        DebugLogPrintf(nullptr, "Radar grid: %i radars\n", radars->RadarCount());
    const std::string production = ProductionTotalsText();
    if (!production.empty())
        DebugLogPrintf(nullptr, "%s\n", production.c_str());
}

void TERRAIN_WORLD_LOADER::UnloadWorld() {
    // Both numbers are copied before the unload, since the log lines below report what was there
    // before it.
    const int terrain = WorldTables().terrain;
    const int objects = static_cast<int>(WorldTables().groundObjects.size());
    TERRAIN_WORLD::UnloadWorld();
    if (objects != 0)
        DebugLogPrintf(nullptr, "Ground objects removed: %i, %i collision definitions left\n", objects,
                       COLLISION_OBJECT::DefinitionCount());
    // The registries are asked for again after the unload, so the counts show what stayed
    // registered; a world that had no ground objects logs nothing here.
    if (const GROUND_REGISTRIES* registries = GroundRegistries(); registries != nullptr && objects != 0)
        DebugLogPrintf(nullptr, "Ground registries left: %i targets, %i obstacles\n",
                       registries->TargetCount(), registries->ObstacleCount());
    if (terrain != 0)
        DebugLogPrintf(nullptr, "Terrain %i unloaded\n", terrain);
}

bool TERRAIN_WORLD_LOADER::TerrainExists(int terrain) {
    return TERRAIN_WORLD::TerrainExists(terrain);
}

int TERRAIN_WORLD_LOADER::CountGroundObjects(int terrain) {
    return TERRAIN_WORLD::CountGroundObjects(terrain);
}

int TERRAIN_WORLD_LOADER::TerrainCountsSum(int terrain) {
    return GetTerrainAirfieldSceneCount(terrain);
}

bool TERRAIN_WORLD_QUERIES::WorldLoaded() {
    return TERRAIN_WORLD::WorldLoaded();
}

float TERRAIN_WORLD_QUERIES::TerrainIntersect(const VECTOR3& point, VECTOR3& normal) {
    TRN_WORLD* world = TRN_WORLD::Current();
    // The normal starts as straight up, so without a world the caller still gets a usable flat
    // ground at height 0.
    normal = {0, 0, 1};
    int surface = 0;
    return world != nullptr ? world->GetGroundHeightNormal(point, normal, surface) : 0.0f;
}

float TERRAIN_WORLD_QUERIES::TerrainHeight(const VECTOR3& point, float) {
    TRN_WORLD* world = TRN_WORLD::Current();
    return world != nullptr ? world->GetGroundHeight(point) : 0.0f;
}

// The extra value has no effect: the answer is the plain terrain height and normal, with the same
// result when no world is loaded.
float TERRAIN_WORLD_QUERIES::SurfaceHeight(const VECTOR3& point, float extra, VECTOR3& normal) {
    (void)extra;
    return TerrainIntersect(point, normal);
}

VECTOR3 TERRAIN_WORLD_QUERIES::CameraPosition() {
    TRN_WORLD* world = TRN_WORLD::Current();
    MATRIX4 camera;
    // The matrix is read only after GetCameraMatrix has succeeded; otherwise the origin is
    // returned, which a caller can't tell from a camera standing there.
    if (world == nullptr || !world->GetCameraMatrix(camera))
        return {0, 0, 0};
    // The fourth row of the matrix holds the translation, so its first three entries are the
    // position.
    return {camera.m[3][0], camera.m[3][1], camera.m[3][2]};
}

void TERRAIN_WORLD_QUERIES::DropRemovalList() {
    if (TRN_WORLD* world = TRN_WORLD::Current()) {
        // The scene's pending changes are flushed first, because the effect makers are then told
        // that they have been applied.
        SCENE::FlushPendingChanges(world->MainScene());
        if (EFFECT_MAKERS* makers = CurrentEffectMakers())
            makers->SceneChangesApplied();
    }
}

// Only deletes. Taking the object out of a scene is left to the caller, and null does nothing.
void TERRAIN_WORLD_QUERIES::ReleaseSceneObject(OBJECT* object) {
    delete object;
}

std::string TERRAIN_WORLD_QUERIES::ObjectTypeName(int index) {
    const WORLD_TABLES& t = WorldTables();
    // The sign is tested before the cast: -1 would turn into a huge unsigned number. An index
    // outside the table gives an empty name.
    if (index < 0 || static_cast<std::size_t>(index) >= t.objectTypes.size())
        return {};
    return t.objectTypes[static_cast<std::size_t>(index)].name;
}

}  // namespace TERRAIN_WORLD
