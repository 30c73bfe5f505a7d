/*
 * Mans anti-aircraft sites: a site whose kind has a gun record gets a crew of one gun and one
 * gunner. The gunner picks a target, turns the gun and fires it; the gun converts between site and
 * world axes, passes its aim to the site's model and sends its shells out through the site. The
 * plain gunner supplies a search and its waits to GUNNER, while the flak gunner runs its own step
 * round a salvo timer. A crew refers to its site throughout, so SiteGone has to come before the
 * site is destroyed.
 */
#include "ai/guns/aa_site_gunners.h"

#include "ai/guns/aa_site_gun_films.h"

#include <array>
#include <cmath>

#include "base/events/game_clock.h"
#include "base/interfaces.h"
#include "world/ground_units/scene_sirens.h"
#include "world/terrain_world/trn_scene.h"

namespace AI {
namespace {

constexpr float kMountHeight = 2.0f;

GUN_PARAMS ParamsOf(const AA::GUN_RECORD& r) {
    GUN_PARAMS p;
    const float* w = r.gunWords1To10;
    p.inverseMuzzleSpeed = r.flightTimePerUnit;
    p.pitchRate = w[0], p.yawRate = w[1];
    p.pitchLimitA[0] = w[2], p.pitchLimitA[1] = w[3];
    p.pitchLimitB[0] = w[4], p.pitchLimitB[1] = w[5];
    p.yawLimitA[0] = w[6], p.yawLimitA[1] = w[7];
    p.yawLimitB[0] = w[8], p.yawLimitB[1] = w[9];
    p.minRange = r.minDistance, p.maxRange = r.maxDistance;
    p.penetration = r.gunWords13To15[0];
    p.barrelLength = r.gunWords13To15[1];
    p.roundSpacing = r.gunWords13To15[2];
    p.fireInterval = r.gunWord16;
    p.dispersion = r.gunWords17To18[0];
    p.minFuseRange = r.gunWords17To18[1];
    return p;
}

GUN_MOUNT SiteMount(int kind) {
    GUN_MOUNT mount;
    mount.position = VECTOR3{0.0f, 0.0f, kMountHeight};
    mount.params = SiteGunParams(kind);
    return mount;
}

}  // namespace

// The table is built on the first call and lasts to the program's end, so a mount can keep the
// pointer. A kind outside the three or without a record gives null: kFirstKind + 3 makes index 3,
// which is past the table.
const GUN_PARAMS* SiteGunParams(int kind) {
    static const std::array<GUN_PARAMS, 3> params = [] {
        std::array<GUN_PARAMS, 3> all{};
        for (int k = 0; k < 3; ++k)
            if (const AA::GUN_RECORD* record = AA::GunRecord(AA::kFirstKind + k))
                all[static_cast<std::size_t>(k)] = ParamsOf(*record);
        return all;
    }();
    const int index = kind - AA::kFirstKind;
    return index >= 0 && index < 3 && AA::GunRecord(kind) != nullptr
               ? &params[static_cast<std::size_t>(index)]
               : nullptr;
}

// ---- AA_SITE_GUN ----

AA_SITE_GUN::AA_SITE_GUN(TERRAIN_WORLD::ANTIAIRCRAFT& site) : GUNBASE(SiteMount(site.Kind())), site_(site) {
    // The gun is its own owner, so this waits for the constructor body, when both base classes are
    // built.
    AttachToOwner(*this);
}

VECTOR3 AA_SITE_GUN::DirToWorld(const VECTOR3& d) const {
    return site_.DirectionToWorld(d);
}

VECTOR3 AA_SITE_GUN::DirFromWorld(const VECTOR3& d) const {
    return site_.DirectionFromWorld(d);
}

VECTOR3 AA_SITE_GUN::PointToWorld(const VECTOR3& p) const {
    const VECTOR3 d = DirToWorld(p), at = site_.Position();
    return VECTOR3{at.x + d.x, at.y + d.y, at.z + d.z};
}

VECTOR3 AA_SITE_GUN::PointFromWorld(const VECTOR3& p) const {
    const VECTOR3 at = site_.Position();
    return DirFromWorld(VECTOR3{p.x - at.x, p.y - at.y, p.z - at.z});
}

bool AA_SITE_GUN::TurnTowards(const VECTOR3& d, std::uint32_t ms) {
    const bool held = GUNBASE::TurnTowards(d, ms);
    // Passed on after each turn, whatever the base call returned, so the model does not lag behind
    // the barrel.
    site_.SetAim(sinYaw, cosYaw, sinPitch, cosPitch);
    return held;
}

bool AA_SITE_GUN::Fire(float range, std::uint32_t ms, bool force) {
    // Asked on each call, so a site that stops being ready in mid-burst has its firing ended, not
    // merely refused.
    if (!site_.GunReady(GAME::GAME_TIME::GetFrameTime())) {
        StopFiring();
        return false;
    }
    return GUNBASE::Fire(range, ms, force);
}

void AA_SITE_GUN::CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                              float fuseTime) {
    // FireShot takes the velocity before the direction, the other way round from this method; both
    // are VECTOR3, so a swap would compile unnoticed.
    site_.FireShot(start, ownerVelocity, direction, fuseTime);
}

// ---- AAGUNNER ----

AAGUNNER::AAGUNNER(AA_SITE_GUN& gun, const AA::GUNNER_RECORD& record)
    : GUNNER(gun), site_(gun.Site()), record_(record) {}

// Without the program's sirens (tests of the gunners alone) no alarm sounds.
TERRAIN_WORLD::TRN_SCENE* AAGUNNER::SirenScene() const {
    return GAME::Installed<SCENE_SIRENS>() != nullptr ? site_.Scene() : nullptr;
}

GUNTARGET* FindSiteTarget(const GUNBASE& gun, const AA::GUNNER_RECORD& record, bool& air) {
    const VECTOR3 offset{record.offset[0], record.offset[1], record.offset[2]};
    air = true;
    if (GUNTARGET* plane =
            gun.FindAirTarget(offset, record.airRange, record.airBottom, record.airTop, nullptr))
        return plane;
    air = false;
    // Reached only without an air target. Just the one ground target found is tested: when the gun
    // cannot hit it, the answer is null and no other is tried.
    GUNTARGET* ground = gun.FindGroundTarget(VECTOR3{offset.x, offset.y, 0.0f}, record.groundRange, nullptr);
    return ground != nullptr && gun.CanHitTarget(*ground) ? ground : nullptr;
}

GUNTARGET* AAGUNNER::FindTarget(GUNBASE& gun) {
    bool air = false;
    GUNTARGET* found = FindSiteTarget(gun, record_, air);
    if (found != nullptr && air && !alarmRaised_) {
        if (TERRAIN_WORLD::TRN_SCENE* scene = SirenScene()) {
            // Set only when there is a scene to sound the siren, so without one the next air
            // target tries again. Once set, later finds start no further siren until Stop clears
            // it.
            alarmRaised_ = true;
            scene->StartSiren();
        }
    }
    return found;
}

void AAGUNNER::Stop(GUNBASE& gun) {
    if (alarmRaised_) {
        if (TERRAIN_WORLD::TRN_SCENE* scene = SirenScene())
            scene->UpdateSiren(1);
        alarmRaised_ = false;
    }
    GUNNER::Stop(gun);
}

std::uint32_t AAGUNNER::SearchInterval(int q) const {
    return static_cast<std::uint32_t>(AA::TimingAt(record_.onTargetMs, q));
}

std::uint32_t AAGUNNER::IdleDelay(int q) const {
    return static_cast<std::uint32_t>(AA::TimingAt(record_.searchWaitMs, q));
}

std::uint32_t AAGUNNER::DisabledDelay(int q) const {
    return static_cast<std::uint32_t>(AA::TimingAt(record_.pausedWaitMs, q));
}

// ---- the crews ----

// ---- FLAKGUNNER ----

FLAKGUNNER::FLAKGUNNER(AA_SITE_GUN& gun, const AA::GUNNER_RECORD& record) : AAGUNNER(gun, record) {}

void FLAKGUNNER::Start(GUNBASE& gun) {
    salvos_.Start(gun.Quality());
    AAGUNNER::Start(gun);
}

void FLAKGUNNER::Search(GUNBASE& gun, std::uint32_t elapsed) {
    GUNTARGET* found = FindTarget(gun);
    if (found == nullptr) {
        ScheduleNext(gun, IdleDelay(gun.Quality()));
        return;
    }
    // Finding the same target again keeps the running wait and burst; a different one restarts the
    // salvo timer and clears the aim and burst flags.
    if (found != Target()) {
        salvos_.Start(gun.Quality());
        gun.flags &= ~(GUNBASE::kAimChosen | GUNBASE::kBurst);
        gun.StopFiring();
    }
    Watch(found);
    SetTarget(found);
    ResetTimeOnTarget();
    gun.Reload(elapsed);
}

void FLAKGUNNER::Regulate(GUNBASE& gun) {
    const std::uint32_t elapsed = Elapsed();
    const int q = gun.Quality();
    if ((gun.flags & (GUNBASE::kDisabled | GUNBASE::kStunned)) != 0) {
        ScheduleNext(gun, DisabledDelay(q));
        return;
    }
    if (Target() == nullptr || SinceSearch() > SearchInterval(q)) {
        Search(gun, elapsed);
        return;
    }
    // The timer advances only while a wait runs. Once Advance returns false, this same step aims
    // anew and may fire; until then the gun goes on turning towards the last aim.
    const bool waiting = salvos_.Waiting() && salvos_.Advance(elapsed);
    if (!waiting) {
        const VECTOR3 lead = AA::FlakLead(Target()->GetPosition(), Target()->GetVelocity(),
                                          gun.LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f}),
                                          salvos_.CountdownMs(), gun.Params().inverseMuzzleSpeed);
        // The lead's length is the firing distance: (300, 400, 1200) gives 1300. A zero length
        // keeps the former direction, since it cannot be divided by.
        aimDistance_ = std::sqrt(lead.x * lead.x + lead.y * lead.y + lead.z * lead.z);
        if (aimDistance_ > 0.0f)
            aimDirection_ = gun.WorldDirToLocal(
                VECTOR3{lead.x / aimDistance_, lead.y / aimDistance_, lead.z / aimDistance_});
    }
    gun.TurnTowards(aimDirection_, elapsed);
    // Judged by where the target is now, not by the lead. The firing test hangs on the else
    // because Target() is null once this branch has run.
    if (!AA::FlakCanEngage(gun.WorldPointToLocal(Target()->GetPosition()))) {
        Watch(nullptr);
        SetTarget(nullptr);  // too low over the horizon: the next step searches
    } else if (!waiting && gun.IsOnTarget(aimDirection_, aimDistance_, Target()->GetRadius())) {
        gun.roundsFired = 0;
        // A refused shot leaves the salvo timer alone, so the next step can try again without a
        // new wait.
        if (gun.Fire(aimDistance_, elapsed, false))
            salvos_.Fired();
    } else {
        if ((gun.flags & GUNBASE::kFired) != 0)
            gun.StopFiring();
        AddTimeOnTarget(elapsed);
    }
    Advance(elapsed);
    gun.Reload(elapsed);
}

// ---- the crews ----

AA_SITE_CREW::AA_SITE_CREW(TERRAIN_WORLD::ANTIAIRCRAFT& site)
    : gun(site),
      gunner(site.Kind() >= AA::kFlakKind ? std::make_unique<FLAKGUNNER>(gun, site.Gunner())
                                          : std::make_unique<AAGUNNER>(gun, site.Gunner())) {
    // Runs once both members exist. The gun is declared first, so it is built before the gunner
    // that takes it and destroyed after it.
    if (AA_SITE_GUN_FILMS* films = GAME::Installed<AA_SITE_GUN_FILMS>())
        films->GunManned(gun);
}

AA_SITE_GUN_FILMS::~AA_SITE_GUN_FILMS() = default;

AA_SITE_CREW_LIST::~AA_SITE_CREW_LIST() = default;

void AA_SITE_CREW_LIST::SiteMade(TERRAIN_WORLD::ANTIAIRCRAFT& site) {
    // This check keeps a gun from being mounted with null parameters. A repeated call for the same
    // site replaces its crew.
    if (SiteGunParams(site.Kind()) != nullptr)
        crews_[&site] = std::make_unique<AA_SITE_CREW>(site);
}

void AA_SITE_CREW_LIST::SiteGone(TERRAIN_WORLD::ANTIAIRCRAFT& site) {
    crews_.erase(&site);
}

AA_SITE_CREW* AA_SITE_CREW_LIST::CrewOf(const TERRAIN_WORLD::ANTIAIRCRAFT& site) const {
    const auto found = crews_.find(&site);
    return found != crews_.end() ? found->second.get() : nullptr;
}

}  // namespace AI
