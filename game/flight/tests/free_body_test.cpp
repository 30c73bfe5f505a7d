/*
 * Checks the launch rules, stepping, life limits and damage falloff of two free-flying bodies,
 * PHYS_SIMPLE_BODY and PHYS_ROUND_BODY. The tests share no fixture: they make their bodies
 * locally, launch them, step them where motion matters, and read the results through accessors.
 * Fifty steps make a second, so 0.02 turns up throughout as the step length. The two classes
 * differ in units: the simple body's Velocity() is in metres per step, hence the factor of 50 in
 * its checks, while the round body's is in m/s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight/bodies/round_body.h"
#include "flight/bodies/simple_body.h"

namespace {

// Absolute, so it suits the values near 1 it is used on: components of unit vectors and small hit
// energies.
constexpr float kTolerance = 1e-4f;

float Length(const VECTOR3& v) {
    return std::sqrt(v.VectorLengthSquared());
}

// ---- simple body launches ----

TEST(SimpleBodyLaunch, TooSlowAVelocityBecomesTheLaunchSpeedAlongVelocityOrDirection) {
    // The expected direction is a unit vector; the loop multiplies it by the expected speed to get
    // the velocity components.
    struct CASE {
        const char* what;
        VECTOR3 velocity;
        VECTOR3 expectedDirectionOfFlight;
    };
    // Length 2 on purpose: the check that Direction().z is 1 would pass without any normalising if
    // this were already a unit vector.
    const VECTOR3 direction{0.0f, 0.0f, 2.0f};
    const CASE cases[] = {
        {"5 m/s: along the velocity", {3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
        {"0.05 m/s: along the direction", {0.03f, 0.04f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {"300 m/s: kept", {0.0f, 300.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    };
    for (const CASE& c : cases) {
        PHYS_SIMPLE_BODY body;
        body.Launch(0, 0.012f, 1.0f, nullptr, &direction, &c.velocity);
        // Repeats the rule under test: below 10 m/s the launch speed of 500 m/s replaces the given
        // speed. So (3, 4, 0) at 5 m/s flies off at (300, 400, 0), while 300 m/s stays as it is.
        const float expectedSpeed = Length(c.velocity) < 10.0f ? 500.0f : Length(c.velocity);
        EXPECT_FLOAT_EQ(body.Speed(), expectedSpeed) << c.what;
        // Per step: m/s x 0.02.
        EXPECT_NEAR(body.Velocity().x * 50.0f, expectedSpeed * c.expectedDirectionOfFlight.x, 1e-2f)
            << c.what;
        EXPECT_NEAR(body.Velocity().y * 50.0f, expectedSpeed * c.expectedDirectionOfFlight.y, 1e-2f)
            << c.what;
        EXPECT_NEAR(body.Velocity().z * 50.0f, expectedSpeed * c.expectedDirectionOfFlight.z, 1e-2f)
            << c.what;
        // The direction given is normalised.
        EXPECT_NEAR(body.Direction().z, 1.0f, kTolerance) << c.what;
    }
}

// With a null direction the velocity has to supply one. At 0.01 m/s it is too slow for that and
// the body goes along +z at 500 m/s; at 200 m/s upward it sets the direction itself.
TEST(SimpleBodyLaunch, WithoutDirectionTheVelocityGivesIt) {
    PHYS_SIMPLE_BODY body;
    const VECTOR3 nearlyStill{0.0f, 0.01f, 0.0f};
    body.Launch(0, 0.012f, 1.0f, nullptr, nullptr, &nearlyStill);
    EXPECT_NEAR(body.Velocity().z * 50.0f, 500.0f, 1e-2f);  // forward when nearly at rest
    EXPECT_NEAR(body.Direction().z, 1.0f, kTolerance);
    const VECTOR3 up{0.0f, 200.0f, 0.0f};
    // The same body is launched again, so the new direction must replace the +z left by the first
    // launch.
    body.Launch(0, 0.012f, 1.0f, nullptr, nullptr, &up);
    EXPECT_NEAR(body.Direction().y, 1.0f, kTolerance);
}

// The drag coefficient falls as the mass rises, and a mass on a boundary belongs to the heavier
// band: 0.0799 kg still has 0.45, 0.08 kg has 0.4. Masses are held between 0.009 and 50 kg, and
// kBodyLowDrag replaces the band's value with 0.1.
TEST(SimpleBodyLaunch, ChargeMassAndDragRules) {
    struct CASE {
        std::int32_t flags;
        float mass;
        float keptMass;
        float dragCoefficient;
    };
    const CASE cases[] = {
        {0, 0.012f, 0.012f, 0.5f},    {0, 0.02f, 0.02f, 0.45f},
        {0, 0.0799f, 0.0799f, 0.45f}, {0, 0.08f, 0.08f, 0.4f},
        {0, 0.205f, 0.205f, 0.35f},   {0, 0.001f, 0.009f, 0.5f},
        {0, 80.0f, 50.0f, 0.35f},     {kBodyLowDrag, 0.012f, 0.012f, 0.1f},
    };
    for (const CASE& c : cases) {
        PHYS_SIMPLE_BODY body;
        const VECTOR3 direction{1.0f, 0.0f, 0.0f};
        body.LaunchAtSpeed(c.flags, c.mass, 0.0f, nullptr, &direction, 800.0f);
        EXPECT_FLOAT_EQ(body.Mass(), c.keptMass) << c.mass;
        // The coefficient is stored already multiplied by the step length: 0.5 x 0.02 = 0.01 for
        // the lightest band.
        EXPECT_FLOAT_EQ(body.DragPerStep(), c.dragCoefficient * 0.02f) << c.mass;
        // Charge 0 is raised to 1: the hit energy at launch speed is 1.
        EXPECT_NEAR(body.GetHitEnergy(VECTOR3{0.0f, 0.0f, 0.0f}), 1.0f, kTolerance) << c.mass;
    }
}

// The last argument of GetImpactDamage picks one of two falloffs. With true the charge is divided
// by 1 + 0.008 x distance cubed and results below 0.5 become 0; with false the tested points fit 1
// + 0.03 x distance squared, and results below 4 become 0.
TEST(SimpleBodyLaunch, AnExplosiveBodyKeepsItsChargeAsHitEnergyAndFallsOffWithDistance) {
    PHYS_SIMPLE_BODY body;
    body.LaunchAtSpeed(kBodyExplosive, 0.12f, 40.0f, nullptr, nullptr, 700.0f);
    EXPECT_TRUE(body.IsArmed());
    // The vector passed is not zero, yet the full charge comes back: an explosive body's hit
    // energy does not depend on it here.
    EXPECT_FLOAT_EQ(body.GetHitEnergy(VECTOR3{100.0f, 0.0f, 0.0f}), 40.0f);
    EXPECT_FLOAT_EQ(body.GetImpactDamage(0.0f, true), 40.0f);
    EXPECT_FLOAT_EQ(body.GetImpactDamage(5.0f, true), 40.0f / 2.0f);  // 1 + 0.008 x 125
    EXPECT_FLOAT_EQ(body.GetImpactDamage(5.0f, false), 40.0f / 1.75f);
    EXPECT_EQ(body.GetImpactDamage(50.0f, true), 0.0f);   // below 0.5
    EXPECT_EQ(body.GetImpactDamage(20.0f, false), 0.0f);  // 40 / 13 below 4

    // Without the explosive flag there is no blast: damage exists at distance 0 and is gone at 1
    // cm.
    PHYS_SIMPLE_BODY ball;
    ball.LaunchAtSpeed(0, 0.012f, 2.0f, nullptr, nullptr, 800.0f);
    EXPECT_FALSE(ball.IsArmed());
    EXPECT_NEAR(ball.GetImpactDamage(0.0f, true), 2.0f, kTolerance);
    EXPECT_EQ(ball.GetImpactDamage(0.01f, true), 0.0f);
}

// ---- simple body lives and steps ----

TEST(SimpleBodyLife, EndsAtItsLifeAndHalvesOnce) {
    PHYS_SIMPLE_BODY body;
    body.LaunchAtSpeed(0, 0.012f, 1.0f, nullptr, nullptr, 800.0f);
    EXPECT_EQ(body.LifeSteps(), 500);
    // 499 steps succeed and the 500th returns false, so a caller must stop stepping on the first
    // false result.
    for (int step = 1; step < 500; ++step) ASSERT_TRUE(body.Step()) << step;
    EXPECT_FALSE(body.Step());  // the 500th

    body.SetLifeSteps(300);
    body.HalveLife();
    // The repeated calls are the point: a second HalveLife must not give 75, nor a second
    // RestoreLife 600.
    body.HalveLife();
    EXPECT_EQ(body.LifeSteps(), 150);
    body.RestoreLife();
    body.RestoreLife();
    EXPECT_EQ(body.LifeSteps(), 300);

    // Seconds become steps at 50 a second, then are held between 5 and 15000: 0 s gives 5, and
    // 1000 s would be 50000 but gives 15000. SetLifeSteps keeps the same limits.
    struct LIMIT {
        float seconds;
        int steps;
    };
    for (const LIMIT& c : {LIMIT{0.0f, 5}, LIMIT{1.0f, 50}, LIMIT{1000.0f, 15000}}) {
        body.SetLifeTime(c.seconds);
        EXPECT_EQ(body.LifeSteps(), c.steps) << c.seconds;
    }
    body.SetLifeSteps(1);
    EXPECT_EQ(body.LifeSteps(), 5);
    body.SetLifeSteps(1 << 20);
    EXPECT_EQ(body.LifeSteps(), 15000);
    // The scale is clamped to 0.2 to 1.25 rather than refused.
    body.SetScale(3.0f);
    EXPECT_FLOAT_EQ(body.Scale(), 1.25f);
    body.SetScale(0.0f);
    EXPECT_FLOAT_EQ(body.Scale(), 0.2f);
}

TEST(SimpleBodyStep, OneStepMovesByTheOldVelocityThenDragAndGravity) {
    PHYS_SIMPLE_BODY body;
    const VECTOR3 direction{0.0f, 0.0f, 1.0f};
    body.LaunchAtSpeed(0, 0.012f, 1.0f, nullptr, &direction, 500.0f);
    body.Step();
    EXPECT_NEAR(body.Position()[2], 10.0, 1e-5);  // 500 m/s x 0.02
    // The launch sets 0.01 (0.5 x 0.02) and the first step brings it down to 0.96 of that. The
    // velocity check uses the reduced value, so the drag must be updated before it is applied: 10
    // - 10 x 0.0096 = 9.904 m per step.
    const float drag = 0.01f * 0.96f;
    EXPECT_FLOAT_EQ(body.DragPerStep(), drag);
    EXPECT_NEAR(body.Velocity().z, 10.0f - 10.0f * drag, 1e-5f);
    // Gravity in metres per step, per step: 9.81 x 0.02 x 0.02.
    EXPECT_NEAR(body.Velocity().y, -0.003924f, 1e-7f);
    // The second move uses the velocity left by the first step, which puts the body at 10 + 9.904
    // = 19.904 m.
    body.StepStraight();
    EXPECT_NEAR(body.Position()[2], 10.0 + (10.0 - 10.0 * drag), 1e-4);
}

// In still air a body launched level or upward never climbs faster and
// never gains horizontal speed over its whole life.
TEST(SimpleBodyStep, VerticalVelocityNeverRisesAndHorizontalSpeedNeverGrows) {
    // No direction points down: a body launched downward fast enough would be slowed by drag, its
    // vertical velocity would rise, and the property below would not hold.
    const VECTOR3 directions[] = {
        {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-0.3f, 0.1f, 0.9f}};
    const float masses[] = {0.009f, 0.05f, 0.3f};
    const float speeds[] = {20.0f, 800.0f};
    for (const VECTOR3& direction : directions)
        for (float mass : masses)
            for (float speed : speeds) {
                PHYS_SIMPLE_BODY body;
                body.LaunchAtSpeed(0, mass, 1.0f, nullptr, &direction, speed);
                // The longest life allowed, so that the property is checked over 300 s of flight;
                // the while loop ends when the life does.
                body.SetLifeSteps(15000);
                float lastY = body.Velocity().y;
                float lastHorizontal = std::hypot(body.Velocity().x, body.Velocity().z);
                while (body.Step()) {
                    const float horizontal = std::hypot(body.Velocity().x, body.Velocity().z);
                    ASSERT_LE(body.Velocity().y, lastY) << mass << " " << speed << " at " << body.StepCount();
                    ASSERT_LE(horizontal, lastHorizontal) << mass << " " << speed;
                    lastY = body.Velocity().y;
                    lastHorizontal = horizontal;
                }
            }
}

// ---- round bodies ----

TEST(RoundBody, PlacedForwardHasALevelFrame) {
    PHYS_ROUND_BODY body;
    const VECTOR3 forward{0.0f, 0.0f, 1.0f};
    body.Place(nullptr, &forward);
    EXPECT_FLOAT_EQ(body.Side().x, 1.0f);
    EXPECT_FLOAT_EQ(body.Side().y, 0.0f);
    EXPECT_FLOAT_EQ(body.Up().y, 1.0f);
    EXPECT_FLOAT_EQ(body.Up().x, 0.0f);
    EXPECT_FLOAT_EQ(body.Up().z, 0.0f);
    // The round body's acceleration is in m/s per step: 9.81 x 0.02.
    EXPECT_FLOAT_EQ(body.StepAccel().y, -0.1962f);
    EXPECT_EQ(body.LifeSteps(), 500);
    // Straight down the side axis has no length: it stays zero, not NaN.
    const VECTOR3 down{0.0f, -1.0f, 0.0f};
    // Placed again on the same body, so the side and up vectors of the level frame must be
    // cleared, not left over.
    body.Place(nullptr, &down);
    EXPECT_EQ(body.Side().x, 0.0f);
    EXPECT_EQ(body.Up().y, 0.0f);
}

// The kind flag chooses the mass limits, the calibre and the motor: rockets keep 5 to 200 kg and
// get 400 burn steps (8 s), the others get none. A bomb of 20 kg is raised to 50, a heavy body of
// 6000 kg is cut to 5000, and a plain one stays within 0.009 to 50.
TEST(RoundBody, KindLimitsMassAndSetsTheMotor) {
    struct CASE {
        const char* what;
        std::int32_t flags;
        float mass;
        float keptMass;
        float calibre;
        std::uint16_t burnSteps;
    };
    const CASE cases[] = {
        {"rocket, heavy", kBodyRocket, 250.0f, 200.0f, 0.12f, 400},
        {"rocket, light", kBodyRocket, 1.0f, 5.0f, 0.12f, 400},
        {"bomb", kBodyBomb | kBodyExplosive, 20.0f, 50.0f, 0.25f, 0},
        {"heavy body", kBodyHeavy, 6000.0f, 5000.0f, 0.25f, 0},
        {"plain", 0, 100.0f, 50.0f, 0.00762f, 0},
        {"plain, tiny", 0, 0.0f, 0.009f, 0.00762f, 0},
    };
    for (const CASE& c : cases) {
        PHYS_ROUND_BODY body;
        body.LaunchAtSpeed(c.flags, c.mass, 10.0f, nullptr, nullptr, 100.0f);
        EXPECT_FLOAT_EQ(body.Mass(), c.keptMass) << c.what;
        EXPECT_FLOAT_EQ(body.Calibre(), c.calibre) << c.what;
        EXPECT_EQ(body.BurnSteps(), c.burnSteps) << c.what;
    }
    PHYS_ROUND_BODY rocket;
    rocket.LaunchAtSpeed(kBodyRocket, 250.0f, 0.0f, nullptr, nullptr, 100.0f);
    EXPECT_FLOAT_EQ(rocket.GetThrustValue(), 1.6f);
    EXPECT_FLOAT_EQ(rocket.StepAccel().z, 1.6f);
    EXPECT_FLOAT_EQ(rocket.StepAccel().y, -0.1962f);
    // The drag factor is the cross section over the kept mass.
    EXPECT_FLOAT_EQ(rocket.DragFactor(), 6.28318530718f * 0.12f * 0.12f / 200.0f * 0.02f * 0.02f);
    // The motor stops at its burn step: gravity alone afterwards.
    for (int i = 0; i < 400; ++i) rocket.Step();
    EXPECT_FLOAT_EQ(rocket.StepAccel().z, 0.0f);
}

// The delay in seconds is 4.5 less 0.01 per m/s of speed and, when falling, another 0.03 per m/s
// of fall, times 50 steps. Falling at 10 m/s: (4.5 - 0.1 - 0.3) x 50 = 205. At 1000 m/s the sum is
// negative, and the floor of 10 steps applies.
TEST(RoundBody, ArmingDelayFollowsSpeedAndFall) {
    struct CASE {
        VECTOR3 velocity;
        std::uint16_t armingSteps;
    };
    const CASE cases[] = {
        {{0.0f, 0.0f, 100.0f}, 175},  // (4.5 - 1) x 50
        {{0.0f, -10.0f, 0.0f}, 205},  // 4.5 - 0.1 - 0.3
        {{0.0f, 0.0f, 1000.0f}, 10},  // never below 10
        {{0.0f, 0.0f, 0.0f}, 225},
    };
    for (const CASE& c : cases) {
        PHYS_ROUND_BODY body;
        body.Launch(kBodyBomb | kBodyExplosive, 100.0f, 50.0f, nullptr, nullptr, &c.velocity);
        EXPECT_EQ(body.ArmingSteps(), c.armingSteps) << c.velocity.y << " " << c.velocity.z;
    }
}

TEST(RoundBody, IgniteOnlyForRockets) {
    PHYS_ROUND_BODY plain;
    plain.LaunchAtSpeed(0, 20.0f, 0.0f, nullptr, nullptr, 100.0f);
    const VECTOR3 accelBefore = plain.StepAccel();
    EXPECT_FALSE(plain.Ignite(1000.0f, 5.0f));
    EXPECT_EQ(plain.BurnSteps(), 0);
    EXPECT_EQ(plain.StepAccel().y, accelBefore.y);

    struct CASE {
        float seconds;
        int lifeSteps;
        std::uint16_t burnSteps;
    };
    // One second would be 50 steps but burns 100, the shortest burn; 90 s would be 4500 but stops
    // at 3000, or at the body's life if that is shorter.
    for (const CASE& c : {CASE{1.0f, 500, 100}, CASE{90.0f, 15000, 3000}, CASE{90.0f, 500, 500}}) {
        PHYS_ROUND_BODY rocket;
        rocket.LaunchAtSpeed(kBodyRocket, 50.0f, 0.0f, nullptr, nullptr, 100.0f);
        // Must come before Ignite, which limits the burn to the life set at that moment.
        rocket.SetLifeSteps(c.lifeSteps);
        EXPECT_TRUE(rocket.Ignite(2500.0f, c.seconds)) << c.seconds;
        EXPECT_EQ(rocket.BurnSteps(), c.burnSteps) << c.seconds << " life " << c.lifeSteps;
        EXPECT_FLOAT_EQ(rocket.GetThrust(), 2500.0f);
    }
    PHYS_ROUND_BODY rocket;
    rocket.LaunchAtSpeed(kBodyRocket, 50.0f, 0.0f, nullptr, nullptr, 100.0f);
    // A refused Ignite also takes away the motor the launch gave: the burn steps end at 0, not at
    // the rocket's usual 400.
    EXPECT_FALSE(rocket.Ignite(-5.0f, 3.0f));  // no force: no motor
    EXPECT_EQ(rocket.BurnSteps(), 0);
}

TEST(RoundBody, AnUnarmedBombStrikingSlowlyIsADud) {
    PHYS_ROUND_BODY bomb;
    const VECTOR3 falling{0.0f, -15.0f, 0.0f};
    bomb.Launch(PHYS_ROUND_BODY::kExplosiveBomb, 250.0f, 120.0f, nullptr, nullptr, &falling);
    ASSERT_GT(bomb.ArmingSteps(), bomb.StepCount());
    EXPECT_FALSE(bomb.IsArmed());
    // 15 x 15 x 120 x 0.000002 = 0.054, against a charge of 120. Impact damage uses a factor ten
    // times larger and has vanished by 0.2 m.
    const float dud = 15.0f * 15.0f * 120.0f * 0.000002f;
    EXPECT_FLOAT_EQ(bomb.GetHitEnergy(VECTOR3{0.0f, 0.0f, 0.0f}), dud);
    EXPECT_FLOAT_EQ(bomb.GetImpactDamage(0.05f, true), 15.0f * 15.0f * 120.0f * 0.00002f);
    EXPECT_EQ(bomb.GetImpactDamage(0.2f, true), 0.0f);

    // Falling fast past 25 steps it strikes with its charge.
    const VECTOR3 diving{0.0f, -150.0f, 0.0f};
    // The same bomb at 150 m/s returns its whole charge with no Step made after the launch.
    bomb.Launch(PHYS_ROUND_BODY::kExplosiveBomb, 250.0f, 120.0f, nullptr, nullptr, &diving);
    EXPECT_FLOAT_EQ(bomb.GetHitEnergy(VECTOR3{0.0f, 0.0f, 0.0f}), 120.0f);
    // An armed bomb's blast falls off with distance.
    bomb.SetLifeSteps(15000);
    while (bomb.StepCount() <= bomb.ArmingSteps()) bomb.Step();
    EXPECT_TRUE(bomb.IsArmed());
    // The round body has its own falloff: the divisor here is 8, where the simple body's 1 + 0.008
    // x 1000 would give 9.
    EXPECT_FLOAT_EQ(bomb.GetImpactDamage(10.0f, true), 120.0f / 8.0f);
    EXPECT_FLOAT_EQ(bomb.GetImpactDamage(10.0f, false), 120.0f / 4.0f);
}

TEST(RoundBody, StepDragsGravityAndDrift) {
    PHYS_ROUND_BODY body;
    const VECTOR3 velocity{0.0f, 0.0f, 100.0f};
    body.Launch(0, 10.0f, 0.0f, nullptr, nullptr, &velocity);
    body.SetDrift(VECTOR3{0.5f, 0.0f, 0.0f});
    // Speed times the drag factor, both taken before the step because Step changes the velocity.
    const float k = 100.0f * body.DragFactor();
    EXPECT_TRUE(body.Step());
    EXPECT_FLOAT_EQ(body.Velocity().z, 100.0f - 100.0f * k);
    EXPECT_FLOAT_EQ(body.Velocity().y, -0.1962f);
    EXPECT_NEAR(body.Position()[0], 0.5, 1e-6);
    // Unlike the simple body, this one updates its velocity first and moves by the new value. The
    // drift above is added to the position directly, as 0.5 m per step.
    EXPECT_NEAR(body.Position()[2], (100.0 - 100.0 * k) * 0.02, 1e-4);
}

TEST(RoundBody, RotationKeepsTheFrameOrthonormal) {
    PHYS_ROUND_BODY body;
    const VECTOR3 forward{0.0f, 0.0f, 1.0f};
    body.LaunchAtSpeed(kBodyRocket, 50.0f, 0.0f, nullptr, &forward, 200.0f);
    body.SetAngularRate(VECTOR3{0.5f, 0.0f, 0.0f});  // nose up
    body.Rotate(5);
    EXPECT_GT(body.Direction().y, 0.0f);
    EXPECT_NEAR(Length(body.Direction()), 1.0f, 1e-4f);
    EXPECT_NEAR(Length(body.Up()), 1.0f, 1e-4f);
    EXPECT_NEAR(VectorDot(body.Direction(), body.Up()), 0.0f, 1e-4f);
    EXPECT_NEAR(VectorDot(body.Side(), body.Up()), 0.0f, 1e-4f);
    // Below 0.01 rad/s nothing turns.
    const VECTOR3 before = body.Direction();
    body.SetAngularRate(VECTOR3{0.005f, 0.0f, 0.0f});
    body.Rotate(5);
    EXPECT_EQ(body.Direction().y, before.y);
}

// The copy is taken in mid-flight with the motor burning, then both step once on their own.
// Exactly equal positions show that the step count, motor and drag state came along and that the
// two do not advance each other.
TEST(RoundBody, CopiesCarryTheWholeState) {
    PHYS_ROUND_BODY body;
    body.LaunchAtSpeed(kBodyRocket, 50.0f, 0.0f, nullptr, nullptr, 200.0f);
    for (int i = 0; i < 7; ++i) body.Step();
    PHYS_ROUND_BODY copy = body;
    EXPECT_EQ(copy.StepCount(), 7);
    copy.Step();
    body.Step();
    EXPECT_EQ(copy.Position()[2], body.Position()[2]);
    EXPECT_EQ(copy.GetBodyKind(), 1);
}

}  // namespace
