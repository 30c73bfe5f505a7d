// A tank's dust and engine sound as its speed rises and falls, with the
// model hidden, and as a wreck.

#include <gtest/gtest.h>

#include "base/interfaces.h"
#include "scene/objects/scene_object.h"
#include "sound/sound_sources.h"
#include "sound/testing/counting_channels.h"
#include "units/tanks/tank_effects.h"
#include "world/testing/recording_smoke_sources.h"

namespace {

using AI::TANK_EFFECTS;

constexpr float kKmh = 1.0f / 180.0f;  // metres a step

class TankEffects : public testing::Test {
protected:
    void SetUp() override {
        GAME::Install<SMOKE_SOURCES>(smokes);
        static const unsigned char kBytes[4] = {};
        GAME::SOUND::DefineSound(TANK_EFFECTS::kEngineSound,
                                 GAME::SOUND::DEFINITION{10.0f, 500.0f, 1.0f / 490.0f, 1, 0, 1.0f},
                                 GAME::SOUND::WAVE{kBytes, 4});
        model.corners[0] = VECTOR3{-1.5f, -3.0f, 0.2f};
        model.corners[7] = VECTOR3{1.5f, 3.0f, 2.5f};
    }
    void TearDown() override {
        GAME::SOUND::DeleteAllSources();
        GAME::SOUND::ClearSounds();
        GAME::Remove<SMOKE_SOURCES>();
    }
    void Drive(TANK_EFFECTS& effects, float kmh, bool alive = true) {
        effects.Update(model, kmh * kKmh, VECTOR3{10, 20, 0}, VECTOR3{0, kmh / 3.6f, 0}, alive);
    }
    SOUND_TESTING::COUNTING_CHANNELS channels;
    GAME_TESTING::RECORDING_SMOKE_SOURCES smokes;
    OBJECT model;
};

// From standing to 20 km/h and back: one dust source from 5 km/h to below 5,
// the engine from above 6 to below 4 (kept between 4 and 6 either way).
TEST_F(TankEffects, DustFromFiveAndTheEngineBetweenFourAndSix) {
    TANK_EFFECTS effects;
    const struct {
        float kmh;
        bool dust, engine;
    } steps[] = {{0, false, false},   {4.9f, false, false}, {5, true, false},     {5.9f, true, false},
                 {6.1f, true, true},  {20, true, true},     {6, true, true},      {5, true, true},
                 {4.9f, false, true}, {4, false, true},     {3.9f, false, false}, {-6.1f, false, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.kmh);
        Drive(effects, s.kmh);
        EXPECT_EQ(effects.Dust() != nullptr, s.dust);
        EXPECT_EQ(smokes.Live().size(), s.dust ? 1u : 0u);
        EXPECT_EQ(effects.EngineSounding(), s.engine);
        EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), s.engine ? 1 : 0);
    }
    ASSERT_EQ(smokes.made.size(), 1u);
    EXPECT_EQ(smokes.made[0]->kind, TANK_EFFECTS::kDustKind);
    EXPECT_EQ(smokes.made[0]->position.x, 0.0f);  // the rear of the model's box, at its bottom
    EXPECT_EQ(smokes.made[0]->position.y, -3.0f);
    EXPECT_EQ(smokes.made[0]->position.z, 0.2f);
    EXPECT_TRUE(smokes.made[0]->inScene);
    EXPECT_EQ(GAME::SOUND::FirstSource()->tag, TANK_EFFECTS::kEngineSound);
}

// The dust hides with the model and shows with it; a wreck and a model
// taken out of the world end both.
TEST_F(TankEffects, TheDustFollowsTheModelAndAWreckEndsBoth) {
    TANK_EFFECTS effects;
    Drive(effects, 20);
    ASSERT_NE(effects.Dust(), nullptr);
    EXPECT_EQ(smokes.made[0]->hidden, 0);
    model.SetHiddenBy(true, this);
    Drive(effects, 20);
    EXPECT_EQ(smokes.made[0]->hidden, 1);
    model.SetHiddenBy(false, this);
    Drive(effects, 20);
    EXPECT_EQ(smokes.made[0]->hidden, 0);
    Drive(effects, 20, false);
    EXPECT_TRUE(smokes.Live().empty());
    EXPECT_FALSE(effects.EngineSounding());
    Drive(effects, 20);
    ASSERT_EQ(smokes.Live().size(), 1u);
    effects.Stop();
    EXPECT_TRUE(smokes.Live().empty());
    EXPECT_EQ(GAME::SOUND::ActiveSourceCount(), 0);
}

}  // namespace
