// A played film's ships: their hulls placed by their poses and moved on
// with them, their wakes placed with their ship, foaming from 3 km/h and
// fading below while the film plays forwards, collapsed when it jumps in
// time, left alone while it is held; hull and wake released with their
// ship.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/objects/scene_object.h"
#include "sortie/film/film_ship_models.h"
#include "units/ships/ship_effects.h"
#include "units/ships/ship_types.h"
#include "world/objects/interface_object.h"

namespace {

struct RECORDING_EFFECTS final : AI::SHIP_EFFECTS {
    std::vector<std::string> calls;
    VECTOR3 placed{};
    int AddSmoke(int, const VECTOR3&) override { return -1; }
    void StopSmoke(int) override {}
    void ReleaseSmoke(int) override {}
    void StartSound(int, int, int, const VECTOR3&) override {}
    void StopSound(int) override {}
    int MakeWake(const std::uint8_t*, std::size_t, const VECTOR3&, const VECTOR3&) override {
        calls.push_back("make");
        return 7;
    }
    void PlaceWake(int, const VECTOR3& position, const VECTOR3&) override { placed = position; }
    void FadeWake(int) override { calls.push_back("fade"); }
    void RestartWake(int) override { calls.push_back("restart"); }
    void ResetWake(int) override { calls.push_back("reset"); }
    void ReleaseWake(int) override { calls.push_back("release"); }
    void StartSinking(const char*, const char*, const char*, int, const VECTOR3&, OBJECT*) override {}
};

struct INSTALLED {
    RECORDING_EFFECTS effects;
    INSTALLED() { AI::InstallShipEffects(&effects); }
    ~INSTALLED() { AI::InstallShipEffects(nullptr); }
};

// Hulls made by the fake maker and not yet deleted.
int liveHulls = 0;

struct FAKE_HULL final : INTERFACE_OBJECT {
    FAKE_HULL() : INTERFACE_OBJECT(new OBJECT(), "hull.o6", nullptr, 0, false) { ++liveHulls; }
    ~FAKE_HULL() override { --liveHulls; }
};

std::unique_ptr<INTERFACE_OBJECT> MakeFakeHull(const AI::SHIPINFO&, int) {
    return std::make_unique<FAKE_HULL>();
}

// A type with a wake record of 28 bytes.
struct WAKED_TYPE {
    std::uint8_t file[28] = {};
    AI::SHIPINFO type;
    WAKED_TYPE() {
        type.wake = file;
        type.wakeBytes = sizeof file;
    }
};

VECTOR3 HullPosition(const SORTIE::FILM_SHIP_MODELS& ships, int number) {
    const MATRIX4& m = ships.Hull(number)->Model()->localMatrix;
    return VECTOR3{m.m[3][0], m.m[3][1], m.m[3][2]};
}

TEST(FilmShipModels, TheWakeFoamsFadesCollapsesOnJumpsAndHoldsWhilePaused) {
    INSTALLED installed;
    std::vector<std::string>& calls = installed.effects.calls;
    SORTIE::FILM_SHIP_MODELS wakes(&MakeFakeHull);
    const WAKED_TYPE waked;
    const float slow = 2.9f / 180.0f;  // km/h as distance per 20 ms
    wakes.Create(3, &waked.type, 0.1f);
    ASSERT_EQ(wakes.Wake(3), 7);
    wakes.Place(3, {100.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, false, 1000);

    struct STEP {
        std::int32_t time;
        bool forward;
        float speed;
        const char* call;  // "" for none
    };
    const STEP steps[] = {
        {1000, true, 0.1f, "restart"}, {1040, true, 0.1f, "restart"},
        {1040, true, 0.1f, ""},  // held
        {1080, true, slow, "fade"},    {1060, false, slow, "reset"},
        {1100, true, slow, "fade"},  // backwards, then forwards again
        {1120, true, 0.1f, "restart"}, {9000, true, 0.1f, "reset"},
        {9020, true, 0.1f, "restart"},
    };
    for (const STEP& step : steps) {
        calls.clear();
        wakes.SetSpeed(3, step.speed);
        wakes.Update(step.time, step.forward);
        const std::vector<std::string> expected =
            step.call[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{step.call};
        EXPECT_EQ(calls, expected) << "at " << step.time;
    }
    EXPECT_NEAR(installed.effects.placed.x, 100.0f + 0.1f * (9020 - 1000) / 20.0f, 0.01f)
        << "moved on along its forward axis at its speed";

    EXPECT_NEAR(HullPosition(wakes, 3).x, installed.effects.placed.x, 0.01f) << "the hull with it";

    wakes.Place(3, {5.0f, 6.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, true, 9100);
    wakes.Update(9200, true);
    EXPECT_FLOAT_EQ(wakes.Position(3)[1], 6.0f) << "a still pose holds the ship";
    EXPECT_FLOAT_EQ(HullPosition(wakes, 3).y, 6.0f);

    calls.clear();
    wakes.Destroy(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"fade", "release"}));
    EXPECT_EQ(wakes.Wake(3), -1);
    EXPECT_EQ(liveHulls, 0) << "the hull went with its ship";
}

// The hull takes the pose's whole orientation: a heeling ship's up axis
// and its forward axis are the model's (rows right, forward, up).
TEST(FilmShipModels, TheHullTakesThePosesOrientation) {
    SORTIE::FILM_SHIP_MODELS ships(&MakeFakeHull);
    const AI::SHIPINFO type;
    ships.Create(0, &type, 0.0f);
    const float s = 0.6f, c = 0.8f;  // heeled about its forward axis y
    ships.Place(0, {10.0f, 20.0f, -0.5f}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}, true, 0);
    const MATRIX4& m = ships.Hull(0)->Model()->localMatrix;
    EXPECT_NEAR(m.m[1][1], 1.0f, 1e-5f);
    EXPECT_NEAR(m.m[2][0], s, 1e-5f);
    EXPECT_NEAR(m.m[2][2], c, 1e-5f);
    EXPECT_FLOAT_EQ(m.m[3][2], -0.5f);
    ships.Clear();
    EXPECT_EQ(liveHulls, 0);
    EXPECT_EQ(ships.Hull(0), nullptr);
}

TEST(FilmShipModels, AShipWithoutAWakeOrWithoutEffectsIsFollowedWithoutOne) {
    SORTIE::FILM_SHIP_MODELS wakes(&MakeFakeHull);
    const WAKED_TYPE waked;
    wakes.Create(1, &waked.type, 1.0f);  // no effects installed
    EXPECT_EQ(wakes.Wake(1), -1);
    EXPECT_NE(wakes.Hull(1), nullptr) << "drawn all the same";
    wakes.Place(1, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, false, 0);
    wakes.Update(0, true);
    wakes.Update(40, true);
    EXPECT_FLOAT_EQ(wakes.Position(1)[0], 2.0f);

    INSTALLED installed;
    const AI::SHIPINFO unwaked;
    wakes.Create(2, &unwaked, 1.0f);
    EXPECT_EQ(wakes.Wake(2), -1);
    wakes.Create(3, static_cast<const AI::SHIPINFO*>(nullptr), 1.0f);  // a type the game lacks
    EXPECT_EQ(wakes.Hull(3), nullptr);
    EXPECT_TRUE(installed.effects.calls.empty());
    EXPECT_EQ(wakes.Count(), 3);
    EXPECT_EQ(liveHulls, 2);
    wakes.Clear();
    EXPECT_EQ(wakes.Count(), 0);
    EXPECT_EQ(liveHulls, 0);
}

}  // namespace
