/*
 * Forwards each virtual call of GAME_DEFINITIONS to the std::function member with the matching
 * name, if a test has put a callable there, and gives a fixed answer otherwise. ProductionRules is
 * the exception, as it returns a copy of a plain value. Cells are looked up at the time of the
 * call, so a test may set or change them after the object has been handed to the code under test.
 */
#pragma once

// Test support: the game definitions as cells a test fills; an empty cell
// answers as no definition would (none current, nothing allowed, no name,
// the definition's defaults for the world), and a read succeeds.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "defs/game_definitions.h"

namespace GAME_TESTING {

struct FAKE_GAME_DEFINITIONS : GAME_DEFINITIONS {
    std::function<bool()> hasGameDefinition;
    std::function<bool(const char* path)> readGameDefinition;
    std::function<std::vector<std::uint8_t>()> packGameDefinition;
    std::function<std::string()> gameDefinitionPicture;
    std::function<int()> gameDefinitionTerrain;
    std::function<bool(int plane, int side)> allowsPlane;
    std::function<void()> deleteGameDefinition;
    std::function<bool(std::string& name)> gameName;
    std::function<int()> allianceFlag;
    std::function<int()> cloudsType;
    std::function<bool()> rain;
    std::function<int(int camp)> campTranslation;
    std::function<int()> buildingsScore;
    std::function<float()> radarRangeMultiplier;
    // A value and not a callable: a test assigns its fields directly, and later calls see the
    // change.
    PRODUCTION_RULES productionRules;

    // Assigns a new object over this one, which empties the cells and resets productionRules while
    // pointers to this object stay valid.
    void Clear() { *this = FAKE_GAME_DEFINITIONS(); }

    // The cell is tested first because calling an empty std::function throws
    // std::bad_function_call.
    bool HasGameDefinition() override { return hasGameDefinition && hasGameDefinition(); }
    bool ReadGameDefinition(const char* path) override {
        return !readGameDefinition || readGameDefinition(path);
    }
    std::vector<std::uint8_t> PackGameDefinition() override {
        return packGameDefinition ? packGameDefinition() : std::vector<std::uint8_t>();
    }
    std::string GameDefinitionPicture() override {
        return gameDefinitionPicture ? gameDefinitionPicture() : std::string();
    }
    int GameDefinitionTerrain() override { return gameDefinitionTerrain ? gameDefinitionTerrain() : 0; }
    bool AllowsPlane(int plane, int side) override { return allowsPlane && allowsPlane(plane, side); }
    void DeleteGameDefinition() override {
        if (deleteGameDefinition)
            deleteGameDefinition();
    }
    // Without a cell, name is left as the caller passed it.
    bool GameName(std::string& name) override { return gameName && gameName(name); }
    int AllianceFlag() override { return allianceFlag ? allianceFlag() : 0; }
    int CloudsType() override { return cloudsType ? cloudsType() : 0; }
    bool Rain() override { return rain && rain(); }
    // Without a cell a camp stands for itself: 3 gives 3.
    int CampTranslation(int camp) override { return campTranslation ? campTranslation(camp) : camp; }
    int BuildingsScore() override { return buildingsScore ? buildingsScore() : 100; }
    float RadarRangeMultiplier() override { return radarRangeMultiplier ? radarRangeMultiplier() : 1.0f; }
    PRODUCTION_RULES ProductionRules() override { return productionRules; }
};

}  // namespace GAME_TESTING
