#pragma once

// What hurts a plane: a shot that strikes it or passes near, an explosion
// near it and a hit report another client computed against its copy all
// end in PLANE::ApplyDamage (plane_hits.cpp), which picks the flight-model
// element by a section code, wounds the pilot and crew, records the
// attacker and tells the player and the plane's owner. What the hits ask
// of the mission and the session above the planes is PLANE_HIT_SERVICES,
// which the shell installs; without it the hits damage and record but show
// and send nothing.

#include <string>

#include "core/maths/vector.h"
#include "planes/damage/plane_hit_records.h"

class GAME_OBJECT;

namespace PLANES {

class PLANE;

// Weapon ids besides ammunition and ordnance ids.
constexpr int kExplosionWeapon = 131;
constexpr int kDropTankWeapon = 64;
constexpr int kLastSectionCode = 107;
// The largest strength a hit report is taken with. One hit takes the whole
// strength of the toughest element (1000 hit points, the damage model's
// ceiling) at 1000; a blast passes half on past its first part and a gear
// hit a quarter to the part the leg hangs on, so at 4000 every path has
// done all it can and more would only swell the attacker's damage sum.
constexpr float kLargestReportStrength = 4000.0f;

// Projectile kinds as the plane sees them.
namespace SHOT_KIND {
constexpr int kBullet = 5;
constexpr int kBomb = 7;
constexpr int kRocket = 8;
constexpr int kTorpedo = 10;
}  // namespace SHOT_KIND

// A projectile that hit or passed near a plane.
class PLANE_SHOT {
public:
    virtual ~PLANE_SHOT() = default;
    virtual int Kind() const = 0;
    // The game object of the shot's owner, null when none is left.
    virtual GAME_OBJECT* Shooter() const = 0;
    virtual int SourceClass() const = 0;
    // Fired by a bomber's computer gunner.
    virtual bool FromGunner() const = 0;
    virtual int Camp() const = 0;
    virtual int AmmunitionId() const = 0;
    virtual int OrdnanceId() const = 0;
    // World axes (z up).
    virtual VECTOR3 Position() const = 0;
    virtual VECTOR3 Velocity() const = 0;
    virtual bool Explosive() const = 0;
    virtual float DamageAt(float distance, bool nearGround) const = 0;
    // The energy it hits a target of the velocity with (world axes).
    virtual float HitEnergy(const VECTOR3& targetVelocity) const = 0;
    // The owner is told of the hit.
    virtual void NotifyHit(PLANE& /*target*/) {}
};

// A hit on another client's plane, for its owner.
struct PLANE_HIT_REPORT {
    int target = -1;
    int shooter = -1;
    int weapon = 0;
    int sourceClass = 0;
    int section = 0;
    float strength = 0.0f;
    bool hasPoint = false;
    VECTOR3 point{0.0f, 0.0f, 0.0f};
};

// What the hits ask above the planes. The defaults: no quality rules, no
// friendly damage, the messages off and nothing sent.
struct PLANE_HIT_SERVICES {
    static constexpr const char* kInterfaceName = "PLANE_HIT_SERVICES";
    static constexpr int kInterfaceVersion = 1;
    virtual ~PLANE_HIT_SERVICES();

    // The mission's "BomberGunnerQuality" and "AAquality" flags: false
    // lowers the rounds of computer gunners and of the ground's guns.
    virtual bool GunnerQuality() { return true; }
    virtual bool AaQuality() { return true; }
    // The game definition's "FriendlyDamage" percentage.
    virtual int FriendlyDamagePercent() { return 0; }
    virtual bool HitToMeReport() { return false; }
    virtual bool HitToTargetReport() { return false; }
    // The local client id, -1 offline.
    virtual int LocalClient() { return -1; }
    // The player's plane was hit: the class's hit message.
    virtual void ShowHitToMe(int /*sourceClass*/, GAME_OBJECT* /*shooter*/, int /*camp*/, int /*section*/,
                             float /*strength*/) {}
    // The player hit the plane: the game event line (colour 10 hostile, 4 friendly).
    virtual void ShowHitToTarget(PLANE& /*target*/, int /*colour*/, int /*sourceClass*/, int /*section*/) {}
    virtual void QueueHitReport(const PLANE_HIT_REPORT& /*report*/) {}
    // The client the player hit, once in the list.
    virtual void AddClientHit(int /*client*/, int /*number*/) {}
    // The joystick's force feedback on the player's plane: whether the
    // joystick has it and the option is on, a hit of strength 0..1 from a
    // direction (degrees) and a strong hit.
    virtual bool ForceFeedbackOn() { return false; }
    virtual void ForceFeedbackHit(float /*strength*/, float /*direction*/) {}
    virtual void ForceFeedbackStrongHit() {}
    // A burst of debris at a hit point in plane axes (type 1 explosive, 0 not).
    virtual void AddDebrisHit(PLANE& /*plane*/, int /*type*/, const VECTOR3& /*point*/) {}
    // The player hit the target: the last-target text ("%s%s %s": the
    // camp name, the owner text and the owner name).
    virtual void SetLastTarget(const std::string& /*text*/) {}
};

// The installed services, null when none.
PLANE_HIT_SERVICES* PlaneHitServices();

// The mission's quality flags on a shot's strength: a computer gunner's
// round without gunner quality, or a ground gun's without AA quality, does
// a hundredth of it, kept within 0.1 .. 0.5.
float HitQualityRule(const PLANE_SHOT& shot, float strength);

// Section text numbers.
namespace SECTION_TEXT {
constexpr int kFuselage = 84;
constexpr int kCrew = 85;
constexpr int kLeftWing = 86;
constexpr int kRightWing = 87;
constexpr int kFin = 88;
constexpr int kStabiliser = 89;
constexpr int kEngine = 90;
constexpr int kGunner = 214;
constexpr int kGear = 215;
constexpr int kStores = 216;
}  // namespace SECTION_TEXT

}  // namespace PLANES
