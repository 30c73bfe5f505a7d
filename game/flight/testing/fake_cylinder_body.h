/*
 * Answers a cylinder body's queries straight from public fields, so a test chooses an answer by
 * assigning the field. Step moves the position and counts steps towards life, and WaterContact can
 * set running, which IsInWater then reports. Displace and SetSurfaceLevel are the other calls that
 * change the body.
 */
#pragma once

// Test support: a cylinder body falling straight at a fixed velocity, with
// the fuse answers, size and charge a test sets.

#include "flight/bodies/cylinder_body.h"

namespace FLIGHT_TESTING {

class FAKE_CYLINDER_BODY : public PHYS_CYLINDER_BODY {
public:
    VECTOR3 position{0, 0, 0};  // body axes
    VECTOR3 velocity{0, -50, 0};
    VECTOR3 direction{0, -1, 0};
    std::int32_t flags = 1;
    float charge = 100.0f;
    float size = 50.0f;
    int steps = 0;
    int life = 1000;
    int armingSteps = 0;
    int detonationStep = 0;
    int armingByte = 1;
    int fuseState = 0;
    int impactFuse = -1;
    bool survivesWater = false;
    bool runsAfterContact = false;  // a torpedo's entry into the water
    bool running = false;
    float surfaceLevel = 0.0f;

    std::unique_ptr<PHYS_CYLINDER_BODY> Clone() const override {
        // Copies the fields as they stand, steps and running included, so the clone carries on
        // from this moment and then moves independently.
        return std::make_unique<FAKE_CYLINDER_BODY>(*this);
    }
    bool Step() override {
        ++steps;
        // No gravity or drag acts: the default velocity of -50 lowers y by 50 * 0.02 = 1 per step,
        // and velocity stays as set.
        position = VECTOR3{position.x + velocity.x * 0.02f, position.y + velocity.y * 0.02f,
                           position.z + velocity.z * 0.02f};
        // With life = 3 the first two calls answer true and the third false; the position has
        // moved on that last call too.
        return steps < life;
    }
    VECTOR3 Position() const override { return position; }
    VECTOR3 Direction() const override { return direction; }
    VECTOR3 Up() const override { return VECTOR3{1, 0, 0}; }
    VECTOR3 Velocity() const override { return velocity; }
    void Displace(const VECTOR3& offset) override {
        position = VECTOR3{position.x + offset.x, position.y + offset.y, position.z + offset.z};
    }
    std::int32_t KindFlags() const override { return flags; }
    float Charge() const override { return charge; }
    float SizeValue() const override { return size; }
    int StepCount() const override { return steps; }
    int ArmingSteps() const override { return armingSteps; }
    int DetonationStep() const override { return detonationStep; }
    int ArmingByte() const override { return armingByte; }
    int FuseState() const override { return fuseState; }
    int ImpactFuse() override { return impactFuse; }
    bool WaterContact() override {
        // Both flags are needed to start running, and no method clears it again. The answer itself
        // depends on survivesWater alone.
        if (survivesWater && runsAfterContact)
            running = true;
        return survivesWater;
    }
    bool IsInWater() const override { return running; }
    void SetSurfaceLevel(float level) override { surfaceLevel = level; }
    // The added 1 keeps the result finite at distance 0: a charge of 100 gives 100 there, 50 at
    // distance 1 and 10 at distance 9.
    float GetImpactDamage(float distance, bool) const override { return charge / (1.0f + distance); }
    float GetHitEnergy(const VECTOR3&) const override { return charge; }
};

}  // namespace FLIGHT_TESTING
