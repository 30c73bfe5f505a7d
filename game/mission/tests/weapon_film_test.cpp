/*
 * Adds projectiles to a live set and clears it again, while a recording film writes each filmed
 * birth and death down as a string. Numbers are given in order of birth from 0, and a death
 * repeats the number and kind of its birth. The film is not passed to the projectiles but found
 * through GAME, so removing it there stops the filming.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flight/testing/fake_cylinder_body.h"
#include "mission/core/mission_registry.h"
#include "mission/testing/fake_projectile_world.h"
#include "mission/testing/fake_weapon_film.h"
#include "mission/weapons/bomb.h"
#include "mission/weapons/live_projectiles.h"
#include "mission/weapons/projectile.h"
#include "mission/weapons/rocket.h"
#include "mission/weapons/torpedo.h"
#include "mission/weapons/world_projectile_world.h"

namespace {

using FLIGHT_TESTING::FAKE_CYLINDER_BODY;
using Strings = std::vector<std::string>;

SHOT_RECORD Shot(std::int32_t flags) {
    SHOT_RECORD record;
    record.shooterType = 6;
    record.bodyFlags = flags;
    // At 600 a second the test expects 12 per step, which makes 50 steps a second.
    record.muzzleSpeed = 600.0f;
    record.lifeSeconds = 10.0f;
    record.sizeA = 0.1f;
    record.sizeB = 1.0f;
    return record;
}

// Body axes hold the height in the second place, so this rocket starts 3000 up and flies level.
PHYS_ROUND_BODY Rocket() {
    PHYS_ROUND_BODY body;
    const double at[3] = {0.0, 3000.0, 0.0};
    const VECTOR3 d{0.0f, 0.0f, 1.0f};
    body.LaunchAtSpeed(kBodyRocket | kBodyExplosive, 50.0f, 100.0f, at, &d, 300.0f);
    body.SetLifeTime(20.0f);
    body.Ignite(5000.0f, 2.0f);
    return body;
}

// The world, the film and the registry are declared before the live set, so they still exist when
// the remaining projectiles are destroyed.
class WeaponFilm : public testing::Test {
protected:
    FAKE_PROJECTILE_WORLD world;  // high above everything
    MISSION_TESTING::RECORDING_WEAPON_FILM film;
    NO_REGISTRY_SERVICES services;
    CELL_TABLE planeCells{17}, projectileCells{17};
    MISSION_REGISTRY registry{services, planeCells, projectileCells};
    LIVE_PROJECTILES live{registry, projectileCells};
};

TEST_F(WeaponFilm, OnlyTracerRoundsAreFilmedAndTheirDeathsGoWithTheirNumbers) {
    auto& tracer = live.Add(std::make_unique<PROJECTILE>(world, nullptr, VECTOR3{0, 0, 500}, VECTOR3{1, 0, 0},
                                                         VECTOR3{0, 0, 0}, Shot(PROJECTILE::kShotTracer)));
    // A round without the tracer flag joins the live set but takes no film number and leaves no
    // death in the list.
    live.Add(std::make_unique<PROJECTILE>(world, nullptr, VECTOR3{0, 0, 500}, VECTOR3{1, 0, 0},
                                          VECTOR3{0, 0, 0}, Shot(0)));
    EXPECT_TRUE(tracer.filmSlot.Filmed());
    ASSERT_EQ(1u, film.samples.size());
    const WEAPON_FILM_SAMPLE& born = film.samples[0];
    EXPECT_EQ(WEAPON_FILM_KIND::BULLET, born.kind);
    EXPECT_EQ(0, born.tracerClass);
    EXPECT_NEAR(500.0f, born.position[2], 1e-3f);
    // Distance per step in world axes.
    EXPECT_NEAR(12.0f, born.velocity[0], 1e-3f);
    live.Clear();
    EXPECT_EQ((Strings{"birth 0 kind 0", "death 0 kind 0"}), film.calls);
}

TEST_F(WeaponFilm, ARocketBurningOutAndOneLeavingBurningAreBothFilmed) {
    // Only this rocket is stepped until its motor stops; the other is never updated and keeps
    // burning.
    auto& spent = live.Add(std::make_unique<ROCKET>(world, Rocket(), nullptr, nullptr, 2, 7));
    auto& burning = live.Add(std::make_unique<ROCKET>(world, Rocket(), nullptr, nullptr, 1, 3));
    while (spent.MotorBurning()) spent.Update();
    // The program's world tells the film of the burn-out step only; one
    // leaving with its motor burning is filmed so by its death.
    WORLD_PROJECTILE_WORLD programWorld;
    programWorld.MotorBurnedOut(spent);
    // Reported in the same way, but with the motor still burning it must add no "burnt out" line.
    programWorld.MotorBurnedOut(burning);
    live.Clear();
    EXPECT_EQ((Strings{"birth 0 kind 1", "birth 1 kind 1", "burnt out 0", "death 0 kind 1",
                       "death 1 kind 1 burning"}),
              film.calls);
    // Row and column are the last two constructor arguments, here 2 and 7.
    EXPECT_EQ(2, film.samples[0].row);
    EXPECT_EQ(7, film.samples[0].column);
}

TEST_F(WeaponFilm, BombsDropTanksAndTorpedoesAreFilmedAsTheirKinds) {
    FAKE_CYLINDER_BODY body;
    body.position = {0, 400, 0};
    live.Add(std::make_unique<BOMB>(world, body, nullptr, nullptr, 2, 3, false, 0.0f, 3));
    // The flag alone differs from the bomb above and turns kind 2 into kind 3.
    live.Add(std::make_unique<BOMB>(world, body, nullptr, nullptr, 2, 3, true, 0.0f, 3));
    live.Add(std::make_unique<TORPEDO>(world, body, nullptr, nullptr, 1, 0, 0.0f, 3));
    live.Clear();
    EXPECT_EQ((Strings{"birth 0 kind 2", "birth 1 kind 3", "birth 2 kind 4", "death 0 kind 2",
                       "death 1 kind 3", "death 2 kind 4"}),
              film.calls);
    // World axes: the body's height is z.
    EXPECT_NEAR(400.0f, film.samples[0].position[2], 1e-3f);
}

TEST_F(WeaponFilm, NothingIsFilmedWithoutAWeaponFilm) {
    // Must come before the Add, because the birth is filmed when the projectile joins the live
    // set.
    GAME::Remove<WEAPON_FILM>();
    auto& tracer = live.Add(std::make_unique<PROJECTILE>(world, nullptr, VECTOR3{0, 0, 500}, VECTOR3{1, 0, 0},
                                                         VECTOR3{0, 0, 0}, Shot(PROJECTILE::kShotTracer)));
    EXPECT_FALSE(tracer.filmSlot.Filmed());
    live.Clear();
    EXPECT_TRUE(film.calls.empty());
    // Puts the fixture's film back, so that teardown finds it installed as it was at the start.
    GAME::Install<WEAPON_FILM>(film);
}

}  // namespace
