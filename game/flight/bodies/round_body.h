#pragma once

// The round body: a simple body with an orientation frame (direction, up,
// side), speed-squared drag, a rocket motor, an arming delay and a drift the
// carrier gives it; rockets fly as round bodies. Its velocity is in m/s.

#include "flight/bodies/simple_body.h"

class PHYS_ROUND_BODY : public PHYS_SIMPLE_BODY {
public:
    static constexpr std::int32_t kExplosiveBomb = kBodyBomb | kBodyExplosive;

    PHYS_ROUND_BODY() = default;

    void LaunchAtSpeed(std::int32_t flags, float mass, float charge, const double* position,
                       const VECTOR3* direction, float speed) override;
    void Launch(std::int32_t flags, float mass, float charge, const double* position,
                const VECTOR3* direction, const VECTOR3* velocity) override;
    bool Step() override;
    float GetHitEnergy(const VECTOR3& targetVelocity) const override;
    float GetImpactDamage(float distance, bool cubicFalloff) const override;
    bool IsArmed() const override;
    int GetBodyKind() const override { return 1; }
    // The motor's force (N) and its velocity gain per step.
    virtual float GetThrust() const { return thrust_ * mass_ * kStepsPerSecond; }
    virtual float GetThrustValue() const { return thrust_; }

    // At the position (the origin when absent) facing the direction (used as
    // given; (0, 0, 1) when absent), at rest, with a level side axis.
    virtual void Place(const double* position, const VECTOR3* direction);
    // Kind, mass and charge with the limits of the kind: rockets 5..200 kg
    // with a motor for 400 steps, bombs 50..5000, heavy bodies 10..5000,
    // anything else 0.009..50; then the arming delay from the speed.
    virtual void SetKind(std::int32_t flags, float mass, float charge);
    // Calibre (kept only within 0.005..2 m) and drag coefficient (0.005..0.1).
    void SetCalibreAndDrag(float calibre, float dragCoefficient);
    // A rocket's motor of a force (N) for seconds (2..60, within the life);
    // false without the rocket bit or with no force.
    bool Ignite(float force, float seconds);
    // Turns the frame by the angular rates over a number of steps.
    void Rotate(int steps);

    void SetDrift(const VECTOR3& drift) { drift_ = drift; }
    // The body's up and side axes (a carrier releasing it sets its frame).
    void SetFrame(const VECTOR3& up, const VECTOR3& side) {
        up_ = up;
        side_ = side;
    }
    void SetAngularRate(const VECTOR3& rate) { angularRate_ = rate; }

    float Calibre() const { return calibre_; }
    float CrossSection() const { return crossSection_; }
    float DragFactor() const { return dragFactor_; }
    std::uint16_t BurnSteps() const { return burnSteps_; }
    std::uint16_t ArmingSteps() const { return armingSteps_; }
    const VECTOR3& Up() const { return up_; }
    const VECTOR3& Side() const { return side_; }
    const VECTOR3& AngularRate() const { return angularRate_; }

protected:
    float calibre_ = 0.0f;
    float crossSection_ = 0.0f;
    float dragFactor_ = 0.0f;
    float thrust_ = 0.0f;
    std::uint16_t burnSteps_ = 0;
    std::uint16_t armingSteps_ = 0;
    VECTOR3 angularRate_{0.0f, 0.0f, 0.0f};  // about side, up and forward
    VECTOR3 up_{0.0f, 0.0f, 0.0f};
    VECTOR3 side_{0.0f, 0.0f, 0.0f};
    VECTOR3 drift_{0.0f, 0.0f, 0.0f};
};
