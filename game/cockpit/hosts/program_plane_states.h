#pragma once

// The planes' per-frame state checks in the program: what the checks ask of
// it (PROGRAM_PLANE_STATE_HOST: the mission frame's catch-up flag, the
// player's plane and the view, the mission's kept texts for the flight
// notices, the debug log for losses until the mission's loss records take
// planes, the mission's object types as the describers of who shot the
// player down), the smoke sources the planes carry (PROGRAM_SMOKE_SOURCES:
// placed and shown or hidden, each made source noted in the debug log, and
// the planes' debris objects), and
// CheckPlaneStates, which the mission's per-frame work runs for every plane
// in the world.

#include <memory>
#include <string>
#include <vector>

#include "planes/core/plane_state_host.h"
#include "world/objects/smoke_sources.h"

class OBJECT_TYPE_TABLE;
class OBJECT_TYPE_REPORTS;

namespace MISSION_LOOP {
class GAME_MISSION_RUNTIME;
}

namespace COCKPIT {

class PROGRAM_COMBAT_OBJECTS;

class PROGRAM_PLANE_STATE_HOST : public PLANES::PLANE_STATE_HOST {
public:
    // Writes the sound's record into the film being recorded.
    using FILM_SOUND = void (*)(int number);
    // The combat objects keep the last-kill text (null: it is not kept);
    // the film sound keeps the player's death sound in the film (null: not
    // filmed).
    explicit PROGRAM_PLANE_STATE_HOST(MISSION_LOOP::GAME_MISSION_RUNTIME& mission,
                                      PROGRAM_COMBAT_OBJECTS* combat = nullptr,
                                      FILM_SOUND filmSound = nullptr)
        : mission_(mission), combat_(combat), filmSound_(filmSound) {}
    bool CatchingUp() override;
    bool IsPlayerPlane(const PLANES::PLANE& plane) override;
    bool ViewFromCrew(const PLANES::PLANE& plane) override;
    bool InsideView(const PLANES::PLANE& plane) override;
    void SetFlightNotice(int message, int milliseconds) override;
    // Sound 76 at the listener, and into the film being recorded.
    void PlayPlayerDeathSound() override;
    // The mission's object type of the class names the shooter; the line
    // goes to the game's event log, the last-kill text to the program's.
    PLANES::SHOOTER_DESCRIPTION DescribeShooter(int sourceClass, const std::string& ownerName) override;
    void LogShotDown(const std::string& line) override;
    void SetLastKill(const std::string& text) override;
    void SendObjectLoss(PLANES::PLANE& plane, int kind, int value) override;
    std::uint32_t LastStateTime(const PLANES::PLANE&) override;
    // The running mission's ghost flag: the server refused the plane and
    // the arena lets it fly on.
    bool GhostMode() override;
    // The program has no switch that puts the player's plane under its task
    // at placement (the AutoPlayer command pushes the task itself): off.
    bool PlayerTaskSwitch() override { return false; }
    // Two minutes without oxygen.
    std::uint32_t HypoxiaLimit() override { return 120000; }
    // No key is bound to the oxygen mask yet: its name is left empty.
    void LogOxygenWarning() override;

private:
    MISSION_LOOP::GAME_MISSION_RUNTIME& mission_;
    PROGRAM_COMBAT_OBJECTS* combat_;
    FILM_SOUND filmSound_;
};

class PROGRAM_SMOKE_SOURCES : public SMOKE_SOURCES {
public:
    struct SOURCE;
    struct DEBRIS;
    PROGRAM_SMOKE_SOURCES();
    ~PROGRAM_SMOKE_SOURCES() override;
    SMOKE_INTERFACE* AddSmoke(OBJECT* model, int kind, const VECTOR3& point) override;
    // The debris objects keep their bursts and place until the debris'
    // look comes with the visual effects; entering the scene is noted in
    // the debug log.
    DEBRIS_INTERFACE* MakeDebris(OBJECT* model) override;
    // The sources not yet released, and of them those shown in the scene.
    int Live() const;
    int Shown() const;
    // The debris objects not yet released and in the scene, and their bursts.
    int DebrisInScene() const;
    int DebrisBursts() const;

private:
    std::vector<std::unique_ptr<SOURCE>> sources_;
    std::vector<std::unique_ptr<DEBRIS>> debris_;
};

// How a shooter of a source class is named in the loss report of the
// player's plane, by the object types' table.
PLANES::SHOOTER_DESCRIPTION DescribeShooter(const OBJECT_TYPE_TABLE& types, OBJECT_TYPE_REPORTS& reports,
                                            int sourceClass, const std::string& ownerName);

// PLANE::CheckState for every plane in the world.
void CheckPlaneStates();

}  // namespace COCKPIT
