#pragma once

// The anti-aircraft sites' shells as the mission's projectiles: each shell
// the world's site fires becomes a PROJECTILE of the site's ammunition
// record (its gun record from word 19 on) in the running mission, owned by
// the site's camp. A hit is noted in the debug log ("AA site ... hit").

#include <map>
#include <memory>

#include "world/terrain_world/anti_aircraft_site.h"

namespace MISSION_LOOP {

class GAME_MISSION_RUNTIME;

class MISSION_AA_SITE_SHELLS : public TERRAIN_WORLD::AA_SITE_SERVICES {
public:
    explicit MISSION_AA_SITE_SHELLS(GAME_MISSION_RUNTIME& runtime);
    ~MISSION_AA_SITE_SHELLS() override;

    void FireShell(TERRAIN_WORLD::ANTIAIRCRAFT& site, const VECTOR3& muzzle, const VECTOR3& velocity,
                   const VECTOR3& direction, const AA::SHOT& shot) override;

    int ShellsFired() const { return fired_; }

private:
    class SITE_OWNER;
    GAME_MISSION_RUNTIME& runtime_;
    // One owner per site number; kept while shells may still fly.
    std::map<int, std::unique_ptr<SITE_OWNER>> owners_;
    int fired_ = 0;
};

}  // namespace MISSION_LOOP
