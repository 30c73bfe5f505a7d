// Car type files, the types' creation of cars, trailers and convoys, and
// the convoys' members, centre and spread.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "units/roadcars/road_car_kind.h"
#include "units/tests/roadcar_fixtures.h"
#include "world/testing/fake_world_queries.h"
#include "world/world_queries.h"

namespace {

using namespace AI;
using ROADCAR_TESTING::MakeType;
using ROADCAR_TESTING::ROADCAR_TEST;

using CarTypes = ROADCAR_TEST;

// Car types are tested from their bytes up to the units they make. A record is read from a file, a
// registered type turns a count into a single car, a convoy or trailers on a given car, and a
// convoy then keeps its members, leader, centre and spread. The types, active units and group
// numbers are shared by the whole program, so tests must give back what they take. Ownership
// varies: the fixture deletes cars from MakeCar, while units made directly belong to the test
// until a refresh may delete them.
TEST(CarTypeRecord, AFileShorterThanItsFieldsIsRefused) {
    const std::string truck = GAMEDATA::WriteCarType(ROADCAR_TESTING::TruckFile());
    const std::string trailer = GAMEDATA::WriteCarType(ROADCAR_TESTING::TrailerFile());
    const std::string aa = GAMEDATA::WriteCarType(ROADCAR_TESTING::AaCarFile());
    // A file is 68 bytes, 24 more with an engine, then 152, then the barrels. The anti-aircraft
    // car's two barrels take two floats each, 16 bytes, for 260 in all.
    ASSERT_EQ(truck.size(), 68u + 24u + 152u);
    ASSERT_EQ(trailer.size(), 68u + 152u);
    ASSERT_EQ(aa.size(), 68u + 24u + 152u + 16u);
    std::string negative = aa;
    // The 152-byte part starts at 68 + 24 = 92 and its last four bytes at 148 within it. Byte 3 of
    // these is the top one in little-endian order, so 0x80 makes the number negative, which is
    // refused although the file has its full length.
    negative[92 + 148 + 3] = '\x80';
    const struct {
        const std::string& bytes;
        std::size_t size;
        bool good;
    } cases[] = {{truck, truck.size(), true},   {truck, 67, false},
                 {truck, 68 + 24 + 151, false}, {trailer, trailer.size(), true},
                 {trailer, 68 + 151, false},    {aa, aa.size(), true},
                 {aa, aa.size() - 1, false},    {negative, negative.size(), false}};
    for (const auto& c : cases) {
        CAR_TYPE_RECORD record;
        std::string error;
        EXPECT_EQ(record.Read(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.size, &error), c.good)
            << c.size;
        EXPECT_EQ(error.empty(), c.good) << error;
    }
    CAR_TYPE_RECORD record;
    std::string error;
    ASSERT_TRUE(record.Read(reinterpret_cast<const std::uint8_t*>(aa.data()), aa.size(), &error));
    EXPECT_EQ(record.GunCount(), 1);
    EXPECT_FLOAT_EQ(record.MaxForwardSpeed(), 10.0f);
    EXPECT_EQ(record.Gun().BarrelCount(), 2);
    // Barrel 1 starts at the third of the four floats.
    EXPECT_FLOAT_EQ(record.Gun().BarrelRight(1), 0.15f);
}

// The count is first brought into 1 to 3 and then cut to the room left: 0 gives one trailer, 5
// gives three, and 3 on a car with two adds just one.
TEST_F(CarTypes, ATrailerTypeHitchesOneToThreeAndNeverMoreThanTheCarTakes) {
    const struct {
        int param, already, expected;
    } cases[] = {{0, 0, 1}, {1, 0, 1}, {5, 0, 3}, {3, 2, 3}, {2, 3, 3}};
    for (const auto& c : cases) {
        ROADCAR* car = MakeCar(truck);
        if (c.already > 0)
            trailer->CreateUnit(car, c.already, "cartrailer");
        // The result is the towing car, even when it's full and nothing was added, so it isn't a
        // new unit to own.
        EXPECT_EQ(trailer->CreateUnit(car, c.param, "cartrailer"), car);
        EXPECT_EQ(car->TrailerCount(), c.expected) << c.param << " on " << c.already;
        for (int i = 0; i < car->TrailerCount(); ++i) EXPECT_EQ(car->TrailerAt(i)->ChainPlace(), i);
    }
    DUMMYUNIT marker;
    EXPECT_EQ(trailer->CreateUnit(&marker, 1, "cartrailer"), nullptr) << "no road car to tow them";
    EXPECT_EQ(truck->CreateUnit(&marker, -1, "truck"), nullptr);
}

// With two endings the last one counts, so truck-gb-su is side 2. A name without an ending gets
// side 0, the same as -us.
TEST_F(CarTypes, ACarsSideComesFromItsNamesLastCountryEnding) {
    const struct {
        const char* name;
        int side;
    } cases[] = {{"truck-su", 2}, {"truck-gb-su", 2}, {"truck-us", 0}, {"truck", 0},
                 {"truck-ge", 3}, {"truck-jp", 4},    {"truck-gb", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeCar(truck, VECTOR3{0, 0, 0}, c.name)->GetSide(), c.side) << c.name;
    // One car was made for each of the seven rows, and the count belongs to the type.
    EXPECT_EQ(truck->MadeCars(), 7);
}

TEST_F(CarTypes, AConvoyStandsInAColumnOfAtMost25UnderItsFirstCar) {
    // A request for 40 is cut to 25, and a convoy can be made without a marker.
    std::unique_ptr<UNITI> big(truck->CreateUnit(nullptr, 40, "truck-su"));
    EXPECT_EQ(big->GetUnitCount(), 25);
    EXPECT_EQ(big->GetSide(), 2);
    big.reset();

    GAMEDATA::CAR_TYPE_FILE file = ROADCAR_TESTING::TruckFile();
    file.frontLength = 2.0f, file.rearLength = 3.0f;
    DUMMYUNIT marker;
    marker.position = VECTOR3{10, 100, 0};
    std::unique_ptr<CONVOY> convoy(dynamic_cast<CONVOY*>(truck->CreateUnit(&marker, 3, "truck")));
    ASSERT_NE(convoy, nullptr);
    ASSERT_EQ(convoy->Members().size(), 3u);
    // The first car stands at the marker and each next one 2 + 3 = 5 further back along y.
    const float expected[] = {100.0f, 95.0f, 90.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(convoy->Members()[i]->Pose().position.y, expected[i]);
        EXPECT_FLOAT_EQ(convoy->Members()[i]->Pose().position.z, 2.0f);
        EXPECT_EQ(convoy->Members()[i]->LeaderFlag(), i == 0);
    }
    EXPECT_EQ(std::string(convoy->GetName()), "CarGroup");
    ROADCAR* leader = convoy->Members()[0];
    // Removal takes the car out of the convoy without deleting it, so the test deletes it below.
    convoy->RemoveCar(*leader);
    EXPECT_TRUE(convoy->Members()[0]->LeaderFlag()) << "the lead passes on";
    EXPECT_FALSE(leader->LeaderFlag());
    EXPECT_EQ(convoy->GetFirstMember(), convoy->Members()[0]);
    delete leader;
    convoy->Members()[0]->Pose().forward = VECTOR3{1, 0, 0};
    EXPECT_FLOAT_EQ(convoy->GetDirection().x, 1.0f) << "the new leader's direction";
}

// A group that only holds a number.
struct NUMBER_HOLDER final : MSNGROUP {
    int FillMapRecord(MSNGROUP_MAP_RECORD&) override { return 0; }
};

// The record is filled only for an active convoy. Settling the cars enters them as pending members
// of the group, and their count is what the record gives.
TEST_F(CarTypes, AConvoyIsAMissionGroupOfItsSettledCarsWithItsMapRecord) {
    DUMMYUNIT marker;
    marker.position = VECTOR3{10, 100, 0};
    std::unique_ptr<CONVOY> convoy(dynamic_cast<CONVOY*>(truck->CreateUnit(&marker, 3, "truck-ge")));
    ASSERT_NE(convoy, nullptr);
    MSNGROUP_MAP_RECORD record;
    EXPECT_EQ(convoy->FillMapRecord(record), 0) << "inactive";
    convoy->Activate();
    for (ROADCAR* car : convoy->Members()) car->SettleOnGround();
    EXPECT_EQ(convoy->PendingCount(), 3);
    EXPECT_EQ(convoy->Members()[1]->PendingGroup(), convoy.get());
    ASSERT_EQ(convoy->FillMapRecord(record), 1);
    EXPECT_EQ(record.number, convoy->Number());
    EXPECT_EQ(record.kind, 7);
    EXPECT_EQ(record.subKind, 0) << "no task";
    EXPECT_EQ(record.values[1], 3) << "the leader's side";
    EXPECT_EQ(record.members, 3);
    EXPECT_EQ(record.type, 40) << "the type's object number";
    EXPECT_FLOAT_EQ(record.points[1][1], 95.0f) << "the centre";
    EXPECT_FLOAT_EQ(record.points[0][1], 95.0f) << "no target: the goal is the centre";
    EXPECT_FALSE(convoy->Members()[0]->AnnounceState(convoy->Number())) << "no network number";
    // The convoy goes first, so the loop below starts without its group.
    convoy.reset();

    std::vector<std::unique_ptr<NUMBER_HOLDER>> held;
    // The holders stay alive so that their numbers remain taken. The limit of 300 ends the loop if
    // the numbers never run out.
    while (MSNGROUP::CanAllocate() != 0 && held.size() < 300)
        held.push_back(std::make_unique<NUMBER_HOLDER>());
    EXPECT_EQ(truck->CreateUnit(&marker, 3, "truck"), nullptr) << "no group number free";
    // A count of 0 makes one car with no convoy around it, so it still works with all numbers
    // taken.
    ROADCAR* single = AsRoadCar(truck->CreateUnit(&marker, 0, "truck"));
    EXPECT_NE(single, nullptr) << "a single car needs no group";
    delete single;
}

TEST_F(CarTypes, AnActiveConvoyLosingItsLastCarIsDeletedByTheNextRefresh) {
    DUMMYUNIT marker;
    // A plain pointer is used because the refresh below deletes the convoy. An owning pointer
    // would delete it a second time.
    auto* convoy = dynamic_cast<CONVOY*>(truck->CreateUnit(&marker, 2, "truck"));
    ASSERT_NE(convoy, nullptr);
    convoy->Activate();
    EXPECT_EQ(ActiveRoadCars().size(), 2u);
    // Deactivating the convoy keeps its members so it can come back, while a car deactivated by
    // itself leaves the convoy.
    convoy->Deactivate();
    EXPECT_EQ(convoy->Members().size(), 2u) << "its cars stay members";
    EXPECT_TRUE(ActiveRoadCars().empty());
    convoy->Activate();
    EXPECT_EQ(ActiveRoadCars().size(), 2u);
    // The list is copied because each Deactivate takes a car out of the convoy's own list, which
    // would upset a loop over it. The copy also keeps the cars reachable for deletion.
    const std::vector<ROADCAR*> cars = convoy->Members();
    for (ROADCAR* car : cars) car->Deactivate();
    EXPECT_TRUE(convoy->Members().empty());
    EXPECT_FALSE(convoy->IsActive());
    EXPECT_TRUE(ActiveConvoys().empty());
    RefreshConvoys();  // deletes the convoy, not its former cars
    for (ROADCAR* car : cars) delete car;
}

// At 40000 a coordinate's square is 1.6e9, where neighbouring floats are 128 apart. A spread found
// by subtracting such squares would lose the expected 50 or go negative under the root.
TEST_F(CarTypes, TheSpreadFarFromTheOriginIsTheSameAsAtItAndNeverNaN) {
    float radius[2] = {};
    const VECTOR3 places[2] = {VECTOR3{0, 0, 0}, VECTOR3{40000, 40000, 0}};
    for (int i = 0; i < 2; ++i) {
        DUMMYUNIT marker;
        marker.position = places[i];
        std::unique_ptr<CONVOY> convoy(dynamic_cast<CONVOY*>(truck->CreateUnit(&marker, 5, "truck")));
        convoy->Activate();
        RefreshConvoys();
        radius[i] = convoy->GetRadius();
        EXPECT_FALSE(std::isnan(radius[i]));
        // Five cars at 0, -5, -10, -15 and -20 have their mean 10 behind the first.
        EXPECT_NEAR(convoy->Centre().y, places[i].y - 10.0f, 0.01f);
    }
    // The distances from the middle car are 10, 5, 0, 5 and 10. Their squares sum to 250, and a
    // fifth of that is 50.
    EXPECT_NEAR(radius[0], std::sqrt(50.0f), 1e-3f) << "cars 5 apart around the middle one";
    EXPECT_NEAR(radius[1], radius[0], 0.1f);
    // With no members there is no leader to give a side and no count to divide by, so the side is
    // -1 and the spread must still be a number.
    CONVOY empty(0, 0, 0, 0, *truck, "");
    empty.Activate();
    EXPECT_EQ(empty.GetSide(), -1);
    EXPECT_FALSE(std::isnan(empty.GetRadius()));
}

// The lookup drops the country ending, so truck-us finds the type named truck. A second type of
// that name takes its place and the list stays at three.
TEST_F(CarTypes, AReplacedTypeLeavesTheListOfCarTypes) {
    ASSERT_EQ(CarTypeList().size(), 3u);
    EXPECT_EQ(FindUnitFactory("truck-us"), truck);
    CARINFO* later = MakeType("truck", ROADCAR_TESTING::TruckFile());
    EXPECT_EQ(FindUnitFactory("truck-us"), later);
    ASSERT_EQ(CarTypeList().size(), 3u);
    for (CARINFO* type : CarTypeList()) EXPECT_NE(type, truck) << "the old one is gone";
    // The fixture's pointer has to follow the replacement, since the old type is no longer
    // registered.
    truck = later;
    const std::uint8_t shortFile[10] = {};
    // Ten bytes can't hold the first 68, so nothing is registered.
    EXPECT_EQ(AddCarType("short", shortFile, sizeof shortFile), nullptr);
    EXPECT_EQ(CarTypeList().size(), 3u);
}

TEST_F(CarTypes, EveryCarTypeWritesItsServerRowsOfKindFiveAndSideZeroThroughTheRoadCarKind) {
    // The kind has to exist before the messages are sent, as it is what answers them with the
    // rows.
    ROADCAR_KIND kind;
    GAME_TESTING::FAKE_WORLD_QUERIES queries;
    queries.objectTypeName = [](int side) { return side == 0 ? std::string("US") : std::string("?"); };
    GAME::Install<WORLD_QUERIES>(queries);
    std::string rows;
    SERVER_FILE_WRITER writer(&rows, 16);
    SERVER_OBJ_TABLE_CREATE objects{&writer};
    GAME::RECEIVER<SERVER_OBJ_TABLE_CREATE>::Send(objects);
    EXPECT_EQ(rows, " 40:truck\n 41:cartrailer\n 42:aacar\n") << "in load order, the trailer too";
    // The writer adds to the same string, so it's emptied before the cost rows.
    rows.clear();
    SERVER_COST_TABLE_CREATE costs{&writer};
    GAME::RECEIVER<SERVER_COST_TABLE_CREATE>::Send(costs);
    EXPECT_NE(rows.find("  40    5     20    20    20  truck             US\n"), std::string::npos) << rows;
    EXPECT_NE(rows.find("  42    5 "), std::string::npos) << rows;
    // The object types and the installed queries are shared by the program. The queries are a
    // local here and must be removed before they go out of scope.
    ClearObjectTypes();
    GAME::Remove<WORLD_QUERIES>();
}

}  // namespace
