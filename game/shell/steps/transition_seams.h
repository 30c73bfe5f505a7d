#pragma once

// What the lobby, arena, flight and film steps need of the screens, the
// world, the mission runtime, the planes and the film player above the
// application layer. Each module fills its cells when it starts; tests fill
// them with fakes. An empty cell does nothing and a query answers "no" (or 0).
// A dialog opened through a cell stays open until its owner closes it and sets
// screenExitCode; the steps ask the dialog toolkit's IsDialogOpen.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/steps/game_steps.h"

// The current pilot's record as the steps use it: the side and one plane
// type per side (-1 for none).
struct PILOT_CHOICE {
    std::int32_t side = 0;
    std::array<std::int32_t, 5> planes = {-1, -1, -1, -1, -1};
};

struct TRANSITION_SEAMS {
    // Screens.
    std::function<void()> openChoosePilot;
    std::function<void(int tab)> openLobby;  // 1: arenas tab
    std::function<void()> openLobbyFilmsTab;
    std::function<void()> openArenaMap;
    std::function<void()> openPlaneHq;
    std::function<void()> openNoPlace;
    std::function<void(const char* text)> openGameReset;
    std::function<void()> openSaveFilms;
    std::function<void(const char* first, const char* second, int timeoutMs, int argument)> openSecondCancel;
    // The cancel box with two lines and a text colour.
    std::function<void(const char* first, const char* second, std::uint32_t colour)> openNotice;
    std::function<void()> restoreLobbyAfterVideoRestart;
    std::function<void()> restoreArenaAfterVideoRestart;
    std::function<void()> restartVideoAndSound;  // empty: the game's own

    // Lobby state, dynamic missions and the announced arena shut-down.
    std::function<void()> releaseLobbyState;  // the game list, then the state
    std::function<void()> destroyLobbyState;
    std::function<void()> requestArenaList;
    std::function<void()> destroyDynamicMissions;
    std::function<void()> raiseStoredShutDown;  // re-raised once and cleared

    // Input.
    std::function<void()> loadKeyLayouts;
    std::function<void()> reacquireInputDevice;
    std::function<void()> writeInputDeviceReport;

    // Game definition and world.
    std::function<bool()> hasGameDefinition;
    std::function<bool(const char* path)> readGameDefinition;
    std::function<int()> gameDefinitionTerrain;
    // Whether the current definition allows a plane type for a side.
    std::function<bool(int plane, int side)> allowsPlane;
    std::function<void()> deleteGameDefinition;
    std::function<void(int terrain)> loadWorld;
    std::function<void()> unloadWorld;
    std::function<bool(int terrain)> terrainExists;
    std::function<int(int terrain)> countGroundObjects;
    // The sum of the first five counts of the terrain's description.
    std::function<int(int terrain)> terrainCountsSum;
    std::function<void()> unloadBackloggedResources;

    // Mission runtime.
    std::function<int()> missionTerrain;  // the terrain the mission loaded
    std::function<void()> makeMission;
    std::function<void()> restartMission;
    std::function<void()> destroyMission;
    GAME_STEP missionStep = nullptr;
    // The mission's two end-of-game flags.
    std::function<bool()> arenaEnded;
    std::function<bool()> noFreePlace;
    std::function<int()> recordedFilms;
    std::function<void()> clearRecordedFilms;
    std::function<PILOT_CHOICE*()> currentPilot;

    // Planes.
    std::function<int()> planeTypeCount;
    std::function<int(int type)> planeTypeSide;

    // Network game client.
    std::function<void()> resetOnDisconnect;
    std::function<void()> sendCode64;
    std::function<void()> closeNetwork;

    // Film player (its reading and playback are the interface FILM_PLAYER).
    GAME_STEP filmStep = nullptr;
};

TRANSITION_SEAMS& TransitionSeams();
