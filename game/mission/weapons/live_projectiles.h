#pragma once

// The mission's live projectiles (bullets, shells, rockets) and spent
// cartridge cases: each projectile enters through the registry (moving
// bodies, projectile list, the projectile grid unless it is a remote plane's
// shot, and the film's birth record), steps once a tick in the frame's
// ticks, moves to its cell, and leaves through the registry (film death
// record) when its step ends it or the mission clears them. Bombs enter and
// leave as bombs; one stuck with a delay fuse leaves the lists and is kept
// until its fuse has fired. Cases join only the moving bodies.

#include <memory>
#include <vector>

#include "mission/core/mission_frame.h"

class CARTRIDGE;
class CELL_TABLE;
class MISSION_REGISTRY;
class PROJTILE;

class LIVE_PROJECTILES : public MISSION_LOOP::TICK_OBJECTS {
public:
    LIVE_PROJECTILES(MISSION_REGISTRY& registry, CELL_TABLE& projectileCells);
    ~LIVE_PROJECTILES() override;
    LIVE_PROJECTILES(const LIVE_PROJECTILES&) = delete;
    LIVE_PROJECTILES& operator=(const LIVE_PROJECTILES&) = delete;

    // Takes the projectile (a bullet, shell or rocket) into the mission.
    template <class T>
    T& Add(std::unique_ptr<T> projectile) {
        T& p = *projectile;
        Enter(std::move(projectile));
        return p;
    }
    CARTRIDGE& AddCartridge(std::unique_ptr<CARTRIDGE> cartridge);
    int CartridgeCount() const { return static_cast<int>(cartridges_.size()); }
    int ParkedCount() const { return static_cast<int>(parked_.size()); }
    // One step of every projectile and case; the ended ones leave.
    void StepTick() override;
    // Removes a projectile that hit a plane or parachutist (false: not live).
    bool Remove(PROJTILE& projectile);
    void Clear();
    int Count() const { return static_cast<int>(live_.size()); }
    const std::vector<std::unique_ptr<PROJTILE>>& Live() const { return live_; }

private:
    void Enter(std::unique_ptr<PROJTILE> projectile);
    // A rocket whose motor still burns is filmed burnt out before its death.
    void Leave(PROJTILE& projectile);
    MISSION_REGISTRY& registry_;
    CELL_TABLE& cells_;
    std::vector<std::unique_ptr<PROJTILE>> live_;
    std::vector<std::unique_ptr<CARTRIDGE>> cartridges_;
    // Stuck bombs waiting for their fuses.
    std::vector<std::unique_ptr<PROJTILE>> parked_;
};
