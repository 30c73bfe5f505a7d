/*
 * Runs trains step by step on a test rail line and checks their speed, modes, sounds and makeup.
 * The tests ask for a mode with SetMode, which returns the mode actually taken, and MovingUpdate
 * then advances one step of 0.02 s. Mode 3 accelerates, 2 cruises, 1 brakes and 0 stands, and the
 * train passes from 3 to 2 and from 1 to 0 by itself. Adding or removing a car renumbers the
 * places and shifts the masks to match.
 */
#include <gtest/gtest.h>

#include "units/testing/train_rail_line.h"
#include "units/trains/train.h"

namespace {

using namespace AI;
using TRAIN_TESTING::RAIL_FIXTURE;

class TrainMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        rail.Install();
        // Acceleration 1 and top speed 20; the step counts and distances in the tests follow from
        // these two.
        loc = &rail.Type("loc", TRAIN_TESTING::Locomotive(1.0f, 20.0f));
        wagon = &rail.Type("wagon", TRAIN_TESTING::Wagon(7));
    }
    std::unique_ptr<TRAIN> Train(const VAN_TYPE& first, int wagons = 0) {
        auto train = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(first, ROADPOS{0, 20, 0, 0.0f}));
        for (int i = 0; i < wagons; ++i)
            train->AddCar(std::make_unique<RAILCAR>(*wagon, train->Cars().back()->position));
        train->Activate();
        return train;
    }
    float Travelled(const TRAIN& train) const {
        // Measured from the offset of 20 at which Train puts the first car; the two must stay the
        // same.
        return rail.Map().DistanceBetween(ROADPOS{0, 20, 0, 0.0f}, train.First()->position);
    }
    RAIL_FIXTURE rail;
    const VAN_TYPE* loc = nullptr;
    const VAN_TYPE* wagon = nullptr;
};

TEST_F(TrainMotionTest, AcceleratingFromRestReachesTopSpeedInTwentySecondsThenCruises) {
    auto train = Train(*loc, 2);
    EXPECT_EQ(train->SetMode(3), 3);
    EXPECT_EQ(rail.world.plumes, 1) << "the plume starts with the run";
    // Each step adds 0.02 to the speed, so 990 steps reach about 19.8 and the train still
    // accelerates. The next 11 pass step 1000, where it reaches 20 and changes to cruising.
    for (int step = 0; step < 990; ++step) train->MovingUpdate();
    EXPECT_EQ(train->Mode(), 3);
    for (int step = 0; step < 11; ++step) train->MovingUpdate();
    EXPECT_EQ(train->Mode(), 2);
    EXPECT_EQ(train->speed, 20.0f);
    EXPECT_NEAR(Travelled(*train), 200.0f, 0.5f) << "a = 1: 20 s to 20 units/s over 200 units";
    const float before = Travelled(*train);
    train->MovingUpdate();
    // One step at top speed covers 20 * 0.02 = 0.4 units.
    EXPECT_NEAR(Travelled(*train) - before, 0.4f, 1e-3f);
    EXPECT_EQ(rail.world.Count(TRAIN_WORLD::kEngineSound), 1) << "the engine starts once";
    // The cars keep their spacing along the line.
    for (int i = 1; i < train->CarCount(); ++i) {
        const RAILCAR& a = *train->CarAt(i - 1);
        const RAILCAR& b = *train->CarAt(i);
        // The gap between neighbours is 1 unit: 5 + 6 + 1 = 12 behind the locomotive, 6 + 6 + 1 =
        // 13 between wagons.
        EXPECT_NEAR(a.at.y - b.at.y, a.Record().RearLength() + b.Record().FrontLength() + 1.0f, 1e-3f) << i;
    }
}

TEST_F(TrainMotionTest, StoppingAMovingTrainBrakesItFirst) {
    auto train = Train(*loc);
    train->SetMode(3);
    for (int step = 0; step < 250; ++step) train->MovingUpdate();
    ASSERT_GT(train->speed, 4.0f);
    // A moving train cannot go straight to standing: asking for 0 gives 1, and the train changes
    // to 0 once its speed is gone.
    EXPECT_EQ(train->SetMode(0), 1);
    int steps = 0;
    while (train->Mode() != 0 && steps < 1000) train->MovingUpdate(), ++steps;
    EXPECT_EQ(train->speed, 0.0f);
    // 250 steps brought it to about 5 units/s, and braking takes as many steps to lose that again.
    EXPECT_NEAR(steps, 250, 2);
    EXPECT_EQ(rail.world.plumes, 0) << "the plume stops when it stands";
    EXPECT_EQ(rail.world.Count(TRAIN_WORLD::kSignalSound), 1) << "it signals as it comes to a stand";
}

TEST_F(TrainMotionTest, ADeadFirstCarBrakesTheTrainAndSignalsEveryTwentyOneSteps) {
    auto train = Train(*loc, 1);
    train->SetMode(3);
    for (int step = 0; step < 100; ++step) train->MovingUpdate();
    train->SetMode(1);
    train->First()->TakeDamage(10000, true);
    EXPECT_EQ(train->SetMode(3), 1) << "a dead locomotive only brakes";
    while (train->Mode() != 0) train->MovingUpdate();
    const int signals = rail.world.Count(TRAIN_WORLD::kSignalSound);
    // A signal is not repeated while the last one still sounds, so its end has to be reported
    // before the count can go on.
    train->SoundEnded(TRAIN_WORLD::kSignalSound);
    for (int step = 1; step <= 42; ++step) {
        train->MovingUpdate();
        // Whole-number division gives 0 more signals up to step 20, 1 from step 21 and 2 at step
        // 42.
        const int expected = signals + step / 21;
        EXPECT_EQ(rail.world.Count(TRAIN_WORLD::kSignalSound), expected) << step;
        if (step == 21)
            train->SoundEnded(TRAIN_WORLD::kSignalSound);
    }
    // Nobody reports the end of the signal from step 42, so these 21 steps add none.
    for (int step = 0; step < 21; ++step) train->MovingUpdate();
    EXPECT_EQ(rail.world.Count(TRAIN_WORLD::kSignalSound), signals + 2) << "still sounding: not played again";
}

TEST_F(TrainMotionTest, ALocomotiveAddedLaterLeadsAndTheWagonsMoveBack) {
    auto train = Train(*wagon, 2);
    EXPECT_EQ(train->Locomotive(), nullptr);
    EXPECT_EQ(train->SetMode(3), 0) << "no locomotive: it stands";
    train->MovingUpdate();
    EXPECT_EQ(train->speed, 0.0f);
    train->CarAt(2)->Kill();
    ASSERT_EQ(train->deadMask, 4u);
    RAILCAR* oldFirst = train->First();
    const float firstY = oldFirst->at.y;
    // The position passed in does not decide where the locomotive goes: offset 0 lies behind the
    // wagons, yet it is placed ahead of them.
    ASSERT_TRUE(train->AddCar(std::make_unique<RAILCAR>(*loc, ROADPOS{0, 0, 0, 0.0f})));
    EXPECT_EQ(&train->First()->Type(), loc);
    EXPECT_TRUE(train->First()->leader);
    EXPECT_FALSE(oldFirst->leader);
    EXPECT_EQ(oldFirst->place, 1);
    EXPECT_EQ(train->CarAt(3)->place, 3);
    // The dead wagon moves from place 2 to 3, so its bit goes from 4 to 8. Without the shift a
    // living car would count as dead.
    EXPECT_EQ(train->deadMask, 8u) << "the dead car's bit moves with it";
    EXPECT_NEAR(train->First()->at.y - firstY, 6.0f + 5.0f + 1.0f, 1e-3f) << "in front of the old first car";
    EXPECT_EQ(train->GetSide(), 0);
    EXPECT_EQ(oldFirst->side, 0) << "the wagons take the locomotive's side";
    EXPECT_EQ(train->SetMode(3), 3);
}

// The limit matches the 32-bit masks: the last car, at place 31, uses the top bit.
TEST_F(TrainMotionTest, ATrainHoldsAtMostThirtyTwoCars) {
    auto train = Train(*loc, 31);
    ASSERT_EQ(train->CarCount(), 32);
    EXPECT_FALSE(train->AddCar(std::make_unique<RAILCAR>(*wagon, ROADPOS{0, 0, 0, 0.0f})));
    EXPECT_EQ(train->CarCount(), 32);
    train->CarAt(31)->Kill();
    EXPECT_EQ(train->deadMask, 0x80000000u);
    // Removing a car closes the gap in the masks.
    std::unique_ptr<RAILCAR> out = train->RemoveCar(*train->CarAt(30));
    EXPECT_EQ(train->deadMask, 0x40000000u);
    EXPECT_EQ(train->CarAt(30)->place, 30);
}

}  // namespace
