/*
 * Checks single engines and their effect on the plane: hits and death, fires, the throttle law,
 * starting, stopping and repair. Tests act on an engine directly or through the model, then read
 * the fields of both, since an engine reports fires and losses in the model's stateFlags. Those
 * flags also act back on the engine, limiting its throttle or refusing a start. Random outcomes
 * are fixed by SCRIPTED_DRAWS, which is therefore created before the hit or destruction it
 * governs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flight/data/phys_data.h"
#include "flight/engines/engine_element.h"
#include "flight/engines/prop_engine.h"
#include "flight/model/plane_physics.h"
#include "flight_test_support.h"

namespace {

using FLIGHT_TESTING::SCRIPTED_DRAWS;

// Bit of the model's stateFlags; the test masks it out, so other bits raised by a dying engine do
// not matter.
constexpr std::uint32_t kEnginesLost = 0x20;

// A type of n propeller engines of 100 hit points.
class Engines : public FLIGHT_TESTING::TYPE_TEST {
protected:
    // A kill chance of 0 gives a threshold of 0, so a hit with a nonzero draw damages the engine
    // without killing it.
    void SetUpEngines(int count, double killChance = 0.0, double groundThrottle = 0.2) {
        GAMEDATA::PHYS_DATA_WRITER w = FLIGHT_TESTING::BasicType(2000);
        w.Set("engineKind", 1);
        w.Set("engineCount", count);
        w.Set("engineSpan", 2);
        w.Set("enginesOnWings", 0);
        w.Set("engineHitPoints", 100);
        w.Set("engineKillChance", killChance);
        w.Set("groundThrottle", groundThrottle);
        w.Set("ratedRpmFraction", 0.9);
        w.Set("boostKind", 1);
        w.Set("boostTime", 60);
        w.Set("boostThrottle", 1.1);
        w.Set("nominalTemperature", 85);
        w.Set("maxTemperature", 115);
        SetUpModel(w);
    }
};

TEST_F(Engines, AHitKillsOnlyAboveSixAndNotByOverheat) {
    // An engine dies when the low ten bits of the draw do not exceed the threshold k. For 0x400 |
    // 3 those bits are 3, and 10 >= 3 kills.
    const struct {
        float damage;
        int kind;
        std::uint32_t draw;
        bool dies;
    } cases[] = {
        {7.0f, 0, 10, true},         // k = round(0.01 x 1024) = 10 >= 10
        {7.0f, 0, 11, false},        //
        {7.0f, 0, 0x400 | 3, true},  // only the low ten bits count
        {6.0f, 0, 0, false},         // damage 6 never kills
        {7.0f, 0x40, 0, false},      // overheat damage never kills
    };
    for (const auto& c : cases) {
        // A fresh setup for each case gives the engine its full 100 hit points again; a dead
        // engine from the case before would refuse the hit.
        SetUpEngines(1, 0.01);
        PLN_ENGINE* engine = model_.EngineAt(0);
        ASSERT_NE(engine, nullptr);
        // The first draw decides the kill; the ones after it serve whatever else the hit draws.
        SCRIPTED_DRAWS draws({c.draw, 1, 1, 1});
        // The result tells whether the hit was taken, not whether the engine survived: it is true
        // for the killing hit too.
        EXPECT_TRUE(engine->ApplyHit(c.damage, c.kind, nullptr));
        EXPECT_EQ(engine->strength == 0.0f, c.dies) << c.damage << " " << c.kind << " " << c.draw;
        // A dead engine refuses further hits.
        if (c.dies) {
            EXPECT_FALSE(engine->ApplyHit(50.0f, 0, nullptr));
            EXPECT_EQ(engine->maxThrottle, 0.0f);
            EXPECT_FALSE(engine->Start());
        }
    }
}

TEST_F(Engines, ADamagedEngineLosesPowerAndBoost) {
    SetUpEngines(1, 0.0, 0.2);
    PLN_ENGINE* engine = model_.EngineAt(0);
    ASSERT_TRUE(engine->Start());
    // Raised by hand, because smoothing moves only 2 percent per call and the value must stand
    // above the new limit to show the cut.
    engine->smoothedThrottle = 1.0f;
    engine->SetThrottle(1.1f, true);
    EXPECT_EQ(engine->boostOn, 1);
    SCRIPTED_DRAWS draws({5, 1, 1});
    ASSERT_TRUE(engine->ApplyHit(60.0f, 0, nullptr));  // 100 hit points: strength 40
    EXPECT_FLOAT_EQ(engine->strength, 40.0f);
    // The limit runs from idle at no strength to 1 at full strength: 40 of 100 points give 0.2 +
    // 0.8 x 0.4 = 0.52. Throttle and smoothed throttle are both cut to it at once.
    EXPECT_FLOAT_EQ(engine->maxThrottle, 0.2f + 0.8f * 0.4f);
    EXPECT_EQ(engine->boostOn, 0);
    EXPECT_FLOAT_EQ(engine->smoothedThrottle, 0.52f);
    EXPECT_FLOAT_EQ(engine->GetThrottle(), 0.52f);
    // The lower limit lasts: a later request for full throttle still gets 0.52.
    EXPECT_FLOAT_EQ(engine->SetThrottle(1.0f, false), 0.52f);
}

TEST_F(Engines, EnginesLostWithTheLastButOne) {
    const struct {
        int count;
        // The flag comes with the first death on a single, the second on a twin and the third of
        // four, so four engines count as lost while one still lives.
        int diesBeforeLost;  // engines that die before the flag comes
    } cases[] = {{1, 0}, {2, 1}, {4, 2}};
    for (const auto& c : cases) {
        SetUpEngines(c.count);
        for (int slot = 0; slot < c.count; ++slot) {
            SCRIPTED_DRAWS draws({1, 1, 1, 1});
            model_.EngineAt(slot)->Destroy();
            // Slots count from 0, so after slot s there are s + 1 dead engines. The flag must also
            // stay up for the deaths that follow.
            EXPECT_EQ((model_.stateFlags & kEnginesLost) != 0, slot >= c.diesBeforeLost)
                << c.count << " engines, " << slot + 1 << " dead";
        }
    }
}

TEST_F(Engines, FiresTakeTheSourcesOfTheirSide) {
    SetUpEngines(4);
    // Each side has two fire sources, and an engine tries its own first and the other one second.
    // Both sides share the rule, with the outer engines taking the higher bit first.
    const struct {
        int slot;  // ids 1, 2, 5, 6
        std::uint32_t first, second;
    } cases[] = {
        {2, 0x400, 0x200},   // left outer: LEFT_FIRE2 first
        {0, 0x200, 0x400},   // left: LEFT_FIRE1 first
        {3, 0x1000, 0x800},  // right outer: RIGHT_FIRE2 first
        {1, 0x800, 0x1000},  // right: RIGHT_FIRE1 first
    };
    for (const auto& c : cases) {
        model_.stateFlags = 0;
        PLN_ENGINE* engine = model_.EngineAt(c.slot);
        // Cleared by hand, not with SetBurning(false), which would also change the flags and fire
        // steps under test.
        engine->burning = 0;
        engine->SetBurning(true);
        EXPECT_EQ(model_.stateFlags, c.first) << c.slot;
        EXPECT_TRUE(engine->IsBurning());
        // With its first source taken by another engine it lights the second.
        engine->burning = 0;
        // The first source is marked as taken while this engine is not burning, so the fire has to
        // fall to the second.
        model_.stateFlags = c.first;
        engine->SetBurning(true);
        EXPECT_EQ(model_.stateFlags, c.first | c.second) << c.slot;
        // Put out, its own source goes.
        model_.stateFlags = c.second;
        // Flags 0x200, 0x400, 0x800 and 0x1000 go with entries 0 to 3. Placing the effect at the
        // engine's position makes that source its own, which is how putting out the fire finds the
        // flag to clear.
        model_.effectPositions[c.second == 0x200   ? 0
                               : c.second == 0x400 ? 1
                               : c.second == 0x800 ? 2
                                                   : 3] = engine->position;
        model_.fireSteps = 10;
        engine->SetBurning(false);
        EXPECT_FALSE(engine->IsBurning());
        EXPECT_EQ(model_.stateFlags, 0u) << c.slot;
        // No fire is left on the plane, so the count of fire steps starts again from 0.
        EXPECT_EQ(model_.fireSteps, 0u);
    }
    // An engine beyond a broken wing cannot burn.
    model_.stateFlags = 0;
    model_.pendingSectionMask = 0x1;
    model_.pendingSectionValues[0] = -1.0f;  // the left wing ends at x = -1; the engine sits at -2
    PLN_ENGINE* left = model_.EngineAt(0);
    left->burning = 0;
    left->SetBurning(true);
    EXPECT_FALSE(left->IsBurning());
    EXPECT_EQ(model_.stateFlags, 0u);
}

TEST_F(Engines, ThrottleLaw) {
    SetUpEngines(1, 0.0, 0.2);
    PLN_ENGINE* engine = model_.EngineAt(0);
    ASSERT_TRUE(engine->Start());
    // Asking for boost gives the boost throttle whatever the value: 0.5 becomes 1.1. A dead pilot
    // or a finished flight overrides the idle floor, so 0.1 and 0.0 are allowed below 0.2.
    const struct {
        const char* what;
        float value;
        bool boost;
        std::uint32_t flags;
        float applied;
        int boostOn;
    } cases[] = {
        {"below idle", 0.05f, false, 0, 0.2f, 0},
        {"within", 0.7f, false, 0, 0.7f, 0},
        {"above full without boost", 1.05f, false, 0, 1.0f, 0},
        {"boost", 0.5f, true, 0, 1.1f, 1},
        {"pilot dead", 0.7f, false, 0x4, 0.1f, 0},
        {"flight over", 0.7f, false, 0x10, 0.0f, 0},
    };
    for (const auto& c : cases) {
        model_.stateFlags = c.flags;
        // Boost is cleared so that a case cannot inherit it from the one before.
        engine->boostOn = 0;
        const float smoothed = engine->smoothedThrottle;
        EXPECT_FLOAT_EQ(engine->SetThrottle(c.value, c.boost), c.applied) << c.what;
        EXPECT_EQ(engine->boostOn, c.boostOn) << c.what;
        if (c.flags == 0) {
            // Each call moves the smoothed throttle 2 percent of the way: from 1.0 towards 0.7 it
            // reaches 0.994. The old value must be read before the call.
            EXPECT_FLOAT_EQ(engine->GetSmoothedThrottle(), 0.98f * smoothed + 0.02f * c.applied) << c.what;
        }
    }
    model_.stateFlags = 0;
    // Through the model: raised to idle, lowered to the boost throttle, boost asked above 1.001.
    EXPECT_FLOAT_EQ(model_.SetThrottle(1.2f, 0), 1.1f);
    EXPECT_EQ(engine->boostOn, 1);
    EXPECT_FLOAT_EQ(model_.SetThrottle(-1.0f, 0), 0.2f);
    EXPECT_FLOAT_EQ(model_.throttleCommand, 0.2f);
    EXPECT_FLOAT_EQ(model_.SetThrottle(0.5f, 7), -1.0f);  // no engine of that id
}

TEST_F(Engines, StartAndStop) {
    SetUpEngines(2);
    PLN_ENGINE* left = model_.EngineAt(0);
    PLN_ENGINE* right = model_.EngineAt(1);
    // The limit itself still allows a start: 401 refuses and 400 passes.
    model_.negativeGLoad = 401.0f;
    EXPECT_FALSE(model_.StartEngine(0));
    model_.negativeGLoad = 400.0f;
    ASSERT_TRUE(model_.StartEngine(0));
    EXPECT_TRUE(left->IsRunning());
    EXPECT_FALSE(right->IsRunning());
    EXPECT_EQ(left->startState, PLN_ENGINE_STATE::kStarting);
    EXPECT_FLOAT_EQ(left->GetThrottle(), 0.2f);  // raised to idle
    // The second waits for the first to turn fast enough.
    EXPECT_FALSE(model_.ContinueEngineStart());
    EXPECT_FALSE(right->IsRunning());
    left->relativeRpm = 0.23f;
    // The call that starts the last engine still answers false. Only the next one, finding nothing
    // left to start, answers true and clears restartPending, so a caller has to keep calling until
    // then.
    EXPECT_FALSE(model_.ContinueEngineStart());
    EXPECT_TRUE(right->IsRunning());
    EXPECT_TRUE(model_.ContinueEngineStart());
    EXPECT_EQ(model_.restartPending, 0);
    // Stopping: a running engine spins down.
    left->startState = PLN_ENGINE_STATE::kRunning;
    EXPECT_TRUE(model_.StopEngine(1));
    EXPECT_FALSE(left->IsRunning());
    EXPECT_EQ(left->startState, PLN_ENGINE_STATE::kSpinningDown);
    EXPECT_FALSE(model_.StopEngine(5));
    // The pilot dead: nothing starts.
    model_.stateFlags = 0x4;
    EXPECT_FALSE(model_.StartEngine(1));
    EXPECT_FALSE(left->IsRunning());
}

TEST_F(Engines, RepairKeepsRunningAndRestoresTheRest) {
    SetUpEngines(1);
    PLN_ENGINE* engine = model_.EngineAt(0);
    ASSERT_TRUE(engine->Start());
    engine->maxThrottle = 0.3f;
    engine->boostTimeUsed = 20.0f;
    engine->temperature = 100.0f;
    engine->burning = 1;
    model_.flightState = 1;
    engine->Repair(1);
    EXPECT_TRUE(engine->IsRunning());
    EXPECT_FLOAT_EQ(engine->maxThrottle, 1.1f);
    EXPECT_EQ(engine->boostTimeUsed, 0.0f);
    // Repair cools the engine only part of the way to its nominal 85: 63.75 + 25 = 88.75.
    EXPECT_FLOAT_EQ(engine->temperature, 0.75f * 85.0f + 0.25f * 100.0f);
    EXPECT_FALSE(engine->IsBurning());
    // A copy carries the whole engine state.
    std::unique_ptr<PLN_ELEM> copy(model_.Clone(nullptr, nullptr));
    const auto& copied = static_cast<const PLN_PHYS&>(*copy);
    // The cast gives null if the copy holds another kind of engine, so the check must come before
    // the reads.
    const auto* copiedEngine = dynamic_cast<const PLN_PROP_ENGINE*>(copied.EngineAt(0));
    ASSERT_NE(copiedEngine, nullptr);
    EXPECT_TRUE(copiedEngine->IsRunning());
    EXPECT_FLOAT_EQ(copiedEngine->temperature, engine->temperature);
}

}  // namespace
