#pragma once

// The cylindrical body behind the mission weapons' view of it
// (PHYS_CYLINDER_BODY): the bays and racks launch the body, the bomb or
// torpedo that carries it steps and queries it through this adapter.

#include "flight/bodies/cylinder_body.h"
#include "flight/bodies/cylindrical_body.h"

class CYLINDRICAL_BODY_ADAPTER final : public PHYS_CYLINDER_BODY {
public:
    CYLINDRICAL_BODY_ADAPTER() = default;
    explicit CYLINDRICAL_BODY_ADAPTER(const PHYS_CYLINDRICAL_BODY& launched) : body(launched) {}

    std::unique_ptr<PHYS_CYLINDER_BODY> Clone() const override {
        return std::make_unique<CYLINDRICAL_BODY_ADAPTER>(*this);
    }
    bool Step() override { return body.Step(); }
    VECTOR3 Position() const override;
    VECTOR3 Direction() const override { return body.Direction(); }
    VECTOR3 Up() const override { return body.Up(); }
    VECTOR3 Velocity() const override { return body.Velocity(); }
    void Displace(const VECTOR3& offset) override;
    std::int32_t KindFlags() const override { return body.KindFlags(); }
    float Charge() const override { return body.Charge(); }
    // A weapon's size value is its mass in kg.
    float SizeValue() const override { return body.Mass(); }
    int StepCount() const override { return body.StepCount(); }
    int ArmingSteps() const override { return body.ArmingSteps(); }
    int DetonationStep() const override { return body.FuseStep(); }
    int ArmingByte() const override { return body.InWater(); }
    int FuseState() const override { return body.GetFuseState(); }
    int ImpactFuse() override { return body.FuseOnImpact(); }
    bool WaterContact() override { return body.WaterContact(); }
    bool IsInWater() const override { return body.IsInWater(); }
    void SetSurfaceLevel(float level) override { body.SetSurfaceLevel(level); }
    float GetImpactDamage(float distance, bool flag) const override {
        return body.GetImpactDamage(distance, flag);
    }
    float GetHitEnergy(const VECTOR3& targetVelocity) const override {
        return body.GetHitEnergy(targetVelocity);
    }

    PHYS_CYLINDRICAL_BODY body;
};
