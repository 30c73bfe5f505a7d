#pragma once

// What the game's initialisation and connecting steps need of the loaders and
// clients above the application layer: pilots, terrains, weapon tables, plane
// types, preloads, effects, the network game client and the game definitions.
// Each module fills its cells when it starts; tests fill them with fakes. An
// empty cell does nothing (a query answers "no").

#include <cstdint>
#include <functional>
#include <vector>

struct START_SEAMS {
    // Loaders of the initialisation step, in their order of call.
    std::function<void()> loadStringTables;
    std::function<void()> loadPilotFile;
    std::function<void()> makeSideNames;
    std::function<void()> loadTerrainDescriptions;
    std::function<void(const char* path)> loadWeaponTable;  // "LoadRocketTable" for the rockets
    std::function<void()> loadPlanesList;
    std::function<void()> initWeatherAndEffects;
    std::function<void()> addParachuterType;
    std::function<void()> registerFlightCommands;
    std::function<void(int enabled)> preloadModels;
    std::function<void()> preloadProjectiles;
    std::function<void()> installTypedWords;
    std::function<void()> makeReflectionsAndShader;
    std::function<void()> applySideColours;
    std::function<void()> openLowMemoryNotice;
    std::function<void()> prepareFilm;
    // The renderer's answers.
    std::function<bool()> supportsLargeTextures;
    std::function<bool()> supportsReflections;
    std::function<bool()> supportsGlossMaps;
    std::function<int()> highestTextureLevel;
    // The memory probe: how many of the blocks could not be obtained.
    std::function<int(int blocks, int blockSize)> probeMemory;
    // Sound start (empty: the game's sound manager).
    std::function<void(const char* device, float waveVolume)> startSound;

    // Network game client.
    std::function<bool()> startNetwork;  // VNET::Start(0)
    std::function<bool()> stopSending;
    std::function<void(const std::uint8_t* bytes, int length)> send;
    std::function<bool()> timeSynchronised;  // the library's time state answers 0
    std::function<bool()> cancelPressed;     // a wait box's cancel button was pressed
    std::function<std::int32_t()> gameAccepted;
    std::function<void(std::int32_t)> setGameAccepted;
    std::function<void()> rearmLobbyKeepAlive;
    std::function<void(int client, int protocol, int data)> openBadVersionDialog;
    // Game definitions: whether a path opens for reading (empty: the read file
    // system), reading it as the current one, its packed form and its world.
    std::function<bool(const char* path)> canOpen;
    std::function<bool(const char* path)> readGameDefinition;
    std::function<std::vector<std::uint8_t>()> packGameDefinition;
    std::function<void()> loadWorld;
    std::function<void(const char* message)> report;
};

START_SEAMS& StartSeams();
