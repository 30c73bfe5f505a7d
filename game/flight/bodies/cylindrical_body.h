#pragma once

// The cylindrical body: the long bodies a plane releases (bombs, torpedoes,
// dropped tanks, and in its rocket kind powered cylinders). It extends the
// round body with a body-axis force model (drag with a transonic rise, fin
// lift turning the body into its path, pitch and yaw with an inertia), a
// propellant burn, the meeting with the water (bombs skip, torpedoes run
// straight at a set speed and depth) and delay fuzes. Its velocity is in
// m/s, its thrust a force (N).

#include "flight/bodies/round_body.h"

class PHYS_CYLINDRICAL_BODY : public PHYS_ROUND_BODY {
public:
    static constexpr std::int32_t kExplosiveTorpedo = kBodyTorpedo | kBodyExplosive;

    void LaunchAtSpeed(std::int32_t flags, float mass, float charge, const double* position,
                       const VECTOR3* direction, float speed) override;
    void Launch(std::int32_t flags, float mass, float charge, const double* position,
                const VECTOR3* direction, const VECTOR3* velocity) override;
    bool Step() override;
    float GetHitEnergy(const VECTOR3& targetVelocity) const override;
    float GetImpactDamage(float distance, bool cubicFalloff) const override;
    bool IsArmed() const override;
    bool IsInWater() const override { return inWater_ != 0; }
    // Called by the owner over water at or near the surface: false ends the
    // body there, true lets it fly (a skip) or run on.
    bool WaterContact() override;
    int GetBodyKind() const override { return 2; }
    float GetThrust() const override { return thrust_; }
    float GetThrustValue() const override { return thrust_; }
    void Place(const double* position, const VECTOR3* direction) override;
    // Kind, mass and charge with the kind's limits and shape: bombs
    // 50..5000 kg, rockets 5..200, torpedoes 700..2200, heavy bodies
    // 10..5000, anything else 0.009..50.
    void SetKind(std::int32_t flags, float mass, float charge) override;

    // Calibre (m, kept within 0.005..2), drag coefficient (0.005..0.5),
    // length (m, kept within 0.01..10), fin lift slope (0..3) and fin moment
    // (0..5); a fin value of exactly 0 keeps the previous one.
    void SetShape(float calibre, float dragCoefficient, float length, float finLift, float finMoment);
    // Torpedoes only: run steps (2500..12500, else 5000) and speed (5..30
    // m/s, else 10).
    bool SetTorpedoRun(int steps, float speed);
    // Bombs only: the radius of full blast (5..100 m).
    bool SetBlastRadius(float metres);
    // Explosive bodies and bombs: a delay fuze of 0..60 s.
    bool SetFuseDelay(float seconds);
    // -1 not armed, 0 no delay, else the steps of delay left.
    int GetFuseState() const;
    // The fuze's answer at an impact (as GetFuseState); a delay fuze starts
    // here, and may fail (-1), the likelier the longer its delay.
    int FuseOnImpact();
    // Lift of the fins at an angle of attack (rad).
    float FinLift(float angle) const;

    // The height of the water surface below the body; the owner keeps it current.
    void SetSurfaceLevel(float level) { surfaceLevel_ = level; }
    // Moves the body by the offset (a carrier's drift in its first steps).
    void Displace(const VECTOR3& offset);

    float Length() const { return length_; }
    float Inertia() const { return inertia_; }
    float FinLiftSlope() const { return finLiftSlope_; }
    float FinMomentFactor() const { return finMomentFactor_; }
    float PropellantMass() const { return propellantMass_; }
    float MassLossPerStep() const { return massLossPerStep_; }
    std::uint16_t RunLimitSteps() const { return runLimitSteps_; }
    float RunSpeed() const { return runSpeed_; }
    std::uint8_t BlastRadius() const { return blastRadius_; }
    std::uint16_t FuseDelaySteps() const { return fuseDelaySteps_; }
    std::uint16_t FuseStep() const { return fuseStep_; }
    float SpeedSquared() const { return speedSquared_; }
    float MinSkipSpeed() const { return minSkipSpeed_; }
    std::int8_t InWater() const { return inWater_; }

private:
    bool BombWaterContact();
    bool TorpedoWaterContact();
    void Skip();
    void EnterRun();
    bool RunStep();
    void FlightStep();

    float length_ = 0.0f;
    float inertia_ = 0.0f;
    float inertiaInv_ = 0.0f;
    float finLiftSlope_ = 0.0f;
    float finMomentFactor_ = 0.0f;
    float propellantMass_ = 0.0f;
    float massLossPerStep_ = 0.0f;
    std::uint16_t runLimitSteps_ = 5000;
    std::int8_t inWater_ = 0;
    std::uint8_t blastRadius_ = 1;
    float runSpeed_ = 10.0f;
    std::uint16_t fuseDelaySteps_ = 0;
    std::uint16_t fuseStep_ = 0;
    float speedSquared_ = 0.0f;
    float minSkipSpeed_ = 0.0f;
    float surfaceLevel_ = 0.0f;
};
