#pragma once

// The program's game definitions as the start-up steps, transitions and
// logs ask for them: GAME_DEFINITIONS answered from the current GAME_DEF.

#include "defs/game_definitions.h"

class CURRENT_GAME_DEFINITIONS : public GAME_DEFINITIONS {
public:
    bool HasGameDefinition() override;
    // Reads the file as the current definition (the debug log notes its
    // name, terrain and packed length); false when the file was missing.
    bool ReadGameDefinition(const char* path) override;
    std::vector<std::uint8_t> PackGameDefinition() override;
    std::string GameDefinitionPicture() override;
    int GameDefinitionTerrain() override;
    bool AllowsPlane(int plane, int side) override;
    void DeleteGameDefinition() override;
    bool GameName(std::string& name) override;
    int AllianceFlag() override;
    int CloudsType() override;
    bool Rain() override;
    int CampTranslation(int camp) override;
    int BuildingsScore() override;
    float RadarRangeMultiplier() override;
    GROUND_RULES GroundRules() override;
    float ShipSpeedMultiplier() override;
    PRODUCTION_RULES ProductionRules() override;
};
