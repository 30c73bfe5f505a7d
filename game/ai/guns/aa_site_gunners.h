#pragma once

// The crews of the terrain's anti-aircraft sites. Every site the world makes
// (TERRAIN_WORLD::ANTIAIRCRAFT) gets a gun on the site as its owner,
// AI::AA_SITE_GUN, with the kind's gun record as its parameters, and an
// AAGUNNER that searches hostile planes in the kind's box and height band
// and waits by the kind's tables at the game's skill level. The gun turns
// the site's model and its shells leave through the site (the world's
// AA_SITE_SERVICES). AI::AA_SITE_CREW_LIST makes and drops them as the
// world tells it (AA_SITE_CREWS).

#include <map>
#include <memory>

#include "ai/guns/gun_base.h"
#include "ai/guns/gunner.h"
#include "world/terrain_world/anti_aircraft_site.h"

namespace AI {

// The gun parameters of a site kind: its gun record's first 19 words.
const GUN_PARAMS* SiteGunParams(int kind);

// A site gunner's search: the nearest hostile air target in the record's box
// around its offset and its height band; else the nearest hostile ground
// target within the record's ground reach, when the gun can aim at it.
// air tells which of the two was found.
GUNTARGET* FindSiteTarget(const GUNBASE& gun, const AA::GUNNER_RECORD& record, bool& air);

class AA_SITE_GUN : public GUNOWNER, public GUNBASE {
public:
    explicit AA_SITE_GUN(TERRAIN_WORLD::ANTIAIRCRAFT& site);

    // ---- the site as the gun's owner ----
    VECTOR3 GetVelocity() const override { return VECTOR3{0.0f, 0.0f, 0.0f}; }
    VECTOR3 PointToWorld(const VECTOR3& p) const override;
    VECTOR3 PointFromWorld(const VECTOR3& p) const override;
    VECTOR3 DirToWorld(const VECTOR3& d) const override;
    VECTOR3 DirFromWorld(const VECTOR3& d) const override;
    std::uint32_t GetEnemyMask() const override { return site_.EnemyMask(); }
    int GetSide() const override { return site_.Camp(); }
    int GetAIQuality() const override { return site_.SkillLevel(); }

    // ---- the gun ----
    // The site's model follows the barrel.
    bool TurnTowards(const VECTOR3& d, std::uint32_t ms) override;
    // Nothing while the site's gun is off or paused (its clip, its change of side).
    bool Fire(float range, std::uint32_t ms, bool force) override;
    using GUNBASE::Fire;
    void CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                     float fuseTime) override;

    TERRAIN_WORLD::ANTIAIRCRAFT& Site() const { return site_; }

private:
    TERRAIN_WORLD::ANTIAIRCRAFT& site_;
};

class AAGUNNER : public GUNNER {
public:
    AAGUNNER(AA_SITE_GUN& gun, const AA::GUNNER_RECORD& record);

    // FindSiteTarget's target; the first air target found raises the
    // site's scene's air-raid alarm (its siren).
    GUNTARGET* FindTarget(GUNBASE& gun) override;
    // The gunner lets go of its gun: the alarm it raised is lowered.
    void Stop(GUNBASE& gun) override;
    bool AlarmRaised() const { return alarmRaised_; }
    std::uint32_t SearchInterval(int q) const override;
    std::uint32_t IdleDelay(int q) const override;
    std::uint32_t DisabledDelay(int q) const override;

protected:
    void Dispose() override {}  // the crew list owns its gunners

private:
    TERRAIN_WORLD::TRN_SCENE* SirenScene() const;

    TERRAIN_WORLD::ANTIAIRCRAFT& site_;
    const AA::GUNNER_RECORD& record_;
    bool alarmRaised_ = false;
};

// The flak's gunner: salvos with waits that shrink by the skill's factor,
// aimed at the target led over the wait and the shell's flight, and only at
// targets well above the gun's horizon.
class FLAKGUNNER : public AAGUNNER {
public:
    FLAKGUNNER(AA_SITE_GUN& gun, const AA::GUNNER_RECORD& record);

    void Start(GUNBASE& gun) override;
    void Regulate(GUNBASE& gun) override;
    const AA::FLAK_SALVO_TIMER& Salvos() const { return salvos_; }

private:
    void Search(GUNBASE& gun, std::uint32_t elapsed);

    AA::FLAK_SALVO_TIMER salvos_;
    VECTOR3 aimDirection_{0.0f, 1.0f, 0.0f};
    float aimDistance_ = 0.0f;
};

// One site's gun and gunner (a flak gunner for the heavy kind).
struct AA_SITE_CREW {
    explicit AA_SITE_CREW(TERRAIN_WORLD::ANTIAIRCRAFT& site);
    AA_SITE_GUN gun;
    std::unique_ptr<AAGUNNER> gunner;
};

class AA_SITE_CREW_LIST : public TERRAIN_WORLD::AA_SITE_CREWS {
public:
    ~AA_SITE_CREW_LIST() override;
    void SiteMade(TERRAIN_WORLD::ANTIAIRCRAFT& site) override;
    void SiteGone(TERRAIN_WORLD::ANTIAIRCRAFT& site) override;

    int Count() const { return static_cast<int>(crews_.size()); }
    // Every crew goes (the list is taken out before the world is).
    void Clear() { crews_.clear(); }
    // The site's crew; null when it has none.
    AA_SITE_CREW* CrewOf(const TERRAIN_WORLD::ANTIAIRCRAFT& site) const;

private:
    std::map<const TERRAIN_WORLD::ANTIAIRCRAFT*, std::unique_ptr<AA_SITE_CREW>> crews_;
};

}  // namespace AI
