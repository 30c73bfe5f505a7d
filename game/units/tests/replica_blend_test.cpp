// Copies of road cars, soldiers and trains between their owner's states:
// a copy is shown where it was when a state arrives and eases onto it as
// the state ages, and it tells its record whether it lies near the player.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "base/events/game_clock.h"
#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/testing/train_rail_line.h"
#include "units/tests/roadcar_fixtures.h"
#include "units/tests/soldier_fixture.h"
#include "units/trains/train_records.h"
#include "world/testing/recording_object_services.h"

namespace {

using namespace AI;

// The frame clock held where a test puts it, given back afterwards.
class HELD_FRAME_TIME {
public:
    // The frame time is shared by the whole program, so the value found here goes back in the
    // destructor; otherwise a later test would run at the time this one held.
    HELD_FRAME_TIME() : saved_(GAME::GAME_TIME::State().frameTime) {}
    ~HELD_FRAME_TIME() { GAME::GAME_TIME::State().frameTime = saved_; }
    void Set(std::uint32_t time) { GAME::GAME_TIME::State().frameTime = time; }

private:
    std::uint32_t saved_;
};

// The services naming one unit as the player's object.
struct PLAYER_SERVICES final : RECORDING_OBJECT_SERVICES {
    // Registers itself for its own lifetime. The destructor sets the current services to null and
    // not back to earlier ones, so two of these must not overlap.
    PLAYER_SERVICES() { SetCurrent(this); }
    ~PLAYER_SERVICES() override { SetCurrent(nullptr); }
    GAME_OBJECT* PlayerObject() override { return player; }
    GAME_OBJECT* player = nullptr;
};

// The share of the way from the shown place to the state covered at an age
// (ms) of the state: the coarse blend factor.
float Covered(std::uint32_t age) {
    // Starts at 1 % and gains 1 % per 100 ms: age 0 gives 0.01, 2000 gives 0.21, 4900 gives 0.5
    // and 9900 gives 1. The minimum holds it at 1 for older states, so a copy never runs past the
    // state.
    return std::min(1.0f, 0.01f + 0.0001f * static_cast<float>(age));
}

// The frame time at which the state under test arrives. It lies well above zero because the clock
// is unsigned and one test sets it 3000 ms earlier.
constexpr std::uint32_t kReceived = 50000;

class RoadCarCopyBlend : public ROADCAR_TESTING::ROADCAR_TEST {
protected:
    void SetUp() override {
        ROADCAR_TEST::SetUp();
        // The copy is built from the record of a real car, so it starts from the same bytes that
        // car gives out. The tests then feed states to object and read the shown place from copy.
        const auto record = MakeCar(truck, VECTOR3{300, -40, 0}, "truck-gb")->CreationRecord();
        made = makers.MakeObject(5, 1, 2, 77, record.data(), ROADCAR::kCreationBytes);
        ASSERT_NE(made.object, nullptr);
        object = dynamic_cast<UNIT_NET_OBJECT*>(made.object);
        copy = AsRoadCar(object->Unit());
        ASSERT_NE(copy, nullptr);
    }
    void TearDown() override {
        // The copy goes back to the makers that made it before the base fixture tears down its own
        // world.
        makers.RemoveObject(made.object);
        ROADCAR_TEST::TearDown();
    }
    // The state of a standing car of the type at x.
    void StateAt(float x) {
        // A fresh car at x stands in for the owner, and its packed state goes straight to the
        // copy. The frame time at this call is the state's time of arrival, so a test sets the
        // clock first.
        ROADCAR* owner = MakeCar(truck, VECTOR3{x, -40, 0}, "truck-gb");
        const auto state = owner->PackState();
        object->ApplyCoordinates(state.data(), ROADCAR::kStateBytes);
    }
    HELD_FRAME_TIME clock;
    SURFACE_UNIT_MAKERS makers;
    NETWORK_OBJECT_MAKERS::MADE made;
    UNIT_NET_OBJECT* object = nullptr;
    ROADCAR* copy = nullptr;
};

TEST_F(RoadCarCopyBlend, ACopyEasesFromWhereItWasShownOntoTheStateAsTheStateAges) {
    clock.Set(kReceived - 3000);
    StateAt(300);
    EXPECT_NEAR(copy->Pose().position.x, 300.0f, 0.05f) << "the first state is shown at once";
    clock.Set(kReceived);
    StateAt(310);
    // The tolerance of 0.05 is tighter than the 0.1 that 1 % of the 10 m would move the copy, so
    // applying a state must not itself take the first step of the ease.
    EXPECT_NEAR(copy->Pose().position.x, 300.0f, 0.05f) << "shown where it was when the state came";
    const struct {
        std::uint32_t age;
        float x;
    } cases[] = {
        {0, 300.0f + 10.0f * Covered(0)},
        {2000, 300.0f + 10.0f * Covered(2000)},
        {4900, 305.0f},
        {9900, 310.0f},
        {20000, 310.0f},
    };
    // The expected places are measured from the fixed start at 300, not from the last shown place:
    // age 2000 gives 300 + 10 * 0.21 = 302.1. Blend must therefore depend on the state's age and
    // not on how often it ran.
    for (const auto& c : cases) {
        clock.Set(kReceived + c.age);
        object->Blend();
        EXPECT_NEAR(copy->Pose().position.x, c.x, 0.06f) << c.age;
        EXPECT_NEAR(copy->Pose().position.y, -40.0f, 0.06f) << c.age;
    }
}

TEST_F(RoadCarCopyBlend, TheEaseMovesByLittleEachFrameAndANewStateStartsFromTheShownPlace) {
    StateAt(300);
    clock.Set(kReceived);
    StateAt(320);
    clock.Set(kReceived);
    object->Blend();
    EXPECT_NEAR(copy->Pose().position.x, 300.0f + 20.0f * 0.01f, 0.02f) << "the first frame covers 1 %";
    float shown = copy->Pose().position.x, largest = 0.0f;
    for (std::uint32_t age = 20; age <= 5000; age += 20) {
        clock.Set(kReceived + age);
        object->Blend();
        largest = std::max(largest, std::fabs(copy->Pose().position.x - shown));
        shown = copy->Pose().position.x;
    }
    // 20 ms adds 0.0001 * 20 = 0.002 of the way, which is 0.04 m of the 20 m; the extra 0.01
    // allows for rounding.
    EXPECT_LE(largest, 20.0f * 0.002f + 0.01f) << "then each 20 ms frame 0.2 % of the 20 m at most";
    // A state while easing: no jump, the ease starts over from there.
    const float before = copy->Pose().position.x;
    // The last blend was at age 5000, which covers 51 % of the way, so the copy stands at about
    // 310.2 when the new state calls it back to 300.
    clock.Set(kReceived + 6000);
    StateAt(300);
    EXPECT_NEAR(copy->Pose().position.x, before, 0.06f);
    clock.Set(kReceived + 6000 + 9900);
    object->Blend();
    EXPECT_NEAR(copy->Pose().position.x, 300.0f, 0.06f);
}

TEST_F(RoadCarCopyBlend, AJumpBeyondTheSnapDistanceIsShownAtOnce) {
    StateAt(300);
    clock.Set(kReceived);
    // No Blend follows, so the snap has to happen while the state is applied.
    StateAt(300 + GAME_UNIT::kBlendSnapDistance + 500);
    EXPECT_NEAR(copy->Pose().position.x, 300 + GAME_UNIT::kBlendSnapDistance + 500, 0.06f);
}

TEST_F(RoadCarCopyBlend, ACopyIsNearWithinTheNearDistanceOfThePlayersObject) {
    StateAt(300);
    EXPECT_TRUE(object->IsNear()) << "near without a player's object";
    PLAYER_SERVICES services;
    const struct {
        float playerX, nearDistance;
        bool isNear;
    } cases[] = {
        {300 + 999, 1000, true}, {300 + 1001, 1000, false}, {300 - 999, 1000, true}, {300 + 999, 500, false},
        {300, 0, true},
    };
    // The pairs at 999 and 1001 enclose the limit of 1000, and -999 shows that the side does not
    // matter. The last case puts the player at the copy's own place with a near distance of 0 and
    // still expects near.
    for (const auto& c : cases) {
        services.player = MakeCar(truck, VECTOR3{c.playerX, -40, 0}, "truck-us");
        NET::OBJECT::SetNearDistance(c.nearDistance);
        EXPECT_EQ(object->IsNear(), c.isNear) << c.playerX << " " << c.nearDistance;
    }
    // The near distance is static and outlives the test, so it is set to 1000 again for the tests
    // that follow.
    NET::OBJECT::SetNearDistance(1000.0f);
}

class SoldierCopyBlend : public SOLDIER_TESTING::SOLDIER_WORLD {
protected:
    std::vector<std::uint8_t> StateAt(float x) {
        // Returns the bytes by value, so the test can pack both states before it applies either of
        // them.
        SOLDIER* owner = Type().CreateSoldier(VECTOR3{x, -40, 0}, "soldier-ge");
        owner->Activate();
        const auto state = PackSoldierState(owner->State());
        return std::vector<std::uint8_t>(state.begin(), state.end());
    }
    HELD_FRAME_TIME clock;
};

TEST_F(SoldierCopyBlend, ACopyEasesOntoTheStateAlongTheGroundItCrosses) {
    SURFACE_UNIT_MAKERS makers;
    const auto record = PackSoldierCreation(SOLDIER_CREATION{3, 30, -1});
    NETWORK_OBJECT_MAKERS::MADE made =
        makers.MakeObject(kSoldierRecordKind, 3, 4, 88, record.data(), static_cast<int>(record.size()));
    auto* object = dynamic_cast<UNIT_NET_OBJECT*>(made.object);
    ASSERT_NE(object, nullptr);
    SOLDIER* copy = AsSoldier(object->Unit());
    ASSERT_NE(copy, nullptr);
    const auto first = StateAt(90);
    const auto second = StateAt(110);
    object->ApplyCoordinates(first.data(), static_cast<int>(first.size()));
    clock.Set(kReceived);
    object->ApplyCoordinates(second.data(), static_cast<int>(second.size()));
    EXPECT_NEAR(copy->GetPosition().x, 90.0f, 0.06f);
    // Level ground west of x = 100, rising 0.1 a metre east of it.
    const struct {
        std::uint32_t age;
        float x, z;
    } cases[] = {{4900, 100.0f, 0.0f}, {7400, 105.0f, 0.5f}, {9900, 110.0f, 1.0f}};
    // Age 4900 is halfway, x = 100, where the ground is still level. A straight line between the
    // end heights 0 and 1 would give z = 0.5 there, so z = 0 proves that the height is taken from
    // the ground under the shown place.
    for (const auto& c : cases) {
        clock.Set(kReceived + c.age);
        object->Blend();
        EXPECT_NEAR(copy->GetPosition().x, c.x, 0.06f) << c.age;
        EXPECT_NEAR(copy->GetPosition().z, c.z, 0.01f) << c.age;
    }
    makers.RemoveObject(made.object);
}

TEST(TrainCopyNearness, ATrainIsNearWhileThePlayerIsWithinTheNearDistanceBeyondItsLength) {
    TRAIN_TESTING::RAIL_FIXTURE rail;
    rail.Install();
    const VAN_TYPE& loc = rail.Type("loc", TRAIN_TESTING::Locomotive());
    const VAN_TYPE& wagon = rail.Type("w7", TRAIN_TESTING::Wagon(7));
    auto train = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(loc, ROADPOS{0, 10, 0, 0.0f}));
    rail.types.AddCars(*train, wagon, 3);
    auto player = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(loc, ROADPOS{0, 10, 0, 0.0f}));
    const float length = train->Length();
    ASSERT_GT(length, 0.0f);
    const VECTOR3 at = train->GetPosition();
    // Declared after both trains and so destroyed before them, which keeps the player pointer
    // valid for as long as these services are current.
    PLAYER_SERVICES services;
    services.player = player.get();
    const struct {
        float beyond;
        bool isNear;
    } cases[] = {{-1.0f, true}, {1.0f, false}};
    for (const auto& c : cases) {
        // Only y differs between the two trains, so the offset is the distance itself: one metre
        // inside 1000 plus the train's length is near, one metre outside is not.
        player->First()->at = VECTOR3{at.x, at.y + 1000.0f + length + c.beyond, at.z};
        EXPECT_EQ(train->NetIsNear(1000.0f), c.isNear) << c.beyond;
    }
}

}  // namespace
