#pragma once

// The gunner positions of a plane: the position records of its type (the
// turret's limits, rest direction, skill and eye), one computer gun PLNGUN
// on each gunner gun element with its gunner PLNGUNNER, and the table the
// hit routine looks gunner sections (codes 81-98) up in. A gun fires
// through its flight-model gun element, turns within its position's limits
// and pauses while its plane is in a state in which no gunner could aim.
// Its gunner is the computer units' gunner (AI::GUNNER: its wakes, waits,
// aiming error and bursts), searching the nearest hostile plane in the box
// around the gun; the plane steps its guns itself. The computer pilot's gun
// over the fixed guns fires at once whenever the plane's nose bears.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/guns/gunner.h"
#include "flight/bodies/simple_body.h"
#include "flight/elements/element_arena.h"
#include "planes/weapons/gun_base.h"
#include "planes/weapons/gunner_positions.h"
#include "planes/weapons/plane_gun_film.h"

class PLN_GUN;

namespace PLANES {

class PLANE;

inline constexpr int kFirstGunnerSection = 81;
inline constexpr int kLastGunnerSection = 98;
// The owner events a plane sends its guns.
inline constexpr int kGunsGone = 0;
inline constexpr int kGunsStopped = 1;
inline constexpr int kGunsUsable = 2;
inline constexpr int kGunsHeld = 5;

// What the readiness check reads of the plane.
struct GUNNER_READINESS {
    std::uint32_t stateFlags = 0;
    int flightState = 1;
    std::uint16_t damageMask = 0;
    int crew = 1;
    float speed = 0.0f;
    bool onHostileAirfield = false;
    float angularSpeed = 0.0f;
    float bank = 0.0f, pitch = 0.0f;
    // The load factor averaged over the last 50 steps, and the newest sample.
    float averageLoad = 1.0f, newestLoad = 1.0f;
    int skill = 0;
};

// The check's answer: kDisable, kReady, or a pause in milliseconds.
inline constexpr int kGunDisabled = -1;
inline constexpr int kGunReady = 0;
int GunnerReadiness(const GUNNER_READINESS& r, bool overFixedGuns);

// The viewed gun's direction in the gunner plane's state record: byte 0 the
// elevation sine (bits 0-5 its size x 63, bit 6 its sign) and the azimuth
// sine's sign (bit 7), byte 1 the azimuth cosine x 127 / pi, truncated.
void PackGunDirection(const AI::GUNBASE& gun, std::uint8_t out[2]);
void UnpackGunDirection(const std::uint8_t in[2], AI::GUNBASE& gun);

class PLNGUNNER;

// A computer gun on one flight-model gun element.
class PLNGUN : public AI::GUNBASE, public FLIGHT::IN_ARENA {
public:
    static constexpr std::int32_t kHoldFire = kSuppress4000 | kSuppress8000;

    PLNGUN(PLANE& plane, PLN_GUN& element, const GUNNER_POSITION& position);
    // The limits a computer pilot aims its fixed guns within: 2.5 degrees
    // about the nose either way.
    static GUNNER_POSITION ComputerPilotPosition();

    // Gun space is the plane model's (x right, y along the nose, z up) at
    // the element's mount.
    VECTOR3 LocalPointToWorld(const VECTOR3& point) const override;
    VECTOR3 LocalDirToWorld(const VECTOR3& d) const override;
    VECTOR3 WorldPointToLocal(const VECTOR3& p) const override;
    VECTOR3 WorldDirToLocal(const VECTOR3& d) const override;
    VECTOR3 GetCarrierVelocity() const override;
    // The computer gunner's trigger: one step of the element's fire at the
    // plane world's time (roundsFired counts the rounds); force fires
    // through a held fire.
    bool Fire(float range, std::uint32_t ms, bool force) override;
    void StopFiring() override { StopFire(); }
    // The plane's rounds leave through its flight-model gun elements
    // (Fire(now, handFired)), never through the gun base's own fire.
    void CreateRound(const VECTOR3&, const VECTOR3&, const VECTOR3&, float) override {}
    using AI::GUNBASE::Fire;
    // The gun's direction (horizontal and vertical parts) in world axes.
    VECTOR3 WorldDirection() const;

    // Readiness at game time now: disabled, paused or free to act.
    virtual void Tick(std::uint32_t now);
    // An event of the gun's owner: 0 the owner is gone (disabled), 1 stop
    // and disable, 2 usable again, 5 and 6 (argument not 0) hold the
    // computer's fire (bits 0x8000 and 0x4000); others change nothing.
    void OnOwnerEvent(int code, int argument);
    bool OwnerDisabled() const { return ownerDisabled_; }
    bool CanAct(std::uint32_t now) const;
    void Suspend(std::uint32_t now, int ms);
    // One step of fire; true when rounds left the gun.
    virtual bool Fire(std::uint32_t now, bool handFired);
    virtual void StopFire();

    PLANE& Plane() const { return plane_; }
    PLN_GUN& Element() const { return element_; }
    const GUNNER_POSITION& Position() const { return position_; }
    int RoundsFired() const { return roundsFired_; }

protected:
    // The readiness answer applied: disabled, paused or free.
    void ApplyReadiness(std::uint32_t now, int answer);
    // The direction to fire along, in the flight model's axis order.
    VECTOR3 AimDirection() const;
    // One element's step of fire; failed tells whether it could not fire
    // for heat, damage or an empty belt.
    bool FireElement(PLN_GUN& element, bool handFired, const VECTOR3& aim, bool& failed);
    // Clears the held bit once the pause is over.
    void EndPauseBy(std::uint32_t now);

    bool ownerDisabled_ = true;  // until the owner enters the world
    bool soundAfterFire_ = false;

private:
    PLANE& plane_;
    PLN_GUN& element_;
    GUNNER_POSITION position_;
    std::uint32_t suspendedUntil_ = 0;
    int roundsFired_ = 0;
    AI::GUN_PARAMS ownParams_;  // the element's muzzle speed, the position's limits
    // The step's rounds, made at the first fire: most guns of most planes
    // never fire, and the step reads the gun's head only.
    std::unique_ptr<PHYS_SIMPLE_BODY[]> rounds_;
};

// The computer pilot's gun over all the fixed guns of its plane, fired
// together: steadier thresholds than a gunner's, and a pause only when
// every gun failed.
class PLNMULTIGUN : public PLNGUN {
public:
    PLNMULTIGUN(PLANE& plane, std::vector<PLN_GUN*> elements, const GUNNER_POSITION& position);

    void Tick(std::uint32_t now) override;
    using PLNGUN::Fire;
    bool Fire(std::uint32_t now, bool handFired) override;
    void StopFire() override;

    int ElementCount() const { return static_cast<int>(elements_.size()); }

private:
    FLIGHT::ARENA_VECTOR<PLN_GUN*> elements_;
};

// The computer gunner of one gunner position: the framework's gunner over
// a stepped gun, its own search the planes'.
class PLNGUNNER : public AI::GUNNER, public FLIGHT::IN_ARENA {
public:
    static constexpr float kSearchBox = 850.0f;

    explicit PLNGUNNER(PLNGUN& gun) : AI::GUNNER(gun) {}

    // The nearest hostile plane in the box as a filed air target.
    AI::GUNTARGET* FindTarget(AI::GUNBASE& gun) override;

    // The nearest hostile plane in the box around the gun, or null.
    static PLANE* FindTarget(const PLNGUN& gun);
    // The gun's direction towards the led target within its limits; false
    // when it cannot bear.
    static bool AimAt(PLNGUN& gun, const PLANE& target);

protected:
    void Dispose() override {}  // the plane's gunner positions own it
};

// The computer pilot's gunner over its fixed guns: the nearest hostile
// plane, led, fired at every step its nose bears on it.
class PLNPILOTGUNNER : public AI::REGULATOR<AI::GUNBASE>, public FLIGHT::IN_ARENA {
public:
    // The gun lets go of its gunner: it deletes itself.
    void Stop(AI::GUNBASE& gun) override;
    void Regulate(AI::GUNBASE& gun) override;

    const PLANE* Target() const { return target_; }

private:
    PLANE* target_ = nullptr;
};

// The plane's gunner positions. Their guns, gunners and film controllers
// are made in the plane's element arena beside the tree (BuildGunners): the
// step walks them with it, and the next plane's are fetched ahead with it.
class PLANE_GUNNERS : public FLIGHT::IN_ARENA {
public:
    PLANE_GUNNERS();
    ~PLANE_GUNNERS();
    PLANE_GUNNERS(const PLANE_GUNNERS&) = delete;
    PLANE_GUNNERS& operator=(const PLANE_GUNNERS&) = delete;

    // One gun and gunner for each gunner gun element of the plane, in the
    // gun manager's walk order, with record n for gun n (default records
    // past the type's), each gun's fire and aim filmed under the plane's
    // film number as gun n.
    void Build(PLANE& plane, const std::vector<GUNNER_POSITION>& positions);
    // One step of every gunner at game time now.
    void Step(std::uint32_t now);
    // The owner's event to every gun (PLNGUN::OnOwnerEvent); guns built
    // later take the owner's state the events left.
    void SendOwnerEvent(int code, int argument = 0);
    // Every gun of a rebuild takes the owner's state of the guns before.
    void TakeOwnerState(const PLANE_GUNNERS& before);
    // The gun element a gunner section names (codes f and f + 1 for
    // position n, f = 81 + 2 n), or null.
    PLN_GUN* ElementForSection(int section) const;
    // The first section code of position n.
    static int FirstSection(int n) { return kFirstGunnerSection + 2 * n; }

    int Count() const { return static_cast<int>(guns_.size()); }
    PLNGUN& Gun(int i) const { return *guns_[static_cast<std::size_t>(i)]; }
    // Position i's computer gunner (a network copy has none).
    bool HasGunners() const { return !gunners_.empty(); }
    PLNGUNNER& Gunner(int i) const { return *gunners_[static_cast<std::size_t>(i)]; }
    // The player takes position i from its computer gunner (it stops and
    // sleeps until handed back) and hands it back (the gunner starts again).
    void TakePosition(int i);
    void HandBackPosition(int i);
    bool PositionTaken(int i) const;
    // The computer pilot's gun over the fixed guns (a computer-flown plane
    // with fixed guns only; not one of the gunner guns), or null.
    PLNGUN* PilotGun() const { return pilotGun_.get(); }
    bool HasGuns() const { return !guns_.empty() || pilotGun_ != nullptr; }

private:
    void ApplyOwnerState(PLNGUN& gun) const;
    void TellGunner(int i, int code);
    void BuildPilotGun(PLANE& plane);
    // Before the guns: their film controllers name it to their end.
    PLANE_FILM_OWNER filmOwner_;
    FLIGHT::ARENA_VECTOR<std::unique_ptr<PLNGUN>> guns_;
    // After the guns: the gunners go first.
    FLIGHT::ARENA_VECTOR<std::unique_ptr<PLNGUNNER>> gunners_;
    std::vector<bool> taken_;
    std::unique_ptr<PLNGUN> pilotGun_;
    bool ownerDisabled_ = true;
    std::int32_t ownerHolds_ = 0;  // 0x8000 and 0x4000 of events 5 and 6
};

}  // namespace PLANES
