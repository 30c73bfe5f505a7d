#pragma once

// What the start-up steps, the transitions and the logs ask of the game
// definitions (the arena's rules, its terrain, its planes and its name): the
// shell installs their interface at start.

#include <cstdint>
#include <string>
#include <vector>

struct GAME_DEFINITIONS {
    static constexpr const char* kInterfaceName = "GAME_DEFINITIONS";
    static constexpr int kInterfaceVersion = 3;
    virtual ~GAME_DEFINITIONS();

    // True while a game definition is current.
    virtual bool HasGameDefinition() = 0;
    // Reads the definition file as the current one (false: it did not read).
    virtual bool ReadGameDefinition(const char* path) = 0;
    // The current definition's packed form as offered to the server.
    virtual std::vector<std::uint8_t> PackGameDefinition() = 0;
    // The current definition's background picture name (empty: none).
    virtual std::string GameDefinitionPicture() = 0;
    // The terrain the current definition is played on.
    virtual int GameDefinitionTerrain() = 0;
    // Whether the current definition allows the plane type for the side.
    virtual bool AllowsPlane(int plane, int side) = 0;
    virtual void DeleteGameDefinition() = 0;
    // The current definition's name (false: none).
    virtual bool GameName(std::string& name) = 0;

    // What a loaded terrain world follows of the current definition; without
    // one, a definition's defaults. 1 when the camps text gives fewer than
    // two groups (no side is hostile to another).
    virtual int AllianceFlag() = 0;
    // The cloud type (its choices from 0; 2 is overcast) and the rain switch.
    virtual int CloudsType() = 0;
    virtual bool Rain() = 0;
    // The camp that camp (0 to 7) becomes; any other camp stays itself.
    virtual int CampTranslation(int camp) = 0;
    // The buildings' share of a camp's score, in percent.
    virtual int BuildingsScore() = 0;
    // What ground radar ranges are multiplied by.
    virtual float RadarRangeMultiplier() = 0;
    // What a world's production follows: bit c of friendMasks[d] when camp
    // c is a friend of camp d, the friendly-resources switch, the starting
    // storage percent, the scenes' supply radius and whether the scenes
    // gather unit producers over their type's radius.
    struct PRODUCTION_RULES {
        std::uint32_t friendMasks[8] = {};
        bool friendlyResources = false;
        int initialStorage = 50;
        float supplyRadius = 10000.0f;
        // How far beyond a scene's radius dropped cargo still reaches it.
        float parachuteRadius = 2000.0f;
        bool useSceneUnitProducers = false;
    };
    virtual PRODUCTION_RULES ProductionRules() = 0;
    // What the ground objects and anti-aircraft sites follow: the buildings'
    // percents, the players' share of friendly hits, the sites' switches and
    // the gunners' skill levels.
    struct GROUND_RULES {
        int buildingsArmor = 100, buildingsLife = 100, buildingsRepairRate = 100;
        int buildingDamage = 0, friendlyDamage = 50;
        bool antiAircraft = true, invincibleAA = false;
        int aaQuality = 6, flakQuality = 6;
    };
    virtual GROUND_RULES GroundRules() { return GROUND_RULES(); }
    // The ships' speed factor of the current definition (1 without one).
    virtual float ShipSpeedMultiplier() { return 1.0f; }
};
