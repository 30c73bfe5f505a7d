// Particle simulation, records, spot textures, the particle controllers and
// the force fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/base/engine_clock.h"
#include "core/maths/random15.h"
#include "core/runtime/exception.h"
#include "render/particles/particle_system.h"
#include "render/tests/render_test_support.h"
#include "scene/objects/scene_object.h"
#include "scene/particles/force_field.h"
#include "scene/particles/particle_render_object.h"
#include "scene/records/record_factory.h"
#include "scene/testing/bytes_stream.h"
#include "scene/view/scene.h"
#include "scene_test_support.h"

namespace {

class CLOCK_GUARD {
public:
    // The old time is saved in the initialiser, before the body overwrites it. Starting at 100 and
    // not at 0 means that windows and lives have to be measured from the system's start.
    CLOCK_GUARD() : saved_(g_EngineClock.time) { g_EngineClock.time = 100.0; }
    ~CLOCK_GUARD() { g_EngineClock.time = saved_; }

private:
    double saved_;
};

// A still emitter at the origin, constant life, the rate inside the window.
PARTICLE_EMITTER_DESC Description(float life, float rate, float start, float end) {
    PARTICLE_EMITTER_DESC desc;
    desc.emitter = std::make_unique<PE_SPHERIC_EMITTER>();
    auto lifeTrack = std::make_unique<PD_CONTROL<float>>();
    // The same life before, at and after the single key makes the track constant at every time.
    lifeTrack->before = lifeTrack->after = life;
    lifeTrack->keys.Add(PD_CONTROL<float>::PD_KEY{0, life});
    desc.life = std::move(lifeTrack);
    auto rateTrack = std::make_unique<PD_CONTROL<float>>();
    // Two keys of equal rate span the window. The values before and after it are not set here, and
    // the tests rely on nothing being emitted there.
    rateTrack->keys.Add(PD_CONTROL<float>::PD_KEY{start, rate});
    rateTrack->keys.Add(PD_CONTROL<float>::PD_KEY{end, rate});
    desc.emissionRate = std::move(rateTrack);
    return desc;
}

struct SYSTEM {
    // The clock is declared before the particles, so it is already at 100 when they are built and
    // is restored only after they are destroyed.
    CLOCK_GUARD clock;
    ABSTRACT_PARTICLES<float> particles;

    SYSTEM(int capacity, float life, float rate, float start, float end, int worldSpace = 1) {
        particles.Setup(capacity, Description(life, rate, start, end), end, life, 1, 0, 0, worldSpace);
    }
    // Advances the engine clock and the system by dt.
    void Step(double dt, const MATRIX4& matrix = MATRIX4::Identity) {
        g_EngineClock.time += dt;
        // The step is the gap between the engine clock and the system's own clock, so a system
        // that has fallen behind catches up in a single update.
        particles.Update(g_EngineClock.time - particles.systemClock, matrix);
    }
    void Run(double seconds, double frame = 0.1) {
        // Adding 0.1 ten times gives slightly less than 1, so without the tolerance a run of one
        // second would take an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += frame) Step(frame);
    }
};

MATRIX4 At(float x) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = x;
    return m;
}

}  // namespace

TEST(ParticleSimulationTest, AStepLongerThanTheLifeFreesEveryParticleAndMovesTheClockByTheWholeStep) {
    SYSTEM s(100, 1.0f, 50, 0, 100);
    s.Run(0.5);
    ASSERT_GT(s.particles.aliveCount, 0);
    // Emission is stopped first, so the long step cannot add newborns. The kept counter and a
    // fresh count of the pool must then agree on zero.
    s.particles.SetEmitting(0);
    const double before = s.particles.systemClock;
    s.particles.Update(10.0, MATRIX4::Identity);
    EXPECT_EQ(s.particles.aliveCount, 0);
    EXPECT_EQ(s.particles.CountAlive(), 0);
    EXPECT_NEAR(s.particles.systemClock - before, 10.0, 1e-9);
}

TEST(ParticleSimulationTest, AnEmissionWindowFromOneToThreeSecondsAtTenASecond) {
    SYSTEM s(1000, 100.0f, 10, 1, 3);
    // The window counts from set-up, so the first second yields nothing. The next 2.2 seconds
    // cover all of it: two seconds at ten a second make 20, give or take one at the edges. A life
    // of 100 lets nobody die, so the live count is the number of births.
    s.Run(1.0);
    EXPECT_EQ(s.particles.aliveCount, 0);
    s.Run(2.2);
    EXPECT_NEAR(s.particles.aliveCount, 20, 1);
    EXPECT_EQ(s.particles.emitting, 0);
    const int born = s.particles.aliveCount;
    s.Run(1.0);
    EXPECT_EQ(s.particles.aliveCount, born);
}

TEST(ParticleSimulationTest, NoCapacityNeverEmitsAndAFullPoolOwesParticles) {
    SYSTEM empty(0, 10.0f, 100, 0, 100);
    empty.Run(1.0);
    EXPECT_EQ(empty.particles.aliveCount, 0);

    // About 50 particles fall due in half a second, but only 5 fit and none dies within its life
    // of 10. The rest stay in the accumulator, which must grow by roughly another 50 in the second
    // half; 40 leaves a margin.
    SYSTEM full(5, 10.0f, 100, 0, 100);
    full.Run(0.5);
    EXPECT_EQ(full.particles.aliveCount, 5);
    const float owed = full.particles.accumulator;
    full.Run(0.5);
    EXPECT_GT(full.particles.accumulator, owed + 40);
}

TEST(ParticleSimulationTest, ANonPositiveStepIsSkipped) {
    SYSTEM s(10, 1.0f, 100, 0, 100);
    const double clock = s.particles.systemClock;
    // Skipped means that the system clock stays put as well, so a zero or negative step cannot
    // turn it back.
    s.particles.Update(0.0, MATRIX4::Identity);
    s.particles.Update(-1.0, MATRIX4::Identity);
    EXPECT_EQ(s.particles.systemClock, clock);
    EXPECT_EQ(s.particles.aliveCount, 0);
}

TEST(ParticleSimulationTest, WorldSpaceParticlesLieAlongThePathAtEmissionSubSteps) {
    SYSTEM s(1000, 100.0f, 200, 0, 100);
    s.Step(0.1, At(0));
    // The first step only gives the emitter a previous position to move from. Its particles are
    // discarded, and the counter has to be reset by hand because clearing the flags does not
    // change it.
    for (auto& p : s.particles.particles) p.alive = 0;
    s.particles.aliveCount = 0;
    s.Step(0.1, At(1));  // 10 units a second along X
    std::vector<float> xs;
    for (const auto& p : s.particles.particles)
        if (p.alive) {
            xs.push_back(p.position.x);
            EXPECT_NEAR(p.velocity.x, 10.0f, 1e-3);
        }
    std::sort(xs.begin(), xs.end());
    ASSERT_GE(xs.size(), 20u);
    // 200 a second for 0.1 seconds makes 20 births spread over a path of length 1, so they lie
    // 0.05 apart, from 0.05 to 1.0. Taking the last 20 ignores an extra particle that rounding may
    // add at the low end.
    for (std::size_t i = xs.size() - 20; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], 0.05f * static_cast<float>(i - (xs.size() - 20) + 1), 1e-3);
}

TEST(ParticleSimulationTest, LocalParticlesInheritNothing) {
    // The final 0 turns world space off, so the same emitter movement must leave both position and
    // velocity at zero.
    SYSTEM s(1000, 100.0f, 200, 0, 100, 0);
    s.Step(0.1, At(0));
    s.Step(0.1, At(1));
    for (const auto& p : s.particles.particles)
        if (p.alive) {
            EXPECT_EQ(p.position.x, 0.0f);
            EXPECT_EQ(p.velocity.x, 0.0f);
        }
}

TEST(ParticleSimulationTest, AFixedSeedRepeatsARun) {
    auto run = [] {
        // Seeding comes before the system is built, so every draw of a run starts from the same
        // generator state. The non-zero ranges below make the emitter depend on those draws, and
        // the results are compared exactly, slot by slot.
        SeedRandom15(1234);
        SYSTEM s(100, 5.0f, 50, 0, 100);
        auto emitter = std::make_unique<PE_SPHERIC_EMITTER>();
        emitter->radius = 1, emitter->radiusRange = 0.5f, emitter->speed = 3, emitter->speedRange = 1;
        emitter->angleA = 0, emitter->angleB = 3.0f;
        s.particles.description.emitter = std::move(emitter);
        s.Run(1.0);
        std::vector<float> out;
        for (const auto& p : s.particles.particles)
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z});
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST(ParticleTrackTest, OneKeyIsAConstantAndTheColourPassesTheMiddleAtItsTime) {
    PD_N_LINEAR_FLOAT one;
    const float value = 7;
    // A single key needs no times, hence the null. The value is multiplied by the scale, 7 × 2 =
    // 14, and holds even at 2.0, beyond the end of the track.
    BuildNLinear(one, 1, 2.0f, &value, nullptr);
    for (float x : {0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(one.Value(0, 0.1f, x), 14.0f);

    PD_RGB color;
    color.start = {0, 0, 0};
    color.middle = {100, 150, 200};
    color.end = {255, 255, 255};
    color.SetMiddleTime(0.5f);
    // At its own time the middle colour comes back exactly. A plain blend of start and end would
    // give 127.5 in each channel.
    const FRGB half = color.Value(color.Begin(), 0.04f, 0.5f);
    EXPECT_EQ(half.r, 100.0f);
    EXPECT_EQ(half.g, 150.0f);
    EXPECT_EQ(half.b, 200.0f);
}

TEST(ParticleTrackTest, TheGeneratorGivesFifteenBitsAndUniformNumbersInRange) {
    SeedRandom15(1);
    for (int i = 0; i < 1000; ++i) {
        const int r = Random15();
        ASSERT_GE(r, 0);
        // 32767 is 2^15 - 1, the largest number that fits in fifteen bits.
        ASSERT_LE(r, 32767);
    }
    for (int i = 0; i < 1000; ++i) {
        const float u = RandomSigned();
        ASSERT_GE(u, -1.0f);
        ASSERT_LE(u, 1.0001f);
    }
}

TEST(ParticleTrackTest, RandomDirectionTakesTwoDrawsAndTheTableAngle) {
    constexpr float kHalfPi = 1.57079637f;
    constexpr float kPiF = 3.14159274f;
    // Both angles are equal in each case, which removes the random spread between them and leaves
    // only the azimuth random. The indices fit a table of 8192 steps a turn: 0.1 / 2π × 8192 is
    // 130.4, cut to 130, and the sine of that step is 0.09954. A negative quarter turn wraps to
    // 6144, and a full turn wraps to 0.
    struct CASE {
        float a, b;
        float y;           // the table's cosine
        float horizontal;  // the table's sine: the length of (x, z)
    } cases[] = {
        {0, 0, 1, 0},
        {kHalfPi, kHalfPi, 0, 1},
        {kPiF, kPiF, -1, 0},
        {-kHalfPi, -kHalfPi, 0, -1},             // index 6144
        {2 * kPiF, 2 * kPiF, 1, 0},              // index 0
        {0.1f, 0.1f, 0.99503344f, 0.09954362f},  // index 130, not sin 0.1
    };
    // The third number after this seed is the marker: if RandomDirection took more or fewer than
    // two draws, the next draw after it would differ.
    SeedRandom15(77);
    Random15();
    Random15();
    const int third = Random15();
    for (const CASE& c : cases) {
        SeedRandom15(77);
        // The first draw is thrown away because the azimuth comes from the second one. The
        // generator is then seeded again so that RandomDirection sees the same pair.
        Random15();
        const float azimuth = static_cast<float>(RandomSigned() * 3.141592653589793);
        SeedRandom15(77);
        const VECTOR3 d = RandomDirection(c.a, c.b);
        EXPECT_NEAR(d.y, c.y, 1e-6) << c.a;
        EXPECT_NEAR(d.x, -c.horizontal * std::cos(azimuth), 1e-6) << c.a;
        EXPECT_NEAR(d.z, c.horizontal * std::sin(azimuth), 1e-6) << c.a;
        EXPECT_EQ(Random15(), third) << "two draws a call";
    }
}

TEST(ParticleSpotTest, TheMaskIsOpaqueInTheCentreAndClearAtTheEdgeMiddles) {
    // With an even size of 16 no single pixel is the centre, so the four around it, 7 and 8 each
    // way, must all be opaque.
    for (int c : {7, 8})
        for (int r : {7, 8}) EXPECT_EQ(SpotMaskAlpha(16, c, r), 255);
    EXPECT_EQ(SpotMaskAlpha(16, 0, 7), 0);
    EXPECT_EQ(SpotMaskAlpha(16, 15, 8), 0);
    EXPECT_EQ(SpotMaskAlpha(16, 7, 0), 0);
    EXPECT_EQ(SpotMaskAlpha(16, 8, 15), 0);
    EXPECT_EQ(SpotMaskAlpha(16, 0, 0), 0);
}

// ---- records ----

namespace {

void PutF(std::string& r, int at, float v) {
    // Many record offsets, such as 29 and 45, are not multiples of four, so the bytes are copied
    // and not written through a float pointer. The string must already reach four bytes past the
    // offset.
    std::memcpy(&r[at], &v, 4);
}
void PutI(std::string& r, int at, int v) {
    std::memcpy(&r[at], &v, 4);
}

// A version-6 record: spheric emitter, 10 slots, rate 10 for 0..2 s, life 1.
std::string Record6() {
    // Bytes not set below stay zero. The malformed-record tests overwrite the capacity at 33 and
    // the middle time at 122, so those offsets must stay in step with them.
    std::string r(236, '\0');
    r[0] = 'S';
    r[24] = 1;
    PutF(r, 29, 2);
    PutI(r, 33, 10);
    PutF(r, 37, 10);
    PutF(r, 45, 1);
    PutF(r, 93, 1), PutF(r, 97, 1);
    PutF(r, 105, 1), PutF(r, 109, 0);
    PutF(r, 122, 0.5f);
    PutI(r, 139, -1);
    PutI(r, 139 + 17, -1);
    return r;
}

// A version-7 record with three keys in each track.
std::string Record7(int size) {
    std::string r = Record6();
    r.resize(size, '\0');
    // Each block holds its key count, then the values from +4, then the inner key times from +32.
    // The gap has room for seven values, the largest count accepted. Three keys need only one
    // inner time, here 0.5.
    for (int block : {93, 157})
        PutI(r, block, 3), PutF(r, block + 4, 1), PutF(r, block + 8, 2), PutF(r, block + 12, 3),
            PutF(r, block + 32, 0.5f);
    PutI(r, 221, 3);
    // In the third track the first inner time follows 25 bytes after the count, not 32 as in the
    // two blocks above.
    PutF(r, 246, 0.5f);
    PutI(r, 291, -1);
    PutI(r, 291 + 17, -1);
    return r;
}

class ParticleRecordTest : public RenderTest {
protected:
    void SetUp() override { SetUpRenderer(); }
    std::unique_ptr<ROBJECT> Read(const char* className, const std::string& bytes) {
        GCPTR<VFS::ISTREAM> stream(new SCENE_TESTING::BYTES_ISTREAM(bytes, {}));
        // The raw pointer goes straight into a unique_ptr, so a test that fails early still frees
        // the object.
        return std::unique_ptr<ROBJECT>(REGISTRY::CreateRecord<ROBJECT>("ROBJECT", className, stream));
    }
    std::string ErrorOf(const char* className, const std::string& bytes) {
        return SCENE_TEST::MessageOf<CORE::IOException>([&] { Read(className, bytes); });
    }
    CLOCK_GUARD clock_;
};

}  // namespace

TEST_F(ParticleRecordTest, AllThreeVersionsReadIntoAParticleSystem) {
    const std::pair<const char*, std::string> records[] = {{"RPARTICLE_SYSTEM6", Record6()},
                                                           {"RPARTICLE_SYSTEM7", Record7(388)},
                                                           {"RPARTICLE_SYSTEM8", Record7(393)}};
    for (const auto& [name, bytes] : records) {
        SCOPED_TRACE(name);
        std::unique_ptr<ROBJECT> object = Read(name, bytes);
        auto* system = dynamic_cast<RPARTICLE_SYSTEM*>(object.get());
        ASSERT_NE(system, nullptr);
        // Whichever version was read, the object reports the version 6 type name.
        EXPECT_EQ(system->GetTypeName(), "RPARTICLE_SYSTEM6");
        ASSERT_NE(system->system, nullptr);
        EXPECT_EQ(system->system->particles.particles.Count(), 10);
        EXPECT_EQ(system->system->particles.emitting, 1);
        EXPECT_NE(system->system->texture, nullptr);  // the default spot
    }
}

TEST_F(ParticleRecordTest, ShortAndMalformedRecordsRaiseIOExceptions) {
    EXPECT_NE(ErrorOf("RPARTICLE_SYSTEM6", Record6().substr(0, 235)), "");
    EXPECT_NE(ErrorOf("RPARTICLE_SYSTEM7", Record7(388).substr(0, 387)), "");
    // 392 is one byte short of the 393 that the version 8 record above needs.
    EXPECT_NE(ErrorOf("RPARTICLE_SYSTEM8", Record7(392)), "");
    std::string badMiddle = Record6();
    // The interval is open, so a middle time of exactly 1 is already refused.
    PutF(badMiddle, 122, 1.0f);
    EXPECT_EQ(ErrorOf("RPARTICLE_SYSTEM6", badMiddle), "particle record: middle time outside (0, 1)");
    std::string negative = Record6();
    PutI(negative, 33, -1);
    EXPECT_EQ(ErrorOf("RPARTICLE_SYSTEM6", negative), "particle record: negative capacity");
    // The first value above the limit of 2^20 and the largest int are both tried, so the refusal
    // must hold at the boundary and at the extreme.
    for (int capacity : {(1 << 20) + 1, 0x7FFFFFFF}) {
        std::string huge = Record6();
        PutI(huge, 33, capacity);
        EXPECT_EQ(ErrorOf("RPARTICLE_SYSTEM6", huge), "particle record: capacity above 1048576 slots");
    }
    for (int count : {0, 8}) {
        std::string keys = Record7(388);
        PutI(keys, 157, count);
        EXPECT_EQ(ErrorOf("RPARTICLE_SYSTEM7", keys), "particle record: key count outside 1 to 7");
    }
    std::string times = Record7(388);
    // Four keys have two inner times. 0.6 and 0.4 each lie inside (0, 1), so only their falling
    // order can be the error.
    PutI(times, 93, 4);
    PutF(times, 93 + 32, 0.6f), PutF(times, 93 + 36, 0.4f);
    EXPECT_EQ(ErrorOf("RPARTICLE_SYSTEM7", times), "particle record: key times not increasing inside (0, 1)");
}

TEST_F(ParticleRecordTest, HidingStopsEmissionAndKeepsLiveParticles) {
    std::unique_ptr<ROBJECT> object = Read("RPARTICLE_SYSTEM6", Record6());
    auto& system = *static_cast<RPARTICLE_SYSTEM*>(object.get());
    ABSTRACT_PARTICLES<float>& p = system.system->particles;
    g_EngineClock.time += 0.5;
    // Render advances the simulation to the engine clock. Half a second at rate 10 gives about
    // five particles, well inside the two-second window and the life of 1.
    system.Render();
    const int alive = p.aliveCount;
    ASSERT_GT(alive, 0);
    system.SetHidden(true);
    EXPECT_EQ(p.emitting, 0);
    EXPECT_EQ(p.aliveCount, alive);
    system.SetHidden(false);
    EXPECT_EQ(p.emitting, 1);
    // Showing the system again starts a new emission window at the current clock instead of
    // resuming the old one.
    EXPECT_EQ(p.emissionStart, g_EngineClock.time);
}

TEST_F(ParticleRecordTest, TheDefaultSpotIsRebuiltAfterFinalisation) {
    // The spot is made under the first renderer, so a texture pointer cached across the shutdown
    // would no longer be valid. The new record must get one from the second renderer.
    ASSERT_NE(DefaultSpotTexture(), nullptr);
    RENDER::Shutdown();
    SetUpRenderer();
    std::unique_ptr<ROBJECT> object = Read("RPARTICLE_SYSTEM6", Record6());
    EXPECT_NE(static_cast<RPARTICLE_SYSTEM*>(object.get())->system->texture, nullptr);
    EXPECT_NE(DefaultSpotTexture(), nullptr);
}

TEST_F(ParticleRecordTest, WaitEndWaitsForItsStartThenQueuesItsOwnerOnceParticlesDied) {
    OBJECT_HOLDER root(new OBJECT());
    OBJECT* effect = root->AdoptChild(new OBJECT());
    // release() passes the render object to the scene object, so it must not stay owned by the
    // unique_ptr as well.
    effect->robject = Read("RPARTICLE_SYSTEM6", Record6()).release();
    auto& p = static_cast<RPARTICLE_SYSTEM*>(effect->robject)->system->particles;
    g_EngineClock.time += 0.5;
    static_cast<RPARTICLE_SYSTEM*>(effect->robject)->Render();
    ASSERT_GT(p.aliveCount, 0);

    WAIT_END_PARTICLES_CONTROLLER wait;
    // Before the start time, Process returns 1 to stay attached and collects nothing. The clock is
    // then moved to exactly the start time, which already counts as started.
    wait.startTime = g_EngineClock.time + 1;
    EXPECT_EQ(wait.Process(*effect), 1);
    EXPECT_TRUE(wait.watched.IsEmpty());
    g_EngineClock.time += 1;
    EXPECT_EQ(wait.Process(*effect), 1);
    EXPECT_EQ(wait.watched.Count(), 1);
    p.SetEmitting(0);
    // Emission is stopped before the flags are cleared, so no new particle can keep the controller
    // waiting.
    for (auto& particle : p.particles) particle.alive = 0;
    EXPECT_EQ(wait.Process(*effect), 0);
    SCENE scene;
    // The controller only queues the removal of its owner. The child leaves the tree when the
    // pending changes are flushed.
    SCENE::FlushPendingChanges(scene);
    EXPECT_EQ(root->GetChildCount(), 0);
}

TEST_F(ParticleRecordTest, ActivateSwitchesMatchingSystemsOnceItsTimeHasCome) {
    OBJECT_HOLDER root(new OBJECT());
    OBJECT* effect = root->AdoptChild(new OBJECT());
    effect->robject = Read("RPARTICLE_SYSTEM6", Record6()).release();
    effect->robject->name = "fire";
    auto& p = static_cast<RPARTICLE_SYSTEM*>(effect->robject)->system->particles;
    ACTIVATE_PARTICLES_CONTROLLER activate;
    // The delay is added to the start time: the call at once changes nothing, and the one 1.5
    // seconds later is past the delay of 1 and switches the system off. Process is given the root,
    // so the match has to be found among its children.
    activate.startTime = g_EngineClock.time;
    activate.delay = 1;
    activate.pattern = "fi*";
    activate.on = 0;
    EXPECT_EQ(activate.Process(*root), 1);
    EXPECT_EQ(p.emitting, 1);
    g_EngineClock.time += 1.5;
    EXPECT_EQ(activate.Process(*root), 0);
    EXPECT_EQ(p.emitting, 0);
    EXPECT_EQ(activate.GetTypeName(), "C_ACTIVATE_PARTICLES");
}

// ---- force fields ----

namespace {

TPARTICLE<float> ParticleAt(VECTOR3 position, VECTOR3 velocity, float lift = 0) {
    // Value-initialisation zeroes the remaining fields, so a force can depend only on the three
    // given here.
    TPARTICLE<float> p{};
    p.position = position;
    p.velocity = velocity;
    p.lift = lift;
    return p;
}

void ExpectVector(const VECTOR3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5);
    EXPECT_NEAR(v.y, y, 1e-5);
    EXPECT_NEAR(v.z, z, 1e-5);
}

}  // namespace

TEST(ForceFieldTest, EachKindGivesItsAcceleration) {
    VECTOR3 out;
    PFF_SPHERIC_GRAVITY spheric(VECTOR3{0, 0, 0}, 100);
    spheric.Force(out, ParticleAt({10, 0, 0}, {0, 0, 0}));
    ExpectVector(out, -1, 0, 0);  // 100 × d / |d|³ with |d| = 10 is 0.1 × d
    // At the centre the distance is zero, and the field must answer with no force instead of
    // dividing by it.
    spheric.Force(out, ParticleAt({0, 0, 0}, {0, 0, 0}));
    ExpectVector(out, 0, 0, 0);

    PFF_WIND wind(VECTOR3{1, 0, 0}, 5);
    // Wind pushes by the speed the particle still lacks: 5 - 3 = 2. At 8 the result is 0 and not
    // -3, so wind never slows a faster particle.
    const float expected[] = {5, 2, 0, 0};
    const float speeds[] = {0, 3, 5, 8};
    for (int i = 0; i < 4; ++i) {
        wind.Force(out, ParticleAt({0, 0, 0}, {speeds[i], 0, 0}));
        ExpectVector(out, expected[i], 0, 0);
    }

    PFF_WINDAGE windage(0.5f);
    windage.Force(out, ParticleAt({0, 0, 0}, {2, 0, 0}));
    ExpectVector(out, -1, 0, 0);

    PFF_LIFT lift(10);
    lift.Force(out, ParticleAt({0, 0, 0}, {0, 0, 0}, 12));
    // The particle's lift of 12 less the field's 10 leaves 2, directed along Z.
    ExpectVector(out, 0, 0, 2);
}

TEST(ForceFieldTest, TheSphericGravityFallsWithTheSquareOfTheDistance) {
    PFF_SPHERIC_GRAVITY spheric(VECTOR3{0, 0, 0}, 100);
    VECTOR3 out;
    spheric.Force(out, ParticleAt({0, 10, 0}, {0, 0, 0}));
    EXPECT_NEAR(std::sqrt(out.VectorLengthSquared()), 1.0f, 1e-5);  // |d| × 100 / |d|³ = 1 at 10
}

TEST(ForceFieldTest, TheWorldWindFollowsTheEnvironmentWind) {
    // The wind is a global, so its value is copied here and put back at the end for later tests.
    const VECTOR3 saved = EnvironmentWind();
    PFF_WORLD_WIND wind;
    VECTOR3 out;
    EnvironmentWind() = VECTOR3{3, 4, 0};
    // Prepare turns the wind into a speed and a unit direction: (3, 4, 0) has length 5 and
    // direction (0.6, 0.8, 0). It must run again after each change. Zero wind has no direction,
    // and must give no force even on a moving particle.
    wind.Prepare(MATRIX4::Identity);
    EXPECT_NEAR(wind.speed, 5.0f, 1e-5);
    ExpectVector(wind.working, 0.6f, 0.8f, 0);
    EnvironmentWind() = VECTOR3{0, 0, 0};
    wind.Prepare(MATRIX4::Identity);
    wind.Force(out, ParticleAt({0, 0, 0}, {1, 1, 1}));
    ExpectVector(out, 0, 0, 0);
    EnvironmentWind() = saved;
}

namespace {

std::string FieldRecord(float value, std::vector<int> names) {
    // The header is 19 bytes, with the value at 12 and a 16-bit name count at 17. Each name then
    // adds a four-byte index into the stream's string list.
    std::string r(19, '\0');
    PutF(r, 12, value);
    const std::int16_t count = static_cast<std::int16_t>(names.size());
    std::memcpy(&r[17], &count, 2);
    for (int index : names) {
        r.resize(r.size() + 4);
        PutI(r, static_cast<int>(r.size()) - 4, index);
    }
    return r;
}

}  // namespace

TEST_F(ParticleRecordTest, AFieldMatchedByTwoNamesActsTwiceAndRecordsAreChecked) {
    OBJECT_HOLDER root(new OBJECT());
    OBJECT* smoke = root->AdoptChild(new OBJECT());
    smoke->robject = Read("RPARTICLE_SYSTEM6", Record6()).release();
    smoke->robject->name = "smoke";
    OBJECT* holder = root->AdoptChild(new OBJECT());
    GCPTR<VFS::ISTREAM> stream(
        new SCENE_TESTING::BYTES_ISTREAM(FieldRecord(0.5f, {0, 1}), {"smo*", "smoke"}));
    holder->robject = REGISTRY::CreateRecord<ROBJECT>("ROBJECT", "RPFF_WINDAGE6", stream);
    EXPECT_EQ(holder->robject->GetTypeName(), "RFORCE_FIELD6");
    holder->robject->Attach(nullptr, holder);
    holder->robject->Attach(nullptr, holder);  // resolved once
    EXPECT_EQ(static_cast<RPARTICLE_SYSTEM*>(smoke->robject)->system->particles.forceFields.Count(), 2);

    // 22 bytes end one byte before the first index is complete, since 19 + 4 = 23.
    EXPECT_NE(ErrorOf("RPFF_WIND6", FieldRecord(1, {0, 1}).substr(0, 22)), "");
    std::string lying = FieldRecord(1, {});
    // The count promises 30000 names while no index follows, so the reader has to notice the end
    // of the data.
    const std::int16_t many = 30000;
    std::memcpy(&lying[17], &many, 2);
    EXPECT_NE(ErrorOf("RPFF_LIFT6", lying), "");
}

namespace {

// The particle simulation lives below the scene; the scene's force fields
// fill its global-field cell at start-up.
TEST(ParticleGlobalFieldsTest, TheSceneInstallsItsGravityAndWorldWind) {
    const GLOBAL_PARTICLE_FIELDS& fields = GlobalParticleFields();
    ASSERT_NE(fields.planarGravity, nullptr);
    ASSERT_NE(fields.worldWind, nullptr);
    // Addresses are compared, so the particle side must reach the very same field objects as the
    // scene and not equal copies.
    EXPECT_EQ(&fields.planarGravity(), &GlobalPlanarGravity());
    EXPECT_EQ(&fields.worldWind(), &GlobalWorldWind());
}

}  // namespace
