// The film's unit watcher: a tank entering the game while a film records is
// born in it under the key the film world gathers it by, so its states
// follow, and one leaving dies there; nothing is written outside a film.

#include "sortie/film/film_unit_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/alarm.h"
#include "ai/guns/gun_target.h"
#include "film/stream/film_records.h"
#include "film/stream/record_stream.h"
#include "gamedata/unit_files.h"
#include "mission/records/film_recording.h"
#include "sortie/film/program_film_recorder.h"
#include "testing/scratch_folder.h"
#include "units/tanks/tank_types.h"
#include "units/tanks/tank_unit.h"

namespace {

bool RecordedTester(FILM::PLANE_SAMPLE&, FILM_NAME_PARTS& parts) {
    parts = {"Allies", "Tester", "Spit", false};
    return true;
}

// The recorder's world: the one tank it is shown, keyed by the unit.
struct ONE_TANK_WORLD : SORTIE::FILM_WORLD {
    AI::TANK* tank = nullptr;
    void Gather(FILM::LIVE_WORLD& world, bool) override {
        FILM::UNIT_SAMPLE sample;
        if (tank != nullptr && SORTIE::FilmTankSample(*tank, sample))
            world.units.push_back({static_cast<const AI::GAME_UNIT*>(tank), FILM::UNIT_KIND::TANK, sample});
    }
};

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
    std::string bytes = GAMEDATA::WriteTankType(GAMEDATA::MediumTankType(700, 701, 702));
    AI::TANK_TYPES types;
    SORTIE::FILM_UNIT_WATCHER watcher;
};

TEST_F(FilmUnitWatcherTest, ATankEnteringWhileRecordingIsBornFollowedAndDies) {
    TESTING::SCRATCH_FOLDER scratch{"film-unit-watcher"};
    ONE_TANK_WORLD world;
    struct RECORDER : SORTIE::PROGRAM_FILM_RECORDER {
        RECORDER(SORTIE::FILM_WORLD* world, std::string folder)
            : SORTIE::PROGRAM_FILM_RECORDER(&RecordedTester, world), folder_(std::move(folder)) {}
        std::string FilmFolder() override { return folder_; }
        std::string folder_;
    } recorder(&world, scratch.Path() + "/FILM/");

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
    const int number = recorder.Objects().NumberOf(static_cast<const AI::GAME_UNIT*>(tank.get()));
    EXPECT_GE(number, 0) << "born in the film at its entry";
    tank->Activate();  // entering once only
    tank->PlaceAt(VECTOR3{100, 400, 0}, VECTOR3{1, 0, 0});
    films.StepTicks(1);
    tank->hitPoints = 0;
    tank->Deactivate();
    world.tank = nullptr;
    EXPECT_EQ(recorder.Objects().NumberOf(static_cast<const AI::GAME_UNIT*>(tank.get())), -1);
    films.StepTicks(1);
    films.StartFilmRecording();

    FILM::STREAM_READER reader;
    ASSERT_TRUE(reader.OpenBytes(scratch.Get("FILM/" + films.Films()[0].name + ".Vex")));
    std::vector<int> tankRecords;
    int births = 0;
    for (FILM::RECORD record = reader.Next(); !record.empty(); record = reader.Next()) {
        if (record[0] < 65 || record[0] > 72 || record.size() < 2 || record[1] != number)
            continue;
        if (record[0] == 65) {  // its birth, and its death again under the birth's opcode
            ++births;
            EXPECT_EQ(record[2], 1) << "the type's number";
            EXPECT_EQ(record[3] >> 4, 3) << "its camp";
        }
        tankRecords.push_back(record[0]);
    }
    EXPECT_EQ(births, 2) << "born once and dead once";
    ASSERT_GE(tankRecords.size(), 3u);
    EXPECT_EQ(tankRecords.front(), 65);
    EXPECT_EQ(tankRecords.back(), 65) << "its death";
    EXPECT_NE(std::find(tankRecords.begin() + 1, tankRecords.end() - 1, 66), tankRecords.end() - 1)
        << "its turn followed";
}

}  // namespace
