#pragma once

// ANTIAIRCRAFT: a ground object whose type has an anti-aircraft kind (1 and
// 2 light guns, 3 flak). Besides the ground object it keeps its gun's
// state: the shot sequence (tracers, the clip and its pause), the pauses
// after a change of side, the gun switched off while the site is destroyed
// and on again when it is restored, the flak gunner's salvo timer and the
// aiming frame of the gun's turn and elevation, and the gunner's search of
// the enemy's ground targets. The shells leave through
// AA_SITE_SERVICES (the mission's projectiles live above the world); the
// gun's crew is made for each site by AA_SITE_CREWS (the computer units).

#include <cstdint>

#include "world/ground_units/anti_aircraft.h"
#include "world/terrain_world/ground_object.h"

namespace TERRAIN_WORLD {

class ANTIAIRCRAFT;

class AA_SITE_SERVICES {
public:
    virtual ~AA_SITE_SERVICES() = default;
    // One shell of the site, its ammunition the gun record's (from word 19).
    virtual void FireShell(ANTIAIRCRAFT& /*site*/, const VECTOR3& /*muzzle*/, const VECTOR3& /*velocity*/,
                           const VECTOR3& /*direction*/, const AA::SHOT& /*shot*/) {}

    // A stand-in that fires nothing until the owner installs its own.
    static AA_SITE_SERVICES& Current();
    static void SetCurrent(AA_SITE_SERVICES* services);
};

// Who crews the sites (the computer units above the world): told of every
// site made and of every site going, in its constructor and destructor.
class AA_SITE_CREWS {
public:
    virtual ~AA_SITE_CREWS() = default;
    virtual void SiteMade(ANTIAIRCRAFT& site) = 0;
    virtual void SiteGone(ANTIAIRCRAFT& site) = 0;

    // The installed crews; null when none.
    static AA_SITE_CREWS* Current();
    static void SetCurrent(AA_SITE_CREWS* crews);
};

// The 32-word additive ring of the sites: the position advances by 7
// modulo 32; each output is the previous one plus the ring word, stored back.
class ADDITIVE_RING {
public:
    ADDITIVE_RING();
    std::uint32_t Next();

private:
    std::uint32_t words_[32];
    int position_ = 0;
    std::uint32_t last_ = 0;
};
ADDITIVE_RING& SiteRing();

class ANTIAIRCRAFT : public TRN_OBJECT {
public:
    // The type's kind must have a gun record (AA::GunRecord).
    ANTIAIRCRAFT(int number, const TRN_OBJECT_RECORD& record, const TRN_OBJECT_TYPE& type, TRN_SCENE* scene);
    ANTIAIRCRAFT(const ANTIAIRCRAFT&) = delete;
    ANTIAIRCRAFT& operator=(const ANTIAIRCRAFT&) = delete;
    // The crews let go of the site.
    ~ANTIAIRCRAFT() override;

    int Kind() const;
    const AA::GUN_RECORD& Gun() const { return *gun_; }
    const AA::GUNNER_RECORD& Gunner() const { return *gunner_; }
    // The AA skill for the light kinds, the flak skill for flak.
    int SkillLevel() const;

    // Every side bit but its own; none without a camp.
    unsigned EnemyMask() const;
    // The ground target of the enemy the gunner may take: the filed one of
    // the highest priority within the kind's ground range around the
    // search centre (the first filed of equals); null when none.
    GROUND_TARGET* FindGroundTarget() const;

    // A shell: its fuse, tracer and clip; the clip's last pauses the gun.
    void FireShot(const VECTOR3& muzzle, const VECTOR3& velocity, const VECTOR3& direction, float fuseTime);
    // The ground object's side, then a pause of 500 to 1523 ms.
    void SetSide(int camp) override;
    // The gun goes off with the site and on again with it.
    int Destroy(int quiet) override;
    int Restore() override;

    bool GunOn() const { return gunOn_; }
    // The gun may fire at this game time (on and not paused).
    bool GunReady(std::uint32_t now) const {
        return gunOn_ && static_cast<std::int32_t>(now - pausedUntil_) >= 0;
    }
    std::uint32_t PausedUntil() const { return pausedUntil_; }
    const AA::SHOT_SEQUENCE& Shots() const { return shots_; }
    // Every shell the site fired.
    std::uint32_t ShellsFired() const { return shellsFired_; }
    // The gun's turn and elevation, in radians.
    float TurnAngle() const;
    float ElevationAngle() const;
    AA::FLAK_SALVO_TIMER& Salvos() { return salvos_; }

    // The gun's turn and elevation as sine and cosine pairs (0 at start).
    void SetAim(float turnSin, float turnCos, float elevationSin, float elevationCos);
    // Rows x, y, z of the gun's forward and up turned into world space, and
    // the site's position as the pivot.
    AA::AIM_FRAME AimingFrame() const;
    // A direction of the site's model space in world space and back (the
    // model's rotation; unchanged without a model).
    VECTOR3 DirectionToWorld(const VECTOR3& direction) const { return ToWorld(direction); }
    VECTOR3 DirectionFromWorld(const VECTOR3& direction) const;

    static constexpr int kFilmKind = 5;

private:
    void PauseFor(std::int32_t ms);
    VECTOR3 ToWorld(const VECTOR3& direction) const;

    const AA::GUN_RECORD* gun_;
    const AA::GUNNER_RECORD* gunner_;
    AA::SHOT_SEQUENCE shots_;
    AA::FLAK_SALVO_TIMER salvos_;
    bool gunOn_ = true;
    std::uint32_t pausedUntil_ = 0;
    std::uint32_t shellsFired_ = 0;
    float turn_[2] = {0, 1};
    float elevation_[2] = {0, 1};
};

}  // namespace TERRAIN_WORLD
