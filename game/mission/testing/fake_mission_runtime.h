#pragma once

// Test support: the mission runtime as cells a test fills; an empty cell
// answers as no mission would (none running, nothing done).

#include <functional>

#include "mission/mission_runtime.h"

namespace GAME_TESTING {

struct FAKE_MISSION_RUNTIME : MISSION_RUNTIME {
    std::function<bool()> missionExists;
    std::function<void()> installWaitingKeyFilter;
    std::function<void()> removeWaitingKeyFilter;
    std::function<void()> updateCursorCapture;
    std::function<void()> leaveMission;
    std::function<void(int suspending)> notifyMissionSuspend;

    void Clear() { *this = FAKE_MISSION_RUNTIME(); }

    bool Exists() override { return missionExists && missionExists(); }
    void InstallWaitingKeyFilter() override { Call(installWaitingKeyFilter); }
    void RemoveWaitingKeyFilter() override { Call(removeWaitingKeyFilter); }
    void UpdateCursorCapture() override { Call(updateCursorCapture); }
    bool LeaveMission() override {
        if (!leaveMission)
            return false;
        leaveMission();
        return true;
    }
    void NotifySuspend(int suspending) override {
        if (notifyMissionSuspend)
            notifyMissionSuspend(suspending);
    }

private:
    static void Call(const std::function<void()>& cell) {
        if (cell)
            cell();
    }
};

}  // namespace GAME_TESTING
