#pragma once

// The cylinder body of bombs, drop tanks and torpedoes as the mission's
// weapons use it: its step, where it is and which way it flies (body axes,
// y up), its size value, charge and fuse, its damage values and its meeting
// with the water. The cylindrical body (cylindrical_body.h) stands behind it
// through cylindrical_body_adapter.h; the mission's tests use
// testing/fake_cylinder_body.h.

#include <cstdint>
#include <memory>

#include "core/maths/vector.h"

class PHYS_CYLINDER_BODY {
public:
    virtual ~PHYS_CYLINDER_BODY() = default;
    virtual std::unique_ptr<PHYS_CYLINDER_BODY> Clone() const = 0;

    // One step; false once the body has reached the end of its life.
    virtual bool Step() = 0;
    virtual VECTOR3 Position() const = 0;
    virtual VECTOR3 Direction() const = 0;
    virtual VECTOR3 Up() const = 0;
    // m/s.
    virtual VECTOR3 Velocity() const = 0;
    // Moves the body by the offset (a carrier's drift in its first steps).
    virtual void Displace(const VECTOR3& offset) = 0;

    virtual std::int32_t KindFlags() const = 0;
    virtual float Charge() const = 0;
    // The size value of the weapon (its crater and effect classes).
    virtual float SizeValue() const = 0;
    virtual int StepCount() const = 0;
    virtual int ArmingSteps() const = 0;
    virtual int DetonationStep() const = 0;
    virtual int ArmingByte() const = 0;
    // 0 no delay, -1 not armed (or a dud), else the delay left in steps.
    virtual int FuseState() const = 0;
    // At an impact: sets the detonation step and answers the delay in
    // steps, or -1 for a dud.
    virtual int ImpactFuse() = 0;
    // Whether the body survives the water surface (skips, or runs).
    virtual bool WaterContact() = 0;
    // A torpedo's body runs in the water.
    virtual bool IsInWater() const = 0;
    // The height of the water surface below the body (body axes, y up);
    // the owner keeps it current before the meeting with the water.
    virtual void SetSurfaceLevel(float level) = 0;
    virtual float GetImpactDamage(float distance, bool flag) const = 0;
    virtual float GetHitEnergy(const VECTOR3& targetVelocity) const = 0;
};
