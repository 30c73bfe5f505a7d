/*
 * Answers the map views by translating the terrain world, radar grid, game definition, settings
 * and production into the map's own records. The list methods refill a member vector and return a
 * reference to it, so a later call of the same method changes what an earlier caller holds. When
 * the world, definition or session is absent, the methods fall back to empty lists, default
 * records, false or the base class's answer. Requests to the server are first queued by scene and
 * go out when FlushRequests is called.
 */
#include "hud/hosts/program_map_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "mission/core/mission.h"
#include "mission/player/player_flight.h"
#include "mission/records/game_log.h"
#include "mission/records/pilot_records.h"
#include "net/client/batches.h"
#include "net/client/game_client.h"
#include "net/client/gamer_client.h"
#include "prefs/game_config.h"
#include "screen2d/managers/vex_screen_manager.h"
#include "world/arena/production.h"
#include "world/grids/radar_grid.h"
#include "world/objects/interface_object.h"
#include "world/terrain_world/airfields.h"
#include "world/terrain_world/trn_scene.h"
#include "world/terrain_world/trn_world.h"
#include "world/terrain_world/world_files.h"
#include "world/terrain_world/world_tables.h"
#include "world/world_queries.h"

namespace HUD {

namespace {

// Null both without a game definition and when the definition has no camps; the definition keeps
// ownership.
const CAMP_ALLIANCES* Camps() {
    const GAME_DEF* definition = CurrentGameDef();
    return definition != nullptr ? definition->camps.get() : nullptr;
}

// The world's side is a power of two: exponent 10 gives 1024.
float WorldSize(int exponent) {
    return static_cast<float>(std::ldexp(1.0, exponent));
}

// The name is a fixed array that may be filled to its last byte without a terminator, so the
// length is bounded by the array's size.
std::string TypeName(const TERRAIN_WORLD::TRN_SCENE& scene) {
    return scene.type != nullptr
               ? std::string(scene.type->name, strnlen(scene.type->name, sizeof scene.type->name))
               : std::string();
}

// The target may be an entry from an earlier refresh, so fields without a source value are reset
// as well, or old values would remain.
void FillScene(const TERRAIN_WORLD::TRN_SCENE& from, MAPI::MAP_SCENE& to) {
    to.number = from.index;
    to.camp = from.camp;
    to.position = from.Centre();
    to.typeRadius = from.Radius();
    to.typeKind = from.Kind();
    to.typeName = TypeName(from);
    to.name = to.typeName;
    to.supplyRadius = from.record != nullptr ? from.record->producerRadius : 0.0f;
    to.linked = false;
    const PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    // The scene's production is looked up only once the production world is loaded; until then the
    // scene counts as having none.
    const PRODUCTION::PRODUCTION_SCENE* part = production.Loaded() ? production.SceneOf(from.index) : nullptr;
    // Storage or at least one unit is enough; a production part with neither does not count.
    to.hasProduction = part != nullptr && (part->HasStorage() || !part->UnitList().empty());
}

MAPI::MAP_RADAR CellRadar(const VEX_RADAR& radar) {
    MAPI::MAP_RADAR out;
    out.x = radar.x;
    out.y = radar.y;
    out.camp = radar.camp;
    // The range is squared here, 300 becoming 90000, whereas Ranges hands it out plain.
    out.squaredRange = radar.range * radar.range;
    out.active = radar.active;
    return out;
}

// The production percent (100 the normal rate, at most 1000) for each column
// a working resource producer of the scene's camp in its supply makes.
void FillProductionLevels(const PRODUCTION::PRODUCTION_SCENE& part, std::int32_t levels[3]) {
    // The percent is held to its limits before use: 1500 becomes 1000, and a negative value 0.
    const int percent = std::clamp(PRODUCTION::Production().Percent(), 0, 1000);
    // Only columns with a matching producer are written, so the caller must pass levels that
    // already hold their starting values. Several producers of one column do not add up; they
    // write the same percent.
    for (const PRODUCTION::MEMBER* member : part.SupplyList())
        if (member->kind == PRODUCTION::MEMBER::RESOURCE_PRODUCER && member->works &&
            member->camp == part.Camp() && member->column >= 0 && member->column < 3)
            levels[member->column] = percent;
}

void FillAirfield(const TERRAIN_WORLD::AIRFIELD& from, MAPI::MAP_AIRFIELD& to) {
    to.number = from.id;
    to.camp = from.camp;
    to.kind = from.kind;
    to.sizeClass = from.spotCount;
    to.position = from.parkingCentre;
    // An airfield without a scene gets the number -1 and an empty name.
    to.scene = from.scene != nullptr ? from.scene->index : -1;
    to.name = from.scene != nullptr ? TypeName(*from.scene) : std::string();
    // The runway's extent: the box of its outline.
    VECTOR3 low = from.corners[0], high = from.corners[0];
    // The box starts from the first corner and grows with each one, so it is right wherever the
    // outline lies, even with all coordinates negative. Heights are flattened to 0; the corners
    // themselves keep theirs.
    for (int i = 0; i < 4; ++i) {
        to.corners[i] = from.corners[i];
        low = {std::min(low.x, from.corners[i].x), std::min(low.y, from.corners[i].y), 0.0f};
        high = {std::max(high.x, from.corners[i].x), std::max(high.y, from.corners[i].y), 0.0f};
    }
    // One positive measure is enough to count as a runway.
    to.hasRunway = from.width > 0.0f || from.length > 0.0f;
    to.runway[0] = low;
    to.runway[1] = high;
    // These three go back to their starting values at each refresh, because the entry is reused.
    to.linked = false;
    to.count = -1;
    to.carrierVisible = true;
}

}  // namespace

MAPI::WORLD_CONSTANTS PROGRAM_MAP_WORLD::Constants() const {
    MAPI::WORLD_CONSTANTS constants;
    // Without a world the caller gets the record's defaults, as it also does for the region when
    // there is no description or its size is not positive.
    if (!TERRAIN_WORLD::WorldLoaded())
        return constants;
    const TERRAIN_WORLD::WORLD_TABLES& tables = TERRAIN_WORLD::WorldTables();
    constants.worldSize2 = tables.sizeExponent;
    constants.terrain = tables.terrain;
    if (const TERRAIN_WORLD::TERRAIN_DESCRIPTION* d = tables.description) {
        // The description gives the region in world units (y up); the map's
        // fractions count from the world's north-west corner.
        const float size = WorldSize(tables.sizeExponent);
        if (d->mapWidth > 0.0f && d->mapHeight > 0.0f && size > 0.0f) {
            // World coordinates have their origin in the middle, hence the half added. With a size
            // of 1024, a left edge at -256 gives -0.25 + 0.5 = 0.25.
            constants.regionLeft = d->mapLeft / size + 0.5f;
            // World y grows to the north but the fraction grows to the south, so the top comes
            // from the upper edge, bottom plus height. With a size of 1024, a bottom of -256 and a
            // height of 512, the upper edge is 256 and the result 0.5 - 0.25 = 0.25.
            constants.regionTop = 0.5f - (d->mapBottom + d->mapHeight) / size;
            constants.regionWidth = d->mapWidth / size;
            constants.regionHeight = d->mapHeight / size;
        }
    }
    return constants;
}

const std::vector<MAPI::MAP_SCENE>& PROGRAM_MAP_WORLD::Scenes() const {
    if (!TERRAIN_WORLD::WorldLoaded()) {
        scenes_.clear();
        return scenes_;
    }
    const auto& scenes = TERRAIN_WORLD::WorldTables().scenes;
    // Resizing to an unchanged count moves nothing, which keeps the entries' addresses; a growing
    // count may move them all. The entry at position i is always made from the world's scene at
    // position i.
    scenes_.resize(scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) FillScene(*scenes[i], scenes_[i]);
    return scenes_;
}

const std::vector<MAPI::MAP_AIRFIELD>& PROGRAM_MAP_WORLD::Airfields() const {
    if (!TERRAIN_WORLD::WorldLoaded()) {
        airfields_.clear();
        return airfields_;
    }
    const auto& airfields = TERRAIN_WORLD::Airfields();
    // The same in-place refresh as for the scenes, with the same limit on how long addresses hold.
    airfields_.resize(airfields.size());
    for (std::size_t i = 0; i < airfields.size(); ++i) FillAirfield(*airfields[i], airfields_[i]);
    return airfields_;
}

const std::vector<MAPI::MAP_RANGE>& PROGRAM_MAP_WORLD::Ranges() const {
    // Cleared before the grid is looked for, so a missing world or grid yields an empty list and
    // not the last one.
    ranges_.clear();
    const VEX_RADAR_GRID* grid = TERRAIN_WORLD::WorldLoaded() ? CurrentRadarGrid() : nullptr;
    if (grid == nullptr)
        return ranges_;
    for (const std::unique_ptr<VEX_RADAR>& radar : grid->Radars()) {
        MAPI::MAP_RANGE range;
        range.source =
            radar->kind == VEX_RADAR::kShip ? MAPI::MAP_RANGE::SHIP : MAPI::MAP_RANGE::GROUND_OBJECT;
        range.camp = radar->camp;
        range.position = {radar->x, radar->y, 0.0f};
        range.range = radar->range;
        range.active = radar->active;
        ranges_.push_back(range);
    }
    return ranges_;
}

// All squares share one vector, so the result for one square is overwritten by asking for the
// next. A square outside the grid gives an empty list.
const std::vector<MAPI::MAP_RADAR>& PROGRAM_MAP_WORLD::RadarsInCell(int cell) const {
    cellRadars_.clear();
    const VEX_RADAR_GRID* grid = TERRAIN_WORLD::WorldLoaded() ? CurrentRadarGrid() : nullptr;
    if (grid == nullptr || cell < 0 || cell >= VEX_RADAR_GRID::kSquares)
        return cellRadars_;
    for (const VEX_RADAR* radar : grid->Square(cell)) cellRadars_.push_back(CellRadar(*radar));
    return cellRadars_;
}

// Builds the table only when its key has changed and otherwise returns the one at hand. The
// pointer leads to a member, so a later rebuild changes the contents under a caller who kept it.
const std::vector<std::uint8_t>* PROGRAM_MAP_WORLD::GridOwnerTable() {
    if (!TERRAIN_WORLD::WorldLoaded())
        return nullptr;
    const TERRAIN_WORLD::WORLD_TABLES& t = TERRAIN_WORLD::WorldTables();
    if (!t.sideRelation || t.sceneGrid.empty())
        return nullptr;
    // The key holds the grid size, each scene's camp in order and the colours of camps 0 to 4. One
    // scene changing hands or one changed colour makes it differ.
    std::vector<int> key{t.gridSize};
    for (const auto& scene : t.scenes) key.push_back(scene->camp);
    for (int camp = 0; camp < 5; ++camp) key.push_back(CampColour(camp));
    if (key == ownersKey_ && owners_.size() == t.sceneGrid.size())
        return &owners_;
    // Every cell starts as 0, so the cells skipped below need no writing of their own.
    owners_.assign(t.sceneGrid.size(), 0);
    for (std::size_t i = 0; i < t.sceneGrid.size(); ++i) {
        const std::uint16_t cell = t.sceneGrid[i];
        // The low 15 bits are the scene's index: a cell of 0x0003 belongs to scene 3. Water cells
        // and indices beyond the scene table are passed over and stay 0.
        const std::size_t scene = cell & 0x7FFF;
        if ((cell & TERRAIN_WORLD::kWaterBit) != 0 || scene >= t.scenes.size())
            continue;
        const int camp = t.scenes[scene]->camp;
        // The colour table of the key covers just these five camps, so a cell of a camp outside
        // them stays 0.
        if (camp >= 0 && camp < 5)
            owners_[i] = static_cast<std::uint8_t>(CampColour(camp) & 0xFF);
    }
    // The key is stored once the table is complete, and by moving, so it must not be used after
    // this.
    ownersKey_ = std::move(key);
    return &owners_;
}

std::uint32_t PROGRAM_MAP_WORLD::AllianceMask(int camp) const {
    const CAMP_ALLIANCES* camps = Camps();
    // The range is checked before the camp is used as an index or a shift; outside it the base
    // class answers.
    if (camp < 0 || camp >= CAMP_ALLIANCES::kCamps)
        return MAP_WORLD::AllianceMask(camp);
    // A camp is always its own ally, even without a definition: camp 2 with an empty mask gives 4,
    // and with a mask of 8 gives 12.
    return (camps != nullptr ? camps->masks[camp] : 0u) | (1u << camp);
}

float PROGRAM_MAP_WORLD::GroundHeight(float x, float y) const {
    TERRAIN_WORLD::TRN_WORLD* world = TERRAIN_WORLD::TRN_WORLD::Current();
    return world != nullptr ? world->GetGroundHeight({x, y, 0.0f}) : 0.0f;
}

bool PROGRAM_MAP_WORLD::Bounds(float out[4]) const {
    if (!TERRAIN_WORLD::WorldLoaded())
        return false;
    // The world lies evenly around the origin: exponent 10 gives -512 for the two lower bounds and
    // 512 for the two upper ones. The array stays untouched when no world is loaded.
    const float half = WorldSize(TERRAIN_WORLD::WorldTables().sizeExponent) / 2.0f;
    out[0] = out[1] = -half;
    out[2] = out[3] = half;
    return true;
}

MAPI::MAP_RULES PROGRAM_MAP_WORLD::Rules() const {
    MAPI::MAP_RULES rules;
    const GAME_DEF* definition = CurrentGameDef();
    if (definition == nullptr)
        return rules;
    rules.map = definition->map;
    rules.mapShips = definition->mapShips;
    rules.sceneDetail = definition->sceneDetail;
    rules.showRange = definition->radarShowRange;
    rules.friendsColored = definition->radarFriendsColored;
    rules.enemiesColored = definition->radarEnemiesColored;
    rules.aboveTerrainLevel = definition->radarAboveTerrainLevel;
    rules.friendlyResources = definition->friendlyResources;
    rules.type = definition->type;
    rules.highlightAirfields = definition->highlightAirfields;
    // The camps may be missing even when there is a definition, and the value is then 0.
    rules.singleColour = definition->camps != nullptr ? definition->camps->fewerThanTwoGroups : 0;
    return rules;
}

MAPI::MAP_PREFERENCES PROGRAM_MAP_WORLD::Preferences() const {
    // The map switches the flight keys toggle (ranges, link lines, contacts);
    // one link switch serves the scenes' and the airfields' lines.
    const GAME_CONFIG& config = GameConfig();
    MAPI::MAP_PREFERENCES preferences;
    preferences.ranges = config.mapRanges != 0;
    preferences.linkLines = config.mapLinks != 0;
    preferences.airfieldLinks = config.mapLinks != 0;
    preferences.contacts = config.mapContacts != 0;
    preferences.metric = config.metric != 0;
    return preferences;
}

int PROGRAM_MAP_WORLD::CampColour(int camp) const {
    // Camps 0 to 4 and the sixth entry of single-group games.
    return camp >= 0 && camp < 6 ? ActiveSideColours()[camp] : MAP_WORLD::CampColour(camp);
}

std::uint32_t PROGRAM_MAP_WORLD::PaletteColour(int colour) const {
    // The palette has entries 0 to 15; other numbers go to the base class and never reach the
    // table.
    if (colour < 0 || colour >= 16)
        return MAP_WORLD::PaletteColour(colour);
    const std::uint8_t* rgb = kBasePalette[colour];
    // Packed as alpha, red, green, blue from the top byte down and fully opaque: the bytes 1, 2, 3
    // give 0xFF010203.
    return 0xFF000000u | (static_cast<std::uint32_t>(rgb[0]) << 16) |
           (static_cast<std::uint32_t>(rgb[1]) << 8) | rgb[2];
}

std::string PROGRAM_MAP_WORLD::CampName(int camp) const {
    const CAMP_ALLIANCES* camps = Camps();
    // Missing camps and a camp without a name both end in the base class's name.
    const char* name = camps != nullptr ? camps->CampName(camp) : nullptr;
    return name != nullptr ? std::string(name) : MAP_WORLD::CampName(camp);
}

std::string PROGRAM_MAP_WORLD::CampTitle(int camp) const {
    const CAMP_ALLIANCES* camps = Camps();
    const char* name = camps != nullptr ? camps->CampName(camp, true) : nullptr;
    return name != nullptr ? std::string(name) : MAP_WORLD::CampTitle(camp);
}

bool PROGRAM_MAP_WORLD::AreSidesHostile(int a, int b) const {
    return GAME_LOG::AreSidesHostile(a, b) != 0;
}

int PROGRAM_MAP_WORLD::PlayerCamp() const {
    // Films and the tools' runs have no pilot records: no camp then.
    PILOT_RECORDS* records = GAME::Installed<PILOT_RECORDS>();
    const PILOT_CHOICE* pilot = records != nullptr ? records->CurrentPilot() : nullptr;
    // A side outside 0 to 4 is treated like having no pilot.
    return pilot != nullptr && pilot->side >= 0 && pilot->side < 5 ? pilot->side : -1;
}

bool PROGRAM_MAP_WORLD::PlayerPosition(VECTOR3& out) const {
    // The tools' runs and the map tests have no player planes: no player then.
    MISSION_LOOP::PLAYER_PLANES* planes = GAME::Installed<MISSION_LOOP::PLAYER_PLANES>();
    const INTERFACE_OBJECT* player = planes != nullptr ? planes->PlayerObject() : nullptr;
    // On false the caller's vector keeps its old value.
    if (player == nullptr)
        return false;
    out = player->ModelPosition();
    return true;
}

bool PROGRAM_MAP_WORLD::MissionExists() const {
    return MISSION::Current() != nullptr;
}

bool PROGRAM_MAP_WORLD::ObjectKind(int number, int& kind) const {
    // An unknown type number gives false and leaves kind as it was.
    const GAME_OBJECT_INFO* type = FindObjectType(number);
    if (type == nullptr)
        return false;
    kind = type->kind;
    return true;
}

bool PROGRAM_MAP_WORLD::SessionExists() const {
    return NET::VNET::Instance() != nullptr;
}

bool PROGRAM_MAP_WORLD::StopSending() const {
    // The exact opposite of SessionExists: sending stops when there is no client.
    return NET::VNET::Instance() == nullptr;
}

void PROGRAM_MAP_WORLD::Send(const std::uint8_t* bytes, int length) {
    if (NET::VNET* client = NET::VNET::Instance())
        client->SendGame(bytes, length);
}

void PROGRAM_MAP_WORLD::QueueStateRequest(int scene) {
    // Without a client the request is dropped, not kept for a later session.
    if (NET::VNET* client = NET::VNET::Instance())
        client->Batches().QueueSceneState(scene);
}

void PROGRAM_MAP_WORLD::QueueProductionRequest(int scene) {
    if (NET::VNET* client = NET::VNET::Instance())
        client->Batches().QueueCode71Value(scene);
}

void PROGRAM_MAP_WORLD::FlushRequests() {
    NET::VNET* client = NET::VNET::Instance();
    if (client == nullptr)
        return;
    // Scene states are flushed before the production values, and both calls are made whether or
    // not this map queued something.
    client->Batches().FlushSceneStates();
    // The production batch carries the own player's client id and index.
    const NET::GAMER_CLIENT* own = client->OwnGamerClient();
    // If the own player's record is not there, the batch goes with client id 0.
    client->Batches().FlushCode71(own != nullptr ? static_cast<std::int32_t>(own->clientId) : 0,
                                  client->ArenaPlayerIndex());
}

bool PROGRAM_MAP_WORLD::FillProductionSummary(int scene, MAPI::PRODUCTION_SUMMARY& out) {
    PRODUCTION::PRODUCTION_WORLD& production = PRODUCTION::Production();
    PRODUCTION::PRODUCTION_SCENE* part = production.Loaded() ? production.SceneOf(scene) : nullptr;
    // FillSummary has to run before the totals are read from the production world below. If there
    // is no production part or it reports failure, out is left alone.
    if (part == nullptr || !part->FillSummary())
        return false;
    // A fresh summary comes first because FillProductionLevels writes only some columns; levels
    // left from an earlier scene would otherwise show through.
    out = MAPI::PRODUCTION_SUMMARY();
    using SUMMARY = PRODUCTION::PRODUCTION_WORLD;
    for (std::size_t c = 0; c < 3; ++c) {
        out.weights[c] = production.Summary(SUMMARY::AVAILABLE)[c];
        out.amounts[c] = production.Summary(SUMMARY::REACHABLE)[c];
        out.produced[c] = production.Summary(SUMMARY::AVAILABLE)[c];
        out.capacity[c] = production.Summary(SUMMARY::CAPACITY)[c];
    }
    FillProductionLevels(*part, out.levels);
    return true;
}

void PROGRAM_MAP_WORLD::LogGameEvent(int kind, const std::string& text) {
    // The text is passed as an argument, not as the format, so a percent sign in it, as in a camp
    // name with 50%, is logged as it stands.
    GAME_LOG::LogGameEvent(kind, "%s", text.c_str());
}

}  // namespace HUD
