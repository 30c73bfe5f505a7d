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

void Update(PARTICLES_STREAM& s, std::int32_t t) {
    s.Update(t, I(), I(), VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0}, VECTOR3{0, 0, 0});
}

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
    EXPECT_EQ(world.Count(), 0);
    EXPECT_EQ(local.Count(), 2);
    world.SetHidden(0);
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
    const float ageStep = born.ageStep;
    Update(s, 80);
    EXPECT_FLOAT_EQ(s.Particles()[0].size, 2.0f + 4.0f * ageStep);

    p.sizeSteps = {{0, 1}, {0.5f, 2}};
    p.particleLife[0] = p.particleLife[1] = 0.4f;  // ten steps a life
    PARTICLES_STREAM short_(p, 0, 0);
    Update(short_, 0);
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
    EXPECT_EQ(EFFECTS::PARTICLE_SYSTEM_INSTANCE(d, 0).GetDuration(), -1);
    d.streams.pop_back();
    EXPECT_EQ(EFFECTS::PARTICLE_SYSTEM_INSTANCE(d, 0).GetDuration(), 2000);  // life 1 + period 1
}

}  // namespace
