#pragma once

// What the lobby, arena, flight and film steps need of the mission runtime,
// the planes and the film player above the application layer (the screens,
// the game definitions, the terrain worlds and the network client are
// interfaces the shell installs). Each module fills its cells when it starts; tests fill
// them with fakes. An empty cell does nothing and a query answers "no" (or 0).
// A dialog opened through a cell stays open until its owner closes it and sets
// screenExitCode; the steps ask the dialog toolkit's IsDialogOpen.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "shell/game_steps.h"

// The current pilot's record as the steps use it: the side and one plane
// type per side (-1 for none).
struct PILOT_CHOICE {
    std::int32_t side = 0;
    std::array<std::int32_t, 5> planes = {-1, -1, -1, -1, -1};
};

struct TRANSITION_SEAMS {
    std::function<void()> restartVideoAndSound;  // empty: the game's own

    // Dynamic missions.
    std::function<void()> destroyDynamicMissions;

    // Input.
    std::function<void()> loadKeyLayouts;
    std::function<void()> reacquireInputDevice;
    std::function<void()> writeInputDeviceReport;

    // Renderer.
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

    // Film player (its reading and playback are the interface FILM_PLAYER).
    GAME_STEP filmStep = nullptr;
};

TRANSITION_SEAMS& TransitionSeams();
