// A played film's rockets, bombs, drop tanks and torpedoes: moved to each
// frame's film time either way, falling, thrust on and off, held running.

#include <gtest/gtest.h>

#include "mission/weapons/replayed_stores.h"

namespace {

constexpr float kG = REPLAYED_STORE::kGravityPerStep;

void ExpectAt(const REPLAYED_STORE& store, const VECTOR3& at) {
    EXPECT_NEAR(store.WorldPosition().x, at.x, 1e-3f);
    EXPECT_NEAR(store.WorldPosition().y, at.y, 1e-3f);
    EXPECT_NEAR(store.WorldPosition().z, at.z, 1e-3f);
}

// Given at 1000 ms at (0, 0, 500) with 100 m/s north: ten steps are 0.2 s.
TEST(ReplayedStores, AStoreMovesToTheFilmTimeEitherWayAlongItsPath) {
    struct CASE {
        const char* name;
        VECTOR3 acceleration;  // per step
        std::int32_t time;
        VECTOR3 position;
    };
    const CASE cases[] = {
        {"a bomb at its birth", {0, 0, -kG}, 1000, {0, 0, 500}},
        // z: -a n^2 / 2 x 0.02 with n = 10.
        {"a bomb ten steps on", {0, 0, -kG}, 1200, {0, 20, 500 - 0.5f * kG * 100 * 0.02f}},
        {"a bomb played back", {0, 0, -kG}, 800, {0, -20, 500 - 0.5f * kG * 100 * 0.02f}},
        {"a rocket's thrust", {0, 2, -kG}, 1200, {0, 20 + 0.5f * 2 * 100 * 0.02f, 500 - kG * 100 * 0.01f}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        REPLAYED_STORE store(WEAPON_FILM_KIND::BOMB, 3, {0, 0, 500}, {0, 100, 0}, c.acceleration, 1000);
        store.MoveTo(c.time);
        ExpectAt(store, c.position);
    }
}

// A burn-out at 1200 ms: on from where the thrust left it, at the speed it
// had, then gravity alone; played back through it, the same places.
TEST(ReplayedStores, ARocketsBurnOutLeavesItGravityFromWhereItWas) {
    REPLAYED_STORE rocket(WEAPON_FILM_KIND::ROCKET, 1, {0, 0, 500}, {0, 100, 0}, {0, 2, 0}, 1000);
    rocket.MoveTo(1200);
    const VECTOR3 atBurnOut = rocket.WorldPosition();
    EXPECT_NEAR(rocket.WorldVelocity().y, 120.0f, 1e-3f);
    rocket.Accelerate({0, 0, -kG}, 1200);
    rocket.MoveTo(1400);
    ExpectAt(rocket, {0, atBurnOut.y + 120 * 0.2f, 500 - 0.5f * kG * 100 * 0.02f});
    rocket.MoveTo(1200);
    ExpectAt(rocket, atBurnOut);
}

// A torpedo's run holds it in the water where the record put it; backwards
// past the run it is back on the fall it was born on.
TEST(ReplayedStores, ARunningTorpedoIsHeldAndBackwardsFallsAgain) {
    REPLAYED_STORE torpedo(WEAPON_FILM_KIND::TORPEDO, 2, {0, 0, 50}, {0, 80, 0}, {0, 0, -kG}, 0);
    torpedo.Hold({5, 300, 0}, 2000);
    torpedo.MoveTo(4000);
    EXPECT_TRUE(torpedo.Held());
    ExpectAt(torpedo, {5, 300, 0});
    torpedo.Release();
    torpedo.MoveTo(200);
    ExpectAt(torpedo, {0, 16, 50 - 0.5f * kG * 100 * 0.02f});
}

// One store per kind and number; the playing list lets go when it goes.
TEST(ReplayedStores, AKindAndNumberHoldOneStoreAndTheListLeavesThePlayingOne) {
    {
        REPLAYED_STORES stores;
        REPLAYED_STORES::SetPlaying(&stores);
        stores.Add(REPLAYED_STORE(WEAPON_FILM_KIND::BOMB, 3, {0, 0, 0}, {}, {}, 0));
        stores.Add(REPLAYED_STORE(WEAPON_FILM_KIND::BOMB, 3, {5, 0, 0}, {}, {}, 0));
        stores.Add(REPLAYED_STORE(WEAPON_FILM_KIND::ROCKET, 3, {0, 0, 0}, {}, {}, 0));
        ASSERT_EQ(stores.Count(), 2);
        EXPECT_EQ(stores.Count(WEAPON_FILM_KIND::BOMB), 1);
        EXPECT_EQ(stores.Find(WEAPON_FILM_KIND::BOMB, 3)->WorldPosition().x, 5.0f);
        stores.Remove(WEAPON_FILM_KIND::BOMB, 3);
        EXPECT_EQ(stores.Find(WEAPON_FILM_KIND::BOMB, 3), nullptr);
        EXPECT_NE(stores.Find(WEAPON_FILM_KIND::ROCKET, 3), nullptr);
        EXPECT_EQ(REPLAYED_STORES::Playing(), &stores);
    }
    EXPECT_EQ(REPLAYED_STORES::Playing(), nullptr);
}

}  // namespace
