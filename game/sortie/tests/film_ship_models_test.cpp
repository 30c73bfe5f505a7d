// A played film's ships: their hulls placed by their poses and moved on
// with them, their wakes placed with their ship, foaming from 3 km/h and
// fading below while the film plays forwards, collapsed when it jumps in
// time, left alone while it is held; hull and wake released with their
// ship. A destroyed ship's sinking on its hull, ended when the film goes
// back. The deck's frame the planes on it ride in.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "scene/objects/scene_object.h"
#include "sortie/film/film_ship_models.h"
#include "sound/testing/counting_channels.h"
#include "units/ships/ship_effects.h"
#include "units/ships/ship_types.h"
#include "units/ships/ship_unit.h"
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
    // The sinking's controller on the ship's object, as the effects add it.
    struct DEMISE : OBJECTCONTROLLERQ<DEMISE> {
        static constexpr const char kClassName[] = "TEST_DEMISE";
        static constexpr const char kTypeName[] = "C_O_DEMISE";
        int Process(OBJECT&) override { return 1; }
    };
    void StartSinking(const char*, const char*, const char* model, int number, const VECTOR3& at,
                      OBJECT* ship) override {
        calls.push_back("sink " + std::to_string(number) + " " + model + " at " +
                        std::to_string(static_cast<int>(at.x)));
        if (ship != nullptr)
            ship->controllers.AddAttached(DEMISE(), false, *ship);
    }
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

// Record 85 read forwards sinks the ship on its hull once, with the
// sinking sound at it; fast forward keeps the sinking, going back in time
// ends it (the dummy goes with the hull's controller) and the destruction
// read again sinks it anew. No hull or no ship effects: no sinking.
TEST(FilmShipModels, ADestroyedShipSinksOnItsHullUntilTheFilmGoesBack) {
    namespace S = GAME::SOUND;
    SOUND_TESTING::COUNTING_CHANNELS channels;
    static constexpr unsigned char kBytes[4] = {1, 2, 3, 4};
    S::DefineSound(AI::SHIP::kSinkSound, S::DEFINITION{10.0f, 1000.0f, 1.0f / 990.0f, 0, 0, 1.0f},
                   S::WAVE{kBytes, 4});
    INSTALLED installed;
    std::vector<std::string>& calls = installed.effects.calls;
    SORTIE::FILM_SHIP_MODELS ships(&MakeFakeHull);
    const AI::SHIPINFO type;
    ships.Create(2, &type, 0.0f);
    ships.Place(2, {50.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, true, 0);
    const auto demises = [&ships] {
        OBJECT::CONTROLLERS found;
        ships.Hull(2)->Model()->CollectControllers("C_O_DEMISE", found);
        return found.Count();
    };
    ships.StartSinking(2);
    ships.StartSinking(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"sink 902 C_O_DEMISE at 50"})) << "once";
    EXPECT_TRUE(ships.Sinking(2));
    EXPECT_EQ(demises(), 1);
    ASSERT_EQ(S::ActiveSourceCount(), 1) << "the sinking sound";
    EXPECT_EQ(S::FirstSource()->definition, S::Definition(AI::SHIP::kSinkSound));
    EXPECT_FLOAT_EQ(S::FirstSource()->owner->Position()->x, 50.0f);

    struct STEP {
        std::int32_t time;
        bool forward;
        bool sinking;
    };
    const STEP steps[] = {{1000, true, true}, {1040, true, true}, {9000, true, true}, {8000, true, false}};
    for (const STEP& step : steps) {
        ships.Update(step.time, step.forward);
        EXPECT_EQ(ships.Sinking(2), step.sinking) << "at " << step.time;
        EXPECT_EQ(demises(), step.sinking ? 1 : 0) << "at " << step.time;
    }
    calls.clear();
    ships.StartSinking(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"sink 902 C_O_DEMISE at 50"})) << "read forwards again";
    ships.Update(7980, false);
    EXPECT_FALSE(ships.Sinking(2)) << "played backwards";

    calls.clear();
    ships.Create(4, nullptr, 0.0f);
    ships.StartSinking(4);
    AI::InstallShipEffects(nullptr);
    ships.StartSinking(2);
    AI::InstallShipEffects(&installed.effects);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ships.Sinking(2));
    ships.Clear();
    S::DeleteAllSources();
    S::ClearSounds();
}

}  // namespace

namespace {

// A hull record of no gun groups whose airfield block describes a deck of
// the height and angle (radians towards the right).
struct DECKED_TYPE {
    std::array<std::uint8_t, 80> file{};
    AI::SHIPINFO type;
    DECKED_TYPE(float height, float angle) {
        const auto put = [this](std::size_t at, const void* value) {
            std::memcpy(file.data() + at, value, 4);
        };
        const std::int32_t airfieldStart = 4;
        put(28, &airfieldStart);
        const float deck[4] = {200.0f, 30.0f, height, angle};
        for (int i = 0; i < 4; ++i) put(64 + 4 * static_cast<std::size_t>(i), &deck[i]);
        EXPECT_TRUE(type.hull.Read(file.data(), file.size(), nullptr));
    }
};

// The deck's frame: at the hull's deck height over the ship's place, its
// along axis turned from the ship's forward one by the deck's angle; a
// type without a deck gives the ship's own axes at its place.
TEST(FilmShipModels, TheDeckFrameLiesAtTheHullsDeckHeightAndAngle) {
    const struct {
        const char* what;
        float height, angle;
        std::array<float, 3> forward;
        std::array<float, 3> spot, along;  // (2, -30, 1.5) and the deck's along axis in the world
    } cases[] = {
        {"no deck, north", 0.0f, 0.0f, {0.0f, 1.0f, 0.0f}, {12.0f, -10.0f, 1.5f}, {0.0f, 1.0f, 0.0f}},
        {"16 m deck, east", 16.0f, 0.0f, {1.0f, 0.0f, 0.0f}, {-20.0f, 18.0f, 17.5f}, {1.0f, 0.0f, 0.0f}},
        {"16 m deck turned right, north",
         16.0f,
         1.5707964f,
         {0.0f, 1.0f, 0.0f},
         {-20.0f, 18.0f, 17.5f},
         {1.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SORTIE::FILM_SHIP_MODELS ships(&MakeFakeHull);
        if (c.height > 0.0f) {
            const DECKED_TYPE decked(c.height, c.angle);
            ships.Create(3, &decked.type, 0.0f);
        } else {
            const AI::SHIPINFO plain;
            ships.Create(3, &plain, 0.0f);
        }
        ships.Place(3, {10.0f, 20.0f, 0.0f}, c.forward, {0.0f, 0.0f, 1.0f}, true, 0);
        SORTIE::FILM_SHIP_MODELS::DECK_FRAME deck;
        ASSERT_TRUE(ships.DeckFrame(3, deck));
        const std::array<float, 3> spot = deck.Point({2.0f, -30.0f, 1.5f});
        const std::array<float, 3> along = deck.Direction({0.0f, 1.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(spot[i], c.spot[i], 1e-4f) << i;
            EXPECT_NEAR(along[i], c.along[i], 1e-5f) << i;
        }
        EXPECT_FALSE(ships.DeckFrame(4, deck)) << "no ship 4";
        ships.Clear();
    }
}

// A deck on no film ship (record 93's, its ship type kept) stands where
// its own pose puts it: its centre over the place at its type's deck
// height above the sea (no world: at 0), its along axis by the heading
// byte (64: a quarter turn, east), the world's up; the deck's own heading
// offset does not turn it (the byte is the runway's). A type the game
// lacks, or one without a deck, lies on the water.
TEST(FilmShipModels, ADeckOnNoShipStandsAtItsOwnPose) {
    const DECKED_TYPE decked(16.0f, 0.5f);
    const AI::SHIPINFO plain;
    const struct {
        const char* what;
        const AI::SHIPINFO* type;
        int heading;
        std::array<float, 3> spot, along;  // (2, -30, 1.5) and the along axis in the world
    } cases[] = {
        {"a 16 m deck, north", &decked.type, 0, {802.0f, -1630.0f, 17.5f}, {0.0f, 1.0f, 0.0f}},
        {"a 16 m deck, east", &decked.type, 64, {770.0f, -1602.0f, 17.5f}, {1.0f, 0.0f, 0.0f}},
        {"no deck", &plain, 0, {802.0f, -1630.0f, 1.5f}, {0.0f, 1.0f, 0.0f}},
        {"no type", nullptr, 128, {798.0f, -1570.0f, 1.5f}, {0.0f, -1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SORTIE::FILM_SHIP_MODELS::DECK_FRAME deck =
            SORTIE::FILM_SHIP_MODELS::OwnDeckFrame(c.type, 800.0f, -1600.0f, c.heading);
        const std::array<float, 3> spot = deck.Point({2.0f, -30.0f, 1.5f});
        const std::array<float, 3> along = deck.Direction({0.0f, 1.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            // The byte's turn is divided by 32760: a little over a quarter.
            EXPECT_NEAR(spot[i], c.spot[i], 0.05f) << i;
            EXPECT_NEAR(along[i], c.along[i], 1e-3f) << i;
        }
        EXPECT_FLOAT_EQ(deck.up[2], 1.0f);
    }
}

}  // namespace
