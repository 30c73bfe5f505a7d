#pragma once

// What a plane's per-frame state checks ask of the program above it: the
// catch-up flag of the mission, which plane the player flies and where the
// view looks from, the flight notice line, the player's death sound, the
// loss report of a plane whose pilot died (the mission's destruction
// reports), how the kind of object that shot the player down names it,
// and a network copy's last received state. The shell installs it; tests
// install testing/recording_plane_state_host.h.

#include <cstdint>
#include <string>

namespace PLANES {

class PLANE;

// A shooter as the loss report names it: whether its kind names the shooter
// (planes and their stores do, ground and sea guns do not), the text its
// owner's name becomes, and a suffix (the weapon's name) or "".
struct SHOOTER_DESCRIPTION {
    bool named = false;
    std::string text;
    std::string suffix;
};

struct PLANE_STATE_HOST {
    static constexpr const char* kInterfaceName = "PLANE_STATE_HOST";
    static constexpr int kInterfaceVersion = 2;
    virtual ~PLANE_STATE_HOST();

    // The game runs more than 25 steps behind.
    virtual bool CatchingUp() = 0;
    virtual bool IsPlayerPlane(const PLANE& plane) = 0;
    // The view looks from this plane's pilot's eye or its turret.
    virtual bool ViewFromCrew(const PLANE& plane) = 0;
    // The view looks from this plane's pilot's eye without the cockpit model.
    virtual bool InsideView(const PLANE& plane) = 0;
    // A message of the string table as the flight notice for a time (ms).
    virtual void SetFlightNotice(int message, int milliseconds) = 0;
    virtual void PlayPlayerDeathSound() = 0;
    // The describer of a source class (the classes' table holds them from
    // class 1 on) applied to a shooter's owner name; the default names
    // nobody and keeps the name as it stands.
    virtual SHOOTER_DESCRIPTION DescribeShooter(int /*sourceClass*/, const std::string& ownerName) {
        return SHOOTER_DESCRIPTION{false, ownerName, std::string()};
    }
    // The player was shot down: the event log's line; and, for a named
    // shooter, the program's last-kill text.
    virtual void LogShotDown(const std::string& /*line*/) {}
    virtual void SetLastKill(const std::string& /*text*/) {}
    // The plane's loss reported with its last hit (kind, second value).
    virtual void SendObjectLoss(PLANE& plane, int kind, int value) = 0;
    // The game time (ms) of the last state a network copy received.
    virtual std::uint32_t LastStateTime(const PLANE& plane) = 0;
    // The oxygen rule's inputs: the server refused the plane and it flies
    // on as a ghost; the player's plane is flown by its task; the time
    // without oxygen a pilot survives (ms). The warning (message 56 with
    // the oxygen-mask key's name) goes to the event log.
    virtual bool GhostMode() = 0;
    virtual bool PlayerTaskSwitch() = 0;
    virtual std::uint32_t HypoxiaLimit() = 0;
    virtual void LogOxygenWarning() = 0;
};

}  // namespace PLANES
