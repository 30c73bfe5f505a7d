// The player-driven road car: its keys, its wheel and its one task.

#include <gtest/gtest.h>

#include "units/roadcars/car_uzer.h"
#include "units/tests/roadcar_fixtures.h"

namespace {

using namespace AI;
using ROADCAR_TESTING::ROADCAR_TEST;

// A movement task of kind 2 for any car.
class GOTO_TASK final : public TASK<ROADCAR> {
public:
    using TASK<ROADCAR>::TASK;
    // The three bodies stay empty because the tests only look at which task is on top of the car,
    // not at what this one does.
    void Start(ROADCAR*) override {}
    void Update(ROADCAR*) override {}
    void Finish(ROADCAR*) override {}
};
class GOTO_FACTORY final : public TASKFACTORY<ROADCAR> {
public:
    GOTO_FACTORY() : TASKFACTORY<ROADCAR>(kTaskKindGoto) {}
    int Refuse(UNITI*, void*) override { return 0; }
    TASKI* CreateTask(UNITI*, void*) override { return new GOTO_TASK(*this); }
    // Frees what CreateTask allocated with new, so the two must change together.
    void DeleteTask(TASKI* task) override { delete task; }
};

template <class E>
void Press(float amount) {
    E event{amount};
    GAME::RECEIVER<E>::Send(event);
}

class CarUzer : public ROADCAR_TEST {
protected:
    // Returns an active car with the player's task on top. The push is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value; a refusal is reported but the car
    // still comes back.
    ROADCAR* Driven() {
        ROADCAR* car = MakeCar(truck);
        car->Activate();
        CarUzerFactory();
        EXPECT_EQ(car->PushTaskOfKind(kTaskKindUzer, nullptr), 0);
        return car;
    }
};

TEST_F(CarUzer, ForwardKeysAddUpToFullThrottleAndTheBrakesClearIt) {
    ROADCAR* car = Driven();
    // Four presses of 0.3 make 1.2, yet one update shows 1.0. The backward press then takes 0.25
    // from that capped value: it gives 0.75, not 0.95.
    for (int i = 0; i < 4; ++i) Press<KEY666FORWARD>(0.3f);
    car->Regulate();
    EXPECT_FLOAT_EQ(car->throttle(), 1.0f);
    Press<KEY666BACKWARD>(0.25f);
    car->Regulate();
    EXPECT_FLOAT_EQ(car->throttle(), 0.75f);
    KEY666BRAKES brakes;
    GAME::RECEIVER<KEY666BRAKES>::Send(brakes);
    car->Regulate();
    EXPECT_FLOAT_EQ(car->throttle(), 0.0f);
}

TEST_F(CarUzer, TheWheelReturnsTowardTheCentreAndAlternatesAroundIt) {
    ROADCAR* car = Driven();
    car->steering() = 0.4f;
    // The first update keeps 0.4 and sets the return step from it.
    const float expected[] = {0.4f, 0.15f, 0.025f, -0.0375f, 0.03125f};
    // The wheel first drops by 0.25, 0.125 and 0.0625, each half the one before, and so crosses
    // the centre. The fifth value, 0.03125, is half of 0.0625 on the other side.
    for (float s : expected) {
        car->Regulate();
        EXPECT_NEAR(car->steering(), s, 1e-6f);
    }
    // Left is negative, and the whole 0.5 arrives in one update with no return step mixed in:
    // 0.03125 - 0.5 = -0.46875.
    Press<KEY666PLFT>(0.5f);
    car->Regulate();
    EXPECT_NEAR(car->steering(), 0.03125f - 0.5f, 1e-6f);
}

TEST_F(CarUzer, DrivingCarBEndsTheTaskOnCarAAndAMovementTaskOverItEndsIt) {
    ROADCAR* a = Driven();
    ROADCAR* b = MakeCar(truck, VECTOR3{0, 50, 0});
    b->Activate();
    ASSERT_EQ(b->PushTaskOfKind(kTaskKindUzer, nullptr), 0);
    // One player's task serves one car at a time, so pushing it on b leaves a with its idle task.
    EXPECT_EQ(a->TopTask(), &IdleTask());
    EXPECT_EQ(b->TopTask()->Kind(), kTaskKindUzer);
    EXPECT_EQ(CarUzerFactory().Task()->Car(), b);
    Press<KEY666FORWARD>(0.5f);
    a->Regulate();
    b->Regulate();
    EXPECT_FLOAT_EQ(a->throttle(), 0.0f);
    EXPECT_FLOAT_EQ(b->throttle(), 0.5f);

    GOTO_FACTORY goTo;
    ASSERT_EQ(goTo.PushTask(b, nullptr), 0);
    EXPECT_EQ(b->TopTask()->Kind(), kTaskKindGoto);
    EXPECT_EQ(b->TopTask()->Next(), &IdleTask()) << "the player's task is gone from under it";
    EXPECT_EQ(CarUzerFactory().Task()->Car(), nullptr);
    Press<KEY666FORWARD>(0.5f);
    // The value is still the 0.5 of the first press; had this second press arrived, the sum would
    // be 1.0.
    EXPECT_FLOAT_EQ(CarUzerFactory().Task()->throttle, 0.5f) << "its keys are unlinked";
    // The movement task was built with a reference to goTo, which dies at the end of this scope,
    // before the fixture does. The car is therefore asked for kind none while goTo still exists.
    b->PushTaskOfKind(kTaskKindNone, nullptr);
}

}  // namespace
