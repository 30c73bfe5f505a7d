#pragma once

// Test support: the state checks' host with its answers as fields a test
// sets and the notices and losses it was given, recorded.

#include <vector>

#include "planes/plane_state_host.h"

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
    int shooterClass = -1;
    std::uint32_t lastStateTime = 0;
    std::vector<int> notices;
    std::vector<LOSS> losses;
    int deathSounds = 0;
    bool ghost = false;
    bool taskSwitch = false;
    std::uint32_t hypoxiaLimit = 60000;
    int oxygenWarnings = 0;
    PLANES::PLANE_UNIT_REGISTRY* units = nullptr;

    bool CatchingUp() override { return catchingUp; }
    bool IsPlayerPlane(const PLANES::PLANE& plane) override { return &plane == player; }
    bool ViewFromCrew(const PLANES::PLANE&) override { return viewFromCrew; }
    bool InsideView(const PLANES::PLANE&) override { return insideView; }
    void SetFlightNotice(int message, int) override { notices.push_back(message); }
    void PlayPlayerDeathSound() override { ++deathSounds; }
    int LastShooterClass(const PLANES::PLANE&) override { return shooterClass; }
    void SendObjectLoss(PLANES::PLANE&, int kind, int value) override { losses.push_back({kind, value}); }
    std::uint32_t LastStateTime(const PLANES::PLANE&) override { return lastStateTime; }
    bool GhostMode() override { return ghost; }
    bool PlayerTaskSwitch() override { return taskSwitch; }
    std::uint32_t HypoxiaLimit() override { return hypoxiaLimit; }
    void LogOxygenWarning() override { ++oxygenWarnings; }
    PLANES::PLANE_UNIT_REGISTRY* UnitRegistry() override { return units; }
};

}  // namespace GAME_TESTING
