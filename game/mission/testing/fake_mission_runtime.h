/*
 * Gives each mission runtime call a replaceable function, so a test supplies just the behaviour it
 * needs and the rest does nothing or returns a fixed default. Calls without arguments or results
 * go through one helper that skips empty cells; the others check their cell themselves. The cells
 * know nothing of each other, so a test that needs them to agree, such as a mission that exists
 * only after it is made, shares its own state between them.
 */
#pragma once

// Test support: the mission runtime as cells a test fills; an empty cell
// answers as no mission would (none running, nothing done).

#include <functional>

#include "mission/core/mission_runtime.h"

namespace GAME_TESTING {

struct FAKE_MISSION_RUNTIME : MISSION_RUNTIME {
    std::function<bool()> missionExists;
    std::function<void()> installWaitingKeyFilter;
    std::function<void()> removeWaitingKeyFilter;
    std::function<void()> updateCursorCapture;
    std::function<void()> leaveMission;
    std::function<void(int suspending)> notifyMissionSuspend;
    std::function<void()> makeMission;
    std::function<void()> restartMission;
    std::function<void()> destroyMission;
    std::function<int()> missionTerrain;
    // A value, not a cell: MissionStep hands it back without running it, and null is the answer
    // until a test sets one.
    STEP missionStep = nullptr;
    std::function<bool()> arenaEnded;
    std::function<bool()> noFreePlace;
    std::function<void()> clearNoFreePlace;
    std::function<int()> recordedFilms;
    std::function<std::vector<MISSION_LOOP::RECORDED_FILM>()> recordedFilmList;
    std::function<void()> clearRecordedFilms;
    std::function<void()> destroyDynamicMissions;
    std::function<void()> unloadWorldOrMission;
    std::function<int()> playMode;

    // Assigning a fresh object empties the cells and sets the step to null, which also releases
    // whatever the test's functions captured. Not to be called from inside a cell, as it would
    // destroy the function that is running.
    void Clear() { *this = FAKE_MISSION_RUNTIME(); }

    bool Exists() override { return missionExists && missionExists(); }
    int PlayMode() override { return playMode ? playMode() : 0; }
    void InstallWaitingKeyFilter() override { Call(installWaitingKeyFilter); }
    void RemoveWaitingKeyFilter() override { Call(removeWaitingKeyFilter); }
    void UpdateCursorCapture() override { Call(updateCursorCapture); }
    bool LeaveMission() override {
        if (!leaveMission)
            return false;
        // The cell has no result of its own: setting it is what turns the answer to true.
        leaveMission();
        return true;
    }
    void NotifySuspend(int suspending) override {
        if (notifyMissionSuspend)
            notifyMissionSuspend(suspending);
    }
    void MakeMission() override { Call(makeMission); }
    void RestartMission() override { Call(restartMission); }
    void DestroyMission() override { Call(destroyMission); }
    // The empty answer is -1 here, not the 0 of the other number queries.
    int MissionTerrain() override { return missionTerrain ? missionTerrain() : -1; }
    STEP MissionStep() override { return missionStep; }
    bool ArenaEnded() override { return arenaEnded && arenaEnded(); }
    bool NoFreePlace() override { return noFreePlace && noFreePlace(); }
    void ClearNoFreePlace() override { Call(clearNoFreePlace); }
    int RecordedFilms() override { return recordedFilms ? recordedFilms() : 0; }
    std::vector<MISSION_LOOP::RECORDED_FILM> RecordedFilmList() override {
        // The count, the list and the clearing are three separate cells: clearing doesn't shorten
        // the list unless the test's functions share one.
        return recordedFilmList ? recordedFilmList() : std::vector<MISSION_LOOP::RECORDED_FILM>();
    }
    void ClearRecordedFilms() override { Call(clearRecordedFilms); }
    void DestroyDynamicMissions() override { Call(destroyDynamicMissions); }
    void UnloadWorldOrMission() override { Call(unloadWorldOrMission); }

private:
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

}  // namespace GAME_TESTING
