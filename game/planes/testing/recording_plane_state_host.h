#pragma once

// Test support: the state checks' host with its answers as fields a test
// sets and the notices and losses it was given, recorded.

#include <string>
#include <vector>

#include "planes/core/plane_state_host.h"

namespace GAME_TESTING {

struct RECORDING_PLANE_STATE_HOST : PLANES::PLANE_STATE_HOST {
    struct LOSS {
        int kind, value;
        bool operator==(const LOSS&) const = default;
    };
    bool catchingUp = false;
    const PLANES::PLANE* player = nullptr;
    bool viewFromCrew = false;
    bool insideView = false;
    // The describer answers: named kinds and a suffix for a class; the
    // lines and last-kill texts given.
    int namedClass = -1;
    std::string suffix;
    std::vector<std::string> shotDownLines;
    std::vector<std::string> lastKills;
    std::uint32_t lastStateTime = 0;
    std::vector<int> notices;
    std::vector<LOSS> losses;
    int deathSounds = 0;
    bool ghost = false;
    bool taskSwitch = false;
    std::uint32_t hypoxiaLimit = 60000;
    int oxygenWarnings = 0;

    bool CatchingUp() override { return catchingUp; }
    bool IsPlayerPlane(const PLANES::PLANE& plane) override { return &plane == player; }
    bool ViewFromCrew(const PLANES::PLANE&) override { return viewFromCrew; }
    bool InsideView(const PLANES::PLANE&) override { return insideView; }
    void SetFlightNotice(int message, int) override { notices.push_back(message); }
    void PlayPlayerDeathSound() override { ++deathSounds; }
    PLANES::SHOOTER_DESCRIPTION DescribeShooter(int sourceClass, const std::string& ownerName) override {
        if (sourceClass != namedClass)
            return {false, "a ground gun", ""};
        return {true, ownerName.empty() ? "nobody" : ownerName, suffix};
    }
    void LogShotDown(const std::string& line) override { shotDownLines.push_back(line); }
    void SetLastKill(const std::string& text) override { lastKills.push_back(text); }
    void SendObjectLoss(PLANES::PLANE&, int kind, int value) override { losses.push_back({kind, value}); }
    std::uint32_t LastStateTime(const PLANES::PLANE&) override { return lastStateTime; }
    bool GhostMode() override { return ghost; }
    bool PlayerTaskSwitch() override { return taskSwitch; }
    std::uint32_t HypoxiaLimit() override { return hypoxiaLimit; }
    void LogOxygenWarning() override { ++oxygenWarnings; }
};

}  // namespace GAME_TESTING
