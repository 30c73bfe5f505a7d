#include "flight/bodies/cylindrical_body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "flight/bodies/cylindrical_body_adapter.h"
#include "flight/model/random_draws.h"

namespace {

constexpr std::int32_t kBomb = PHYS_ROUND_BODY::kExplosiveBomb;              // 17
constexpr std::int32_t kTorpedo = PHYS_CYLINDRICAL_BODY::kExplosiveTorpedo;  // 33

// Every draw answers the word a test sets.
std::uint32_t& DrawWord() {
    static std::uint32_t word = 1;
    return word;
}

class SCRIPTED_DRAWS {
public:
    explicit SCRIPTED_DRAWS(std::uint32_t word) {
        DrawWord() = word;
        previous_ = FLIGHT::SetDrawSource([]() { return DrawWord(); });
    }
    ~SCRIPTED_DRAWS() { FLIGHT::SetDrawSource(previous_); }

private:
    FLIGHT::DRAW_SOURCE previous_ = nullptr;
};

PHYS_CYLINDRICAL_BODY Launched(std::int32_t flags, float mass, float charge, VECTOR3 direction, float speed) {
    PHYS_CYLINDRICAL_BODY body;
    const double origin[3] = {0.0, 0.0, 0.0};
    body.LaunchAtSpeed(flags, mass, charge, origin, &direction, speed);
    return body;
}

// A bomb falling steeply: its fuze arms after 25 steps.
PHYS_CYLINDRICAL_BODY ArmedBomb(float charge) {
    PHYS_CYLINDRICAL_BODY body;
    const VECTOR3 down{0.0f, -1.0f, 0.0f}, velocity{0.0f, -100.0f, 0.0f};
    body.Launch(kBomb, 250.0f, charge, nullptr, &down, &velocity);
    for (int i = 0; i < 30; ++i) body.Step();
    return body;
}

}  // namespace

// The shape keeps its fin values for a 0 and limits the others; the rocket
// kind keeps the default shape's fins; kinds take their mass limits.
TEST(CylindricalBody, ShapeAndKindSetTheirLimits) {
    PHYS_CYLINDRICAL_BODY rocket = Launched(kBodyRocket, 50.0f, 0.0f, {0, 0, 1}, 100.0f);
    EXPECT_FLOAT_EQ(rocket.FinLiftSlope(), 0.5f);
    EXPECT_FLOAT_EQ(rocket.FinMomentFactor(), 0.2f);
    EXPECT_FLOAT_EQ(rocket.GetThrust(), 4000.0f);
    EXPECT_EQ(rocket.BurnSteps(), 500);
    EXPECT_FLOAT_EQ(rocket.MassLossPerStep(), 0.05f);
    EXPECT_FLOAT_EQ(rocket.DragFactor(), 0.01f);
    rocket.SetShape(0.3f, 0.9f, 20.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(rocket.FinLiftSlope(), 0.5f);
    EXPECT_FLOAT_EQ(rocket.FinMomentFactor(), 0.2f);
    EXPECT_FLOAT_EQ(rocket.Length(), 1.0f);
    EXPECT_FLOAT_EQ(rocket.DragFactor(), 0.5f);
    EXPECT_FLOAT_EQ(rocket.CrossSection(), 12.56637061436f * 0.09f);
    rocket.SetShape(0.3f, 0.1f, 2.0f, 4.0f, -1.0f);
    EXPECT_FLOAT_EQ(rocket.FinLiftSlope(), 3.0f);
    EXPECT_FLOAT_EQ(rocket.FinMomentFactor(), 0.0f);
    EXPECT_FLOAT_EQ(rocket.Inertia(), 2.0f * 50.0f * 2.0f * 0.25f);

    struct CASE {
        std::int32_t flags;
        float mass, expectedMass, skipSpeed;
    };
    const CASE cases[] = {
        {kBomb, 10.0f, 50.0f, 0.0f},          {kBomb, 250.0f, 250.0f, 90.0f},
        {kBomb, 600.0f, 600.0f, 100.0f},      {kBomb, 9000.0f, 5000.0f, 0.0f},
        {kTorpedo, 500.0f, 700.0f, 0.0f},     {kTorpedo, 3000.0f, 2200.0f, 0.0f},
        {kBodyHeavy, 5.0f, 10.0f, 0.0f},      {kBodyRocket, 300.0f, 200.0f, 90.0f},
        {kBodyExplosive, 80.0f, 50.0f, 0.0f},
    };
    for (const CASE& c : cases) {
        const PHYS_CYLINDRICAL_BODY body = Launched(c.flags, c.mass, 100.0f, {0, 0, 1}, 100.0f);
        EXPECT_FLOAT_EQ(body.Mass(), c.expectedMass) << c.flags << " " << c.mass;
        EXPECT_FLOAT_EQ(body.MinSkipSpeed(), c.skipSpeed) << c.flags << " " << c.mass;
    }
    // A level bomb at 100 m/s arms after (4.5 - 1) s.
    EXPECT_EQ(Launched(kBomb, 250.0f, 100.0f, {0, 0, 1}, 100.0f).ArmingSteps(), 175);
}

// Hand-computed steps: a bomb dropped level at 100 m/s loses k x D x v of
// forward speed and falls by gravity; near the speed of sound the drag rises.
TEST(CylindricalBody, AStepAppliesDragGravityAndTheTransonicRise) {
    struct CASE {
        float speed, dragRise;
    };
    const CASE cases[] = {{100.0f, 1.0f},
                          {300.0f, 1.0f + 6.0f * (300.0f * 0.003458741f - 0.8f)},
                          {400.0f, 2.0f + 1.7f / (400.0f * 0.003458741f)}};
    for (const CASE& c : cases) {
        PHYS_CYLINDRICAL_BODY bomb = Launched(kBomb, 250.0f, 1000.0f, {0, 0, 1}, c.speed);
        EXPECT_TRUE(bomb.Step());
        const float drag = 0.35f * 12.56637061436f * 0.0625f * c.speed * c.dragRise;
        const float forward = c.speed - 0.02f / (250.0f * 9.81f) * drag * c.speed;
        EXPECT_NEAR(bomb.Velocity().z, forward, 1e-3f * c.speed) << c.speed;
        EXPECT_NEAR(bomb.Velocity().y, -0.1962f, 1e-5f) << c.speed;
        EXPECT_NEAR(bomb.Position()[2], (c.speed + forward) * 0.01, 1e-3) << c.speed;
    }
    // The fins turn a bomb whose nose is above its path down toward it.
    PHYS_CYLINDRICAL_BODY bomb = Launched(kBomb, 250.0f, 1000.0f, {0, 0, 1}, 100.0f);
    for (int i = 0; i < 100; ++i) bomb.Step();
    EXPECT_LT(bomb.Direction().y, -0.05f);
    EXPECT_NEAR(bomb.Direction().y * bomb.Speed(), bomb.Velocity().y, 0.2f * bomb.Speed());
}

TEST(CylindricalBody, FinLiftFoldsAndStallsBeyondFifteenDegrees) {
    PHYS_CYLINDRICAL_BODY bomb = Launched(kBomb, 250.0f, 1000.0f, {0, 0, 1}, 100.0f);
    const float stall = 0.2617994f;
    EXPECT_FLOAT_EQ(bomb.FinLift(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(bomb.FinLift(-0.2f), -0.2f);
    EXPECT_FLOAT_EQ(bomb.FinLift(0.5f), stall * (1.0f - (0.5f - stall) * 0.5f));
    EXPECT_FLOAT_EQ(bomb.FinLift(-0.5f), -stall * (1.0f - (0.5f - stall) * 0.5f));
    EXPECT_NEAR(bomb.FinLift(3.14159265f - 0.1f), 0.1f, 1e-6f);
    EXPECT_NEAR(bomb.FinLift(-3.14159265f + 0.1f), -0.1f, 1e-6f);
}

// A 250 kg bomb with a delay fuze skips at 90 m/s, then needs 72, then 60
// (57.6 raised); without a delay fuze, or at 1000 kg, it never skips.
TEST(CylindricalBody, BombsSkipOnTheWaterWithADelayFuze) {
    SCRIPTED_DRAWS draws(1);
    const VECTOR3 shallow{0.0f, -0.05f, 0.99875f};
    PHYS_CYLINDRICAL_BODY bomb = Launched(kBomb, 250.0f, 1000.0f, shallow, 110.0f);
    ASSERT_TRUE(bomb.SetFuseDelay(2.0f));
    EXPECT_FLOAT_EQ(bomb.MinSkipSpeed(), 90.0f);
    const float expected[] = {72.0f, 60.0f, 60.0f};
    for (float skipSpeed : expected) {
        ASSERT_TRUE(bomb.WaterContact());
        EXPECT_FLOAT_EQ(bomb.MinSkipSpeed(), skipSpeed);
        EXPECT_DOUBLE_EQ(bomb.Position()[1], 0.5);
        EXPECT_GT(bomb.Velocity().y, 0.0f);
        // Back down to the water.
        for (int i = 0; i < 400 && (bomb.Position()[1] > 0.2 || bomb.Velocity().y > 0.1f); ++i) bomb.Step();
        ASSERT_LE(bomb.Position()[1], 0.25);
        bomb.Displace({0.0f, static_cast<float>(-bomb.Position()[1]), 0.0f});
        bomb.SetAngularRate({0, 0, 0});
    }
    // One draw in sixteen sinks it.
    DrawWord() = 16;
    EXPECT_FALSE(bomb.WaterContact());

    DrawWord() = 1;
    PHYS_CYLINDRICAL_BODY plain = Launched(kBomb, 250.0f, 1000.0f, shallow, 100.0f);
    EXPECT_FALSE(plain.WaterContact());
    PHYS_CYLINDRICAL_BODY heavy = Launched(kBomb, 1000.0f, 1000.0f, shallow, 100.0f);
    ASSERT_TRUE(heavy.SetFuseDelay(2.0f));
    EXPECT_FALSE(heavy.WaterContact());
    // Still above the surface, or climbing: it flies on.
    PHYS_CYLINDRICAL_BODY high = Launched(kBomb, 1000.0f, 1000.0f, shallow, 100.0f);
    high.SetSurfaceLevel(-1.0f);
    EXPECT_FALSE(high.WaterContact());  // the mass test comes first
    PHYS_CYLINDRICAL_BODY light = Launched(kBomb, 250.0f, 1000.0f, shallow, 100.0f);
    light.SetSurfaceLevel(-1.0f);
    EXPECT_TRUE(light.WaterContact());
    EXPECT_FLOAT_EQ(light.MinSkipSpeed(), 90.0f);
}

// A torpedo meeting the water at 80 m/s nose down 0.1 runs; at 110 m/s level
// it skips; a run set to (2000, 40) lasts 5000 steps at 10 m/s.
TEST(CylindricalBody, TorpedoesEnterTheirRunOrSkip) {
    PHYS_CYLINDRICAL_BODY skipping = Launched(kTorpedo, 900.0f, 2000.0f, {0, 0, 1}, 110.0f);
    EXPECT_TRUE(skipping.WaterContact());
    EXPECT_FALSE(skipping.IsInWater());
    EXPECT_DOUBLE_EQ(skipping.Position()[1], 0.5);

    PHYS_CYLINDRICAL_BODY torpedo = Launched(kTorpedo, 900.0f, 2000.0f, {0.0f, -0.1f, 0.99499f}, 80.0f);
    ASSERT_TRUE(torpedo.SetTorpedoRun(2000, 40.0f));
    EXPECT_EQ(torpedo.RunLimitSteps(), 5000);
    EXPECT_FLOAT_EQ(torpedo.RunSpeed(), 10.0f);
    ASSERT_TRUE(torpedo.WaterContact());
    ASSERT_TRUE(torpedo.IsInWater());
    EXPECT_FLOAT_EQ(torpedo.Direction().y, 0.0f);
    EXPECT_NEAR(torpedo.Velocity().z, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(torpedo.SpeedSquared(), 100.0f);
    EXPECT_TRUE(torpedo.WaterContact());
    torpedo.SetSurfaceLevel(-2.0f);
    int steps = 1;
    while (torpedo.Step()) ++steps;
    EXPECT_EQ(steps, 5000);
    EXPECT_NEAR(torpedo.Position()[2], 1000.0, 0.01);
    EXPECT_NEAR(torpedo.Position()[1], -2.0, 1e-6);
    // Armed once its run has passed the arming steps.
    EXPECT_TRUE(torpedo.IsArmed());
    EXPECT_FLOAT_EQ(torpedo.GetHitEnergy({0, 0, 0}), 2000.0f);

    PHYS_CYLINDRICAL_BODY steep = Launched(kTorpedo, 900.0f, 2000.0f, {0.0f, -0.3f, 0.954f}, 100.0f);
    EXPECT_FALSE(steep.WaterContact());  // falling faster than 26 m/s
    PHYS_CYLINDRICAL_BODY slow = Launched(kTorpedo, 900.0f, 2000.0f, {0, 0, 1}, 40.0f);
    EXPECT_FALSE(slow.WaterContact());
    // The setters of other kinds refuse.
    EXPECT_FALSE(slow.SetBlastRadius(10.0f));
    EXPECT_FALSE(Launched(kBomb, 250.0f, 1.0f, {0, 0, 1}, 10.0f).SetTorpedoRun(3000, 20.0f));
    EXPECT_FALSE(Launched(kBodyHeavy, 250.0f, 1.0f, {0, 0, 1}, 10.0f).SetFuseDelay(1.0f));
}

// A blast at the full-blast radius gives the whole charge (times the
// fall-off); at twice the radius the charge / 13.375; an unarmed bomb is a dud.
TEST(CylindricalBody, BlastDamageFallsOffBeyondTheRadius) {
    PHYS_CYLINDRICAL_BODY bomb = ArmedBomb(1000.0f);
    ASSERT_TRUE(bomb.SetBlastRadius(20.0f));
    ASSERT_TRUE(bomb.IsArmed());
    EXPECT_FLOAT_EQ(bomb.GetImpactDamage(20.0f, false), 1000.0f);
    EXPECT_FLOAT_EQ(bomb.GetImpactDamage(40.0f, false), 1000.0f / 13.375f);
    EXPECT_FLOAT_EQ(bomb.GetImpactDamage(20.0f, true), 1000.0f / 1.4f);
    EXPECT_FLOAT_EQ(bomb.GetImpactDamage(1000.0f, false), 0.0f);
    ASSERT_TRUE(bomb.SetBlastRadius(1.0f));
    EXPECT_EQ(bomb.BlastRadius(), 5);
    EXPECT_FLOAT_EQ(bomb.GetHitEnergy({0, 0, 0}), 1000.0f);

    PHYS_CYLINDRICAL_BODY dud = Launched(kBomb, 250.0f, 1000.0f, {0, 0, 1}, 100.0f);
    EXPECT_FALSE(dud.IsArmed());
    EXPECT_FLOAT_EQ(dud.GetImpactDamage(1.0f, false), 0.0f);
    EXPECT_FLOAT_EQ(dud.GetImpactDamage(0.1f, false), 10000.0f * 1000.0f * 0.00001f);
    EXPECT_FLOAT_EQ(dud.GetHitEnergy({0, 0, 0}), 10000.0f * 250.0f * 0.00005f);
}

// The delay fuze at an impact: the longer the delay the wider the chance of
// failure (300 steps: mask 31, 250 steps: mask 63).
TEST(CylindricalBody, ADelayFuzeMayFailAtImpact) {
    struct CASE {
        float seconds;
        std::uint32_t draw;
        int answer;
    };
    const CASE cases[] = {{6.0f, 32, -1}, {6.0f, 1, 300}, {5.0f, 32, 250},
                          {5.0f, 64, -1}, {30.0f, 2, -1}, {30.0f, 1, 1500}};
    for (const CASE& c : cases) {
        SCRIPTED_DRAWS draws(c.draw);
        PHYS_CYLINDRICAL_BODY bomb = ArmedBomb(1000.0f);
        ASSERT_TRUE(bomb.SetFuseDelay(c.seconds));
        EXPECT_EQ(bomb.GetFuseState(), static_cast<int>(c.seconds * 50));
        EXPECT_EQ(bomb.FuseOnImpact(), c.answer) << c.seconds << " " << c.draw;
        if (c.answer > 0) {
            EXPECT_EQ(bomb.FuseStep(), bomb.StepCount());
            EXPECT_FALSE(bomb.Step());  // the started delay has run out
        } else {
            EXPECT_EQ(bomb.GetFuseState(), -1);
        }
    }
    EXPECT_FALSE(ArmedBomb(1.0f).SetFuseDelay(61.0f));
    PHYS_CYLINDRICAL_BODY early = Launched(kBomb, 250.0f, 1000.0f, {0, 0, 1}, 100.0f);
    EXPECT_EQ(early.FuseOnImpact(), -1);
    EXPECT_EQ(ArmedBomb(1000.0f).FuseOnImpact(), 0);
}

// The mission weapons' view passes through to the body.
TEST(CylindricalBody, TheAdapterShowsTheBodyToTheMissionWeapons) {
    CYLINDRICAL_BODY_ADAPTER adapter(ArmedBomb(1000.0f));
    adapter.Displace({1.0f, 2.0f, 3.0f});
    const std::unique_ptr<PHYS_CYLINDER_BODY> copy = adapter.Clone();
    EXPECT_FLOAT_EQ(copy->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(copy->SizeValue(), 250.0f);
    EXPECT_EQ(copy->KindFlags(), kBomb);
    EXPECT_EQ(copy->StepCount(), 30);
    EXPECT_EQ(copy->FuseState(), 0);
    EXPECT_EQ(copy->ImpactFuse(), 0);
    EXPECT_FLOAT_EQ(copy->Charge(), 1000.0f);
    EXPECT_TRUE(copy->Step());
    EXPECT_EQ(adapter.StepCount(), 30);
}
