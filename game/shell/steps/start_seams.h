#pragma once

// What the game's initialisation and connecting steps need of the loaders and
// clients above the application layer: pilots, terrains, weapon tables, plane
// types, preloads, effects, the network game client and the game definitions.
// Each module fills its cells when it starts; tests fill them with fakes. An
// empty cell does nothing (a query answers "no").

#include <cstdint>
#include <functional>
#include <string>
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
    // The low-memory notice's answer (1: quit).
    std::function<int()> lowMemoryAnswer;
    // Video restart: the mission or the world goes, the preload is released,
    // the video mode changes (false: it could not), the preferences reload.
    std::function<void()> unloadWorldOrMission;
    std::function<void()> releasePreload;
    std::function<bool(const char* device, int modeIndex)> changeVideoMode;
    std::function<void()> reloadPreferences;
    // The renderer's answers.
    std::function<bool()> supportsLargeTextures;
    std::function<bool()> supportsReflections;
    std::function<bool()> supportsGlossMaps;
    std::function<int()> highestTextureLevel;
    // The memory probe: how many of the blocks could not be obtained.
    std::function<int(int blocks, int blockSize)> probeMemory;
    // The application's own services, replaced by tests (empty: the game's).
    std::function<void()> makeScreenManager;
    std::function<void()> loadGameTexts;
    std::function<void()> buildFontTable;
    std::function<void(const char* device, float waveVolume)> startSound;
    // Loads a picture as a texture animation; false when the file does not open.
    std::function<bool(const char* path, bool defaultPicture)> loadPicture;
    // The picture files of a folder matching "*.jpg", in listing order.
    std::function<std::vector<std::string>(const char* folder)> listPictures;
    // The current game definition's background picture name (empty: none).
    std::function<std::string()> gameDefinitionPicture;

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

// Whether the file opens for reading (through the canOpen cell when filled).
bool CanOpenGameFile(const std::string& path);
