#pragma once

// What the start-up steps, the transitions and the logs ask of the game
// definitions (the arena's rules, its terrain, its planes and its name): the
// shell installs their interface at start.

#include <cstdint>
#include <string>
#include <vector>

struct GAME_DEFINITIONS {
    static constexpr const char* kInterfaceName = "GAME_DEFINITIONS";
    static constexpr int kInterfaceVersion = 1;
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
};
