// A played film's ships' wakes: placed with their ship and moved on with
// it, foaming from 3 km/h and fading below while the film plays forwards,
// collapsed when it jumps in time, left alone while it is held, released
// with their ship.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sortie/film/film_ship_wakes.h"
#include "units/ships/ship_effects.h"

namespace {

// Stands in for the game's ship effects and logs the wake calls by name, in order. PlaceWake only
// stores its position: it stays out of the log, so the expected lists name just the changes of the
// foam.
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

// Puts the recorder in the global slot for one scope. In the first test it is declared before the
// wakes, so it is still installed when they are destroyed.
struct INSTALLED {
    RECORDING_EFFECTS effects;
    INSTALLED() { AI::InstallShipEffects(&effects); }
    ~INSTALLED() { AI::InstallShipEffects(nullptr); }
};

TEST(FilmShipWakes, TheWakeFoamsFadesCollapsesOnJumpsAndHoldsWhilePaused) {
    INSTALLED installed;
    std::vector<std::string>& calls = installed.effects.calls;
    SORTIE::FILM_SHIP_WAKES wakes;
    const std::uint8_t file[28] = {};
    // One km/h is 1/180 m per 20 ms, so this speed lies just under the 3 km/h limit, while the 0.1
    // used elsewhere is 18 km/h.
    const float slow = 2.9f / 180.0f;  // km/h as distance per 20 ms
    wakes.Create(3, file, sizeof file, 0.1f);
    ASSERT_EQ(wakes.Wake(3), 7);
    wakes.Place(3, {100.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 1000);

    struct STEP {
        std::int32_t time;
        bool forward;
        float speed;
        const char* call;  // "" for none
    };
    // The steps share one ship and build on each other, so their order matters: 1080 to 1060 is a
    // step back, and 1120 to 9000 a leap of 7880 ms, which collapses the wake although the film
    // runs forwards.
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
    // The last speed counts for the whole time since the pose at 1000: 8020 ms are 401 steps of
    // 0.1, giving 140.1. The slow steps in between leave no trace.
    EXPECT_NEAR(installed.effects.placed.x, 100.0f + 0.1f * (9020 - 1000) / 20.0f, 0.01f)
        << "moved on along its forward axis at its speed";

    // Moving on, the ship would stand at 6.5 after these 100 ms.
    wakes.Place(3, {5.0f, 6.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, true, 9100);
    wakes.Update(9200, true);
    EXPECT_FLOAT_EQ(wakes.Position(3)[1], 6.0f) << "a still pose holds the ship";

    calls.clear();
    wakes.Destroy(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"fade", "release"}));
    EXPECT_EQ(wakes.Wake(3), -1);
}

TEST(FilmShipWakes, AShipWithoutAWakeOrWithoutEffectsIsFollowedWithoutOne) {
    SORTIE::FILM_SHIP_WAKES wakes;
    const std::uint8_t file[28] = {};
    wakes.Create(1, file, sizeof file, 1.0f);  // no effects installed
    EXPECT_EQ(wakes.Wake(1), -1);
    wakes.Place(1, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, 0);
    wakes.Update(0, true);
    wakes.Update(40, true);
    EXPECT_FLOAT_EQ(wakes.Position(1)[0], 2.0f);

    // Effects are present now, so it is the null file alone that keeps ship 2 without a wake.
    INSTALLED installed;
    wakes.Create(2, nullptr, 0, 1.0f);
    EXPECT_EQ(wakes.Wake(2), -1);
    EXPECT_TRUE(installed.effects.calls.empty());
    EXPECT_EQ(wakes.Count(), 2);
    wakes.Clear();
    EXPECT_EQ(wakes.Count(), 0);
}

}  // namespace
