#pragma once

// The options model of the arena options dialog: the values of the current
// game definition shown on its settings and visibility pages, loaded when
// the dialog is built and stored back when it is destroyed. The alliance
// text, the terrain and the terrain-change switch are shown only.

#include <cstdint>

#include "core/text/strings.h"

class GAME_DEF;

namespace UI {

struct OPTIONS_MODEL_VALUES {
    CORE::STRING Name;
    std::int32_t Type = 0;
    CORE::STRING Camps;
    std::int32_t Terrain = 0;
    std::int32_t AllowTerrainChange = 0;
    std::int32_t HasPassword = 0;
    std::int32_t ScoreGlobal = 0;
    std::int32_t LimitedAmmo = 0;
    std::int32_t RocketsFighters = 0;
    std::int32_t RocketsBombers = 0;
    std::int32_t RocketFuseType = 0;
    std::int32_t LimitedRockets = 0;
    std::int32_t BombsFighters = 0;
    std::int32_t BombsBombers = 0;
    std::int32_t LimitedBombs = 0;
    std::int32_t FuelPercent = 0;
    std::int32_t Map = 0;
    std::int32_t SceneDetail = 0;
    std::int32_t EnemyMapPointer = 0;
    std::int32_t Radar = 0;
    std::int32_t OxygenAvailable = 0;
    float OxygenLevel1 = 0.0f;
    float OxygenLevel2 = 0.0f;
    std::int32_t TagName = 0;
    std::int32_t TagAces = 0;
    std::int32_t TagDistance = 0;
    std::int32_t TagRank = 0;
    std::int32_t TagPlaneType = 0;
    std::int32_t TagCountry = 0;
    std::int32_t TagSquadron = 0;
    std::int32_t HighlightAirfields = 0;
    std::int32_t Blackout = 0;
    std::int32_t Redout = 0;
    std::int32_t OnlyCockpitView = 0;
    std::int32_t TargetBrackets = 0;
    std::int32_t GroundStart = 0;
    std::int32_t RunwayCollisions = 0;
    std::int32_t ExitAsCrash = 0;
    std::int32_t ChangeCampDelay = 0;
    float RangeFighterPlane = 0.0f;
    float RangeBomberPlane = 0.0f;
    float RangeTank = 0.0f;
    float RangePlaneTag = 0.0f;
    float RangeOtherTag = 0.0f;
    float RangePadlock = 0.0f;
    float RangeChat = 0.0f;
};

class OPTIONS_MODEL : public OPTIONS_MODEL_VALUES {
public:
    static constexpr int kTerrainCount = 40;
    static constexpr int kGameTypeTexts = 1833;

    // Loads from the current game definition (none: every field 0).
    // A read-only model (the game is connected) stores nothing back.
    explicit OPTIONS_MODEL(bool readOnly = false);
    ~OPTIONS_MODEL();
    OPTIONS_MODEL(const OPTIONS_MODEL&) = delete;
    OPTIONS_MODEL& operator=(const OPTIONS_MODEL&) = delete;

    void Load(const GAME_DEF& definition);
    void Store(GAME_DEF& definition) const;

    // Texts 1833 + type for the types 0 to 3, else empty.
    static CORE::STRING GetGameTypeText(int type);
    // The name of terrain n (1 to 40) from the description table; empty
    // without a description.
    static CORE::STRING GetTerrainName(int terrain);
    static int GetTerrainCount() { return kTerrainCount; }

    bool readOnly;
};

}  // namespace UI
