/*
 * Takes small trains on a test rail line through their two network forms: the creation record,
 * which names the car types and the first car's place, and the state, which carries place, speed
 * and dead cars. A writer turns a train into bytes, a reader checks them into a plain struct, and
 * a separate step makes or changes a train from that struct. The tests spoil single bytes to show
 * which step refuses what. The last test checks the van type file in the same way.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "units/testing/train_rail_line.h"
#include "units/trains/train_records.h"

namespace {

using namespace AI;
using TRAIN_TESTING::RAIL_FIXTURE;

// The tests compare a car's type by address with these pointers, so they must point to the rail's
// own types and not to copies. The number given to Wagon is the object number a creation record
// carries.
class TrainNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        rail.Install();
        loc = &rail.Type("loc", TRAIN_TESTING::Locomotive());
        w7 = &rail.Type("w7", TRAIN_TESTING::Wagon(7));
        w9 = &rail.Type("w9", TRAIN_TESTING::Wagon(9));
    }
    RAIL_FIXTURE rail;
    const VAN_TYPE *loc = nullptr, *w7 = nullptr, *w9 = nullptr;
};

TEST_F(TrainNetworkTest, TheCreationRecordFoldsRunsOfATypeAndRebuildsTheTrain) {
    auto train = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(*loc, ROADPOS{0, 40, 0, 12.5f}));
    for (const VAN_TYPE* type : {w7, w7, w9, w7}) rail.types.AddCars(*train, *type, 1);
    const auto record = WriteTrainCreation(*train);
    EXPECT_EQ(record[0], 0x04) << "kind 4, side 0";
    EXPECT_EQ(record[1], 5);
    EXPECT_EQ(record[3], 0);
    EXPECT_EQ(record[4] | (record[5] << 8), 40);
    // Pairs of object and count start at byte 10. Just neighbours of one type fold: w7, w7, w9, w7
    // gives 7x2, 9x1, 7x1, because the order of the cars has to survive. A zero pair follows the
    // last run.
    const std::uint8_t entries[] = {7, 2, 9, 1, 7, 1, 0, 0};
    EXPECT_EQ(std::memcmp(record.data() + 10, entries, sizeof entries), 0);

    TRAIN_CREATION read;
    std::string error;
    ASSERT_TRUE(ReadTrainCreation(record.data(), record.size(), &read, &error)) << error;
    auto copy = rail.types.CreateNetworkTrain(read, 77);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->CarCount(), 5);
    EXPECT_TRUE(copy->remote);
    EXPECT_EQ(copy->networkNumber, 77);
    EXPECT_EQ(&copy->CarAt(3)->Type(), w9);
    EXPECT_NEAR(copy->First()->at.y, train->First()->at.y, 1e-3f);
    EXPECT_NEAR(copy->CarAt(4)->at.y, train->CarAt(4)->at.y, 1e-3f) << "the cars stand as the original's";
}

TEST_F(TrainNetworkTest, CreationRecordsAreCheckedBeforeAnyCarIsMade) {
    std::array<std::uint8_t, kTrainCreationBytes> record{};
    record[0] = 0x04;
    record[1] = 5;
    const auto entry = [&](int i, int object, int count) {
        record[10 + 2 * i] = static_cast<std::uint8_t>(object);
        record[11 + 2 * i] = static_cast<std::uint8_t>(count);
    };
    entry(0, 7, 2), entry(1, 9, 1);
    TRAIN_CREATION read;
    std::string error;
    ASSERT_TRUE(ReadTrainCreation(record.data(), record.size(), &read, &error));
    auto train = rail.types.CreateNetworkTrain(read, 1);
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->CarCount(), 4) << "the first car, two of type 7, one of type 9";
    EXPECT_EQ(&train->CarAt(1)->Type(), w7);
    EXPECT_EQ(&train->CarAt(3)->Type(), w9);

    entry(1, 200, 3);  // no type has object 200: its cars are left out
    ASSERT_TRUE(ReadTrainCreation(record.data(), record.size(), &read, &error));
    EXPECT_EQ(rail.types.CreateNetworkTrain(read, 1)->CarCount(), 3);

    EXPECT_FALSE(ReadTrainCreation(record.data(), record.size() - 1, &read, &error)) << "short";
    auto bad = record;
    bad[0] = 0x04 | (5 << 4);
    EXPECT_FALSE(ReadTrainCreation(bad.data(), bad.size(), &read, &error)) << "side 5";
    bad = record;
    // With 32 entries of one car apiece and the first car the train would have 33, and the reader
    // refuses it although each pair is valid by itself.
    for (int i = 0; i < kTrainCreationEntries; ++i) {
        bad[10 + 2 * i] = 7;
        bad[11 + 2 * i] = 1;
    }
    EXPECT_FALSE(ReadTrainCreation(bad.data(), bad.size(), &read, &error)) << "33 cars";
    bad = record;
    const float far = 1.0e30f;
    // The reader passes this offset, as it has no line to measure it against; CreateNetworkTrain
    // returns null for it. An unknown first car is caught there too, whereas an unknown later car
    // is merely left out.
    std::memcpy(&bad[6], &far, 4);
    ASSERT_TRUE(ReadTrainCreation(bad.data(), bad.size(), &read, &error));
    EXPECT_EQ(rail.types.CreateNetworkTrain(read, 1), nullptr) << "an offset beyond the line";
    bad = record;
    bad[1] = 200;
    ASSERT_TRUE(ReadTrainCreation(bad.data(), bad.size(), &read, &error));
    EXPECT_EQ(rail.types.CreateNetworkTrain(read, 1), nullptr) << "a first car of no van type";
}

TEST_F(TrainNetworkTest, AStateOffTheMapChangesNothing) {
    auto train = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(*loc, ROADPOS{0, 40, 0, 10.0f}));
    rail.types.AddCars(*train, *w7, 2);
    train->speed = 6.0f;
    train->SetMode(3);
    train->CarAt(2)->Kill();
    const auto good = WriteTrainState(*train);

    auto copy = std::make_unique<TRAIN>(std::make_unique<RAILCAR>(*loc, ROADPOS{0, 10, 0, 0.0f}));
    rail.types.AddCars(*copy, *w7, 2);
    copy->remote = true;
    TRAIN_STATE state;
    struct CASE {
        const char* what;
        int at;
        std::uint8_t value;
    };
    // Each case changes one byte of an otherwise good state, so the refusal comes from that field.
    for (const CASE& c :
         {CASE{"line", 10, 1}, CASE{"point", 12, 0x7f}, CASE{"side", 7, 0x35}, CASE{"offset", 16, 0x47}}) {
        auto bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(ReadTrainState(bad.data(), bad.size(), rail.Map(), &state)) << c.what;
    }
    EXPECT_FALSE(ReadTrainState(good.data(), good.size() - 1, rail.Map(), &state));
    // Reading fills a struct and is given no train, so the copy still stands at point 10, which is
    // 10 x 100 = 1000 along the line.
    EXPECT_NEAR(copy->First()->at.y, 1000.0f, 1e-3f) << "untouched";

    ASSERT_TRUE(ReadTrainState(good.data(), good.size(), rail.Map(), &state));
    ApplyTrainState(*copy, state);
    EXPECT_NEAR(copy->First()->at.y, train->First()->at.y, 1e-3f);
    EXPECT_NEAR(copy->CarAt(2)->at.y, train->CarAt(2)->at.y, 1e-3f);
    EXPECT_NEAR(copy->speed, 6.0f, 1.0f / 512);
    EXPECT_FALSE(copy->CarAt(2)->IsAlive());
    // Bit i stands for car i: car 2 dead gives 1 << 2 = 4.
    EXPECT_EQ(copy->deadMask, 4u);
    // The test did not activate the copy; applying the state did.
    EXPECT_TRUE(copy->IsActive());
}

TEST(VanTypeRecordTest, AFileShorterThanItsHeadAndGunsIsRefused) {
    GAMEDATA::VAN_TYPE_FILE file = TRAIN_TESTING::Wagon(11);
    file.guns.resize(2);
    const std::string bytes = GAMEDATA::WriteVanType(file);
    // The head takes 84 bytes and a gun 148, so two guns give 84 + 296 = 380. One byte less fails
    // on the guns, 83 bytes fail on the head.
    ASSERT_EQ(bytes.size(), 84u + 2 * 148u);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    VAN_TYPE_RECORD record;
    std::string error;
    ASSERT_TRUE(record.Read(data, bytes.size(), &error)) << error;
    EXPECT_EQ(record.GunCount(), 2);
    EXPECT_EQ(record.Side(), -1);
    EXPECT_FALSE(record.Read(data, bytes.size() - 1, &error));
    EXPECT_NE(error.find("2 guns"), std::string::npos) << error;
    EXPECT_FALSE(record.Read(data, 83, &error));
    std::string kind = bytes;
    kind[16] = 3;
    EXPECT_FALSE(record.Read(reinterpret_cast<const std::uint8_t*>(kind.data()), kind.size(), &error))
        << "cargo kind 3";
    VAN_TYPES types;
    EXPECT_FALSE(types.Add("cut", data, bytes.size() - 1));
    EXPECT_EQ(types.Count(), 0);
}

}  // namespace
