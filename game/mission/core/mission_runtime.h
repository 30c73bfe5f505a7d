#pragma once

// What the start-up steps, the transitions and the screens ask of the running
// mission (the mission runtime, still to come): the shell installs its
// interface at start.

#include <vector>

#include "mission/records/recorded_film.h"

struct MISSION_RUNTIME {
    static constexpr const char* kInterfaceName = "MISSION_RUNTIME";
    static constexpr int kInterfaceVersion = 4;
    virtual ~MISSION_RUNTIME();

    // True while a mission runs.
    virtual bool Exists() = 0;
    // The key filter while the player waits for the server, and the cursor's
    // capture by the flight.
    virtual void InstallWaitingKeyFilter() = 0;
    virtual void RemoveWaitingKeyFilter() = 0;
    virtual void UpdateCursorCapture() = 0;
    // Leaves the mission: closes the dialogs, removes the waiting filter and
    // asks the application to quit. False when the runtime has no leaving of
    // its own (the caller then does the same through the dialogs and the console).
    virtual bool LeaveMission() = 0;
    // The system suspends (1) or resumes (0): the mission pauses its sound.
    virtual void NotifySuspend(int suspending) = 0;

    // Making the mission on the loaded world, restarting it on the same
    // terrain, destroying it; the terrain it was made on (-1: none).
    virtual void MakeMission() = 0;
    virtual void RestartMission() = 0;
    virtual void DestroyMission() = 0;
    virtual int MissionTerrain() = 0;
    // The step the flight runs as (null: none, the steps stop).
    using STEP = void (*)();
    virtual STEP MissionStep() = 0;
    // The mission's two end-of-game flags: the arena ended, no free place.
    virtual bool ArenaEnded() = 0;
    virtual bool NoFreePlace() = 0;
    // The no-free-place notice read the flag: the next flight's end opens the
    // arming page unless it is set again.
    virtual void ClearNoFreePlace() {}
    // The films recorded during the flight (their count, the list in
    // recording order), and forgetting them.
    virtual int RecordedFilms() = 0;
    virtual std::vector<MISSION_LOOP::RECORDED_FILM> RecordedFilmList() = 0;
    virtual void ClearRecordedFilms() = 0;
    virtual void DestroyDynamicMissions() = 0;
    // Before a video restart: the mission goes, or the world when none runs.
    virtual void UnloadWorldOrMission() = 0;
    // The flight state's play mode (0: no flight; the chat line opens only in some).
    virtual int PlayMode() = 0;
};
