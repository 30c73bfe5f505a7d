// The film's unit watcher: a tank, ship or train entering the game while a
// film records is born in it under the key the film world gathers it by, so
// its states follow, and one leaving dies there; nothing is written outside a
// film.

#include "sortie/film/film_unit_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/guns/gun_target.h"
#include "base/events/time_events.h"
#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "gamedata/unit_files.h"
#include "mission/records/film_recording.h"
#include "sortie/film/film_trains.h"
#include "sortie/film/program_film_recorder.h"
#include "sortie/tests/folder_film_recorder.h"
#include "testing/scratch_folder.h"
#include "units/ships/ship_group.h"
#include "units/tanks/tank_types.h"
#include "units/tanks/tank_unit.h"
#include "units/testing/train_rail_line.h"
#include "units/tests/ship_fixture.h"
#include "units/trains/train.h"

namespace {

// The recorder's world: the one tank it is shown, keyed by the unit.
struct ONE_TANK_WORLD : SORTIE::FILM_WORLD {
    // Null while the tank is not in the game. The pointer does not own the tank, so the test sets
    // and clears it along with the tank's entry and exit.
    AI::TANK* tank = nullptr;
    void Gather(FILM::LIVE_WORLD& world, bool) override {
        FILM::UNIT_SAMPLE sample;
        // The key is the tank as a GAME_UNIT pointer. Lookups in the recorder use the same cast,
        // as a pointer to another base could hold a different address and would then match
        // nothing.
        if (tank != nullptr && SORTIE::FilmTankSample(*tank, sample))
            world.units.push_back({static_cast<const AI::GAME_UNIT*>(tank), FILM::UNIT_KIND::TANK, sample});
    }
};

// The same for one ship.
struct ONE_SHIP_WORLD : SORTIE::FILM_WORLD {
    // The member is the unit that enters the game and serves as key, not the SHIP it holds.
    AI::SHIP_MEMBER* ship = nullptr;
    void Gather(FILM::LIVE_WORLD& world, bool) override {
        FILM::SHIP_SAMPLE sample;
        if (ship != nullptr && SORTIE::FilmShipSample(*ship, sample))
            world.ships.push_back({static_cast<const AI::GAME_UNIT*>(ship), sample});
    }
};

using SORTIE_TEST::FOLDER_RECORDER;

// Holds the tank type and a watcher that no test calls: it has only to exist for units entering
// and leaving to reach the film. TearDown clears the global alarms and target indexes that units
// may leave behind.
class FilmUnitWatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            types.Add("MediumTank", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    void TearDown() override {
        AI::ALARMSYSTEM::ClearAll();
        AI::ClearTargetIndexes();
    }
    // Declared before the types, so the bytes outlive the table that was filled from them.
    std::string bytes = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(700, 701, 702));
    AI::TANK_TYPES types;
    SORTIE::FILM_UNIT_WATCHER watcher;
};

TEST_F(FilmUnitWatcherTest, ATankEnteringWhileRecordingIsBornFollowedAndDies) {
    TESTING::SCRATCH_FOLDER scratch{"film-unit-watcher"};
    ONE_TANK_WORLD world;
    FOLDER_RECORDER recorder(&world, scratch.Path() + "/FILM/");

    // Entering and leaving before the film: nothing to record.
    auto early = types.Create("MediumTank", VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0}, 3);
    early->Activate();
    early->Deactivate();

    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    films.StepTicks(1);
    auto tank = types.Create("MediumTank", VECTOR3{100, 200, 0}, VECTOR3{0, 1, 0}, 3);
    tank->Activate();
    world.tank = tank.get();
    // Asked before the next tick, so the number can only come from the entry itself and not from a
    // gathering of the world. It is kept because the recorder forgets it when the tank leaves.
    const int number = recorder.Objects().NumberOf(static_cast<const AI::GAME_UNIT*>(tank.get()));
    EXPECT_GE(number, 0) << "born in the film at its entry";
    // A second birth record here would raise the count of 2 checked below.
    tank->Activate();  // entering once only
    // The heading swings from y to x, which gives the film a turn to record, opcode 66.
    tank->PlaceAt(VECTOR3{100, 400, 0}, VECTOR3{1, 0, 0});
    films.StepTicks(1);
    tank->hitPoints = 0;
    tank->Deactivate();
    // Cleared before the next tick, or the world would go on showing the recorder a tank that has
    // already left the film.
    world.tank = nullptr;
    EXPECT_EQ(recorder.Objects().NumberOf(static_cast<const AI::GAME_UNIT*>(tank.get())), -1);
    films.StepTicks(1);
    // The same call starts and stops a recording; this one ends the film, so that its file can be
    // read.
    films.StartFilmRecording();

    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(scratch.Get("FILM/" + films.Films()[0].name + ".Vex")));
    std::vector<int> tankRecords;
    int births = 0;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next()) {
        // Keeps the opcodes 65 to 72 that carry the tank's number in byte 1. The size is tested
        // before that byte is read.
        if (record[0] < 65 || record[0] > 72 || record.size() < 2 || record[1] != number)
            continue;
        if (record[0] == 65) {  // its birth, and its death again under the birth's opcode
            ++births;
            EXPECT_EQ(record[2], 1) << "the type's number";
            // The camp sits in the high four bits; 3 is the last argument given to Create.
            EXPECT_EQ(record[3] >> 4, 3) << "its camp";
        }
        tankRecords.push_back(record[0]);
    }
    EXPECT_EQ(births, 2) << "born once and dead once";
    ASSERT_GE(tankRecords.size(), 3u);
    EXPECT_EQ(tankRecords.front(), 65);
    EXPECT_EQ(tankRecords.back(), 65) << "its death";
    // Looks strictly between the birth and the death, so finding nothing yields the end of that
    // inner range. The size check above keeps the range valid.
    EXPECT_NE(std::find(tankRecords.begin() + 1, tankRecords.end() - 1, 66), tankRecords.end() - 1)
        << "its turn followed";
}

// Time events are global, so the test resets them before it starts and again when it is done.
TEST(FilmShipWatcherTest, AShipEnteringWhileRecordingIsBornFloodsAndDies) {
    GAME::TIME_EVENTS::Reset();
    SHIP_TEST::FIXTURE fixture;
    SHIP_TEST::SHIP_SET set = SHIP_TEST::FIXTURE::Plain();
    // The birth record carries the low byte alone, so 0x0305 shows up as 5.
    set.type.netTypeCode = 0x0305;
    ASSERT_TRUE(fixture.Add("cargo1", set, 100));
    SORTIE::FILM_UNIT_WATCHER watcher;
    TESTING::SCRATCH_FOLDER scratch{"film-ship-watcher"};
    ONE_SHIP_WORLD world;
    FOLDER_RECORDER recorder(&world, scratch.Path() + "/FILM/");
    // The ship gets its side before the member takes it over; that 2 comes back as the camp in the
    // birth record. Later changes go through the member's Ship().
    const auto make = [&](const VECTOR3& at) {
        auto ship = std::make_unique<AI::SHIP>(*fixture.types.FindRequested("cargo1"), at, VECTOR3{0, 1, 0});
        ship->side = 2;
        return std::make_unique<AI::SHIP_MEMBER>(std::move(ship));
    };
    auto early = make(VECTOR3{0, 0, 0});
    early->Activate();
    early->Deactivate();

    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    films.StepTicks(1);
    auto member = make(VECTOR3{300, 400, 0});
    member->Activate();
    world.ship = member.get();
    const auto* key = static_cast<const AI::GAME_UNIT*>(member.get());
    const int number = recorder.Objects().NumberOf(key);
    ASSERT_GE(number, 0) << "born in the film at its entry";
    // Half of the first section flooded, and the ship moved and heeled.
    AI::SHIP_DAMAGE_SECTION& section = member->Ship().Damage()->Sections()[0];
    // The record holds the flooding in four bits, 0 to 15. Half of 15 is 7.5, so the test accepts
    // 7 or 8, whichever way it is rounded.
    section.water = section.volume * 0.5f;
    member->Ship().PlaceAt(VECTOR3{300, 450, -1}, VECTOR3{1, 0, 0});
    member->Ship().RotateBy(0.0f, 0.0f, 0.2f);
    films.StepTicks(2);
    member->Deactivate();
    world.ship = nullptr;
    EXPECT_EQ(recorder.Objects().NumberOf(key), -1);
    films.StepTicks(1);
    films.StartFilmRecording();

    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(scratch.Get("FILM/" + films.Films()[0].name + ".Vex")));
    std::vector<int> opcodes;
    // Stays at -1 if the film has no flood record for section 0, which then fails the lower bound.
    int births = 0, floodState = -1;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next()) {
        if (record[0] < 71 || record[0] > 87 || record.size() < 3 || record[1] != number)
            continue;
        if (record[0] == 71) {
            ++births;
            EXPECT_EQ(record[2], 5) << "the type's network code's low byte";
            EXPECT_EQ(record[3] >> 4, 2) << "its camp";
        }
        // Byte 2 names the section. Later records overwrite earlier ones, so the last state
        // written is the one checked.
        if (record[0] == 84 && record[2] == 0)
            floodState = record[3] & 15;
        opcodes.push_back(record[0]);
    }
    EXPECT_EQ(births, 2) << "born once and dead once";
    ASSERT_GE(opcodes.size(), 3u);
    EXPECT_EQ(opcodes.front(), 71);
    EXPECT_EQ(opcodes.back(), 71) << "its death";
    EXPECT_GE(floodState, 7) << "the half-flooded section";
    EXPECT_LE(floodState, 8);
    GAME::TIME_EVENTS::Reset();
}

// The film world's trains: every active train, as the program's world gathers them.
struct TRAINS_WORLD : SORTIE::FILM_WORLD {
    // Takes the trains from the program itself, so this world has no pointer to set or clear when
    // one enters or leaves.
    void Gather(FILM::LIVE_WORLD& world, bool) override { SORTIE::GatherFilmTrains(world.trains); }
};

// A record copied out of the reader, whose own records live only as long
// as it does.
using KEPT_RECORD = std::vector<std::uint8_t>;

// Picks out one train's records, opcodes 193 to 196 with its number in byte 1, in film order.
std::vector<KEPT_RECORD> TrainRecordsOf(const std::string& film, int number) {
    FILM::STREAM_READER reader;
    // EXPECT and not ASSERT, as a fatal assertion can only be used in a function returning void.
    EXPECT_TRUE(reader.OpenBytes(film));
    std::vector<KEPT_RECORD> records;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next())
        if (record[0] >= 193 && record[0] <= 196 && record.size() >= 2 && record[1] == number)
            records.emplace_back(record.begin(), record.end());
    return records;
}

TEST(FilmTrainsTest, TrainsAtTheStartAndEnteringDuringTheFilmAreBornFollowedAndDie) {
    TRAIN_TESTING::RAIL_FIXTURE rail;
    rail.Install();
    const AI::VAN_TYPE& loc = rail.Type("loc", TRAIN_TESTING::Locomotive());
    const AI::VAN_TYPE& wagon = rail.Type("w7", TRAIN_TESTING::Wagon(7));
    const auto make = [&](int wagons, int point) {
        auto train =
            std::make_unique<AI::TRAIN>(std::make_unique<AI::RAILCAR>(loc, AI::ROADPOS{0, point, 0, 10.0f}));
        rail.types.AddCars(*train, wagon, wagons);
        return train;
    };
    SORTIE::FILM_UNIT_WATCHER watcher;
    TESTING::SCRATCH_FOLDER scratch{"film-trains"};
    TRAINS_WORLD world;
    FOLDER_RECORDER recorder(&world, scratch.Path() + "/FILM/");

    auto standing = make(1, 20);
    standing->Activate();
    MISSION_LOOP::FILM_RECORDING films(recorder);
    films.StartFilmRecording();
    ASSERT_TRUE(films.Recording());
    // Trains are keyed by the TRAIN pointer itself, without the cast used for tanks and ships.
    const int first = recorder.Objects().NumberOf(standing.get());
    EXPECT_GE(first, 0) << "an active train is born at the film's start";

    auto late = make(2, 40);
    late->Activate();
    const int number = recorder.Objects().NumberOf(late.get());
    ASSERT_GE(number, 0) << "born in the film at its entry";
    EXPECT_NE(number, first);
    // Each change gets a tick of its own, so that its record stands apart and the order of opcodes
    // below is fixed.
    films.StepTicks(1);
    late->SetMode(3);
    films.StepTicks(1);
    late->CarAt(2)->Kill();
    films.StepTicks(1);
    late->Deactivate();
    EXPECT_EQ(recorder.Objects().NumberOf(late.get()), -1);
    films.StepTicks(1);
    films.StartFilmRecording();  // the stop: the standing train dies with it

    const std::string film = scratch.Get("FILM/" + films.Films()[0].name + ".Vex");
    std::vector<int> kinds;
    const std::vector<KEPT_RECORD> records = TrainRecordsOf(film, number);
    for (const KEPT_RECORD& record : records) kinds.push_back(record[0]);
    // Birth 193, 196, 194; the mode's 194; the dead car's 196; death 194, 196, 193.
    EXPECT_EQ(kinds, (std::vector<int>{193, 196, 194, 194, 196, 194, 196, 193}));
    ASSERT_EQ(records.size(), 8u);
    const KEPT_RECORD& birth = records[0];
    // Required before the fixed offsets below are read.
    ASSERT_EQ(birth.size(), 35u);
    EXPECT_EQ(FILM::GetU32(birth.data() + 6), 0u) << "the line";
    EXPECT_EQ(FILM::GetU32(birth.data() + 10), 40u) << "the point";
    EXPECT_EQ(birth[22], 5) << "the locomotive's object number";
    // Wagons of one kind that follow each other are stored once with a count: object number 7 in
    // byte 23, the count 2 in byte 29. The zero in byte 24 shows that no second run follows.
    EXPECT_EQ(birth[23], 7) << "one run of wagons";
    EXPECT_EQ(birth[29], 2);
    EXPECT_EQ(birth[24], 0);
    // The mode fills bits 1 to 3 of byte 2, so 3 is stored there as 6.
    EXPECT_EQ((records[3][2] >> 1) & 7, 3) << "accelerating";
    // One bit for each car, counted from the locomotive: car 2 sets bit 2, the value 4.
    EXPECT_EQ(FILM::GetU32(records[4].data() + 2), 1u << 2) << "the third car dead";
    const std::vector<KEPT_RECORD> standingRecords = TrainRecordsOf(film, first);
    ASSERT_FALSE(standingRecords.empty());
    EXPECT_EQ(standingRecords.front()[0], 193);
    EXPECT_EQ(standingRecords.back()[0], 193) << "its death at the stop";
    // The train was still active when the film stopped, so its death record comes from the stop
    // and not from this call.
    standing->Deactivate();
}

}  // namespace
