#pragma once

// The free-flying bodies: everything that leaves a plane and flies on its
// own (bullets and shells, parachutists, broken-off parts, rockets, bombs).
// The simple body is a point mass with drag and gravity that keeps its
// velocity in metres per step so that a step is a handful of additions;
// the round body (round_body.h) adds an orientation frame, a motor and an
// arming delay. Bodies are plain values: copying copies the whole state;
// owners derive from them and override the step to wrap it. One step is
// 0.02 s; a step allocates nothing.

#include <cstdint>

#include "core/maths/vector.h"

// Bits of a body's kind.
enum BODY_KIND_BITS : std::int32_t {
    kBodyExplosive = 0x01,   // the charge is explosive: hit energy is the charge
    kBodyLifeHalved = 0x02,  // HalveLife's mark
    kBodyMarked = 0x04,      // the owner's (drawn rounds); cylinders: propellant
    kBodyRocket = 0x08,      // motor and the rocket's mass limits
    kBodyBomb = 0x10,        // the bomb's mass limits; 0x11 the explosive bomb
    kBodyTorpedo = 0x20,
    kBodyHeavy = 0x40,    // dropped tanks: the heavy body's mass limits
    kBodyLowDrag = 0x80,  // simple body: drag coefficient 0.1
};

class PHYS_SIMPLE_BODY {
public:
    static constexpr float kStepSeconds = 0.02f;
    static constexpr float kStepsPerSecond = 50.0f;
    static constexpr std::uint16_t kLaunchLife = 500;

    PHYS_SIMPLE_BODY() = default;
    PHYS_SIMPLE_BODY(const PHYS_SIMPLE_BODY&) = default;
    PHYS_SIMPLE_BODY& operator=(const PHYS_SIMPLE_BODY&) = default;
    virtual ~PHYS_SIMPLE_BODY() = default;

    // Starts a motion at a scalar speed (m/s) along the direction (normalised;
    // (0, 0, 1) when absent); a speed below 0.1 becomes 500. Mass is limited
    // to 0.009..50; the charge is raised to 1 and kept as the hit energy at
    // launch speed for bodies that are not explosive.
    virtual void LaunchAtSpeed(std::int32_t flags, float mass, float charge, const double* position,
                               const VECTOR3* direction, float speed);
    // The same with a velocity (m/s) instead: below 10 m/s it is replaced by
    // 500 m/s along the direction (below 0.1 m/s) or along itself. With
    // neither direction nor velocity the previous motion is kept.
    virtual void Launch(std::int32_t flags, float mass, float charge, const double* position,
                        const VECTOR3* direction, const VECTOR3* velocity);
    // One step; false once the body has reached the end of its life.
    virtual bool Step();
    // Energy delivered to a target moving at the world velocity (m/s).
    virtual float GetHitEnergy(const VECTOR3& targetVelocity) const;
    // Damage at a distance (m) from the burst point, with the cubic or the
    // square fall-off.
    virtual float GetImpactDamage(float distance, bool cubicFalloff) const;
    virtual bool IsArmed() const;
    virtual bool IsInWater() const { return false; }
    virtual bool WaterContact() { return false; }
    // 0 simple, 1 round, 2 cylindrical.
    virtual int GetBodyKind() const { return 0; }

    // A step along the velocity without drag or gravity.
    bool StepStraight();
    // The life: seconds limited to 0.1..300; steps to 5..15000.
    void SetLifeTime(float seconds);
    void SetLifeSteps(int steps);
    // Halves the life once (marking the kind); RestoreLife doubles it back.
    void HalveLife();
    void RestoreLife();
    void SetScale(float value);  // limited to 0.2..1.25

    std::int32_t KindFlags() const { return kindFlags_; }
    std::uint16_t StepCount() const { return stepCount_; }
    std::uint16_t LifeSteps() const { return lifeSteps_; }
    float Mass() const { return mass_; }
    float Scale() const { return scale_; }
    float Speed() const { return speed_; }
    float Charge() const { return charge_; }
    const double* Position() const { return position_; }
    const VECTOR3& Direction() const { return direction_; }
    // Simple body: metres per step; round body: m/s.
    const VECTOR3& Velocity() const { return velocity_; }
    const VECTOR3& StepAccel() const { return stepAccel_; }
    float DragPerStep() const { return dragPerStep_; }
    // Moves the body along its direction by a distance (m): the gun spreads
    // the rounds of one step along their paths this way.
    void Advance(float metres);

protected:
    void SetPosition(const double* position);
    // Mass, charge and drag of a launch once the velocity (m/s) is set.
    void FinishLaunch(float mass, float charge);

    std::int32_t kindFlags_ = 0;
    std::uint16_t stepCount_ = 0;
    std::uint16_t lifeSteps_ = 0;
    VECTOR3 stepAccel_{0.0f, 0.0f, 0.0f};
    float dragPerStep_ = 0.0f;
    float mass_ = 0.0f;
    float scale_ = 1.0f;
    double position_[3] = {0.0, 0.0, 0.0};
    VECTOR3 direction_{0.0f, 0.0f, 0.0f};
    VECTOR3 velocity_{0.0f, 0.0f, 0.0f};
    float speed_ = 0.0f;
    float charge_ = 0.0f;
};
