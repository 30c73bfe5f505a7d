// Streams and emitters stepped on a fake clock: the step each stream
// chooses, the ring's capacity, the emission carry, the catch-up limit, the
// first update, hiding and showing, the size curve, and the durations.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/particle_system.h"
#include "effects_test_support.h"

namespace {

using EFFECTS::PARTICLES_STREAM;
using EFFECTS::STREAM_PATTERN;

// A pattern that emits at once for 100 s, with particles that live 10 s, so in tests of a few
// seconds nothing ends by itself unless the test shortens a time. Rate and coordinate system are
// the parameters because they decide the step.
STREAM_PATTERN Pattern(float birthRate, int local) {
    STREAM_PATTERN p;
    p.number = 1;
    p.beginGenerate[0] = p.beginGenerate[1] = 0;
    p.generationPeriod = 100;
    p.birthRate = birthRate;
    p.velocity[0] = p.velocity[1] = 0;
    p.particleLife[0] = p.particleLife[1] = 10;
    p.sizeOriginal[0] = p.sizeOriginal[1] = 1;
    p.sizeSteps = {{0, 1}};
    p.diffuseSteps = {{0, 1, 1, 1, 1}};
    p.localCoordinates = local;
    return p;
}

const MATRIX4& I() {
    return MATRIX4::Identity;
}

// Steps a stream with everything but the clock held at identity or zero, so a change in its state
// comes from the passing time alone.
void Update(PARTICLES_STREAM& s, std::int32_t t) {
    s.Update(t, I(), I(), VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0});
}

// Local streams keep 40 ms even at 60 a second. World streams take 40 ms at a rate of 25, 20 ms
// just above that and 10 ms above 50, so the listed ones emit at most one particle a step: 30 x
// 0.02 = 0.6.
TEST(ParticleStreams, LocalStreamsStepEvery40MsWorldStreamsByTheirBirthRate) {
    const struct {
        float rate;
        int local;
        int step;
    } cases[] = {{60, 1, 40}, {60, 0, 10}, {30, 0, 20}, {25, 0, 40}, {25.5f, 0, 20}, {50.5f, 0, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(PARTICLES_STREAM(Pattern(c.rate, c.local), 0, 0).Step(), c.step)
            << c.rate << " " << c.local;
}

TEST(ParticleStreams, TheRingHoldsWhatTheLifeOrThePeriodAllows) {
    STREAM_PATTERN p = Pattern(10, 1);
    p.generationPeriod = 2;
    p.particleLife[1] = 3;
    // The size is the rate times the shorter of longest life and period, plus one: 10 x 2 + 1 =
    // 21, then 10 x 1 + 1 = 11 with a life of 1. An endless stream ignores the period, which gives
    // 10 x 3 + 1 = 31.
    EXPECT_EQ(PARTICLES_STREAM(p, 0, 0).Capacity(), 21);
    p.particleLife[1] = 1;
    EXPECT_EQ(PARTICLES_STREAM(p, 0, 0).Capacity(), 11);
    p.endless = 1;
    p.particleLife[1] = 3;
    EXPECT_EQ(PARTICLES_STREAM(p, 0, 0).Capacity(), 31);
    p.birthRate = 1e9f;  // a lying rate gets the ring's limit
    EXPECT_EQ(PARTICLES_STREAM(p, 0, 0).Capacity(), PARTICLES_STREAM::kCapacityLimit);
}

TEST(ParticleStreams, TheFirstUpdateSetsTimesAndTheCarryEmitsAWholeParticle) {
    PARTICLES_STREAM s(Pattern(10, 1), 0, 0);
    Update(s, 1000);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.LastStepTime(), 1000);
    // Each 40 ms step adds 10 x 0.04 = 0.4 to the carry. The third reaches 1.2, emits one particle
    // and keeps 0.2, so no fraction of the rate is lost.
    const float carries[] = {0.4f, 0.8f, 0.2f};
    const int counts[] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        Update(s, 1000 + 40 * (i + 1));
        EXPECT_NEAR(s.Carry(), carries[i], 1e-5f) << i;
        EXPECT_EQ(s.Count(), counts[i]) << i;
    }
}

TEST(ParticleStreams, AFrameThreeSecondsLateRunsFiftyStepsAndResetsTheClock) {
    PARTICLES_STREAM s(Pattern(25, 1), 0, 0);
    Update(s, 0);
    // 3000 ms would be 75 steps of one particle each, but one update runs 50 at most. The
    // remaining 25 are dropped: the last step time is set to 3000 and not 2000, so the next step
    // is due at 3040.
    Update(s, 3000);
    EXPECT_EQ(s.Count(), 50);
    EXPECT_EQ(s.LastStepTime(), 3000);
    Update(s, 3039);
    EXPECT_EQ(s.Count(), 50);
    Update(s, 3040);
    EXPECT_EQ(s.Count(), 51);
}

TEST(ParticleStreams, AHiddenWorldStreamEmptiesAndRunsOneStepWhenShownAgain) {
    PARTICLES_STREAM world(Pattern(25, 0), 0, 0), local(Pattern(25, 1), 0, 0);
    for (PARTICLES_STREAM* s : {&world, &local}) {
        Update(*s, 0);
        Update(*s, 80);
        ASSERT_EQ(s->Count(), 2);
        s->SetHidden(1);
    }
    // The world stream loses its particles on hiding, while the local one keeps both of its own.
    EXPECT_EQ(world.Count(), 0);
    EXPECT_EQ(local.Count(), 2);
    world.SetHidden(0);
    // Nearly ten seconds have passed, yet the stream does not catch up: it takes a single step,
    // emits one particle and goes on from the present time.
    Update(world, 10000);
    EXPECT_EQ(world.Count(), 1);
    EXPECT_EQ(world.LastStepTime(), 10000);
    Update(world, 10040);
    EXPECT_EQ(world.Count(), 2);
}

TEST(ParticleStreams, SizeGrowsByTheCurveAndStopsPastItsLastStep) {
    STREAM_PATTERN p = Pattern(25, 1);
    p.sizeOriginal[0] = p.sizeOriginal[1] = 2;
    p.sizeSteps = {{0, 1}, {1, 3}};
    PARTICLES_STREAM s(p, 0, 0);
    Update(s, 0);
    Update(s, 40);
    ASSERT_EQ(s.Count(), 1);
    const PARTICLES_STREAM::PARTICLE& born = s.Particles()[0];
    EXPECT_FLOAT_EQ(born.size, 2.0f);
    // Copied before the next update, because born refers into the stream's own storage. The curve
    // rises from 1 to 3 over the life, so the size is 2 x (1 + 2 x age), or 2 + 4 x age.
    const float ageStep = born.ageStep;
    Update(s, 80);
    EXPECT_FLOAT_EQ(s.Particles()[0].size, 2.0f + 4.0f * ageStep);

    p.sizeSteps = {{0, 1}, {0.5f, 2}};
    p.particleLife[0] = p.particleLife[1] = 0.4f;  // ten steps a life
    PARTICLES_STREAM short_(p, 0, 0);
    Update(short_, 0);
    // The particle is born at 40 and ages 0.1 a step, so it reaches 0.5 at 240 and 0.6 at 280,
    // past the last point of the curve.
    for (int t = 40; t <= 280; t += 40) Update(short_, t);
    const float grown = short_.Particles()[0].size;
    EXPECT_NEAR(grown, 4.0f, 1e-4f);  // base 2 x factor 2 from age 0.5 on
    Update(short_, 320);
    EXPECT_EQ(short_.Particles()[0].size, grown);
}

TEST(ParticleStreams, AParticleAtAgeOneLivesThatStepAndDiesAtTheNext) {
    STREAM_PATTERN p = Pattern(25, 1);
    p.particleLife[0] = p.particleLife[1] = 0.08f;  // two steps
    p.generationPeriod = 0.02f;                     // one emission
    PARTICLES_STREAM s(p, 0, 0);
    Update(s, 0);
    Update(s, 40);   // born
    Update(s, 80);   // age 0.5
    Update(s, 120);  // age 1.0
    EXPECT_EQ(s.Count(), 1);
    // Age is tested before it grows, so a particle that reached 1.0 in the last step is removed
    // only now. As the emission is over too, the stream ends with it.
    Update(s, 160);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.IsAlive(), 0);
}

TEST(ParticleStreams, DurationsOfStreamsAndSystems) {
    STREAM_PATTERN ring = Pattern(0, 1);
    ring.streamType = 1;
    ring.particleLife[0] = ring.particleLife[1] = 2;
    ring.beginGenerate[0] = ring.beginGenerate[1] = 0.5f;
    EFFECTS::SHOCKWAVE_STREAM wave(ring, 0);
    // The start delay counts: 0.5 + 2 s. The ring is dead at exactly 2500 ms, whereas a carrier's
    // controller still keeps its object at the exact limit.
    EXPECT_EQ(wave.GetDuration(), 2500);
    wave.Update(0, I(), I(), VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0});
    wave.Update(2499, I(), I(), VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0});
    EXPECT_EQ(wave.IsAlive(), 1);
    wave.Update(2500, I(), I(), VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0});
    EXPECT_EQ(wave.IsAlive(), 0);

    EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d;
    ASSERT_EQ(EFFECTS_TESTING::Read(
                  EFFECTS_TESTING::OneStream("") +
                      "[Stream pattern]\nNumber 2\nStreamType PARTICLES\n"
                      "InstantGeneration YES\nParticleLife 1 1\n[Stream]\nEmitter 1\nStreamPattern 2\n",
                  d),
              "");
    // One stream without a fixed length is enough to give the whole system -1, although the other
    // one would last 2000 ms. Removing it brings the finite duration back.
    EXPECT_EQ(EFFECTS::PARTICLE_SYSTEM_INSTANCE(d, 0).GetDuration(), -1);
    d.streams.pop_back();
    EXPECT_EQ(EFFECTS::PARTICLE_SYSTEM_INSTANCE(d, 0).GetDuration(), 2000);  // life 1 + period 1
}

// The oldest live particle's place in the system's frame.
VECTOR3 Oldest(const PARTICLES_STREAM& s) {
    const PARTICLES_STREAM::PARTICLE* oldest = nullptr;
    for (const auto& p : s.Particles())
        if (p.alive != 0 && (oldest == nullptr || p.age > oldest->age))
            oldest = &p;
    return oldest != nullptr ? oldest->position : VECTOR3{0, 0, 0};
}

// The wind is set globally, so it is taken away after each test, even a failed one, before the
// base class closes the renderer and the clock.
class WindDrift : public EFFECTS_TESTING::RENDERED {
protected:
    void TearDown() override {
        EFFECTS::SetEffectWind(nullptr);
        EFFECTS_TESTING::RENDERED::TearDown();
    }
};

// A stream that the wind carries (no viscosity left to keep its own speed)
// moves its particles by the installed wind's 40 ms share each step, turned
// into the system's frame; without a wind they stay where they were born.
TEST_F(WindDrift, ParticlesMoveByTheWindsShareOfEachStep) {
    EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d;
    ASSERT_EQ(EFFECTS_TESTING::Read(EFFECTS_TESTING::OneStream("AffectedByWind YES\nViscosity  1\n"), d), "");
    MATRIX4 turned = MATRIX4::Identity;  // local x along the world's y
    turned.m[0][0] = 0, turned.m[0][1] = 1, turned.m[1][0] = -1, turned.m[1][1] = 0;
    MATRIX4 unturned;
    MatrixInverse(unturned, turned);
    const struct {
        bool wind;
        const MATRIX4* world;
        const MATRIX4* inverse;
        // The wind of 10 along x moves a particle 10 x 0.04 = 0.4 a step. In the turned system
        // local y points along the world's negative x, so the same drift appears as -0.4 in y.
        VECTOR3 step;
    } cases[] = {{false, &MATRIX4::Identity, &MATRIX4::Identity, {0, 0, 0}},
                 {true, &MATRIX4::Identity, &MATRIX4::Identity, {0.4f, 0, 0}},
                 {true, &turned, &unturned, {0, -0.4f, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step.y);
        const EFFECTS::EFFECT_WIND east = [](const VECTOR3&) { return VECTOR3{10, 0, 0}; };
        EFFECTS::SetEffectWind(c.wind ? east : nullptr);
        EFFECTS::PARTICLE_SYSTEM_INSTANCE system(d, 0);
        const auto& stream = dynamic_cast<const PARTICLES_STREAM&>(*system.Streams()[0]);
        // The first frame only sets the times and the next five emit, so a particle exists before
        // measuring. The clock is set outright, which starts each case at the same moment.
        for (int frame = 0; frame <= 5; ++frame) {
            EFFECTS_TESTING::FakeNow() = 100000 + 40 * frame;
            system.Update(*c.world, *c.inverse);
        }
        const VECTOR3 before = Oldest(stream);
        EFFECTS_TESTING::FakeNow() += 40;
        system.Update(*c.world, *c.inverse);
        const VECTOR3 after = Oldest(stream);
        EXPECT_NEAR(after.x - before.x, c.step.x, 1e-4f);
        EXPECT_NEAR(after.y - before.y, c.step.y, 1e-4f);
        EXPECT_NEAR(after.z - before.z, c.step.z, 1e-4f);
    }
}

}  // namespace
