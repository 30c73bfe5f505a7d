// Loading and unloading the terrain world.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/events/game_clock.h"
#include "base/events/loading_progress.h"
#include "console/language/command_language.h"
#include "console/language/console_registry.h"
#include "core/runtime/events.h"
#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "files/read_file_system.h"
#include "render/device/geometry_backlog.h"
#include "render/frontend/render_frontend.h"
#include "render/frontend/render_variables.h"
#include "scene/objects/scene_object.h"
#include "world/arena/production.h"
#include "world/effect_makers.h"
#include "world/grids/radar_grid.h"
#include "world/objects/object_models.h"
#include "world/terrain_numbers.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/anti_aircraft_site.h"
#include "world/terrain_world/ground_object.h"
#include "world/terrain_world/terrain_object_world.h"
#include "world/terrain_world/trn_fog.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/vector_ops.h"
#include "world/terrain_world/world_loader.h"

#include <optional>
#include "world/terrain_world/world_production.h"
#include "world/terrain_world/world_rules.h"
#include "world/terrain_world/world_tables.h"
#include "worldfx/stencil_shadows.h"

namespace TERRAIN_WORLD {

namespace {

// Scene indices share a grid cell with the water bit.
constexpr std::size_t kMostScenes = 0x7FFF;
// The world-texture category of models loaded for the world.
constexpr int kWorldTextures = 2;

// A name that is not registered is skipped silently.
void SetVariable(const char* name, const std::string& value) {
    if (CONSOLE::REGISTER_VARIABLE* variable = CONSOLE::FindVariable(name))
        variable->Invoke(value.c_str());
}

// Both stored directions are normalised, so their lengths do not scale the model. With forward (0,
// 1, 0) and up (0, 0, 1) the cross product is (1, 0, 0), and the rows become across, forward, up
// and position.
MATRIX4 PlacementMatrix(const TRN_OBJECT_RECORD& record) {
    VECTOR3 forward = record.forward;
    VECTOR3 up = record.up;
    VectorNormalizeTo(forward, forward);
    VectorNormalizeTo(up, up);
    VECTOR3 across;
    VectorCross(across, forward, up);
    return RowsMatrix({across, forward, up, record.position});
}

bool ModelExtents(const char* model, float& width, float& length) {
    try {
        // The loaded object serves only for measuring and is deleted when the block is left.
        std::unique_ptr<OBJECT> object(OBJECT_MODELS::Current().Load(model, kWorldTextures));
        if (!object)
            return false;
        VECTOR3 corners[8];
        float radius = 0;
        VECTOR3 centre;
        if (object->UpdateBounds(corners, radius, centre) == 0)
            return false;
        width = corners[4].x - corners[0].x;
        length = corners[1].y - corners[0].y;
        return true;
    } catch (const CORE::Exception&) {
        // A model that cannot be loaded counts as having no extents, so MakeRunways goes on with
        // zeros instead of ending the load.
        return false;
    }
}

RUNWAY_EXTENTS& Extents() {
    static RUNWAY_EXTENTS extents = &ModelExtents;
    return extents;
}

void ReadTypeTables(WORLD_TABLES& t) {
    t.sceneTypes =
        DecodeTable<SCENE_TYPE, DecodeSceneType>(ReadWorldFile(TerrainFilePath(t.terrain, "table.gst")));
    const std::string airfieldTypes = TerrainFilePath(t.terrain, "table.gat");
    t.airfieldTypes = DecodeTable<AIRFIELD_TYPE, DecodeAirfieldType>(ReadWorldFile(airfieldTypes));
    // Runs before typesLoaded is set. A refused table throws from here, and LoadWorld clears the
    // part already read.
    CheckAirfieldTypes(airfieldTypes, t.airfieldTypes);
    t.objectTypes = DecodeTable<TRN_OBJECT_TYPE, DecodeObjectType>(
        ReadWorldFile(TerrainFilePath(t.terrain, "table.got")));
    t.typesLoaded = true;
}

void ReadTypeMap(WORLD_TABLES& t) {
    t.typeMapBytes = ReadWorldFile(TerrainFilePath(t.terrain, "TypeMap.sft"));
    if (t.typeMap.Attach(t.typeMapBytes.data(), t.typeMapBytes.size())) {
        const std::vector<std::uint8_t>& b = t.typeMapBytes;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t bits = 0;
            // Builds four little-endian floats from offsets 20, 24, 28 and 32, highest byte first.
            // GetSurfaceTypeAt uses them as low x, high x, low y and high y.
            for (int k = 3; k >= 0; --k) bits = (bits << 8) | b[static_cast<std::size_t>(20 + 4 * i + k)];
            std::memcpy(&t.typeMapRect[i], &bits, 4);
        }
    }
    // Set even when the file is missing, so upgrading a light load does not try again; surface
    // queries then answer 0.
    t.typeMapLoaded = true;
}

// Null for a negative index or one beyond the table. LoadWorld still makes a scene for such a
// record, to keep scene indices in step with the file.
const SCENE_TYPE* SceneTypeOf(const WORLD_TABLES& t, const SCENE_INSTANCE& record) {
    return record.type >= 0 && static_cast<std::size_t>(record.type) < t.sceneTypes.size()
               ? &t.sceneTypes[static_cast<std::size_t>(record.type)]
               : nullptr;
}

const TRN_OBJECT_TYPE* ObjectTypeOf(const WORLD_TABLES& t, const TRN_OBJECT_RECORD& record) {
    return record.type >= 0 && static_cast<std::size_t>(record.type) < t.objectTypes.size()
               ? &t.objectTypes[static_cast<std::size_t>(record.type)]
               : nullptr;
}

// A record naming a scene outside the table is unusable; -1 is no scene.
bool SceneIndexValid(const WORLD_TABLES& t, const TRN_OBJECT_RECORD& record) {
    // Other negative values, such as -2, fail. The check relies on the scenes being built already;
    // before that only -1 passes.
    return record.scene == -1 ||
           (record.scene >= 0 && static_cast<std::size_t>(record.scene) < t.scenes.size());
}

// Call only after SceneIndexValid: a non-negative index is used here without a bounds check.
int SceneCamp(const WORLD_TABLES& t, const TRN_OBJECT_RECORD& record) {
    return record.scene >= 0 ? t.scenes[static_cast<std::size_t>(record.scene)]->camp : -1;
}

// Water reflections only at the highest terrain details on a renderer with
// shaders. A change first frees the shared prototypes: their materials were
// made for the other state.
void SwitchWaterForTerrainDetails(const WORLD_RULES& rules) {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    if (renderer == nullptr)
        return;
    const bool wanted = renderer->SupportsShaders() && rules.terrainDetails >= rules.terrainDetailsMaximum;
    // With nothing to change the prototypes are kept, which spares loading them again.
    if (wanted == renderer->IsWaterEnabled())
        return;
    REGISTRY::FREEHASH_EVENT event;
    subscriber2<REGISTRY::FREEHASH_EVENT>::Send(event);
    RENDER::SwitchWater(wanted);
}

// Runs only for a full load that has no world yet, and before the scenes, since LoadWorld preloads
// terrain around them through the current world.
void MakeWorld(WORLD_TABLES& t) {
    OTERRAIN_VARIABLES& terrainVariables = GetTerrainVariables();
    terrainVariables.backwardHideObjectDistance = -500.0f;
    terrainVariables.forwardHideObjectDistance = 10000.0f;
    SwitchWaterForTerrainDetails(WorldRules());
    {
        MODEL_LOAD_SCOPE textures(kWorldTextures);
        auto* world = new TRN_WORLD(TerrainWorldPath(t.terrain).c_str());
        // The new world is handed over as the current one; UnloadWorld ends it through
        // DestroyCurrent.
        WORLD::SetCurrent(world);
        world->AddController(STENCIL_SHADOWS());
        world->AddController(TRN_FOG());
    }
    // The effect descriptions live as long as the world.
    if (EFFECT_MAKERS* makers = CurrentEffectMakers())
        makers->WorldLoaded();
    // The five levels get 90000, 99000, 108000, 117000 and 126000.
    for (int level = 1; level <= 5; ++level) {
        char line[48];
        std::snprintf(line, sizeof(line), "oterrain_lodvd%i %u", level,
                      90000u + 9000u * static_cast<unsigned>(level - 1));
        CONSOLE::Execute(line, 1);
    }
    const WORLD_RULES& rules = WorldRules();
    SetVariable(RENDER::kNovopsAutoEnableVariable, "1");
    SetVariable(RENDER::kNovopsAutoDistanceVariable,
                NovopsAutoDistance(rules.terrainDetails, rules.terrainDetailsMaximum));
    CONSOLE::Execute(CORE::STRING(kStencilShadowsVolumeLenVariable) + " 800", 1);
    SetVariable(kStencilShadowsVisibleDistVariable, "999");
    // Overcast counts only with a game definition and sets the height to 0. Otherwise a base
    // height of 120 gives 920.
    const float maxHeight =
        rules.hasGameDefinition && rules.overcast ? 0.0f : t.description->baseHeight + 800.0f;
    char height[32];
    std::snprintf(height, sizeof(height), "%g", static_cast<double>(maxHeight));
    SetVariable(kStencilShadowsMaxHeightVariable, height);
    SetVariable(kStencilShadowsShowVolumeVariable, "0");
    RaiseProgressBarIdle(5);
    // Keeps a later load from making a second world and tells UnloadWorld that there is one to
    // destroy.
    t.worldCreated = true;
}

// A negative type value marks a runway. Needs the scenes in place, because each airfield is given
// a pointer to its scene.
void MakeRunways(WORLD_TABLES& t) {
    for (const TRN_OBJECT_RECORD& record : t.objectRecords) {
        const TRN_OBJECT_TYPE* type = ObjectTypeOf(t, record);
        if (type == nullptr || type->value >= 0 || !SceneIndexValid(t, record))
            continue;
        TRN_SCENE* scene =
            record.scene >= 0 ? t.scenes[static_cast<std::size_t>(record.scene)].get() : nullptr;
        // Found through the scene's type. If any link is missing or out of range it stays null,
        // and the airfield is created all the same.
        const AIRFIELD_TYPE* airfieldType = nullptr;
        if (scene != nullptr && scene->type != nullptr && scene->type->airfieldType >= 0 &&
            static_cast<std::size_t>(scene->type->airfieldType) < t.airfieldTypes.size())
            airfieldType = &t.airfieldTypes[static_cast<std::size_t>(scene->type->airfieldType)];
        float width = 0, length = 0;
        // Both extents are reset on failure, since the measuring function may have written one of
        // them before giving up.
        if (!Extents() || !Extents()(type->model, width, length))
            width = length = 0;
        CreateStaticAirfield(scene, airfieldType, PlacementMatrix(record), width, length);
        RaiseProgressBarIdle(1);
    }
}

// The runways' models as scenery: no list, no registry.
void MakeDecorations(WORLD_TABLES& t) {
    // Uses the same conditions as MakeRunways, so each runway record made into an airfield also
    // gets its model. The record index becomes the object's number.
    for (std::size_t i = 0; i < t.objectRecords.size(); ++i) {
        const TRN_OBJECT_RECORD& record = t.objectRecords[i];
        const TRN_OBJECT_TYPE* type = ObjectTypeOf(t, record);
        if (type != nullptr && type->value < 0 && SceneIndexValid(t, record))
            t.decorations.push_back(
                std::make_unique<TRN_OBJECT>(TRN_OBJECT::DECORATION{}, static_cast<int>(i), record, *type));
    }
}

}  // namespace

TERRAIN_OBJECT_WORLD& TerrainObjectWorld() {
    static TERRAIN_OBJECT_WORLD world;
    return world;
}

// The one set of tables shared by loading, unloading and the grid queries; it is created on first
// use.
WORLD_TABLES& WorldTables() {
    static WORLD_TABLES tables;
    return tables;
}

WORLD_RULES& WorldRules() {
    static WORLD_RULES rules;
    return rules;
}

void SwapTranslatedCamps(WORLD_RULES& rules, int a, int b) {
    for (int code = 0; code < 8; ++code) {
        // Each entry is decided from its old value in one expression, so a swapped camp is not
        // swapped back. Swapping 1 and 2 turns 0, 1, 2, 1 into 0, 2, 1, 2.
        int& camp = rules.campTranslation[code];
        camp = camp == a ? b : camp == b ? a : camp;
    }
}

namespace {

std::optional<FILM_WORLD_RULES>& FilmRules() {
    static std::optional<FILM_WORLD_RULES> rules;
    return rules;
}

}  // namespace

const FILM_WORLD_RULES* FilmWorldRules() {
    // Points into the stored rules, so the pointer must not be used after SetFilmWorldRules has
    // reset them.
    return FilmRules() ? &*FilmRules() : nullptr;
}

// Keeps a copy, so the caller's object may go away afterwards; null removes the rules.
void SetFilmWorldRules(const FILM_WORLD_RULES* rules) {
    if (rules != nullptr)
        FilmRules() = *rules;
    else
        FilmRules().reset();
}

RUNWAY_EXTENTS& RunwayExtents() {
    return Extents();
}

std::string& TerrainWorldFolder() {
    static std::string folder;
    return folder;
}

// A set folder is put in front as it is, so it must bring its own trailing separator. Otherwise
// the path leads through the archive that holds the terrain, or stays relative when no archive is
// named.
std::string TerrainWorldPath(int terrain) {
    const std::string inside = TerrainFilePath(terrain, "Trn.o6\\TerrainWorld");
    if (!TerrainWorldFolder().empty() || inside.empty())
        return TerrainWorldFolder() + inside;
    // The archive of the game data that holds the terrain's folder file.
    const CORE::STRING archive =
        GAME::RFILE_SYSTEM::ArchiveNameOf(TerrainFilePath(terrain, "Trn.o6").c_str());
    if (archive.Length() == 0)
        return inside;
    return VFS::FromWin32Path(archive + "\\" + inside.c_str()).c_str();
}

std::string NovopsAutoDistance(int value, int maximum) {
    // Also keeps a maximum of 0 out of the division below.
    if (maximum <= 0 || value >= maximum)
        return "100000";
    // Multiplies before dividing to keep the fraction: 3 of 5 gives 5000 + 75000 / 5 = 20000, and
    // 0 gives 5000.
    return std::to_string(5000 + 25000 * static_cast<long long>(value) / maximum);
}

bool WorldLoaded() {
    // Valid terrain numbers start at 1, so 0 is free to mean no world.
    return WorldTables().terrain != 0;
}

// A light load fills the tables, scenes, runways, radars and grid; a full load adds the world and
// its objects. A full load after a light one of the same terrain keeps what is there and adds the
// rest. An unknown terrain number changes nothing, and lightLoad is returned unchanged.
int LoadWorld(int terrain, int lightLoad) {
    WORLD_TABLES& t = WorldTables();
    const TERRAIN_DESCRIPTION* description = FindTerrainDescription(terrain);
    if (description == nullptr)
        return lightLoad;
    // Another terrain, or a second load of a fully loaded one, starts afresh.
    if (t.terrain != 0 && (t.terrain != terrain || !t.lightLoad))
        UnloadWorld();
    // Read after the possible unload, which resets the flag, and before it is overwritten below.
    // It is therefore true only when this same terrain is already lightly loaded, and then the
    // records, scenes, runways and radars are not made twice.
    const bool previousLight = t.lightLoad;
    const bool full = lightLoad == 0;
    t.lightLoad = !full;
    t.terrain = terrain;
    t.description = description;
    t.sizeExponent = description->sizeExponent;
    t.sideRelation = WorldRules().allianceFlag == 0;
    if (!t.typeMapLoaded)
        ReadTypeMap(t);
    if (!t.typesLoaded) {
        try {
            ReadTypeTables(t);
        } catch (const WORLD_FILE_ERROR&) {
            // A refused world leaves nothing half loaded behind.
            UnloadWorld();
            // Passes the same exception on to the caller once the tables are empty again.
            throw;
        }
    }
    if (WorldRules().hasGameDefinition && CurrentRadarGrid() == nullptr)
        SetCurrentRadarGrid(std::make_unique<VEX_RADAR_GRID>());
    if (full && !t.worldCreated)
        MakeWorld(t);
    if (!previousLight) {
        // Restarts the numbering before MakeRunways creates this terrain's airfields.
        ResetAirfieldNumbering();
        t.sceneRecords = DecodeTable<SCENE_INSTANCE, DecodeSceneInstance>(
            ReadWorldFile(TerrainFilePath(terrain, "table.gsi")));
        // Keeps indices 0 to 32766, which fit below the water bit. Objects that name a dropped
        // scene fail SceneIndexValid and are skipped.
        if (t.sceneRecords.size() > kMostScenes)
            t.sceneRecords.resize(kMostScenes);
        t.objectRecords = DecodeTable<TRN_OBJECT_RECORD, DecodeObjectRecord>(
            ReadWorldFile(TerrainFilePath(terrain, "table.goi")));
        t.instancesLoaded = true;
    }
    // Null in a light load, which turns off the preloading below.
    TRN_WORLD* world = full ? TRN_WORLD::Current() : nullptr;
    for (std::size_t i = 0; i < t.sceneRecords.size(); ++i) {
        const SCENE_INSTANCE& record = t.sceneRecords[i];
        const SCENE_TYPE* type = SceneTypeOf(t, record);
        if (world != nullptr && type != nullptr && type->airfieldType >= 0) {
            world->PreloadTerrainAround(record.centre, 4000.0f);
            RaiseProgressBarIdle(10);
        }
        // Scene i is made from record i, even with a null type; the grid and the object records
        // depend on these matching positions.
        if (!previousLight)
            t.scenes.push_back(std::make_unique<TRN_SCENE>(static_cast<int>(i), record, type));
    }
    if (!t.objectRecords.empty()) {
        t.largestObjectHeight = 0;
        if (!previousLight)
            MakeRunways(t);
        // Ground objects of the normal kind come with their own module; a
        // full load walks and counts them.
        t.groundObjectsCounted = 0;
        // Decided once before the loop, because groundObjects stops being empty after the first
        // object is added.
        const bool makeObjects = full && t.groundObjects.empty();
        // The objects' models go into this world's scene unless another
        // world of objects is installed.
        if (makeObjects && OBJECT_WORLD::Current() == nullptr)
            OBJECT_WORLD::SetCurrent(&TerrainObjectWorld());
        if (makeObjects && t.decorations.empty())
            MakeDecorations(t);
        for (std::size_t i = 0; i < t.objectRecords.size(); ++i) {
            const TRN_OBJECT_RECORD& record = t.objectRecords[i];
            const TRN_OBJECT_TYPE* type = ObjectTypeOf(t, record);
            // Runways were dealt with by MakeRunways; records with an unknown type or scene are
            // left out.
            if (type == nullptr || type->value < 0 || !SceneIndexValid(t, record))
                continue;
            // The radar waits in the grid's register for its object.
            if (!previousLight && type->radarRange > 0)
                if (VEX_RADAR_GRID* radars = CurrentRadarGrid())
                    radars->GetRadar(record.position.x, record.position.y, SceneCamp(t, record),
                                     static_cast<float>(type->radarRange) * WorldRules().radarRangeMultiplier,
                                     static_cast<int>(i), VEX_RADAR::kGround);
            // Counts in each full load, whether or not the objects are made here.
            if (full)
                ++t.groundObjectsCounted;
            if (makeObjects) {
                TRN_SCENE* scene =
                    record.scene >= 0 ? t.scenes[static_cast<std::size_t>(record.scene)].get() : nullptr;
                // Anti-aircraft sites while sides are hostile and the definition allows them.
                if (type->antiAircraft != 0 && t.sideRelation && WorldRules().antiAircraft &&
                    AA::GunRecord(type->antiAircraft) != nullptr)
                    t.groundObjects.push_back(
                        std::make_unique<ANTIAIRCRAFT>(static_cast<int>(i), record, *type, scene));
                else
                    t.groundObjects.push_back(
                        std::make_unique<TRN_OBJECT>(static_cast<int>(i), record, *type, scene));
            }
            RaiseProgressBarIdle(1);
        }
        SortAirfields();
        const WORLD_RULES& rules = WorldRules();
        // Production is made only for a full load with a game definition, when the server does not
        // keep it and none is loaded yet.
        if (full && rules.hasGameDefinition && !rules.serverKeepsProduction &&
            !PRODUCTION::Production().Loaded())
            MakeWorldProduction(t, GAME::GAME_TIME::Now());
    }
    // Needs the scenes and the type map, both ready by now. An upgrade from a light load keeps the
    // grid, as the scenes have not moved.
    if (t.sceneGrid.empty())
        BuildSceneGrid();
    // Comes after the scenes and radars exist, since it changes the camps of both.
    ApplyPendingSceneStates();
    if (full)
        if (TERRAIN_NUMBERS* numbers = TerrainNumbers())
            numbers->TerrainNumber(t.terrain);
    if (full)
        RaiseProgressBarIdle(10);
    return lightLoad;
}

// Copies the bytes, one per scene in table order; a null or empty blob discards what was waiting.
// Nothing changes in the scenes until ApplyPendingSceneStates runs.
void SetPendingSceneStates(const std::uint8_t* blob, int length) {
    std::vector<std::uint8_t>& pending = WorldTables().pendingSceneStates;
    if (blob == nullptr || length <= 0)
        pending.clear();
    else
        pending.assign(blob, blob + length);
}

void ApplyPendingSceneStates() {
    WORLD_TABLES& t = WorldTables();
    // States that arrive before the scenes stay pending, and LoadWorld tries again.
    if (t.pendingSceneStates.empty() || t.scenes.empty())
        return;
    // A film's world keeps its own camps; the states wait for the mission.
    if (!t.lightLoad && FilmWorldRules() != nullptr)
        return;
    // Surplus states or scenes are ignored when the counts differ.
    const std::size_t count = std::min(t.pendingSceneStates.size(), t.scenes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t state = t.pendingSceneStates[i];
        // The low three bits are the camp and the upper five a signed state. 0x0A gives camp 2 and
        // state 1; 0xFA gives camp 2 and state -1, because the cast to a signed byte keeps the
        // sign through the shift.
        t.scenes[i]->SetCamp(state & 7);
        t.scenes[i]->serverState = static_cast<std::int8_t>(state) >> 3;
    }
    // Without ground objects the waiting radars follow their scenes' camps.
    if (VEX_RADAR_GRID* radars = CurrentRadarGrid(); radars != nullptr && t.lightLoad)
        for (VEX_RADAR* radar : radars->Register()) {
            // The owner of a ground radar is the index of its object record, as LoadWorld
            // registered it; other kinds are left alone.
            if (radar->kind != VEX_RADAR::kGround || radar->owner < 0 ||
                static_cast<std::size_t>(radar->owner) >= t.objectRecords.size())
                continue;
            const TRN_OBJECT_RECORD& record = t.objectRecords[static_cast<std::size_t>(radar->owner)];
            const TRN_OBJECT_TYPE* type = ObjectTypeOf(t, record);
            if (type != nullptr && type->value >= 0 && type->radarRange > 0 && SceneIndexValid(t, record))
                radar->camp = SceneCamp(t, record);
        }
    // Each set of states is applied once; the early returns above keep it waiting instead.
    t.pendingSceneStates.clear();
}

// Takes everything down in reverse dependency and resets the flags that LoadWorld tests. Pending
// scene states are not touched, so states received before a change of terrain still reach the next
// one.
void UnloadWorld() {
    WORLD_TABLES& t = WorldTables();
    // What is built on the terrain goes before the scenes it names.
    if (TERRAIN_NUMBERS* numbers = TerrainNumbers())
        numbers->TerrainNumber(-1);
    if (t.worldCreated)
        if (EFFECT_MAKERS* makers = CurrentEffectMakers())
            makers->WorldUnloading();
    FreeWorldProduction();
    // The objects go before the scenes they name and the world their models live in.
    t.groundObjects.clear();
    t.decorations.clear();
    TerrainObjectWorld().Clear();
    // Removes only this module's own object world; another one that was installed stays current.
    if (OBJECT_WORLD::Current() == &TerrainObjectWorld())
        OBJECT_WORLD::SetCurrent(nullptr);
    SetCurrentRadarGrid(nullptr);
    // Airfields were created with pointers to their scenes, so they are cleared first.
    ClearAirfields();
    t.scenes.clear();
    t.sceneRecords.clear();
    t.objectRecords.clear();
    t.instancesLoaded = false;
    t.terrain = 0;
    t.territoryGrid.clear();
    t.sceneGrid.clear();
    t.gridSize = 0;
    t.sceneTypes.clear();
    t.airfieldTypes.clear();
    t.objectTypes.clear();
    t.typesLoaded = false;
    // A current world that MakeWorld did not make is left standing.
    if (t.worldCreated && WORLD::GetCurrent() != nullptr)
        WORLD::DestroyCurrent();
    // Detached while the bytes it was attached to still exist.
    t.typeMap.Detach();
    t.typeMapBytes.clear();
    t.typeMapLoaded = false;
    t.worldCreated = false;
    // LoadWorld reads this flag right after unloading; if it stayed true, the next terrain would
    // get no scenes or records.
    t.lightLoad = false;
    t.description = nullptr;
    t.sizeExponent = 0;
    t.groundObjectsCounted = 0;
}

}  // namespace TERRAIN_WORLD
