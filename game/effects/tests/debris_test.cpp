// Debris bursts on a fake clock and the recording renderer: the burst a hit
// queues by type and camera distance, the ring of 1024 slots, the fixed
// 20 ms steps, the restart after all debris is removed, the fragments kept
// in place while their owner turns, and the owner's object in a fake
// world's scene list as the program's smoke sources make it.

#include <gtest/gtest.h>

#include <cmath>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "effects/debris_owner.h"
#include "effects/debris_system.h"
#include "effects/smoke_sources.h"
#include "effects_test_support.h"
#include "render/shaders/standard_material.h"
#include "scene/objects/scene_object.h"
#include "world/testing/fake_world_queries.h"

namespace {

using EFFECTS::VEX_DEBRIS_SYSTEM;
using EFFECTS_TESTING::FakeNow;

// Gravity's share of one 20 ms step: 9.81 times 0.02 s squared, about 0.003924. Velocities here
// are distances per step, not per second, so this is taken straight off the velocity's z once a
// step.
constexpr float kGravityStep = 9.81f * 0.0004f;

// The base set-up runs first and its tear-down last, so the renderer and the fake clock outlast
// the queries and the world installed here.
class Debris : public EFFECTS_TESTING::RENDERED {
protected:
    void SetUp() override {
        RENDERED::SetUp();
        // Fragment shapes, speeds and lives are random. The fixed seed makes them repeat, which
        // lower bounds such as more than 900 of 1000 or 150 of 200 fragments count on.
        GAME::TABLE_RANDOM::Seed(12345);
        queries_.worldLoaded = [] { return true; };
        // The lambda reads camera_ when it is called, so a test may move the camera after SetUp
        // and before the hit.
        queries_.cameraPosition = [this] { return camera_; };
        GAME::Install<WORLD_QUERIES>(queries_);
        OBJECT_WORLD::SetCurrent(&world_);
    }
    void TearDown() override {
        // The current world is a bare pointer to a member of this fixture; left set, it would
        // dangle once the fixture is destroyed.
        OBJECT_WORLD::SetCurrent(nullptr);
        GAME::Remove<WORLD_QUERIES>();
        RENDERED::TearDown();
    }
    VECTOR3 camera_{0, 0, 0};
    GAME_TESTING::FAKE_WORLD_QUERIES queries_;
    EFFECTS_TESTING::FAKE_OBJECT_WORLD world_;
};

// Rows hold the turned axes and row 3 the place, for points multiplied as row vectors. The turn is
// in radians about z: with a quarter turn the local point (1, 0, 0) lands at (x, y + 1, z).
MATRIX4 Placed(float x, float y, float z, float turn = 0.0f) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[0][0] = std::cos(turn), m.m[0][1] = std::sin(turn);
    m.m[1][0] = -std::sin(turn), m.m[1][1] = std::cos(turn);
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

// One frame of the system at the world matrix, drawn when anything lives.
bool Frame(VEX_DEBRIS_SYSTEM& system, const MATRIX4& world) {
    MATRIX4 inverse;
    MatrixInverse(inverse, world);
    // Fragments are kept in the owner's frame, while world points and the fall are given in the
    // world's, so Update needs the matrix both ways. Its result is false when nothing lives, and
    // Draw is then left out.
    const bool alive = system.Update(world, inverse);
    if (alive)
        system.Draw();
    return alive;
}

// Adds up the flags of the slots themselves, as a check on the running total behind LiveCount. The
// sum is a count as long as a live slot holds exactly 1.
int AliveSlots(const VEX_DEBRIS_SYSTEM& system) {
    int alive = 0;
    for (const VEX_DEBRIS_SYSTEM::PARTICLE& p : system.Particles()) alive += p.alive;
    return alive;
}

VECTOR3 InWorld(const VECTOR3& v, const MATRIX4& world) {
    VECTOR3 out;
    TransformPoint(out, v, world);
    return out;
}

// Size is a base per type, 0.35 or 0.5, times a scale of 1, 2 or 3 at distances 50, 300 and 600:
// type 0 at 600 gives 0.35 * 3 = 1.05. The count depends on the type alone, 5 or 10.
TEST_F(Debris, AHitQueuesABurstByTypeGrowingWithTheCameraDistance) {
    struct CASE {
        float distance;
        int type;
        float size;
        int count;
    };
    const CASE cases[] = {{50, 0, 0.35f, 5},  {50, 1, 0.5f, 10},  {300, 0, 0.7f, 5},
                          {300, 1, 1.0f, 10}, {600, 0, 1.05f, 5}, {600, 1, 1.5f, 10}};
    for (const CASE& c : cases) {
        // A new owner for each case, since bursts stay queued until a frame runs and the check
        // wants exactly one.
        EFFECTS::DEBRIS_OWNER owner(nullptr);
        owner.SetMatrix(Placed(1000, 2000, 300));
        // Puts the camera exactly the case's distance from the owner's origin along y. The hit
        // point is local to the owner and plays no part in this distance.
        camera_ = VECTOR3{1000, 2000 + c.distance, 300};
        const VECTOR3 point{1, 2, 3};
        owner.AddHit(c.type, point, nullptr);
        ASSERT_NE(owner.System(), nullptr);
        ASSERT_EQ(owner.System()->Bursts().size(), 1u);
        const VEX_DEBRIS_SYSTEM::ORG_INFO& burst = owner.System()->Bursts()[0];
        EXPECT_NEAR(burst.size, c.size, 1e-5f) << c.distance << " type " << c.type;
        EXPECT_EQ(burst.count, c.count);
        EXPECT_EQ(burst.speed, 1.0f);
        EXPECT_FLOAT_EQ(burst.drag, 0.94f);
        EXPECT_EQ(burst.shortestLife, 800);
        EXPECT_EQ(burst.longestLife, 1200);
        // 0 marks a point already in the owner's frame, which is stored unchanged; 1 would have it
        // taken there from the world.
        EXPECT_EQ(burst.transform, 0);
        EXPECT_EQ(burst.origin.z, 3.0f);
    }
    // Just under 100 the scale is still 1, and at 500 it has already reached the 3 that the cases
    // at 600 expect.
    EXPECT_FLOAT_EQ(EFFECTS::DebrisDistanceScale(99.9f), 1.0f);
    EXPECT_FLOAT_EQ(EFFECTS::DebrisDistanceScale(500.0f), 3.0f);
}

// No SetMatrix comes before the hit, so the place must come from the model. The camera is 50 from
// it, giving scale 1 and size 0.5; measured from the world's origin the distance would be 5050 and
// the size larger.
TEST_F(Debris, TheFirstHitIsScaledByTheOwnersPlaceNotTheOrigin) {
    OBJECT model(Placed(5000, 0, 0));
    EFFECTS::DEBRIS_OWNER owner(&model);
    camera_ = VECTOR3{5050, 0, 0};
    owner.AddHit(1, VECTOR3{0, 0, 0}, nullptr);
    EXPECT_NEAR(owner.System()->Bursts()[0].size, 0.5f, 1e-5f);
}

TEST_F(Debris, AnUnknownTypeIsFatal) {
    EFFECTS::DEBRIS_OWNER owner(nullptr);
    // Must be alive during AddHit: while it is, a fatal error arrives as a std::runtime_error that
    // the test can catch and read.
    EFFECTS_TESTING::CATCH_FATAL fatal;
    try {
        owner.AddHit(2, VECTOR3{0, 0, 0}, nullptr);
        FAIL() << "no fatal error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Unknown DebrisType in DEBRIS_OWNER::AddHit()"),
                  std::string::npos)
            << error.what();
    }
}

TEST_F(Debris, TheRingKeeps1024SlotsAndOverwritesTheOldest) {
    VEX_DEBRIS_SYSTEM system;
    system.AddBurst(1.0f, 1000, 1.0f, 0.94f, 800, 1200, VECTOR3{0, 0, 0}, 0);
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    ASSERT_EQ(system.Particles().size(), 1024u);
    // The ring starts at 0 and nothing has died yet, so the next free position equals the number
    // thrown. Dropped triangles use up no slot, which leaves it somewhat under 1000 at times.
    const int first = system.RingPosition();
    ASSERT_GT(first, 900) << "few degenerate triangles at size 1";
    EXPECT_EQ(system.LiveCount(), first);
    system.AddBurst(1.0f, 100, 1.0f, 0.94f, 800, 1200, VECTOR3{0, 0, 0}, 0);
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    // Undoes the wrap: going from 980 to 54, for example, gives (54 - 980 + 1024) % 1024 = 98
    // fragments added.
    const int added = (system.RingPosition() - first + 1024) % 1024;
    // Asserted rather than expected, because the checks below mean something only if the second
    // burst ran past the last slot.
    ASSERT_GT(first + added, 1024) << "the ring wrapped";
    EXPECT_LT(system.RingPosition(), first);
    // Overwriting a live fragment must not raise the total: one goes as one comes, so it stops at
    // the ring's size.
    EXPECT_EQ(system.LiveCount(), 1024);
    EXPECT_EQ(AliveSlots(system), system.LiveCount());
    EXPECT_EQ(system.VerticesDrawn(), 3 * 1024);
    // Update turns queued bursts into fragments and empties the queue; a burst left there would be
    // thrown again in the next frame.
    EXPECT_TRUE(system.Bursts().empty());
}

TEST_F(Debris, FragmentsAreSmallTrianglesAroundTheHitWithUnitNormals) {
    VEX_DEBRIS_SYSTEM system;
    system.AddBurst(0.5f, 200, 1.0f, 0.94f, 800, 1200, VECTOR3{10, 20, 30}, 0);
    // A world point is taken into the object's frame.
    system.AddBurst(0.5f, 200, 1.0f, 0.94f, 800, 1200, VECTOR3{110, 0, 0}, 1);
    const std::uint32_t spawned = FakeNow();
    // With the owner at x = 100, the second burst's world point (110, 0, 0) becomes (10, 0, 0) in
    // its frame.
    ASSERT_TRUE(Frame(system, Placed(100, 0, 0)));
    int near = 0, far = 0;
    for (const VEX_DEBRIS_SYSTEM::PARTICLE& p : system.Particles()) {
        if (p.alive == 0)
            continue;
        // The bursts lie at z 30 and z 0 and reach 0.25 at most from there, so 15 parts them
        // clearly. Positions can be checked against the origin since the frame that throws
        // fragments doesn't step them.
        const VECTOR3 origin = p.a.z > 15 ? VECTOR3{10, 20, 30} : VECTOR3{10, 0, 0};
        ++(p.a.z > 15 ? near : far);
        for (const VECTOR3* v : {&p.a, &p.b, &p.c}) {
            // A burst's size is the full width of the box around its origin, so at size 0.5 a
            // corner may be 0.25 away on each axis.
            EXPECT_LE(std::fabs(v->x - origin.x), 0.25f);
            EXPECT_LE(std::fabs(v->y - origin.y), 0.25f);
            EXPECT_LE(std::fabs(v->z - origin.z), 0.25f);
        }
        EXPECT_NEAR(p.normal.x * p.normal.x + p.normal.y * p.normal.y + p.normal.z * p.normal.z, 1.0f, 1e-4f);
        const float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y +
                                      p.velocity.z * p.velocity.z);
        EXPECT_LE(speed, 1.0f);
        // Death times are signed while the clock is unsigned; the cast keeps the subtraction
        // signed, so a life that came out negative would show as such.
        const std::int32_t life = p.deathTime - static_cast<std::int32_t>(spawned);
        EXPECT_GE(life, 800);
        EXPECT_LE(life, 1200);
    }
    // Degenerate candidates are dropped, so a burst may come short.
    EXPECT_GT(near, 150);
    EXPECT_LE(near, 200);
    EXPECT_GT(far, 150);
    EXPECT_LE(far, 200);
}

TEST_F(Debris, StepsAre20MsAndTheRestWaits) {
    VEX_DEBRIS_SYSTEM system;
    system.AddBurst(0.5f, 10, 1.0f, 0.94f, 800, 1200, VECTOR3{0, 0, 0}, 0);
    const std::int32_t start = static_cast<std::int32_t>(FakeNow());
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    EXPECT_EQ(system.LastStep(), start);
    // A copy, as the next frames change the particles in place.
    std::vector<VEX_DEBRIS_SYSTEM::PARTICLE> before = system.Particles();
    // 15 ms is less than one step, so nothing moves and LastStep stays put. Moving LastStep here
    // would lose the 15 ms, and at short frames the debris would hang still.
    FakeNow() += 15;
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    EXPECT_EQ(system.LastStep(), start);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(system.Particles()[i].a.x, before[i].a.x);
    FakeNow() += 50;  // 65 ms after the last step
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    EXPECT_EQ(system.LastStep(), start + 60) << "three steps, 5 ms kept";
    for (std::size_t i = 0; i < before.size(); ++i) {
        const VEX_DEBRIS_SYSTEM::PARTICLE& p = before[i];
        if (p.alive == 0)
            continue;
        // Repeats the step in its exact order: drag, then gravity, then the move with the new
        // velocity. Damping after gravity or moving first would give other places. The matrix is
        // the identity, so local z is also the world's vertical.
        VECTOR3 v = p.velocity, a = p.a;
        for (int step = 0; step < 3; ++step) {
            v = VECTOR3{v.x * p.drag, v.y * p.drag, v.z * p.drag - kGravityStep};
            a = VECTOR3{a.x + v.x, a.y + v.y, a.z + v.z};
        }
        EXPECT_NEAR(system.Particles()[i].a.x, a.x, 1e-5f);
        EXPECT_NEAR(system.Particles()[i].a.z, a.z, 1e-5f);
        EXPECT_NEAR(system.Particles()[i].velocity.z, v.z, 1e-6f);
    }
}

TEST_F(Debris, FragmentsDieAtTheirDeathTimeAndAreNoLongerDrawn) {
    VEX_DEBRIS_SYSTEM system;
    system.AddBurst(0.5f, 50, 1.0f, 0.94f, 800, 1200, VECTOR3{0, 0, 0}, 0);
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    const int spawned = system.LiveCount();
    // Lives run from 800 to 1200 ms. The clock is read at 780, when all live, at 1020, when some
    // have died, and at 1220, when none can be left.
    FakeNow() += 780;
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    EXPECT_EQ(system.LiveCount(), spawned) << "none lives shorter than 800 ms";
    FakeNow() += 240;
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    EXPECT_LT(system.LiveCount(), spawned);
    EXPECT_GT(system.LiveCount(), 0);
    EXPECT_EQ(AliveSlots(system), system.LiveCount());
    EXPECT_EQ(system.VerticesDrawn(), 3 * system.LiveCount());
    FakeNow() += 200;
    EXPECT_FALSE(Frame(system, MATRIX4::Identity));
    EXPECT_EQ(system.LiveCount(), 0);
}

TEST_F(Debris, AfterRemovingAllDebrisNothingDrawsAndTheClockRestartsAtTheNextBurst) {
    EFFECTS::DEBRIS_OWNER owner(nullptr);
    owner.AddHit(1, VECTOR3{0, 0, 0}, nullptr);
    // The reference is used to the end of the test: removing the debris clears this system but
    // keeps it, and the later hit queues into the same one.
    VEX_DEBRIS_SYSTEM& system = *owner.System();
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    owner.RemoveAllDebris();
    EXPECT_EQ(system.LiveCount(), 0);
    EXPECT_EQ(system.RingPosition(), 0);
    EXPECT_EQ(AliveSlots(system), 0);
    FakeNow() += 40;
    EXPECT_FALSE(Frame(system, MATRIX4::Identity));
    // A jump of ten seconds, then a burst: it starts where it was thrown.
    FakeNow() += 10000;
    owner.AddHit(1, VECTOR3{0, 0, 50}, nullptr);
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    // The idle time is not made up. Catching up ten seconds would mean 500 steps at once, and the
    // new fragments would have fallen far from z = 50.
    EXPECT_EQ(system.LastStep(), static_cast<std::int32_t>(FakeNow()));
    for (const VEX_DEBRIS_SYSTEM::PARTICLE& p : system.Particles()) {
        if (p.alive != 0) {
            EXPECT_NEAR(p.a.z, 50.0f, 0.25f);
        }
    }
}

// The owner turns 90 degrees about the vertical and moves between frames;
// the fragments (thrown without speed) stay where they were in the world
// but for their fall, in one step or spread over three.
TEST_F(Debris, FragmentsStayInTheWorldWhileTheirOwnerTurnsAndMoves) {
    for (const int steps : {1, 3}) {
        VEX_DEBRIS_SYSTEM system;
        // Speed 0 leaves gravity as the one thing that moves a fragment in the world.
        system.AddBurst(0.5f, 10, 0.0f, 0.94f, 800, 1200, VECTOR3{3, 0, 0}, 0);
        const MATRIX4 before = Placed(100, 200, 50);
        ASSERT_TRUE(Frame(system, before));
        // Filled from live slots in ring order and read back below in the same order. That holds
        // because no burst is added and none dies within 60 ms.
        std::vector<VECTOR3> places;
        for (const VEX_DEBRIS_SYSTEM::PARTICLE& p : system.Particles())
            if (p.alive != 0)
                places.push_back(InWorld(p.a, before));
        ASSERT_FALSE(places.empty());
        FakeNow() += 20 * steps;
        const MATRIX4 after = Placed(130, 190, 52, 3.14159265f / 2);
        ASSERT_TRUE(Frame(system, after));
        float fall = 0.0f, v = 0.0f;
        // From rest the speeds are about 0.0039, 0.0076 and 0.0111, so three steps fall about
        // 0.0226 in all.
        for (int s = 0; s < steps; ++s) v = v * 0.94f + kGravityStep, fall += v;
        std::size_t i = 0;
        for (const VEX_DEBRIS_SYSTEM::PARTICLE& p : system.Particles()) {
            if (p.alive == 0)
                continue;
            // The owner rose from z 50 to 52 and shifted by (30, -10), so a fragment carried along
            // with it would miss these places by far more than the tolerance.
            const VECTOR3 now = InWorld(p.a, after);
            EXPECT_NEAR(now.x, places[i].x, 1e-3f) << steps << " steps";
            EXPECT_NEAR(now.y, places[i].y, 1e-3f) << steps << " steps";
            EXPECT_NEAR(now.z, places[i].z - fall, 1e-3f) << steps << " steps";
            ++i;
        }
    }
}

TEST_F(Debris, TheDrawIsOneGreyStandardTriangleList) {
    VEX_DEBRIS_SYSTEM system;
    system.AddBurst(0.5f, 10, 1.0f, 0.94f, 800, 1200, VECTOR3{0, 0, 0}, 0);
    RENDER_TESTING::CallLog().Clear();
    ASSERT_TRUE(Frame(system, MATRIX4::Identity));
    // All fragments go out in a single call, however many there are.
    EXPECT_EQ(RENDER_TESTING::CallLog().StartingWith("RenderGeometric").size(), 1u);
    EXPECT_EQ(system.VerticesDrawn(), 3 * system.LiveCount());
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    ASSERT_NE(renderer, nullptr);
    // This shader is made just to receive the material; the one used by the frame above isn't
    // inspected.
    GCPTR<RENDER::SHADER> shader = renderer->CreateShader("STANDARD", nullptr);
    ASSERT_TRUE(shader);
    EFFECTS::SetDebrisMaterial(*shader);
    const auto* standard = dynamic_cast<RENDER::SHADER_STANDARD*>(shader.Get());
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->material.colors[1][0], 0.5f);
    EXPECT_EQ(standard->material.colors[1][3], 1.0f);
    EXPECT_EQ(standard->material.colors[0][0], 0.0f);
    EXPECT_EQ(standard->material.twoSided, 1);
    EXPECT_EQ(standard->material.shadingLetter, 80);
    EXPECT_EQ(standard->material.maps.Count(), 16);
}

TEST_F(Debris, TheProgramsDebrisEntersTheSceneOnceFollowsItsOwnerAndGoesWithIt) {
    EFFECTS::GAME_SMOKE_SOURCES sources;
    OBJECT model(Placed(10, 20, 30));
    DEBRIS_INTERFACE* debris = sources.MakeDebris(&model);
    ASSERT_NE(debris, nullptr);
    debris->AddHit(0, VECTOR3{0, 0, 0}, nullptr);
    // The cast is unchecked and relies on MakeDebris handing out a DEBRIS_OWNER.
    auto* owner = static_cast<EFFECTS::DEBRIS_OWNER*>(debris);
    OBJECT* object = owner->Object();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->robject->GetTypeName(), CORE::STRING("VEX_R_DS"));
    EXPECT_EQ(object->robject->name, CORE::STRING("Debris"));
    // The hit creates the object but doesn't list it; that takes AddToScene, and a second call
    // must not list it twice.
    EXPECT_FALSE(world_.Lists(object));
    debris->AddToScene();
    debris->AddToScene();
    EXPECT_EQ(world_.listed.size(), 1u);
    debris->SetMatrix(Placed(40, 50, 60));
    EXPECT_EQ(object->localMatrix.m[3][0], 40.0f);
    // A clone carries a copy of the system.
    std::unique_ptr<ROBJECT> clone(object->robject->Clone());
    auto* cloned = dynamic_cast<EFFECTS::VEX_R_DEBRIS_SYSTEM*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    ASSERT_NE(cloned->System(), nullptr);
    EXPECT_NE(cloned->System(), owner->System());
    // No frame has run, so the burst is still queued and the copy must carry it in a system of its
    // own.
    EXPECT_EQ(cloned->System()->Bursts().size(), 1u);
    // Release takes the object out of the scene and drops it, but the owner itself lives on until
    // DeleteReleasedSmokeObjects. The check of owner->Object() must therefore come before that
    // call; afterwards both pointers dangle.
    debris->Release();
    EXPECT_TRUE(world_.listed.empty());
    EXPECT_EQ(owner->Object(), nullptr);
    sources.DeleteReleasedSmokeObjects();
    EXPECT_TRUE(sources.Debris().empty());
}

}  // namespace
