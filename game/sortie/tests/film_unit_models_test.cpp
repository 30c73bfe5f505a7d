// The played film's ground units: soldiers get their type's body, tanks and
// road cars their type's model, placed by their pose records and moved on
// by their speed between them (not while turning), soldiers walking while
// they move; unknown types are followed undrawn.

#include "sortie/film/film_unit_models.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/soldier_files.h"
#include "scene/objects/scene_object.h"
#include "units/soldiers/soldier_animation.h"
#include "units/soldiers/soldier_types.h"
#include "units/soldiers/soldier_unit.h"
#include "world/objects/interface_object.h"

namespace {

// A body's placing as the tests check it; the third vector of Place is dropped.
struct PLACED {
    VECTOR3 position, forward;
};

// What the fake bodies did during one test; bodies counts those alive, so 0 after a Destroy shows
// that the body was released.
struct RECORD {
    std::vector<PLACED> placed;
    std::vector<double> rates;
    int bodies = 0;
};
// The body maker is a plain function and can carry no state, so the fakes reach the running test's
// record through this pointer. The bodies use it in their destructor too, so they must be gone
// before TearDown sets it to null; the units, local to the test body, see to that.
RECORD* record = nullptr;

// Keeps the time it is given and logs the rates, which is how a test sees that the walk animation
// was started.
class FAKE_TRACKS final : public AI::SOLDIER_ANIMATION_TRACKS {
public:
    double Time() const override { return time_; }
    void SetTime(double time) override { time_ = time; }
    void SetRate(double rate) override { record->rates.push_back(rate); }

private:
    double time_ = 0.0;
};

class FAKE_BODY final : public AI::SOLDIER_BODY {
public:
    FAKE_BODY() { ++record->bodies; }
    ~FAKE_BODY() override { --record->bodies; }
    void Place(const VECTOR3& position, const VECTOR3& forward, const VECTOR3&) override {
        record->placed.push_back({position, forward});
    }
    AI::SOLDIER_ANIMATION_TRACKS* Tracks() override { return &tracks_; }
    INTERFACE_OBJECT* Object() override { return nullptr; }

private:
    FAKE_TRACKS tracks_;
};

// Makes a body for whatever type it is handed, so a soldier without a body means that its type was
// not found beforehand.
std::unique_ptr<AI::SOLDIER_BODY> MakeFakeBody(const AI::SOLDIER_TYPE&) {
    return std::make_unique<FAKE_BODY>();
}

// Not reset between tests, so a machine left over from one test would spoil the counts of the
// next.
int liveMachines = 0;

struct FAKE_MACHINE final : INTERFACE_OBJECT {
    FAKE_MACHINE() : INTERFACE_OBJECT(new OBJECT(), "machine.o6", nullptr, 0, false) { ++liveMachines; }
    ~FAKE_MACHINE() override { --liveMachines; }
};

// The game has tank type 30 and road car type 12.
std::unique_ptr<INTERFACE_OBJECT> MakeFakeMachine(FILM::UNIT_KIND kind, int typeId) {
    // Number 30 is known for a tank but not for a road car, so a lookup that ignored the kind
    // would show up.
    const bool known = (kind == FILM::UNIT_KIND::TANK && typeId == 30) ||
                       (kind == FILM::UNIT_KIND::ROAD_CAR && typeId == 12);
    return known ? std::make_unique<FAKE_MACHINE>() : nullptr;
}

// Reads one row of the model's local matrix: row 1 is the forward axis, row 2 the up axis and row
// 3 the position.
VECTOR3 Row(const INTERFACE_OBJECT* object, int row) {
    const MATRIX4& m = object->Model()->localMatrix;
    return VECTOR3{m.m[row][0], m.m[row][1], m.m[row][2]};
}

class FilmUnitModelsTest : public ::testing::Test {
protected:
    // The record is set before a body can be made. Rifleman type 30 goes into the global type
    // table, which TearDown empties again for the next test.
    void SetUp() override {
        record = &recorded;
        GAMEDATA::SOLDIER_TYPE_FILE rifleman;
        rifleman.typeNumber = 30;
        bytes = GAMEDATA::WriteSoldierType(rifleman);
        ASSERT_TRUE(AI::SoldierTypes().Add("soldier", reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size()));
    }
    void TearDown() override {
        AI::SoldierTypes().Clear();
        record = nullptr;
    }
    static FILM_REPLAY::UNIT_BIRTH Birth(FILM::UNIT_KIND kind, int number, int typeId, float speed) {
        FILM_REPLAY::UNIT_BIRTH birth;
        birth.kind = kind;
        birth.number = number;
        birth.typeId = typeId;
        birth.speed = speed;
        return birth;
    }
    RECORD recorded;
    std::string bytes;
};

TEST_F(FilmUnitModelsTest, ASoldierIsPlacedByItsPosesAndWalksOnByItsSpeedUntilItTurns) {
    SORTIE::FILM_UNIT_MODELS units(&MakeFakeBody);
    using FILM::UNIT_KIND;
    units.Create(Birth(UNIT_KIND::SOLDIER, 3, 30, 0.02f));  // 1 m/s
    ASSERT_EQ(recorded.bodies, 1);
    units.SetPose(UNIT_KIND::SOLDIER, 3, {100, 200, 5}, {0, 1, 0}, false, 1000);
    ASSERT_FALSE(recorded.placed.empty());
    EXPECT_FLOAT_EQ(recorded.placed.back().position.y, 200.0f);

    units.Update(2000);  // 50 steps of 0.02
    EXPECT_FLOAT_EQ(units.Position(UNIT_KIND::SOLDIER, 3)[1], 201.0f);
    EXPECT_FLOAT_EQ(recorded.placed.back().position.y, 201.0f);
    EXPECT_FLOAT_EQ(recorded.placed.back().forward.y, 1.0f);
    EXPECT_FALSE(recorded.rates.empty()) << "the walk started";

    // The place is worked out from the pose at 1000, not from the last update: 25 steps of 0.02
    // give 200.5.
    units.Update(1500);  // played backwards it walks back along its track
    EXPECT_FLOAT_EQ(units.Position(UNIT_KIND::SOLDIER, 3)[1], 200.5f);

    // Without the turning flag the soldier would be at x 101.5 after these 75 steps of 0.02.
    units.SetPose(UNIT_KIND::SOLDIER, 3, {100, 210, 5}, {1, 0, 0}, true, 2500);
    units.Update(4000);
    EXPECT_FLOAT_EQ(units.Position(UNIT_KIND::SOLDIER, 3)[0], 100.0f)
        << "turning, it waits for its next record";

    units.SetPose(UNIT_KIND::SOLDIER, 3, {100, 210, 5}, {1, 0, 0}, false, 4000);
    // Set before any time has passed since the pose, so the whole second runs at the new speed: 50
    // steps of 0.04 are 2.
    units.SetSpeed(UNIT_KIND::SOLDIER, 3, 0.04f);
    units.Update(5000);
    EXPECT_FLOAT_EQ(units.Position(UNIT_KIND::SOLDIER, 3)[0], 102.0f);

    units.Destroy(UNIT_KIND::SOLDIER, 3);
    EXPECT_EQ(recorded.bodies, 0);
    EXPECT_EQ(units.Count(), 0);
}

TEST_F(FilmUnitModelsTest, TanksAndRoadCarsAreDrawnUprightOnTheirTracksUntilTheyGo) {
    SORTIE::FILM_UNIT_MODELS units(&MakeFakeBody, &MakeFakeMachine);
    using FILM::UNIT_KIND;
    // Both units have the number 1: numbers are kept apart by kind, and the later Destroy must
    // take the tank alone.
    units.Create(Birth(UNIT_KIND::TANK, 1, 30, 0.1f));
    units.Create(Birth(UNIT_KIND::ROAD_CAR, 1, 12, 0.0f));
    ASSERT_EQ(liveMachines, 2);
    ASSERT_NE(units.Object(UNIT_KIND::TANK, 1), nullptr);
    units.SetPose(UNIT_KIND::TANK, 1, {10, 20, 3}, {0, 1, 0}, false, 0);
    units.Update(200);  // 10 steps of 0.1 along y
    const INTERFACE_OBJECT* tank = units.Object(UNIT_KIND::TANK, 1);
    EXPECT_FLOAT_EQ(Row(tank, 3).y, 21.0f);
    EXPECT_FLOAT_EQ(Row(tank, 3).z, 3.0f);
    EXPECT_FLOAT_EQ(Row(tank, 1).y, 1.0f) << "facing forward";
    EXPECT_FLOAT_EQ(Row(tank, 2).z, 1.0f) << "upright";
    // No Update follows, so the pose itself has to place the model.
    units.SetPose(UNIT_KIND::ROAD_CAR, 1, {-5, 0, 1}, {1, 0, 0}, false, 200);
    EXPECT_FLOAT_EQ(Row(units.Object(UNIT_KIND::ROAD_CAR, 1), 3).x, -5.0f);
    EXPECT_EQ(units.Object(UNIT_KIND::TANK, 2), nullptr) << "none of that number";

    units.Destroy(UNIT_KIND::TANK, 1);
    EXPECT_EQ(liveMachines, 1) << "the tank's model went with it";
    EXPECT_NE(units.Object(UNIT_KIND::ROAD_CAR, 1), nullptr) << "the car of the same number stays";
    units.Clear();
    EXPECT_EQ(liveMachines, 0);
}

TEST_F(FilmUnitModelsTest, UnknownTypesAreFollowedUndrawnEachByItsOwnNumbers) {
    SORTIE::FILM_UNIT_MODELS units(&MakeFakeBody, &MakeFakeMachine);
    using FILM::UNIT_KIND;
    units.Create(Birth(UNIT_KIND::TANK, 1, 31, 0.1f));      // no such tank type
    units.Create(Birth(UNIT_KIND::SOLDIER, 1, 99, 0.0f));   // no such soldier type
    // Type 30 exists for soldiers and tanks, but not for road cars.
    units.Create(Birth(UNIT_KIND::ROAD_CAR, 1, 30, 0.0f));  // no such car type
    EXPECT_EQ(units.Count(), 3);
    EXPECT_EQ(recorded.bodies, 0);
    EXPECT_EQ(liveMachines, 0);
    EXPECT_EQ(units.Object(UNIT_KIND::TANK, 1), nullptr);
    // A unit without a model still moves: 10 steps of 0.1 bring it to 1.
    units.SetPose(UNIT_KIND::TANK, 1, {0, 0, 0}, {1, 0, 0}, false, 0);
    units.Update(200);
    EXPECT_FLOAT_EQ(units.Position(UNIT_KIND::TANK, 1)[0], 1.0f);
    EXPECT_FLOAT_EQ(units.Position(UNIT_KIND::ROAD_CAR, 1)[0], 0.0f);
    EXPECT_EQ(units.Position(UNIT_KIND::SOLDIER, 7), (std::array<float, 3>{})) << "none of that number";
    // The same kind and number take the old unit's place, so the count stays 3 while a body
    // appears for the now known type.
    units.Create(Birth(UNIT_KIND::SOLDIER, 1, 30, 0.0f));  // born again: replaced, now drawn
    EXPECT_EQ(units.Count(), 3);
    EXPECT_EQ(recorded.bodies, 1);
    units.Clear();
    EXPECT_EQ(units.Count(), 0);
    EXPECT_EQ(recorded.bodies, 0);
}

}  // namespace
