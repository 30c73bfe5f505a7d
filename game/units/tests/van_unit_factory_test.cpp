// Van types as unit types: a train made by name at the railway nearest its
// owner, of the side the name gives, or lengthened when the owner is a
// train; refused without cars or owner; the mission's train kind lists
// its types from its first tick to the mission's end and keeps the trains
// they make.

#include "units/trains/van_unit_factory.h"

#include <gtest/gtest.h>

#include "ai/ground/marker_units.h"
#include "units/testing/train_rail_line.h"
#include "units/trains/train_mission_kind.h"

namespace {

using namespace AI;

TEST(VanUnitFactory, ATrainIsMadeNearItsOwnerOfTheNamedSideOrLengthened) {
    TRAIN_TESTING::RAIL_FIXTURE rail;
    rail.Install();
    std::vector<std::unique_ptr<TRAIN>> trains;
    const auto adopt = [&trains](std::unique_ptr<TRAIN> train) {
        trains.push_back(std::move(train));
        return trains.back().get();
    };
    VAN_UNIT_FACTORY loc(rail.types, rail.Type("loc", TRAIN_TESTING::Locomotive()), adopt);
    VAN_UNIT_FACTORY platform(rail.types, rail.Type("platform", TRAIN_TESTING::Wagon(9)), adopt);
    loc.Register();
    platform.Register();
    DUMMYUNIT owner;
    owner.position = VECTOR3{40, 3000, 0};
    EXPECT_EQ(CreateUnitByTypeName("loc-su", &owner, 0), nullptr) << "no cars";
    EXPECT_EQ(CreateUnitByTypeName("loc-su", nullptr, 1), nullptr) << "nowhere to stand";
    TRAIN* train = AsTrain(CreateUnitByTypeName("loc-su", &owner, 1));
    ASSERT_NE(train, nullptr);
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(trains.front().get(), train) << "adopted";
    EXPECT_EQ(train->GetSide(), 2);
    EXPECT_NEAR(train->First()->at.y, 3000.0f, 0.5f) << "at the railway point nearest the owner";
    EXPECT_EQ(CreateUnitByTypeName("platform", train, 3), train);
    EXPECT_EQ(train->CarCount(), 4);
    EXPECT_EQ(trains.size(), 1u) << "lengthened, no new train";
    loc.Unregister();
    platform.Unregister();
}

TEST(VanUnitFactory, TheMissionsTrainKindListsItsTypesUntilTheMissionEndsAndKeepsTheirTrains) {
    TRAIN_TESTING::RAIL_FIXTURE rail;
    rail.Install();
    rail.Type("loc", TRAIN_TESTING::Locomotive());
    TRAIN_KIND kind(&rail.types);
    EXPECT_EQ(FindUnitFactory("loc-us"), nullptr);
    kind.StepTick();
    ASSERT_NE(FindUnitFactory("loc-us"), nullptr);
    DUMMYUNIT owner;
    owner.position = VECTOR3{0, 1000, 0};
    TRAIN* train = AsTrain(CreateUnitByTypeName("loc-us", &owner, 2));
    ASSERT_NE(train, nullptr);
    ASSERT_EQ(kind.Trains().size(), 1u);
    EXPECT_EQ(kind.Trains().front().get(), train);
    kind.EndMission();
    EXPECT_TRUE(kind.Trains().empty());
    EXPECT_EQ(FindUnitFactory("loc-us"), nullptr) << "the mission's end takes the types out";
}

}  // namespace
