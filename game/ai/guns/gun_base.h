#pragma once

// The computer units' guns. An AI::GUNBASE is fixed to an owner
// (AI::GUNOWNER: a plane, a turret, a ship, a car, a soldier, an
// anti-aircraft site) at a mount; its barrel turns in yaw and pitch at
// limited rates within limits and fires at a rate with a scatter. The gun
// knows nothing of targets: a gunner (gunner.h) turns it and pulls the
// trigger through the gun's regulation. The owner tells its guns of its
// state by owner events; a gun tells its gunners of its own by gun events.
// Directions are kept as sine and cosine pairs from the game's sine table,
// so no gun calls a trigonometric function per frame.

#include <cstdint>

#include "ai/framework/regulable.h"
#include "base/events/receivers.h"
#include "core/maths/vector.h"

namespace AI {

class GUNBASE;
class GUNENUMERATOR;
class GUNTARGET;
class UNITI;

// An owner's event to its guns: codes 0 the owner is destroyed, 1 stop and
// disable, 2 usable again, 3 engage target, 4 visit, 5 and 6 suppress the
// creation of rounds (value 0 or 1).
struct GUNOWNEREVENT {
    std::int32_t code = 0;
    std::int32_t value = 0;
    GUNTARGET* target = nullptr;
    GUNENUMERATOR* visitor = nullptr;
};

// A gun's event to its gunners: 0 disabled, 1 stopped and disabled, 2
// enabled, 3 stunned for value ms, 4 hit by attacker (may be null), 5
// engage target.
struct GUNEVENT {
    std::int32_t code = 0;
    GUNBASE* gun = nullptr;
    std::int32_t value = 0;
    UNITI* attacker = nullptr;
    GUNTARGET* target = nullptr;
};

// Visits guns: the owner's VisitGuns calls Visit with each.
class GUNENUMERATOR {
public:
    virtual void Visit(GUNBASE& gun) = 0;

protected:
    ~GUNENUMERATOR() = default;
};

// What all guns of one weapon type share; owned by the unit kind's type data.
struct GUN_PARAMS {
    float inverseMuzzleSpeed = 0.00105263f;  // seconds per metre of flight
    float pitchRate = 0.000610865f;          // radians per millisecond
    float yawRate = 0.000610865f;
    float pitchLimitA[2] = {0.8660254f, 0.5f};  // sine, cosine of the upper limit
    float pitchLimitB[2] = {-0.5f, 0.8660254f};
    float yawLimitA[2] = {0.8660254f, 0.5f};  // the +x side
    float yawLimitB[2] = {-0.8660254f, 0.5f};
    float minRange = 10.0f;
    float maxRange = 800.0f;
    float penetration = 25.0f;  // the largest target armour the gun engages
    float barrelLength = 4.0f;
    float roundSpacing = 95.0f;       // metres between rounds of one step
    std::int32_t fireInterval = 100;  // milliseconds of charge per round
    float dispersion = 0.00142857f;
    float minFuseRange = 200.0f;

    static const GUN_PARAMS& Default();
};

class GUNOWNER : public GAME::GENERATOR<GUNOWNEREVENT> {
public:
    GUNOWNER() = default;
    GUNOWNER(const GUNOWNER&) = delete;
    GUNOWNER& operator=(const GUNOWNER&) = delete;

    virtual VECTOR3 GetVelocity() const = 0;
    virtual VECTOR3 PointToWorld(const VECTOR3& p) const = 0;
    virtual VECTOR3 PointFromWorld(const VECTOR3& p) const = 0;
    virtual VECTOR3 DirToWorld(const VECTOR3& d) const = 0;
    virtual VECTOR3 DirFromWorld(const VECTOR3& d) const = 0;
    virtual std::uint32_t GetEnemyMask() const = 0;
    virtual int GetSide() const = 0;
    // The crew's quality, 0 to 7.
    virtual int GetAIQuality() const = 0;

    // Every gun's gunner engages the target (event 3).
    void AssignTarget(GUNTARGET* target);
    // Every gun calls the visitor with itself (event 4).
    void VisitGuns(GUNENUMERATOR& visitor);
    void SendEvent2();  // the guns are usable again
    void SendEvent0();  // the owner is destroyed: guns disabled
    void SendEvent1();  // the guns stop firing and are disabled
    void SendEvent5(bool on);
    void SendEvent6(bool on);

protected:
    ~GUNOWNER() = default;

private:
    void SendToGuns(GUNOWNEREVENT event);
};

// The mount of a gun on its owner: the position, the up axis and a forward hint.
struct GUN_MOUNT {
    VECTOR3 position{0.0f, 0.0f, 0.0f};
    VECTOR3 up{0.0f, 0.0f, 1.0f};
    VECTOR3 forward{0.0f, 1.0f, 0.0f};
    const GUN_PARAMS* params = nullptr;  // null: the default record
};

class GUNBASE : public GAME::RECEIVER<GUNOWNEREVENT>,
                public REGULABLE<GUNBASE>,
                public GAME::GENERATOR<GUNEVENT> {
public:
    static constexpr std::int32_t kFired = 0x1;
    static constexpr std::int32_t kDisabled = 0x2;
    static constexpr std::int32_t kStunned = 0x4;
    static constexpr int kQualityShift = 3;
    static constexpr std::int32_t kQualityBits = 7 << kQualityShift;
    static constexpr std::int32_t kTriggerHeld = 0x40;
    static constexpr std::int32_t kTriggerSeen = 0x80;
    static constexpr std::int32_t kAimChosen = 0x100;  // the gunner's
    static constexpr std::int32_t kBurst = 0x200;      // the gunner's
    static constexpr std::int32_t kSuppress4000 = 0x4000;
    static constexpr std::int32_t kSuppress8000 = 0x8000;

    explicit GUNBASE(const GUN_MOUNT& at = GUN_MOUNT{});
    // A gun whose mount position is scaled by scale and whose pitch stays
    // between the mount's two limits (radians; given in either order).
    GUNBASE(const GUN_MOUNT& at, float scale, float limitA, float limitB);
    GUNBASE(const GUNBASE&) = delete;
    GUNBASE& operator=(const GUNBASE&) = delete;
    // Every regulator stops and is detached; out of the regulation list and
    // the owner's gun list.
    ~GUNBASE() override;

    void AttachToOwner(GUNOWNER& owner);
    // The regulator last on the gun's ring and the gun last in the
    // regulation list (a stepped gun stays out of it).
    void AttachRegulatorAtTail(REGULATOR<GUNBASE>& regulator);
    // A gun its owner steps itself (a plane's gunner positions): its
    // regulators run only in StepRegulators, never in the regulation walk,
    // also those that attach themselves later (a gunner waking).
    void SetStepped();
    bool IsStepped() const { return stepped_; }
    // The regulator goes on the ring of a stepped gun, told by its Start.
    void AttachStepped(REGULATOR<GUNBASE>& regulator);
    void StepRegulators() { CallRegulators(); }
    // Every regulator off the ring, each told by its Stop.
    void StopRegulators() { StopAll(); }
    int RegulatorCount() const { return CountRegulators(); }
    GUNOWNER* Owner() const { return owner_; }
    void SetParams(const GUN_PARAMS* params) {
        params_ = params != nullptr ? params : &GUN_PARAMS::Default();
    }
    const GUN_PARAMS& Params() const { return *params_; }
    void SetMountPosition(float x, float y, float z);
    void SetAimDirection(float x, float y, float z);
    void SetAimAngles(float yaw, float pitch);
    int Quality() const { return (flags & kQualityBits) >> kQualityShift; }
    // A round went since the last stop and the gun is not stunned.
    bool Fires() const { return (flags & kFired) != 0 && (flags & kStunned) == 0; }
    // The barrel's direction in gun space.
    VECTOR3 Barrel() const { return VECTOR3{sinYaw * cosPitch, cosYaw * cosPitch, sinPitch}; }

    // Gun space to world and back, through the mount and the owner.
    virtual VECTOR3 LocalPointToWorld(const VECTOR3& p) const;
    virtual VECTOR3 LocalDirToWorld(const VECTOR3& d) const;
    virtual VECTOR3 WorldPointToLocal(const VECTOR3& p) const;
    virtual VECTOR3 WorldDirToLocal(const VECTOR3& d) const;
    // The velocity of the owner (zero without one).
    virtual VECTOR3 GetCarrierVelocity() const;

    void Receive(GUNOWNEREVENT& event) override;
    // Turns the barrel by angle radians; true when held at a limit.
    virtual bool RotateYaw(float angle);
    virtual bool RotatePitch(float angle);
    virtual void Reload(std::uint32_t ms);
    // Turns toward a unit gun-space direction for ms of turning; true when
    // disabled or a turn met its limit.
    virtual bool TurnTowards(const VECTOR3& d, std::uint32_t ms);
    // Charges and fires; true when at least one round was created.
    virtual bool Fire(float range, std::uint32_t ms, bool force);
    virtual void StopFiring() { flags &= ~kFired; }
    // One projectile; the unit kinds' guns make their own.
    virtual void CreateRound(const VECTOR3& start, const VECTOR3& direction, const VECTOR3& ownerVelocity,
                             float flightTime) = 0;
    // The rounds of one shot from the world point muzzle toward target,
    // distance away (a time fuse goes no farther); velocity goes unchanged
    // to the rounds. By default one round through CreateRound.
    virtual void Fire(const VECTOR3& muzzle, const VECTOR3& velocity, const VECTOR3& target, float distance);
    virtual void Disable();
    virtual void StopAndDisable();
    virtual void Enable();
    virtual void SetSuppress8000(bool on);
    virtual void SetSuppress4000(bool on);
    virtual void Stun(std::uint32_t ms);
    virtual void ReportHit(UNITI* attacker);
    virtual void AssignTarget(GUNTARGET* target);
    virtual void Accept(GUNENUMERATOR& visitor) { visitor.Visit(*this); }

    // Trigger check: notes a held trigger (0x80), releases it, and holds it
    // again when asked and the gun is not disabled or stunned.
    bool TriggerCheck(bool hold);

    // The lead toward a target: the gun-space direction and the range;
    // true when the range is within the gun's.
    bool ComputeLead(const GUNTARGET& target, VECTOR3& dir, float& range) const;
    bool IsOnTarget(const VECTOR3& d, float range, float radius) const;
    bool IsInArcAtRange(const VECTOR3& d, float range) const;
    bool CanHitTarget(const GUNTARGET& target) const;

    // The target searches of gunners (the gun's own side never).
    GUNTARGET* FindGroundTarget(const VECTOR3& point, float halfSize, const GUNTARGET* self) const;
    GUNTARGET* FindAirTarget(const VECTOR3& point, float halfSize, float low, float high,
                             const GUNTARGET* self) const;

    // The mount matrix rows: x, y, z axes, then the position.
    float mount[4][4] = {};
    float sinYaw = 0.0f, cosYaw = 1.0f, sinPitch = 0.0f, cosPitch = 1.0f;
    std::int32_t flags = 0;
    std::int32_t charge = 0;
    std::int32_t roundsFired = 0;
    // Every round the gun fired, never reset: what looks at the gun once a
    // frame tells from it that rounds went between two looks, although the
    // gun, stepped more often than the frames, stopped firing since.
    std::uint32_t roundsEver = 0;

protected:
    void SendGunEvent(GUNEVENT event);

private:
    bool InArc(const VECTOR3& d, float margin) const;

    GUNOWNER* owner_ = nullptr;
    const GUN_PARAMS* params_ = nullptr;
    bool stepped_ = false;
    GUN_PARAMS limited_;  // the parameters of a gun made with its mount's limits
};

// Whether leading is switched off program-wide (a mission's setting).
void SetNoLead(bool noLead);
bool NoLead();

}  // namespace AI
