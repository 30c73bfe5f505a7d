/*
 * Holds an editable copy of the current game definition for the options dialog's lifetime of the
 * model. The constructor loads it and the destructor of a writable model stores it, so edits reach
 * the definition only when the model is destroyed. Load and Store mirror each other field by
 * field, apart from a few fields that are only read and some that change form on the way.
 */
#include "arena_setup/options/options_model.h"

#include <cstring>
#include <string>

#include "defs/camp_alliances.h"
#include "defs/game_def.h"
#include "files/game_texts.h"
#include "world/terrain_world/world_files.h"

namespace UI {

OPTIONS_MODEL::OPTIONS_MODEL(bool readOnlyModel) : readOnly(readOnlyModel) {
    if (const GAME_DEF* definition = CurrentGameDef())
        Load(*definition);
}

// Destruction is the commit, and a read-only model skips it. The definition is looked up again
// here because no pointer to it is kept, and it may be gone by now.
OPTIONS_MODEL::~OPTIONS_MODEL() {
    GAME_DEF* definition = CurrentGameDef();
    if (definition != nullptr && !readOnly)
        Store(*definition);
}

void OPTIONS_MODEL::Load(const GAME_DEF& d) {
    Name = d.name;
    Type = d.type;
    // Camps, Terrain and AllowTerrainChange are loaded only; Store does not write them back. A
    // definition without camps gives an empty text.
    Camps = d.camps != nullptr ? d.camps->Text() : CORE::STRING();
    Terrain = d.terrain;
    AllowTerrainChange = d.allowTerrainChange;
    // The model learns only whether a password is set, not its text.
    HasPassword = d.password.IsEmpty() ? 0 : 1;
    ScoreGlobal = d.global;
    LimitedAmmo = d.limitedAmmo;
    RocketsFighters = d.rocketsFighters;
    RocketsBombers = d.rocketsBombers;
    RocketFuseType = d.rocketFuseType;
    LimitedRockets = d.limitedRockets;
    BombsFighters = d.bombsFighters;
    BombsBombers = d.bombsBombers;
    LimitedBombs = d.limitedBombs;
    // Two fields become one, with 0 standing for unlimited fuel: a limited 50 percent loads as 50,
    // an unlimited 50 percent as 0.
    FuelPercent = d.limitedFuel != 0 ? d.fuelDurationPercent : 0;
    Map = d.map;
    SceneDetail = d.sceneDetail;
    EnemyMapPointer = d.enemyMapPointer;
    Radar = d.radar;
    OxygenAvailable = d.oxygenAvailable;
    OxygenLevel1 = d.oxygenLevel1;
    OxygenLevel2 = d.oxygenLevel2;
    TagName = d.tagName;
    TagAces = d.tagAces;
    TagDistance = d.tagDistance;
    TagRank = d.tagRank1;
    TagPlaneType = d.tagPlaneType;
    TagCountry = d.tagCountry;
    TagSquadron = d.tagSquadron;
    HighlightAirfields = d.highlightAirfields;
    Blackout = d.blackout;
    Redout = d.redout;
    OnlyCockpitView = d.onlyCockpitView;
    TargetBrackets = d.targetBrackets;
    // Reduced to a flag: only start value 1 counts as a ground start, and Store writes back 0 or
    // 1.
    GroundStart = d.start == 1 ? 1 : 0;
    RunwayCollisions = d.runwayCollisions;
    ExitAsCrash = d.exitAsCrash;
    ChangeCampDelay = d.changeCampDelay;
    RangeFighterPlane = d.rangeFighterPlane;
    RangeBomberPlane = d.rangeBomberPlane;
    RangeTank = d.rangeTank;
    RangePlaneTag = d.rangePlaneTag;
    RangeOtherTag = d.rangeOtherTag;
    RangePadlock = d.rangePadlock;
    RangeChat = d.rangeChat;
}

// A field added to the model needs a line both here and in Load, or its edits are lost when the
// model goes.
void OPTIONS_MODEL::Store(GAME_DEF& d) const {
    d.name = Name;
    d.type = Type;
    // Clearing the flag removes the password. A set flag leaves the definition's password as it
    // is, so this path cannot set a new one.
    if (HasPassword == 0)
        d.password = CORE::STRING();
    d.global = ScoreGlobal;
    d.limitedAmmo = LimitedAmmo;
    d.rocketsFighters = RocketsFighters;
    d.rocketsBombers = RocketsBombers;
    d.rocketFuseType = RocketFuseType;
    d.limitedRockets = LimitedRockets;
    d.bombsFighters = BombsFighters;
    d.bombsBombers = BombsBombers;
    d.limitedBombs = LimitedBombs;
    if (FuelPercent != 0) {
        d.limitedFuel = 1;
        d.fuelDurationPercent = FuelPercent;
    } else {
        // The percentage stays untouched, so the definition still holds its last value while fuel
        // is unlimited.
        d.limitedFuel = 0;
    }
    d.map = Map;
    d.sceneDetail = SceneDetail;
    d.enemyMapPointer = EnemyMapPointer;
    d.radar = Radar;
    d.oxygenAvailable = OxygenAvailable;
    d.oxygenLevel1 = OxygenLevel1;
    d.oxygenLevel2 = OxygenLevel2;
    d.tagName = TagName;
    d.tagAces = TagAces;
    d.tagDistance = TagDistance;
    d.tagRank1 = TagRank;
    d.tagPlaneType = TagPlaneType;
    d.tagCountry = TagCountry;
    d.tagSquadron = TagSquadron;
    d.highlightAirfields = HighlightAirfields;
    d.blackout = Blackout;
    d.redout = Redout;
    d.onlyCockpitView = OnlyCockpitView;
    d.targetBrackets = TargetBrackets;
    d.start = GroundStart != 0 ? 1 : 0;
    d.runwayCollisions = RunwayCollisions;
    d.exitAsCrash = ExitAsCrash;
    d.changeCampDelay = ChangeCampDelay;
    d.rangeFighterPlane = RangeFighterPlane;
    d.rangeBomberPlane = RangeBomberPlane;
    d.rangeTank = RangeTank;
    d.rangePlaneTag = RangePlaneTag;
    d.rangeOtherTag = RangeOtherTag;
    d.rangePadlock = RangePadlock;
    d.rangeChat = RangeChat;
}

// The four type names are consecutive game texts, so type 2 reads kGameTypeTexts + 2. Any type
// outside 0 to 3 gives an empty string.
CORE::STRING OPTIONS_MODEL::GetGameTypeText(int type) {
    if (type < 0 || type > 3)
        return CORE::STRING();
    return GAME::GameText(kGameTypeTexts + type);
}

CORE::STRING OPTIONS_MODEL::GetTerrainName(int terrain) {
    const TERRAIN_WORLD::TERRAIN_DESCRIPTION* description = TERRAIN_WORLD::FindTerrainDescription(terrain);
    if (description == nullptr || description->name[0] == '\0')
        return CORE::STRING();
    // The name sits in a fixed-size array, so its length is bounded by the array size. The copy
    // supplies the terminator that a completely filled array would not have.
    const std::string name(description->name, strnlen(description->name, sizeof description->name));
    return name.c_str();
}

}  // namespace UI
