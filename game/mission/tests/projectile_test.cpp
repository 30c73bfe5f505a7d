/*
 * Flies projectiles through a fake world and checks what they leave behind: effects, hits and an
 * ordered list of calls. Many of the tests build a body from flags, mass, speed and a world-axis
 * position, wrap it in a projectile, step it until Update returns false and then read the world.
 * The recording owner is given the world's own call list, so the order of messages is checked
 * along with their content. The last two tests put projectiles under a registry and a cell table,
 * and check that entering, moving and leaving keep film calls, body list and grid in agreement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mission/core/mission_registry.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/projectile.h"
#include "scene/objects/scene_object.h"

namespace {

// A body prepared the way a plane's gun prepares it; position and direction in world axes.
PHYS_SIMPLE_BODY Prepared(std::int32_t flags, float mass, float speed, VECTOR3 position, VECTOR3 direction,
                          float charge = 1.0f) {
    PHYS_SIMPLE_BODY body;
    // The body keeps height as its second axis, so y and z change places in both position and
    // direction: world (0, 0, 500) is handed over as (0, 500, 0). Swapping just one of the two
    // would fire from the right place in the wrong direction.
    const double at[3] = {position.x, position.z, position.y};
    const VECTOR3 d{direction.x, direction.z, direction.y};
    body.LaunchAtSpeed(flags, mass, charge, at, &d, speed);
    // Ten seconds are 500 steps of 0.02 s; a test that needs an earlier or later end sets the life
    // in steps on the projectile.
    body.SetLifeTime(10.0f);
    return body;
}

// Reports whatever object type the test gives it, so the one class serves as a tank, a crater or,
// when placed in the plane cells, a plane.
class GROUND_THING : public INTERFACE_OBJECT {
public:
    GROUND_THING(VECTOR3 at, int type)
        : INTERFACE_OBJECT(new OBJECT(Placed(at)), "o.o6", nullptr, 0, false), type_(type) {}
    int GetObjectType() const override { return type_; }

private:
    static MATRIX4 Placed(VECTOR3 at) {
        MATRIX4 m = MATRIX4::Identity;
        // The translation sits in the fourth row; the rest stays identity, so the object is
        // unrotated.
        m.m[3][0] = at.x, m.m[3][1] = at.y, m.m[3][2] = at.z;
        return m;
    }
    int type_;
};

class Projectile : public testing::Test {
protected:
    // The impact counts are static and outlive a projectile. Without this reset, which impacts are
    // shown would depend on the tests run before.
    void SetUp() override { PROJECTILE::ResetImpactCounters(); }
    // By default the shot has no owner, so a test that checks the owner's messages has to pass
    // &owner itself.
    std::unique_ptr<PROJECTILE> Shot(std::int32_t flags, float mass, float speed, VECTOR3 position,
                                     VECTOR3 direction, int shooterType = 0, int shotMode = 1,
                                     PROJTILE_OWNER* by = nullptr) {
        return std::make_unique<PROJECTILE>(world, Prepared(flags, mass, speed, position, direction), by,
                                            shooterType, shotMode);
    }
    // Returns the number of the update that ended the projectile, that update included: a life of
    // 5 steps gives 5. A projectile still flying after limit updates gives -1 instead of looping
    // on.
    int RunToEnd(PROJECTILE& p, int limit = 20000) {
        for (int steps = 1; steps <= limit; ++steps)
            if (!p.Update())
                return steps;
        return -1;
    }
    FAKE_PROJECTILE_WORLD world;
    // Has to stay below world: members are built in the order they are declared, and this one is
    // built from the world's call list.
    RECORDING_PROJECTILE_OWNER owner{world.calls};
};

TEST_F(Projectile, SettlesStepAndTracerFromTheBody) {
    struct CASE {
        std::int32_t flags;
        float mass;
        float speed;
        float stepLength;
        float tracerLength;
        int tracerClass;
    };
    // The step is speed times 0.02 s, so 700 gives 14. The tracer length is a share of that step,
    // 14 x 0.6 = 8.4, which a tracer round stretches by 1.5, 1.9 or 2.3 as its mass rises. A round
    // without the tracer flag has class -1. The rows at step 16 and mass 0.09 pin the limits:
    // equality stays in the lower band.
    const CASE cases[] = {
        {0, 0.01f, 1000.0f, 20.0f, 10.0f, -1},  // above 16: half
        {0, 0.01f, 500.0f, 10.0f, 7.5f, -1},    // below 12: three quarters
        {0, 0.01f, 700.0f, 14.0f, 8.4f, -1},    // between: 0.6
        {0, 0.01f, 800.0f, 16.0f, 9.6f, -1},    // 16 itself is between
        {PROJECTILE::kShotTracer, 0.01f, 700.0f, 14.0f, 8.4f * 1.5f, 0},
        {PROJECTILE::kShotTracer, 0.05f, 700.0f, 14.0f, 8.4f * 1.9f, 1},
        {PROJECTILE::kShotTracer, 0.1f, 700.0f, 14.0f, 8.4f * 2.3f, 2},
        {PROJECTILE::kShotTracer, 0.09f, 700.0f, 14.0f, 8.4f * 1.9f, 1},  // 0.09 is not above 0.09
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " speed " << c.speed);
        const auto p = Shot(c.flags, c.mass, c.speed, {0, 0, 500}, {1, 0, 0});
        EXPECT_NEAR(p->StepLength(), c.stepLength, 1e-3f);
        EXPECT_NEAR(p->TracerLength(), c.tracerLength, 1e-3f);
        EXPECT_EQ(p->TracerClass(), c.tracerClass);
    }
}

TEST_F(Projectile, ShotModeAndGridFollowTheShooter) {
    struct CASE {
        int shooterType, shotMode, expectedMode;
        bool inGrid;
    };
    // Type 0 keeps mode 1 and turns 3 into 2; the other shooter types tried here end at mode 0
    // whatever was asked for. Of these rows, type 2 is the one kept out of the grid.
    const CASE cases[] = {
        {0, 1, 1, true}, {0, 3, 2, true}, {1, 3, 0, true}, {2, 1, 0, false}, {7, 1, 0, true}};
    for (const CASE& c : cases) {
        const auto p = Shot(0, 0.01f, 800.0f, {0, 0, 500}, {1, 0, 0}, c.shooterType, c.shotMode);
        EXPECT_EQ(p->ShotMode(), c.expectedMode) << c.shooterType << "/" << c.shotMode;
        EXPECT_EQ(p->InGrid(), c.inGrid) << c.shooterType;
    }
}

TEST_F(Projectile, AirBurstShellBurstsAtTheEndOfItsLifeThenTellsTheOwner) {
    auto p = Shot(PROJECTILE::kShotAirBurst | PROJECTILE::kShotExplosive, 0.5f, 800.0f, {0, 0, 500},
                  {1, 0, 0}, 0, 1, &owner);
    // Replaces the life the body came with. At 16 m a step the shell has flown about 80 m by its
    // fifth step, still 500 up, so nothing but its life can end it.
    p->SetLifeSteps(5);
    EXPECT_EQ(RunToEnd(*p), 5);
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.effects[0].kind, 20);
    EXPECT_EQ(world.effects[0].sound, 2);
    EXPECT_FLOAT_EQ(world.effects[0].point.z, 500.0f);  // straight flight: no gravity
    EXPECT_EQ(world.bursts, (std::vector<float>{100.0f, -1.0f}));
    EXPECT_EQ(world.calls, (std::vector<std::string>{"burst", "spent"}));
    // A burst that damages nobody tells the owner first, the end once more.
    world.calls.clear();
    world.burstDamages = false;
    p = Shot(PROJECTILE::kShotAirBurst | PROJECTILE::kShotExplosive, 0.5f, 800.0f, {0, 0, 500}, {1, 0, 0}, 0,
             1, &owner);
    p->SetLifeSteps(5);
    RunToEnd(*p);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"burst", "spent", "spent"}));
}

TEST_F(Projectile, FarReplicaBulletBelowZeroEndsWithoutImpact) {
    owner.replica = true;
    // The camera stands 500 to the side of the shot's path. In the next test it stands at the
    // muzzle, and there the replica's bullet does strike the ground.
    world.camera = {500, 0, 15};
    auto p = Shot(0, 0.01f, 500.0f, {0, 0, 15}, {0, 0, -1}, 0, 1, &owner);
    // At 10 a step from height 15 the bullet is at 5 after one step and near -5 after two, so it
    // ends below the ground rather than on it.
    const int steps = RunToEnd(*p);
    EXPECT_GT(steps, 1);
    EXPECT_LT(p->WorldPosition().z, 0.0f);
    EXPECT_TRUE(world.effects.empty());
    EXPECT_EQ(world.calls, (std::vector<std::string>{"spent"}));
}

TEST_F(Projectile, NearReplicaBulletStrikesTheGround) {
    owner.replica = true;
    world.camera = {0, 0, 15};
    // The tracer flag matters to the effect count: a traced round shows the first impact on a
    // surface, while an untraced one would show nothing until the third.
    auto p = Shot(PROJECTILE::kShotTracer, 0.01f, 500.0f, {0, 0, 15}, {0, 0, -1}, 0, 1, &owner);
    RunToEnd(*p);
    ASSERT_EQ(world.effects.size(), 1u);
    EXPECT_EQ(world.effects[0].kind, 1);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"ground impact"}));
}

// A steep climb with clear terrain 800 units ahead skips the terrain while
// it climbs; once it comes down the terrain stops it again, so a hill
// under its fall ends it (no shot passes through the hill).
TEST_F(Projectile, SteepClimbSkipsTheTerrainUntilItComesDown) {
    owner.player = true;
    // Flat for 1500 units and 100 high beyond. The look 800 ahead finds nothing in the way, yet
    // the later fall comes down on the raised part.
    world.ground = [](float, float y) { return y > 1500.0f ? 100.0f : 0.0f; };
    auto p = Shot(0, 0.01f, 300.0f, {0, 0, 10}, {0, 0.6f, 0.8f}, 0, 1, &owner);
    ASSERT_TRUE(p->ClimbClear());
    // Read after construction, because settling ClimbClear already looks at the terrain ahead; the
    // comparison below is about the steps alone.
    const int queries = world.groundQueries;
    p->SetLifeSteps(3000);  // long enough to fall back below the ground
    // ClimbClear is asked before Update, so the loop stops before the first step that tests the
    // terrain again. Asked the other way round, that step would already have raised the query
    // count.
    int steps = 0;
    while (p->ClimbClear() && p->Update()) ++steps;
    EXPECT_GT(steps, 10);
    EXPECT_EQ(world.groundQueries, queries) << "no terrain test while it climbs";
    EXPECT_LT(RunToEnd(*p), 3000);
    EXPECT_GT(world.groundQueries, queries);
    EXPECT_GT(p->ImpactPoint().y, 1500.0f);
    // Height 100 means that the shot stopped on the raised ground and did not fall through it to
    // zero.
    EXPECT_NEAR(p->ImpactPoint().z, 100.0f, 1e-3f);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"ground impact"}));
}

TEST_F(Projectile, ClimbIntoAHillKeepsTestingTheTerrain) {
    // The hill starts 200 ahead and is 2000 high, so a look 800 ahead meets it and the shortcut is
    // refused. The path gains 4 of height for 3 of distance, less than 280 by y = 200, and so runs
    // into the hill far below its top.
    world.ground = [](float, float y) { return y > 200.0f ? 2000.0f : 0.0f; };
    auto p = Shot(0, 0.01f, 300.0f, {0, 0, 10}, {0, 0.6f, 0.8f}, 0, 1, &owner);
    EXPECT_FALSE(p->ClimbClear());
    RunToEnd(*p);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"ground impact"}));
}

TEST_F(Projectile, ImpactEffectsBySurfaceChargeAndChance) {
    struct CASE {
        int surface;
        std::int32_t flags;
        std::int32_t random;
        int kind, sound;
    };
    const int tracer = PROJECTILE::kShotTracer;
    // The random numbers show both remainders: 5 mod 8 gives 46 + 5 = 51, and 5 mod 2 gives 70 + 1
    // = 71. For -3 they are -3 and -1, which lead to 43 and 69, below the first number of each
    // range.
    const CASE cases[] = {
        {0, tracer, 5, 1, 51},                               // land: 46 + r mod 8
        {2, tracer | PROJECTILE::kShotExplosive, 5, 2, 51},  // live charge
        {1, tracer, 5, 3, 71},                               // water: 70 + r mod 2
        {6, tracer, 4, 3, 70},
        {0, tracer, -3, 1, 43},  // the remainder keeps the sign
        {1, tracer, -3, 3, 69},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "surface " << c.surface << " random " << c.random);
        // Each case needs a fresh count: a traced impact that came second on its surface would not
        // be shown, and the effect count below would be 0.
        PROJECTILE::ResetImpactCounters();
        world.effects.clear();
        world.surface = [&](float, float) { return c.surface; };
        world.random = c.random;
        auto p = Shot(c.flags, 0.01f, 500.0f, {0, 0, 15}, {0, 0, -1});
        RunToEnd(*p);
        ASSERT_EQ(world.effects.size(), 1u);
        EXPECT_EQ(world.effects[0].kind, c.kind);
        EXPECT_EQ(world.effects[0].sound, c.sound);
    }
}

TEST_F(Projectile, ImpactsAreThinnedPerSurface) {
    // Untraced rounds show every third impact, traced ones skip when bit 1 of the count is set.
    const auto shown = [&](std::int32_t flags, int surface) {
        // Captured by value, because the lambda stays in the world after this call returns and the
        // parameter is gone.
        world.surface = [=](float, float) { return surface; };
        // Effects pile up over the shots, so a longer list is the sign that this impact was shown.
        const std::size_t before = world.effects.size();
        auto p = Shot(flags, 0.01f, 500.0f, {0, 0, 15}, {0, 0, -1});
        RunToEnd(*p);
        return world.effects.size() > before;
    };
    // The land count runs 1, 2 and, after the water shot, 3, which is shown and starts the count
    // again. The next plain round makes it 1. Traced rounds share that count: 2 (binary 10) and 3
    // (11) are skipped, 4 (100) is shown. Each line relies on those before it, so their order must
    // stay.
    EXPECT_FALSE(shown(0, 0));
    EXPECT_FALSE(shown(0, 0));
    EXPECT_FALSE(shown(0, 1));  // water counts apart
    EXPECT_TRUE(shown(0, 0));
    EXPECT_EQ(world.effects.back().sound, -1);
    EXPECT_FALSE(shown(0, 0));
    EXPECT_FALSE(shown(PROJECTILE::kShotTracer, 0));  // counts 2 and 3 have bit 1 set
    EXPECT_FALSE(shown(PROJECTILE::kShotTracer, 0));
    EXPECT_TRUE(shown(PROJECTILE::kShotTracer, 0));
}

TEST_F(Projectile, HeavyRoundsShowNoImpact) {
    // At mass 0.01 this first traced impact would be shown, so the mass of 0.4 is what hides it.
    // The owner is told of the impact all the same.
    auto p = Shot(PROJECTILE::kShotTracer, 0.4f, 500.0f, {0, 0, 15}, {0, 0, -1}, 0, 1, &owner);
    RunToEnd(*p);
    EXPECT_TRUE(world.effects.empty());
    EXPECT_EQ(world.calls, (std::vector<std::string>{"ground impact"}));
}

TEST_F(Projectile, NearImpactUsesTheTerrainSegment) {
    world.terrainMeets = true;
    // A quarter above the flat ground, so that the two ways of finding the impact point give
    // different heights: 0.25 from the segment, 0 from the ground.
    world.terrainPoint = {0, 0, 0.25f};
    world.camera = {0, 0, 15};
    auto p = Shot(PROJECTILE::kShotTracer, 0.01f, 500.0f, {0, 0, 15}, {0, 0, -1});
    RunToEnd(*p);
    EXPECT_FLOAT_EQ(p->ImpactPoint().z, 0.25f);
    world.camera = {150, 0, 15};  // 100 or more away: the ground under the end point
    auto q = Shot(PROJECTILE::kShotTracer, 0.01f, 500.0f, {0, 0, 15}, {0, 0, -1});
    RunToEnd(*q);
    EXPECT_FLOAT_EQ(q->ImpactPoint().z, 0.0f);
}

TEST_F(Projectile, GroundObjectsAreHitUnlessOwnedOrCratersOfGroundGuns) {
    struct CASE {
        const char* name;
        int type;
        bool ownerHasPlane;
        bool owned;
        bool hit;
    };
    // An owned object is passed through although its type would otherwise be hit. Type 12 depends
    // on the shooter: hit when the owner has a plane, passed through when it has none.
    const CASE cases[] = {
        {"tank", 7, false, false, true},
        {"own object", 7, true, true, false},
        {"crater, ground gun", 12, false, false, false},
        {"crater, plane", 12, true, false, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        world.calls.clear();
        world.hits.clear();
        // At 500 the first step covers 0 to 10 along x, so an object at 5 and at the shot's own
        // height lies inside it.
        GROUND_THING thing({5, 0, 100}, c.type);
        world.cells.Place(thing.cellNode, 5, 0);
        world.solid = {&thing};
        world.tallest = 200.0f;  // the shot flies within reach of the objects
        owner.plane = c.ownerHasPlane;
        owner.owned = c.owned ? &thing : nullptr;
        auto p = Shot(0, 0.01f, 500.0f, {0, 0, 100}, {1, 0, 0}, 0, 1, &owner);
        p->SetLifeSteps(5);
        RunToEnd(*p);
        EXPECT_EQ(world.hits.size(), c.hit ? 1u : 0u);
        EXPECT_EQ(world.calls,
                  c.hit ? std::vector<std::string>{"target hit"} : std::vector<std::string>{"spent"});
        // The node is part of thing, which is destroyed at the end of this pass, so it must leave
        // the table first.
        world.cells.Remove(thing.cellNode);
    }
}

// Planes are tested before the ground's reach: a shot far above the
// tallest object still strikes a plane in its path, never its own.
TEST_F(Projectile, PlanesAreHitHighAboveTheGroundButNeverTheShootersOwn) {
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own plane" : "another plane");
        world.calls.clear();
        world.hits.clear();
        GROUND_THING plane({5, 0, 3000}, 1);
        // Entered in the plane cells, not the ground cells of the test above, and the tallest
        // height is left alone, so at 3000 only the plane test can find it.
        world.planes.Place(plane.cellNode, 5, 0);
        world.solid = {&plane};
        owner.owned = own ? &plane : nullptr;
        auto p = Shot(0, 0.01f, 500.0f, {0, 0, 3000}, {1, 0, 0}, 0, 1, &owner);
        p->SetLifeSteps(5);
        RunToEnd(*p);
        EXPECT_EQ(world.hits.size(), own ? 0u : 1u);
        EXPECT_EQ(world.calls,
                  own ? std::vector<std::string>{"spent"} : std::vector<std::string>{"target hit"});
        world.planes.Remove(plane.cellNode);
    }
}

TEST_F(Projectile, GroundGunShotFromItsRecord) {
    SHOT_RECORD record;
    record.shooterType = 6;
    record.bodyFlags = PROJECTILE::kShotTracer;
    record.muzzleSpeed = 600.0f;
    record.lifeSeconds = 1000.0f;  // held to 300 s
    record.sizeA = 0.1f;
    record.sizeB = 1.0f;  // size 2 pi b a^3 = 0.00628 -> the lightest tracer
    // The velocity of 100 along the shot adds to the muzzle speed: (600 + 100) x 0.02 = 14 a step.
    PROJECTILE p(world, &owner, {0, 0, 500}, {1, 0, 0}, {100, 0, 0}, record);
    EXPECT_EQ(p.ShooterType(), 6);
    EXPECT_EQ(p.ShotMode(), 0);
    EXPECT_EQ(p.OwnerSide(), 1);
    EXPECT_NEAR(p.StepLength(), 14.0f, 1e-3f);
    EXPECT_EQ(p.TracerClass(), 0);
    // 300 s at 50 steps a second; without the limit, 1000 s would give 50000.
    EXPECT_EQ(p.LifeSteps(), 15000);
}

// Records the registry's film calls.
class FILM_SERVICES : public NO_REGISTRY_SERVICES {
public:
    std::vector<std::string> calls;
    void FilmBirth(INTERFACE_OBJECT&) override { calls.push_back("birth"); }
    void FilmDeath(INTERFACE_OBJECT&) override { calls.push_back("death"); }
};

TEST_F(Projectile, LiveProjectilesEnterStepAndLeaveThroughTheRegistry) {
    FILM_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    // Declared last so that it is destroyed first, ahead of the registry and the tables it was
    // built on.
    LIVE_PROJECTILES live{registry, projectileCells};
    // A tracer round is filmed; a plain one flies without film records.
    PROJECTILE& local = live.Add(Shot(PROJECTILE::kShotTracer, 0.01f, 500.0f, {0, 0, 500}, {1, 0, 0}));
    PROJECTILE& remote = live.Add(Shot(0, 0.01f, 500.0f, {0, 0, 500}, {1, 0, 0}, 2));
    EXPECT_EQ(services.calls, (std::vector<std::string>{"birth"}));
    EXPECT_EQ(projectileCells.NodeCount(), 1);  // the remote plane's shot stays out of the grid
    EXPECT_EQ(registry.movingBodies.Count(), 2);
    // Five steps are used up on ticks 0 to 4 and ten on ticks 0 to 9, so one projectile is left at
    // tick 5 and none after twenty. The list owns both; local is therefore read inside the loop
    // only at tick 0, while it still flies.
    local.SetLifeSteps(5);
    remote.SetLifeSteps(10);
    for (int tick = 0; tick < 20; ++tick) {
        live.StepTick();
        if (tick == 0) {
            EXPECT_EQ(local.cellNode.table, &projectileCells);
        }
        if (tick == 5) {
            EXPECT_EQ(live.Count(), 1);
        }
    }
    EXPECT_EQ(live.Count(), 0);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"birth", "death"}));
    EXPECT_EQ(registry.movingBodies.Count(), 0);
    EXPECT_EQ(projectileCells.NodeCount(), 0);
}

TEST_F(Projectile, LiveProjectilesMoveToTheirCellsAndClear) {
    FILM_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    LIVE_PROJECTILES live{registry, projectileCells};
    PROJECTILE& p = live.Add(
        Shot(PROJECTILE::kShotAirBurst | PROJECTILE::kShotTracer, 0.01f, 1000.0f, {0, 0, 500}, {1, 0, 0}));
    // Copied before stepping, because the index in the node changes as the shot moves.
    const int first = p.cellNode.index;
    for (int tick = 0; tick < 30; ++tick)  // 600 m east: another cell
        live.StepTick();
    EXPECT_NE(p.cellNode.index, first);
    EXPECT_EQ(p.cellNode.index, projectileCells.CellIndex(p.WorldPosition().x, p.WorldPosition().y));
    // The shot has used 30 of its 500 steps, so it is still listed and Remove finds it. p must not
    // be used afterwards.
    EXPECT_TRUE(live.Remove(p));
    EXPECT_EQ(live.Count(), 0);
    live.Add(Shot(PROJECTILE::kShotTracer, 0.01f, 500.0f, {0, 0, 500}, {1, 0, 0}));
    // Clear has to report the death of a shot still in flight, or the second birth on the film
    // would have no end.
    live.Clear();
    EXPECT_EQ(registry.movingBodies.Count(), 0);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"birth", "death", "birth", "death"}));
}

}  // namespace
